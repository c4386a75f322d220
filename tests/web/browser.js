// browser.js PAGE_DIR: the web page in a real browser (Debian's chromium,
// headless, driven by puppeteer-core; nothing downloads a browser). For each
// program, opened from the file system with ?programa=NAME:
//   - a clean dialogue typed at the page's keyboard: the form's cells, the
//     colours (black on bright white), the result, the wait prompt; a key
//     ends the run and the page says "Programa terminado.";
//   - the prompts, the typed entries and the result are text in the
//     accessibility tree, and new output reaches the live region;
//   - "Ejecutar de nuevo" runs it again on a clean screen; that run corrects
//     wrong entries and must leave the clean run's screen;
//   - axe-core finds no violation, before and after the runs.
// Then: the bytes each page sends compressed, and what the list page loads
// (from the compressing static server, tests/web/serve.js); a phone's screen
// (Pixel 5, iPhone 13): no wider than the screen, legible, a tap brings up
// the keyboard and a typed run reaches its result; fifty runs in one page
// keep the heap flat; a pasted megabyte is refused and the entry asked
// again; pasted runs, a spreadsheet's columns, the editing keys, an empty
// Enter and Up across runs; keys typed while the program loads do no harm; "Mostrar los pasos"
// and &pasos=1: the table in the terminal and its plot below, with as many
// points as the table has rows (uPlot is loaded only then), and the table
// downloaded as CSV, in English and in Spanish; on the phones no row of a
// run, its table included, ends inside a word; "Mostrar el error estimado"
// and &error=1: the estimate on the screen and read out after the result.
// It prints the page's sizes and the time from opening it to the first
// prompt (the median of a few loads), and keeps a screenshot of each
// program at its result in PAGE_DIR/../web-screens/.
"use strict";
const fs = require("fs");
const path = require("path");
const puppeteer = require("puppeteer-core");
const { AxePuppeteer } = require("@axe-core/puppeteer");
const { serve, gzip } = require("./serve.js");
const facts = require("../../web/facts.js");

const pageDir = path.resolve(process.argv[2]);
const screens = path.join(pageDir, "..", "web-screens");
const WAIT = "Presione una tecla para continuar . . .";

// Each program's facts (its program.json): the clean dialogue and the
// corrected one as steps, [prompt, typed] or, for a refusal, [prompt, wrong,
// message, good]; the cells of the screen at the wait, the wait's own last.
const PROGRAMS = Object.fromEntries(facts.programs().map((name) => {
  const f = facts.load(name);
  return [name, { ...f, clean: f.dialogue, cells: [...f.cells, [...f.wait, WAIT]] }];
}));

let failures = 0;
function fail(what) {
  failures += 1;
  console.log("FAIL " + what);
}

// Every row of the terminal's buffer as text, the rows scrolled off it too.
function bufferRows(page) {
  return page.evaluate(() => {
    const b = window.numconsole.term.buffer.active;
    const rows = [];
    for (let y = 0; y < b.length; y++) rows.push(b.getLine(y).translateToString(true));
    return rows;
  });
}

// The terminal's rows as text, the cursor, and the colours of a cell.
function screen(page) {
  return page.evaluate(() => {
    const t = window.numconsole.term;
    const b = t.buffer.active;
    const rows = [];
    for (let y = 0; y < t.rows; y++) rows.push(b.getLine(b.viewportY + y).translateToString(true));
    return { rows, cursor: [b.cursorX, b.cursorY] };
  });
}

async function cellColours(page, row, column) {
  return page.evaluate((row, column) => {
    const b = window.numconsole.term.buffer.active;
    const cell = b.getLine(b.viewportY + row).getCell(column);
    return { fg: cell.getFgColor(), bg: cell.getBgColor(), palette: cell.isBgPalette() && cell.isFgPalette() };
  }, row, column);
}

async function waitForText(page, text, seconds = 20) {
  try {
    await page.waitForFunction((text) => {
      const t = window.numconsole && window.numconsole.term;
      if (!t) return false;
      const b = t.buffer.active;
      // A row wrapped at the terminal's edge is read whole. On a terminal
      // narrower than the form, whose rows break between words, the text
      // may go on from row to row: its blanks are not compared.
      let row = "", all = "";
      // From the top of what is shown to the end (the wait with the steps
      // shows the result, its prompt below).
      for (let y = b.viewportY; y < b.length; y++) {
        const line = b.getLine(y);
        row = (line.isWrapped ? row : "") + line.translateToString(true);
        if (row.includes(text)) return true;
        all += line.translateToString(true).replace(/ /g, "");
      }
      return t.cols < 80 && all.includes(text.replace(/ /g, ""));
    }, { timeout: seconds * 1000, polling: 20 }, text.trimEnd());
    return true;
  } catch (e) {
    fail(`timed out waiting for '${text}'`);
    return false;
  }
}

// type TEXT and Enter; a line end in TEXT is an Enter too.
async function type(page, text) {
  for (const line of text.split("\n")) {
    await page.keyboard.type(line);
    await page.keyboard.press("Enter");
  }
}

// Types the steps; a correction must show its message on the row below the
// prompt while the program waits for the entry again.
async function dialogue(page, steps) {
  for (const [prompt, first, message, good] of steps) {
    if (!(await waitForText(page, prompt))) return false;
    await type(page, first);
    if (message === undefined) continue;
    if (!(await waitForText(page, message))) return false;
    const s = await screen(page);
    const row = s.rows.findIndex((r) => r.includes(prompt.trimEnd()));
    if (!s.rows[row + 1] || !s.rows[row + 1].startsWith(" ".repeat(16) + message))
      fail(`the message '${message}' is not on the row below '${prompt}'`);
    try {
      await page.waitForFunction((m) => document.getElementById("aviso").textContent === m, { timeout: 3000 }, message);
    } catch (e) {
      fail(`the refusal '${message}' was not announced (alert: '${await page.$eval("#aviso", (e) => e.textContent)}')`);
    }
    await type(page, good);
  }
  return waitForText(page, WAIT);
}

function median(xs) {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

// axe-core's violations on the page as it is now, one line each.
async function axe(page, what) {
  const result = await new AxePuppeteer(page).analyze();
  for (const v of result.violations)
    fail(`${what}: axe: ${v.id} (${v.nodes.length}): ${v.nodes.map((n) => n.target.join(" ")).slice(0, 3).join(", ")}`);
}

// The text a screen reader is given: every name in the accessibility tree.
async function spoken(page) {
  const names = [];
  (function walk(node) {
    if (!node) return;
    if (node.name && node.role !== "InlineTextBox") names.push(node.name); // the same text again, in pieces
    for (const c of node.children || []) walk(c);
  })(await page.accessibility.snapshot({ interestingOnly: false }));
  return names.join("\n");
}

// Collects what the page's log announces from now on: each paragraph added
// to it, but those of a part that is not announced (a table of steps).
function listenLiveRegion(page) {
  return page.evaluate(() => {
    window.announced = [];
    const log = document.getElementById("filas");
    if (!log || log.getAttribute("role") !== "log") return false;
    new MutationObserver((changes) => {
      for (const c of changes)
        for (const n of c.addedNodes)
          if (n.nodeName === "P" && !n.closest('[aria-live="off"]')) window.announced.push(n.textContent);
    }).observe(log, { childList: true, subtree: true });
    return true;
  });
}

const squeezed = (t) => t.replace(/\s+/g, " ").trim();

// Whether the accessibility tree reads the terminal's rows a second time
// (xterm.js's own rows, besides the page's log): a title row twice.
function xtermRowsSpoken(tree, shown) {
  const title = shown.rows.find((r) => r.trim());
  return tree.split(title.trim()).length > 2;
}

// The name of the terminal's input: the prompt being asked.
async function inputNamed(page, prompt, what) {
  try {
    await page.waitForFunction((p) => {
      const t = window.numconsole.term.textarea;
      return t && t.getAttribute("aria-label") === p;
    }, { timeout: 3000, polling: 20 }, prompt.trim());
  } catch (e) {
    const got = await page.evaluate(() => window.numconsole.term.textarea.getAttribute("aria-label"));
    fail(`${what}: the terminal's input is named '${got}', not '${prompt.trim()}'`);
  }
}

async function waitEnded(page, runs, what) {
  try {
    await page.waitForFunction((runs) => window.numconsole.ended === runs && window.numconsole.status === 0, { timeout: 5000 }, runs);
    return true;
  } catch (e) {
    fail(`${what}: run ${runs} did not end with status 0`);
    return false;
  }
}

// ---- weight: what each page sends, compressed as the server sends it ------

const LIST_MOST = 60 * 1024;
const PROGRAM_MOST = 200 * 1024;
const WASM_MOST = 150 * 1000;

// The files a page asked for over http, and the bytes they came in.
// Each page in a browser context of its own: no service worker of an
// earlier visit serves it.
async function loaded(browser, url, ready) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on("close", () => context.close().catch(() => {}));
  const files = new Map();
  page.on("response", async (r) => {
    const file = new URL(r.url()).pathname.slice(1);
    const body = await r.buffer().catch(() => null);
    if (body) files.set(file, { encoding: r.headers()["content-encoding"] || "", size: body.length });
  });
  await page.goto(url, { waitUntil: "networkidle0" });
  if (ready) await ready(page);
  const list = [...files.keys()].sort();
  return { page, list, files };
}

async function weights(browser, base) {
  const compressed = (f) => gzip(fs.readFileSync(path.join(pageDir, f))).length;
  const list = await loaded(browser, base + "index.html");
  const listBytes = list.list.reduce((sum, f) => sum + compressed(f), 0);
  // Its own files, the manifest and the service worker, which fetches the
  // rest for later (that is not the page's).
  const own = list.list.filter((f) => !["manifest.webmanifest", "sw.js"].includes(f));
  if (own.join(" ") !== "index.html page.css")
    fail(`the list page loaded ${list.list.join(" ")}, not only index.html page.css`);
  if (listBytes > LIST_MOST) fail(`the list page sends ${listBytes} bytes, more than ${LIST_MOST}`);
  await axe(list.page, "the list page");
  await list.page.close();
  console.log(`list page: ${listBytes} bytes compressed (${list.list.join(", ")})`);
  for (const name of Object.keys(PROGRAMS)) {
    const wasm = fs.statSync(path.join(pageDir, name + ".wasm")).size;
    if (wasm > WASM_MOST) fail(`${name}.wasm is ${wasm} bytes, more than ${WASM_MOST}`);
    const p = await loaded(browser, base + "index.html?programa=" + name,
                           (page) => waitForText(page, PROGRAMS[name].clean[0][0]));
    const expected = ["index.html", "page.css", "page-program.js", "xterm.js", name + ".js",
                      name + ".wasm"].sort();
    p.list = p.list.filter((f) => !["manifest.webmanifest", "sw.js"].includes(f));
    if (p.list.join(" ") !== expected.join(" ")) fail(`${name}: the page loaded ${p.list.join(" ")}, not ${expected.join(" ")}`);
    const notCompressed = p.list.filter((f) => p.files.get(f).encoding !== "gzip");
    if (notCompressed.length) fail(`${name}: sent without compression: ${notCompressed.join(" ")}`);
    const bytes = p.list.reduce((sum, f) => sum + compressed(f), 0);
    if (bytes > PROGRAM_MOST) fail(`${name}: the page sends ${bytes} bytes, more than ${PROGRAM_MOST}`);
    console.log(`${name}: page ${bytes} bytes compressed, ${name}.wasm ${wasm} bytes`);
    await p.page.close();
  }
}

// ---- phones and zoom ---------------------------------------------------------

// Where a cell of the terminal's visible rows is on the page, and whether it
// is inside both the terminal's box and the window.
function cellInView(page, column, row) {
  return page.evaluate((column, row) => {
    const t = window.numconsole.term;
    const screen = t.element.querySelector(".xterm-screen").getBoundingClientRect();
    const box = document.getElementById("terminal").getBoundingClientRect();
    const w = screen.width / t.cols, h = screen.height / t.rows;
    const x = screen.left + (column + 0.5) * w, y = screen.top + (row + 0.5) * h;
    const inside = (r) => x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
    return inside(box) && x >= 0 && y >= 0 && x <= window.innerWidth && y <= window.innerHeight;
  }, column, row);
}

// The visible row and column where TEXT ends (its last character), or
// null; a row wrapped at the terminal's edge is read whole.
function whereEnds(page, text) {
  return page.evaluate((text) => {
    const t = window.numconsole.term;
    const b = t.buffer.active;
    let row = "", cells = [];
    let found = null;
    for (let y = 0; y < t.rows; y++) {
      const line = b.getLine(b.viewportY + y);
      if (!line.isWrapped) { row = ""; cells = []; }
      const part = line.translateToString(false);
      for (let x = 0; x < part.length; x++) cells.push([x, y]);
      row += part;
      const at = row.lastIndexOf(text);
      if (at >= 0) found = cells[at + text.length - 1];
    }
    return found;
  }, text);
}

// Rows that break between words: every place where a row of the terminal
// (its scrollback too) goes on in the next one without a line end, and the
// two characters there are both part of one word that fits in a row; and
// each number of the result that is not whole on one row.
function cutRows(page, result) {
  return page.evaluate((result) => {
    const t = window.numconsole.term;
    const b = t.buffer.active;
    const rows = [];
    for (let y = 0; y < b.length; y++) rows.push([b.getLine(y).translateToString(false), b.getLine(y).isWrapped]);
    const cuts = [];
    for (let y = 1; y < rows.length; y++) {
      const [row, wrapped] = rows[y];
      const before = rows[y - 1][0];
      if (!wrapped || before.length < t.cols || before[t.cols - 1] === " " || row[0] === " ") continue;
      const word = before.match(/\S*$/)[0] + row.match(/^\S*/)[0];
      if (word.length <= t.cols) cuts.push(word);
    }
    const numbers = result.split(/\s+/).filter((w) => /\d/.test(w));
    const split = numbers.filter((n) => !rows.some(([row]) => row.includes(n)));
    return { cuts, split };
  }, result);
}

// On a phone with the steps shown: no row of the run, its table included,
// ends inside a word.
async function phoneSteps(browser, base, size, name) {
  const page = await browser.newPage();
  await page.emulate(puppeteer.KnownDevices[size]);
  const what = `${size}, ${name} with the steps`;
  await page.goto(base + "index.html?programa=" + name + "&pasos=1");
  await dialogue(page, PROGRAMS[name].clean);
  if (await waitForText(page, WAIT)) {
    const { cuts, split } = await cutRows(page, PROGRAMS[name].result);
    for (const word of cuts) fail(`${what}: a row ends inside '${word}'`);
    for (const n of split) fail(`${what}: the result's ${n} is not whole on one row`);
  }
  await page.close();
}

// SIZE: a puppeteer device, or "200 %" (a 640x400 window at scale 2). At
// every prompt the cursor and the cell before it are in view without
// scrolling by hand; at the wait the result's number; at the end
// "Programa terminado." and its button; the page no wider than the screen,
// its text 12 px or more, the terminal's box no taller than the window.
async function small(browser, base, size, name) {
  const page = await browser.newPage();
  if (size === "200 %") await page.setViewport({ width: 320, height: 200, deviceScaleFactor: 2 });
  else await page.emulate(puppeteer.KnownDevices[size]);
  const what = `${size}, ${name}`;
  await page.goto(base + "index.html?programa=" + name);
  if (!(await waitForText(page, PROGRAMS[name].clean[0][0]))) { await page.close(); return; }
  const fit = await page.evaluate(() => ({
    page: document.documentElement.scrollWidth, width: window.innerWidth,
    cols: window.numconsole.term.cols, rows: window.numconsole.term.rows,
    box: document.getElementById("terminal").getBoundingClientRect().height, height: window.innerHeight,
    // The smallest text on the page: the terminal's rows and the page's own.
    smallest: Math.min(...[...document.querySelectorAll("h1, li, p, label, .xterm-rows > div")]
      .filter((e) => e.textContent.trim()).map((e) => parseFloat(getComputedStyle(e).fontSize))),
  }));
  if (fit.page > fit.width) fail(`${what}: the page is ${fit.page} px wide in a ${fit.width} px window`);
  if (fit.smallest < 12) fail(`${what}: text of ${fit.smallest} px`);
  if (fit.box > fit.height) fail(`${what}: the terminal's box is ${fit.box} px tall in a ${fit.height} px window`);
  if (size !== "200 %") {
    await page.tap("#terminal");
    const focused = await page.evaluate(() => document.activeElement && document.activeElement.classList.contains("xterm-helper-textarea"));
    if (!focused) fail(`${what}: a tap on the terminal does not focus its input (no keyboard comes up)`);
  }
  for (const [prompt, typed] of PROGRAMS[name].clean) {
    if (!(await waitForText(page, prompt))) break;
    await new Promise((r) => setTimeout(r, 100));
    const [x, y] = (await screen(page)).cursor;
    const before = x > 0 ? [x - 1, y] : [(await page.evaluate(() => window.numconsole.term.cols)) - 1, y - 1];
    if (!(await cellInView(page, x, y)) || !(await cellInView(page, ...before)))
      fail(`${what}: at '${prompt.trim()}' the cursor (${x}, ${y}) is out of view`);
    await type(page, typed);
  }
  if (await waitForText(page, WAIT)) {
    await new Promise((r) => setTimeout(r, 100));
    // The result's last number: on a narrow terminal its tabs move less far.
    const number = PROGRAMS[name].result.split(/\s+/).filter((w) => /\d/.test(w)).pop();
    const end = await whereEnds(page, number);
    if (!end || !(await cellInView(page, ...end))) fail(`${what}: at the wait the result ${number} is out of view`);
    const { cuts, split } = await cutRows(page, PROGRAMS[name].result);
    for (const word of cuts) fail(`${what}: a row ends inside '${word}'`);
    for (const n of split) fail(`${what}: the result's ${n} is not whole on one row`);
    await page.screenshot({ path: path.join(screens, `${name}-${size.replace(/\W+/g, "-")}.png`) });
    await page.keyboard.press("x");
    if (await waitEnded(page, 1, what)) {
      await new Promise((r) => setTimeout(r, 300));
      const shown = await page.evaluate(() => ["#fin", "#otra-vez"].every((sel) => {
        const r = document.querySelector(sel).getBoundingClientRect();
        return r.top >= 0 && r.bottom <= window.innerHeight && r.left >= 0 && r.right <= window.innerWidth;
      }));
      if (!shown) fail(`${what}: 'Programa terminado.' and its button are out of view at the end`);
    }
  }
  console.log(`${what}: ${fit.width}x${fit.height} px, terminal ${fit.cols}x${fit.rows}, box ${Math.round(fit.box)} px, page ${fit.page} px, smallest text ${fit.smallest} px`);
  await page.close();
}

// ---- offline ----------------------------------------------------------------

// Offline and installable, from a copy of the page served with
// Cache-Control: no-cache, in a browser context of its own: the manifest
// (names, icons of 192 and 512 pixels, start URL, standalone, theme colour);
// after a first visit the service worker is active; then, with the server
// stopped, each program runs end to end, with the steps (the plot drawn) and
// without; after a rebuild that changes syssolve.wasm (a custom section
// added, offline.js run again), the next visit with the network loads the
// new wasm, and every file it loads is named as that build names it.
async function offline(browser) {
  const dir = fs.mkdtempSync(path.join(require("os").tmpdir(), "page-"));
  fs.cpSync(pageDir, dir, { recursive: true });
  let server = await serve(dir);
  const port = server.address().port, base = `http://127.0.0.1:${port}/`;
  const stop = () => new Promise((resolve) => { server.close(resolve); server.closeAllConnections(); });
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.goto(base + "index.html");
    const m = await page.evaluate(async () => {
      const manifest = await (await fetch(document.querySelector('link[rel="manifest"]').href)).json();
      const icons = await Promise.all(manifest.icons.map(async (i) => {
        const bitmap = await createImageBitmap(await (await fetch(new URL(i.src, location.href))).blob());
        return { sizes: i.sizes, drawn: `${bitmap.width}x${bitmap.height}` };
      }));
      await navigator.serviceWorker.ready;
      return { ...manifest, icons };
    });
    for (const field of ["name", "short_name", "start_url", "theme_color"]) if (!m[field]) fail(`the manifest has no ${field}`);
    if (m.display !== "standalone") fail(`the manifest's display is ${m.display}`);
    for (const size of ["192x192", "512x512"])
      if (!m.icons.some((i) => i.sizes === size && i.drawn === size)) fail(`no icon of ${size} in the manifest: ${JSON.stringify(m.icons)}`);
    await page.close();
    await stop();
    for (const name of Object.keys(PROGRAMS)) {
      for (const pasos of [false, true]) {
        const what = `offline, ${name}${pasos ? " with the steps" : ""}`;
        const p = await context.newPage();
        await p.setViewport({ width: 1100, height: 900 });
        await p.goto(base + `index.html?programa=${name}${pasos ? "&pasos=1" : ""}`).catch((e) => fail(`${what}: ${e.message}`));
        if (await dialogue(p, PROGRAMS[name].clean)) {
          const result = PROGRAMS[name].result;
          if (!(await bufferRows(p)).some((r) => r.includes(result))) fail(`${what}: no result`);
          if (pasos) {
            try {
              await p.waitForFunction(() => window.numconsole.plot, { timeout: 10000 });
            } catch (e) {
              fail(`${what}: no plot`);
            }
          }
          console.log(`${what}: runs end to end`);
        }
        await p.close();
      }
    }
    // The rebuild: a custom section (id 0, its name "rebuilt", no payload)
    // at the end of the wasm changes its bytes, not what it does.
    const wasm = path.join(dir, "syssolve.wasm");
    fs.appendFileSync(wasm, Buffer.from([0, 8, 7, ...Buffer.from("rebuilt")]));
    const rebuilt = require("child_process").spawnSync(process.execPath,
      [path.join(__dirname, "..", "..", "web", "offline", "offline.js"), path.join(dir, "index.html"), dir], { encoding: "utf8" });
    if (rebuilt.status !== 0) fail(`offline.js: ${rebuilt.stderr}`);
    const versions = Object.fromEntries(fs.readFileSync(path.join(dir, "index.html"), "utf8")
      .match(/name="versiones" content="([^"]*)"/)[1].split(" ").map((v) => v.split("=")));
    server = await serve(dir, port);
    const p = await context.newPage();
    const urls = [];
    p.on("response", (r) => urls.push([new URL(r.url()), r]));
    await p.goto(base + "index.html?programa=syssolve");
    if (await dialogue(p, PROGRAMS.syssolve.clean)) {
      const got = urls.find(([u]) => u.pathname === "/syssolve.wasm");
      if (!got || got[0].searchParams.get("v") !== versions["syssolve.wasm"]) fail(`after the rebuild the page loaded ${got && got[0]}, not syssolve.wasm?v=${versions["syssolve.wasm"]}`);
      else if ((await got[1].buffer()).length !== fs.statSync(wasm).size) fail("after the rebuild the page got the old syssolve.wasm");
      const old = urls.filter(([u]) => u.searchParams.has("v") && u.searchParams.get("v") !== versions[u.pathname.slice(1)]);
      if (old.length) fail(`after the rebuild files of the other build: ${old.map(([u]) => u.pathname + u.search).join(" ")}`);
      console.log("offline: after a rebuild the next visit loads the new syssolve.wasm, every file of the new build");
    }
    await p.close();
  } finally {
    await context.close();
    await stop().catch(() => {});
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// ---- the steps -------------------------------------------------------------

// "Descargar la tabla (CSV)": shown with the plot, it downloads NAME-pasos.csv,
// which csv_check.py reads back and compares, value for value, with the
// table's rows as the terminal shows them (`table`, its '#' row first), in
// the reader's language (`spanish`: ';' and a decimal comma).
async function tableDownloaded(page, name, table, spanish) {
  const what = `${name}: the table as CSV${spanish ? " in Spanish" : ""}`;
  let got;
  try {
    await page.waitForFunction(() => !document.getElementById("tabla").hidden, { timeout: 10000 });
    got = await page.evaluate(async () => {
      const a = document.getElementById("csv");
      const response = await fetch(a.href);
      return { text: await response.text(), file: a.download, link: a.textContent,
        type: response.headers.get("content-type") };
    });
  } catch (e) {
    fail(`${what}: no link to download it (${e.message})`);
    return;
  }
  if (got.link !== "Descargar la tabla (CSV)") fail(`${what}: the link reads '${got.link}'`);
  if (got.file !== `${name}-pasos.csv`) fail(`${what}: the file is named '${got.file}'`);
  if (!/^text\/csv/.test(got.type)) fail(`${what}: its type is '${got.type}'`);
  const dir = fs.mkdtempSync(path.join(require("os").tmpdir(), "csv-"));
  fs.writeFileSync(path.join(dir, "table.csv"), got.text);
  fs.writeFileSync(path.join(dir, "table.txt"), table.join("\n") + "\n");
  const check = require("child_process").spawnSync("python3",
    [path.join(__dirname, "csv_check.py"), path.join(dir, "table.csv"), path.join(dir, "table.txt"), spanish ? "1" : "0"],
    { encoding: "utf8" });
  if (check.status !== 0) fail(`${what}: ${(check.stdout + check.stderr).trim()}`);
  fs.rmSync(dir, { recursive: true });
}

// The table downloaded by a reader whose browser speaks Spanish.
async function spanishTable(browser, base, name) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 900 });
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, "language", { get: () => "es-AR" });
    Object.defineProperty(navigator, "languages", { get: () => ["es-AR", "es"] });
  });
  await page.goto(base + `index.html?programa=${name}&pasos=1`);
  if (await dialogue(page, PROGRAMS[name].clean)) {
    const text = await bufferRows(page);
    const head = text.findIndex((r) => r.startsWith("#"));
    let end = head + 1;
    while (text[end] && text[end].trim()) end++;
    await tableDownloaded(page, name, text.slice(head, end), true);
  }
  await page.close();
}

// "Mostrar los pasos": the run's table in the terminal, and the plot below
// with as many points as the table has rows (each program's "steps": the
// table's header, its rows, a part of the plot's caption). For each program,
// its link with &pasos=1 (the box comes up ticked); for syssolve also the
// box itself.
async function steps(browser, base) {
  for (const [name, { steps: want, result }] of Object.entries(PROGRAMS)) {
    if (!want) continue;
    const page = await browser.newPage();
    await page.setViewport({ width: 1100, height: 900 });
    const loaded = [];
    page.on("request", (r) => loaded.push(new URL(r.url()).pathname.slice(1)));
    if (name === "syssolve") {
      await page.goto(base + "index.html?programa=syssolve");
      if (!(await waitForText(page, PROGRAMS[name].clean[0][0]))) { await page.close(); continue; }
      if (await page.$eval("#pasos", (e) => e.checked)) fail("the box 'Mostrar los pasos' starts ticked");
      await page.click("#pasos");
      if (!page.url().includes("pasos=1")) fail(`ticking the box leaves the address ${page.url()}`);
    } else {
      await page.goto(base + `index.html?programa=${name}&pasos=1`);
      if (!(await page.$eval("#pasos", (e) => e.checked))) fail(`${name}: &pasos=1 does not tick the box`);
    }
    if (!(await dialogue(page, PROGRAMS[name].clean))) { await page.close(); continue; }
    const text = await bufferRows(page);
    const head = text.findIndex((r) => r.startsWith("#"));
    if (head < 0 || text[head] !== want.header) fail(`${name}: table header '${text[head]}', expected '${want.header}'`);
    let rows = 0;
    while (head >= 0 && text[head + 1 + rows] && text[head + 1 + rows].trim()) rows++;
    if (rows !== want.rows) fail(`${name}: ${rows} rows in the terminal's table, expected ${want.rows}`);
    // The plot comes at the wait, before the key, and the page says it is below.
    try {
      await page.waitForFunction(() => window.numconsole.plot && document.querySelector("#grafica figcaption"), { timeout: 10000 });
      const plot = await page.evaluate(() => {
        const u = window.numconsole.plot;
        const inside = (axis, values) => values.every((v) => v === null || (v >= u.scales[axis].min && v <= u.scales[axis].max));
        return {
          points: u.data[0].length,
          series: u.data.length - 1,
          caption: document.querySelector("#grafica figcaption").textContent,
          title: document.querySelector("#grafica .u-title") && document.querySelector("#grafica .u-title").textContent,
          ticks: u.axes.map((a) => (a._values || []).filter((v) => v !== "")),
          inside: inside("x", u.data[0]) && u.data.slice(1).every((ys) => inside("y", ys)),
          // On a logarithmic axis the labelled decades hold every point.
          covered: u.scales.y.distr !== 3 || (() => {
            const a = u.axes[1], labelled = a._splits.filter((v, i) => a._values[i] !== "");
            const ys = u.data.slice(1).flat().filter((v) => v !== null);
            return Math.min(...labelled) <= Math.min(...ys) && Math.max(...labelled) >= Math.max(...ys);
          })(),
          legend: document.querySelector("#grafica .u-legend") ? document.querySelector("#grafica .u-legend").textContent : "",
          below: !document.getElementById("debajo").hidden && document.getElementById("debajo").textContent,
          ended: window.numconsole.ended,
        };
      });
      if (plot.ended) fail(`${name}: the plot came only after the key`);
      if (plot.points !== want.rows) fail(`${name}: the plot has ${plot.points} points, the table ${want.rows} rows`);
      if (!plot.caption.includes(want.caption)) fail(`${name}: the plot's caption '${plot.caption}'`);
      if (/\de[+-]\d/.test(plot.caption)) fail(`${name}: the caption writes numbers as a program does: '${plot.caption}'`);
      if (!plot.title) fail(`${name}: the plot has no title`);
      plot.ticks.forEach((t, i) => {
        if (t.length < 2 || new Set(t).size !== t.length) fail(`${name}: axis ${i}'s tick labels are not all distinct: ${JSON.stringify(t)}`);
      });
      if (!plot.inside || !plot.covered) fail(`${name}: a point lies outside the axes or beyond their labels`);
      if (plot.legend.includes("--")) fail(`${name}: the legend shows placeholders: '${plot.legend}'`);
      if (!plot.below || !plot.below.includes("debajo")) fail(`${name}: the page does not say that the plot is below`);
      console.log(`${name}: --pasos: ${rows} rows, plot of ${plot.points} points in ${plot.series} series, ticks ${JSON.stringify(plot.ticks)}; '${plot.caption}'`);
    } catch (e) {
      fail(`${name}: no plot at the wait after a run with the steps (${e.message})`);
    }
    await tableDownloaded(page, name, text.slice(head, head + 1 + rows), false);
    const figure = await page.$("#grafica");
    if (figure) await figure.screenshot({ path: path.join(screens, `${name}-plot.png`) });
    // Announced: the result, then one line for the table (its rows are in
    // the log, not announced).
    const log = await page.evaluate(() => [...document.querySelectorAll("#filas p")].map((p) => ({
      text: p.textContent, quiet: !!p.closest('[aria-live="off"]') })));
    const loud = log.filter((p) => !p.quiet).map((p) => p.text);
    const table = loud.findIndex((t) => t.startsWith("Tabla de los pasos"));
    const said = loud.findIndex((t) => squeezed(t).includes(squeezed(result)));
    if (table < 0 || said < 0 || said > table) fail(`${name}: the result is not announced before the table: ${JSON.stringify(loud.slice(-6))}`);
    const quiet = log.filter((p) => p.quiet).length;
    if (quiet !== want.rows + 1) fail(`${name}: ${quiet} rows of the table in the log, not announced; expected its header and ${want.rows}`);
    await page.keyboard.press("x");
    await page.waitForFunction(() => window.numconsole.ended > 0, { timeout: 5000 }).catch(() => fail(`${name}: the key did not end the run`));
    await page.screenshot({ path: path.join(screens, `${name}-pasos.png`), fullPage: true });
    await axe(page, `${name} with its plot`);
    if (!loaded.includes("uPlot.iife.min.js")) fail(`${name}: uPlot was not loaded for the plot`);
    await page.close();
  }
}

// The plot's tick labels as the canvas draws them, at a phone's width and a
// laptop's, for each program: each label is read with the point it is drawn
// at, and the axis's value there (uPlot's posToVal) must be the label's own
// value, to a pixel and a half; no two labels of an axis overlap.
const SUPERSCRIPTS = { "\u207b": "-", "\u2070": "0", "\u00b9": "1", "\u00b2": "2", "\u00b3": "3", "\u2074": "4",
                       "\u2075": "5", "\u2076": "6", "\u2077": "7", "\u2078": "8", "\u2079": "9" };
// "2.5" is 2.5, "4.24·10⁻⁶" 4.24e-6, "10⁻⁵" 1e-5; NaN for a text that is no number.
function labelValue(text) {
  const plain = text.replace(/./g, (c) => SUPERSCRIPTS[c] ?? c);
  const m = plain.match(/^(-?)([0-9.]*)(?:\u00b7?10(-?[0-9]+))?$/);
  if (!m || (!m[2] && m[3] === undefined)) return NaN;
  if (m[3] === undefined) return Number(m[1] + m[2]);
  return Number(`${m[1]}${m[2] || "1"}e${m[3]}`);
}

async function plotLabels(browser, base) {
  for (const [width, height, scale, size] of [[360, 740, 3, "a phone"], [1280, 800, 1, "a laptop"]]) {
    for (const [name, p] of Object.entries(PROGRAMS)) {
      if (!p.plot) continue;
      const what = `${name}'s plot on ${size}`;
      const page = await browser.newPage();
      await page.setViewport({ width, height, deviceScaleFactor: scale });
      // Each text a canvas is given since it was last cleared whole, where
      // and how it is drawn.
      await page.evaluateOnNewDocument(() => {
        const C = CanvasRenderingContext2D.prototype;
        const { fillText, clearRect } = C;
        window.drawn = new Map();
        C.fillText = function (text, x, y) {
          const list = window.drawn.get(this.canvas) || [];
          list.push({ text: String(text), x, y, align: this.textAlign, width: this.measureText(text).width,
                      size: parseFloat(this.font), rotated: !this.getTransform().isIdentity });
          window.drawn.set(this.canvas, list);
          return fillText.apply(this, arguments);
        };
        C.clearRect = function (x, y, w, h) {
          if (x <= 0 && y <= 0 && w >= this.canvas.width && h >= this.canvas.height) window.drawn.delete(this.canvas);
          return clearRect.apply(this, arguments);
        };
      });
      const data = p.dialogue.map(([, v]) => v).join("+");
      await page.goto(base + `index.html?programa=${name}&pasos=1&datos=${data}`);
      try {
        await page.waitForFunction(() => window.numconsole && window.numconsole.plot, { timeout: 20000 });
      } catch (e) {
        fail(`${what}: no plot`);
        await page.close();
        continue;
      }
      await new Promise((r) => setTimeout(r, 300));
      const labels = await page.evaluate(() => {
        const u = window.numconsole.plot, dpr = window.devicePixelRatio;
        const { left, top, width, height } = u.bbox; // canvas pixels
        return (window.drawn.get(u.ctx.canvas) || []).map((d) => {
          const axis = d.y > top + height ? "x" : d.x < left ? "y" : null;
          const pos = axis === "x" ? (d.x - left) / dpr : (d.y - top) / dpr;
          const at = axis && u.posToVal(pos, axis);
          return { ...d, axis, at, pixel: axis && Math.abs(u.posToVal(pos + 1, axis) - at), dpr };
        });
      });
      let checked = 0;
      for (const axis of ["x", "y"]) {
        const ticks = labels.filter((l) => l.axis === axis && !Number.isNaN(labelValue(l.text)));
        if (ticks.length < 2) fail(`${what}: ${ticks.length} labels on the ${axis} axis`);
        for (const t of ticks) {
          const v = labelValue(t.text);
          if (t.rotated || Math.abs(v - t.at) > 1.5 * t.pixel)
            fail(`${what}: the label '${t.text}' stands where the ${axis} axis is ${t.at.toPrecision(6)}`);
          checked++;
        }
        // Apart: across, each label's width; along the y axis, its height.
        const span = (t) => (axis === "x" ? [t.x - t.width / 2, t.x + t.width / 2] : [t.y - t.size / 2, t.y + t.size / 2]);
        const sorted = ticks.map(span).sort((a, b) => a[0] - b[0]);
        for (let i = 1; i < sorted.length; i++)
          if (sorted[i][0] < sorted[i - 1][1])
            fail(`${what}: two labels of the ${axis} axis overlap: ${JSON.stringify(ticks.map((t) => t.text))}`);
      }
      console.log(`${what}: ${checked} tick labels, each its tick's value: ${labels.filter((l) => l.axis).map((l) => l.text).join(" ")}`);
      await page.close();
    }
  }
}

// An address that names no program: the list, with a line above it that
// says so, the name as text (markup in it stays text), and nothing loaded.
async function unknownProgram(browser) {
  for (const [asked, shown] of [["nonexistent", "nonexistent"], ["%3Cimg%20src%3Dx%3E", "<img src=x>"]]) {
    const page = await browser.newPage();
    await page.goto("file://" + path.join(pageDir, "index.html") + "?programa=" + asked);
    const got = await page.evaluate(() => ({
      line: document.getElementById("sin-programa") && document.getElementById("sin-programa").textContent,
      beforeList: !!document.querySelector("#sin-programa + #programas"),
      links: document.querySelectorAll("#programas a").length,
      images: document.images.length,
      terminal: !!document.querySelector("#terminal .xterm"),
    }));
    const want = `No hay ningún programa «${shown}»; estos son los programas:`;
    if (got.line !== want || !got.beforeList) fail(`?programa=${asked}: above the list '${got.line}', expected '${want}'`);
    if (got.links !== Object.keys(PROGRAMS).length || got.terminal) fail(`?programa=${asked}: not the list alone`);
    if (got.images) fail(`?programa=${asked}: the name was written as HTML`);
    if (asked === "nonexistent") await axe(page, "the list with an unknown program");
    await page.close();
  }
  console.log("an unknown program: the list, and a line above it that says so");
}

// ---- steady --------------------------------------------------------------

// The JavaScript heap in use after a collection, with the buffers it holds
// (each run's wasm memory is one).
async function heapUsed(page) {
  const cdp = await page.createCDPSession();
  await cdp.send("HeapProfiler.collectGarbage");
  const usage = await cdp.send("Runtime.getHeapUsage");
  await cdp.detach();
  return usage.usedSize + (usage.backingStorageSize || 0);
}

// How many wasm memories the page still holds, after a collection.
async function liveMemories(page) {
  const cdp = await page.createCDPSession();
  await cdp.send("HeapProfiler.collectGarbage");
  const proto = await cdp.send("Runtime.evaluate", { expression: "WebAssembly.Memory.prototype" });
  const found = await cdp.send("Runtime.queryObjects", { prototypeObjectId: proto.result.objectId });
  const count = await cdp.send("Runtime.callFunctionOn", {
    objectId: found.objects.objectId, functionDeclaration: "function () { return this.length; }", returnByValue: true });
  await cdp.detach();
  return count.result.value;
}

// Fifty runs through "Ejecutar de nuevo": the heap after the last is within
// 10 MiB of the heap after the first.
async function steady(browser) {
  const page = await browser.newPage();
  await page.goto("file://" + path.join(pageDir, "index.html") + "?programa=syssolve");
  let first = 0;
  const RUNS = 50;
  for (let run = 1; run <= RUNS; run++) {
    if (run > 1) await page.click("#otra-vez");
    if (!(await dialogue(page, PROGRAMS.syssolve.clean))) break;
    await page.keyboard.press("Enter");
    if (!(await waitEnded(page, run, "fifty runs"))) break;
    if (run === 1) first = await heapUsed(page);
    if (run === RUNS) {
      const last = await heapUsed(page);
      const grown = last - first;
      const memories = await liveMemories(page);
      console.log(`fifty runs: heap ${(first / 1048576).toFixed(1)} MiB after the first, ${(last / 1048576).toFixed(1)} MiB after the last; ${memories} wasm memory alive`);
      if (grown > 10 * 1048576) fail(`fifty runs: the heap grew by ${(grown / 1048576).toFixed(1)} MiB`);
      // Each run's wasm memory (16 MiB, outside the heap) goes with its run.
      if (memories > 1) fail(`fifty runs: ${memories} wasm memories are still alive`);
    }
  }
  await page.close();
}

// From the file system, a browser without Uint8Array.fromBase64 decodes the
// program's bytes as a data: URL: each program still runs to its result.
async function withoutFromBase64(browser) {
  for (const [name, p] of Object.entries(PROGRAMS)) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1100, height: 900 });
    await page.evaluateOnNewDocument(() => delete Uint8Array.fromBase64);
    const fetched = [];
    page.on("request", (r) => fetched.push(r.url().slice(0, 30)));
    await page.goto("file://" + path.join(pageDir, "index.html") + "?programa=" + name);
    if (await dialogue(page, p.clean)) {
      if (!(await bufferRows(page)).some((r) => r.includes(p.result))) fail(`${name} without Uint8Array.fromBase64: no result`);
      else if (!fetched.some((u) => u.startsWith("data:application/wasm"))) fail(`${name} without Uint8Array.fromBase64: the wasm not read as a data: URL`);
      else console.log(`${name} without Uint8Array.fromBase64: the wasm read as a data: URL, the result reached`);
    }
    await page.close();
  }
}

// A pasted line of a megabyte: the line is refused whole, with the limit of
// a line, the entry asked again, and the run goes on to its result.
async function pasted(browser) {
  const name = "syssolve", p = PROGRAMS[name];
  const page = await browser.newPage();
  await page.goto("file://" + path.join(pageDir, "index.html") + "?programa=" + name);
  if (!(await waitForText(page, p.clean[0][0]))) { await page.close(); return; }
  await page.evaluate(() => window.numconsole.term.paste("7".repeat(1 << 20) + "x\n"));
  if (await waitForText(page, "Dato no valido: la linea pasa de 4095 caracteres.")) {
    await type(page, p.clean[0][1]);
    if (await dialogue(page, p.clean.slice(1))) {
      const s = await screen(page);
      const [row, column, text] = p.cells[p.cells.length - 2];
      if (!s.rows[row].startsWith(text, column)) fail("a pasted megabyte: no result after the entry was asked again");
      console.log("a pasted megabyte: refused, asked again, result reached");
    }
  }
  await page.close();
}

// A pasted entry of 4,000 characters (1.000...0, which is 1) at syssolve's
// x0(1): the form stays where it stands. The run's screen is the clean
// run's, but for that entry's row, which shows the number's end after a '<'
// within the row.
async function pastedLong(browser) {
  const name = "syssolve", p = PROGRAMS[name];
  const page = await openProgram(browser, name);
  if (!page) return;
  for (const [prompt, word] of p.clean.slice(0, 3)) {
    if (!(await waitForText(page, prompt))) return void (await page.close());
    await type(page, word);
  }
  if (!(await waitForText(page, "x0(1) = "))) return void (await page.close());
  await page.evaluate(() => window.numconsole.term.paste("1." + "0".repeat(3998) + "\n"));
  if (await dialogue(page, p.clean.slice(4))) {
    const s = await screen(page), clean = cleanScreens[name];
    const row = s.rows.findIndex((r) => r.includes("x0(1) = "));
    const differ = s.rows.map((r, i) => i).filter((i) => i !== row && s.rows[i] !== clean.rows[i]);
    if (row < 0 || !/^ {15}x0\(1\) = <0+$/.test(s.rows[row])) fail(`a pasted 4,000-character entry: its row is '${s.rows[row]}'`);
    else if (differ.length) fail(`a pasted 4,000-character entry: rows ${differ.join(", ")} differ from the clean run's`);
    else console.log("a pasted 4,000-character entry: the form where it stands, the entry's end on its row");
  }
  await page.close();
}

// The program's line editor in the page: a pasted run, with and without a
// refused value, and two columns pasted from a spreadsheet leave the screen
// of the same run typed entry by entry; the editing keys give the clean
// values; an empty Enter asks the same entry again in place; Up recalls a
// line of an earlier run in the page.
const cleanScreens = {};

async function openProgram(browser, name) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 900 });
  await page.goto("file://" + path.join(pageDir, "index.html") + "?programa=" + name);
  return (await waitForText(page, PROGRAMS[name].clean[0][0])) ? page : (await page.close(), null);
}

async function sameAsClean(page, name, what) {
  if (!(await waitForText(page, WAIT))) return;
  const s = await screen(page);
  if (JSON.stringify(s) !== JSON.stringify(cleanScreens[name])) {
    fail(`${what}: the screen differs from the clean run's`);
    s.rows.forEach((r, i) => { if (r !== cleanScreens[name].rows[i]) console.log(`  row ${i}: '${cleanScreens[name].rows[i]}' / '${r}'`); });
  } else {
    console.log(`${what}: the clean run's screen`);
  }
}

// "Copiar enlace" at the wait of a run typed by hand copies the address of
// the program with its words; opened, that link types them and leaves the
// run's screen. Links made by hand: a refused word, <script>, escape
// sequences and bytes that are not UTF-8 before the words are typed and
// refused, or dropped, and the run is the clean one; a link of 4,219 bytes
// is typed whole; a word longer than a line keeps types nothing of its link,
// and the page says so; tabs, line ends and control characters separate
// words; a 99-point run's link reopens the same run. No alert comes up, and
// nothing of a link is in the page's HTML.
async function copied(page) {
  await page.evaluate(() => {
    window.copied = [];
    Object.defineProperty(navigator, "clipboard", {
      value: { writeText: (t) => (window.copied.push(t), Promise.resolve()) },
    });
  });
}

async function openLink(browser, name, data) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 900 });
  page.on("dialog", (d) => { fail(`a link of ${name} opened a dialog: ${d.message()}`); d.dismiss(); });
  await page.goto("file://" + path.join(pageDir, "index.html") + `?programa=${name}&datos=${data}`);
  return page;
}

async function links(browser) {
  for (const [name, p] of Object.entries(PROGRAMS)) {
    const page = await openProgram(browser, name);
    if (!page) continue;
    await copied(page);
    if (!(await dialogue(page, p.clean))) { await page.close(); continue; }
    const byHand = await screen(page);
    await page.click("#copiar");
    const got = await page.evaluate(() => ({ link: window.copied[0], status: document.getElementById("estado").textContent }));
    const want = `index.html?programa=${name}&datos=` + p.clean.map(([, v]) => v).join("+");
    if (!got.link || !got.link.startsWith("file://") || !got.link.endsWith(want))
      fail(`${name}: 'Copiar enlace' copied '${got.link}', expected ...${want}`);
    if (got.status !== "Enlace copiado.") fail(`${name}: after the copy the page says '${got.status}'`);
    await page.close();
    if (!got.link) continue;
    const opened = await browser.newPage();
    await opened.setViewport({ width: 1100, height: 900 });
    await opened.goto(got.link);
    if (await waitForText(opened, WAIT)) {
      if (JSON.stringify(await screen(opened)) !== JSON.stringify(byHand)) fail(`${name}: the link's run differs from the run typed by hand`);
      else console.log(`${name}: the link ${want} types the run typed by hand`);
    }
    await opened.close();
  }
  const name = "tubelength", words = PROGRAMS[name].clean.map(([, v]) => v);
  const plus = words.join("+");
  const typedAndRefused = [
    ["a refused word", "cinco+" + plus],
    ["<script>", encodeURIComponent("<script>alert(1)</script>") + "+" + plus],
    ["escape sequences", encodeURIComponent("\x1b[2J\x1b]0;titulo\x07\x1b[31m\x9b1m\x00") + words[0] + "+" + words.slice(1).join("+")],
    ["bytes that are not UTF-8", "%FF%FE%C3+" + plus],
  ];
  for (const [what, data] of typedAndRefused) {
    const page = await openLink(browser, name, data);
    if (await waitForText(page, WAIT)) {
      const s = await screen(page);
      if (JSON.stringify(s) !== JSON.stringify(cleanScreens[name])) fail(`a link with ${what}: the screen differs from the clean run's`);
      const html = await page.evaluate(() => document.documentElement.outerHTML);
      if (html.includes("<script>alert") || html.includes("titulo")) fail(`a link with ${what}: its text is in the page's HTML`);
      if ((await page.title()).includes("titulo")) fail(`a link with ${what}: it set the title`);
      console.log(`a link with ${what}: refused or dropped, the clean run's screen`);
    }
    await page.close();
  }
  // Two words of 2,100 letters, then the run (4,219 bytes): both words
  // refused, the whole run typed after them.
  let page = await openLink(browser, name, "a".repeat(2100) + "+" + "b".repeat(2100) + "+" + plus);
  if (await waitForText(page, WAIT)) {
    if (JSON.stringify(await screen(page)) !== JSON.stringify(cleanScreens[name])) fail("a link of 4,219 bytes: not the clean run");
    else console.log("a link of 4,219 bytes: typed whole, the clean run");
  }
  await page.close();
  // A word longer than a line keeps: nothing of the link is typed, and the
  // page says so below the terminal.
  page = await openLink(browser, name, "7".repeat(6000) + "+" + plus);
  if (await waitForText(page, PROGRAMS[name].clean[0][0])) {
    await new Promise((r) => setTimeout(r, 500));
    const said = await page.$eval("#enlace-largo", (e) => (e.hidden ? "" : e.textContent));
    const alert = await page.$eval("#aviso", (e) => e.textContent);
    const s = await screen(page);
    if (!said.includes("No se escribió nada de este enlace") || !said.includes("4095")) fail(`a link with a word of 6,000 characters: below the terminal '${said}'`);
    if (alert !== said) fail(`a link with a word of 6,000 characters: not announced ('${alert}')`);
    if (s.rows.some((r) => r.includes("7777") || r.includes(words[0]))) fail("a link with a word of 6,000 characters: some of it was typed");
    console.log("a link with a word of 6,000 characters: nothing typed, and said below the terminal");
  }
  await page.close();
  // Tabs, line ends, CR, an escape sequence and other control characters
  // between the words separate them, and join none.
  for (const [what, data] of [
    ["tabs", words.join("%09")],
    ["line ends", words.join("%0A")],
    ["CR LF", words.join("%0D%0A")],
    ["CR, an escape sequence, control characters", `${words[0]}%0D${words[1]}%1B%5B31m${words[2]}%01${words[3]}%7F${words[4]}`],
  ]) {
    page = await openLink(browser, name, data);
    if (await waitForText(page, WAIT)) {
      if (JSON.stringify(await screen(page)) !== JSON.stringify(cleanScreens[name])) fail(`a link with ${what} between words: not the clean run`);
      else console.log(`a link with ${what} between words: the clean run`);
    }
    await page.close();
  }
  // The longest run: 99 points of 25-character values (5,000 characters of
  // words), pasted at the keyboard, its link copied at the wait, then opened:
  // the copied words are the pasted ones and the screen is the same. (A link
  // used to be cut at 4095 bytes, and stopped at x[75].)
  const value = (i) => (1 + i * 1e-3).toFixed(3) + "0".repeat(18) + "1";
  const long = ["99", ...Array.from({ length: 99 }, (_, i) => [value(i), value(i + 200)]).flat(), "0.001"];
  page = await openProgram(browser, "slopetab");
  if (page) {
    await copied(page);
    await page.evaluate((text) => window.numconsole.term.paste(text), long.join("\n") + "\n");
    if (await waitForText(page, WAIT, 60)) {
      const byHand = await screen(page);
      // The table's last row: x[99] as the table writes it, 8 decimals.
      if (!byHand.rows.some((r) => r.includes(value(98).slice(0, 5) + "00000"))) fail("a 99-point run: the table's last point is not on the screen");
      await page.click("#copiar");
      const link = await page.evaluate(() => window.copied[0]);
      const again = link && new URL(link).searchParams.get("datos");
      if (again !== long.join(" ")) fail(`a 99-point run: 'Copiar enlace' copied other words (${link && link.length} characters)`);
      const opened = await browser.newPage();
      await opened.setViewport({ width: 1100, height: 900 });
      await opened.goto(link);
      if (await waitForText(opened, WAIT, 60)) {
        if (JSON.stringify(await screen(opened)) !== JSON.stringify(byHand)) fail("a 99-point run's link: another screen than the run's");
        else console.log(`a 99-point run's link of ${link.length} characters, copied and opened: the same run`);
      }
      await opened.close();
    }
    await page.close();
  }
}

// "Mostrar el error estimado" and &error=1: the run with --error. For each
// program, its "error" case's words typed through a link with &error=1: the
// box comes up ticked; each line of the case's piped output after its last
// prompt (from the model, cases/CASE.out), the estimate's lines among them,
// is a row of the screen at the wait, and a row of the log that a screen
// reader announces, after the result's; the copied link keeps &error=1. For
// syssolve also the box itself, ticked at the wait of a run typed by hand:
// the run starts again with what was typed, now with the estimate. With
// both boxes, the estimate comes before the table, and the plot is drawn.
async function estimated(browser) {
  for (const [name, p] of Object.entries(PROGRAMS)) {
    if (!p.error) continue;
    const cases = path.join(__dirname, "..", "..", name, "cases");
    const words = fs.readFileSync(path.join(cases, p.error + ".in"), "latin1").trim().split(/\s+/);
    const out = fs.readFileSync(path.join(cases, p.error + ".out"), "latin1");
    const last = p.clean[p.clean.length - 1][0];
    const want = out.slice(out.lastIndexOf(last) + last.length).split("\n").map(squeezed).filter((l) => l);
    const page = await openLink(browser, name, words.join("+") + "&error=1");
    await copied(page);
    if (!(await page.$eval("#error", (e) => e.checked))) fail(`${name}: &error=1 does not tick the box`);
    const label = await page.$eval("#error", (e) => e.closest("label").textContent.trim());
    if (label !== "Mostrar el error estimado") fail(`${name}: the box's label is '${label}'`);
    if (await waitForText(page, WAIT)) {
      const before = failures;
      const rows = (await bufferRows(page)).map(squeezed);
      const missing = want.filter((l) => !rows.includes(l));
      if (missing.length) fail(`${name}: with the estimate, rows missing from the screen: ${JSON.stringify(missing)}`);
      const log = await page.evaluate(() => [...document.querySelectorAll("#filas p")]
        .filter((p) => !p.closest('[aria-live="off"]')).map((p) => p.textContent.replace(/\s+/g, " ").trim()));
      const at = want.map((l) => log.indexOf(l));
      if (at.some((i) => i < 0) || at.some((i, k) => k > 0 && i < at[k - 1]))
        fail(`${name}: the estimate's rows are not announced in order: ${JSON.stringify(log.slice(-12))}`);
      await page.click("#copiar");
      const link = await page.evaluate(() => window.copied[0]);
      if (!link || !link.includes("&error=1")) fail(`${name}: the copied link '${link}' has no &error=1`);
      if (failures === before)
        console.log(`${name}: --error in the page: ${want.length} rows after the last prompt on the screen and announced; the link keeps it`);
      await axe(page, `${name} with the estimate`);
    }
    await page.close();
  }
  // Both boxes: the estimate, then the table of steps and its plot.
  const both = await openLink(browser, "tubelength", PROGRAMS.tubelength.clean.map(([, v]) => v).join("+") + "&pasos=1&error=1");
  if (await waitForText(both, WAIT)) {
    const rows = (await bufferRows(both)).map(squeezed);
    const estimate = rows.findIndex((r) => r.startsWith("Error estimado (Richardson):"));
    const table = rows.indexOf(squeezed(PROGRAMS.tubelength.steps.header));
    if (estimate < 0 || table < 0 || table < estimate) fail(`&pasos=1&error=1: the estimate at row ${estimate}, the table at ${table}`);
    else await both.waitForFunction(() => window.numconsole.plot, { timeout: 10000 })
      .then(() => console.log("tubelength with both boxes: the estimate, then the table, and its plot"),
            () => fail("&pasos=1&error=1: no plot of the table"));
  }
  await both.close();
  const page = await openProgram(browser, "syssolve");
  if (!page) return;
  if (await page.$eval("#error", (e) => e.checked)) fail("the box 'Mostrar el error estimado' starts ticked");
  if (await dialogue(page, PROGRAMS.syssolve.clean)) {
    if ((await screen(page)).rows.some((r) => r.includes("Residuos"))) fail("syssolve: residuals without the box");
    await page.click("#error");
    if (!page.url().includes("error=1")) fail(`ticking the estimate's box leaves the address ${page.url()}`);
    if (await waitForText(page, "Norma del ultimo paso d = ")) {
      const rows = (await screen(page)).rows;
      if (!rows.some((r) => r.includes(PROGRAMS.syssolve.result))) fail("syssolve: the run again with the box is not the run typed");
      else console.log("syssolve: the box ticked at the wait runs it again with the estimate");
    }
  }
  await page.close();
}

async function editing(browser) {
  // Each program's clean run pasted at once, the same with a refused
  // value, two values a line with a Tab between them (a spreadsheet's
  // columns), and several words a line with a refused one, whose line's
  // rest is dropped.
  for (const [name, p] of Object.entries(PROGRAMS)) {
    const v = p.clean.map(([, typed]) => typed);
    const pairs = v.map((x, i) => (i % 2 ? "\t" : i ? "\n" : "") + x).join("") + "\n";
    const pastes = [[v.join("\n") + "\n", "a run pasted at once"],
                    [p.pasted.join("\n") + "\n", "a pasted run with a refused value"],
                    [pairs, "two columns pasted from a spreadsheet"],
                    [`${v[0]} ${v[1]}\n${v[2]}\tx 7\n${v.slice(3).join(" ")}\n`, "several words a line, one refused"]];
    for (const [text, what] of pastes) {
      const page = await openProgram(browser, name);
      if (!page) continue;
      await page.evaluate((text) => window.numconsole.term.paste(text), text);
      await sameAsClean(page, name, `${name}: ${what}`);
      await page.close();
    }
  }
  // Each program's own cases in the page: its folder's browser.js.
  for (const name of Object.keys(PROGRAMS)) {
    const own = path.join(facts.ROOT, name, "browser.js");
    if (fs.existsSync(own)) await require(own)({ browser, openProgram, screen, waitForText, sameAsClean, fail });
  }
}

// The keyboard alone: Tab and Shift-Tab take the focus out of the terminal
// and type nothing; the box shows a focus ring. Ctrl+C with a selection
// copies it, at an entry and at the wait (where it is not the key).
async function keyboardOnly(browser) {
  const page = await openProgram(browser, "syssolve");
  if (!page) return;
  const inTerminal = () => page.evaluate(() => document.activeElement === window.numconsole.term.textarea);
  const ring = await page.evaluate(() => getComputedStyle(document.getElementById("terminal")).outlineStyle);
  if (ring === "none") fail("no focus ring on the terminal's box while it has the focus");
  await page.keyboard.down("Shift"); await page.keyboard.press("Tab"); await page.keyboard.up("Shift");
  if (await inTerminal()) fail("Shift-Tab leaves the focus in the terminal");
  await page.keyboard.press("Tab");
  if (!(await inTerminal())) fail("Tab from the control before it does not reach the terminal");
  await page.keyboard.press("Tab");
  if (await inTerminal()) fail("Tab leaves the focus in the terminal");
  await page.focus(".xterm-helper-textarea");
  await type(page, "3");
  await waitForText(page, "Escriba el No. de Iteraciones: ");
  if ((await screen(page)).rows.some((r) => r.includes("[Z") || r.includes("\t"))) fail("Tab or Shift-Tab was typed into the entry");

  // Copy: the browser's copy with a selection, as Ctrl+C gives it.
  const copied = async () => {
    await page.evaluate(() => {
      window.copiedText = null;
      document.addEventListener("copy", (e) => { window.copiedText = e.clipboardData.getData("text/plain"); }, { once: true });
      window.numconsole.term.select(15, 2, 6); // "Método"
    });
    await page.keyboard.down("Control");
    await page.keyboard.press("c", { commands: ["Copy"] });
    await page.keyboard.up("Control");
    await new Promise((r) => setTimeout(r, 200));
    return page.evaluate(() => window.copiedText);
  };
  let got = await copied();
  if (got !== "Método") fail(`Ctrl+C at an entry copied '${got}', not the selection 'Método'`);
  await page.evaluate(() => window.numconsole.term.clearSelection());
  for (const [, v] of PROGRAMS.syssolve.clean.slice(1)) await type(page, v);
  if (!(await waitForText(page, WAIT))) { await page.close(); return; }
  got = await copied();
  if (got !== "Método") fail(`Ctrl+C at the wait copied '${got}'`);
  await new Promise((r) => setTimeout(r, 300));
  if (await page.evaluate(() => window.numconsole.ended)) fail("Ctrl+C with a selection ended the wait");
  await page.keyboard.press("x");
  await waitEnded(page, 1, "the wait after a copy");
  console.log("keyboard only: Tab and Shift-Tab leave the terminal, nothing typed; a selection copied at an entry and at the wait");
  await page.close();
}

// "Mostrar los pasos" ticked in the middle of a run: the run starts again
// with what was typed, and goes on from there with the steps.
async function stepsMidRun(browser) {
  const page = await openProgram(browser, "syssolve");
  if (!page) return;
  const clean = PROGRAMS.syssolve.clean;
  for (const [prompt, v] of clean.slice(0, 4)) { await waitForText(page, prompt); await type(page, v); }
  await waitForText(page, clean[4][0]);
  await page.click("#pasos");
  await page.focus(".xterm-helper-textarea");
  if (await waitForText(page, clean[4][0])) {
    const s = await screen(page);
    if (!s.rows[7].endsWith("Escriba el No. de Iteraciones: 50") || !s.rows[11].endsWith("x0(1) = 1"))
      fail(`the steps box mid-run lost the entries: ${JSON.stringify(s.rows.slice(6, 13))}`);
    for (const [, v] of clean.slice(4)) await type(page, v);
    if (await waitForText(page, PROGRAMS.syssolve.steps.header)) console.log("steps box mid-run: the entries kept, the table written");
  }
  const note = await page.$eval("#opciones", (e) => e.textContent);
  if (!note.includes("datos ya escritos")) fail(`the page does not say what the steps box does to a run: '${note}'`);
  await page.close();
}

// Dark mode: the page around the terminal dark, the terminal black on
// bright white; axe finds nothing, the plot too.
async function dark(browser) {
  const page = await browser.newPage();
  await page.emulateMediaFeatures([{ name: "prefers-color-scheme", value: "dark" }]);
  await page.setViewport({ width: 1100, height: 900 });
  await page.goto("file://" + path.join(pageDir, "index.html") + "?programa=syssolve&pasos=1");
  if (await dialogue(page, PROGRAMS.syssolve.clean)) {
    const bg = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
    if (bg !== "rgb(18, 18, 18)") fail(`dark mode: the page's background is ${bg}`);
    const c = await cellColours(page, 2, 15);
    if (!(c.palette && c.fg === 0 && c.bg === 15)) fail(`dark mode: the terminal is not black on bright white: ${JSON.stringify(c)}`);
    await page.waitForFunction(() => window.numconsole.plot, { timeout: 10000 }).catch(() => fail("dark mode: no plot"));
    await axe(page, "dark mode");
    await page.screenshot({ path: path.join(screens, "syssolve-dark.png"), fullPage: true });
    console.log("dark mode: the page dark, the terminal as the program draws it, axe clean");
  }
  await page.close();
}

// Keys typed while the program is still loading (its wasm held back here),
// before its terminal has the focus, reach no terminal and are not taken
// for entries: the form comes up clean and a run reaches the result. (On a
// loaded machine the terminal may take the focus while they are typed; keys
// it gets are kept, see keysWhileLoading, so the page is opened again.)
async function earlyKeys(browser, base) {
  const page = await browser.newPage();
  await page.setRequestInterception(true);
  page.on("request", (r) => (r.url().endsWith(".wasm") ? setTimeout(() => r.continue(), 1500) : r.continue()));
  let before = false;
  for (let tries = 0; tries < 5 && !before; tries++) {
    await page.goto(base + "index.html?programa=syssolve", { waitUntil: "domcontentloaded" });
    await page.keyboard.type("9");
    await page.keyboard.press("Enter");
    await page.keyboard.type("qzq");
    await page.keyboard.press("Backspace");
    before = await page.evaluate(() => !(document.activeElement && document.activeElement.closest && document.activeElement.closest("#terminal")));
  }
  if (!before) {
    console.log("keys typed while loading: the terminal had the focus each time before the keys were typed; not tried");
    await page.close();
    return;
  }
  if (!(await waitForText(page, "Escriva el No. de Ecuaciones: "))) { await page.close(); return; }
  const s = await screen(page);
  if (s.rows[6].trimEnd() !== " ".repeat(15) + "Escriva el No. de Ecuaciones:" || s.rows.some((r) => r.includes("qz")))
    fail(`keys typed while loading: the form is not clean: ${JSON.stringify(s.rows.slice(0, 12))}`);
  if (await dialogue(page, PROGRAMS.syssolve.clean)) {
    const after = await screen(page);
    if (!after.rows[15].includes("La solucion despues de 10 iteraciones es:")) fail("keys typed while loading: no result");
    else console.log("keys typed while loading: dropped; the run reaches its result");
  }
  await page.close();
}

// At 100 columns, where the form stands at its cells: a refusal that runs
// past the row's edge gives up its indentation (two tabs) and then fits,
// whole on its row from the left edge (it used to end a row with "entero"
// and start the next with its "."), no row ending inside a word.
async function wideRefusal(browser) {
  const page = await openProgram(browser, "syssolve");
  if (!page) return;
  const cols = await page.evaluate(() => window.numconsole.term.cols);
  await type(page, "a".repeat(60));
  if (await waitForText(page, "no es un numero")) {
    await new Promise((r) => setTimeout(r, 200));
    const s = await screen(page);
    const want = `Dato no valido: "${"a".repeat(40)}..." no es un numero entero.`;
    if (!s.rows.some((r) => r.trimEnd() === want))
      fail(`a refusal at ${cols} columns: not whole on its row from the left edge: ${JSON.stringify(s.rows.slice(6, 9))}`);
    else console.log(`a refusal at ${cols} columns: its indentation given up, whole on its row`);
    const { cuts } = await cutRows(page, "");
    for (const word of cuts) fail(`a refusal at ${cols} columns: a row ends inside '${word}'`);
  }
  await page.close();
}

// From the first prompt, on a phone and on a laptop, the two option boxes
// and "Copiar enlace" are in the window with the prompt's cursor.
async function optionsInReach(browser, base) {
  for (const size of ["Pixel 5", "laptop"]) {
    const page = await browser.newPage();
    if (size === "laptop") await page.setViewport({ width: 1280, height: 800 });
    else await page.emulate(puppeteer.KnownDevices[size]);
    await page.goto(base + "index.html?programa=syssolve");
    if (await waitForText(page, PROGRAMS.syssolve.clean[0][0])) {
      await new Promise((r) => setTimeout(r, 300));
      const out = await page.evaluate(() => ["pasos", "error", "copiar"].filter((id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return !(r.width > 0 && r.top >= 0 && r.bottom <= window.innerHeight);
      }));
      const [x, y] = (await screen(page)).cursor;
      if (out.length) fail(`${size}: at the first prompt not in the window: ${out.join(", ")}`);
      else if (!(await cellInView(page, x, y))) fail(`${size}: at the first prompt the cursor is not in the window`);
      else console.log(`${size}: at the first prompt the option boxes, Copiar enlace and the cursor in the window`);
    }
    await page.close();
  }
}

// With the steps shown, a run of 101 rows on a phone (syssolve, 100 updates
// that do not converge to 30 figures): at the wait the report is in view,
// the table's heading at the bottom; the table and the wait's prompt are
// a scroll away, below.
async function resultAtWait(browser, base) {
  const page = await browser.newPage();
  await page.emulate(puppeteer.KnownDevices["Pixel 5"]);
  await page.goto(base + "index.html?programa=syssolve&pasos=1");
  const steps = [["Escriva el No. de Ecuaciones: ", "3"], ["Escriba el No. de Iteraciones: ", "100"],
                 ["Escriba el No. de cifras significativas: ", "30"], ["x0(1) = ", "1"], ["x0(2) = ", "1"], ["x0(3) = ", "1"]];
  if (await dialogue(page, steps)) {
    await new Promise((r) => setTimeout(r, 300));
    const s = await screen(page);
    const shown = s.rows.join(" ").replace(/\s+/g, " ");
    const last = await page.evaluate(() => { const b = window.numconsole.term.buffer.active; return b.viewportY + window.numconsole.term.rows >= b.length; });
    if (!shown.includes("no hay convergencia")) fail(`the wait with the steps: the report is not in view: ${JSON.stringify(s.rows.slice(-6))}`);
    else if (!s.rows.some((r) => r.startsWith("#"))) fail("the wait with the steps: the table's heading is not in view");
    else if (last) fail("the wait with the steps: the terminal shows its last rows, not the report");
    else console.log("the wait with the steps on a phone: the report in view, the table and the prompt a scroll away");
  }
  await page.close();
}

// The screen reader's log on a phone (Pixel 5), tubelength with its steps:
// one paragraph per row of the program's, joined where the program broke it
// for the width (its title's first row, 52 characters); the table's line
// names its columns.
async function phoneLog(browser, base) {
  const page = await browser.newPage();
  await page.emulate(puppeteer.KnownDevices["Pixel 5"]);
  await page.goto(base + "index.html?programa=tubelength&pasos=1");
  if (await dialogue(page, PROGRAMS.tubelength.clean)) {
    const cols = await page.evaluate(() => window.numconsole.term.cols);
    const title = "Programa que calcula la longitud de ls tuberia de un";
    const log = await page.evaluate(() => [...document.querySelectorAll("#filas p")].map((p) => p.textContent));
    const broken = !(await screen(page)).rows.some((r) => r.includes(title));
    if (!broken) fail(`the log on a phone: at ${cols} columns the title's row is not broken, the case shows nothing`);
    else if (!log.includes(title)) fail(`the log on a phone: the title's row is not one paragraph: ${JSON.stringify(log.slice(0, 4))}`);
    const table = "Tabla de los pasos, en la terminal, con las columnas i, T, Cp, h, fT y peso.";
    if (!log.includes(table)) fail(`the log on a phone: the table's line is not '${table}': ${JSON.stringify(log.filter((t) => t.startsWith("Tabla")))}`);
    else console.log(`the log on a phone (${cols} columns): a row broken for the width one paragraph; the table's columns named`);
  }
  await page.close();
}

// The window narrowed to a phone's 360 px at syssolve's third prompt (after
// 3 and 50), then widened back at the wait: the terminal follows the window,
// and the run goes on where it stood, its screen each time the one a run at
// that size from its start leaves.
async function resizedMidRun(browser) {
  const name = "syssolve", p = PROGRAMS[name];
  const at = async (width, height) => {
    const page = await browser.newPage();
    await page.setViewport({ width, height });
    await page.goto("file://" + path.join(pageDir, "index.html") + "?programa=" + name);
    return page;
  };
  const fresh = await at(360, 740);
  if (!(await dialogue(fresh, p.clean))) return void (await fresh.close());
  const narrow = await screen(fresh);
  await fresh.close();
  const page = await at(1100, 900);
  for (const [prompt, word] of p.clean.slice(0, 2)) {
    if (!(await waitForText(page, prompt))) return void (await page.close());
    await type(page, word);
  }
  if (!(await waitForText(page, p.clean[2][0]))) return void (await page.close());
  const wide = await page.evaluate(() => window.numconsole.term.cols);
  await page.setViewport({ width: 360, height: 740 });
  await page.waitForFunction((w) => window.numconsole.term.cols < w, { timeout: 5000 }, wide).catch(() => {});
  await new Promise((r) => setTimeout(r, 300));
  if (await dialogue(page, p.clean.slice(2))) {
    const s = await screen(page);
    if (JSON.stringify(s) !== JSON.stringify(narrow)) {
      fail("narrowed at a prompt: not the screen of a run on a phone from its start");
      s.rows.forEach((r, i) => { if (r !== narrow.rows[i]) console.log(`  row ${i}: '${narrow.rows[i]}' / '${r}'`); });
    } else {
      console.log(`narrowed from ${wide} columns at a prompt: the run goes on, its screen a phone's`);
    }
    // The screen written again is not new to the screen reader's log.
    const log = await page.evaluate(() => [...document.querySelectorAll("#filas p")].map((p) => p.textContent));
    for (const row of ["Método de Newton-Raphson Modifiacado", "Escriva el No. de Ecuaciones: 3"])
      if (log.filter((t) => t === row).length !== 1) fail(`narrowed at a prompt: '${row}' is not once in the log: ${JSON.stringify(log.slice(0, 10))}`);
    await page.setViewport({ width: 1100, height: 900 });
    await page.waitForFunction((w) => window.numconsole.term.cols === w, { timeout: 5000 }, wide).catch(() => {});
    await new Promise((r) => setTimeout(r, 300));
    const back = await screen(page);
    if (JSON.stringify(back) !== JSON.stringify(cleanScreens[name])) {
      fail("widened at the wait: not the clean run's screen");
      back.rows.forEach((r, i) => { if (r !== cleanScreens[name].rows[i]) console.log(`  row ${i}: '${cleanScreens[name].rows[i]}' / '${r}'`); });
    } else {
      console.log("widened back at the wait: the clean run's screen");
    }
    await page.keyboard.press("x");
    await page.waitForFunction(() => window.numconsole.ended === 1 && window.numconsole.status === 0, { timeout: 5000 })
      .catch(() => fail("resized: a key did not end the run with status 0"));
  }
  await page.close();
}

// Keys typed in the terminal while the program is still loading (its wasm
// held back 2 s): kept, in order, for its entries, as a terminal keeps keys
// typed ahead; the run is the clean one.
async function keysWhileLoading(browser, base) {
  const name = "syssolve", p = PROGRAMS[name];
  // A context of its own: no cache or service worker of earlier visits.
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1100, height: 900 });
  await page.setRequestInterception(true);
  page.on("request", (r) => (r.url().includes(".wasm") ? setTimeout(() => r.continue(), 2000) : r.continue()));
  await page.goto(base + "index.html?programa=" + name, { waitUntil: "domcontentloaded" });
  try {
    await page.waitForFunction(() => window.numconsole && window.numconsole.term, { timeout: 20000 });
  } catch (e) {
    fail("keys typed while loading: the terminal did not open");
    await context.close();
    return;
  }
  const early = !(await screen(page)).rows.some((r) => r.includes(p.clean[0][0].trim()));
  await page.evaluate(() => window.numconsole.term.focus());
  for (const [, word] of p.clean) await type(page, word);
  if (!early) fail("keys typed while loading: the program had asked already");
  if (await waitForText(page, WAIT, 30)) {
    if (JSON.stringify(await screen(page)) !== JSON.stringify(cleanScreens[name])) fail("keys typed while loading: not the clean run's screen");
    else console.log("keys typed in the terminal while the program loads: kept for its entries, the clean run");
  }
  await context.close();
}

// A file of a program's page that does not load (xterm.js; from the file
// system, the program's one script; from a server, its loader, its wasm and
// the page's script): the page says which, below the terminal.
async function missingFiles(browser, base) {
  const name = "tubelength";
  const cases = [
    ["file:", "xterm.js"], ["file:", `${name}.wasm.js`],
    ["http:", "xterm.js"], ["http:", `${name}.wasm`], ["http:", `${name}.js`], ["http:", "page-program.js"],
  ];
  for (const [where, file] of cases) {
    // A context of its own: no service worker of an earlier test answers.
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setRequestInterception(true);
    page.on("request", (r) => (path.basename(new URL(r.url()).pathname) === file ? r.abort() : r.continue()));
    const url = where === "file:" ? "file://" + path.join(pageDir, "index.html") : base + "index.html";
    await page.goto(url + "?programa=" + name);
    const shown = await page.waitForFunction(() => !document.getElementById("fin").hidden, { timeout: 10000 })
      .then(() => page.$eval("#fin", (e) => e.textContent), () => "");
    if (!shown.startsWith("No se pudo cargar ") || !shown.includes(file))
      fail(`${file} not loaded (${where}): the page says '${shown}', not which file`);
    else console.log(`${file} not loaded (${where}): '${shown.replace(/.*\//, "")}' below the terminal`);
    await context.close();
  }
}

async function main() {
  fs.mkdirSync(screens, { recursive: true });
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  });
  try {
    for (const [name, p] of Object.entries(PROGRAMS)) {
      const url = "file://" + path.join(pageDir, "index.html") + "?programa=" + name;
      const page = await browser.newPage();
      await page.setViewport({ width: 1100, height: 900 });
      const outside = [];
      page.on("request", (r) => { if (!r.url().startsWith("file:") && !r.url().startsWith("data:")) outside.push(r.url()); });

      // Time from opening the page to the first prompt, a few loads.
      const times = [];
      for (let i = 0; i < 3; i++) {
        const start = Date.now();
        await page.goto(url);
        if (!(await waitForText(page, p.clean[0][0]))) break;
        times.push(Date.now() - start);
      }
      const size = fs.statSync(path.join(pageDir, name + ".js")).size;
      console.log(`${name}: ${name}.js ${size} bytes; first prompt after ${median(times)} ms (median of ${times.join(", ")} ms)`);

      await axe(page, `${name} before a run`);
      if (!(await listenLiveRegion(page))) fail(`${name}: no log of the program's rows for a screen reader`);
      await inputNamed(page, p.clean[0][0], name);

      // A clean run.
      if (!(await dialogue(page, p.clean))) { await page.close(); continue; }
      const clean = await screen(page);
      // The screen reader's view: the prompts with the entries, and the
      // result, as text; the rows announced each on its own.
      const texts = p.cells.map(([, , text]) => text);
      const result = texts[texts.length - 2];
      await page.waitForFunction((w) => window.announced.some((a) => a.trim() === w.trim()), { timeout: 3000 }, WAIT)
        .catch(() => {});
      const tree = squeezed(await spoken(page));
      for (const text of texts)
        if (!tree.includes(squeezed(text))) fail(`${name}: '${text}' is not in the accessibility tree`);
      // Each row a paragraph of the log of its own (the title's rows too,
      // logged before this listened), the result and a prompt announced.
      const paragraphs = await page.evaluate(() => [...document.querySelectorAll("#filas p")].map((p) => p.textContent));
      const announced = await page.evaluate(() => window.announced);
      for (const [row, where] of [[texts[0], paragraphs], [texts[1], paragraphs], [result, announced], [p.clean[1][0], announced]])
        if (!where.some((a) => squeezed(a) === squeezed(row)))
          fail(`${name}: '${row}' is not a row of its own in the log (${JSON.stringify(where.slice(0, 8))}...)`);
      if (xtermRowsSpoken(tree, clean)) fail(`${name}: the terminal's own rows are read out besides the log`);
      for (const [row, column, text] of p.cells)
        if (!clean.rows[row].startsWith(text, column))
          fail(`${name}: cell (${column}, ${row}): expected '${text}', row is '${clean.rows[row]}'`);
      const c = await cellColours(page, p.cells[0][0], p.cells[0][1]);
      if (!(c.palette && c.fg === 0 && c.bg === 15)) fail(`${name}: colours ${JSON.stringify(c)}, not black on bright white`);
      const blank = await cellColours(page, 39, 99);
      if (blank.bg !== 15) fail(`${name}: the blank screen is not bright white`);
      cleanScreens[name] = clean;
      await page.screenshot({ path: path.join(screens, name + ".png") });
      if (await page.$eval("#fin", (e) => !e.hidden)) fail(`${name}: ended before the key`);
      await page.keyboard.press("x");
      try {
        await page.waitForFunction(() => window.numconsole.ended === 1, { timeout: 5000 });
      } catch (e) {
        fail(`${name}: a key did not end the run`);
      }
      const said = await page.$eval("#fin", (e) => (e.hidden ? "" : e.textContent));
      if (!said.includes("Programa terminado.")) fail(`${name}: no 'Programa terminado.' below the terminal`);
      const status = await page.$eval("#estado", (e) => e.getAttribute("role") + ": " + e.textContent);
      if (status !== "status: Programa terminado.") fail(`${name}: the end is not announced as a status ('${status}')`);
      if ((await screen(page)).rows.some((r) => r.includes(WAIT + " x"))) fail(`${name}: the key was echoed`);

      // Again, on a clean screen, with corrections: the same screen.
      await page.click("#otra-vez");
      if (!(await waitForText(page, p.clean[0][0]))) { await page.close(); continue; }
      const fresh = await screen(page);
      if (fresh.rows.some((r) => r.includes(WAIT)) || !(await page.$eval("#fin", (e) => e.hidden)))
        fail(`${name}: 'Ejecutar de nuevo' did not start on a clean screen`);
      if (await dialogue(page, p.corrected)) {
        const corrected = await screen(page);
        if (JSON.stringify(corrected) !== JSON.stringify(clean)) {
          fail(`${name}: the corrected run's screen differs from the clean run's`);
          corrected.rows.forEach((r, i) => { if (r !== clean.rows[i]) console.log(`  row ${i}: '${clean.rows[i]}' / '${r}'`); });
        }
        await page.keyboard.press("Enter");
        try {
          await page.waitForFunction(() => window.numconsole.ended === 2 && window.numconsole.status === 0, { timeout: 5000 });
        } catch (e) {
          fail(`${name}: the second run did not end with status 0`);
        }
      }
      await axe(page, `${name} after the runs`);
      if (outside.length) fail(`${name}: the page fetched from outside: ${outside.join(" ")}`);
      await page.close();
      console.log(`${name}: done`);
    }
    const server = await serve(pageDir);
    const base = `http://127.0.0.1:${server.address().port}/`;
    try {
      await weights(browser, base);
      await offline(browser);
      await steps(browser, base);
      for (const name of Object.keys(PROGRAMS)) await spanishTable(browser, base, name);
      for (const size of ["Pixel 5", "iPhone 13", "200 %"])
        for (const name of Object.keys(PROGRAMS)) await small(browser, base, size, name);
      for (const size of ["Pixel 5", "iPhone 13"])
        for (const name of Object.keys(PROGRAMS)) await phoneSteps(browser, base, size, name);
      await plotLabels(browser, base);
      await steady(browser);
      await withoutFromBase64(browser);
      await pasted(browser);
      await pastedLong(browser);
      await editing(browser);
      await links(browser);
      await estimated(browser);
      await earlyKeys(browser, base);
      await keysWhileLoading(browser, base);
      await wideRefusal(browser);
      await resizedMidRun(browser);
      await phoneLog(browser, base);
      await resultAtWait(browser, base);
      await optionsInReach(browser, base);
      await missingFiles(browser, base);
      await unknownProgram(browser);
      await keyboardOnly(browser);
      await stepsMidRun(browser);
      await dark(browser);
    } finally {
      server.close();
    }
  } finally {
    await browser.close();
  }
  console.log(`${failures} failure(s)`);
  process.exit(failures ? 1 : 0);
}

main().catch((e) => {
  console.log("FAIL " + e.stack);
  process.exit(1);
});
