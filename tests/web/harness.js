// What the browser test and the measuring script share: the page served on 127.0.0.1 by
// tools/page_server.py (as tools/web.sh serves it: compressed, with last-modified dates), Debian's chromium driven by playwright-core, native headless runs to
// compare with, and the pictures of both as 320 x 200 RGB.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const { chromium } = require('playwright-core');

const chromiumPath = process.env.ZOOMRATH_CHROMIUM || '/usr/bin/chromium';

// The page's folder served on a free port; resolves to { url, stop() }.
function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = childProcess.spawn(
        'python3', ['-u', path.join(__dirname, '..', '..', 'tools', 'page_server.py'), folder, '0',
                    '--bind', '127.0.0.1'],
        { stdio: ['ignore', 'pipe', 'pipe'] });
    let output = '';
    const timer = setTimeout(() => reject(new Error('page_server.py did not start: ' + output)), 10000);
    server.stdout.on('data', (chunk) => {
      output += chunk;
      const match = /port (\d+)/.exec(output);
      if (match) {
        clearTimeout(timer);
        resolve({ url: 'http://127.0.0.1:' + match[1] + '/', stop: () => server.kill() });
      }
    });
    server.stderr.on('data', () => {});  // one line per request
    server.on('exit', (code) => reject(new Error('page_server.py ended with ' + code + ': ' + output)));
  });
}

// A browser with a new, empty profile of its own; `options` are playwright's for the context (a
// phone's viewport and touch), `options.args` chromium's own further switches. Chromium's sandbox
// cannot run as root: only then is it left off (playwright-core passes --no-sandbox itself).
async function browser({ args = [], ...options } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'zoomrath-profile-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath,
    headless: true,
    chromiumSandbox: process.getuid() !== 0,
    acceptDownloads: true,
    viewport: { width: 1280, height: 900 },
    ...options,
    args: ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           ...args],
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

// A PNG's pixels as RGB bytes, whatever its compression, read by ImageMagick, the one PNG reader
// of the tests.
function pngPixels(bytes) {
  return childProcess.execFileSync('convert', ['png:-', '-depth', '8', 'rgb:-'],
                                   { input: bytes, maxBuffer: 64 << 20 });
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
