// What the page asks of the browser before anything else, so that the answers are in while the
// rest of the page and the program's script still load: the program's code compiled as it
// streams in, the settings database opened (the program's files take both over, page_files.js)
// and, on a visit that plays live, the first try at the browser's game lock (page_lock.js goes
// on from it). On a first visit the browser takes tens of milliseconds over each. The build
// writes this script into index.html's head, so that it runs as soon as the page arrives,
// before any other file of it does.
'use strict';
/* exported zoomrathStart */

var zoomrathStart = (function() {
  // A visit plays a replay instead of a live game when the last load handed one over in
  // sessionStorage, or when the address's fragment carries one.
  var handOver = 'zoomrath-replay';
  var replayFragment = /(?:^#|&)(z|replay)=/;
  // The lock that a live game holds, and the sessionStorage key that makes a load take it from
  // another tab at once (page_lock.js).
  var lockName = 'zoomrath-game';
  var stealOver = 'zoomrath-steal';
  // The database that Emscripten's IDBFS keeps the /settings folder in: named after the folder,
  // its version and its store IDBFS's own. The program's files take it over only when IDBFS
  // asks for the same (page_files.js); otherwise IDBFS opens it again itself.
  var settingsDbName = '/settings';
  var settingsDbVersion = 21;
  var settingsStore = 'FILE_DATA';

  var peek = function(key) {
    try {
      return sessionStorage.getItem(key);
    } catch {
      return null;
    }
  };

  // Resolves to the open database, or null when it cannot be opened here.
  var openSettingsDb = function() {
    return new Promise(function(resolve) {
      var request;
      try {
        request = indexedDB.open(settingsDbName, settingsDbVersion);
      } catch {
        resolve(null);
        return;
      }
      request.onupgradeneeded = function() {
        var db = request.result;
        var store = db.objectStoreNames.contains(settingsStore)
          ? request.transaction.objectStore(settingsStore) : db.createObjectStore(settingsStore);
        if (!store.indexNames.contains('timestamp')) {
          store.createIndex('timestamp', 'timestamp', {unique: false});
        }
      };
      request.onsuccess = function() { resolve(request.result); };
      request.onerror = function(e) {
        e.preventDefault();
        resolve(null);
      };
    });
  };

  // The first try at the lock, as page_lock.js makes it: `request` settles as the browser's
  // request does (null when another tab holds the lock; never while this page holds it), and
  // `held` resolves once the lock is this page's. Null on a visit that does not play live, or
  // that takes the lock over (page_lock.js asks for that itself).
  var tryLock = function() {
    if (!navigator.locks || peek(handOver) !== null || replayFragment.test(location.hash) ||
        peek(stealOver) !== null) {
      return null;
    }
    var granted;
    var held = new Promise(function(resolve) { granted = resolve; });
    var request = navigator.locks.request(lockName, {ifAvailable: true}, function(lock) {
      if (!lock) return null;
      granted();
      return new Promise(function() {});
    });
    return {request: request, held: held};
  };

  // Resolves to the program's compiled code, or null (the program's script then fetches it
  // itself). The head's preload of zoomrath.wasm has it coming already.
  var compileProgram = function() {
    if (typeof WebAssembly !== 'object' || !WebAssembly.compileStreaming) return Promise.resolve(null);
    return WebAssembly.compileStreaming(fetch('zoomrath.wasm', {credentials: 'same-origin'}))
      .catch(function() { return null; });
  };

  var firstTry = tryLock();
  return {
    program: compileProgram(),
    handOver: handOver,
    replayFragment: replayFragment,
    lockName: lockName,
    stealOver: stealOver,
    settingsDb: openSettingsDb(),
    settingsDbVersion: settingsDbVersion,
    settingsStore: settingsStore,
    // The first try at the lock (see tryLock), handed out once.
    takeFirstTry: function() {
      var taken = firstTry;
      firstTry = null;
      return taken;
    },
  };
})();
