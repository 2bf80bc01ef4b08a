// The touch pads as a player meets them: a press by mouse or pen never sticks (released off the
// button, the window losing the focus, the page hidden); ▲ jumps while Up is the jump key; every
// pad is "any key" where the program waits for one; the Pause pad lights while a game waits at
// its pause key; messages never move the pads or the picture.
'use strict';

const h = require('./harness');
const c = require('./checks');

const { check, sleep } = c;

const phone = { viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true };
const up = 12, down = 13, left = 14, right = 15, A = 0, X = 2, smaller = 4, bigger = 5,
  back = 8, start = 9;

const pad = (button) => '.pad-button[data-button="' + button + '"]';
async function centre(page, button) {
  const b = await c.box(page, pad(button));
  return { x: b.x + b.width / 2, y: b.y + b.height / 2 };
}
async function tap(page, button) {
  const at = await centre(page, button);
  await page.touchscreen.tap(at.x, at.y);
  await sleep(120);
}
const entered = async (page, line) =>
  (await page.evaluate(() => pageHost.recording())).split('\n').filter((l) => l === line).length;

// A mouse press on ▶ that ends without a release on the button: ways it ends, and what they do.
const endings = [
  ['released off the button', async (page) => {
    await page.mouse.move(20, 20, { steps: 4 });
    await page.mouse.up();
  }],
  ['held while the window loses the focus', async (page) => {
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
  }],
  ['held while the page is hidden', async (page) => {
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      document.dispatchEvent(new Event('visibilitychange'));
    });
  }],
];

async function noStickyPress(url) {
  for (const [how, end] of endings) {
    const { context, close } = await h.browser(phone);
    const page = await h.openPage(context, url);
    const at = await centre(page, right);
    await page.mouse.move(at.x, at.y);
    await page.mouse.down();
    await sleep(100);
    await end(page);
    await sleep(1500);
    const presses = await entered(page, 'key Right');
    const lit = await page.$eval(pad(right), (b) => b.classList.contains('held'));
    check(presses === 1 && !lit, 'a mouse press on a pad ' + how + ' gives one press and stops: ' +
          presses + ' presses in 1.5 s' + (lit ? ', the button still held' : ''));
    await close();
  }
}

// The program's farewell ("Press any key to quit"), reached by the pads: ▼ three times, Jump.
async function farewell(page, native) {
  for (const button of [down, down, down, A]) await tap(page, button);
  return c.showsPicture(page, native);
}

async function anyKey(url, nativeBinary) {
  const farewellPicture = c.make(nativeBinary).nativePicture('key Down\nkey Down\nkey Down\nkey Enter\n');
  const { context, close } = await h.browser(phone);
  const page = await h.openPage(context, url);
  const names = { [up]: '▲', [down]: '▼', [left]: '◀', [right]: '▶', [smaller]: '−', [bigger]: '+',
                  [A]: 'Jump', [X]: 'Shoot', [start]: 'Pause', [back]: 'Esc' };
  const ended = [];
  for (const button of Object.keys(names).map(Number)) {
    const there = await farewell(page, farewellPicture);
    await tap(page, button);
    if (there && (await c.showsNotice(page, /The game has ended/, 5000))) ended.push(names[button]);
    await c.clickNotice(page, 'Play again').catch(() => {});
    await h.waitForPicture(page);
  }
  check(ended.length === Object.keys(names).length,
        'every pad is any key on "Press any key to quit": ended by ' + ended.join(' '));
  await close();
}

async function inAGame(url) {
  const { context, close } = await h.browser(phone);
  const page = await h.openPage(context, url + '?trace');
  const boxes = () => page.$$eval('.pad-button, #screen', (all) => all.map((b) => {
    const r = b.getBoundingClientRect();
    return [r.x, r.y, r.width, r.height].join();
  }).join(' '));
  const before = await boxes();
  await page.evaluate(() => {
    for (let i = 0; i < 4; ++i) pageHost.showMessage('A message long enough to wrap the bar, number ' + i + '.');
  });
  await sleep(100);
  check((await boxes()) === before, 'messages in the bar move neither the pads nor the picture');

  await tap(page, down);
  await tap(page, down);
  await tap(page, A);
  await sleep(1500);
  await tap(page, up);
  await sleep(600);
  const text = await page.evaluate(() => pageHost.recording() && pageHost.readText('/run/trace.csv'));
  const [head, ...lines] = text.trim().split('\n');
  const names = head.split(',');
  const rows = lines.map((l) => Object.fromEntries(l.split(',').map((v, i) => [names[i], Number(v)])));
  const upAt = rows.findIndex((r) => r.key === 200);
  check(upAt >= 0 && rows.slice(upAt, upAt + 20).some((r) => r.riderHeight > 0),
        '▲ presses Up, the jump key: the rider jumps');

  // The Pause pad's colour in the window, lit while the game waits at its pause key.
  const pauseColour = async () => {
    const b = await c.box(page, pad(start));
    const png = await page.screenshot({ clip: { x: b.x + 4, y: b.y + b.height / 2, width: 1, height: 1 } });
    return h.pngPixels(png).toString('hex');
  };
  const unlit = await pauseColour();
  await tap(page, start);
  await page.waitForFunction(() => pageHost.paused, null, { timeout: 5000 }).catch(() => {});
  await sleep(100);
  const paused = await pauseColour();
  await tap(page, X);
  await sleep(300);
  const after = await pauseColour();
  check(unlit !== paused && after === unlit,
        'the Pause pad lights while the game waits at its pause key (' + unlit + ' ' + paused +
        ' ' + after + ')');
  await close();
}

module.exports = async function(url, nativeBinary) {
  await noStickyPress(url);
  await anyKey(url, nativeBinary);
  await inAGame(url);
};
