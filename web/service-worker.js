// Keeps the page's files for visits without the network. The build lists every file with the
// SHA-256 of its contents and names the cache after them all. A new build's worker fills a cache
// of its own with files that the server confirms or sends again, never the browser's HTTP cache's
// copies unasked (a static server's files carry a last-modified date and no cache headers, so
// that cache would hand back the old build's as fresh), and installs only when every file has the listed contents; otherwise the old
// build stays and the browser tries again at a later visit.
//
// A page is served by the worker it was loaded under for as long as it lives: a new worker waits
// (no skipWaiting, no claim) until no page of the old build is open, and only then deletes the
// old cache. So an old page never gets a new build's file, nor a new page an old build's. The
// first visit is served by the network.
'use strict';

var cacheName = '@CACHE_NAME@';
var files = {/* @CACHE_FILES@ */};

var hex = function(buffer) {
  return Array.prototype.map.call(new Uint8Array(buffer), function(byte) {
    return (byte < 16 ? '0' : '') + byte.toString(16);
  }).join('');
};

// The file as this build has it: a promise of its bytes and type, refused when the server sends
// anything else (a deploy still under way, a proxy's copy, an error page). The HTTP cache's copy
// is asked about first ('no-cache': the server confirms it is current, so the page's own download
// is not made again), and fetched whole from the server when its contents are not the listed ones.
var fetchChecked = function(name) {
  var attempt = function(mode) {
    return fetch(new Request(name, {cache: mode, credentials: 'same-origin'})).then(function(response) {
      if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
      var type = response.headers.get('Content-Type') || 'application/octet-stream';
      return response.arrayBuffer().then(function(bytes) {
        return crypto.subtle.digest('SHA-256', bytes).then(function(digest) {
          return hex(digest) === files[name] ? {bytes: bytes, type: type} : null;
        });
      });
    });
  };
  return attempt('no-cache').then(function(file) {
    return file || attempt('reload');
  }).then(function(file) {
    if (!file) throw new Error(name + ' is not this build\'s');
    return file;
  });
};

self.addEventListener('install', function(event) {
  var names = Object.keys(files);
  event.waitUntil(Promise.all(names.map(fetchChecked)).then(function(checked) {
    return caches.delete(cacheName).then(function() {
      return caches.open(cacheName);
    }).then(function(cache) {
      var kept = function(file) {
        return new Response(file.bytes, {headers: {'Content-Type': file.type}});
      };
      return Promise.all(names.map(function(name, i) {
        var puts = [cache.put(name, kept(checked[i]))];
        if (name === 'index.html') puts.push(cache.put('./', kept(checked[i])));
        return Promise.all(puts);
      }));
    });
  }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf('zoomrath-') === 0 && name !== cacheName;
    }).map(function(name) { return caches.delete(name); }));
  }));
});

// The page's own files from the cache (whatever the query: ?trace is the same page); anything
// else from the network.
self.addEventListener('fetch', function(event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(cacheName).then(function(cache) {
    return cache.match(request, {ignoreSearch: true}).then(function(kept) {
      return kept || fetch(request);
    });
  }));
});
