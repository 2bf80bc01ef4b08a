// The touch pads: on-screen buttons that are a controller's buttons, pressed through the same
// mapping as a real controller's (a press is the key the settings bind to the button's action in
// a game, an arrow, Enter or Escape in the menus and screens). Shown once the device shows touch.
/* exported zoomrathTouch */
'use strict';

var zoomrathTouch = (function() {
  // Buttons by their index in the browser's standard gamepad layout.
  var A = 0, X = 2, leftShoulder = 4, rightShoulder = 5, back = 8, start = 9;
  var up = 12, down = 13, left = 14, right = 15;

  // Line of bike.ini whose key each game button stands for (shoot, jump, accelerate,
  // decelerate, forward burst, backward burst, pause), or the key's own name.
  var pads = {
    'pad-left': [
      {button: up, label: '▲', menu: 'Up'},
      {button: left, label: '◀', action: 'Back', line: 5, menu: 'Left'},
      {button: right, label: '▶', action: 'Forward', line: 4, menu: 'Right'},
      {button: down, label: '▼', menu: 'Down'},
      {button: leftShoulder, label: '−', action: 'Smaller', line: 3},
      {button: rightShoulder, label: '+', action: 'Bigger', line: 2},
    ],
    'pad-right': [
      {button: A, label: 'Jump', line: 1, menu: 'Enter'},
      {button: X, label: 'Shoot', line: 0},
      {button: start, label: 'Pause', line: 6, menu: 'Enter'},
      {button: back, label: 'Esc', menu: 'Escape'},
    ],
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
  // A game frame acts on the first press in the buffer and drops the one behind it, so that a
  // held key's repeats give one action a frame. A button touched while another repeats must not
  // be the one behind: its press waits out the frame of a repeat just sent, and repeats keep
  // off the two frames after a touch.
  var lastRepeat = -Infinity, lastTouch = -Infinity;
  var touched = function(press, button) {
    var since = performance.now() - lastRepeat;
    var send = function() {
      lastTouch = performance.now();
      press(button);
    };
    if (since < tick) {
      setTimeout(send, tick - since);
    } else {
      send();
    }
  };
  var repeated = function(press, button) {
    if (performance.now() - lastTouch < 2 * tick) return;
    lastRepeat = performance.now();
    press(button);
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
    element.append(main, sub);
    labels.push({item: item, sub: sub});
    var pointers = new Set();
    var timer = null;
    var release = function(e) {
      if (!pointers.delete(e.pointerId)) return;
      if (pointers.size === 0) {
        clearTimeout(timer);
        element.classList.remove('held');
      }
    };
    element.addEventListener('pointerdown', function(e) {
      e.preventDefault();
      if (pointers.size === 0) {
        touched(press, item.button);
        element.classList.add('held');
        var again = function() {
          repeated(press, item.button);
          timer = setTimeout(again, repeatEvery);
        };
        timer = setTimeout(again, repeatDelay);
      }
      pointers.add(e.pointerId);
    });
    ['pointerup', 'pointercancel', 'lostpointercapture'].forEach(function(type) {
      element.addEventListener(type, release);
    });
    return element;
  };

  // Each button's second line: its action in a game with the key bound to it, and its use in the
  // menus. `settings` is bike.ini's text, or null.
  var relabel = function(settings) {
    var lines = settings ? settings.split(/\r?\n/) : [];
    labels.forEach(function(label) {
      var item = label.item;
      var parts = [];
      var key = '';
      if (item.line !== undefined) {
        var code = parseInt(lines[item.line], 10);
        key = isNaN(code) ? '' : keyName(code);
        parts.push(((item.action || '') + ' ' + key).trim());
      }
      if (item.menu && item.menu !== item.label && item.menu !== key) parts.push(item.menu);
      label.sub.textContent = parts.join(' · ').trim();
    });
  };

  // Shows the pads; `press(index)` is called on every press and repeat.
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
