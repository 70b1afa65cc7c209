'use strict';
// Keeps the game playable offline once loaded. Every file of the page is put in a cache named
// after the build (scripts/web-site.mjs writes the version below from the files' contents); a
// new build brings a new cache and drops the old ones.
//
// Online, requests go to the server first and the cache is refreshed with each answer; only
// when the network fails does the cache answer. The server holds one build at a time, so the
// game's script, wasm and data always come from the same build: answering from the cache first
// would hand a page that started on the old build the new one's files halfway through, the
// moment a new worker takes over.

const kVersion = '@ZW_WEB_VERSION@';
const kCache = `zipwell-${kVersion}`;
const kFiles = [
    './',
    'index.html',
    'page.js',
    'page.css',
    'manifest.webmanifest',
    'icon.svg',
    'icon-192.png',
    'icon-512.png',
    'zipwell_page.js',
    'zipwell_page.wasm',
    'zipwell_page.data',
];

self.addEventListener('install', (event) => {
    event.waitUntil(
        caches
            .open(kCache)
            .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, { cache: 'no-cache' }))))
            .then(() => self.skipWaiting()),
    );
});

self.addEventListener('activate', (event) => {
    event.waitUntil(
        caches
            .keys()
            .then((names) => Promise.all(
                names.filter((name) => name.startsWith('zipwell-') && name !== kCache).map((name) => caches.delete(name)),
            ))
            .then(() => self.clients.claim()),
    );
});

// The page's options live in the query (?seed=3): offline, the cached page answers every one of
// them.
self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
        return;
    }
    event.respondWith(
        fetch(request)
            .then((response) => {
                if (response.ok) {
                    const copy = response.clone();
                    const url = new URL(request.url);
                    url.search = '';
                    event.waitUntil(caches.open(kCache).then((cache) => cache.put(url.href, copy)));
                }
                return response;
            })
            .catch((error) =>
                caches
                    .open(kCache)
                    .then((cache) => cache.match(request, { ignoreSearch: true }))
                    .then((hit) => hit || Promise.reject(error)),
            ),
    );
});
