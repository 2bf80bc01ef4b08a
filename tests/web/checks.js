// What every part of the browser test shares: the tally of checks, the native pictures and runs
// to compare with, what the player sees of the page (pictures, boxes in the window), and how its
// ticks keep to the clock.
'use strict';

const fs = require('fs');
const path = require('path');

const h = require('./harness');

const defaultSettings = fs.readFileSync(path.join(__dirname, '..', '..', 'data', 'bike.ini'));
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const green = [0, 170, 0];   // the ground strip, rows 195 to 199
const red = [170, 0, 0];     // the bike

let failures = 0;
function check(ok, what) {
  console.log((ok ? 'ok   ' : 'FAIL ') + what);
  if (!ok) ++failures;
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

// Waits until the canvas shows `picture` (the program takes a press at its next refresh), for
// `tries` looks 25 ms apart.
async function showsPicture(page, picture, tries = 40) {
  for (let i = 0; i < tries; ++i) {
    if ((await h.canvasPicture(page)).equals(picture)) return true;
    await sleep(25);
  }
  return false;
}

async function pressed(page, key) {
  await page.keyboard.press(key);
  await sleep(60);
}

// The box an element takes in the window (CSS pixels), or null when it takes none.
async function box(page, selector) {
  const found = await page.$(selector);
  return found ? found.boundingBox() : null;
}

// Whether box `inner` lies wholly inside the window.
function inViewport(page, inner) {
  const v = page.viewportSize();
  return inner !== null && inner.width > 0 && inner.height > 0 && inner.x >= 0 && inner.y >= 0 &&
         inner.x + inner.width <= v.width + 0.5 && inner.y + inner.height <= v.height + 0.5;
}

function overlap(a, b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Waits until the notice over the window shows a title matching `title`, drawn inside the window.
async function showsNotice(page, title, timeout = 10000) {
  try {
    await page.waitForFunction((source) => {
      const notice = document.getElementById('notice');
      return !notice.hidden && new RegExp(source).test(notice.textContent);
    }, title.source, { timeout });
  } catch {
    return false;
  }
  return inViewport(page, await box(page, '#notice-box'));
}

async function clickNotice(page, label) {
  await page.click('#notice-buttons button:text-is("' + label + '")');
}

// How tick times (ms of the page's clock) keep to a clock that beats at 70.086 Hz. A tick never
// comes before its beat, only late, so each is put on the beat it follows (1.4 ms ahead of one
// still counts as on it: the browser's clock is coarse), the beats counted from the first
// second's earliest tick against a steady beat. For each second of the run, how far
// its ticks lie behind their beats (the tenth percentile, so that late ticks do not count) must
// stay within 1.5 ms of the first second's: a clock off by 0.05 % drifts that much in 3 s. A
// stall of the machine, after which the page skips the beats it missed, costs no drift. A clock
// faster by 1 % or more puts two ticks on that many beats (a tick so late that the next one
// follows at once does too, rarely), and one slower by 1.2 % or more leaves that many beats
// without a tick.
function keptToClock(times) {
  const period = 1000 / 70.086;
  const second = 70;
  const low = (values, fraction) =>
    [...values].sort((a, b) => a - b)[Math.floor(values.length * fraction)];
  const beatOf = (since) => Math.floor(since / period + 0.1);
  const behindFrom = (origin) => times.map((t) => t - origin - beatOf(t - origin) * period);
  const origin = Math.min(...times.slice(0, second).map((t, i) => t - i * period));
  const behind = behindFrom(origin);
  const first = low(behind.slice(0, second), 0.1);
  let drift = 0;
  for (let from = second; from + second <= times.length; from += second) {
    const off = low(behind.slice(from, from + second), 0.1) - first;
    if (Math.abs(off) > Math.abs(drift)) drift = off;
  }
  const beats = times.map((t) => beatOf(t - origin));
  const doubled = beats.filter((beat, i) => i > 0 && beat === beats[i - 1]).length;
  const spanned = beats[beats.length - 1] - beats[0] + 1;
  return {
    drift, doubled, skipped: spanned - times.length, beats: spanned,
    seconds: (times[times.length - 1] - times[0]) / 1000,
    kept: Math.abs(drift) <= 1.5 && doubled <= 0.01 * spanned &&
          spanned - times.length <= 0.012 * spanned,
  };
}

// What the page's own thread does over `ms` milliseconds, as chromium's tracing sees it: the
// timers and delayed tasks that run, the animation frames, the calls into the page's script (a
// message or an event among them) and the frames drawn, whoever asked for them.
async function pageWork(context, page, ms) {
  const session = await context.newCDPSession(page);
  const events = [];
  session.on('Tracing.dataCollected', (data) => events.push(...data.value));
  const complete = new Promise((resolve) => session.on('Tracing.tracingComplete', resolve));
  await session.send('Tracing.start', {
    traceConfig: { includedCategories: ['devtools.timeline', 'cc'] }, transferMode: 'ReportEvents',
  });
  await sleep(ms);
  await session.send('Tracing.end');
  await complete;
  await session.detach();
  const pageThreads = new Set(events.filter((e) => e.ph === 'M' && e.name === 'thread_name' &&
                                                   e.args.name === 'CrRendererMain')
                                    .map((e) => e.pid + ':' + e.tid));
  const count = (name) => events.filter((e) => e.name === name && (e.ph === 'X' || e.ph === 'B') &&
                                               pageThreads.has(e.pid + ':' + e.tid)).length;
  return { timers: count('TimerFire') + count('RunPostTaskCallback'),
           animationFrames: count('FireAnimationFrame'),
           scriptCalls: count('FunctionCall'), frames: count('ProxyMain::BeginMainFrame') };
}

function make(nativeBinary) {
  // The picture a native headless run shows after the presses of `keys` (script lines).
  const nativePicture = (keys) => {
    const run = h.nativeRun(nativeBinary, keys + 'wait 2\nsnap shown.png\n', defaultSettings);
    const picture = h.pngPixels(run.file('shown.png'));
    fs.rmSync(run.folder, { recursive: true });
    return picture;
  };
  // A native run's trace, status and settings file after `script`, its folder removed.
  const nativeResult = (script, settings = defaultSettings) => {
    const run = h.nativeRun(nativeBinary, script, settings);
    const result = { status: run.status, trace: run.trace, stdout: run.stdout,
                     settings: run.file('bike.ini').toString() };
    fs.rmSync(run.folder, { recursive: true });
    return result;
  };
  return { nativePicture, nativeResult };
}

module.exports = {
  defaultSettings, sleep, green, red, check, failures: () => failures, countColour, showsPicture,
  pressed, box, inViewport, overlap, showsNotice, clickNotice, keptToClock, pageWork, make,
};
