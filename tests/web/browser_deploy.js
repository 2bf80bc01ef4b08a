// A new build deployed to a returning visitor, on a static server as hosts run them: every file
// with a last-modified date and no cache headers, so that chromium's HTTP cache holds the old
// build's files as fresh. Build A and build B are the page's own files with its scripts (inside
// index.html) and the program's zoomrath.js each marked with their build's letter, and the
// service worker written again for them by the build's own script. The visitor sees A, A is
// replaced by B on the server, the visitor comes back: that visit still runs A whole while B's worker installs beside it; once
// A's page is closed, the next visit runs B whole, and the only cache holds exactly B's files.
// A deploy caught half done (a file that is not the one the new worker lists) installs nothing.
'use strict';

const { execFileSync } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');

const h = require('./harness');
const { check } = require('./checks');

const template = path.join(__dirname, '..', '..', 'web', 'service-worker.js');
const script = path.join(__dirname, '..', '..', 'web', 'service_worker.cmake');

// Writes build `letter` into `site` from the page's folder; `mtime` for every file written.
function writeBuild(pageFolder, site, letter, mtime) {
  const worker = fs.readFileSync(path.join(pageFolder, 'service-worker.js'), 'utf8');
  const listed = [.../var files = \{(.*)\};/.exec(worker)[1].matchAll(/'([^']+)': '[0-9a-f]+'/g)]
    .map((m) => m[1]);
  // (the compressed copies left out: they are the page's own build's)
  for (const name of fs.readdirSync(pageFolder).filter((n) => !/\.(gz|br)$/.test(n))) {
    let bytes = fs.readFileSync(path.join(pageFolder, name));
    if (name === 'index.html') {
      bytes = Buffer.from(bytes.toString().replace('</body>', `<script>window.testPageBuild = '${letter}';</script>\n</body>`));
    }
    if (name === 'zoomrath.js') bytes = Buffer.concat([bytes, Buffer.from(`\nwindow.testProgramBuild = '${letter}';\n`)]);
    const to = path.join(site, name);
    if (!fs.existsSync(to) || !fs.readFileSync(to).equals(bytes)) {
      fs.writeFileSync(to, bytes);
      fs.utimesSync(to, mtime, mtime);
    }
  }
  const out = path.join(site, 'service-worker.js');
  execFileSync('cmake', ['-DFOLDER=' + site, '-DFILES=' + listed.join(','), '-DTEMPLATE=' + template,
                         '-DOUTPUT=' + out, '-P', script]);
  fs.utimesSync(out, mtime, mtime);
  const hashes = {};
  for (const name of listed) {
    hashes[name] = crypto.createHash('sha256').update(fs.readFileSync(path.join(site, name))).digest('hex');
  }
  return hashes;
}

// Which build's page (its scripts) and program the page runs: e.g. "A/A".
const builds = (page) => page.evaluate(() => window.testPageBuild + '/' + window.testProgramBuild);

// Every zoomrath cache, each as { name: SHA-256 of the kept bytes }.
const cached = (page) => page.evaluate(async () => {
  const hex = (b) => Array.from(new Uint8Array(b), (x) => x.toString(16).padStart(2, '0')).join('');
  const all = {};
  for (const name of await caches.keys()) {
    if (!name.startsWith('zoomrath-')) continue;
    const cache = await caches.open(name);
    all[name] = {};
    for (const request of await cache.keys()) {
      const bytes = await (await cache.match(request)).arrayBuffer();
      all[name][new URL(request.url).pathname.replace(/^\//, '') || './'] =
        hex(await crypto.subtle.digest('SHA-256', bytes));
    }
  }
  return all;
});

// The page's service worker versions as the browser's developer protocol reports them, watched
// from `page` (a blank page of the browser, no client of the site). reach(status, other) resolves
// to the id of a version that is not one of `other` once it has `status`; reach(status, [], id)
// waits for version `id`.
async function watchWorkers(page) {
  const session = await page.context().newCDPSession(page);
  const statuses = new Map();
  const waiting = new Set();
  session.on('ServiceWorker.workerVersionUpdated', ({ versions }) => {
    for (const v of versions) {
      if (/service-worker\.js$/.test(v.scriptURL)) statuses.set(v.versionId, v.status);
    }
    for (const waiter of [...waiting]) waiter();
  });
  await session.send('ServiceWorker.enable');
  const reach = (status, other = [], id = null) => new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      waiting.delete(look);
      reject(new Error('no service worker version became ' + status));
    }, 60000);
    function look() {
      for (const [version, now] of statuses) {
        if (now === status && (id === null ? !other.includes(version) : version === id)) {
          clearTimeout(timer);
          waiting.delete(look);
          resolve(version);
          return;
        }
      }
    }
    waiting.add(look);
    look();
  });
  return { reach };
}

module.exports = async function(pageFolder) {
  const site = fs.mkdtempSync(path.join(os.tmpdir(), 'zoomrath-deploy-'));
  const month = new Date(Date.now() - 30 * 86400 * 1000);
  writeBuild(pageFolder, site, 'A', month);
  const server = await h.serve(site);
  const { context, close } = await h.browser();
  try {
    const workers = await watchWorkers(await context.newPage());
    const first = await h.openPage(context, server.url);
    await first.evaluate(() => navigator.serviceWorker.ready);
    const a = await workers.reach('activated');
    check((await builds(first)) === 'A/A', 'the first visit runs build A');
    await first.close();

    const b = writeBuild(pageFolder, site, 'B', new Date());
    const second = await h.openPage(context, server.url);
    const bWorker = await workers.reach('installed', [a]);
    check((await builds(second)) === 'A/A',
          'the visit after B is deployed still runs A\'s page with A\'s program while B installs');

    await second.close();
    await workers.reach('activated', [], bWorker);
    const third = await h.openPage(context, server.url);
    const caches = await cached(third);
    const names = Object.keys(caches);
    const kept = names.length === 1 ? caches[names[0]] : {};
    const expected = { ...b, './': b['index.html'] };
    const wrong = Object.keys({ ...expected, ...kept }).filter((name) => kept[name] !== expected[name]);
    check((await builds(third)) === 'B/B' &&
          (await third.evaluate(() => navigator.serviceWorker.controller !== null)),
          'once A\'s page is closed the next visit runs B\'s page with B\'s program, from the worker');
    check(names.length === 1 && wrong.length === 0,
          'and the one cache (' + names.join(', ') + ') holds exactly B\'s files' +
          (wrong.length ? '; these differ: ' + wrong.join(', ') : ''));

    // A deploy caught half done: build C's worker is up, but index.html is still B's. C's worker
    // must not take over; B stays whole.
    const bPage = fs.readFileSync(path.join(site, 'index.html'));
    writeBuild(pageFolder, site, 'C', new Date());
    fs.writeFileSync(path.join(site, 'index.html'), bPage);
    const refused = workers.reach('redundant', [a, bWorker]);
    await third.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update())
      .catch(() => {}));
    await refused;
    await third.close();
    const fourth = await h.openPage(context, server.url);
    check((await builds(fourth)) === 'B/B' &&
          JSON.stringify(Object.keys(await cached(fourth))) === JSON.stringify(names),
          'a half-done deploy (C\'s worker with B\'s index.html) is refused: the next visit runs B ' +
          'whole from B\'s cache');
  } finally {
    await close();
    server.stop();
    fs.rmSync(site, { recursive: true, force: true });
  }
};
