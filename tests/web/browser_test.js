// The page in Debian's chromium, against the native build:
//   node browser_test.js PAGE_FOLDER NATIVE_BINARY
// Pictures are compared with native headless snaps pixel for pixel, traces line for line. The
// keyboard and the window here; replays, stored state and the phone in the other browser_*.js.
'use strict';

const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');

const h = require('./harness');

const [pageFolder, nativeBinary] = process.argv.slice(2).map((p) => path.resolve(p));

const c = require('./checks');
const { check, sleep, pressed, showsPicture, countColour, green, red, defaultSettings, keptToClock } = c;
const { nativePicture } = c.make(nativeBinary);

// The menu, keys kept from the browser, Print Screen, a controller, a live game with a jump and
// its recording replayed natively, settings kept over a reload and over a failed write, Quit.
async function liveSession(url) {
  const { context, close } = await h.browser();
  // A controller the test holds: the standard layout, buttons set through window.testPad.
  await context.addInitScript(() => {
    window.testPad = { mapping: 'standard', buttons: [] };
    for (let i = 0; i < 17; ++i) window.testPad.buttons.push({ pressed: false, value: 0 });
    window.testPad.polls = 0;
    navigator.getGamepads = () => {
      ++window.testPad.polls;
      return [window.testPad];
    };
  });
  const page = await h.openPage(context, url + '?trace&measure');
  const polls = () => page.evaluate(() => window.testPad.polls);

  const menu = nativePicture('');
  check(await showsPicture(page, menu), 'the menu picture appears, as natively');
  const version = execFileSync(nativeBinary, ['--version']).toString().split('\n')[0].split(' ').pop();
  check((await page.locator('#bar').innerText()).includes('Zoomrath Quarn II ' + version),
        'the bar names the version, ' + version + ', as the native program does');

  // The menu waits for a key with nothing due meanwhile: nothing of the page runs at all.
  const idle = await c.pageWork(context, page, 1500);
  check(idle.timers + idle.animationFrames + idle.scriptCalls + idle.frames === 0,
        'the idle menu runs nothing for 1.5 s: ' + idle.timers + ' timers, ' + idle.animationFrames +
        ' animation frames, ' + idle.scriptCalls + ' calls into the page\'s script, ' + idle.frames +
        ' frames drawn');

  await page.evaluate(() => {
    window.prevented = {};
    window.addEventListener('keydown', (e) => { window.prevented[e.code] = e.defaultPrevented; });
  });
  for (const key of ['ArrowDown', 'ArrowUp', 'Space', 'Backspace', 'Shift']) await pressed(page, key);
  const prevented = await page.evaluate(() => window.prevented);
  check(prevented.ArrowDown && prevented.ArrowUp && prevented.Space && prevented.Backspace &&
        !prevented.ShiftLeft, 'arrows, Space and Backspace are kept from the browser, Shift is not');
  check(await showsPicture(page, menu), 'keys the menu ignores leave it as it was');

  // Print Screen as in the window: 1600 x 1200, each page pixel a block of 5 x 6; with Shift the
  // page's own 320 x 200.
  const download = page.waitForEvent('download');
  await page.keyboard.press('PrintScreen');
  const shot = await download;
  const large = fs.readFileSync(await shot.path());
  const enlarged = Buffer.alloc(1600 * 1200 * 3);
  for (let y = 0; y < 1200; ++y) {
    for (let x = 0; x < 1600; ++x) {
      const from = (Math.floor(y / 6) * 320 + Math.floor(x / 5)) * 3;
      menu.copy(enlarged, (y * 1600 + x) * 3, from, from + 3);
    }
  }
  check(shot.suggestedFilename() === 'zoomrath-001.png' && large.readUInt32BE(16) === 1600 &&
        large.readUInt32BE(20) === 1200 && h.pngPixels(large).equals(enlarged),
        'Print Screen offers the picture shown as zoomrath-001.png, 1600 x 1200 in sharp blocks of 5 x 6');
  const squareDownload = page.waitForEvent('download');
  await page.keyboard.press('Shift+PrintScreen');
  const square = await squareDownload;
  check(square.suggestedFilename() === 'zoomrath-002.png' &&
        h.pngPixels(fs.readFileSync(await square.path())).equals(menu),
        'Shift+Print Screen offers it as zoomrath-002.png, 320 x 200');

  const setPad = (index, down) => page.evaluate(([i, d]) => {
    window.testPad.buttons[i] = { pressed: d, value: d ? 1 : 0 };
  }, [index, down]);
  const pollsBefore = await polls();
  await sleep(200);
  check(pollsBefore === 0 && (await polls()) === 0, 'no controller is polled before one connects');
  await page.evaluate(() => window.dispatchEvent(new Event('gamepadconnected')));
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
  // Measured again once when the machine was visibly behind (beats skipped, or a tick so late
  // that the next followed at once).
  const pace = [];
  while (pace.length === 0 ||
         (!pace[0].kept && pace.length === 1 && pace[0].skipped + pace[0].doubled > 0)) {
    const ticksBefore = await page.evaluate(() => pageHost.ticks.length);
    await sleep(5000);
    pace.unshift(keptToClock(await page.evaluate((from) => pageHost.ticks.slice(from), ticksBefore)));
  }
  const paced = (p) => 'drift ' + p.drift.toFixed(2) + ' ms from their beats (at most 1.5) over ' +
                     p.seconds.toFixed(1) + ' s, ' + p.doubled + ' beats with two ticks (at most 1 %), ' +
                     p.skipped + ' of ' + p.beats + ' beats skipped (at most 1.2 %)';
  check(pace[0].kept, 'the game keeps to the 70.086 Hz clock: its ticks ' + paced(pace[0]) +
        (pace.length > 1 ? '; measured again after a run with the machine behind: ' + paced(pace[1]) : ''));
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
  // The second and more spent in the menu before the first key count as its refreshes.
  const firstWait = Number((/^wait (\d+)$/m.exec(recording) || [0, 0])[1]);
  check(firstWait >= 70 && firstWait < 70 * 30,
        'the idle menu\'s time counts in the recording all the same (' + firstWait + ' refreshes)');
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
  check(await c.showsNotice(page, /The game has ended/) &&
        (await page.isVisible('#notice-buttons button:text-is("Play again")')),
        'then the page shows, inside the window, that the game has ended, with "Play again"');
  await c.clickNotice(page, 'Play again');
  await h.waitForPicture(page);
  check(await showsPicture(page, menu), '"Play again" starts the program again at the menu');

  // Settings the program cannot take (a DOS end-of-file mark alone): the fatal report, as the
  // native build writes it, beneath it the page's own line on the stored file, and the default
  // settings offered in their place.
  await page.evaluate(() => {
    FS.writeFile('/settings/bike.ini', '\x1a');
    pageHost.persist();
  });
  await page.waitForFunction(() => !pageHost.syncing);
  const broken = h.nativeRun(nativeBinary, '', '\x1a');
  const report = broken.stdout.trim().split('\r\n')[0];
  fs.rmSync(broken.folder, { recursive: true });
  await page.reload();
  const ended = await c.showsNotice(page, /The game has ended/);
  const said = ended ? await page.textContent('#notice-text') : '';
  const line = /The settings this browser keeps, \/settings\/bike\.ini, holds no settings/;
  check(broken.status === 1 && /in module ZOOMRATH at address/.test(report) && ended &&
        said.includes(report) && said.indexOf(report) < said.search(line),
        'a fatal error ends the page with the native build\'s report and the page\'s line on ' +
        'the stored file beneath it: ' + said);
  await c.clickNotice(page, 'Restore the default settings');
  await h.waitForPicture(page);
  check(await showsPicture(page, menu) &&
        (await page.evaluate(() => pageHost.readText('/settings/bike.ini'))) === defaultSettings.toString(),
        'and "Restore the default settings" plays again with the default');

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
    await noStorageSession(server.url);
    for (const part of ['./browser_replays', './browser_games', './browser_storage', './browser_phone',
                        './browser_pads', './browser_access', './browser_screens']) {
      await require(part)(server.url, nativeBinary);
    }
    await require('./browser_limits')(server.url, nativeBinary);
    await require('./browser_deploy')(pageFolder);
  } catch (error) {
    check(false, String(error.stack || error));
  } finally {
    server.stop();
  }
  const failures = c.failures();
  console.log(failures === 0 ? 'browser test passed' : failures + ' browser checks failed');
  process.exit(failures === 0 ? 0 : 1);
})();
