// The page of a release's web archive as a static host serves it: unpacked into FOLDER and
// served as plain files, it shows the native build's menu picture and plays a replay to the
// native build's trace.
//   node tests/web/archive_check.js FOLDER NATIVE_BINARY
'use strict';

const h = require('./harness');
const c = require('./checks');

const { check } = c;

async function main(folder, nativeBinary) {
  const { nativeResult, nativePicture } = c.make(nativeBinary);
  const server = await h.serve(folder);
  const { context, close } = await h.browser();
  try {
    const page = await h.openPage(context, server.url + '?trace');
    check(await c.showsPicture(page, nativePicture('')), 'the archive\'s page shows the menu');
    const replay = 'seed 7\nkey Down\nkey Down\nkey Enter\nwait 300\nkey Up\nwait 40\nkey Escape\n' +
                   'wait 30\nkey x\nwait 5\n';
    const native = nativeResult(replay);
    await page.setInputFiles('#replay-file', { name: 'r.txt', mimeType: 'text/plain',
                                               buffer: Buffer.from(replay) });
    const ended = await c.showsNotice(page, /The replay has ended/, 60000);
    const trace = ended ? await page.evaluate(() => pageHost.readText('/run/trace.csv')) : '';
    check(ended && trace === native.trace && trace.split('\n').length > 300,
          'the archive\'s page plays a replay to the native trace (' +
          (trace.split('\n').length - 2) + ' frames)');
  } finally {
    await close();
    server.stop();
  }
  if (c.failures() > 0) process.exit(1);
  console.log('page archive check passed');
}

main(process.argv[2], process.argv[3]).catch((error) => {
  console.error(error);
  process.exit(1);
});
