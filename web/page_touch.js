// The touch pads: on-screen buttons that press what they show. The arrows and Esc are those keys
// in every screen, as a keyboard's are (so ▲ jumps while Up is the jump key); Shoot, − and + are
// the keys the settings bind to their actions, so that they also count as any key where a screen
// waits for one; Jump and Pause are a controller's A and Start, pressed through the controller's
// mapping (the key bound to the action in a game, Enter in the menus and screens). Shown once the
// device shows touch.
/* exported zoomrathTouch */
'use strict';

var zoomrathTouch = (function() {
  // Buttons by their index in the browser's standard gamepad layout (the pads' names in the page).
  var A = 0, X = 2, leftShoulder = 4, rightShoulder = 5, back = 8, start = 9;
  var up = 12, down = 13, left = 14, right = 15;

  // Each pad presses the key `code` (as bike.ini holds keys), or the key bound on `line` of
  // bike.ini (shoot, jump, bigger, smaller, forward, back, pause), or with `controller` the
  // controller's button.
  var actions = ['Shoot', 'Jump', 'Bigger', 'Smaller', 'Forward', 'Back', 'Pause'];
  var pads = {
    'pad-left': [
      {button: up, label: '▲', name: 'Up arrow', code: 200},
      {button: left, label: '◀', name: 'Left arrow', code: 203},
      {button: right, label: '▶', name: 'Right arrow', code: 205},
      {button: down, label: '▼', name: 'Down arrow', code: 208},
      {button: leftShoulder, label: '−', name: 'Smaller', line: 3},
      {button: rightShoulder, label: '+', name: 'Bigger', line: 2},
    ],
    'pad-right': [
      {button: A, label: 'Jump', name: 'Jump', line: 1, menu: 'Enter', controller: true},
      {button: X, label: 'Shoot', name: 'Shoot', line: 0},
      {button: start, label: 'Pause', name: 'Pause', line: 6, menu: 'Enter', controller: true},
      {button: back, label: 'Esc', name: 'Escape', code: 27},
    ],
  };
  var bound = [];  // bike.ini's key codes by line

  // What a press of `item` sends: {button} or {code}, or null when its key is unbound.
  var pressOf = function(item) {
    if (item.controller) return {button: item.button};
    var code = item.code !== undefined ? item.code : bound[item.line];
    return code > 0 ? {code: code} : null;
  };

  // Names of the key codes bike.ini holds, as the settings screen shows them.
  var keyName = function(code) {
    var names = {8: 'Backspace', 9: 'Tab', 13: 'Enter', 27: 'Escape', 32: 'Space', 199: 'Home',
                 200: 'Up', 201: 'PgUp', 203: 'Left', 205: 'Right', 207: 'End', 208: 'Down',
                 209: 'PgDn', 210: 'Ins', 211: 'Del', 261: 'F11', 262: 'F12'};
    if (names[code]) return names[code];
    if (code >= 187 && code <= 196) return 'F' + (code - 186);
    if (code > 32 && code < 127) return String.fromCharCode(code);
    return '#' + code;
  };

  var repeatDelay = 500, repeatEvery = 1000 / 30;  // ms, as a held key repeats
  var tick = 15;  // ms, a little over a frame of the game
  var shown = false;
  var labels = [];
  var releases = [];  // each button's letting go of every pointer
  var releaseAll = function() { releases.forEach(function(letGo) { letGo(); }); };
  window.addEventListener('blur', releaseAll);
  document.addEventListener('visibilitychange', function() {
    if (document.visibilityState === 'hidden') releaseAll();
  });
  // A game frame acts on the first press in the buffer and drops the one behind it, so that a
  // held key's repeats give one action a frame. A button touched while another repeats must not
  // be the one behind: its press waits out the frame of a repeat just sent, and repeats keep
  // off the two frames after a touch.
  var lastRepeat = -Infinity, lastTouch = -Infinity;
  var send = function(press, item) {
    var what = pressOf(item);
    if (what) press(what);
  };
  var touched = function(press, item) {
    var since = performance.now() - lastRepeat;
    var sendNow = function() {
      lastTouch = performance.now();
      send(press, item);
    };
    if (since < tick) {
      setTimeout(sendNow, tick - since);
    } else {
      sendNow();
    }
  };
  var repeated = function(press, item) {
    if (performance.now() - lastTouch < 2 * tick) return;
    lastRepeat = performance.now();
    send(press, item);
  };

  var makeButton = function(item, press) {
    var element = document.createElement('button');
    element.type = 'button';
    element.tabIndex = -1;
    element.className = 'pad-button';
    element.dataset.button = item.button;
    var main = document.createElement('span');
    main.textContent = item.label;
    var sub = document.createElement('small');
    element.append(main, ' ', sub);  // (the space: the accessible text is "Jump Up", not "JumpUp")
    labels.push({item: item, sub: sub, element: element});
    // Each pointer holding the button is captured, so that its release comes here wherever it
    // happens (a mouse or a pen released off the button); the release is also taken from the
    // window, and everything is let go when the page loses the focus or is hidden.
    var pointers = new Set();
    var timer = null;
    var letGo = function() {
      pointers.clear();
      clearTimeout(timer);
      timer = null;
      element.classList.remove('held');
    };
    var release = function(e) {
      if (pointers.delete(e.pointerId) && pointers.size === 0) letGo();
    };
    releases.push(letGo);
    element.addEventListener('pointerdown', function(e) {
      e.preventDefault();
      try {
        element.setPointerCapture(e.pointerId);
      } catch {
        // A pointer that is already gone: its release has come too.
      }
      if (pointers.size === 0) {
        touched(press, item);
        element.classList.add('held');
        var again = function() {
          repeated(press, item);
          timer = setTimeout(again, repeatEvery);
        };
        timer = setTimeout(again, repeatDelay);
      }
      pointers.add(e.pointerId);
    });
    element.addEventListener('lostpointercapture', release);
    ['pointerup', 'pointercancel'].forEach(function(type) {
      window.addEventListener(type, release, true);
    });
    return element;
  };

  // Each button's second line and its accessible name: the action in a game with the key bound
  // to it (for an arrow, the actions bound to it), and its use in the menus. `settings` is
  // bike.ini's text, or null.
  var relabel = function(settings) {
    var lines = settings ? settings.split(/\r?\n/) : [];
    bound = actions.map(function(action, line) { return parseInt(lines[line], 10); });
    labels.forEach(function(label) {
      var item = label.item;
      var parts = [];
      var key = '';
      if (item.line !== undefined) {
        key = isNaN(bound[item.line]) || bound[item.line] <= 0 ? '' : keyName(bound[item.line]);
        parts.push(((item.label === actions[item.line] ? '' : actions[item.line]) + ' ' + key).trim());
      } else if (item.code !== undefined) {
        parts.push(actions.filter(function(action, line) { return bound[line] === item.code; }).join(', '));
      }
      if (item.menu && item.menu !== key) parts.push(item.menu);
      parts = parts.filter(Boolean);
      label.sub.textContent = parts.join(' · ');
      // The accessible name holds the text shown (its symbol spelled out for an arrow).
      var shown = /^[A-Za-z]/.test(item.label) ? item.label : item.name;
      var sub = label.sub.textContent;
      label.element.setAttribute('aria-label', sub.indexOf(shown) === 0 ? sub : (shown + ' ' + sub).trim());
    });
  };

  // Shows the pads; `press({button} or {code})` is called on every press and repeat.
  var show = function(press) {
    if (shown) return;
    shown = true;
    document.body.classList.add('touch');
    Object.keys(pads).forEach(function(id) {
      var pad = document.getElementById(id);
      pads[id].forEach(function(item) { pad.appendChild(makeButton(item, press)); });
      pad.hidden = false;
    });
  };

  // No browser gesture on the page once it plays by touch: no scrolling, zooming, selection,
  // callout or menu on a long press.
  var keepGestures = function() {
    var stop = function(e) {
      if (document.body.classList.contains('touch') && !e.target.closest('#bar, #notice')) {
        e.preventDefault();
      }
    };
    document.addEventListener('touchstart', stop, {passive: false});
    document.addEventListener('touchmove', function(e) {
      if (document.body.classList.contains('touch')) e.preventDefault();
    }, {passive: false});
    document.addEventListener('contextmenu', function(e) {
      if (document.body.classList.contains('touch')) e.preventDefault();
    });
    document.addEventListener('dblclick', function(e) { e.preventDefault(); });
  };

  // Calls `found` once the device shows touch: a coarse pointer, or the first touch.
  var whenTouch = function(found) {
    keepGestures();
    if (window.matchMedia && matchMedia('(pointer: coarse)').matches) {
      found();
      return;
    }
    var first = function() {
      window.removeEventListener('touchstart', first, true);
      found();
    };
    window.addEventListener('touchstart', first, true);
  };

  return {show: show, relabel: relabel, whenTouch: whenTouch};
})();
