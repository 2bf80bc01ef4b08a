// What the browser test and the measuring script share: the page served on 127.0.0.1 by
// Python's http.server, Debian's chromium driven by playwright-core, native headless runs to
// compare with, and the pictures of both as 320 x 200 RGB.
/* global pageHost */
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const { chromium } = require('playwright-core');

const chromiumPath = process.env.ZOOMRATH_CHROMIUM || '/usr/bin/chromium';

// The page's folder served on a free port; resolves to { url, stop() }.
function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = childProcess.spawn(
        'python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', folder],
        { stdio: ['ignore', 'pipe', 'pipe'] });
    let output = '';
    const timer = setTimeout(() => reject(new Error('http.server did not start: ' + output)), 10000);
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const match = /port (\d+)/.exec(output);
      if (match) {
        clearTimeout(timer);
        resolve({ url: 'http://127.0.0.1:' + match[1] + '/', stop: () => server.kill() });
      }
    });
    server.stderr.on('data', () => {});  // one line per request
    server.on('exit', (code) => reject(new Error('http.server ended with ' + code + ': ' + output)));
  });
}

// A browser with a new, empty profile of its own; `options` are playwright's for the context (a
// phone's viewport and touch). Chromium's sandbox cannot run as root: only then is it left off
// (playwright-core passes --no-sandbox itself).
async function browser(options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zoomrath-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    chromiumSandbox: process.getuid() !== 0,
    acceptDownloads: true,
    viewport: { width: 1280, height: 900 },
    ...options,
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync'],
  });
  const close = async () => {
    await context.close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { context, close, profile };
}

// Opens the page and waits for its first picture.
async function openPage(context, url) {
  const page = await context.newPage();
  page.on('pageerror', (error) => console.log('page error: ' + error.message));
  await page.goto(url);
  await waitForPicture(page);
  return page;
}

// Waits for the first picture of the page's program, through any loads of the page on the way
// (a refused replay loads the page again without it).
async function waitForPicture(page) {
  for (let attempt = 0; ; ++attempt) {
    try {
      await page.waitForFunction(() => window.pageHost && pageHost.firstPicture !== null, null,
                                 { timeout: 15000 });
      return;
    } catch (error) {
      if (attempt >= 5 || !/context was destroyed|navigat/i.test(String(error))) throw error;
    }
  }
}

// The picture on the page's canvas, one sample at the centre of every page pixel: the canvas
// holds the page enlarged nearest-neighbour by whole multiples, so these are its exact pixels.
async function canvasPicture(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('screen');
    const mx = pageHost.multipleX, my = pageHost.multipleY;
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const rgb = new Uint8Array(320 * 200 * 3);
    for (let y = 0; y < 200; ++y) {
      for (let x = 0; x < 320; ++x) {
        const from = ((y * my + (my >> 1)) * canvas.width + x * mx + (mx >> 1)) * 4;
        const to = (y * 320 + x) * 3;
        rgb[to] = data[from];
        rgb[to + 1] = data[from + 1];
        rgb[to + 2] = data[from + 2];
      }
    }
    let text = '';
    for (let i = 0; i < rgb.length; ++i) text += String.fromCharCode(rgb[i]);
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

// A PNG without interlace (8-bit RGB or RGBA, or a palette picture of 1, 2, 4 or 8 bits) to its
// RGB bytes, whatever its compression and row filters.
function pngPixels(bytes) {
  let at = 8, width = 0, height = 0, colour = 2, depth = 8;
  let palette = Buffer.alloc(0);
  const parts = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const kind = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      colour = body[9];
    } else if (kind === 'PLTE') {
      palette = body;
    } else if (kind === 'IDAT') {
      parts.push(body);
    }
    at += 12 + length;
  }
  const bits = colour === 3 ? depth : colour === 6 ? 32 : 24;
  const step = Math.max(1, bits >> 3);
  const raw = zlib.inflateSync(Buffer.concat(parts));
  const stride = (width * bits + 7) >> 3;
  const out = Buffer.alloc(width * height * 3);
  let previous = Buffer.alloc(stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const row = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; filter !== 0 && i < stride; ++i) {
      const left = i >= step ? row[i - step] : 0, up = previous[i];
      const corner = i >= step ? previous[i - step] : 0;
      let add = 0;
      if (filter === 1) add = left;
      if (filter === 2) add = up;
      if (filter === 3) add = (left + up) >> 1;
      if (filter === 4) {
        const p = left + up - corner;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        add = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      row[i] = (row[i] + add) & 255;
    }
    for (let x = 0; x < width; ++x) {
      if (colour === 3) {
        const bit = x * depth;
        const index = (row[bit >> 3] >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
        palette.copy(out, (y * width + x) * 3, index * 3, index * 3 + 3);
      } else {
        row.copy(out, (y * width + x) * 3, x * step, x * step + 3);
      }
    }
    previous = row;
  }
  return out;
}

// A native headless run of `script` in a folder of its own with `settings` as bike.ini:
// { status, stdout, trace, folder, file(name) }.
function nativeRun(binary, script, settings) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zoomrath-native-'));
  fs.writeFileSync(path.join(folder, 'script.txt'), script);
  fs.writeFileSync(path.join(folder, 'bike.ini'), settings);
  const result = childProcess.spawnSync(
      binary, ['--headless', '--script', 'script.txt', '--trace', 'trace.csv'], { cwd: folder });
  const file = (name) => fs.readFileSync(path.join(folder, name));
  const trace = fs.existsSync(path.join(folder, 'trace.csv')) ? file('trace.csv').toString() : '';
  return { status: result.status, stdout: result.stdout.toString(), trace, folder, file };
}

module.exports = { serve, browser, openPage, waitForPicture, canvasPicture, pngPixels, nativeRun };
