// The service worker: keeps the page's files, so that after one visit the game plays with no
// network. The build writes its own stamp below, so a new build is a new worker, which fills
// a cache of its own and drops the old one: the next visit plays the new build.
const CACHE = 'kultakuningas-@KK_WEB_STAMP@';
const FILES = ['./', 'index.html', 'kultakuningas.js', 'kultakuningas.wasm', 'kultakuningas-speaker.wasm',
  'manifest.webmanifest', 'icons/kultakuningas-192.png', 'icons/kultakuningas-512.png'];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('kultakuningas-') && k !== CACHE)
      .map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

// The kept files first; anything else from the network.
self.addEventListener('fetch', (e) => {
  if (e.request.method !== 'GET' || new URL(e.request.url).origin !== self.location.origin) return;
  e.respondWith(caches.open(CACHE)
    .then((c) => c.match(e.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(e.request)));
});
