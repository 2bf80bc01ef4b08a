// Moments and seeking in a replay: a link to a refresh, the replay's seek bar forward and back,
// each against the native build's trace and its snap at that refresh. The player's games kept:
// the line after a game, its link and its recording against the native build, "Your games"
// over a reload, a game lost, the last 20 kept, and a store that fails or is full.
/* global _pageRefreshes, zoomrathGames, Module */
'use strict';

const fs = require('fs');
const zlib = require('zlib');

const h = require('./harness');
const c = require('./checks');
const seekScripts = require('./seek_scripts');

const { check } = c;

const linkOf = (url, text) => url + '?trace#z=' + zlib.deflateSync(Buffer.from(text)).toString('base64url');
const pageTrace = (page) => page.evaluate(() => pageHost.readText('/run/trace.csv'));
const ended = (page) => c.showsNotice(page, /The replay has ended/, 120000);
const refreshAt = (page) => page.evaluate(() => (pageHost.backend ? _pageRefreshes(pageHost.backend) : null));

// Every picture the page draws is counted, and the first of each load kept as RGB (the canvas
// shows it for a tick only when the replay goes on from there).
function countDraws() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  window.drawn = { count: 0, first: null };
  CanvasRenderingContext2D.prototype.putImageData = function(data, ...rest) {
    if (data.width === 320 && data.height === 200) {
      ++window.drawn.count;
      if (window.drawn.first === null) {
        let text = '';
        for (let i = 0; i < 320 * 200 * 4; i += 4) {
          text += String.fromCharCode(data.data[i], data.data[i + 1], data.data[i + 2]);
        }
        window.drawn.first = btoa(text);
      }
    }
    return put.call(this, data, ...rest);
  };
}
const firstDrawn = async (page) => Buffer.from(await page.evaluate(() => window.drawn.first), 'base64');

async function seeking(url, nativeBinary) {
  const text = seekScripts.games(4);
  const native = h.nativeRun(nativeBinary, text, c.defaultSettings);
  fs.rmSync(native.folder, { recursive: true });
  const snap = (refresh) => {
    const run = h.nativeRun(nativeBinary, seekScripts.snapAt(text, refresh, 'at.png'), c.defaultSettings);
    const picture = h.pngPixels(run.file('at.png'));
    fs.rmSync(run.folder, { recursive: true });
    return picture;
  };
  const link = linkOf(url, text);

  // A link to a moment, in a fresh browser: the moment's picture first, then the replay from
  // there, its trace the whole run's.
  {
    const { context, close } = await h.browser();
    await context.addInitScript(countDraws);
    const page = await h.openPage(context, link + '&t=3500');
    check((await firstDrawn(page)).equals(snap(3500)) &&
          !(await page.evaluate(() => Module.page.startDrawn)),
          'a link to refresh 3,500 shows first the picture the native build snaps there, on ' +
          'the first try (in a game, whose frames are drawn whole)');
    await page.click('[data-speed="8"]');
    await ended(page);
    const draws = await page.evaluate(() => window.drawn.count);
    check((await pageTrace(page)) === native.trace && native.status === 0 && draws < 1000,
          'the replay goes on from there to the native trace of the whole run (' +
          (native.trace.split('\n').length - 2) + ' frames), only ' + draws +
          ' pictures drawn');
    await close();
  }

  // A moment on a screen drawn once, long before (the menu after the first game): the seek,
  // which leaves the pictures before its last refreshes undrawn, finds the picture incomplete
  // and plays the replay again to it with every picture drawn.
  {
    const { context, close } = await h.browser();
    await context.addInitScript(countDraws);
    const page = await h.openPage(context, link + '&t=1003');
    const secondTry = await page.evaluate(() => Module.page.startDrawn);
    check(secondTry && (await firstDrawn(page)).equals(snap(1003)),
          'a link to refresh 1,003, in the menu, shows the native picture there, on the second ' +
          'try with every picture drawn');
    await page.click('[data-speed="8"]');
    await ended(page);
    check((await pageTrace(page)) === native.trace,
          'and goes on from there to the native trace of the whole run');
    await close();
  }

  // The seek bar: forward in place while paused, then back, which plays again from the start.
  {
    const { context, close } = await h.browser({ permissions: ['clipboard-read', 'clipboard-write'] });
    await context.addInitScript(countDraws);
    const page = await h.openPage(context, link);
    await page.click('#replay-pause');
    await page.locator('#replay-seek').fill('2500');
    await page.waitForFunction(() => pageHost.backend && _pageRefreshes(pageHost.backend) === 2500,
                               null, { timeout: 30000 });
    check((await c.showsPicture(page, snap(2500))) &&
          /^0:35 \/ 0:5\d$/.test(await page.textContent('#replay-time')),
          'paused, the seek bar forward to refresh 2,500 shows the native picture there and ' +
          'holds it, the time beside it "' + (await page.textContent('#replay-time')) + '"');
    const shown = await refreshAt(page);
    await page.click('#replay-moment');
    await page.waitForFunction(() => /link to this moment \(0:35\) is copied/.test(
        document.getElementById('message').textContent));
    const moment = await page.evaluate(() => navigator.clipboard.readText());
    const packed = /#z=([A-Za-z0-9_-]+)&t=(\d+)$/.exec(moment);
    check(packed !== null && packed[2] === '2500' &&
          zlib.inflateSync(Buffer.from(packed[1], 'base64url')).toString() === text,
          '"Copy link to this moment" copies the replay\'s link with &t=2500');
    await Promise.all([page.waitForEvent('load'), page.locator('#replay-seek').fill('1200')]);
    await h.waitForPicture(page);
    const slider = Number(await page.inputValue('#replay-seek'));
    check(shown === 2500 && (await firstDrawn(page)).equals(snap(1200)) && slider >= 1200,
          'back to refresh 1,200: the replay plays again to there unseen and shows its picture (' +
          'the slider at ' + slider + ')');
    await page.click('[data-speed="8"]');
    await ended(page);
    check((await pageTrace(page)) === native.trace,
          'a replay sought back and forth gives the native trace of the same refreshes');
    await close();
  }
}

const clock = (frames) => {
  const seconds = Math.round(frames / 70.086);
  return Math.floor(seconds / 60) + ':' + String(seconds % 60).padStart(2, '0');
};
const lastGame = (page) => page.waitForSelector('#last-game:not([hidden])', { timeout: 20000 });

// A game given up after `ms`, from the menu; resolves once the page has told how it ended.
async function giveUp(page, ms) {
  for (const key of ['ArrowDown', 'ArrowDown', 'Enter']) await c.pressed(page, key);
  await page.waitForSelector('#last-game', { state: 'hidden', timeout: 5000 }).catch(() => null);
  await c.sleep(ms);
  await page.keyboard.press('Escape');
  await lastGame(page);
  await c.pressed(page, 'KeyX');  // past the closing lines to the menu
}

async function kept(url, nativeBinary) {
  const { nativePicture } = c.make(nativeBinary);
  const { context, close } = await h.browser({ permissions: ['clipboard-read', 'clipboard-write'] });
  await context.addInitScript(countDraws);
  const page = await h.openPage(context, url + '?trace');
  await giveUp(page, 1500);
  const [game] = await page.evaluate(() => zoomrathGames.list());
  const native = h.nativeRun(nativeBinary, game.recording, c.defaultSettings);
  fs.rmSync(native.folder, { recursive: true });
  const last = native.trace.trim().split('\n').pop().split(',');
  const said = await page.textContent('#last-game .last-game-text');
  const strip = await c.box(page, '#last-game');
  check(said === 'Given up, score ' + last[10] + ', ' + clock(Number(last[1])) &&
        c.inViewport(page, strip) && !c.overlap(strip, await c.box(page, '#screen')),
        'after a game the page says beside the picture how it ended, its score and length: "' +
        said + '", as the native replay of its recording has them');
  check(native.status === 0 && native.trace === (await pageTrace(page)),
        'the game kept is the run up to its end: natively it plays to the page\'s trace');

  await page.click('#last-game button:text-is("Share this game")');
  await page.waitForFunction(() => /link to this game is copied/.test(document.getElementById('message').textContent));
  const link = await page.evaluate(() => navigator.clipboard.readText());
  const start = Number((/&t=(\d+)$/.exec(link) || [0, -1])[1]);
  const shared = await h.openPage(context, link);
  const startPicture = h.nativeRun(nativeBinary, seekScripts.snapAt(game.recording, start, 'at.png'),
                                   c.defaultSettings);
  check(start === game.start && start > 0 &&
        (await firstDrawn(shared)).equals(h.pngPixels(startPicture.file('at.png'))),
        '"Share this game" copies a link to the game\'s start (refresh ' + start + '), whose ' +
        'first picture is the native one there');
  fs.rmSync(startPicture.folder, { recursive: true });
  await shared.close();

  await Promise.all([page.waitForEvent('load'), page.click('#last-game button:text-is("Watch")')]);
  await h.waitForPicture(page);
  check((await page.isVisible('#replay-bar')) && Number(await page.inputValue('#replay-seek')) === start,
        '"Watch" plays the game from its start as a replay');
  await page.click('#replay-leave');
  await h.waitForPicture(page);

  await page.click('#your-games');
  await page.waitForSelector('#games li');
  const rows = await page.$$eval('#games li .games-what', (items) => items.map((i) => i.textContent));
  check(rows.length === 1 && rows[0].endsWith(said),
        '"Your games" lists it after the page has loaded again: "' + rows[0] + '"');
  const download = page.waitForEvent('download');
  await page.click('#games li button:text-is("Download")');
  const file = fs.readFileSync(await (await download).path()).toString();
  check(file === game.recording, '"Download" gives its recording');
  await page.click('#games li button:text-is("Delete")');
  await page.waitForFunction(() => document.querySelectorAll('#games li').length === 0);
  await page.reload();
  await h.waitForPicture(page);
  check((await page.evaluate(() => zoomrathGames.list())).length === 0, '"Delete" takes it out for good');

  // A game lost: the rider left alone until the objects have taken all its health.
  for (const key of ['ArrowDown', 'ArrowDown', 'Enter']) await c.pressed(page, key);
  await page.waitForSelector('#last-game', { state: 'hidden', timeout: 5000 }).catch(() => null);
  await page.waitForSelector('#last-game:not([hidden])', { timeout: 90000 });
  const [lost] = await page.evaluate(() => zoomrathGames.list());
  const lostNative = h.nativeRun(nativeBinary, lost.recording, c.defaultSettings);
  fs.rmSync(lostNative.folder, { recursive: true });
  const end = lostNative.trace.trim().split('\n').pop().split(',');
  const lostSaid = await page.textContent('#last-game .last-game-text');
  check(lostSaid === 'Lost, score ' + end[10] + ', ' + clock(Number(end[1])) && Number(end[11]) <= 0,
        'a game lost says so: "' + lostSaid + '", as the native replay of its recording ends it');
  await c.pressed(page, 'KeyX');  // past the closing lines to the menu

  // The last 20: a longer first game, then 20 more.
  await giveUp(page, 2200);
  for (let i = 0; i < 20; ++i) await giveUp(page, 100);
  await page.click('#your-games');
  await page.waitForSelector('#games li');
  const twenty = await page.$$eval('#games li .games-what', (items) => items.map((i) => i.textContent));
  // The store itself, not only the list drawn from it, holds no more than 20.
  const stored = await page.evaluate(() => new Promise((resolve) => {
    const request = indexedDB.open('zoomrath-games');
    request.onsuccess = () => {
      const count = request.result.transaction('games').objectStore('games').count();
      count.onsuccess = () => resolve(count.result);
      count.onerror = () => resolve(-1);
    };
    request.onerror = () => resolve(-1);
  }));
  check(twenty.length === 20 && twenty.every((row) => / 0:0[01]$/.test(row)) && stored === 20,
        'of 21 games the last 20 are kept, the first one let go (' + stored + ' in the store)');
  // Keys in the list are its own; Escape closes it and gives the keys back to the game.
  await c.pressed(page, 'ArrowDown');
  const menu = await h.canvasPicture(page);
  await c.pressed(page, 'Escape');
  await c.pressed(page, 'ArrowDown');
  check((await page.isHidden('#games')) && menu.equals(nativePicture('')) &&
        (await c.showsPicture(page, nativePicture('key Down\n'))),
        'in "Your games" the keys are the list\'s, Escape closes it, and then they are the game\'s');
  await close();
}

// A store that fails: games are not kept, but they play, the settings stay, and this visit's
// games are listed from memory.
async function failing(url, nativeBinary) {
  const settingsKeys = 'key Down\nkey Enter\nwait 5\nkey Right\nwait 2\nkey Enter\nwait 5\nkey Up\n';
  const changed = h.nativeRun(nativeBinary, settingsKeys, c.defaultSettings);
  const changedSettings = changed.file('bike.ini').toString();
  fs.rmSync(changed.folder, { recursive: true });
  const ways = [
    ['a full store', () => {
      const add = IDBObjectStore.prototype.add;
      IDBObjectStore.prototype.add = function(...args) {
        if (this.name === 'games') throw new DOMException('full', 'QuotaExceededError');
        return add.apply(this, args);
      };
    }],
    ['a store that does not open', () => {
      const open = IDBFactory.prototype.open;
      IDBFactory.prototype.open = function(name, ...rest) {
        if (name === 'zoomrath-games') throw new DOMException('refused', 'SecurityError');
        return open.call(this, name, ...rest);
      };
    }],
  ];
  for (const [what, stub] of ways) {
    const { context, close } = await h.browser();
    await context.addInitScript(stub);
    const page = await h.openPage(context, url);
    await giveUp(page, 300);
    await page.waitForFunction(() => /cannot be kept/.test(document.getElementById('message').textContent));
    const syncs = await page.evaluate(() => pageHost.syncs);
    for (const key of ['ArrowDown', 'Enter', 'ArrowRight', 'Enter', 'ArrowUp']) await c.pressed(page, key);
    await page.waitForFunction((n) => pageHost.syncs > n && !pageHost.syncing, syncs);
    // The cursor on Quit (Up from the first item): three down to "Play the Game".
    for (const key of ['ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter']) await c.pressed(page, key);
    await c.sleep(1000);
    const ground = c.countColour(await h.canvasPicture(page), c.green, 0, 195, 320, 200);
    await page.click('#your-games');
    await page.waitForSelector('#games li');
    const listed = await page.$$eval('#games li', (items) => items.length);
    await page.reload();
    await h.waitForPicture(page);
    const settings = await page.evaluate(() => pageHost.readText('/settings/bike.ini'));
    check(ground > 0.9 * 320 * 5 && listed === 1 && settings === changedSettings,
          'with ' + what + ' the page says the games are not kept, this visit\'s game is listed, ' +
          'the next game plays and the settings changed after it are kept over a reload (' +
          ground + ' ground pixels, ' + listed + ' listed, the settings ' +
          (settings === changedSettings ? 'kept' : 'lost') + ')');
    await close();
  }
}

module.exports = async function(url, nativeBinary) {
  await seeking(url, nativeBinary);
  await kept(url, nativeBinary);
  await failing(url, nativeBinary);
};
