// The browser's half of the page back end (page_backend.cpp), run ahead of the program inside
// its script. The page hands in what it owns as Module.page before the program's script loads:
//   frame             the element the picture is letterboxed in
//   canvas            the picture's canvas, inside `frame`
//   replay            a recording to play instead of the live keys (text), or null
//   trace, measure    write the frame trace to /run/trace.csv; log the time of every retrace
//   startAt           the refresh a replay starts to be shown at, the ones before run unseen
//   startDrawn        that seek draws every picture (a second try, after seekDrawn)
//   seekDrawn(refresh) a seek reached the refresh with pixels undrawn: play the replay again
//                     from its start to it, every picture drawn; false when that cannot be done
//   showMessage(text) a line for the player beside the picture
//   ended(status)     the program has ended
//   gameStarted(), gameEnded(game)   a game starts; one has ended: game is {start (its refresh),
//                     outcome ('won', 'lost', 'given up'), score, frames}
//   toggleFullscreen()
//   replayRefused(reason)            the program refused the replay, saying why
//   settingsUnreadable(what, restore) the stored settings cannot be read; restore() puts the
//                     default in their place (the old ones kept aside) and starts the program
//   settingsChanged(text)            bike.ini as stored now
//   paused(on)        a game waits at its pause key (on), or runs again
//   settingsDb        a promise of the settings database that the page opened as it arrived
//                     (web/page_start.js), or of null; absent: IDBFS opens it
//   program           a promise of zoomrath.wasm compiled as the page arrived, or of null;
//                     absent: the program's script fetches and compiles it itself
// The files and the command line are page_files.js's.
/* global Module, FS, HEAPU8, stringToUTF8, _pageKeyDown, _pageResize, _pageScreenshot,
   _pageButtonDown, _pageCodeDown, _pageReplayPace, _pageWriteReplay, _pageSeek */
/* exported pageHost */

var pageHost = {
  backend: 0,            // the program's back end while it runs, 0 before and after
  over: false,           // the program has ended
  codeBuffer: 0,         // where a key's KeyboardEvent.code is written for the program
  codeBufferSize: 0,
  wake: null,            // ends an idle wait early when a key arrives
  context: null,         // the canvas's 2D context
  image: null,           // an ImageData over the picture in the program's memory, at imageAt
  imageAt: 0,
  box: null,             // the picture's place in the frame, in device pixels (layout())
  multipleX: 1,          // the canvas's pixels per page pixel
  multipleY: 1,
  firstPicture: null,    // performance.now() when the first picture was drawn
  ticks: null,           // when measuring: performance.now() at every retrace
  yielder: null,
  stopped: false,        // the page has stopped the program (another tab took the game over)
  gamepadsSeen: false,   // a controller has shown itself (gamepadconnected): from then on polled

  page: function() { return Module['page']; },

  start: function(backend, codeBuffer, codeBufferSize) {
    var host = this;
    host.backend = backend;
    host.codeBuffer = codeBuffer;
    host.codeBufferSize = codeBufferSize;
    if (host.page().startAt > 0) _pageSeek(backend, host.page().startAt, host.page().startDrawn ? 1 : 0);
    if (host.page().measure) host.ticks = [];
    window.addEventListener('keydown', function(e) { host.keyDown(e); });
    host.padConnected = function() {
      host.gamepadsSeen = true;
      if (host.wake) host.wake();
    };
    host.listenForPads(true);
    window.addEventListener('keyup', function(e) {
      // Print Screen reaches the page only as a release on some systems.
      if (host.backend && e.code === 'PrintScreen') {
        e.preventDefault();
        _pageScreenshot(host.backend, e.shiftKey ? 1 : 0);
      }
    });
    // The picture is laid out in CSS pixels from the frame's content box, and placed on whole
    // device pixels inside it. devicePixelContentBoxSize gives those exactly where it is reported
    // and agrees with the CSS box times devicePixelRatio (never larger: the picture would stick
    // out); some browsers lack it, and chromium's device emulation reports CSS pixels in it.
    var frame = host.page().frame;
    var measure = function(width, height, exact) {
      if (!host.backend) return;
      var ratio = devicePixelRatio || 1;
      var device = function(css, reported) {
        var scaled = css * ratio;
        return reported && reported <= scaled + 0.01 && reported > scaled - 1 ? reported
                                                                              : Math.floor(scaled + 0.01);
      };
      _pageResize(host.backend, device(width, exact ? exact.inlineSize : 0),
                  device(height, exact ? exact.blockSize : 0));
    };
    new ResizeObserver(function(entries) {
      var entry = entries[0];
      measure(entry.contentRect.width, entry.contentRect.height,
              entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0]);
    }).observe(frame);
    measure(frame.clientWidth, frame.clientHeight, null);
  },

  // Keys the browser keeps for itself even when they also give the game a press: reloading,
  // full screen, the developer tools, and the tab and window shortcuts.
  browserKeeps: function(e) {
    if (e.code === 'F5' || e.code === 'F11' || e.code === 'F12') return true;
    if (!(e.ctrlKey || e.metaKey)) return false;
    return ['KeyR', 'KeyW', 'KeyT', 'KeyN', 'KeyQ', 'Tab', 'PageUp', 'PageDown'].indexOf(e.code) >= 0;
  },

  keyDown: function(e) {
    if (!this.backend) return;
    if ((e.code === 'Enter' || e.code === 'NumpadEnter') && e.altKey) {
      e.preventDefault();
      if (!e.repeat) this.page().toggleFullscreen();
      return;
    }
    if (e.code === 'PrintScreen') {
      e.preventDefault();
      return;
    }
    var modifiers = (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
                    (e.getModifierState('CapsLock') ? 8 : 0) |
                    (e.getModifierState('NumLock') ? 16 : 0);
    stringToUTF8(e.code, this.codeBuffer, this.codeBufferSize);
    var press = _pageKeyDown(this.backend, modifiers);
    if (!press) return;
    if (!this.browserKeeps(e)) e.preventDefault();
    if (this.wake) this.wake();
  },

  // Resolves after `milliseconds` (never when negative), or at once on a key when
  // `wakeOnInput`. Timers count whole
  // milliseconds and, nested as these are, never fire sooner than 4 ms; the last fraction of a
  // millisecond is waited out through a message channel, which has no such floor.
  sleep: function(milliseconds, wakeOnInput) {
    var host = this;
    if (milliseconds >= 0 && host.paused) host.idle(false);
    host.listenForPads(milliseconds < 0 || wakeOnInput);
    return new Promise(function(resolve) {
      if (host.stopped) return;
      var done = function() {
        host.wake = null;
        resolve();
      };
      if (milliseconds < 0) {
        host.wake = done;
        return;
      }
      if (milliseconds < 1) {
        if (!host.yielder) host.yielder = new MessageChannel();
        host.yielder.port1.onmessage = done;
        host.yielder.port2.postMessage(0);
        return;
      }
      var timer = setTimeout(done, Math.ceil(milliseconds));
      if (wakeOnInput) {
        host.wake = function() {
          clearTimeout(timer);
          done();
        };
      }
    });
  },

  // The 320 x 200 picture into the canvas as it is: the canvas keeps 320 x 200 pixels and the
  // compositor enlarges it nearest-neighbour to its box (image-rendering: pixelated in
  // page.css), so every page pixel is a sharp block of whole device pixels and a picture costs
  // one 256 KB copy, whatever the size of the screen.
  // The ImageData over the program's picture is made again only when the program's memory or
  // the picture's place in it changes.
  draw: function(rgba) {
    if (!this.context) this.context = this.page().canvas.getContext('2d', {alpha: false});
    if (!this.image || this.image.data.buffer !== HEAPU8.buffer || this.imageAt !== rgba) {
      this.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, 320 * 200 * 4), 320, 200);
      this.imageAt = rgba;
    }
    this.context.putImageData(this.image, 0, 0);
    if (this.firstPicture === null) this.firstPicture = performance.now();
  },

  // The picture's box in device pixels of the frame, placed in CSS pixels. `multipleX` and
  // `multipleY` are the whole multiples that fit; the canvas itself holds the page's pixels.
  layout: function(x, y, width, height, multipleX, multipleY) {
    var style = this.page().canvas.style;
    var ratio = devicePixelRatio || 1;
    this.box = {x: x, y: y, width: width, height: height, multipleX: multipleX, multipleY: multipleY};
    style.left = x / ratio + 'px';
    style.top = y / ratio + 'px';
    style.width = width / ratio + 'px';
    style.height = height / ratio + 'px';
  },

  // The browser shows no controller before it sends gamepadconnected (on a button pressed while
  // the page listens), so none is polled before. Chromium polls the controllers itself while a
  // page listens, which costs a game in the page a tenth of what it costs beyond a bare canvas;
  // so until a controller has shown itself the page listens only while the program waits for
  // input (the menus, a pause, the screens that wait for a key), not while a game's frames run.
  padsListened: false,
  padConnected: null,
  listenForPads: function(on) {
    if (on === this.padsListened || this.gamepadsSeen || !this.padConnected) return;
    this.padsListened = on;
    if (on) {
      window.addEventListener('gamepadconnected', this.padConnected);
    } else {
      window.removeEventListener('gamepadconnected', this.padConnected);
    }
  },

  // Buttons held on any controller with the standard layout, one bit per button index.
  gamepadButtons: function() {
    if (!this.gamepadsSeen) return 0;
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    var mask = 0;
    for (var i = 0; i < pads.length; ++i) {
      var pad = pads[i];
      if (!pad || pad.mapping !== 'standard') continue;
      for (var b = 0; b < pad.buttons.length && b < 16; ++b) {
        if (pad.buttons[b].pressed) mask |= 1 << b;
      }
    }
    return mask;
  },

  // A touch button of the page, pressed as the controller button at `index` of the standard
  // layout.
  buttonDown: function(index) {
    if (this.backend && _pageButtonDown(this.backend, index) && this.wake) this.wake();
  },

  // The program waits for a key, `paused` at a game's pause key; it runs again at its next timed
  // sleep.
  paused: false,
  idle: function(paused) {
    if (this.paused === paused) return;
    this.paused = paused;
    if (this.page().paused) this.page().paused(paused);
  },

  // A touch pad's key by its code as bike.ini holds keys.
  codeDown: function(code) {
    if (this.backend && _pageCodeDown(this.backend, code) && this.wake) this.wake();
  },

  // A replay's pace: `frames` refreshes to a tick, or none while `paused`.
  replayPace: function(frames, paused) {
    if (!this.backend) return;
    _pageReplayPace(this.backend, frames, paused ? 1 : 0);
    if (this.wake) this.wake();
  },

  // The recording of the run so far, as "Save replay" gives it; null when there is none.
  recording: function() {
    var path = '/tmp/zoomrath-link.txt';  // as page_backend.cpp writes it
    if (!this.backend || !_pageWriteReplay(this.backend)) return null;
    var text = this.readText(path);
    FS.unlink(path);
    return text;
  },

  // Stops the program where it is, for good: it is suspended at its next wait and never woken.
  stop: function() {
    this.stopped = true;
    this.backend = 0;
    this.wake = null;
  },

  retraced: function() {
    if (this.ticks) this.ticks.push(performance.now());
  },

  // Offers a file of the program's as a download, and removes it.
  offer: function(path, name, type) {
    var data = FS.readFile(path);
    FS.unlink(path);
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([data], {type: type}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
  },

  showMessage: function(text) { this.page().showMessage(text); },
  seekDrawn: function(refresh) {
    var page = this.page();
    return page.seekDrawn ? page.seekDrawn(refresh) : false;
  },

  gameStarted: function() {
    if (this.page().gameStarted) this.page().gameStarted();
  },
  gameEnded: function(start, outcome, score, frames) {
    var outcomes = ['won', 'lost', 'given up'];  // host::GameOutcome's order
    if (this.page().gameEnded) {
      this.page().gameEnded({start: start, outcome: outcomes[outcome], score: score, frames: frames});
    }
  },

  ended: function(status) {
    if (this.over) return;
    this.over = true;
    this.backend = 0;
    this.wake = null;
    this.page().ended(status);
  },

  readText: function(path) {
    try {
      return FS.readFile(path, {encoding: 'utf8'});
    } catch {
      return null;
    }
  },
};
