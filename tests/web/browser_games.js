// Moments and seeking in a replay: a link to a refresh, the replay's seek bar forward and back,
// each against the native build's trace and its snap at that refresh.
/* global _pageRefreshes */
'use strict';

const fs = require('fs');
const zlib = require('zlib');

const h = require('./harness');
const c = require('./checks');
const seekScripts = require('./seek_scripts');

const { check } = c;

const linkOf = (url, text) => url + '?trace#z=' + zlib.deflateSync(Buffer.from(text)).toString('base64url');
const pageTrace = (page) => page.evaluate(() => pageHost.readText('/run/trace.csv'));
const ended = (page) => c.showsNotice(page, /The replay has ended/, 120000);
const refreshAt = (page) => page.evaluate(() => (pageHost.backend ? _pageRefreshes(pageHost.backend) : null));

// Every picture the page draws is counted, and the first of each load kept as RGB (the canvas
// shows it for a tick only when the replay goes on from there).
function countDraws() {
  const put = CanvasRenderingContext2D.prototype.putImageData;
  window.drawn = { count: 0, first: null };
  CanvasRenderingContext2D.prototype.putImageData = function(data, ...rest) {
    if (data.width === 320 && data.height === 200) {
      ++window.drawn.count;
      if (window.drawn.first === null) {
        let text = '';
        for (let i = 0; i < 320 * 200 * 4; i += 4) {
          text += String.fromCharCode(data.data[i], data.data[i + 1], data.data[i + 2]);
        }
        window.drawn.first = btoa(text);
      }
    }
    return put.call(this, data, ...rest);
  };
}
const firstDrawn = async (page) => Buffer.from(await page.evaluate(() => window.drawn.first), 'base64');

module.exports = async function(url, nativeBinary) {
  const text = seekScripts.games(4);
  const native = h.nativeRun(nativeBinary, text, c.defaultSettings);
  fs.rmSync(native.folder, { recursive: true });
  const snap = (refresh) => {
    const run = h.nativeRun(nativeBinary, seekScripts.snapAt(text, refresh, 'at.png'), c.defaultSettings);
    const picture = h.pngPixels(run.file('at.png'));
    fs.rmSync(run.folder, { recursive: true });
    return picture;
  };
  const link = linkOf(url, text);

  // A link to a moment, in a fresh browser: the moment's picture first, then the replay from
  // there, its trace the whole run's.
  {
    const { context, close } = await h.browser();
    await context.addInitScript(countDraws);
    const page = await h.openPage(context, link + '&t=3500');
    check((await firstDrawn(page)).equals(snap(3500)),
          'a link to refresh 3,500 shows first the picture the native build snaps there');
    await page.click('[data-speed="8"]');
    await ended(page);
    const draws = await page.evaluate(() => window.drawn.count);
    check((await pageTrace(page)) === native.trace && native.status === 0 && draws < 1000,
          'the replay goes on from there to the native trace of the whole run (' +
          (native.trace.split('\n').length - 2) + ' frames), only ' + draws +
          ' pictures drawn');
    await close();
  }

  // The seek bar: forward in place while paused, then back, which plays again from the start.
  {
    const { context, close } = await h.browser();
    await context.addInitScript(countDraws);
    const page = await h.openPage(context, link);
    await page.click('#replay-pause');
    await page.locator('#replay-seek').fill('2500');
    await page.waitForFunction(() => pageHost.backend && _pageRefreshes(pageHost.backend) === 2500,
                               null, { timeout: 30000 });
    check((await c.showsPicture(page, snap(2500))) &&
          /^0:35 \/ 0:5\d$/.test(await page.textContent('#replay-time')),
          'paused, the seek bar forward to refresh 2,500 shows the native picture there and ' +
          'holds it, the time beside it "' + (await page.textContent('#replay-time')) + '"');
    const shown = await refreshAt(page);
    await Promise.all([page.waitForEvent('load'), page.locator('#replay-seek').fill('1200')]);
    await h.waitForPicture(page);
    const slider = Number(await page.inputValue('#replay-seek'));
    check(shown === 2500 && (await firstDrawn(page)).equals(snap(1200)) && slider >= 1200,
          'back to refresh 1,200: the replay plays again to there unseen and shows its picture (' +
          'the slider at ' + slider + ')');
    await page.click('[data-speed="8"]');
    await ended(page);
    check((await pageTrace(page)) === native.trace,
          'a replay sought back and forth gives the native trace of the same refreshes');
    await close();
  }
};
