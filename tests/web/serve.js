// serve.js DIR [PORT] [HOST]: a static server for the page, which compresses
// text and wasm with gzip as static hosts do (level 9, so the bytes sent are
// the same every time). It answers GET and HEAD. It listens on loopback
// unless HOST says otherwise: 0.0.0.0 is every interface, so that a phone on
// the same network can open the page (at one of the addresses it prints).
// Also a module: serve(dir, port, host, intercept) resolves to the listening server,
// gzip(bytes) is its compression.
"use strict";
const fs = require("fs");
const http = require("http");
const os = require("os");
const path = require("path");
const zlib = require("zlib");

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".css": "text/css",
  ".wasm": "application/wasm",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".webmanifest": "application/manifest+json",
};
const COMPRESSED = new Set([".html", ".js", ".css", ".wasm", ".svg", ".webmanifest"]);

function gzip(bytes) {
  return zlib.gzipSync(bytes, { level: 9 });
}

// The file a request's path names, or null for a path that names none: one
// that does not decode (a lone %, a byte that starts no UTF-8 character) or
// holds a NUL, which no file name does.
function requested(root, url) {
  let name;
  try {
    name = decodeURIComponent(new URL(url, "http://x").pathname);
  } catch (e) {
    return null;
  }
  if (name.includes("\0")) return null;
  const file = path.join(root, name);
  return file === root || file === root + path.sep ? path.join(root, "index.html") : file;
}

function answer(root, req, res) {
  const file = requested(root, req.url);
  if (file === null) {
    res.writeHead(400);
    res.end();
    return;
  }
  // Nothing outside the folder, and only plain files.
  if (!file.startsWith(root + path.sep) || (req.method !== "GET" && req.method !== "HEAD")) {
    res.writeHead(404);
    res.end();
    return;
  }
  fs.readFile(file, (err, data) => {
    if (err) {
      res.writeHead(404); // a name too long for the file system too
      res.end();
      return;
    }
    const ext = path.extname(file);
    const headers = { "Content-Type": TYPES[ext] || "application/octet-stream", "Cache-Control": "no-cache" };
    if (COMPRESSED.has(ext) && /\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
      data = gzip(data);
      headers["Content-Encoding"] = "gzip";
      headers["Vary"] = "Accept-Encoding";
    }
    headers["Content-Length"] = data.length;
    res.writeHead(200, headers);
    res.end(req.method === "HEAD" ? undefined : data); // HEAD: the same headers, no body
  });
}

// No request ends the server: whatever one throws is its own 500. A test
// may answer a request first: `intercept(req, res)` is true when it did.
function serve(dir, port = 0, host = "127.0.0.1", intercept = null) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    try {
      if (!intercept || !intercept(req, res)) answer(root, req, res);
    } catch (e) {
      if (!res.headersSent) res.writeHead(500);
      res.end();
    }
  });
  return new Promise((resolve) => server.listen(port, host, () => resolve(server)));
}

// The addresses the server can be opened at: loopback's, or with every
// interface each IPv4 address of this machine's.
function addresses(server, host) {
  const port = server.address().port;
  if (host !== "0.0.0.0") return [`http://${host}:${port}/`];
  return Object.values(os.networkInterfaces()).flat()
    .filter((a) => a && a.family === "IPv4")
    .map((a) => `http://${a.address}:${port}/`);
}

module.exports = { serve, gzip };

if (require.main === module) {
  const host = process.argv[4] || "127.0.0.1";
  serve(process.argv[2] || ".", Number(process.argv[3] || 0), host).then((server) => {
    for (const address of addresses(server, host)) console.log(address);
  });
}
