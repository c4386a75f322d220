// The page's static server: GET and HEAD of a file give the same headers
// (HEAD without a body); gzip where the client takes it; nothing outside
// its folder, and no other method. Run with the page's folder.
"use strict";
const fs = require("fs");
const http = require("http");
const path = require("path");
const { serve, gzip } = require("./serve.js");

const dir = process.argv[2];
let failures = 0;
const fail = (what) => { failures += 1; console.log("FAIL " + what); };

function ask(port, method, url, headers = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request({ host: "127.0.0.1", port, method, path: url, headers }, (res) => {
      const parts = [];
      res.on("data", (d) => parts.push(d));
      res.on("end", () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    });
    req.on("error", reject);
    req.end();
  });
}

(async () => {
  const server = await serve(dir);
  const port = server.address().port;
  try {
    const index = fs.readFileSync(path.join(dir, "index.html"));
    const get = await ask(port, "GET", "/index.html");
    const head = await ask(port, "HEAD", "/index.html");
    if (get.status !== 200 || !get.body.equals(index)) fail(`GET /index.html: ${get.status}, ${get.body.length} bytes`);
    if (head.status !== 200 || head.body.length !== 0) fail(`HEAD /index.html: ${head.status}, ${head.body.length} bytes of body`);
    if (head.headers["content-length"] !== String(index.length) || head.headers["content-type"] !== get.headers["content-type"])
      fail(`HEAD's headers are not GET's: ${JSON.stringify(head.headers)}`);
    const zipped = await ask(port, "HEAD", "/", { "Accept-Encoding": "gzip" });
    if (zipped.headers["content-encoding"] !== "gzip" || zipped.headers["content-length"] !== String(gzip(index).length))
      fail(`HEAD / with gzip: ${JSON.stringify(zipped.headers)}`);
    for (const [method, url] of [["GET", "/../CMakeCache.txt"], ["GET", "/%2e%2e/CMakeCache.txt"], ["POST", "/index.html"], ["GET", "/missing.js"]]) {
      const r = await ask(port, method, url);
      if (r.status !== 404) fail(`${method} ${url}: ${r.status}, not 404`);
    }
    // Paths that name no file: each its own 4xx, and the server goes on.
    for (const [url, status] of [["/%00", 400], ["/index.html%00.js", 400], ["/%", 400], ["/%E0%A4%A", 400],
      ["/%C0%AE%C0%AE/CMakeCache.txt", 400], ["/" + "a".repeat(8000), 404], ["/" + "a/".repeat(3000), 404]]) {
      const r = await ask(port, "GET", url).catch((e) => ({ status: e.code }));
      if (r.status !== status) fail(`GET ${url.slice(0, 40)}: ${r.status}, not ${status}`);
      const after = await ask(port, "GET", "/index.html").catch((e) => ({ status: e.code }));
      if (after.status !== 200) fail(`after GET ${url.slice(0, 40)} the server answers ${after.status}`);
    }
  } finally {
    server.close();
  }
  if (!failures) console.log("the page's server: GET and HEAD alike (HEAD without a body), gzip, nothing else, a 4xx for a path that names no file");
  process.exit(failures ? 1 : 0);
})();
