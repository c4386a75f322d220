// serve.js DIR [PORT]: a static server for the page on loopback, which
// compresses text and wasm with gzip as static hosts do (level 9, so the bytes
// sent are the same every time). Prints the address it listens on. Also a
// module: serve(dir) resolves to the listening server, gzip(bytes) is its
// compression.
"use strict";
const fs = require("fs");
const http = require("http");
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

function serve(dir, port = 0) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    let file;
    try {
      file = path.join(root, decodeURIComponent(new URL(req.url, "http://x").pathname));
    } catch (e) {
      file = "";
    }
    if (file === root || file === root + path.sep) file = path.join(root, "index.html");
    // Nothing outside the folder, and only plain files.
    if (!file.startsWith(root + path.sep) || req.method !== "GET") {
      res.writeHead(404);
      res.end();
      return;
    }
    fs.readFile(file, (err, data) => {
      if (err) {
        res.writeHead(404);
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
      res.end(data);
    });
  });
  return new Promise((resolve) => server.listen(port, "127.0.0.1", () => resolve(server)));
}

module.exports = { serve, gzip };

if (require.main === module) {
  serve(process.argv[2] || ".", Number(process.argv[3] || 0)).then((server) => {
    console.log(`http://127.0.0.1:${server.address().port}/`);
  });
}
