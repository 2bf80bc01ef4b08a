// The page on a phone: touch pads that play a whole game, laid out beside the picture in both
// orientations, none on a desktop; installable (manifest, icons) and playing without the network.
'use strict';

const h = require('./harness');
const c = require('./checks');

const { check, sleep } = c;

const phones = [
  ['portrait', { width: 390, height: 844 }],
  ['landscape', { width: 844, height: 390 }],
];

// The trace's lines as objects of its columns.
const traceRows = async (page) => {
  const text = await page.evaluate(() => pageHost.readText('/run/trace.csv'));
  const [head, ...lines] = text.trim().split('\n');
  const names = head.split(',');
  return lines.map((line) => {
    const row = {};
    line.split(',').forEach((value, i) => { row[names[i]] = Number(value); });
    return row;
  });
};

// Touch points through the browser's own input, several fingers at once ({ x, y, id }): a
// touchStart lists every finger down, a touchEnd the fingers lifted (none: all of them).
const touch = (session, type, fingers) => session.send('Input.dispatchTouchEvent', {
  type, touchPoints: fingers.map((f) => ({ x: f.x, y: f.y, id: f.id })),
});

async function centre(page, button) {
  const b = await c.box(page, '.pad-button[data-button="' + button + '"]');
  return { x: b.x + b.width / 2, y: b.y + b.height / 2 };
}

async function tap(page, button) {
  const at = await centre(page, button);
  await page.touchscreen.tap(at.x, at.y);
  await sleep(80);
}

const A = 0, X = 2, down = 13, right = 15;

async function phone(url, orientation, viewport, menu) {
  const { context, close } = await h.browser({ viewport, hasTouch: true, isMobile: true });
  const page = await h.openPage(context, url + '?trace');
  const session = await context.newCDPSession(page);
  const picture = await c.box(page, '#screen');
  const buttons = await page.$$eval('.pad-button', (all) => all.map((b) => {
    const r = b.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height, label: b.textContent };
  }));
  const covered = buttons.filter((b) => c.overlap(b, picture) || !c.inViewport(page, b) ||
                                        b.width < 48 || b.height < 48);
  check(buttons.length >= 10 && c.inViewport(page, picture) && covered.length === 0,
        'on a phone in ' + orientation + ' the pads show ' + buttons.length + ' buttons of 48 px ' +
        'or more inside the window, none over the picture (' + Math.round(picture.width) + ' x ' +
        Math.round(picture.height) + ')');
  const labels = buttons.map((b) => b.label).join(', ');
  check(/Jump ?Up/.test(labels) && /Shoot ?Space/.test(labels) && /▲ ?Jump/.test(labels) &&
        /▶ ?Forward/.test(labels),
        'each game button is labelled with its action and its key, an arrow with the actions of ' +
        'its key: ' + labels);
  if (orientation === 'landscape') {
    const left = await c.box(page, '#pad-left'), right = await c.box(page, '#pad-right');
    check(left.x + left.width <= picture.x && right.x >= picture.x + picture.width,
          'in landscape the pads are at either side of the picture');
  } else {
    const pad = await c.box(page, '#pad-left');
    // (Full width within the device pixel that a 4:3 box of whole pixels may leave.)
    check(picture.y < 5 && Math.abs(picture.width - viewport.width) <= 1 && pad.y >= picture.y + picture.height,
          'in portrait the picture is full width at the top, the pads below it');
  }

  // A tap on the picture does nothing; then the game by taps alone.
  const at = { x: picture.x + picture.width / 2, y: picture.y + picture.height / 2 };
  await page.touchscreen.tap(at.x, at.y);
  await sleep(100);
  check(await c.showsPicture(page, menu) &&
        (await page.evaluate(() => window.scrollY === 0 && document.fullscreenElement === null)),
        'a tap on the picture leaves the menu as it was');
  await tap(page, down);
  await tap(page, down);
  await tap(page, A);
  await sleep(1500);
  await tap(page, A);
  await sleep(300);
  await tap(page, X);
  await sleep(300);
  // A burst held while jump is tapped: both, the burst repeating as a held key does.
  const burst = await centre(page, right), jump = await centre(page, A);
  await touch(session, 'touchStart', [{ ...burst, id: 1 }]);
  await sleep(700);
  await touch(session, 'touchStart', [{ ...burst, id: 1 }, { ...jump, id: 2 }]);
  await sleep(100);
  await touch(session, 'touchEnd', [{ ...jump, id: 2 }]);
  await sleep(400);
  await touch(session, 'touchEnd', []);
  await sleep(1500);  // the presses still in the buffer read
  // (Asking for the recording also writes out what the trace holds so far.)
  const recorded = await page.evaluate(() => pageHost.recording());
  const rows = await traceRows(page);
  const jumpAt = rows.findIndex((r) => r.key === 200);
  const shotAt = rows.findIndex((r, i) => i > jumpAt && r.key === 32);
  // The presses in the order they entered the type-ahead buffer (the game reads them later).
  const entered = recorded.split('\n')
      .filter((line) => /^key /.test(line));
  const firstBurst = entered.indexOf('key Right');
  const jumpEntered = entered.indexOf('key Up', firstBurst);
  const burstsAfter = entered.slice(jumpEntered).filter((line) => line === 'key Right').length;
  const bursts = rows.map((r, i) => (r.key === 205 ? i : -1)).filter((i) => i >= 0);
  const held = rows.findIndex((r, i) => i > bursts[0] && r.key === 200);
  check(jumpAt >= 0 && rows.slice(jumpAt, jumpAt + 20).some((r) => r.riderHeight > 0),
        'the jump button makes the rider jump (' + orientation + ')');
  check(shotAt >= 0 && rows.slice(shotAt, shotAt + 5).some((r) => r.shotActive === 1),
        'the shoot button fires a shot');
  check(bursts.length >= 5 && firstBurst >= 0 && jumpEntered > firstBurst && burstsAfter >= 3 &&
        held > bursts[0] && rows.slice(held, held + 40).some((r) => r.riderHeight > 0),
        'a burst held (' + bursts.length + ' presses, ' + burstsAfter + ' of them after the ' +
        'jump\'s) while jump is tapped does both (jump read in frame ' + held + ')' +
        (held < 0 ? ': keys read ' + rows.filter((r) => r.key >= 0).map((r) => r.key).join(' ') +
                    '; entered ' + entered.join(', ') : ''));
  await close();
}

async function desktop(url) {
  const { context, close } = await h.browser();
  const page = await h.openPage(context, url);
  check(!(await page.isVisible('#pad-left')) && !(await page.isVisible('.pad-button')),
        'a desktop without touch shows no pad');
  await close();
}

async function installable(url, menu) {
  const { context, close } = await h.browser();
  const page = await h.openPage(context, url);
  const manifest = await (await page.request.get(url + 'manifest.webmanifest')).json();
  const icons = [];
  for (const icon of manifest.icons) {
    const body = await (await page.request.get(url + icon.src)).body();
    const pixels = h.pngPixels(body);
    icons.push(icon.sizes === body.readUInt32BE(16) + 'x' + body.readUInt32BE(20) &&
               pixels.length === body.readUInt32BE(16) * body.readUInt32BE(20) * 3);
  }
  const favicon = await page.getAttribute('link[rel="icon"]', 'href');
  check(manifest.name === 'Zoomrath Quarn II' && manifest.short_name && manifest.display === 'fullscreen' &&
        manifest.background_color === '#000000' &&
        manifest.icons.map((i) => i.sizes).join() === '192x192,512x512' && icons.every(Boolean) &&
        manifest.icons.some((i) => i.src === favicon),
        'the manifest and its icons (192 and 512 pixels, one of them the favicon) are served and valid');

  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.reload();
  await h.waitForPicture(page);
  const cache = await page.evaluate(async () => (await caches.keys()).join());
  await context.setOffline(true);
  await page.reload();
  await h.waitForPicture(page);
  check(/^zoomrath-[0-9a-f]{16}$/.test(cache) && (await c.showsPicture(page, menu)),
        'after one visit the page starts offline, from the cache ' + cache);
  await context.setOffline(false);
  await close();
}

module.exports = async function(url, nativeBinary) {
  const menu = c.make(nativeBinary).nativePicture('');
  for (const [orientation, viewport] of phones) await phone(url, orientation, viewport, menu);
  await desktop(url);
  await installable(url, menu);
};
