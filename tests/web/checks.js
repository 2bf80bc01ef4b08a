// What every part of the browser test shares: the tally of checks, the native pictures and runs
// to compare with, and what the player sees of the page (pictures, boxes in the window).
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
  pressed, box, inViewport, overlap, showsNotice, clickNotice, make,
};
