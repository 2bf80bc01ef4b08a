// The replay's seek, measured in headless chromium over a recording of 31 games (31,155
// refreshes, a jump every 20 frames):
//   node measure_seek.js PAGE_FOLDER [RUNS]
// For each run, at chromium's own speed and with its CPU throttled 4 times (the DevTools
// protocol's Emulation.setCPUThrottlingRate):
//   - in place: a replay paused at its start, sought forward to refresh 30,000: the change of the
//     seek bar to the picture there drawn;
//   - a link to refresh 30,000 opened (as a seek back does, playing again from the start): the
//     navigation to the first picture, beside the same link without a point (the floor: the
//     page's load and the program's start).
// Prints every run and the ranges.
'use strict';

const path = require('path');
const zlib = require('zlib');

const h = require('./harness');
const seekScripts = require('./seek_scripts');

const pageFolder = path.resolve(process.argv[2]);
const runs = Number(process.argv[3] || 3);
const point = 30000;

// Every picture drawn, with its time.
function timeDraws() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  window.draws = [];
  CanvasRenderingContext2D.prototype.putImageData = function(data, ...rest) {
    if (data.width === 320 && data.height === 200) window.draws.push(performance.now());
    return put.call(this, data, ...rest);
  };
}

async function open(context, url, rate) {
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate });
  await page.goto(url);
  await h.waitForPicture(page);
  return page;
}

async function inPlace(context, link, rate) {
  const page = await open(context, link, rate);
  await page.click('#replay-pause');
  const ms = await page.evaluate((target) => new Promise((resolve) => {
    const slider = document.getElementById('replay-seek');
    const from = window.draws.length;
    const start = performance.now();
    slider.value = String(target);
    slider.dispatchEvent(new Event('change'));
    const look = () => {
      if (window.draws.length > from) {
        resolve(window.draws[from] - start);
      } else {
        setTimeout(look, 5);
      }
    };
    look();
  }), point);
  await page.close();
  return ms;
}

async function linkLoad(context, link, rate) {
  const page = await open(context, link, rate);
  const ms = await page.evaluate(() => pageHost.firstPicture);
  await page.close();
  return ms;
}

const range = (values) => Math.min(...values).toFixed(0) + ' to ' + Math.max(...values).toFixed(0) + ' ms';

(async () => {
  const server = await h.serve(pageFolder);
  const text = seekScripts.games(31);
  const link = server.url + '?no-worker#z=' + zlib.deflateSync(Buffer.from(text)).toString('base64url');
  const figures = {};
  const note = (name, value) => { (figures[name] = figures[name] || []).push(value); };
  try {
    for (let run = 1; run <= runs; ++run) {
      for (const rate of [1, 4]) {
        const { context, close } = await h.browser();
        await context.addInitScript(timeDraws);
        // One load first, so that every measured one finds the page's files in the cache.
        await linkLoad(context, link, 1);
        const forward = await inPlace(context, link, rate);
        const sought = await linkLoad(context, link + '&t=' + point, rate);
        const floor = await linkLoad(context, link, rate);
        await close();
        const cpu = rate === 1 ? 'CPU as it is' : 'CPU throttled x' + rate;
        console.log('run ' + run + ', ' + cpu + ': in place to refresh ' + point + ' ' +
                    forward.toFixed(0) + ' ms; a link to it ' + sought.toFixed(0) +
                    ' ms to its picture, the same link from the start ' + floor.toFixed(0) +
                    ' ms (the seek ' + (sought - floor).toFixed(0) + ' ms beyond the load)');
        note(cpu + ', in place', forward);
        note(cpu + ', a link to it', sought);
        note(cpu + ', the link from the start', floor);
      }
    }
    for (const [name, values] of Object.entries(figures)) console.log(name + ': ' + range(values));
  } finally {
    server.stop();
  }
})();
