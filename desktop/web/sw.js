// The game's service worker: after one visit the game starts and plays without the
// network. Each build has its own cache, named by what it holds; the files the page
// waits for, the music and the sounds are put in it when the worker installs, the
// levels' pictures and the Chinese files as the page fetches them. A new build's worker
// takes over at once and drops the caches of older builds. The player's saves are the
// page's (IndexedDB and local storage): a worker never touches them.
const BUILD = '@BUILD@';
const CACHE = 'glimmora-' + BUILD;
const CORE = /*@CORE@*/[];
// Fetched as the page asks for them, and kept.
const KEPT = /\/(levels|files)\//;

function fresh(url) {
  // Past the browser's own cache: the files of this build, not whatever it holds.
  return new Request(url, { cache: 'no-cache' });
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(CORE.map(fresh)))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith('glimmora-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

function keep(request, response) {
  if (response.ok && KEPT.test(new URL(request.url).pathname)) {
    const copy = response.clone();
    caches.open(CACHE).then((cache) => cache.put(request, copy));
  }
  return response;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin
      || !url.pathname.startsWith(new URL(self.registration.scope).pathname)) {
    return;
  }
  // The page is the same whatever its query (?level=3, ?lang=zh).
  const lookup = request.mode === 'navigate'
    ? caches.match(new URL('./', self.registration.scope).href, { cacheName: CACHE })
    : caches.match(request, { cacheName: CACHE });
  event.respondWith(lookup.then((hit) => hit || fetch(request).then((response) => keep(request, response))));
});

// The page names what it fetched before this worker looked after it.
self.addEventListener('message', (event) => {
  const urls = event.data && event.data.keep;
  if (!Array.isArray(urls)) return;
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(urls.map((u) => {
    const url = new URL(u, self.registration.scope);
    if (url.origin !== self.location.origin || !KEPT.test(url.pathname)) return null;
    return cache.match(url.href).then((hit) => hit || cache.add(url.href).catch(() => null));
  }))));
});
