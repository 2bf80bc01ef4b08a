// The page back end's files and command line, run ahead of the program after page_host.js.
// /settings holds bike.ini, kept in the browser's IndexedDB (IDBFS); /run holds this run's
// recording (/run/record.txt), a given replay (/run/replay.txt) and the trace (/run/trace.csv).

Object.assign(pageHost, {
  settingsKept: true,    // false without IndexedDB: the defaults, forgotten at the end
  syncing: false,
  syncAgain: false,
  syncs: 0,              // finished writes of the settings to IndexedDB, failed ones included
  syncFailures: 0,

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

  // Whether IndexedDB can be opened here (a private window may have none, or refuse it).
  probeIndexedDb: function(callback) {
    var answered = false;
    var answer = function(ok) {
      if (!answered) {
        answered = true;
        callback(ok);
      }
    };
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
      setTimeout(function() { answer(false); }, 3000);
    } catch (e) {
      // Answered later all the same: the built-in default settings file appears only once
      // every step before the program's start has run.
      setTimeout(function() { answer(false); }, 0);
    }
  },

  // Before the program starts: the folders, the given replay, and bike.ini, brought in from
  // IndexedDB or, the first time, copied from the default built into the program.
  prepareFiles: function() {
    var host = this;
    var page = host.page();
    FS.mkdir('/run');
    FS.mkdir('/settings');
    if (page.replay !== null && page.replay !== undefined) FS.writeFile('/run/replay.txt', page.replay);
    addRunDependency('settings');
    var ready = function() {
      var fresh = false;
      try {
        FS.stat('/settings/bike.ini');
      } catch (e) {
        FS.writeFile('/settings/bike.ini', FS.readFile('/defaults/bike.ini'));
        fresh = true;
      }
      FS.chdir('/settings');
      if (fresh) host.persist();
      removeRunDependency('settings');
    };
    host.probeIndexedDb(function(ok) {
      if (!ok) {
        host.settingsKept = false;
        host.showMessage('This browser keeps no settings for this page: the game plays with ' +
                         'the default settings and forgets changes when the page closes.');
        ready();
        return;
      }
      FS.mount(IDBFS, {}, '/settings');
      FS.syncfs(true, function(error) {
        if (error) {
          host.settingsKept = false;
          host.showMessage('The saved settings could not be read; the game plays with the ' +
                           'default settings and will not keep changes.');
        }
        ready();
      });
    });
    // A confirmed settings screen writes bike.ini by renaming a new file over it; that rename
    // is the moment to store the folder.
    var rename = FS.rename;
    FS.rename = function(from, to) {
      rename(from, to);
      var full = String(to);
      if (full.charAt(0) !== '/') full = FS.cwd() + '/' + full;
      if (full.indexOf('/settings/') === 0) host.persist();
    };
  },
});

(function() {
  var page = Module['page'];
  var args = ['--record', '/run/record.txt'];
  if (page.replay !== null && page.replay !== undefined) args.push('--script', '/run/replay.txt');
  if (page.trace) args.push('--trace', '/run/trace.csv');
  Module['arguments'] = args;
  Module['preRun'] = [].concat(Module['preRun'] || [], function() { pageHost.prepareFiles(); });
  Module['print'] = function(text) { console.log(text); };
  Module['printErr'] = function(text) {
    console.warn(text);
    if (text.indexOf('zoomrath: ') === 0) pageHost.showMessage(text.substring(10));
  };
  // The program's other ways out (exit() on a bad command line or replay) end the page too. The
  // runtime also passes here when main first suspends, which is no end.
  Module['quit'] = function(status, toThrow) {
    if (!Asyncify.currData) pageHost.ended(status);
    throw toThrow;
  };
})();
