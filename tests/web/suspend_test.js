// Every place where the page's program waits, played on the checked program (Emscripten's
// assertions, Asyncify's among them): a wait whose stack holds a function that is not on the
// page's list of suspending functions (web/web.cmake) stops that program with an error here,
// where the page's own program would go on with a corrupted stack.
//   node suspend_test.js PAGE_FOLDER CHECKED_FOLDER NATIVE_BINARY
// The page's files are served with CHECKED_FOLDER's zoomrath.js and zoomrath.wasm in place of
// the page's own. The waits: the idle menu, the information screen's and the farewell's key
// waits, the settings screen and its save (fsync waits for IndexedDB), a game's frames, the
// pause, the closing lines, the end after Quit, a fatal stop, a replay to its end, a long seek
// and a seek tried again.
/* global Module */
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const c = require('./checks');
const h = require('./harness');
const seekScripts = require('./seek_scripts');

const [pageFolder, checkedFolder, nativeBinary] = process.argv.slice(2).map((p) => path.resolve(p));
const { check, sleep } = c;
const { nativePicture } = c.make(nativeBinary);
// Twice the browser test's looks: the checked program runs with Emscripten's assertions.
const showsPicture = (page, picture) => c.showsPicture(page, picture, 80);

async function press(page, keys) {
  for (const key of keys) {
    await page.keyboard.press(key);
    await sleep(80);
  }
}

// The page's files with the checked program in place of the page's own.
function checkedPage() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zoomrath-checked-'));
  // (without the compressed copies, which are the page's own program's)
  fs.cpSync(pageFolder, folder, { recursive: true, filter: (from) => !/\.(gz|br)$/.test(from) });
  for (const name of ['zoomrath.js', 'zoomrath.wasm']) {
    fs.copyFileSync(path.join(checkedFolder, name), path.join(folder, name));
  }
  return folder;
}

// A page whose errors and console errors are collected in `errors`.
async function open(context, url, errors) {
  const page = await context.newPage();
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(message.text());
  });
  await page.goto(url);
  await h.waitForPicture(page);
  return page;
}

const ticks = (page) => page.evaluate(() => pageHost.ticks.length);

async function session(url) {
  const { context, close } = await h.browser();
  const errors = [];
  const page = await open(context, url + '?measure', errors);
  const menu = nativePicture('');
  check(await showsPicture(page, menu), 'the checked program shows the menu');
  await sleep(1000);
  check(errors.length === 0 && (await showsPicture(page, menu)),
        'the menu idles' + (errors.length ? ': ' + errors.join('; ') : ''));

  await press(page, ['Enter']);
  check(await showsPicture(page, nativePicture('key Enter\nwait 10\n')),
        'Enter shows the information screen');
  await sleep(300);
  await press(page, ['KeyX']);
  check(await showsPicture(page, nativePicture('key Enter\nwait 10\nkey x\nwait 10\n')),
        'a key on the information screen goes back to the menu');

  await press(page, ['ArrowDown', 'Enter']);
  check(await showsPicture(page, nativePicture('key Down\nkey Enter\nwait 10\n')),
        'the settings screen appears');
  const syncs = await page.evaluate(() => pageHost.syncs);
  await press(page, ['ArrowRight', 'Enter']);
  await page.waitForFunction((n) => pageHost.syncs > n && !pageHost.syncing, syncs);
  check(await showsPicture(
      page, nativePicture('key Down\nkey Enter\nwait 10\nkey Right\nwait 2\nkey Enter\nwait 10\n')),
        'the settings are saved (fsync waits for IndexedDB) and the menu is back');

  // A game: frames, the pause, giving up, the closing lines.
  await press(page, ['ArrowDown', 'ArrowDown', 'Enter']);
  await sleep(700);
  const before = await ticks(page);
  await sleep(500);
  const playing = (await ticks(page)) - before;
  check(playing > 25, 'a game runs its frames (' + playing + ' in 500 ms)');
  await press(page, ['KeyP']);
  const paused = await ticks(page);
  await sleep(500);
  const during = (await ticks(page)) - paused;
  check(during === 0, 'P pauses the game (' + during + ' frames in 500 ms)');
  await press(page, ['KeyX']);
  const resumed = await ticks(page);
  await sleep(300);
  check((await ticks(page)) - resumed > 10, 'a key goes on with the game');
  await press(page, ['Escape']);
  await sleep(500);
  await press(page, ['KeyX']);
  check(await showsPicture(page, menu), 'Escape gives up; a key ends the closing lines');

  await press(page, ['ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter']);
  check(await showsPicture(page, nativePicture('key Down\nkey Down\nkey Down\nkey Enter\n')),
        'Quit shows the farewell');
  await press(page, ['KeyX']);
  await page.waitForFunction(() => pageHost.over, null, { timeout: 5000 });
  check(errors.length === 0, 'a key ends the program, and no wait stopped the checked program' +
        (errors.length ? ': ' + errors.join('; ') : ''));

  // A fatal stop: a bike.ini that ends at once (a DOS end-of-file mark alone).
  await page.evaluate(() => {
    FS.writeFile('/settings/bike.ini', '\x1a');
    pageHost.persist();
  });
  await page.waitForFunction(() => !pageHost.syncing);
  await page.reload();
  await page.waitForFunction(() => window.pageHost && pageHost.over, null, { timeout: 10000 });
  await sleep(300);
  check(errors.length === 0 &&
        /in module ZOOMRATH at address/.test(await page.textContent('body')),
        'a fatal stop halts the checked program cleanly' +
        (errors.length ? ': ' + errors.join('; ') : ''));
  await close();
}

// A replay halts the program when it is used up.
async function replaySession(url) {
  const { context, close } = await h.browser();
  const errors = [];
  const script = 'seed 99\nkey Down\nkey Down\nkey Enter\nwait 120\nkey Escape\nwait 30\n' +
                 'key x\nwait 10\n';
  const page = await open(context, url + '#replay=' +
                          encodeURIComponent(Buffer.from(script).toString('base64')), errors);
  await page.waitForFunction(() => pageHost.over, null, { timeout: 30000 });
  await sleep(300);
  check(errors.length === 0, 'a replay plays to its end and halts the checked program cleanly' +
        (errors.length ? ': ' + errors.join('; ') : ''));

  // A seek of 100,000 refreshes (over 100 ms at any speed of the program's, its pictures left
  // undrawn), which gives the page a moment every 100 ms as it runs them.
  const linkTo = (text, refresh) => url + '#z=' + zlib.deflateSync(Buffer.from(text)).toString('base64url') +
                                    '&t=' + refresh;
  const sought = await open(context, linkTo(seekScripts.games(100), 100300), errors);
  await sought.waitForFunction(() => pageHost.over, null, { timeout: 60000 });
  await sleep(300);
  check(errors.length === 0, 'a replay sought far into it plays on to its end and halts the ' +
        'checked program cleanly' + (errors.length ? ': ' + errors.join('; ') : ''));
  // A seek to a screen drawn long before, which halts the program and plays the replay again
  // with every picture drawn.
  const again = await open(context, linkTo(seekScripts.games(2), 1003), errors);
  const secondTry = await again.evaluate(() => Module.page.startDrawn);
  await again.waitForFunction(() => pageHost.over, null, { timeout: 60000 });
  await sleep(300);
  check(secondTry && errors.length === 0, 'a seek tried again with every picture drawn plays on ' +
        'to its end and halts the checked program cleanly' + (errors.length ? ': ' + errors.join('; ') : ''));
  await close();
}

(async () => {
  const folder = checkedPage();
  const server = await h.serve(folder);
  try {
    check(fs.readFileSync(path.join(folder, 'zoomrath.js')).includes('was not in ASYNCIFY_IMPORTS'),
          'the program served is the checked one');
    await session(server.url);
    await replaySession(server.url);
  } catch (error) {
    check(false, error.stack || error);
  } finally {
    server.stop();
    fs.rmSync(folder, { recursive: true, force: true });
  }
  const failures = c.failures();
  console.log(failures === 0 ? 'suspend test passed' : failures + ' suspend checks failed');
  process.exit(failures === 0 ? 0 : 1);
})();
