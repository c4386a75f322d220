// The page's service worker: after one visit with the network, the page, its
// scripts and style sheets, xterm.js, uPlot and each program's wasm come
// from this build's own cache, so that every program runs without the
// network. The build names every file by its content (?v=...): a new build
// is a new worker with a cache of its own, installed whole in the
// background on the next visit with the network; it takes over once no
// page of the old build is open, and only then is the old cache deleted, so
// no page ever mixes files of two builds. The build writes FILES and
// VERSION (offline.js).
"use strict";
const VERSION = "@VERSION@";
const FILES = "@FILES@".split(" ");
const CACHE = "numconsole-" + VERSION;

self.addEventListener("install", (event) => {
  // Fetched past any HTTP cache: the files of this build, and none other.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "reload" })))));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((keys) =>
    Promise.all(keys.filter((k) => k.startsWith("numconsole-") && k !== CACHE).map((k) => caches.delete(k)))));
});

// A page opened from the network when there is one (a newer build's page
// names its own files), else from the cache: a manual page by its name,
// with or without the build's ?v= (manual-syssolve.html, as a course page
// would link it), any other address (index.html?programa=...) the page
// itself; every other file from the cache first: its name says its content.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(fetch(request).catch(() => caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then((hit) => hit || cache.match("index.html")))
      .then((page) => page || Response.error())));
    return;
  }
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request)).then((hit) => hit || fetch(request)));
});
