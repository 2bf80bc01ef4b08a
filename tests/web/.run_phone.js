const path = require('path');
const h = require(path.resolve('tests/web/harness'));
const c = require(path.resolve('tests/web/checks'));
(async () => {
  const server = await h.serve(path.resolve(process.argv[2]));
  try { await require(path.resolve(process.argv[4] || 'tests/web/browser_phone'))(server.url, path.resolve(process.argv[3])); }
  catch (e) { c.check(false, String(e.stack || e)); }
  finally { server.stop(); }
  process.exit(c.failures() ? 1 : 0);
})();
