// What no recording may do to the page, whatever it holds: a #z= link that unpacks to more than a
// gigabyte must be refused at once with the renderer's memory kept small, and a replay of
// thousands of snaps must leave the page's own controls answering.
'use strict';

const fs = require('fs');
const zlib = require('zlib');

const h = require('./harness');
const c = require('./checks');
const { check } = c;

let menu = null;  // the native menu picture

// The peak resident memory (VmHWM, MiB) of the largest renderer of the browser whose profile
// folder is `profile`: its processes are found through /proc, the browser by its profile.
function rendererPeak(profile) {
  const processes = fs.readdirSync('/proc').filter((name) => /^\d+$/.test(name)).map((pid) => {
    try {
      // (chromium rewrites its processes' command lines as one string)
      const cmdline = fs.readFileSync('/proc/' + pid + '/cmdline', 'utf8').split('\0').join(' ');
      const status = fs.readFileSync('/proc/' + pid + '/status', 'utf8');
      const parent = /^PPid:\s+(\d+)/m.exec(status)[1];
      const peak = /^VmHWM:\s+(\d+) kB/m.exec(status);
      return { pid, parent, cmdline, peak: peak ? Number(peak[1]) / 1024 : 0 };
    } catch {
      return null;
    }
  }).filter(Boolean);
  const ours = new Set(processes.filter((p) => p.cmdline.includes('--user-data-dir=' + profile) &&
                                               !p.cmdline.includes('--type='))
    .map((p) => p.pid));
  for (let grown = true; grown;) {
    grown = false;
    for (const p of processes) {
      if (!ours.has(p.pid) && ours.has(p.parent)) {
        ours.add(p.pid);
        grown = true;
      }
    }
  }
  return Math.max(0, ...processes.filter((p) => ours.has(p.pid) &&
                                                p.cmdline.includes('--type=renderer')).map((p) => p.peak));
}

// Text that unpacks to `mebibytes` MiB (spaces, which deflate packs as tightly as anything).
async function bomb(mebibytes) {
  const piece = Buffer.alloc(1 << 20, ' ');
  const deflate = zlib.createDeflate({ level: 9, memLevel: 9 });
  const out = [];
  deflate.on('data', (chunk) => out.push(chunk));
  const ended = new Promise((resolve) => deflate.on('end', resolve));
  for (let i = 0; i < mebibytes; ++i) {
    if (!deflate.write(piece)) await new Promise((resolve) => deflate.once('drain', resolve));
  }
  deflate.end();
  await ended;
  return Buffer.concat(out);
}

// The same page visited plainly and through a link of 1,400 MiB unpacked, each in a browser of
// its own: the refusal, and the renderers' peak memory beside the plain visit's.
async function hugeLink(url) {
  const plain = await h.browser();
  await h.openPage(plain.context, url);
  const floor = rendererPeak(plain.profile);
  await plain.close();

  const packed = await bomb(1400);
  const link = url + '#z=' + packed.toString('base64url');
  const { context, close, profile } = await h.browser();
  const page = await context.newPage();
  // (an error here would quote the whole link)
  await page.goto(link).catch((error) => {
    throw new Error('the visit of the link failed: ' + String(error.message).slice(0, 200));
  });
  await h.waitForPicture(page);
  const said = await page.textContent('#message');
  const peak = rendererPeak(profile);
  const loadToMessage = await page.evaluate(() => pageHost.firstPicture);
  check(/unpacks to more than 4 MiB/.test(said) && (await c.showsPicture(page, menu)),
        'a #z= link of ' + link.length + ' characters (' + (packed.length / 1048576).toFixed(2) +
        ' MiB deflated, 1,400 MiB unpacked) is refused ("' + said + '") and the menu starts, its ' +
        'first picture ' + loadToMessage.toFixed(0) + ' ms after the load began');
  check(floor > 0 && peak < floor + 256,
        'and the renderer\'s memory stays small: its peak ' + peak.toFixed(0) + ' MiB, a plain ' +
        'visit\'s ' + floor.toFixed(0) + ' MiB (at most 256 MiB more)');
  await close();
}

// Replays of snaps in blocks of one refresh each between their game's frames (the first block 2 s
// in, the next half a second later): 5,000 in two blocks, and a file of 4 MiB, about 250,000. No
// task of the replay's page runs long, from its start (where the program reads the recording and
// looks at every file it names) to past the snaps, and Pause, Go on and Leave each answer their
// press.
async function manySnaps(url, what, blocks, perBlock) {
  let replay = 'seed 5\nkey Down\nkey Down\nkey Enter\n';
  for (let block = 0; block < blocks; ++block) {
    replay += block === 0 ? 'wait 140\n' : 'wait 35\n';
    for (let i = 0; i < perBlock; ++i) replay += 'snap s' + String(block * perBlock + i).padStart(6, '0') + '.png\n';
  }
  replay += 'wait 3000\nkey Escape\n';
  const { context, close } = await h.browser();
  await context.addInitScript(() => {
    window.longestTask = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.longestTask = Math.max(window.longestTask, entry.duration);
    }).observe({ type: 'longtask', buffered: true });
    // How long a press on a control waits for the page to answer it: from the press (the
    // event's own time, when the browser took it in) to the button's new label.
    window.answers = [];
    addEventListener('pointerdown', (e) => {
      const button = e.target.closest('button');
      if (!button) return;
      const pressed = e.timeStamp;
      try {
        sessionStorage.setItem('test-pressed', String(performance.timeOrigin + pressed));
      } catch { /* the check below says so */ }
      new MutationObserver((_, observer) => {
        observer.disconnect();
        window.answers.push(performance.now() - pressed);
      }).observe(button, { childList: true, characterData: true, subtree: true });
    }, true);
  });
  const page = await h.openPage(context, url + '?measure');
  await page.setInputFiles('#replay-file', { name: 'snaps.txt', mimeType: 'text/plain',
                                             buffer: Buffer.from(replay) });
  await page.waitForFunction(() => !document.getElementById('replay-bar').hidden &&
                                    window.pageHost && pageHost.ticks && pageHost.ticks.length > 30,
                             null, { timeout: 60000 });
  await page.click('#replay-pause');
  await page.waitForFunction(() => document.getElementById('replay-pause').textContent === 'Go on',
                             null, { timeout: 60000 });
  await page.click('#replay-pause');
  // The rest of the snaps pass while it plays on.
  await page.waitForFunction((n) => pageHost.ticks.length > n, 140 + 35 * blocks + 40, { timeout: 60000 });
  const longest = await page.evaluate(() => window.longestTask);
  const answers = await page.evaluate(() => window.answers);
  await page.click('#replay-leave');
  await h.waitForPicture(page);
  const left = await page.evaluate(() => performance.timeOrigin - Number(sessionStorage.getItem('test-pressed')));
  const shown = !(await page.isVisible('#replay-bar'));
  check(answers.length === 2 && Math.max(...answers) < 1000 && left < 1000 && shown,
        'a replay of ' + (replay.length / 1024).toFixed(0) + ' KiB with ' + what + ': Pause and Go on ' +
        'answer in ' + answers.map((a) => a.toFixed(0)).join(' and ') + ' ms, Leave loads the menu ' +
        left.toFixed(0) + ' ms after its press (each at most 1,000)');
  check(longest < 1000, 'and no task of the page ran long while it played (the longest ' +
        longest.toFixed(0) + ' ms, at most 1,000)');
  await close();
}

module.exports = async function(url, nativeBinary) {
  menu = c.make(nativeBinary).nativePicture('');
  await manySnaps(url, '5,000 snaps', 2, 2500);
  await manySnaps(url, 'four blocks of 58,000 snaps', 4, 58000);
  await hugeLink(url);
};
