// The rules the project's JavaScript is held to: ESLint's recommended set, with the globals of
// where each file runs. tools/lint.sh copies this file beside the pinned packages and runs
// ESLint from the source tree.
'use strict';

const js = require('@eslint/js');
const globals = require('globals');

// What the program's script (Emscripten's runtime and the program's exports) defines for the
// back end's browser half and the page.
const program = {
  Module: 'writable', FS: 'readonly', IDBFS: 'readonly', Asyncify: 'readonly', HEAPU8: 'readonly',
  stringToUTF8: 'readonly', addRunDependency: 'readonly', removeRunDependency: 'readonly',
  _pageScreenshot: 'readonly', _pageResize: 'readonly', _pageKeyDown: 'readonly',
  _pageSaveReplay: 'readonly', pageHost: 'writable',
};

module.exports = [
  js.configs.recommended,
  {
    languageOptions: { ecmaVersion: 2022, sourceType: 'script' },
    // A caught error that is not looked at is a choice (the fallback is the handling).
    rules: { 'no-unused-vars': ['error', { caughtErrors: 'none' }] },
  },
  // The tests, measuring and recording scripts run under Node; the functions they hand to the
  // page run in the browser, beside the page's pageHost.
  {
    files: ['tests/web/*.js', 'tests/replays/*.js', 'tools/lint/*.js'],
    languageOptions: {
      sourceType: 'commonjs',
      globals: { ...globals.node, ...globals.browser, pageHost: 'readonly', FS: 'readonly' },
    },
  },
  // The page around the program runs in the browser.
  {
    files: ['web/*.js'],
    languageOptions: { globals: { ...globals.browser, ...program } },
  },
  // The back end's browser half is put ahead of the program's script by Emscripten (--pre-js),
  // in the page and under Node; page_host.js defines pageHost for page_files.js and the page.
  {
    files: ['src/platform/host/web/*.js'],
    languageOptions: { globals: { ...globals.browser, ...globals.node, ...program } },
    rules: {
      'no-unused-vars': ['error', { caughtErrors: 'none', varsIgnorePattern: '^pageHost$' }],
      'no-redeclare': ['error', { builtinGlobals: false }],
    },
  },
];
