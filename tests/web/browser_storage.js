// What the page keeps in the browser: settings it cannot read offered back to the default, a
// replay that never touches them, and one game per browser with no confirmed settings lost.
'use strict';

const h = require('./harness');
const c = require('./checks');

const { check, sleep } = c;
let menu = null;  // the menu's picture, from the native build

const shootKeys = ['ArrowDown', 'Enter', 'ArrowRight', 'Enter', 'ArrowUp'];
const shootScript = 'key Down\nkey Enter\nwait 5\nkey Right\nwait 2\nkey Enter\nwait 5\nkey Up\n';
const jumpKeys = ['ArrowDown', 'Enter', 'ArrowDown', 'ArrowRight', 'Enter', 'ArrowUp'];
const jumpScript = 'key Down\nkey Enter\nwait 5\nkey Down\nwait 2\nkey Right\nwait 2\nkey Enter\n' +
                   'wait 5\nkey Up\n';

// The records of the page's IndexedDB folder: { path: contents as text, or '(folder)' }.
const stored = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open('/settings');
  open.onerror = () => reject(open.error);
  open.onsuccess = () => {
    const all = {};
    const cursor = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').openCursor();
    cursor.onsuccess = () => {
      const at = cursor.result;
      if (!at) {
        open.result.close();
        resolve(all);
        return;
      }
      const value = at.value;
      all[at.key] = value.contents ? new TextDecoder().decode(value.contents) : '(folder)';
      at.continue();
    };
  };
}));

// Presses keys and waits until the settings they confirm are stored.
async function confirm(page, keys) {
  const before = await page.evaluate(() => pageHost.syncs);
  for (const key of keys) await c.pressed(page, key);
  await page.waitForFunction((n) => pageHost.syncs > n && !pageHost.syncing, before);
}

async function unreadable(context, url, defaults) {
  const cases = [
    ['a record with no contents', () => new Promise((resolve) => {
      const open = indexedDB.open('/settings');
      open.onsuccess = () => {
        const store = open.result.transaction('FILE_DATA', 'readwrite').objectStore('FILE_DATA');
        store.put({ timestamp: new Date(), mode: 33188 }, '/settings/bike.ini').onsuccess = () => {
          open.result.close();
          resolve();
        };
      };
    }), /cannot be read/],
    ['an empty file', () => {
      FS.writeFile('/settings/bike.ini', '');
      pageHost.persist();
    }, /are an empty file/],
    ['a folder', () => {
      FS.unlink('/settings/bike.ini');
      FS.mkdir('/settings/bike.ini');
      pageHost.persist();
    }, /are a folder/],
  ];
  const page = await h.openPage(context, url);
  for (const [what, damage, reason] of cases) {
    await page.evaluate(damage);
    await page.waitForFunction(() => !pageHost.syncing);
    await page.reload();
    const offered = await c.showsNotice(page, /The stored settings cannot be read/);
    const said = await page.textContent('#notice-text');
    await c.clickNotice(page, 'Restore the default settings');
    await h.waitForPicture(page);
    const files = await page.evaluate(() => FS.readdir('/settings'));
    const shown = await c.showsPicture(page, menu);
    await page.reload();
    await h.waitForPicture(page);
    const again = await c.showsPicture(page, menu);
    const now = await page.evaluate(() => pageHost.readText('/settings/bike.ini'));
    const aside = files.some((name) => /^bike-unreadable-\d+\.ini$/.test(name));
    if (!(offered && reason.test(said) && shown && again && now === defaults && aside)) {
      console.log('     ' + JSON.stringify({ offered, said, shown, again, now, files }));
    }
    check(offered && reason.test(said) && shown && again && now === defaults && aside,
          'stored settings that are ' + what + ': the page says so, restores the default (the ' +
          'old file kept aside) and plays, then and after a reload');
  }
  await page.close();
}

// A replay that confirms a changed jump key and snaps: the stored settings stay as they were,
// nothing of it is stored, and it plays on the viewer's settings.
async function sealed(context, url, nativeResult) {
  const page = await h.openPage(context, url + '?trace');
  await confirm(page, shootKeys);
  const before = await stored(page);
  const viewers = before['/settings/bike.ini'];
  const replay = 'seed 5\n' + jumpScript + 'wait 3\nsnap one.png\nwait 3\nsnap two.png\n' +
                 'key Down\nkey Down\nkey Enter\nwait 200\nkey Escape\nwait 30\nkey x\nwait 5\n';
  const native = nativeResult(replay, viewers);
  await page.setInputFiles('#replay-file', { name: 'r.txt', mimeType: 'text/plain',
                                             buffer: Buffer.from(replay) });
  await page.waitForFunction(() => document.getElementById('replay-bar').hidden === false);
  await c.showsNotice(page, /The replay has ended/, 30000);
  const trace = await page.evaluate(() => pageHost.readText('/run/trace.csv'));
  await sleep(300);
  const after = await stored(page);
  check(native.settings !== viewers && JSON.stringify(after) === JSON.stringify(before) &&
        !Object.keys(after).some((name) => /\.png$/.test(name)),
        'a replay that confirms a changed jump key leaves the stored bike.ini as it was and ' +
        'stores no snaps (' + Object.keys(after).join(', ') + ')');
  check(trace === native.trace, 'and it plays on a copy of the viewer\'s settings, as natively');

  // A recording that carries its settings plays on them, whatever the viewer's.
  await c.clickNotice(page, 'Play');
  await h.waitForPicture(page);
  const carried = 'seed 5\nsettings 32 203 43 45 205 200 80 3 1\nkey Down\nkey Down\nkey Enter\n' +
                  'wait 100\nkey Up\nwait 20\nkey Left\nwait 80\nkey Escape\nwait 30\nkey x\nwait 5\n';
  const sealedNative = nativeResult(carried, viewers);
  const otherNative = nativeResult(carried.replace(/^settings .*\n/m, ''), viewers);
  await page.setInputFiles('#replay-file', { name: 'r.txt', mimeType: 'text/plain',
                                             buffer: Buffer.from(carried) });
  await page.waitForFunction(() => document.getElementById('replay-bar').hidden === false);
  await c.showsNotice(page, /The replay has ended/, 30000);
  check(sealedNative.trace !== otherNative.trace &&
        (await page.evaluate(() => pageHost.readText('/run/trace.csv'))) === sealedNative.trace &&
        JSON.stringify(await stored(page)) === JSON.stringify(before),
        'a recording that carries its settings plays on them, as natively, the stored ones untouched');
  await page.close();
}

async function twoTabs(context, url, nativeResult) {
  const first = await h.openPage(context, url);
  const second = await context.newPage();
  await second.goto(url);
  check(await c.showsNotice(second, /The game is open in another tab/) &&
        (await second.isVisible('#notice-buttons button:text-is("Play here")')),
        'a second tab says the game is open elsewhere, offering to take it over');
  await confirm(first, shootKeys);
  await c.clickNotice(second, 'Play here');
  await h.waitForPicture(second);
  check(await c.showsNotice(first, /The game is now open in another tab/) &&
        (await c.showsPicture(second, menu)),
        'taking it over starts the game there, and the first tab says where it went');
  await confirm(second, jumpKeys);
  await first.close();
  await second.close();
  const third = await h.openPage(context, url);
  const expected = nativeResult(jumpScript, nativeResult(shootScript).settings).settings;
  check((await third.evaluate(() => pageHost.readText('/settings/bike.ini'))) === expected,
        'the next visit has both tabs\' confirmed changes');
  await third.close();
}

module.exports = async function(url, nativeBinary) {
  const { nativeResult, nativePicture } = c.make(nativeBinary);
  menu = nativePicture('');
  for (const part of [unreadable, sealed, twoTabs]) {
    const { context, close } = await h.browser();
    await part(context, url, part === unreadable ? c.defaultSettings.toString() : nativeResult);
    await close();
  }
};
