// The browser build end to end in headless Chromium (software WebGL2): the
// page draws the lobby, a touch starts the run and its music, the developer key wins it
// and pays, a tap on the sideways-turned (letterboxed) screen goes on to the
// next level, hiding the page saves to the browser's storage, a reload
// shows the coins and the level kept, and a browser without WebGL2 gets a
// message instead of the game.
// Usage: node tests/web/PageTest.mjs PAGE_FOLDER OUTPUT_FOLDER
// Exits 0 when every step passed, 1 on a failure, 77 when Chromium cannot
// start at all (the CTest entry reports that as skipped).
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { Chromium } from './Chromium.mjs';
import { GamePage } from './GamePage.mjs';
import { serve } from '../../scripts/serve.mjs';

const [pageFolder, outputFolder] = process.argv.slice(2);
if (!pageFolder || !outputFolder) {
  console.error('usage: node tests/web/PageTest.mjs PAGE_FOLDER OUTPUT_FOLDER');
  process.exit(2);
}
mkdirSync(outputFolder, { recursive: true });

let passed = 0;
async function step(name, body) {
  try {
    await body();
    passed++;
    console.log(`ok - ${name}`);
  } catch (error) {
    console.log(`not ok - ${name}\n${error.stack || error}`);
    console.log(`${passed} passed, 1 failed`);
    process.exit(1);
  }
}

function check(condition, message) {
  if (!condition) throw new Error(message);
}

const server = await serve(pageFolder, '127.0.0.1', 0);
const url = `http://127.0.0.1:${server.address().port}/`;
let browser;
try {
  browser = await Chromium.launch();
} catch (error) {
  console.log(`SKIPPED: Chromium cannot start here, so the browser build was not tested: ${error.message}`);
  server.close();
  process.exit(77);
}

const game = await GamePage.open(browser, url);
const save = (name, shot) => writeFileSync(join(outputFolder, name), shot.png);

await step('the page loads and draws the lobby: sky, level label, coin icon', async () => {
  const report = await game.report();
  check(report.flow === 'lobby' && report.money === 0, `a fresh profile starts in the lobby: ${JSON.stringify(report)}`);
  const shot = await game.capture();
  save('lobby.png', shot);
  // The sky's colours follow the current element: look for a sky's shape, level across and
  // shaded from top to bottom, not for one colour.
  const row = (y) => [0.1, 0.5, 0.9].map((x) => shot.pixel(shot.width * x, shot.height * y));
  const near = (a, b, by) => Math.abs(a.r - b.r) + Math.abs(a.g - b.g) + Math.abs(a.b - b.b) <= by;
  const [high, low] = [row(0.12), row(0.3)];
  check(high.every((p) => near(p, high[1], 12)) && low.every((p) => near(p, low[1], 12)),
    `a sky level across: ${JSON.stringify([high, low])}`);
  check(!near(high[1], low[1], 10) && high[1].r + high[1].g + high[1].b > 90,
    `a lit sky shaded from top to bottom: ${JSON.stringify([high[1], low[1]])}`);
  const label = await game.tapTarget('LevelLabel');
  check(label, 'the lobby has a level label');
  const text = shot.count(label.x - 60, label.y - 20, 120, 40, (p) => p.r > 220 && p.g > 220 && p.b > 220);
  check(text > 60, `light letters on the level label: ${text} pixels`);
  const coin = shot.count(shot.width * 0.6, 0, shot.width * 0.4, shot.height * 0.12,
    (p) => p.r > 200 && p.g > 140 && p.g < 225 && p.b < 100);
  check(coin > 300, `a gold coin icon at the top right: ${coin} pixels`);
});

await step('a touch starts the run', async () => {
  await game.touch(270, 300);
  await game.waitForReport((r) => r.flow !== 'lobby', 'the run to start');
});

await step('after the first touch the page plays sound: the music of the run', async () => {
  const until = Date.now() + 30000;
  for (let audio = await game.audio(); ; audio = await game.audio()) {
    if (audio.open && audio.state === 'running' && audio.frames >= 48000 && audio.peak > 0.01) break;
    check(Date.now() < until, `a second of sound that is not silent: ${JSON.stringify(audio)}`);
    await new Promise((done) => setTimeout(done, 200));
  }
});

await step('a win by the developer key (F3) pays 100 coins', async () => {
  await game.key('keyDown', 'F3');
  const report = await game.waitForReport((r) => r.flow === 'win' && r.money === 100, 'the win and its coins');
  await game.key('keyUp', 'F3');
  check(report.level === 0, 'the level counter moves on only with the next level');
  save('win.png', await game.capture());
});

await step('turned sideways, the portrait screen is letterboxed and a tap lands through the bars', async () => {
  await game.resize(960, 540);
  const { viewport } = await game.layout();
  check(Math.abs(viewport[2] - 540 * 540 / 960) <= 1 && viewport[3] === 540, `portrait screen: ${viewport}`);
  check(Math.abs(viewport[0] - (960 - viewport[2]) / 2) <= 1 && viewport[1] === 0, `centred: ${viewport}`);
  const next = await game.tapTarget('win.next');
  check(next, 'the win screen has its next button');
  await game.touch(next.page.x, next.page.y);
  await game.waitForReport((r) => r.level === 1 && r.scene === 'level-02', 'the next level');
  await game.resize(540, 960);
});

await step('hiding the page saves to the browser storage', async () => {
  const stored = await game.hideAndShow();
  check(stored.money === 100 && stored.level === 1, `the stored state: ${JSON.stringify(stored)}`);
});

await step('reloading the page shows the coins and the level kept', async () => {
  await game.reload();
  const report = await game.report();
  check(report.flow === 'lobby' && report.money === 100 && report.level === 1, `after the reload: ${JSON.stringify(report)}`);
  save('lobby-after-reload.png', await game.capture());
});

await step('a second save keeps the state before it as a backup', async () => {
  await game.hideAndShow();
  const backup = await game.storedFile('prefs.json.bak');
  check(backup && backup.money === 100, `the backup: ${JSON.stringify(backup)}`);
});

await browser.close();

await step('without WebGL2 the page says so instead of starting', async () => {
  const plain = await Chromium.launch({ extraFlags: ['--disable-webgl2'] });
  try {
    const page = await plain.openPage();
    await page.send('Runtime.enable');
    await page.send('Page.navigate', { url });
    const status = await page.waitFor(`document.getElementById('cover')?.classList.contains('failed') &&
      document.getElementById('status').textContent`, { what: 'the message' });
    check(/needs WebGL 2/.test(status), `the message: ${status}`);
    check(!(await page.evaluate(`!!document.querySelector('script[src="spellpath.js"]')`)), 'the game is not loaded');
  } finally {
    await plain.close();
  }
});

server.close();
console.log(`${passed} passed, 0 failed`);
