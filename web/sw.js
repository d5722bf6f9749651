// The service worker of the browser build: keeps this version's files, so the game opens and
// plays with no network after the first visit. scripts/web.sh fills in the version and the list.
"use strict";
const VERSION = "@VERSION@";
// The page and its manifest, then the files with a content hash in their names.
const FILES = @FILES@;
const CACHE = "crumble-" + VERSION;

self.addEventListener("install", (event) => {
  // Everything of this version is in the cache before it takes over, or it does not install.
  event.waitUntil(
    caches.open(CACHE)
      // The hashed files come from the browser's own cache where the page has just loaded them;
      // the page itself is asked of the network.
      .then((cache) => cache.addAll(FILES.map((name) =>
        new Request(name, { cache: /\.[0-9a-f]{12}\./.test(name) ? "default" : "no-cache" }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  // Older versions' files go; the pages open now are served by this version from here on.
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("crumble-") && n !== CACHE)
                                        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    // The page: the network's when there is one (a new version shows at once), else the kept one.
    event.respondWith(
      fetch(request).catch(() => caches.match("./", { cacheName: CACHE, ignoreSearch: true })));
    return;
  }
  // Hashed files never change: the kept copy, else the network.
  event.respondWith(caches.match(request, { cacheName: CACHE }).then((kept) => kept || fetch(request)));
});
