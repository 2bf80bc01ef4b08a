// The picture on every screen: a phone in portrait and in landscape, a small phone, a tablet and
// a desktop, at pixel densities 1, 2 and 3, both as chromium's device emulation gives them (the
// way a developer previews a phone) and as a screen of that density does (a forced device scale
// factor). The picture must fill the space (portrait: 95 % of the window's width; landscape: 90 %
// of its height), lie wholly inside the window, and show the page's pixels as sharp blocks: the
// screenshot of its box, in device pixels, holds the native picture at every page pixel's centre
// and no colour that the native picture lacks (a smoothed edge would make one).
'use strict';

const h = require('./harness');
const c = require('./checks');

const { check } = c;

const shapes = [
  ['a phone in portrait', { width: 390, height: 844 }, true],
  ['a phone in landscape', { width: 844, height: 390 }, true],
  ['a small phone', { width: 360, height: 640 }, true],
  ['a tablet', { width: 820, height: 1180 }, true],
  ['a desktop', { width: 1280, height: 800 }, false],
];

// The window's screenshot in device pixels, inside the picture's `box` (CSS pixels), against the
// 320 x 200 `picture`: page pixels whose centre differs, and device pixels of a colour the
// picture has not.
async function compare(page, box, picture) {
  const png = await page.screenshot({ scale: 'device' });
  const shot = h.pngPixels(png);
  const shotWidth = png.readUInt32BE(16);
  const ratio = await page.evaluate(() => devicePixelRatio);
  const left = Math.round(box.x * ratio), top = Math.round(box.y * ratio);
  const width = Math.round(box.width * ratio), height = Math.round(box.height * ratio);
  const colour = (x, y) => shot.readUIntBE(((top + y) * shotWidth + left + x) * 3, 3);
  const colours = new Set();
  for (let i = 0; i < picture.length; i += 3) colours.add(picture.readUIntBE(i, 3));
  let foreign = 0;
  for (let y = 0; y < height; ++y) {
    for (let x = 0; x < width; ++x) if (!colours.has(colour(x, y))) ++foreign;
  }
  let differing = 0;
  for (let y = 0; y < 200; ++y) {
    for (let x = 0; x < 320; ++x) {
      if (colour(Math.floor((x + 0.5) * width / 320), Math.floor((y + 0.5) * height / 200)) !==
          picture.readUIntBE((y * 320 + x) * 3, 3)) {
        ++differing;
      }
    }
  }
  return { width, height, foreign, differing };
}

async function screen(url, name, viewport, touch, density, forced, menu) {
  // A forced scale factor with the window's size set through the developer protocol, which
  // leaves the scale factor as it is (0); playwright's viewport would set it to 1.
  const options = forced
    ? { viewport: null, hasTouch: touch, args: ['--force-device-scale-factor=' + density] }
    : { viewport, deviceScaleFactor: density, hasTouch: touch, isMobile: touch };
  const { context, close } = await h.browser(options);
  const page = context.pages()[0] || await context.newPage();
  if (forced) {
    const session = await context.newCDPSession(page);
    await session.send('Emulation.setDeviceMetricsOverride',
                       { ...viewport, deviceScaleFactor: 0, mobile: false });
  }
  await page.goto(url);
  await h.waitForPicture(page);
  const shown = await page.evaluate(() => ({ ratio: devicePixelRatio, width: innerWidth, height: innerHeight }));
  if (touch && forced) {
    // Without emulation the pointer is fine: the page shows its pads from the first touch.
    await page.touchscreen.tap(2, 2);
    await page.waitForFunction(() => document.body.classList.contains('touch'));
  }
  await c.showsPicture(page, menu);
  const box = await c.box(page, '#screen');
  const how = name + ' at density ' + density + (forced ? ' (a forced scale factor)' : ' (emulated)');
  if (shown.ratio !== density || shown.width !== viewport.width || shown.height !== viewport.height) {
    check(false, how + ': the browser shows ' + shown.width + ' x ' + shown.height + ' at ' + shown.ratio);
    await close();
    return;
  }
  const portrait = viewport.height > viewport.width;
  const fills = portrait ? box.width / viewport.width : box.height / viewport.height;
  const inside = box.x >= -0.01 && box.y >= -0.01 && box.x + box.width <= viewport.width + 0.01 &&
                 box.y + box.height <= viewport.height + 0.01;
  const pixels = await compare(page, box, menu);
  check(fills >= (portrait ? 0.95 : 0.9) && inside && Math.abs(box.width * 3 - box.height * 4) <= 4 / density &&
        pixels.differing === 0 && pixels.foreign === 0,
        how + ': the picture is ' + box.width.toFixed(1) + ' x ' + box.height.toFixed(1) + ' CSS px at (' +
        box.x.toFixed(1) + ', ' + box.y.toFixed(1) + '), ' + (100 * fills).toFixed(1) + ' % of the window\'s ' +
        (portrait ? 'width' : 'height') + ', ' + pixels.width + ' x ' + pixels.height + ' device px; ' +
        pixels.differing + ' page pixels differ from the native picture, ' + pixels.foreign +
        ' device pixels of another colour');
  await close();
}

module.exports = async function(url, nativeBinary) {
  const menu = c.make(nativeBinary).nativePicture('');
  for (const [name, viewport, touch] of shapes) {
    for (const density of [1, 2, 3]) {
      for (const forced of [false, true]) await screen(url, name, viewport, touch, density, forced, menu);
    }
  }
};
