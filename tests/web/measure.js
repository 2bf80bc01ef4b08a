// The web page's figures, measured in headless chromium (its display refreshes at 60 Hz):
//   node measure.js PAGE_FOLDER NATIVE_BINARY [RUNS [--network | --game]]
// Prints, for each run and as ranges over the runs:
//   - the sizes of zoomrath.wasm and zoomrath.js gzipped (-9), and of the page's own scripts and
//     style sheet together;
//   - page load to the first menu picture (median of 5 loads, each in a new profile), and from
//     the service worker's cache (median of 5 loads in one profile after a first visit);
//   - a first visit over a slow network (chromium's emulation: 1.6 Mbit/s each way, 150 ms from
//     a request to its answer), median of 3 in new profiles: the time to the first menu picture,
//     the requests made over the network before it and the bytes they took (headers and compressed bodies), beside
//     the physical limit of those bytes at that speed (two round trips, the page's and the
//     program's it asks for, and every byte at 1.6 Mbit/s);
//   - on a phone, a touch on the pad to the changed picture on the display (the first display
//     frame after the picture is drawn), median of 20 presses;
//   - the length of the link to a 50-point game, deflated (#z=) and as plain base64 (#replay=);
//   - the logic rate over 1,000 frames of a game, the standard deviation and the 99th
//     percentile of tick spacing, and CPU of all of chromium's processes over 10 s of it, beside
//     a bare page that shows a 320 x 200 canvas at the same size, a new picture at 70 Hz: the
//     floor of a page that shows the game (its tick spacing's 99th percentile too, over 10 s);
//   - the same logic rate and the 99th percentile of tick spacing with chromium's CPU throttled
//     6 times (a slow phone), beside the bare page's rate so throttled;
//   - CPU over 10 s of an idle menu: the page's own script (the browser's script time), and all
//     of chromium's processes beside the same browser on an empty page, and on an empty page
//     that listens for controllers (chromium polls for them while a page listens).
//   Load times and tick times are read from the page after the fact: nothing of playwright's
//   runs in the page while it loads or ticks.
// The tick times of every game frame are written to web-ticks-N.txt in the current folder, in
// microseconds, for comparing with the window's (ZOOMRATH_TICK_LOG).
/* global zoomrathReplays */
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const h = require('./harness');
const { writeFloorPages } = require('./floor_pages');

const childProcess = require('child_process');
const os = require('os');

const pageFolder = path.resolve(process.argv[2]);
const nativeBinary = path.resolve(process.argv[3]);
const runs = Number(process.argv[4] || 3);
// --network: only the first visit over a slow network; --game: only a game's CPU beside the
// bare canvas page's (and its logic rate).
const networkOnly = process.argv[5] === '--network';
const gameOnly = process.argv[5] === '--game';
// index.html holds the page's own scripts and style sheet.
const ownFiles = ['index.html', 'service-worker.js'];
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

function gzipped(name) {
  return zlib.gzipSync(fs.readFileSync(path.join(pageFolder, name)), { level: 9 }).length;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// When the page drew its first picture (ms after the navigation began), read once the load is
// long over: waiting for it in the page (playwright's waitForFunction) would put a script and an
// animation frame loop of playwright's on the page's thread while it loads.
async function pictureTime(page) {
  await sleep(1500);
  const time = await page.evaluate(() => (window.pageHost ? pageHost.firstPicture : null));
  if (time !== null) return time;
  await h.waitForPicture(page);
  return page.evaluate(() => pageHost.firstPicture);
}

async function firstPicture(url) {
  const times = [];
  for (let i = 0; i < 5; ++i) {
    const { context, close } = await h.browser();
    const page = await context.newPage();
    await page.goto(url);
    times.push(await pictureTime(page));
    await close();
  }
  return median(times);
}

// A first visit over a slow network: { time, requests, bytes, limit } (ms, count, bytes, ms).
const slowNetwork = { latency: 150, bitsPerSecond: 1.6e6 };
async function slowFirstVisit(url) {
  const { context, close } = await h.browser();
  const page = await context.newPage();
  const session = await context.newCDPSession(page);
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', {
    offline: false, latency: slowNetwork.latency,
    downloadThroughput: slowNetwork.bitsPerSecond / 8, uploadThroughput: slowNetwork.bitsPerSecond / 8,
  });
  const requests = new Map();
  session.on('Network.requestWillBeSent', (e) => requests.set(e.requestId, { at: e.wallTime * 1000, bytes: 0 }));
  session.on('Network.loadingFinished', (e) => {
    if (requests.has(e.requestId)) requests.get(e.requestId).bytes = e.encodedDataLength;
  });
  await page.goto(url);
  await sleep(3000);
  await h.waitForPicture(page);
  const [origin, time] = await page.evaluate(() => [performance.timeOrigin, pageHost.firstPicture]);
  await sleep(500);  // the last answers' ends are in
  const before = [...requests.values()].filter((r) => r.at < origin + time);
  const bytes = before.reduce((sum, r) => sum + r.bytes, 0);
  await close();
  // Requests the browser answered from its memory (a preload's second asker) took no bytes and
  // never reached the network.
  return { time, requests: before.filter((r) => r.bytes > 0).length, bytes,
           limit: 2 * slowNetwork.latency + bytes * 8 / slowNetwork.bitsPerSecond * 1000 };
}

async function slowFirstVisits(url) {
  const visits = [];
  for (let i = 0; i < 3; ++i) visits.push(await slowFirstVisit(url));
  const middle = [...visits].sort((a, b) => a.time - b.time)[1];
  return { slow: middle.time, slowRequests: middle.requests, slowBytes: middle.bytes, slowLimit: middle.limit };
}

function slowLine(r) {
  return `first visit at 1.6 Mbit/s and 150 ms: ${r.slow.toFixed(0)} ms to the first menu picture ` +
         `(median of 3), ${r.slowRequests} requests and ${(r.slowBytes / 1024).toFixed(1)} KiB before it; ` +
         `the physical limit of those bytes ${r.slowLimit.toFixed(0)} ms (${(r.slow / r.slowLimit).toFixed(2)} x)`;
}

// Loads from the service worker's cache: a first visit installs it, then five reloads.
async function cachedPicture(url) {
  const { context, close } = await h.browser();
  const page = await h.openPage(context, url);
  await page.evaluate(() => navigator.serviceWorker.ready);
  const times = [];
  for (let i = 0; i < 6; ++i) {
    await page.reload();
    const time = await pictureTime(page);
    const controlled = await page.evaluate(() => navigator.serviceWorker.controller !== null);
    if (i > 0 && controlled) times.push(time);
  }
  await close();
  return median(times);
}

// A touch on the pad's Down and Up in turn, in the menu: from the touch event to the first
// display frame after the moved cursor is drawn.
async function tapToPicture(url) {
  const { context, close } = await h.browser({ viewport: { width: 390, height: 844 },
                                               hasTouch: true, isMobile: true });
  const page = await h.openPage(context, url);
  const session = await context.newCDPSession(page);
  await page.evaluate(() => {
    window.tapTimes = [];
    const draw = pageHost.draw;
    pageHost.draw = function(rgba) {
      draw.call(pageHost, rgba);
      const touched = window.touchedAt;
      if (touched === undefined) return;
      window.touchedAt = undefined;
      requestAnimationFrame(() => window.tapTimes.push(performance.now() - touched));
    };
    document.addEventListener('pointerdown', (e) => { window.touchedAt = e.timeStamp; }, true);
  });
  for (let i = 0; i < 20; ++i) {
    const button = await page.$('.pad-button[data-button="' + (i % 2 ? 12 : 13) + '"]');
    const b = await button.boundingBox();
    const point = { x: b.x + b.width / 2, y: b.y + b.height / 2, id: 1 };
    await session.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await sleep(60);
    await session.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await sleep(140);
  }
  const times = await page.evaluate(() => window.tapTimes);
  await close();
  return median(times);
}

// A 50-point game recorded natively (jump and shoot every 20 refreshes wins it), and the lengths
// of the page's links to it.
async function linkLengths(url) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zoomrath-link-'));
  fs.copyFileSync(path.join(__dirname, '..', '..', 'data', 'bike.ini'), path.join(folder, 'bike.ini'));
  let recording = null;
  for (let pairs = 40; pairs <= 400 && recording === null; pairs += 2) {
    let script = 'seed 43200\nkey Down\nkey Down\nkey Enter\n';
    script += 'key Up\nwait 10\nkey Space\nwait 10\n'.repeat(pairs);
    fs.writeFileSync(path.join(folder, 'game.txt'), script);
    childProcess.spawnSync(nativeBinary, ['--headless', '--script', 'game.txt', '--trace', 'trace.csv',
                                          '--record', 'record.txt'], { cwd: folder });
    const scores = fs.readFileSync(path.join(folder, 'trace.csv')).toString().trim().split('\n')
        .slice(1).map((line) => Number(line.split(',')[10]));
    if (Math.max(...scores) >= 50) recording = fs.readFileSync(path.join(folder, 'record.txt')).toString();
  }
  fs.rmSync(folder, { recursive: true });
  const { context, close } = await h.browser();
  const page = await h.openPage(context, url);
  const link = await page.evaluate((text) => zoomrathReplays.linkTo(text), recording);
  await close();
  const plain = url + '#replay=' + Buffer.from(recording).toString('base64');
  return { compressed: link.length, plain: plain.length, bytes: recording.length };
}

async function keys(page, names) {
  for (const name of names) {
    await page.keyboard.press(name);
    await sleep(40);
  }
}

// A game with the slowest objects, so that an idle rider lives past 1,000 frames; with
// `throttle`, on chromium's CPU throttled that many times (a slow phone), the bare page too.
async function logicRate(url, run, throttle = 1) {
  const { context, close, profile } = await h.browser();
  const page = await h.openPage(context, url + '?measure');
  const session = await context.newCDPSession(page);
  const slow = () => session.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  await slow();
  await keys(page, ['ArrowDown', 'Enter']);
  await sleep(100);
  await keys(page, ['ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown', 'ArrowDown',
                    'ArrowDown', 'ArrowLeft', 'ArrowLeft', 'Enter']);
  await sleep(100);
  const before = await page.evaluate(() => pageHost.ticks.length);
  await keys(page, ['ArrowDown', 'ArrowDown', 'Enter']);
  await ticksPast(page, before + 50);
  const { canvas, gameCpu } = await game(page, profile);
  await ticksPast(page, before + 1100);
  const ticks = await page.evaluate((n) => pageHost.ticks.slice(n + 50, n + 1051), before);
  await page.goto(url + 'bare.html?' + new URLSearchParams(canvas));
  await slow();
  await sleep(2000);
  const bare0 = profileCpu(profile), bareFrom = await page.evaluate(() => window.ticks.length);
  await sleep(10000);
  const bareCpu = (profileCpu(profile) - bare0) * 10;  // % of a core
  const bareTicks = await page.evaluate((n) => window.ticks.slice(n), bareFrom);
  await close();
  if (throttle === 1) {
    fs.writeFileSync('web-ticks-' + run + '.txt',
                     ticks.map((t) => String(Math.round(t * 1000))).join('\n') + '\n');
  }
  const spacingOf = (times) => times.slice(1).map((t, i) => t - times[i]);
  const p99Of = (values) => [...values].sort((a, b) => a - b)[Math.ceil(0.99 * values.length) - 1];
  const spacing = spacingOf(ticks);
  const mean = spacing.reduce((a, b) => a + b, 0) / spacing.length;
  const deviation = Math.sqrt(spacing.reduce((a, b) => a + (b - mean) * (b - mean), 0) /
                              spacing.length);
  const rateOf = (times) => 1000 * (times.length - 1) / (times[times.length - 1] - times[0]);
  return { rate: rateOf(ticks), deviation, p99: p99Of(spacing), bareRate: rateOf(bareTicks),
           bareP99: p99Of(spacingOf(bareTicks)), gameCpu, bareCpu, cpuRatio: gameCpu / bareCpu };
}

// Waits until the page has counted more than `count` ticks, looking every half second (not with
// playwright's waitForFunction, whose animation frame loop would run on the page's thread).
async function ticksPast(page, count) {
  const deadline = Date.now() + 60000;
  while ((await page.evaluate(() => pageHost.ticks.length)) <= count) {
    if (Date.now() > deadline) throw new Error('the game stopped ticking');
    await sleep(500);
  }
}

// CPU of all of chromium's processes over 10 s of the game, and the canvas's place and size in
// CSS pixels for the bare page.
async function game(page, profile) {
  const cpu0 = profileCpu(profile);
  await sleep(10000);
  const gameCpu = (profileCpu(profile) - cpu0) * 10;  // % of a core
  const canvas = await page.evaluate(() => {
    const style = document.getElementById('screen').style;
    return { left: style.left, top: style.top, width: style.width, height: style.height,
             imageRendering: getComputedStyle(document.getElementById('screen')).imageRendering };
  });
  return { canvas, gameCpu };
}


// CPU seconds of every process started with this profile.
function profileCpu(profile) {
  const hz = 100;  // USER_HZ on Linux
  let total = 0;
  for (const pid of fs.readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
    try {
      if (!fs.readFileSync('/proc/' + pid + '/cmdline').toString().includes(profile)) continue;
      const fields = fs.readFileSync('/proc/' + pid + '/stat').toString().split(') ')[1].split(' ');
      total += (Number(fields[11]) + Number(fields[12])) / hz;
    } catch {
      // a process that ended meanwhile
    }
  }
  return total;
}

// CPU of all of chromium's processes over 10 s on a page, from 2 s after it was opened.
async function pageCpu(page, profile, url) {
  await page.goto(url);
  await sleep(2000);
  const cpu0 = profileCpu(profile);
  await sleep(10000);
  return (profileCpu(profile) - cpu0) * 10;  // % of a core
}

async function idleCpu(url, emptyUrl, listeningUrl) {
  const { context, close, profile } = await h.browser();
  const page = await h.openPage(context, url);
  const session = await context.newCDPSession(page);
  await session.send('Performance.enable');
  const scriptTime = async () => {
    const { metrics } = await session.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'ScriptDuration').value;
  };
  await sleep(2000);
  const script0 = await scriptTime(), cpu0 = profileCpu(profile);
  await sleep(10000);
  const script = (await scriptTime()) - script0, menuCpu = profileCpu(profile) - cpu0;
  const empty = await pageCpu(page, profile, emptyUrl);
  const listening = await pageCpu(page, profile, listeningUrl);
  await close();
  return { script: script * 10, menu: menuCpu * 10, empty, listening };  // % of a core
}

function range(values, digits) {
  return Math.min(...values).toFixed(digits) + ' to ' + Math.max(...values).toFixed(digits);
}

(async () => {
  const server = await h.serve(pageFolder);
  const removeFloorPages = writeFloorPages(pageFolder);
  const results = [];
  let links = null;
  try {
    if (networkOnly) {
      for (let run = 1; run <= runs; ++run) {
        results.push(await slowFirstVisits(server.url));
        console.log(`run ${run}: ` + slowLine(results[results.length - 1]));
      }
      const all = (key) => results.map((r) => r[key]);
      console.log(`over ${runs} runs: first visit at 1.6 Mbit/s ${range(all('slow'), 0)} ms, ` +
                  `${range(all('slowRequests'), 0)} requests, ${range(all('slowBytes').map((b) => b / 1024), 1)} KiB, ` +
                  `the physical limit ${range(all('slowLimit'), 0)} ms`);
      return;
    }
    if (gameOnly) {
      for (let run = 1; run <= runs; ++run) {
        results.push(await logicRate(server.url, run));
        const r = results[results.length - 1];
        console.log(`run ${run}: logic ${r.rate.toFixed(3)} Hz; a game: chromium ${r.gameCpu.toFixed(1)} % ` +
                    `of a core, the bare canvas page ${r.bareCpu.toFixed(1)} % (${r.cpuRatio.toFixed(2)} ×)`);
      }
      const all = (key) => results.map((r) => r[key]);
      console.log(`over ${runs} runs: a game ${range(all('gameCpu'), 1)} % of a core, the bare canvas ` +
                  `page ${range(all('bareCpu'), 1)} %, ${range(all('cpuRatio'), 2)} × the bare page's`);
      return;
    }
    links = await linkLengths(server.url);
    for (let run = 1; run <= runs; ++run) {
      const first = await firstPicture(server.url);
      const network = await slowFirstVisits(server.url);
      const cached = await cachedPicture(server.url);
      const tap = await tapToPicture(server.url);
      const game = await logicRate(server.url, run);
      const throttled = await logicRate(server.url, run, 6);
      game.slowRate = throttled.rate;
      game.slowP99 = throttled.p99;
      game.slowBareRate = throttled.bareRate;
      const { rate, deviation } = game;
      const cpu = await idleCpu(server.url, server.url + 'empty.html', server.url + 'listening.html');
      results.push({ first, cached, tap, ...network, ...game, ...cpu });
      console.log(`run ${run}: ` + slowLine(network));
      console.log(`run ${run}: first picture ${first.toFixed(1)} ms, from the service worker's ` +
                  `cache ${cached.toFixed(1)} ms; tap to picture ${tap.toFixed(1)} ms; ` +
                  `logic ${rate.toFixed(3)} Hz ` +
                  `(${(100 * (rate - 70.086) / 70.086).toFixed(3)} %), tick spacing s.d. ` +
                  `${deviation.toFixed(3)} ms, p99 ${game.p99.toFixed(2)} ms (the bare canvas ` +
                  `page's ${game.bareP99.toFixed(2)} ms); a game: chromium ` +
                  `${game.gameCpu.toFixed(1)} % of a core, the bare canvas page ` +
                  `${game.bareCpu.toFixed(1)} % (${game.cpuRatio.toFixed(2)} ×); CPU throttled ` +
                  `× 6: logic ${game.slowRate.toFixed(3)} Hz, p99 ${game.slowP99.toFixed(2)} ms, ` +
                  `the bare canvas page ${game.slowBareRate.toFixed(3)} Hz; idle menu script ${cpu.script.toFixed(2)} % of a ` +
                  `core, chromium ${cpu.menu.toFixed(1)} % with the menu, ${cpu.empty.toFixed(1)} % ` +
                  `on an empty page, ${cpu.listening.toFixed(1)} % on an empty page that listens ` +
                  'for controllers');
    }
  } finally {
    server.stop();
    removeFloorPages();
  }
  const all = (key) => results.map((r) => r[key]);
  const own = ownFiles.reduce((sum, name) => sum + gzipped(name), 0);
  console.log(`zoomrath.wasm ${(gzipped('zoomrath.wasm') / 1024).toFixed(1)} KiB gzipped, ` +
              `zoomrath.js ${(gzipped('zoomrath.js') / 1024).toFixed(1)} KiB gzipped, the page's ` +
              `own scripts and style (${ownFiles.join(', ')}) ${(own / 1024).toFixed(1)} KiB gzipped`);
  console.log(`the link to a 50-point game (${links.bytes} bytes recorded): ${links.compressed} ` +
              `characters deflated (#z=), ${links.plain} as plain base64 (#replay=)`);
  console.log(`over ${runs} runs: first visit at 1.6 Mbit/s and 150 ms ${range(all('slow'), 0)} ms to ` +
              `the first menu picture, ${range(all('slowRequests'), 0)} requests and ` +
              `${range(all('slowBytes').map((b) => b / 1024), 1)} KiB before it, the physical limit of ` +
              `those bytes ${range(all('slowLimit'), 0)} ms`);
  console.log(`over ${runs} runs: first menu picture ${range(all('first'), 1)} ms (median of 5), ` +
              `from the service worker's cache ${range(all('cached'), 1)} ms (median of 5); tap ` +
              `to picture ${range(all('tap'), 1)} ms (median of 20; two ticks and a 60 Hz display ` +
              `frame are 45.2 ms); ` +
              `logic rate ${range(all('rate'), 3)} Hz; tick spacing s.d. ${range(all('deviation'), 3)} ms, ` +
              `p99 ${range(all('p99'), 2)} ms (the bare canvas page's ${range(all('bareP99'), 2)} ms); ` +
              `a game: chromium ${range(all('gameCpu'), 1)} %, ` +
              `the bare canvas page ${range(all('bareCpu'), 1)} %, ${range(all('cpuRatio'), 2)} × ` +
              `the bare page's; CPU throttled × 6: logic ${range(all('slowRate'), 3)} Hz, p99 ` +
              `${range(all('slowP99'), 2)} ms, the bare canvas page ${range(all('slowBareRate'), 3)} Hz; ` +
              `idle menu script ${range(all('script'), 2)} % of a core; chromium with the menu ` +
              `${range(all('menu'), 1)} %, on an empty page ${range(all('empty'), 1)} %, on an ` +
              `empty page that listens for controllers ${range(all('listening'), 1)} %`);
})();
