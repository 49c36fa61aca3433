// Keeps the game's files so that it opens and plays with the network gone. The network is
// asked first, so a new build reaches players as soon as they are online; the kept copy
// answers only when the network cannot.
'use strict';
const CacheName = 'glimmerhop-v1';
const GameFiles = [
  './',
  'glimmerhop.html',
  'glimmerhop.js',
  'glimmerhop.wasm',
  'glimmerhop.data',
  'manifest.webmanifest',
  'glimmerhop.png',
  'glimmerhop-192.png',
  'glimmerhop-512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CacheName).then((cache) => cache.addAll(GameFiles)));
  self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n !== CacheName).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CacheName).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() =>
        caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error()),
      ),
  );
});
