// Times the page in headless Chromium (software WebGL2) at 540 × 960: from
// the start of loading to the first frame drawn (fresh profile, nothing
// cached), and frames per second in the lobby and in the first level's run.
// Usage: node tests/web/Measure.mjs PAGE_FOLDER [SECONDS] [--unlimited]
//   --unlimited lifts the browser's 60 Hz frame limit, to see the cost of a frame.
import { Chromium } from './Chromium.mjs';
import { GamePage } from './GamePage.mjs';
import { serve } from '../../scripts/serve.mjs';

const args = process.argv.slice(2);
const unlimited = args.includes('--unlimited');
const [pageFolder, seconds = '5'] = args.filter((arg) => !arg.startsWith('--'));
const server = await serve(pageFolder, '127.0.0.1', 0);
const browser = await Chromium.launch({
  extraFlags: unlimited ? ['--disable-gpu-vsync', '--disable-frame-rate-limit'] : [],
});
const game = await GamePage.open(browser, `http://127.0.0.1:${server.address().port}/`);
console.log(`first frame: ${Math.round(game.firstFrame)} ms after the page started loading`);

async function fps(what) {
  const frames = () => game.page.evaluate('Module.ccall("engine_frames", "number")');
  const start = [await frames(), performance.now()];
  await new Promise((done) => setTimeout(done, Number(seconds) * 1000));
  const end = [await frames(), performance.now()];
  const rate = (end[0] - start[0]) / ((end[1] - start[1]) / 1000);
  console.log(`${what}: ${rate.toFixed(1)} frames per second over ${seconds} s`);
}

await fps('lobby');
await game.touch(270, 300);
await game.waitForReport((r) => r.flow !== 'lobby', 'the run to start');
await fps('first level, running');
const report = await game.report();
console.log(`still running: ${report.flow === 'run'} (${JSON.stringify(report)})`);
await browser.close();
server.close();
