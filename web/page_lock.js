// One game per browser: a live game holds the browser's lock while its page is open, so that two
// tabs never keep settings apart (a replay touches no stored state and plays beside it). A second
// page offers to take the game over; the page it is taken from stops at once, its confirmed
// settings already stored.
'use strict';
/* global zoomrathStart */
/* exported zoomrathLock */

var zoomrathLock = (function() {
  var lockName = zoomrathStart.lockName;
  var stealOver = zoomrathStart.stealOver;  // sessionStorage: the next load takes the game at once

  var hold = function(options, held) {
    return navigator.locks.request(lockName, options, function(lock) {
      if (!lock) return null;
      held();
      return new Promise(function() {});
    });
  };

  // Calls allow() once this page holds the game. While another tab holds it, busy(takeOver):
  // takeOver() takes it from there. When another tab takes it from here, lost(takeAtNextLoad):
  // after takeAtNextLoad() the next load of this page takes it back at once.
  var take = function(allow, busy, lost) {
    if (!navigator.locks) {
      allow();
      return;
    }
    var stolen = function() {
      lost(function() {
        try {
          sessionStorage.setItem(stealOver, '1');
        } catch {
          // the next load offers to take the game over instead
        }
      });
    };
    var takeOver = function() { hold({steal: true}, allow).catch(stolen); };
    var again = false;
    try {
      again = sessionStorage.getItem(stealOver) !== null;
      sessionStorage.removeItem(stealOver);
    } catch {
      // no sessionStorage: asked as on any load
    }
    if (again) {
      takeOver();
      return;
    }
    // A reload of this tab may find the lock of the page it replaces not yet given back. The
    // first try was made as the page arrived (page_start.js).
    var tries = 0;
    var attempt = function(first) {
      var request = first ? first.request : hold({ifAvailable: true}, allow);
      if (first) first.held.then(allow);
      request.then(function(result) {
        if (result === null && ++tries < 3) {
          setTimeout(attempt, 150);
        } else if (result === null) {
          busy(takeOver);
        }
      }, stolen);
    };
    attempt(zoomrathStart.takeFirstTry());
  };

  return {take: take};
})();
