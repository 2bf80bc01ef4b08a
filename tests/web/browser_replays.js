// Replays in the page: links old and new, the replay's controls and its end, and recordings the
// page refuses, each with its message and the game then starting as on a plain visit.
'use strict';

const zlib = require('zlib');

const h = require('./harness');
const c = require('./checks');

const { check, sleep } = c;
let menu = null;  // the menu's picture, from the native build

const base64 = (text) => Buffer.from(text).toString('base64');
const script = 'seed 777\nkey Down\nkey Down\nkey Enter\nwait 250\nkey Up\nwait 40\n' +
               'key Space\nwait 60\nkey Escape\nwait 40\nkey x\nwait 10\n';

const pageTrace = (page) => page.evaluate(() => pageHost.readText('/run/trace.csv'));
const replayShown = (page) => page.isVisible('#replay-bar');
const ended = (page) => c.showsNotice(page, /The replay has ended/, 30000);

// Refreshes that waited for a tick of the clock, of the refreshes since `from` (with ?measure).
const tickShare = (page, from) => page.evaluate((n) => {
  const t = pageHost.ticks.slice(n);
  let waited = 0;
  for (let i = 1; i < t.length; ++i) if (t[i] - t[i - 1] > 4) ++waited;
  return waited / Math.max(1, t.length - 1);
}, from);

async function oldLinks(context, url, native) {
  const page = await h.openPage(context, url + '?trace#replay=' + encodeURIComponent(base64(script)));
  check(await replayShown(page) && /live keys are ignored/.test(await page.textContent('#replay-bar')),
        'a replay shows that it is one and that live keys are ignored');
  await c.pressed(page, 'Escape');
  check(await ended(page) && (await page.isVisible('#notice-buttons button:text-is("Watch again")')) &&
        (await page.isVisible('#notice-buttons button:text-is("Play")')) &&
        (await page.evaluate(() => location.hash)) === '',
        'at its end the page says so, inside the window, offering to watch again or play; the ' +
        'address no longer holds it, so a reload is a plain visit');
  check(native.status === 0 && native.trace.split('\n').length > 300 &&
        (await pageTrace(page)) === native.trace,
        'an old #replay= link plays to the same end and trace as natively');
  await c.clickNotice(page, 'Watch again');
  await h.waitForPicture(page);
  check(await ended(page) && (await pageTrace(page)) === native.trace, '"Watch again" plays it again');
  await c.clickNotice(page, 'Play');
  await h.waitForPicture(page);
  check(!(await replayShown(page)) && !/replay/.test(await page.evaluate(() => location.href)) &&
        (await c.showsPicture(page, menu)),
        '"Play" leaves the replay for the menu, the address without it');
  await page.close();
}

// A live game's "Copy replay link", read back from the clipboard, then played at x1 and x8.
async function copiedLinks(context, url, nativeResult) {
  const live = await h.openPage(context, url + '?trace&measure');
  for (const key of ['ArrowDown', 'ArrowDown', 'Enter']) await c.pressed(live, key);
  await sleep(1500);
  for (const key of ['ArrowUp', 'Space', 'ArrowRight']) {
    await c.pressed(live, key);
    await sleep(300);
  }
  await live.click('#copy-link');
  await live.waitForFunction(() => /is copied/.test(document.getElementById('message').textContent));
  const link = await live.evaluate(() => navigator.clipboard.readText());
  const packed = /#z=([A-Za-z0-9_-]+)$/.exec(link);
  const recording = packed ? zlib.inflateSync(Buffer.from(packed[1], 'base64url')).toString() : '';
  const native = nativeResult(recording);
  check(packed !== null && /^(#.*\n)*seed /.test(recording) && native.status === 0,
        'Copy replay link puts a deflated #z= link to the game so far on the clipboard (' +
        link.length + ' characters)');
  await live.close();

  const page = await h.openPage(context, link);
  await ended(page);
  check(native.trace.split('\n').length > 100 && (await pageTrace(page)) === native.trace,
        'the copied link plays to the same end and trace as the native replay of its recording');
  await page.close();

  const fast = await h.openPage(context, link);
  const from = await fast.evaluate(() => pageHost.ticks.length);
  await fast.click('[data-speed="8"]');
  await sleep(1000);
  const share = await tickShare(fast, from + 10);
  await ended(fast);
  check((await pageTrace(fast)) === native.trace && share < 0.25,
        'at x8 the same replay gives the x1 trace, one refresh in ' + (1 / share).toFixed(1) +
        ' waiting for a tick');
  await fast.close();
}

async function controls(context, url) {
  const long = 'seed 9\nkey Down\nkey Down\nkey Enter\nwait 3000\nkey Escape\n';
  const page = await h.openPage(context, url + '?measure#replay=' + base64(long));
  await page.click('#replay-pause');
  await sleep(100);
  const before = await page.evaluate(() => pageHost.ticks.length);
  await sleep(400);
  const during = await page.evaluate(() => pageHost.ticks.length);
  await page.click('#replay-pause');
  await sleep(400);
  const after = await page.evaluate(() => pageHost.ticks.length);
  check(during === before && after > during + 10 &&
        (await page.textContent('#replay-pause')) === 'Pause',
        'Pause holds the replay (' + (during - before) + ' refreshes in 400 ms) and goes on (' +
        (after - during) + ')');
  await page.click('#replay-restart');
  await h.waitForPicture(page);
  check(await replayShown(page) && (await page.evaluate(() => pageHost.ticks.length)) < after,
        'Restart plays the replay again from its start');
  await page.click('#replay-leave');
  await h.waitForPicture(page);
  check(!(await replayShown(page)) && (await page.evaluate(() => location.hash)) === '' &&
        (await c.showsPicture(page, menu)),
        'leaving the replay gives the menu, the address without it');
  await page.close();
}

// Replays the page refuses: the reason said without a path inside the page, then the menu.
async function refused(context, url) {
  const deflated = (text) => zlib.deflateSync(Buffer.from(text)).toString('base64url');
  const links = [
    ['an unknown key', '#replay=' + base64('seed 5\nkey Nowhere\n'), /line 2: unknown key 'Nowhere'/],
    ['no recording', '#replay=' + base64('hello there\n'), /cannot be played: line 1/],
    ['a value out of range', '#replay=' + base64('seed 5\nwait 99999999999\n'), /cannot be played: line 2/],
    ['a snap over the settings', '#replay=' + base64('seed 5\nwait 1\nsnap /settings/bike.ini\n'),
     /cannot be played: line 3: \/settings\/bike\.ini is the settings file/],
    ['an empty #replay=', '#replay=', /is empty/],
    ['not base64', '#replay=%%%', /is not base64/],
    ['binary data', '#replay=' + Buffer.from([1, 0, 2, 0, 3]).toString('base64'), /is binary data/],
    ['a damaged #z= link', '#z=' + deflated('seed 5\n').slice(0, 6), /is damaged/],
    ['a #z= link of binary data', '#z=' + zlib.deflateSync(Buffer.from([0, 0, 7])).toString('base64url'),
     /is binary data/],
  ];
  for (const [what, hash, reason] of links) {
    const page = await h.openPage(context, url + hash);
    const said = await page.textContent('#message');
    check(reason.test(said) && !/\/run\/|replay\.txt/.test(said) && !(await replayShown(page)) &&
          (await c.showsPicture(page, menu)),
          'a replay link with ' + what + ' says so ("' + said + '") and the menu starts');
    await page.close();
  }

  const files = [
    ['binary data', Buffer.from([0x73, 0x65, 0, 0xff, 1]), /is binary data, not a recording/],
    ['text that is not UTF-8', Buffer.from('seed 5\n# caf\xe9\n', 'latin1'), /is not text in UTF-8/],
    ['an empty file', Buffer.alloc(0), /is empty/],
    ['over 4 MiB', Buffer.alloc(5 << 20, 'wait 1\n'), /5\.0 MiB; the page plays recordings of at most 4 MiB/],
  ];
  const page = await h.openPage(context, url);
  for (const [what, bytes, reason] of files) {
    await page.setInputFiles('#replay-file', { name: 'r.txt', mimeType: 'text/plain', buffer: bytes });
    await page.waitForFunction((source) => new RegExp(source).test(
        document.getElementById('message').textContent), reason.source, { timeout: 5000 })
        .catch(() => 'the check below says what the page shows');
    check(reason.test(await page.textContent('#message')) && !(await replayShown(page)),
          'a chosen file of ' + what + ' is refused, saying so');
  }
  await page.close();
}

// Files chosen or dropped play from memory: any text in UTF-8, large ones too.
async function files(context, url, nativeResult) {
  const text = '# Запись: прыжок\n' + script;
  const native = nativeResult(text);
  const page = await h.openPage(context, url + '?trace');
  await page.setInputFiles('#replay-file', { name: 'r.txt', mimeType: 'text/plain',
                                             buffer: Buffer.from(text) });
  await page.waitForFunction(() => document.getElementById('replay-bar').hidden === false);
  check(await ended(page) && (await pageTrace(page)) === native.trace &&
        !/replay|#/.test(await page.evaluate(() => location.href)),
        'a chosen file with a Cyrillic comment plays from memory, not through the address');
  await c.clickNotice(page, 'Play');
  await h.waitForPicture(page);
  const dropped = await page.evaluateHandle((t) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File([t], 'dropped.txt', { type: 'text/plain' }));
    return transfer;
  }, text);
  await page.dispatchEvent('body', 'drop', { dataTransfer: dropped });
  await page.waitForFunction(() => window.pageHost && pageHost.page().replay !== null);
  check(await ended(page) && (await pageTrace(page)) === native.trace,
        'and so does a dropped one');
  await c.clickNotice(page, 'Play');
  await h.waitForPicture(page);

  // 1.6 MB, the size that once blanked the page: played from memory, within the bound.
  const big = 'seed 3\n' + 'key Up\n'.repeat(230000);
  await page.setInputFiles('#replay-file', { name: 'big.txt', mimeType: 'text/plain',
                                             buffer: Buffer.from(big) });
  await page.waitForFunction(() => window.pageHost && pageHost.page().replay !== null &&
                             pageHost.firstPicture !== null, null, { timeout: 20000 });
  check(await replayShown(page) && (await page.evaluate(() => pageHost.page().replay.length)) === big.length,
        'a chosen recording of ' + (big.length / 1e6).toFixed(1) + ' MB plays');
  await page.close();
}

module.exports = async function(url, nativeBinary) {
  const { nativeResult, nativePicture } = c.make(nativeBinary);
  menu = nativePicture('');
  const { context, close } = await h.browser({ permissions: ['clipboard-read', 'clipboard-write'] });
  await oldLinks(context, url, nativeResult(script));
  await copiedLinks(context, url, nativeResult);
  await controls(context, url);
  await refused(context, url);
  await files(context, url, nativeResult);
  await close();
};
