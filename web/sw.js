// The page's service worker: keeps this build's files so that the game starts with no
// network once it has been visited. The build fills in the version and the file list
// (tools/web/stamp.mjs); every file but the page itself is asked for under its content hash,
// so a new build is a new worker with a cache of its own, and the old caches go when it takes
// over. URLs are relative to the worker, so the page may be served from any path.
const version = '@VERSION@';
const files = @FILES@;
const prefix = 'eightfold-';
const cacheName = prefix + version;
const pageUrl = new URL('index.html', self.location).href;

self.addEventListener('install', event => {
  // The page registers the worker once it has loaded its files, so these come from the
  // browser's HTTP cache rather than the network a second time.
  event.waitUntil(caches.open(cacheName).then(cache => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(keys => Promise.all(keys.filter(k => k.startsWith(prefix) && k !== cacheName).map(k => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  const request = event.request;
  if (request.method !== 'GET') return;
  if (request.mode === 'navigate') {
    // The network's page first, so that a new build is seen at once; the kept one offline.
    event.respondWith(fetch(request).catch(() => caches.open(cacheName).then(cache => cache.match(pageUrl))
      .then(page => page || Response.error())));
    return;
  }
  event.respondWith(caches.open(cacheName).then(cache => cache.match(request))
    .then(hit => hit || fetch(request)));
});
