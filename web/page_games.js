// The player's games, kept: after each live game the page says beside the picture how it ended
// (won, lost, given up), its score and its length, with "Watch" and "Share this game"; the
// sealed recordings of the last 20 games stay in the browser's IndexedDB (each the run up to
// that game's end, with the refresh the game starts at), listed under "Your games" to watch,
// share, download or delete. Watching plays the recording from the game's start (page_seek.js).
// The store is the page's alone, apart from the settings: a store that fails or is full loses
// no settings and stops no game; the games of this visit are then kept in memory only.
/* global zoomrathStart, zoomrathReplays, zoomrathSeek */
/* exported zoomrathGames */
'use strict';

var zoomrathGames = (function() {
  var kept = 20;
  var dbName = 'zoomrath-games';
  var storeName = 'games';
  var refreshRate = 70.086;
  var byId = function(id) { return document.getElementById(id); };
  var inMemory = [];       // this visit's games, newest last; those the store took have an id
  var database = null;     // a promise of the open database, or of null
  var said = false;        // the store's failure has been told

  var tell = function(text) {
    if (window.Module && Module.page && Module.page.showMessage) Module.page.showMessage(text);
  };
  var failed = function() {
    if (said) return;
    said = true;
    tell('Your games cannot be kept in this browser\'s storage; this visit\'s games are kept ' +
         'until the page closes.');
  };

  // Resolves to the open database, or to null (and says so) when there is none to be had.
  var open = function() {
    if (database) return database;
    database = new Promise(function(resolve) {
      var request;
      try {
        request = indexedDB.open(dbName, 1);
      } catch {
        resolve(null);
        return;
      }
      request.onupgradeneeded = function() {
        request.result.createObjectStore(storeName, {keyPath: 'id', autoIncrement: true});
      };
      request.onsuccess = function() { resolve(request.result); };
      request.onerror = function(e) {
        e.preventDefault();
        resolve(null);
      };
      request.onblocked = function() { resolve(null); };
    });
    return database;
  };

  // Runs `work(store, done)` in a transaction; resolves to what `done` is given, or to
  // `otherwise` when the store fails in any way.
  var withStore = function(mode, work, otherwise) {
    return open().then(function(db) {
      if (!db) return otherwise;
      return new Promise(function(resolve) {
        var settled = false;
        var finish = function(value) {
          if (settled) return;
          settled = true;
          resolve(value);
        };
        var result = otherwise;
        try {
          var transaction = db.transaction(storeName, mode);
          transaction.oncomplete = function() { finish(result); };
          transaction.onerror = function(e) {
            e.preventDefault();
            finish(otherwise);
          };
          transaction.onabort = function() { finish(otherwise); };
          work(transaction.objectStore(storeName), function(value) { result = value; });
        } catch {
          finish(otherwise);
        }
      });
    }).catch(function() { return otherwise; });
  };

  // The kept games, newest first: the store's, and this visit's that it could not keep.
  var list = function() {
    return withStore('readonly', function(store, done) {
      store.getAll().onsuccess = function(e) { done(e.target.result); };
    }, []).then(function(games) {
      games = games.concat(inMemory.filter(function(game) { return game.id === undefined; }));
      return games.sort(function(a, b) { return b.when - a.when; }).slice(0, kept);
    });
  };

  // Keeps `game`, and lets go of the oldest beyond the last 20.
  var keep = function(game) {
    inMemory.push(game);
    if (inMemory.length > kept) inMemory.shift();
    return withStore('readwrite', function(store, done) {
      store.add(game).onsuccess = function(e) {
        game.id = e.target.result;
        done(true);
      };
      store.getAllKeys().onsuccess = function(e) {
        var keys = e.target.result;
        for (var i = 0; i + kept < keys.length; ++i) store.delete(keys[i]);
      };
    }, false).then(function(stored) {
      if (!stored) failed();
      return stored;
    });
  };

  var remove = function(game) {
    inMemory = inMemory.filter(function(other) { return other !== game && other.when !== game.when; });
    if (game.id === undefined) return Promise.resolve(true);
    return withStore('readwrite', function(store, done) {
      store.delete(game.id).onsuccess = function() { done(true); };
    }, false);
  };

  var clock = function(frames) {
    var seconds = Math.round(frames / refreshRate);
    var rest = seconds % 60;
    return Math.floor(seconds / 60) + ':' + (rest < 10 ? '0' : '') + rest;
  };
  var outcomeText = {won: 'Won', lost: 'Lost', 'given up': 'Given up'};
  var summary = function(game) {
    return outcomeText[game.outcome] + ', score ' + game.score + ', ' + clock(game.frames);
  };

  // Plays `game` from its start, in this tab (its settings are stored already).
  var watch = function(game) {
    try {
      sessionStorage.setItem(zoomrathStart.handOver, game.recording);
      zoomrathSeek.handTo(game.start);
    } catch {
      tell('This browser cannot hand the game over to the page; it is not played.');
      return;
    }
    if (zoomrathStart.replayFragment.test(location.hash)) {
      history.replaceState(null, '', location.pathname + location.search);
    }
    location.reload();
  };

  // Copies a link that plays `game` from its start (or offers it to a phone's share sheet).
  var share = function(game) {
    zoomrathReplays.linkTo(game.recording).then(function(link) {
      link = zoomrathSeek.linkAt(link, game.start);
      if (navigator.share && document.body.classList.contains('touch')) {
        return navigator.share({title: 'Zoomrath Quarn II', url: link}).then(function() {}, function(e) {
          if (e.name !== 'AbortError') throw e;
        });
      }
      return navigator.clipboard.writeText(link).then(function() {
        tell('A link to this game is copied.');
      });
    }).catch(function() {
      tell('The link could not be copied in this browser; the game can be downloaded from ' +
           '"Your games".');
    });
  };

  var download = function(game) {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([game.recording], {type: 'text/plain'}));
    var date = new Date(game.when);
    var pad = function(n) { return (n < 10 ? '0' : '') + n; };
    link.download = 'zoomrath-game-' + date.getFullYear() + pad(date.getMonth() + 1) +
                    pad(date.getDate()) + '-' + pad(date.getHours()) + pad(date.getMinutes()) +
                    pad(date.getSeconds()) + '.txt';
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
  };

  // A button that gives the focus back after a click, as the bar's do (page.js).
  var button = function(label, action, name) {
    var element = document.createElement('button');
    element.type = 'button';
    element.textContent = label;
    if (name) element.setAttribute('aria-label', name);
    element.addEventListener('click', function(e) {
      if (e.detail !== 0) element.blur();
      action();
    });
    return element;
  };

  // The line after a game, at the head of the bar: how it ended, Watch, Share this game.
  var strip = null;
  var showEnd = function(game) {
    if (!strip) {
      strip = document.createElement('div');
      strip.id = 'last-game';
      strip.setAttribute('role', 'status');
      byId('bar').insertBefore(strip, byId('bar').firstChild);
    }
    strip.textContent = '';
    var text = document.createElement('span');
    text.className = 'last-game-text';
    text.textContent = summary(game);
    strip.appendChild(text);
    strip.appendChild(button('Watch', function() { watch(game); }));
    strip.appendChild(button('Share this game', function() { share(game); }));
    strip.hidden = false;
  };

  // "Your games": a panel over the page listing the kept games, newest first. Keys pressed in it
  // are its own: none reaches the game.
  var panel = null;
  var showList = function() {
    if (!panel) {
      panel = document.createElement('div');
      panel.id = 'games';
      panel.setAttribute('role', 'dialog');
      panel.setAttribute('aria-label', 'Your games');
      panel.addEventListener('keydown', function(e) {
        e.stopPropagation();
        if (e.code === 'Escape') closeList();
      });
      document.body.appendChild(panel);
    }
    list().then(function(games) {
      panel.textContent = '';
      var title = document.createElement('p');
      title.className = 'games-title';
      title.textContent = 'Your games';
      panel.appendChild(title);
      if (games.length === 0) {
        var none = document.createElement('p');
        none.textContent = 'No game is kept yet: the last ' + kept + ' games played here are.';
        panel.appendChild(none);
      }
      var rows = document.createElement('ol');
      games.forEach(function(game) {
        var row = document.createElement('li');
        var what = document.createElement('span');
        what.className = 'games-what';
        what.textContent = new Date(game.when).toLocaleString() + ': ' + summary(game);
        row.appendChild(what);
        var name = ' the game of ' + new Date(game.when).toLocaleString();
        row.appendChild(button('Watch', function() { watch(game); }, 'Watch' + name));
        row.appendChild(button('Share link', function() { share(game); }, 'Share a link to' + name));
        row.appendChild(button('Download', function() { download(game); }, 'Download' + name));
        row.appendChild(button('Delete', function() {
          remove(game).then(showList);
        }, 'Delete' + name));
        rows.appendChild(row);
      });
      panel.appendChild(rows);
      var close = button('Close', closeList);
      close.className = 'games-close';
      panel.appendChild(close);
      panel.hidden = false;
      (panel.querySelector('li button') || close).focus();
    });
  };
  // Closed, the focus goes back to the game.
  var closeList = function() {
    if (!panel) return;
    if (panel.contains(document.activeElement)) document.activeElement.blur();
    panel.hidden = true;
  };

  // Beside "Play a replay…" where the bar has it, else at the bar's end.
  var yours = button('Your games', showList);
  yours.id = 'your-games';
  var beside = byId('replay-file') && byId('replay-file').closest('label');
  if (beside && beside.parentNode === byId('bar')) {
    byId('bar').insertBefore(yours, beside);
  } else {
    byId('bar').appendChild(yours);
  }

  return {
    // A live game starts: the line about the last one goes.
    started: function() {
      if (strip) strip.hidden = true;
    },
    // A live game has ended ({start, outcome, score, frames}, page_host.js): the run so far is
    // its recording.
    ended: function(end) {
      var recording = window.pageHost ? pageHost.recording() : null;
      if (recording === null) return;
      var game = {when: Date.now(), outcome: end.outcome, score: end.score, frames: end.frames,
                  start: end.start, recording: recording};
      showEnd(game);
      keep(game);
    },
    list: list,
  };
})();
