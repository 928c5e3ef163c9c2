// The page's service worker: keeps the build in the browser's cache so the game starts offline
// once it has loaded, and can live on a phone's home screen. web.sh writes the build's stamp
// below, so a new build replaces the cached one (old caches go when the new worker takes over).
"use strict";
const Build = "@BUILD@";
const Cache = "gorvane-" + Build;
const Files = ["./", "index.html", "content.js", "gorvane.data", "gorvane.js", "gorvane.wasm",
  "manifest.json", "icon-180.png", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(Cache).then((cache) => cache.addAll(Files)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith("gorvane-") && name !== Cache)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  // The remote configuration always goes to the server; offline, the game uses the last one
  // it kept. Nothing from elsewhere is cached.
  if (event.request.method !== "GET" || url.origin !== self.location.origin ||
      url.pathname.endsWith("/remote_config.json")) {
    return;
  }
  event.respondWith(
    caches.open(Cache)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((cached) => cached || fetch(event.request)));
});
