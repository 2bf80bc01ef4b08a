// The page around the program: its buttons, messages, notices and end; where a replay comes from
// (a link's fragment, a dropped or chosen file) and its controls; the service worker that keeps
// the page for offline visits. Recordings are read in page_replays.js, the touch pads are
// page_touch.js's, one game per browser page_lock.js's, a replay's seek page_seek.js's, the
// player's games kept page_games.js's. The program's own half of the page (keys, picture,
// timing, files) is its back end, page_host.js inside zoomrath.js.
//
// A replay is handed to the next load of the page in sessionStorage, and taken out of it at
// once: a file's replay never travels through the address.
/* global zoomrathStart, zoomrathReplays, zoomrathTouch, zoomrathLock, zoomrathSeek,
   zoomrathGames */
'use strict';

(function() {
  var byId = function(id) { return document.getElementById(id); };
  var frame = byId('frame');
  var message = byId('message');
  var query = new URLSearchParams(location.search);
  var handOver = zoomrathStart.handOver, noticeOver = 'zoomrath-notice';
  var replayFragment = zoomrathStart.replayFragment;
  var shown = [];
  var replay = null;        // the recording this load plays, or null
  var refusal = null;       // why the program refused the replay
  var wakeLock = null;

  var showMessage = function(text) {
    if (shown.indexOf(text) >= 0) return;
    shown.push(text);
    message.textContent = shown.join(' ');
    document.body.classList.add('told');
  };

  var taken = function(key) {
    try {
      var value = sessionStorage.getItem(key);
      sessionStorage.removeItem(key);
      return value;
    } catch {
      return null;
    }
  };

  // Loads the page again: with `text` to replay (or a plain start), and `notice` to show.
  var reloadWith = function(text, notice) {
    try {
      if (text !== null) sessionStorage.setItem(handOver, text);
      if (notice) sessionStorage.setItem(noticeOver, notice);
    } catch {
      showMessage('This browser cannot hand the replay over to the page; it is not played.');
      return;
    }
    if (text === null && replayFragment.test(location.hash)) {
      history.replaceState(null, '', location.pathname + location.search);
    }
    location.reload();
  };
  var playPlain = function() { reloadWith(null, null); };

  // The notice over the whole window: a title, a text and buttons ({label, action}).
  var notice = function(title, text, buttons) {
    byId('notice-title').textContent = title;
    byId('notice-text').textContent = text;
    var row = byId('notice-buttons');
    row.textContent = '';
    buttons.forEach(function(b) {
      var element = document.createElement('button');
      element.type = 'button';
      element.textContent = b.label;
      element.addEventListener('click', b.action);
      row.appendChild(element);
    });
    byId('notice').hidden = false;
    if (buttons.length) row.firstChild.focus();
  };
  var closeNotice = function() { byId('notice').hidden = true; };

  var fullscreenElement = function() {
    return document.body.classList.contains('touch') ? document.documentElement : frame;
  };
  // The screen kept awake while the page is in full screen, where the browser can.
  var keepAwake = function(on) {
    if (!on) {
      if (wakeLock) wakeLock.release().catch(function() {});
      wakeLock = null;
    } else if (navigator.wakeLock && !wakeLock) {
      navigator.wakeLock.request('screen').then(function(lock) {
        wakeLock = lock;
        lock.addEventListener('release', function() { if (wakeLock === lock) wakeLock = null; });
      }, function() {});
    }
  };
  var toggleFullscreen = function() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (fullscreenElement().requestFullscreen) {
      fullscreenElement().requestFullscreen().catch(function() {});
      keepAwake(true);
    }
  };
  document.addEventListener('fullscreenchange', function() {
    if (!document.fullscreenElement) keepAwake(false);
  });
  document.addEventListener('visibilitychange', function() {
    if (document.visibilityState === 'visible' && document.fullscreenElement) keepAwake(true);
  });

  var ended = function(status) {
    if (document.fullscreenElement) document.exitFullscreen();
    keepAwake(false);
    if (refusal !== null) {
      reloadWith(null, 'This replay cannot be played: ' + refusal);
      return;
    }
    var said = shown.join(' ');
    if (replay !== null && status === 0) {
      // A reload from here is a plain visit; watching again plays the replay from memory.
      history.replaceState(null, '', location.pathname + location.search);
      notice('The replay has ended.', said, [
        {label: 'Watch again', action: function() { reloadWith(replay, null); }},
        {label: 'Play', action: playPlain},
      ]);
      return;
    }
    var buttons = [{label: 'Play again', action: playPlain}];
    // A fatal stop of a live game may come from stored settings the program cannot take (a file
    // that ends at once): offered back to the default, so that no reload ends the same way.
    if (status === 1 && replay === null && pageHost.settingsKept) {
      buttons.push({label: 'Restore the default settings', action: function() {
        pageHost.restoreDefaults('/settings/bike.ini', playPlain);
      }});
    }
    notice('The game has ended.', said, buttons);
  };

  // The program's settings file could not be read: offered back to the default.
  var settingsUnreadable = function(what, restore) {
    notice('The stored settings cannot be read.',
           'The settings this browser keeps for the game ' + what + '. Restore the default ' +
           'settings to play; the unreadable ones are kept aside.',
           [{label: 'Restore the default settings', action: function() {
             closeNotice();
             restore();
           }}]);
  };

  var copyLink = function() {
    var text = pageHost.recording();
    if (text === null) return;
    zoomrathReplays.linkTo(text).then(function(link) {
      if (navigator.share && document.body.classList.contains('touch')) {
        return navigator.share({title: 'Zoomrath Quarn II', url: link}).then(function() {}, function(e) {
          if (e.name !== 'AbortError') throw e;
        });
      }
      return navigator.clipboard.writeText(link).then(function() {
        showMessage('A link to this game so far is copied.');
      });
    }).catch(function() {
      showMessage('The link could not be copied in this browser; "Save replay" keeps the game as a file.');
    });
  };

  var playFile = function(file) {
    if (!file) return;
    zoomrathReplays.fromFile(file).then(function(answer) {
      if (answer.error) {
        showMessage(answer.error + ' It is not played.');
      } else {
        reloadWith(answer.text, null);
      }
    });
  };

  // A click gives the focus straight back, so that Space and Enter stay the game's; a button
  // pressed from the keyboard keeps it.
  var button = function(element, action) {
    element.addEventListener('click', function(e) {
      if (e.detail !== 0) element.blur();
      action();
    });
  };

  // The keyboard reaches the page's own buttons with Ctrl+Alt+B, which gives the program no press
  // (no key with Ctrl and Alt held does), so the game can bind no key the page takes. While one of
  // them has the focus, every key is the page's (Tab and Shift+Tab move, Enter and Space press)
  // and none reaches the program or a recording; Escape or Ctrl+Alt+B gives the focus back.
  var pageControl = function() {
    var active = document.activeElement;
    return active && active !== document.body && active.closest('#bar, #bar-toggle, #notice') ? active : null;
  };
  var firstControl = function() {
    var candidates = byId('notice').hidden ? document.querySelectorAll('#bar-toggle, #bar button, #bar input')
                                           : document.querySelectorAll('#notice button');
    for (var i = 0; i < candidates.length; ++i) {
      var rect = candidates[i].getBoundingClientRect();
      if (rect.width > 0 && rect.height > 0) return candidates[i];
    }
    return null;
  };
  document.addEventListener('keydown', function(e) {
    var toggle = e.code === 'KeyB' && e.ctrlKey && e.altKey;
    var active = pageControl();
    if (!toggle && !active) return;
    e.stopPropagation();  // never the program's
    if (toggle || (e.code === 'Escape' && byId('notice').hidden)) {
      e.preventDefault();
      if (active) {
        active.blur();
      } else if (firstControl()) {
        firstControl().focus();
      }
    }
  });

  var replayControls = function() {
    var bar = byId('replay-bar');
    var speed = 1, paused = false;
    var pace = function() { pageHost.replayPace(speed, paused); };
    bar.hidden = false;
    document.body.classList.add('replaying');
    byId('save-replay').hidden = true;
    button(byId('replay-pause'), function() {
      paused = !paused;
      byId('replay-pause').textContent = paused ? 'Go on' : 'Pause';
      pace();
    });
    Array.prototype.forEach.call(bar.querySelectorAll('[data-speed]'), function(element) {
      button(element, function() {
        speed = Number(element.dataset.speed);
        Array.prototype.forEach.call(bar.querySelectorAll('[data-speed]'), function(other) {
          other.classList.toggle('chosen', other === element);
        });
        pace();
      });
    });
    zoomrathSeek.controls(bar, replay, window.Module.page.startAt,
                          function(text) { reloadWith(text, null); }, showMessage);
    button(byId('replay-restart'), function() { reloadWith(replay, null); });
    button(byId('replay-leave'), playPlain);
  };

  // The program: its script is loaded at once, and it starts (its files are brought in) once
  // allow() says it may: a replay at once, a live game once it holds the browser's game.
  var allowed = false, waiting = [];
  var allow = function() {
    allowed = true;
    waiting.splice(0).forEach(function(then) { then(); });
  };
  var start = function() {
    window.Module = {
      page: {
        frame: frame,
        canvas: byId('screen'),
        replay: replay,
        startAt: replay !== null ? zoomrathSeek.startAt(handed !== null) : 0,
        startDrawn: replay !== null && zoomrathSeek.startDrawn(handed !== null),
        seekDrawn: function(refresh) {
          try {
            zoomrathSeek.handTo(refresh, true);
          } catch {
            return false;
          }
          reloadWith(replay, null);
          return true;
        },
        trace: query.has('trace'),
        measure: query.has('measure'),
        showMessage: showMessage,
        ended: ended,
        toggleFullscreen: toggleFullscreen,
        whenAllowed: function(then) {
          if (allowed) {
            then();
          } else {
            waiting.push(then);
          }
        },
        replayRefused: function(reason) { refusal = reason; },
        settingsDb: zoomrathStart.settingsDb,
        program: zoomrathStart.program,
        settingsUnreadable: settingsUnreadable,
        settingsChanged: zoomrathTouch.relabel,
        paused: function(on) { document.body.classList.toggle('paused', on); },
        gameStarted: replay === null ? zoomrathGames.started : null,
        gameEnded: replay === null ? zoomrathGames.ended : null,
      },
    };
    if (replay !== null) replayControls();
    var script = document.createElement('script');
    script.src = 'zoomrath.js';
    document.body.appendChild(script);
  };

  // A live game: the program waits until this page holds the browser's game (page_lock.js).
  var startLive = function() {
    start();
    zoomrathLock.take(allow, function(takeOver) {
      notice('The game is open in another tab.',
             'One game plays in this browser at a time, so that no settings are lost.',
             [{label: 'Play here', action: function() {
               closeNotice();
               takeOver();
             }}]);
    }, function(takeAtNextLoad) {
      if (window.pageHost) pageHost.stop();
      if (document.fullscreenElement) document.exitFullscreen();
      notice('The game is now open in another tab.', 'Its settings are the ones this tab saved.',
             [{label: 'Play here', action: function() {
               takeAtNextLoad();
               playPlain();
             }}]);
    });
  };

  // The bar folded away (a phone in landscape): its button shows and hides it, and is marked
  // while a message waits unread in it.
  byId('bar-toggle').addEventListener('click', function() {
    var open = document.body.classList.toggle('bar-open');
    if (open) document.body.classList.remove('told');
    byId('bar-toggle').setAttribute('aria-expanded', String(open));
  });
  button(byId('fullscreen'), toggleFullscreen);
  button(byId('save-replay'), function() {
    if (window.pageHost && pageHost.backend > 0) _pageSaveReplay(pageHost.backend);
  });
  button(byId('copy-link'), copyLink);
  byId('replay-file').addEventListener('change', function(e) { playFile(e.target.files[0]); });
  document.addEventListener('dragover', function(e) {
    e.preventDefault();
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', function() { document.body.classList.remove('dragging'); });
  document.addEventListener('drop', function(e) {
    e.preventDefault();
    document.body.classList.remove('dragging');
    playFile(e.dataTransfer.files[0]);
  });
  // A link followed while the page is open loads it again with the new fragment.
  window.addEventListener('hashchange', function() { location.reload(); });
  zoomrathTouch.whenTouch(function() {
    zoomrathTouch.show(function(press) {
      if (!window.pageHost) return;
      if (press.code !== undefined) {
        pageHost.codeDown(press.code);
      } else {
        pageHost.buttonDown(press.button);
      }
    });
    if (window.pageHost) zoomrathTouch.relabel(pageHost.readText('/settings/bike.ini'));
  });
  // Once the page has loaded, so that the worker's downloads never slow a first visit's.
  if ('serviceWorker' in navigator && !query.has('no-worker')) {
    window.addEventListener('load', function() {
      navigator.serviceWorker.register('service-worker.js').catch(function() {});
    });
  }

  var before = taken(noticeOver);
  if (before) showMessage(before);
  var handed = taken(handOver);
  var startReplay = function(text) {
    replay = text;
    start();
    allow();
  };
  if (handed !== null) {
    startReplay(handed);
  } else if (!replayFragment.test(location.hash)) {
    startLive();
  } else {
    zoomrathReplays.fromFragment(location.hash).then(function(answer) {
      if (answer && answer.text !== undefined) {
        startReplay(answer.text);
        return;
      }
      if (answer) showMessage(answer.error + ' The game starts without it.');
      history.replaceState(null, '', location.pathname + location.search);
      startLive();
    });
  }
})();
