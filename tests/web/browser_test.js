// The page in Debian's chromium, against the native build:
//   node browser_test.js PAGE_FOLDER NATIVE_BINARY
// Pictures are compared with native headless snaps pixel for pixel, traces line for line.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');

const h = require('./harness');

const [pageFolder, nativeBinary] = process.argv.slice(2).map((p) => path.resolve(p));
const defaultSettings = fs.readFileSync(path.join(__dirname, '..', '..', 'data', 'bike.ini'));

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) ++failures;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The picture a native headless run shows after the presses of `keys` (script lines).
function nativePicture(keys) {
  const run = h.nativeRun(nativeBinary, keys + 'wait 2\nsnap shown.png\n', defaultSettings);
  const picture = h.pngPixels(run.file('shown.png'));
  fs.rmSync(run.folder, { recursive: true });
  return picture;
}

// Waits until the canvas shows `picture` (the program takes a press at its next refresh).
async function showsPicture(page, picture) {
  for (let i = 0; i < 40; ++i) {
    if ((await h.canvasPicture(page)).equals(picture)) return true;
    await sleep(25);
  }
  return false;
}

// Pixels of a colour within a box of the canvas picture.
function countColour(picture, colour, x0, y0, x1, y1) {
  let n = 0;
  for (let y = y0; y < y1; ++y) {
    for (let x = x0; x < x1; ++x) {
      const at = (y * 320 + x) * 3;
      if (picture[at] === colour[0] && picture[at + 1] === colour[1] &&
          picture[at + 2] === colour[2]) {
        ++n;
      }
    }
  }
  return n;
}

const green = [0, 170, 0];   // the ground strip, rows 195 to 199
const red = [170, 0, 0];     // the bike

async function pressed(page, key) {
  await page.keyboard.press(key);
  await sleep(60);
}

// The menu, keys kept from the browser, Print Screen, a controller, a live game with a jump and
// its recording replayed natively, settings kept over a reload and over a failed write, Quit.
async function liveSession(url) {
  const { context, close } = await h.browser();
  // A controller the test holds: the standard layout, buttons set through window.testPad.
  await context.addInitScript(() => {
    window.testPad = { mapping: 'standard', buttons: [] };
    for (let i = 0; i < 17; ++i) window.testPad.buttons.push({ pressed: false, value: 0 });
    navigator.getGamepads = () => [window.testPad];
  });
  const page = await h.openPage(context, url + '?trace&measure');

  const menu = nativePicture('');
  check(await showsPicture(page, menu), 'the menu picture appears, as natively');
  const version = execFileSync(nativeBinary, ['--version']).toString().split('\n')[0].split(' ').pop();
  check((await page.locator('#bar').innerText()).includes('Zoomrath Quarn II ' + version),
        'the bar names the version, ' + version + ', as the native program does');

  await page.evaluate(() => {
    window.prevented = {};
    window.addEventListener('keydown', (e) => { window.prevented[e.code] = e.defaultPrevented; });
  });
  for (const key of ['ArrowDown', 'ArrowUp', 'Space', 'Backspace', 'Shift']) await pressed(page, key);
  const prevented = await page.evaluate(() => window.prevented);
  check(prevented.ArrowDown && prevented.ArrowUp && prevented.Space && prevented.Backspace &&
        !prevented.ShiftLeft, 'arrows, Space and Backspace are kept from the browser, Shift is not');
  check(await showsPicture(page, menu), 'keys the menu ignores leave it as it was');

  const download = page.waitForEvent('download');
  await page.keyboard.press('PrintScreen');
  const shot = await download;
  check(shot.suggestedFilename() === 'zoomrath-001.png' &&
        h.pngPixels(fs.readFileSync(await shot.path())).equals(menu),
        'Print Screen offers the picture shown as zoomrath-001.png');

  const setPad = (index, down) => page.evaluate(([i, d]) => {
    window.testPad.buttons[i] = { pressed: d, value: d ? 1 : 0 };
  }, [index, down]);
  await setPad(13, true);
  await sleep(100);
  await setPad(13, false);
  check(await showsPicture(page, nativePicture('key Down\n')),
        'the controller\'s d-pad down moves the menu cursor as Down does');
  await setPad(12, true);
  await sleep(100);
  await setPad(12, false);
  check(await showsPicture(page, menu), 'and d-pad up brings it back');

  // A held key: the browser's repeats are presses too, as the PC's typematic gives them.
  await page.evaluate(() => {
    window.repeats = 0;
    window.addEventListener('keydown', (e) => { if (e.repeat) ++window.repeats; });
  });
  await page.keyboard.down('ArrowDown');
  await sleep(60);
  await page.keyboard.down('ArrowDown');
  await page.keyboard.up('ArrowDown');
  check((await page.evaluate(() => window.repeats)) === 1 &&
        (await showsPicture(page, nativePicture('key Down\nkey Down\n'))),
        'a held key\'s repeat presses it again');
  await pressed(page, 'ArrowUp');
  await pressed(page, 'ArrowUp');
  check(await showsPicture(page, menu), 'and Up twice brings the cursor back');

  // A live game.
  const canvasWidth = () => page.evaluate(
      () => parseFloat(document.getElementById('screen').style.width));
  const windowWidth = await canvasWidth();
  await page.keyboard.press('Alt+Enter');
  await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
  await sleep(200);
  const fullWidth = await canvasWidth();
  await page.keyboard.press('Alt+Enter');
  await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 });
  await sleep(200);
  check(fullWidth > windowWidth && (await canvasWidth()) === windowWidth &&
        (await showsPicture(page, menu)),
        'Alt+Enter toggles full screen, the picture laid out again (' + windowWidth + ', ' +
        fullWidth + ' pixels wide) and the menu left as it was');

  await pressed(page, 'ArrowDown');
  await pressed(page, 'ArrowDown');
  await page.keyboard.press('Enter');
  await sleep(1500);
  // An object rolling by may cover a little of the ground or the bike.
  const picture = await h.canvasPicture(page);
  const ground = countColour(picture, green, 0, 195, 320, 200);
  const bike = countColour(picture, red, 0, 150, 60, 200);
  check(ground > 0.9 * 320 * 5 && bike > 300,
        'Down Down Enter starts a game: the ground and the rider are on the canvas (' + ground +
        ' ground and ' + bike + ' bike pixels)');
  const ticksBefore = await page.evaluate(() => pageHost.ticks.length);
  await sleep(5000);
  const rate = await page.evaluate((from) => {
    const t = pageHost.ticks.slice(from);
    return (t.length - 1) * 1000 / (t[t.length - 1] - t[0]);
  }, ticksBefore);
  check(Math.abs(rate - 70.086) / 70.086 < 0.005,
        'the game ticks at ' + rate.toFixed(3) + ' Hz, 70.086 Hz within 0.5 %');
  await page.keyboard.press('ArrowUp');
  let jumped = false;
  for (let i = 0; i < 40 && !jumped; ++i) {
    jumped = countColour(await h.canvasPicture(page), red, 0, 90, 60, 140) > 200;
    await sleep(20);
  }
  check(jumped, 'Up makes the rider jump');
  // A stall (a long task, as a hidden tab or a busy page gives): the clock moves on instead of
  // running the missed ticks in a burst.
  const stalled = await page.evaluate(async () => {
    const start = performance.now();
    while (performance.now() - start < 400) { /* the stall */ }
    const from = pageHost.ticks.length;
    await new Promise((resolve) => setTimeout(resolve, 300));
    return pageHost.ticks.length - from;
  });
  check(stalled >= 17 && stalled <= 24,
        'after a stall of 400 ms the next 300 ms have ' + stalled + ' ticks, not a burst');
  await pressed(page, 'Space');
  await pressed(page, 'ArrowRight');
  await sleep(500);
  await page.keyboard.press('Escape');
  await sleep(800);
  await page.keyboard.press('KeyX');
  await sleep(500);

  const replayDownload = page.waitForEvent('download');
  await page.click('#save-replay');
  const replay = await replayDownload;
  const recording = fs.readFileSync(await replay.path()).toString();
  const pageTrace = await page.evaluate(() => pageHost.readText('/run/trace.csv'));
  const native = h.nativeRun(nativeBinary, recording, defaultSettings);
  check(replay.suggestedFilename() === 'zoomrath-replay.txt' && pageTrace.split('\n').length > 100 &&
        native.trace === pageTrace && native.status === 0,
        'the page\'s recording replays natively with the page\'s trace');
  fs.rmSync(native.folder, { recursive: true });

  // Settings: the first line's key stepped on; the native run of the same keys writes the file
  // the page must keep.
  const settingsKeys = 'key Down\nkey Enter\nwait 5\nkey Right\nwait 2\nkey Enter\nwait 5\nkey Up\n';
  const changed = h.nativeRun(nativeBinary, settingsKeys, defaultSettings);
  const changedSettings = changed.file('bike.ini').toString();
  fs.rmSync(changed.folder, { recursive: true });
  // A fresh program, its menu cursor on the first line as in the native run.
  await page.reload();
  await h.waitForPicture(page);
  const syncsBefore = await page.evaluate(() => pageHost.syncs);
  for (const key of ['ArrowDown', 'Enter', 'ArrowRight', 'Enter', 'ArrowUp']) await pressed(page, key);
  await page.waitForFunction((n) => pageHost.syncs > n && !pageHost.syncing, syncsBefore);
  await page.reload();
  await h.waitForPicture(page);
  check(changedSettings !== defaultSettings.toString() &&
        (await page.evaluate(() => pageHost.readText('/settings/bike.ini'))) === changedSettings,
        'a confirmed settings screen\'s change survives a reload');

  // A write to IndexedDB that fails: the page says so, and the settings saved before stay.
  await page.evaluate(() => {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function(value, key) {
      if (String(key).endsWith('bike.ini')) throw new DOMException('full', 'QuotaExceededError');
      return put.call(this, value, key);
    };
  });
  for (const key of ['ArrowDown', 'Enter', 'ArrowRight', 'ArrowRight', 'Enter', 'ArrowUp']) {
    await pressed(page, key);
  }
  await page.waitForFunction(() => pageHost.syncFailures > 0 && !pageHost.syncing);
  const told = await page.textContent('#message');
  await page.reload();
  await h.waitForPicture(page);
  check(/could not be stored/.test(told) &&
        (await page.evaluate(() => pageHost.readText('/settings/bike.ini'))) === changedSettings,
        'a failed write says so and keeps the settings saved before');

  // Quit: the farewell screen, then the page's end.
  for (const key of ['ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter']) await pressed(page, key);
  const farewell = nativePicture('key Down\nkey Down\nkey Down\nkey Enter\n');
  check(await showsPicture(page, farewell), 'Quit shows the farewell screen');
  await page.keyboard.press('KeyX');
  await page.waitForSelector('#ended:not([hidden])', { timeout: 5000 });
  check(/The game has ended — reload to play again/.test(await page.textContent('#ended')),
        'then the page says the game has ended');

  // An empty bike.ini: the fatal report, as the native build writes it, shown on the page.
  await page.evaluate(() => {
    FS.writeFile('/settings/bike.ini', '');
    pageHost.persist();
  });
  await page.waitForFunction(() => !pageHost.syncing);
  const broken = h.nativeRun(nativeBinary, '', '');
  const report = broken.stdout.trim();
  fs.rmSync(broken.folder, { recursive: true });
  await page.reload();
  await page.waitForSelector('#ended:not([hidden])', { timeout: 10000 });
  check(broken.status === 1 && /in module ZOOMRATH at address/.test(report) &&
        (await page.textContent('#ended-message')).includes(report),
        'a fatal error ends the page with the native build\'s report: ' + report);
  await close();
}

// A replay in the address plays to the same end as natively.
async function replaySession(url) {
  const { context, close } = await h.browser();
  const script = 'seed 777\nkey Down\nkey Down\nkey Enter\nwait 250\nkey Up\nwait 40\n' +
                 'key Space\nwait 60\nkey Escape\nwait 40\nkey x\nwait 10\n';
  const native = h.nativeRun(nativeBinary, script, defaultSettings);
  const page = await h.openPage(context, url + '?trace#replay=' +
                                encodeURIComponent(Buffer.from(script).toString('base64')));
  // Live keys are ignored while a replay plays.
  await pressed(page, 'Escape');
  await page.waitForSelector('#ended:not([hidden])', { timeout: 30000 });
  const trace = await page.evaluate(() => pageHost.readText('/run/trace.csv'));
  check(native.status === 0 && trace.split('\n').length > 300 && trace === native.trace,
        'a replay in the URL fragment plays to the same end as natively');
  fs.rmSync(native.folder, { recursive: true });

  // A new fragment loads the page again; a recording the program refuses ends it with the reason.
  await page.evaluate((hash) => { location.hash = hash; },
                      'replay=' + Buffer.from('seed 5\nkey Nowhere\n').toString('base64'));
  await page.waitForFunction(() => window.pageHost && pageHost.over);
  check(!(await page.isHidden('#ended')) &&
        /unknown key 'Nowhere'/.test(await page.textContent('#ended-message')),
        'a bad replay in the address ends the page, saying why');
  await close();
}

// A browser without IndexedDB still plays, and says once that settings will not be kept.
async function noStorageSession(url) {
  const { context, close } = await h.browser();
  await context.addInitScript(() => {
    Object.defineProperty(window, 'indexedDB', { value: undefined, configurable: true });
  });
  const page = await h.openPage(context, url);
  check(await showsPicture(page, nativePicture('')), 'without IndexedDB the menu still appears');
  const message = await page.textContent('#message');
  check(/keeps no settings/.test(message) && message.split('keeps no settings').length === 2,
        'and the page says once that settings will not be kept');
  await close();
}

(async () => {
  const server = await h.serve(pageFolder);
  try {
    await liveSession(server.url);
    await replaySession(server.url);
    await noStorageSession(server.url);
  } catch (error) {
    console.log('FAIL ' + (error.stack || error));
    ++failures;
  } finally {
    server.stop();
  }
  console.log(failures === 0 ? 'browser test passed' : failures + ' browser checks failed');
  process.exit(failures === 0 ? 0 : 1);
})();
