// The page's service worker: after one visit with the network, the page, its
// scripts and style sheets, xterm.js, uPlot and each program's wasm come
// from this build's own cache, so that every program runs without the
// network. The build names every file by its content (?v=...): a new build
// is a new worker with a cache of its own, installed whole in the
// background on the next visit with the network; it takes over once no
// page of the old build is open, and only then is the old cache deleted, so
// no page ever mixes files of two builds. The build writes FILES (each file
// with its content's SHA-256) and VERSION (offline.js).
"use strict";
const VERSION = "@VERSION@";
const FILES = JSON.parse('@FILES@');
const CACHE = "numconsole-" + VERSION;

const hex = (bytes) => [...new Uint8Array(bytes)].map((b) => b.toString(16).padStart(2, "0")).join("");

// A file of this build as the server sends it now, past any HTTP cache:
// refused unless it comes whole with the very bytes the build wrote (a
// server that is being given a new build file by file may still send a
// file of the build before under the new name, or none).
async function thisBuilds([file, digest]) {
  const response = await fetch(new Request(file, { cache: "reload" }));
  if (!response.ok) throw new Error(`${file}: ${response.status}`);
  if (hex(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer())) !== digest)
    throw new Error(`${file}: not this build's`);
  return [file, response];
}

// Every file fetched and checked before any is kept: an install that fails
// leaves no cache of its own, and the build before it goes on serving.
self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const files = await Promise.all(FILES.map(thisBuilds));
    const cache = await caches.open(CACHE);
    try {
      await Promise.all(files.map(([file, response]) => cache.put(file, response)));
    } catch (e) {
      await caches.delete(CACHE);
      throw e;
    }
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys().then((keys) =>
    Promise.all(keys.filter((k) => k.startsWith("numconsole-") && k !== CACHE).map((k) => caches.delete(k)))));
});

// The page kept for an address: a manual page by its name, with or without
// the build's ?v= (manual-syssolve.html, as a course page would link it),
// the page itself for its folder and index.html?programa=...; with `any`,
// the page itself for every other address too.
function kept(request, any) {
  return caches.open(CACHE).then((cache) => cache.match(request, { ignoreSearch: true }).then((hit) => {
    const path = new URL(request.url).pathname;
    return hit || (any || path.endsWith("/") || path.endsWith("/index.html") ? cache.match("index.html") : undefined);
  }));
}

// A page opened from the network when there is one (a newer build's page
// names its own files); without the network, or when the server answers
// with an error (a 500 while it is down, a 404 halfway through a new
// build), the page kept. Every other file from the cache first: its name
// says its content.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(fetch(request).then(
      (response) => (response.status < 400 ? response : kept(request, false).then((page) => page || response)),
      () => kept(request, true).then((page) => page || Response.error())));
    return;
  }
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(request)).then((hit) => hit || fetch(request)));
});
