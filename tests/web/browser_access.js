// The page for the keyboard and for assistive technology: the page's own buttons reached with
// Ctrl+Alt+B, used with Tab and Enter, left with Escape, none of those keys reaching the program
// or its recording; axe-core finding no serious or critical violation on the menu, a game, a
// replay, the ended notice and a phone's pads, nor Lighthouse's accessibility audits; and chromium
// finding the page installable.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const { AxeBuilder } = require('@axe-core/playwright');

const h = require('./harness');
const c = require('./checks');

const { check, sleep, pressed } = c;

// The serious and critical violations axe-core finds on the page as it is, as "rule (count)".
async function violations(page) {
  const result = await new AxeBuilder({ page }).analyze();
  return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => v.id + ' (' + v.nodes.length + ': ' + v.nodes.map((n) => n.target.join(' ')).join(', ') + ')');
}

const keyLines = (text) => text.split('\n').filter((line) => /^key /.test(line));

async function keyboard(url, nativeBinary) {
  const { nativePicture } = c.make(nativeBinary);
  const { context, close } = await h.browser();
  const page = await h.openPage(context, url);
  const focused = () => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);
  await page.keyboard.press('Control+Alt+KeyB');
  const first = await focused();
  // The focus ring, drawn in the page's yellow around the focused button.
  const ring = await page.evaluate(() => getComputedStyle(document.activeElement).outlineColor);
  await pressed(page, 'Tab');
  await pressed(page, 'Tab');
  const third = await focused();
  const download = page.waitForEvent('download');
  await page.keyboard.press('Enter');
  const saved = fs.readFileSync(await (await download).path()).toString();
  await pressed(page, 'Escape');
  const back = await focused();
  await pressed(page, 'ArrowDown');
  const moved = await c.showsPicture(page, nativePicture('key Down\n'));
  const recorded = await page.evaluate(() => pageHost.recording());
  check(first === 'fullscreen' && ring === 'rgb(255, 204, 102)' && third === 'save-replay' &&
        keyLines(saved).length === 0 && back === 'BODY' && moved &&
        keyLines(recorded).join() === 'key Down',
        'Ctrl+Alt+B reaches the page\'s buttons (' + first + ', ring ' + ring + '), Tab moves (' +
        third + '), Enter presses (a saved replay), Escape gives the game its keys back (' + back +
        '); the recording holds only the game\'s key: ' + keyLines(recorded).join(', '));
  await close();
}

async function accessible(url, nativeBinary) {
  const { context, close } = await h.browser();
  const page = await h.openPage(context, url);
  const found = {};
  found.menu = await violations(page);
  const session = await context.newCDPSession(page);
  const { installabilityErrors } = await session.send('Page.getInstallabilityErrors');
  check(installabilityErrors.length === 0, 'chromium finds the page installable' +
        installabilityErrors.map((e) => ': ' + e.errorId).join(''));
  for (const key of ['ArrowDown', 'ArrowDown', 'Enter']) await pressed(page, key);
  await sleep(500);
  found.game = await violations(page);
  const recording = await page.evaluate(() => pageHost.recording());
  const link = await page.evaluate((text) => zoomrathReplays.linkTo(text), recording);  // eslint-disable-line no-undef
  await page.goto(link);
  await h.waitForPicture(page);
  found.replay = await violations(page);
  await page.goto(url);
  await h.waitForPicture(page);
  for (const key of ['ArrowDown', 'ArrowDown', 'ArrowDown', 'Enter']) await pressed(page, key);
  await sleep(300);
  await page.keyboard.press('KeyX');
  await c.showsNotice(page, /The game has ended/);
  found.ended = await violations(page);
  await close();
  const phone = await h.browser({ viewport: { width: 390, height: 844 }, hasTouch: true, isMobile: true });
  const phonePage = await h.openPage(phone.context, url);
  found.phone = await violations(phonePage);
  const landscape = await h.browser({ viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true });
  found.landscape = await violations(await h.openPage(landscape.context, url));
  await phone.close();
  await landscape.close();
  for (const [where, list] of Object.entries(found)) {
    check(list.length === 0, 'axe-core finds no serious or critical violation on ' + where +
          (list.length ? ': ' + list.join('; ') : ''));
  }
  void nativeBinary;
}

// Lighthouse's accessibility audits on the menu, as a phone (its default) and as a desktop, in
// Debian's chromium. (Lighthouse 12 has no installability audit: chromium's own check is above.)
function lighthouse(url) {
  const cli = path.join(path.dirname(require.resolve('lighthouse/package.json')), 'cli', 'index.js');
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'zoomrath-lighthouse-'));
  for (const preset of ['mobile', 'desktop']) {
    const report = path.join(folder, preset + '.json');
    const result = childProcess.spawnSync(process.execPath, [
      cli, url, '--only-categories=accessibility', '--output=json', '--output-path=' + report,
      '--quiet', '--chrome-flags=--headless --disable-gpu' + (process.getuid() === 0 ? ' --no-sandbox' : ''),
      ...(preset === 'desktop' ? ['--preset=desktop'] : [])],
    { env: { ...process.env, CHROME_PATH: process.env.ZOOMRATH_CHROMIUM || '/usr/bin/chromium' },
      encoding: 'utf8', timeout: 180000 });
    const audits = fs.existsSync(report) ? JSON.parse(fs.readFileSync(report)).audits : null;
    const failed = audits ? Object.values(audits).filter((a) => a.score !== null && a.score < 1)
        .map((a) => a.id) : ['no report: ' + result.status + ' ' + result.stderr.slice(-300)];
    check(failed.length === 0, 'Lighthouse\'s accessibility audits pass on the menu as a ' + preset +
          (failed.length ? ': ' + failed.join(', ') : ''));
  }
  fs.rmSync(folder, { recursive: true, force: true });
}

module.exports = async function(url, nativeBinary) {
  await keyboard(url, nativeBinary);
  await accessible(url, nativeBinary);
  lighthouse(url);
};
