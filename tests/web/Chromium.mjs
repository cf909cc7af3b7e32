// Headless Chromium driven through the DevTools protocol over a pipe
// (--remote-debugging-pipe: JSON messages ended by NUL on file descriptors
// 3 and 4), so no port and no WebSocket library are needed.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

export const ChromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';

export class Chromium {
  // Starts the browser with a fresh profile; `width` × `height` is the window (CSS pixels).
  static async launch({ width = 540, height = 960, extraFlags = [] } = {}) {
    const profile = mkdtempSync(join(tmpdir(), 'spellpath-chromium-'));
    const flags = [
      '--headless=new', '--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--ignore-gpu-blocklist', `--window-size=${width},${height}`, `--user-data-dir=${profile}`,
      '--remote-debugging-pipe', '--no-first-run', '--no-default-browser-check', '--mute-audio',
      '--hide-scrollbars', '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      '--disable-backgrounding-occluded-windows', ...extraFlags,
    ];
    const child = spawn(ChromiumPath, flags, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Chromium(child, profile);
    let timer;
    const timeout = new Promise((done, failed) => {
      timer = setTimeout(() => failed(new Error(`no answer within 60 s: ${browser.stderr.slice(-2000)}`)), 60000);
    });
    try {
      await Promise.race([browser.send('Browser.getVersion'), timeout]);  // answers once the browser is up
    } catch (error) {
      await browser.close();
      throw error;
    } finally {
      clearTimeout(timer);
    }
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.waiting = new Map();
    this.listeners = [];
    this.stderr = '';
    this.exited = new Promise((done) => {
      child.once('exit', (code, signal) => done(`exited (${signal || code})`));
      child.once('error', (error) => done(`did not start (${error.message})`));  // e.g. not installed
    });
    this.exited.then((how) => {
      const failure = new Error(`${ChromiumPath} ${how}: ${this.stderr.slice(-2000)}`);
      this.gone = failure;
      for (const { failed } of this.waiting.values()) failed(failure);
      this.waiting.clear();
    });
    for (const stream of [child.stdio[3], child.stdio[4]]) stream?.on('error', () => {});  // the exit says why
    child.stderr.on('data', (data) => { this.stderr = (this.stderr + data).slice(-20000); });
    let pending = '';
    child.stdio[4].on('data', (data) => {
      pending += data.toString('utf8');
      let end;
      while ((end = pending.indexOf('\0')) >= 0) {
        this.receive(JSON.parse(pending.slice(0, end)));
        pending = pending.slice(end + 1);
      }
    });
  }

  receive(message) {
    if (message.id !== undefined) {
      const call = this.waiting.get(message.id);
      if (!call) return;
      this.waiting.delete(message.id);
      if (message.error) call.failed(new Error(`${call.method}: ${message.error.message}`));
      else call.done(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    if (this.gone) return Promise.reject(this.gone);
    return new Promise((done, failed) => {
      this.waiting.set(id, { done, failed, method });
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  // Calls `listener(params)` for each event `method` of the session.
  on(method, sessionId, listener) {
    this.listeners.push((message) => {
      if (message.method === method && message.sessionId === sessionId) listener(message.params);
    });
  }

  // A new tab, attached; its events arrive with its session id.
  async openPage(url = 'about:blank') {
    const { targetId } = await this.send('Target.createTarget', { url });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    return new Page(this, targetId, sessionId);
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), new Promise((done) => setTimeout(done, 3000))]);
    } catch {
      // already gone
    }
    if (this.child.exitCode === null && this.child.pid) this.child.kill('SIGKILL');
    await this.exited;
    try {
      // The browser's helper processes may still be writing their last files.
      rmSync(this.profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
    } catch (error) {
      console.warn(`left the profile ${this.profile}: ${error.message}`);
    }
  }
}

export class Page {
  constructor(browser, targetId, sessionId) {
    this.browser = browser;
    this.targetId = targetId;
    this.sessionId = sessionId;
    this.console = [];
    browser.on('Runtime.consoleAPICalled', sessionId, (event) => {
      this.console.push(event.args.map((arg) => arg.value ?? arg.description ?? '').join(' '));
    });
    browser.on('Runtime.exceptionThrown', sessionId, (event) => {
      const details = event.exceptionDetails;
      this.console.push(`exception: ${details.exception?.description || details.text}`);
    });
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  // The value of a page expression (awaited when it is a promise); page exceptions throw here.
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', {
      expression, awaitPromise: true, returnByValue: true,
    });
    if (exceptionDetails) {
      throw new Error(`page: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
    }
    return result.value;
  }

  // Polls `expression` until it is truthy; returns its value.
  async waitFor(expression, { timeout = 30000, interval = 50, what = expression } = {}) {
    const until = Date.now() + timeout;
    for (;;) {
      let value;
      try {
        value = await this.evaluate(expression);
      } catch (error) {
        // A navigation in progress swaps the page's context under the call: ask again.
        if (!/navigated or closed|context was destroyed|Cannot find context/.test(error.message)) throw error;
      }
      if (value) return value;
      if (Date.now() > until) {
        throw new Error(`timed out waiting for ${what}\n--- page console ---\n${this.console.slice(-30).join('\n')}`);
      }
      await new Promise((done) => setTimeout(done, interval));
    }
  }
}
