// Records the corpus's controller run the way a player makes one: the page in chromium, played
// with a controller (the standard layout, held by this script through the Gamepad API) from the
// menus through the settings screen into a game with every button, saved with "Save replay".
// Writes the recording and the page's own trace of the run.
//   NODE_PATH=build-web/browser-test/node_modules node record_controller.js PAGE_FOLDER OUT.txt OUT.csv
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { chromium } = require('playwright-core');

const [pageFolder, recordingFile, traceFile] = process.argv.slice(2);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The standard layout's buttons.
const A = 0, X = 2, leftShoulder = 4, rightShoulder = 5, back = 8, start = 9;
const up = 12, down = 13, left = 14, right = 15;

function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = childProcess.spawn(
        'python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder],
        { stdio: ['ignore', 'pipe', 'ignore'] });
    server.stdout.on('data', (chunk) => {
      const match = /port (\d+)/.exec(chunk.toString());
      if (match) resolve({ url: 'http://127.0.0.1:' + match[1] + '/', stop: () => server.kill() });
    });
    server.on('exit', (code) => reject(new Error('http.server ended with ' + code)));
  });
}

async function main() {
  const server = await serve(pageFolder);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zoomrath-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.ZOOMRATH_CHROMIUM || '/usr/bin/chromium', headless: true,
    chromiumSandbox: process.getuid() !== 0, acceptDownloads: true,
    args: ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking'],
  });
  await context.addInitScript(() => {
    window.testPad = { mapping: 'standard', buttons: [] };
    for (let i = 0; i < 17; ++i) window.testPad.buttons.push({ pressed: false, value: 0 });
    navigator.getGamepads = () => [window.testPad];
  });
  const page = await context.newPage();
  await page.goto(server.url + '?trace');
  await page.waitForFunction(() => window.pageHost && pageHost.firstPicture !== null);
  const press = async (button, hold = 80, after = 120) => {
    await page.evaluate(([i]) => { window.testPad.buttons[i] = { pressed: true, value: 1 }; }, [button]);
    await sleep(hold);
    await page.evaluate(([i]) => { window.testPad.buttons[i] = { pressed: false, value: 0 }; }, [button]);
    await sleep(after);
  };

  // The settings screen: the speed line one step faster, kept with Start.
  await press(down);
  await press(A, 80, 400);
  for (let i = 0; i < 7; ++i) await press(down);
  await press(right);
  await press(left);
  await press(right);
  await press(start, 80, 400);
  // A game with every button: jump, shoot, bursts both ways, bigger and smaller bursts, a pause.
  await press(down);
  await press(down);
  await press(A, 80, 600);
  const game = [A, X, right, X, A, rightShoulder, right, left, X, A, leftShoulder, X];
  for (const button of game) await press(button, 60, 250);
  await press(start, 80, 700);
  await press(X, 80, 300);  // X has no key outside a game's bindings: A ends the pause
  await press(A, 80, 300);
  for (const button of game.slice(0, 4)) await press(button, 60, 200);
  // Back gives up; the closing lines run out, and the menu waits.
  await press(back, 80, 3800);
  await press(up);

  const download = page.waitForEvent('download');
  await page.click('#save-replay');
  fs.copyFileSync(await (await download).path(), recordingFile);
  const trace = await page.evaluate(() => FS.readFile('/run/trace.csv', { encoding: 'utf8' }));
  fs.writeFileSync(traceFile, trace);
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
  server.stop();
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
