// offline.js INDEX PAGE_DIR: names the page's files by their content, for
// the service worker. Draws the app's icons (icon-192.png, icon-512.png),
// writes the manifest, and PAGE_DIR/index.html from INDEX with the page's
// script and style (page.js and page.css, beside INDEX) written into it,
// every file it loads named FILE?v=HASH (its content's SHA-256, cut to 12
// digits) and the names of the others in its head (the page's script names
// them so too), each program's first screen (first-screens.json beside
// INDEX), then PAGE_DIR/sw.js with the list of them all, each with its
// digest, and the build's version. The same files give the same bytes, so
// a build that changes no file changes none.
"use strict";
const crypto = require("crypto");
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const [index, dir] = process.argv.slice(2);
const here = path.join(__dirname, "..", "page"); // the page's own files
const hash = (bytes) => crypto.createHash("sha256").update(bytes).digest("hex").slice(0, 12);

// ---- the icons: the page's prompt (">_", white on black), as PNG ----

function crc32(bytes) {
  let c = ~0;
  for (const b of bytes) {
    c ^= b;
    for (let k = 0; k < 8; k++) c = c & 1 ? (c >>> 1) ^ 0xedb88320 : c >>> 1;
  }
  return ~c >>> 0;
}

function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, "latin1");
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}

// Distance from (x, y) to the segment from (ax, ay) to (bx, by).
function toSegment(x, y, [ax, ay, bx, by]) {
  const dx = bx - ax, dy = by - ay;
  const t = Math.max(0, Math.min(1, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)));
  return Math.hypot(x - (ax + t * dx), y - (ay + t * dy));
}

// The favicon's strokes on a 16-unit square, 2 units wide: "M3 4l4 4-4 4M8 12h5".
const STROKES = [[3, 4, 7, 8], [7, 8, 3, 12], [8, 12, 13, 12]];

function icon(size) {
  const rows = [];
  for (let y = 0; y < size; y++) {
    const row = Buffer.alloc(1 + size * 3); // filter 0, then RGB
    for (let x = 0; x < size; x++) {
      const u = ((x + 0.5) * 16) / size, v = ((y + 0.5) * 16) / size;
      const near = Math.min(...STROKES.map((s) => toSegment(u, v, s)));
      // Edges softened over one pixel.
      const ink = Math.max(0, Math.min(1, (1 - near) * (size / 16) + 0.5));
      row.fill(Math.round(255 * ink), 1 + x * 3, 4 + x * 3);
    }
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8; // bits per sample
  header[9] = 2; // RGB
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header), chunk("IDAT", zlib.deflateSync(Buffer.concat(rows), { level: 9 })), chunk("IEND", Buffer.alloc(0))]);
}

// Written only when it changes, so that a build that changes nothing
// touches nothing.
function write(file, bytes) {
  const at = path.join(dir, file);
  if (!fs.existsSync(at) || !fs.readFileSync(at).equals(Buffer.from(bytes))) fs.writeFileSync(at, bytes);
}

for (const size of [192, 512]) write(`icon-${size}.png`, icon(size));
const versions = {};
const version = (file) => (versions[file] = hash(fs.readFileSync(path.join(dir, file))));
version("icon-192.png");
version("icon-512.png");
write("manifest.webmanifest", fs.readFileSync(path.join(here, "manifest.webmanifest"), "utf8")
  .replace(/@([\w.-]+)@/g, (_, f) => versions[f]));

// Every file of the page but the ones written here and the programs' wasm
// as scripts (NAME.wasm.js), which only the file system loads.
const skip = new Set(["index.html", "sw.js"]);
for (const file of fs.readdirSync(dir).sort())
  if (!skip.has(file) && !file.endsWith(".wasm.js") && fs.statSync(path.join(dir, file)).isFile()) version(file);
for (const file of fs.readdirSync(dir).filter((f) => f.endsWith(".wasm.js"))) version(file);

const named = (file) => `${file}?v=${versions[file]}`;
let page = fs.readFileSync(index, "utf8");
// The page's style in the page: its first screen is drawn as soon as the
// style is there, a round trip sooner than a style sheet of its own.
page = page.replace(/<link rel="stylesheet" href="page\.css">/, () => {
  const style = fs.readFileSync(path.join(path.dirname(index), "page.css"), "utf8").trim();
  if (/<\/style/i.test(style)) throw new Error("page.css holds what would end the page's <style>");
  return `<style id="estilo">${style}</style>`;
});
// (INDEX may be such a page already: its names are named anew.)
page = page.replace(/(href|src)="([\w.-]+\.(?:css|js|png|webmanifest|html))(?:\?v=\w*)?"/g, (all, attr, file) =>
  versions[file] ? `${attr}="${named(file)}"` : all);
page = page.replace(/(<meta name="versiones" content=")[^"]*"/,
  (_, head) => head + Object.entries(versions).map(([f, v]) => `${f}=${v}`).join(" ") + '"');
// Each program's first screen (first_screens.js wrote it beside INDEX), in
// the page, for its script to draw before the terminal is there.
const screens = path.join(path.dirname(index), "first-screens.json");
if (fs.existsSync(screens)) {
  const json = fs.readFileSync(screens, "utf8").replace(/</g, "\\u003c");
  page = page.replace(/<script type="application\/json" id="pantallas">[^<]*<\/script>|<!-- @SCREENS@ -->/,
    () => `<script type="application/json" id="pantallas">${json}</script>`);
}
// The page's script in the page: it runs as the head is read, so a
// program's page asks for its files at once. (It comes before the style
// sheet: a script in the page waits for the style sheets above it.)
page = page.replace(/<script src="page\.js(?:\?v=\w*)?" async><\/script>/, () => {
  const script = fs.readFileSync(path.join(path.dirname(index), "page.js"), "utf8").trim();
  if (/<\/script|<!--/i.test(script)) throw new Error("page.js holds what would end the page's <script>");
  return `<script>${script}</script>`;
});
write("index.html", page);

// The service worker's list: each file as the page names it, with its
// content's whole SHA-256, which the worker checks before it keeps a file.
const digest = (bytes) => crypto.createHash("sha256").update(bytes).digest("hex");
const files = [["index.html", digest(page)],
  ...Object.keys(versions).filter((f) => !f.endsWith(".wasm.js")).map((f) => [named(f), digest(fs.readFileSync(path.join(dir, f)))])];
const list = JSON.stringify(files);
if (/['\\]/.test(list)) throw new Error("a file's name would end the service worker's list");
const build = hash(list);
write("sw.js", fs.readFileSync(path.join(here, "sw.js"), "utf8")
  .replace("@VERSION@", build).replace("@FILES@", () => list));
