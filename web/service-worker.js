// Keeps the page's files for visits without the network. The build names the cache after the
// files' contents and lists them here, so that a new build installs beside the old one and then
// replaces its files whole; a page never mixes two builds.
'use strict';

var cacheName = '@CACHE_NAME@';
var files = [/* @CACHE_FILES@ */];

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(cacheName).then(function(cache) {
    return cache.addAll(['./'].concat(files));
  }).then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf('zoomrath-') === 0 && name !== cacheName;
    }).map(function(name) { return caches.delete(name); }));
  }).then(function() { return self.clients.claim(); }));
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
