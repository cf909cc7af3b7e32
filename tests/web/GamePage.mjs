// The game's page in a Chromium tab: its report, frames read back from the
// game screen, touches and keys sent as the browser's own input events, and
// the files the page keeps in the browser's storage.

// A frame of the game screen; positions are pixels from its top left.
class Shot {
  constructor(width, height, rgba, png) {
    Object.assign(this, { width, height, rgba, png });
  }

  pixel(x, y) {
    const row = this.height - 1 - Math.floor(y);  // the pixels come bottom row first
    const at = (row * this.width + Math.floor(x)) * 4;
    return { r: this.rgba[at], g: this.rgba[at + 1], b: this.rgba[at + 2] };
  }

  // Pixels of the rectangle for which `test(pixel)` holds.
  count(left, top, width, height, test) {
    let found = 0;
    for (let y = Math.max(0, top); y < Math.min(this.height, top + height); y++) {
      for (let x = Math.max(0, left); x < Math.min(this.width, left + width); x++) {
        if (test(this.pixel(x, y))) found++;
      }
    }
    return found;
  }
}

export class GamePage {
  // A new tab showing the page at 540 × 960 CSS pixels, a touch screen, once the first frame is drawn.
  static async open(browser, url) {
    const page = await browser.openPage();
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    await page.send('Emulation.setDeviceMetricsOverride', { width: 540, height: 960, deviceScaleFactor: 1, mobile: true });
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    const game = new GamePage(browser, page, url);
    await game.load(() => page.send('Page.navigate', { url }));
    return game;
  }

  constructor(browser, page, url) {
    Object.assign(this, { browser, page, url });
  }

  async load(start) {
    await this.page.evaluate('window.spellpathFirstFrame = undefined');  // not the last page's
    await start();
    await this.page.waitFor('window.spellpathFirstFrame', { timeout: 60000, what: 'the first frame' });
    this.firstFrame = await this.page.evaluate('window.spellpathFirstFrame');
    // The lobby lays itself out over the first frames.
    await this.page.waitFor('Module.ccall("engine_frames", "number") >= 10', { what: 'ten frames' });
  }

  reload() {
    return this.load(() => this.page.send('Page.reload', { ignoreCache: false }));
  }

  async report() {
    return JSON.parse(await this.page.evaluate('Module.ccall("spellpath_report", "string")'));
  }

  // The page's sound output: open or not, the frames it pulled, the last block's loudest
  // sample and the Web Audio context's state.
  async audio() {
    return JSON.parse(await this.page.evaluate(`JSON.stringify(Object.assign(
      JSON.parse(Module.ccall("engine_audio_stats", "string")) || {},
      { state: Module.audioContext ? Module.audioContext.state : "none" }))`));
  }

  async waitForReport(test, what, timeout = 60000) {
    const until = Date.now() + timeout;
    for (;;) {
      const report = await this.report();
      if (test(report)) return report;
      if (Date.now() > until) throw new Error(`timed out waiting for ${what}: ${JSON.stringify(report)}`);
      await new Promise((done) => setTimeout(done, 100));
    }
  }

  // The game screen of the next frame.
  async capture() {
    const { width, height, png, rgba } = await this.page.evaluate(`new Promise((done) => {
      const base64 = (bytes) => {
        let text = '';
        for (let i = 0; i < bytes.length; i += 0x8000) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
        return btoa(text);
      };
      Module.onFrameCaptured = (width, height) => done({
        width, height, png: base64(FS.readFile('/capture.png')), rgba: base64(FS.readFile('/capture.png.rgba')),
      });
      Module.ccall('engine_capture_frame', null, ['string'], ['/capture.png']);
    })`);
    return new Shot(width, height, Buffer.from(rgba, 'base64'), Buffer.from(png, 'base64'));
  }

  // The canvas in CSS pixels, its drawing buffer, and the game screen in it (from the bottom left).
  async layout() {
    return JSON.parse(await this.page.evaluate('Module.ccall("engine_layout", "string")'));
  }

  // The centre of a named widget on the game screen (pixels from its top
  // left), and on the page (CSS pixels); null when there is none.
  async tapTarget(name) {
    const point = JSON.parse(await this.page.evaluate(
      `Module.ccall("spellpath_tap_target", "string", ["string"], [${JSON.stringify(name)}])`));
    if (!point) return null;
    const { css, pixels, viewport } = await this.layout();
    const [x, y] = point;  // game pixels from the bottom left
    return {
      x, y: viewport[3] - y,
      page: { x: (viewport[0] + x) * css[0] / pixels[0], y: (pixels[1] - viewport[1] - y) * css[1] / pixels[1] },
    };
  }

  // Turns the phone: the page becomes `width` × `height` CSS pixels.
  async resize(width, height) {
    await this.page.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: 1, mobile: true });
    await this.page.waitFor(`JSON.parse(Module.ccall("engine_layout", "string")).css.join() === "${width},${height}"`,
      { what: `the canvas to become ${width} × ${height}` });
  }

  // A finger down and up at a page position (CSS pixels).
  async touch(x, y) {
    const send = (type, touchPoints) => this.page.send('Input.dispatchTouchEvent', { type, touchPoints });
    await send('touchStart', [{ x, y, id: 1 }]);
    await new Promise((done) => setTimeout(done, 100));
    await send('touchEnd', []);
  }

  key(type, code) {
    const virtualKeys = { F2: 113, F3: 114, Space: 32 };
    return this.page.send('Input.dispatchKeyEvent', {
      type, code, key: code, windowsVirtualKeyCode: virtualKeys[code], nativeVirtualKeyCode: virtualKeys[code],
    });
  }

  // Puts another tab in front (this page is hidden, the game saves and the
  // page copies the save to the browser's storage), waits for that copy and
  // brings the page back. Returns the stored preferences.
  async hideAndShow() {
    const before = await this.page.evaluate('Module.persistentStorage.synced');
    const other = await this.browser.openPage();
    await this.browser.send('Target.activateTarget', { targetId: other.targetId });
    await this.page.waitFor('document.visibilityState === "hidden"', { what: 'the page to be hidden' });
    await this.page.waitFor(`Module.persistentStorage.synced > ${before}`, { what: 'the save to reach the storage' });
    await this.browser.send('Target.closeTarget', { targetId: other.targetId });
    await this.browser.send('Target.activateTarget', { targetId: this.page.targetId });
    await this.page.waitFor('document.visibilityState === "visible"', { what: 'the page to be shown again' });
    return this.storedFile('prefs.json');
  }

  // A file of the persistent folder as the browser's storage holds it (not
  // the page's copy in memory), parsed as JSON; null when absent.
  async storedFile(name) {
    const text = await this.page.evaluate(`new Promise((done, failed) => {
      const opened = indexedDB.open('/persistent');
      opened.onerror = () => failed(opened.error);
      opened.onsuccess = () => {
        const read = opened.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/persistent/${name}');
        read.onerror = () => failed(read.error);
        read.onsuccess = () => {
          opened.result.close();
          done(read.result ? new TextDecoder().decode(read.result.contents) : null);
        };
      };
    })`);
    return text === null ? null : JSON.parse(text);
  }
}
