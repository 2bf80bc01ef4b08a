// The page back end's files, command line and code, run ahead of the program after page_host.js.
// /settings holds bike.ini, kept in the browser's IndexedDB (IDBFS), or in memory for a replay;
// /run holds this run's recording (/run/record.txt), a given replay (/run/replay.txt) and the
// trace (/run/trace.csv).
/* global Module, FS, IDBFS, MEMFS, Asyncify, addRunDependency, removeRunDependency, pageHost,
   abort */

Object.assign(pageHost, {
  settingsKept: true,    // false without IndexedDB: the defaults, forgotten at the end
  syncing: false,
  syncAgain: false,
  syncs: 0,              // finished writes of the settings to IndexedDB, failed ones included
  syncFailures: 0,
  probe: null,           // a promise of whether IndexedDB can be used here
  settingsDb: null,      // the settings database as the page opened it, until IDBFS takes it

  // Writes /settings to IndexedDB. IDBFS writes every changed file in one transaction, so a
  // failed write leaves the settings saved before in place.
  persist: function() {
    var host = this;
    if (!host.settingsKept) return;
    if (host.syncing) {
      host.syncAgain = true;
      return;
    }
    host.syncing = true;
    FS.syncfs(false, function(error) {
      host.syncing = false;
      ++host.syncs;
      if (error) {
        ++host.syncFailures;
        host.showMessage('The settings could not be stored in this browser; ' +
                         'the ones saved before are kept.');
      }
      if (host.syncAgain) {
        host.syncAgain = false;
        host.persist();
      }
    });
  },

  // Whether IndexedDB can be used here (a private window may have none, or refuse it): yes when
  // the page could open the settings database (Module.page.settingsDb), else whether any
  // database opens. No answer within 3 s is a no.
  probeIndexedDb: function(callback) {
    var host = this;
    var answered = false;
    var timer = setTimeout(function() { answer(false); }, 3000);
    var answer = function(ok) {
      if (answered) return;
      answered = true;
      clearTimeout(timer);
      callback(ok);
    };
    var probe = function() {
      try {
        var request = indexedDB.open('zoomrath-probe');
        request.onsuccess = function() {
          request.result.close();
          answer(true);
        };
        request.onerror = function(e) {
          e.preventDefault();
          answer(false);
        };
      } catch {
        answer(false);
      }
    };
    var opened = host.page().settingsDb;
    if (!opened) {
      probe();
      return;
    }
    opened.then(function(db) {
      if (answered) {
        if (db) db.close();
      } else if (db) {
        host.settingsDb = db;
        answer(true);
      } else {
        probe();
      }
    });
  },

  // Hands the settings database the page opened to IDBFS, which would otherwise open it again:
  // only when it is the version and has the store that this IDBFS asks for.
  adoptSettingsDb: function(name) {
    var db = this.settingsDb;
    this.settingsDb = null;
    if (!db) return;
    if (db.name === name && db.version === IDBFS.DB_VERSION &&
        db.objectStoreNames.contains(IDBFS.DB_STORE_NAME)) {
      IDBFS.dbs[name] = db;
    } else {
      db.close();
    }
  },

  // What is wrong with the stored settings file, or null when it can be read: a folder, or an
  // empty file, would end every start with the fatal report.
  unreadable: function(path) {
    var stat;
    try {
      stat = FS.stat(path);
    } catch {
      return null;
    }
    if (FS.isDir(stat.mode)) return 'are a folder';
    if (!FS.isFile(stat.mode)) return 'are no file';
    if (stat.size === 0) return 'are an empty file';
    return null;
  },

  // Puts the default settings in place of the file at `path`, the old one (if any) renamed
  // aside, stores the folder, and calls `then` once stored.
  restoreDefaults: function(path, then) {
    var host = this;
    try {
      FS.stat(path);
      FS.rename(path, path.replace(/\.ini$/, '') + '-unreadable-' + Date.now() + '.ini');
    } catch {
      // nothing to keep aside
    }
    FS.writeFile(path, FS.readFile('/defaults/bike.ini'));
    var before = host.syncs;
    host.persist();
    var wait = function() {
      if (host.syncs > before && !host.syncing) {
        then();
      } else {
        setTimeout(wait, 10);
      }
    };
    if (host.settingsKept) {
      wait();
    } else {
      then();
    }
  },

  // Before the program starts: the folders, the given replay, and bike.ini, brought in from
  // IndexedDB or, the first time, copied from the default built into the program. A replay
  // plays on a copy in memory (or the default): it never writes the stored settings, and its
  // snaps stay in memory.
  prepareFiles: function() {
    var host = this;
    var page = host.page();
    var replaying = page.replay !== null && page.replay !== undefined;
    FS.mkdir('/run');
    FS.mkdir('/settings');
    if (replaying) FS.writeFile('/run/replay.txt', page.replay);
    addRunDependency('settings');
    var go = function() {
      FS.chdir('/settings');
      if (page.settingsChanged) page.settingsChanged(host.readText('/settings/bike.ini'));
      removeRunDependency('settings');
    };
    var ready = function(readFailed) {
      if (replaying) {
        var copy = readFailed || host.unreadable('/settings/bike.ini') ? null
                                                                        : host.readText('/settings/bike.ini');
        FS.unmount('/settings');
        FS.writeFile('/settings/bike.ini', copy !== null ? copy : FS.readFile('/defaults/bike.ini'));
        go();
        return;
      }
      var wrong = readFailed ? 'cannot be read' : host.unreadable('/settings/bike.ini');
      if (wrong && host.settingsKept) {
        page.settingsUnreadable(wrong, function() { host.restoreDefaults('/settings/bike.ini', go); });
        return;
      }
      var fresh = false;
      try {
        FS.stat('/settings/bike.ini');
      } catch {
        FS.writeFile('/settings/bike.ini', FS.readFile('/defaults/bike.ini'));
        fresh = true;
      }
      if (fresh) host.persist();
      go();
    };
    if (replaying) host.settingsKept = false;
    var bringIn = function(ok) {
      if (!ok) {
        if (!replaying) {
          host.settingsKept = false;
          host.showMessage('This browser keeps no settings for this page: the game plays with ' +
                           'the default settings and forgets changes when the page closes.');
        }
        FS.mount(MEMFS, {}, '/settings');
        ready(false);
        return;
      }
      host.adoptSettingsDb('/settings');
      FS.mount(IDBFS, {}, '/settings');
      FS.syncfs(true, function(error) { ready(Boolean(error)); });
    };
    page.whenAllowed(function() { host.probe.then(bringIn); });
    // A confirmed settings screen writes bike.ini by renaming a new file over it; that rename
    // is the moment to store the folder.
    var rename = FS.rename;
    FS.rename = function(from, to) {
      rename(from, to);
      var full = String(to);
      if (full.charAt(0) !== '/') full = FS.cwd() + '/' + full;
      if (full.indexOf('/settings/') === 0) {
        host.persist();
        if (page.settingsChanged) page.settingsChanged(host.readText('/settings/bike.ini'));
      }
    };
  },
});

(function() {
  var page = Module['page'];
  // Whether IndexedDB can be used, asked while the program's code is still being compiled.
  pageHost.probe = new Promise(function(resolve) { pageHost.probeIndexedDb(resolve); });
  var args = ['--record', '/run/record.txt'];
  if (page.replay !== null && page.replay !== undefined) args.push('--script', '/run/replay.txt');
  if (page.trace) args.push('--trace', '/run/trace.csv');
  Module['arguments'] = args;
  // The program's code as the page compiled it while it arrived; when it could not, fetched and
  // compiled here as the program's script would.
  if (page.program) {
    Module['instantiateWasm'] = function(imports, receive) {
      page.program.then(function(compiled) {
        if (compiled) return compiled;
        return fetch('zoomrath.wasm', {credentials: 'same-origin'}).then(function(response) {
          return response.arrayBuffer();
        }).then(function(bytes) { return WebAssembly.compile(bytes); });
      }).then(function(compiled) {
        return WebAssembly.instantiate(compiled, imports).then(function(instance) {
          receive(instance, compiled);
        });
      }).catch(function(error) { abort(error); });
      return {};
    };
  }
  Module['preRun'] = [].concat(Module['preRun'] || [], function() { pageHost.prepareFiles(); });
  Module['print'] = function(text) { console.log(text); };
  Module['printErr'] = function(text) {
    console.warn(text);
    if (text.indexOf('zoomrath: ') !== 0) return;
    // The replay's file is the page's own business: the player hears only what is wrong in it.
    var replayFile = 'zoomrath: /run/replay.txt: ';
    if (text.indexOf(replayFile) === 0) {
      page.replayRefused(text.substring(replayFile.length));
    } else {
      pageHost.showMessage(text.substring(10));
    }
  };
  // The program's other ways out (exit() on a bad command line or replay) end the page too. The
  // runtime also passes here when main first suspends, which is no end.
  Module['quit'] = function(status, toThrow) {
    if (!Asyncify.currData) pageHost.ended(status);
    throw toThrow;
  };
})();
