// Recordings as the page meets them: a file chosen or dropped, a link's fragment, and the link
// the page gives. Every answer is { text } or { error }, an error a sentence for the player that
// names what was wrong (never a path inside the page).
//   #z=BASE64URL       the recording deflated (CompressionStream 'deflate'), then base64url
//   #replay=BASE64     the recording as plain base64, as the first links were made; still played
/* exported zoomrathReplays */
'use strict';

var zoomrathReplays = (function() {
  // The largest recording the page plays: about 400,000 presses, and far below what the browser
  // lets a page hand over to its next load.
  var maxBytes = 4 << 20;
  var maxText = '4 MiB';

  var tooLarge = function(what, size) {
    return {error: what + ' is ' + (size / 1048576).toFixed(1) + ' MiB; the page plays ' +
                   'recordings of at most ' + maxText + '.'};
  };

  // The text of a recording's bytes: UTF-8, no zero bytes (a binary file), not empty.
  // `latin1Fallback`: bytes that are not UTF-8 are read one character each, as the first links
  // held them.
  var textOf = function(bytes, what, latin1Fallback) {
    if (bytes.length === 0) return {error: what + ' is empty.'};
    if (bytes.length > maxBytes) return tooLarge(what, bytes.length);
    if (bytes.indexOf(0) >= 0) return {error: what + ' is binary data, not a recording.'};
    try {
      return {text: new TextDecoder('utf-8', {fatal: true}).decode(bytes)};
    } catch {
      if (!latin1Fallback) return {error: what + ' is not text in UTF-8.'};
      var text = '';
      for (var i = 0; i < bytes.length; i += 8192) {
        text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
      }
      return {text: text};
    }
  };

  var fromBase64 = function(text, url) {
    var plain = text.replace(/\s+/g, '');
    if (url) plain = plain.replace(/-/g, '+').replace(/_/g, '/');
    var binary = atob(plain);
    var bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  };

  var toBase64Url = function(bytes) {
    var binary = '';
    for (var i = 0; i < bytes.length; i += 8192) {
      binary += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    }
    return btoa(binary).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  };

  var through = function(bytes, transform) {
    var stream = new Blob([bytes]).stream().pipeThrough(transform);
    return new Response(stream).arrayBuffer().then(function(buffer) {
      return new Uint8Array(buffer);
    });
  };

  // A promise of `bytes` inflated ('deflate'), or of null as soon as they unpack to more than
  // `limit` bytes, the rest never unpacked: a link of a megabyte can hold more than a gigabyte.
  // The bytes go in a kibibyte at a time as the output is read (deflate unpacks a kibibyte to at
  // most about a mebibyte), so that no more than that is ever unpacked ahead of the count.
  var inflateAtMost = function(bytes, limit) {
    var stream = new DecompressionStream('deflate');
    var writer = stream.writable.getWriter(), reader = stream.readable.getReader();
    var over = false;
    var feed = function(at) {
      if (over) return Promise.resolve();
      if (at >= bytes.length) return writer.close();
      return writer.write(bytes.subarray(at, at + 1024)).then(function() { return feed(at + 1024); });
    };
    // Damaged data fails the reading too, which answers for it.
    feed(0).catch(function() {});
    var pieces = [], size = 0;
    var next = function() {
      return reader.read().then(function(step) {
        if (step.done) {
          var whole = new Uint8Array(size), at = 0;
          pieces.forEach(function(piece) {
            whole.set(piece, at);
            at += piece.length;
          });
          return whole;
        }
        size += step.value.length;
        if (size > limit) {
          over = true;
          pieces = [];
          reader.cancel().catch(function() {});
          return null;
        }
        pieces.push(step.value);
        return next();
      });
    };
    return next();
  };

  // The recording an address's fragment holds: a promise of { text }, { error }, or null when
  // the fragment holds none.
  var fromFragment = function(hash) {
    var match = /(?:^#|&)(z|replay)=([^&]*)/.exec(hash);
    if (!match) return Promise.resolve(null);
    var what = 'The replay in the address';
    var value;
    try {
      value = decodeURIComponent(match[2]);
    } catch {
      return Promise.resolve({error: what + ' is not base64.'});
    }
    if (value.trim() === '') return Promise.resolve({error: what + ' is empty.'});
    // Base64 of the largest recording, deflated at worst a little larger than plain.
    if (value.length > maxBytes * 4 / 3 + 1024) return Promise.resolve(tooLarge(what, value.length * 3 / 4));
    var bytes;
    try {
      bytes = fromBase64(value, match[1] === 'z');
    } catch {
      return Promise.resolve({error: what + ' is not base64.'});
    }
    if (match[1] === 'replay') return Promise.resolve(textOf(bytes, what, true));
    if (typeof DecompressionStream !== 'function') {
      return Promise.resolve({error: 'This browser cannot unpack the replay in the address.'});
    }
    return inflateAtMost(bytes, maxBytes).then(function(plain) {
      if (plain === null) {
        return {error: what + ' unpacks to more than ' + maxText + '; the page plays ' +
                       'recordings of at most ' + maxText + '.'};
      }
      return textOf(plain, what, false);
    }, function() {
      return {error: what + ' is damaged (it does not unpack).'};
    });
  };

  // A file chosen or dropped: a promise of { text } or { error }.
  var fromFile = function(file) {
    var what = 'The file ' + JSON.stringify(file.name);
    if (file.size > maxBytes) return Promise.resolve(tooLarge(what, file.size));
    return file.arrayBuffer().then(function(buffer) {
      return textOf(new Uint8Array(buffer), what, false);
    }, function() {
      return {error: what + ' could not be read.'};
    });
  };

  // A promise of the address that plays `text`: this page with the recording deflated in the
  // fragment, or as plain base64 where the browser cannot compress.
  var linkTo = function(text) {
    var page = location.origin + location.pathname + location.search;
    var bytes = new TextEncoder().encode(text);
    if (typeof CompressionStream !== 'function') {
      return Promise.resolve(page + '#replay=' + toBase64Url(bytes).replace(/-/g, '+').replace(/_/g, '/'));
    }
    return through(bytes, new CompressionStream('deflate')).then(function(packed) {
      return page + '#z=' + toBase64Url(packed);
    });
  };

  return {maxBytes: maxBytes, fromFragment: fromFragment, fromFile: fromFile, linkTo: linkTo};
})();
