// The page around the program: its buttons, messages and end, and where a replay comes from
// (the #replay= fragment, a dropped file or the file picker). The program's own half of the page
// (keys, picture, timing, files) is its back end, page_host.js inside zoomrath.js.
'use strict';

(function() {
  var byId = function(id) { return document.getElementById(id); };
  var frame = byId('frame');
  var message = byId('message');
  var shown = [];

  // The recording of a #replay= fragment: base64 of the file's text.
  var replay = null;
  var match = /(?:^#|&)replay=([^&]*)/.exec(location.hash);
  if (match) {
    try {
      replay = atob(decodeURIComponent(match[1]));
    } catch (e) {
      shown.push('The replay in the address is not base64; the game starts without it.');
    }
  }
  var query = new URLSearchParams(location.search);

  var showMessage = function(text) {
    if (shown.indexOf(text) >= 0) return;
    shown.push(text);
    message.textContent = shown.join(' ');
  };

  var toggleFullscreen = function() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (frame.requestFullscreen) {
      frame.requestFullscreen().catch(function() {});
    }
  };

  var ended = function() {
    byId('game').hidden = true;
    byId('ended').hidden = false;
    byId('ended-message').textContent = shown.join(' ');
    if (document.fullscreenElement) document.exitFullscreen();
  };

  // Plays a recording: the page starts again with it in the address, so that the same link
  // shows the same game. A new address fragment alone would not load the page again.
  var playRecording = function(text) {
    var hash = '#replay=' + encodeURIComponent(btoa(text));
    if (location.hash === hash) {
      location.reload();
    } else {
      location.hash = hash;
    }
  };
  window.addEventListener('hashchange', function() { location.reload(); });
  var playFile = function(file) {
    if (file) file.text().then(playRecording);
  };

  window.Module = {
    page: {
      frame: frame,
      canvas: byId('screen'),
      replay: replay,
      trace: query.has('trace'),
      measure: query.has('measure'),
      showMessage: showMessage,
      ended: ended,
      toggleFullscreen: toggleFullscreen,
    },
  };
  message.textContent = shown.join(' ');

  // Buttons give the focus straight back, so that Space and Enter stay the game's.
  var button = function(id, action) {
    var element = byId(id);
    element.addEventListener('click', function() {
      element.blur();
      action();
    });
  };
  button('fullscreen', toggleFullscreen);
  button('save-replay', function() {
    if (pageHost.backend > 0) _pageSaveReplay(pageHost.backend);
  });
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
})();
