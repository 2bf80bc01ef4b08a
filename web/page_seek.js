// Seeking in a replay. A link may carry the refresh its replay is first shown at (`#z=...&t=N`,
// N refreshes of 1/70 s from the start); the program plays the refreshes before it unseen, at
// its full speed, and shows the replay from there (page_seek.cpp). The replay's seek bar goes
// forward the same way, in place, and back by playing the replay again from its start unseen:
// the same frames either way, so a sought replay gives the same trace as one watched whole.
// A seek back hands its refresh to the next load in sessionStorage, with the replay (page.js).
/* global _pageSeek, _pageRefreshes, zoomrathReplays */
/* exported zoomrathSeek */
'use strict';

var zoomrathSeek = (function() {
  var handOver = 'zoomrath-seek';
  var refreshRate = 70.086;

  var take = function() {
    try {
      var value = sessionStorage.getItem(handOver);
      sessionStorage.removeItem(handOver);
      return value;
    } catch {
      return null;
    }
  };
  var handed = take();  // taken on every load, so that none outlives the load it was for
  // What handTo wrote: the refresh, and " drawn" for a second try with every picture drawn.
  var handedSeek = handed !== null ? /^(\d+)( drawn)?$/.exec(handed) : null;

  // The refresh an address's fragment asks its replay to be shown at; 0: its start.
  var fromFragment = function(hash) {
    var match = /(?:^#|&)t=(\d{1,15})(?:&|$)/.exec(hash);
    return match ? Number(match[1]) : 0;
  };

  // Where this load's replay is first shown: a replay handed over from the last load starts
  // where that load sought (or at its start), one from the address where its fragment says.
  var startAt = function(replayHanded) {
    if (replayHanded) return handedSeek ? Number(handedSeek[1]) : 0;
    return fromFragment(location.hash);
  };
  // Whether this load's seek draws every picture: the second try at a refresh the last load's
  // seek reached with pixels undrawn.
  var startDrawn = function(replayHanded) {
    return replayHanded && handedSeek !== null && handedSeek[2] !== undefined;
  };

  // The refreshes a recording's lines span: its waits added up. The replay goes on a little
  // beyond them when the game still runs after its last press.
  var length = function(text) {
    var total = 0;
    var pattern = /^wait (\d+)\s*$/gm;
    for (var match = pattern.exec(text); match; match = pattern.exec(text)) total += Number(match[1]);
    return total;
  };

  // A link to the same replay from refresh `refresh` (0: its start): `link` with its `t` set.
  var linkAt = function(link, refresh) {
    var plain = link.replace(/&t=\d*/g, '');
    return refresh > 0 ? plain + '&t=' + Math.round(refresh) : plain;
  };

  var clock = function(refreshes) {
    var seconds = Math.floor(refreshes / refreshRate);
    var rest = seconds % 60;
    return Math.floor(seconds / 60) + ':' + (rest < 10 ? '0' : '') + rest;
  };

  // The seek bar, added to the replay's bar (`bar`): a slider over the replay's refreshes, the
  // time at it, and "Copy link to this moment"; from `from`, the refresh the replay is first
  // shown at. `playAgain(text)` loads the page again with the replay `text`; `tell(line)` says a
  // line to the player.
  var controls = function(bar, text, from, playAgain, tell) {
    var total = Math.max(1, length(text));
    var row = document.createElement('span');
    row.className = 'seek';
    var slider = document.createElement('input');
    slider.type = 'range';
    slider.id = 'replay-seek';
    slider.min = '0';
    slider.max = String(total);
    slider.step = '1';
    slider.value = '0';
    slider.setAttribute('aria-label', 'Seek in the replay');
    var time = document.createElement('span');
    time.id = 'replay-time';
    var moment = document.createElement('button');
    moment.type = 'button';
    moment.id = 'replay-moment';
    moment.textContent = 'Copy link to this moment';
    row.appendChild(slider);
    row.appendChild(time);
    row.appendChild(moment);
    var restart = bar.querySelector('#replay-restart');
    if (restart && restart.parentNode === bar) {
      bar.insertBefore(row, restart);
    } else {
      bar.appendChild(row);
    }

    var held = false;  // the slider is being moved: the program's place does not move it
    var at = function() {
      return window.pageHost && pageHost.backend ? _pageRefreshes(pageHost.backend) : null;
    };
    var show = function(refresh) {
      if (refresh > Number(slider.max)) slider.max = String(refresh);
      if (!held) slider.value = String(refresh);
      time.textContent = clock(held ? Number(slider.value) : refresh) + ' / ' + clock(Number(slider.max));
    };
    show(from);
    var timer = setInterval(function() {
      var refresh = at();
      if (refresh === null) {
        if (window.pageHost && pageHost.over) clearInterval(timer);
        return;
      }
      show(refresh);
    }, 250);
    slider.addEventListener('input', function() {
      held = true;
      show(Number(slider.value));
    });
    slider.addEventListener('change', function() {
      held = false;
      seek(Number(slider.value));
    });
    moment.addEventListener('click', function(e) {
      if (e.detail !== 0) moment.blur();
      var refresh = at();
      if (refresh === null) refresh = Number(slider.value);
      zoomrathReplays.linkTo(text).then(function(link) {
        return navigator.clipboard.writeText(linkAt(link, refresh));
      }).then(function() {
        tell('A link to this moment (' + clock(refresh) + ') is copied.');
      }, function() {
        tell('The link could not be copied in this browser.');
      });
    });

    // Forward in place; back (or once the program is over) by playing the replay again.
    var seek = function(target) {
      var refresh = at();
      if (refresh !== null && target > refresh) {
        _pageSeek(pageHost.backend, target, 0);
        if (pageHost.wake) pageHost.wake();
        return;
      }
      try {
        handTo(target);
      } catch {
        // without sessionStorage the replay plays again from its start
      }
      playAgain(text);
    };
    return {seek: seek, at: at};
  };

  // Makes the next load's replay (handed over with it) start at `refresh`, with every picture
  // of its seek drawn when `drawn`; throws without sessionStorage.
  var handTo = function(refresh, drawn) {
    sessionStorage.setItem(handOver, String(Math.round(refresh)) + (drawn ? ' drawn' : ''));
  };

  return {startAt: startAt, startDrawn: startDrawn, handTo: handTo, length: length, linkAt: linkAt,
    controls: controls, fromFragment: fromFragment};
})();
