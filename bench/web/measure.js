// measure.js PAGE_DIR: the page's Lighthouse scores (its default settings: a
// mid-range phone on a slow mobile network, the page served compressed on
// loopback by tests/web/serve.js), the median of three runs for the list page
// and each program's page, and one run of each with the reader's dark
// scheme; then the time from opening each program's page from the file
// system to its first prompt, beside a floor page that loads the same
// xterm.js alone (no screen reader mode, as the page) and writes the same
// first screen, the median of fifteen loads of each, taken in turn in one
// desktop headless Chromium (after a round that is not counted: a
// browser's first loads are cold), the floor first in one round and the
// page first in the next; then a first and a second visit from the server,
// the second with the service worker the first installed, five pairs of
// each. With --prompts, the first prompts alone; with --visits, the visits
// alone; with --manuals, the manual pages' scores alone (they are among the
// pages otherwise); with --loads=N, N loads or pairs of each; with
// --runs[=N], N runs with the steps one after another (1,000 unless N is
// given), the heap and the listeners along them, alone; with --follow[=N],
// the time a field's change takes to show, alone; with --map[=N], syssolve's
// map as a picture, alone.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFile } = require("child_process");
const { promisify } = require("util");
const { serve, gzip } = require("../../tests/web/serve.js");
const puppeteer = require("puppeteer-core");
const facts = require("../../web/build/facts.js");

const pageDir = path.resolve(process.argv.slice(2).find((a) => !a.startsWith("--")) || "build-web/web");
const chromium = process.env.CHROME_PATH || "/usr/bin/chromium";
const FLAGS = ["--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
               "--disable-background-networking", "--disable-component-update", "--disable-sync"];
const lighthouse = path.join(__dirname, "node_modules", ".bin", "lighthouse");
// Five loads of each, the medians of which moved by ±0.1 from round to round
// on a quiet machine, leave the page's ratio to the floor's to chance; the
// visits take longer and vary less.
const GIVEN = Number((process.argv.find((a) => a.startsWith("--loads=")) || "").slice(8)) || null;
const PROMPT_LOADS = GIVEN || 15;
const VISITS = GIVEN || 5;

// Each program's first screen, as [column, row, text]: the rows of its
// screen above its first prompt, and the prompt (from its program.json).
const FIRST = Object.fromEntries(facts.programs().map((name) => {
  const f = facts.load(name);
  const prompt = f.dialogue[0][0];
  const at = f.cells.find(([, , text]) => text.startsWith(prompt));
  return [name, [...f.cells.filter(([row]) => row < at[0]).map(([row, column, text]) => [column, row, text]),
                 [at[1], at[0], prompt]]];
}));

function median(xs) {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
}

function transferred(files) {
  return files.reduce((sum, f) => sum + gzip(fs.readFileSync(path.join(pageDir, f))).length, 0);
}

async function scores(base, dark, floorBase, only) {
  const manuals = Object.keys(FIRST).map((n) => [`manual de ${n}`, `manual-${n}.html`]);
  const pages = only === "manuals" ? manuals
    : [["lista", "index.html"], ...Object.keys(FIRST).map((n) => [n, `index.html?programa=${n}`]), ...manuals];
  // What xterm.js alone costs a page that loads it as the program pages do.
  if (floorBase && !dark) pages.push(["floor (xterm.js alone, loaded after the page)", "floor-async.html?programa=syssolve", floorBase]);
  const rows = [];
  for (const [label, url, from] of pages) {
    const runs = [];
    for (let i = 0; i < (dark ? 1 : 3); i++) {
      const flags = dark ? [...FLAGS, "--blink-settings=preferredColorScheme=0"] : FLAGS;
      const out = path.join(os.tmpdir(), `lighthouse-${process.pid}.json`);
      // Not a synchronous call: the server answers from this process.
      await promisify(execFile)(lighthouse, [(from || base) + url, "--quiet", "--output=json", `--output-path=${out}`,
                                             `--chrome-flags=${flags.join(" ")}`],
                                { env: { ...process.env, CHROME_PATH: chromium } });
      const r = JSON.parse(fs.readFileSync(out, "utf8"));
      fs.unlinkSync(out);
      const c = r.categories;
      runs.push({
        performance: c.performance.score * 100, accessibility: c.accessibility.score * 100,
        "best-practices": c["best-practices"].score * 100, seo: c.seo.score * 100,
        tbt: r.audits["total-blocking-time"].numericValue, lcp: r.audits["largest-contentful-paint"].numericValue,
        bytes: r.audits["total-byte-weight"].numericValue,
      });
    }
    const m = (k) => median(runs.map((x) => x[k]));
    rows.push([label, m("performance"), m("accessibility"), m("best-practices"), m("seo"),
               Math.round(m("tbt")), Math.round(m("lcp")), (m("bytes") / 1024).toFixed(1)]);
  }
  console.log(dark ? "\nLighthouse with prefers-color-scheme: dark (one run)" : "Lighthouse (median of 3; phone, slow mobile network)");
  console.log("| page | performance | accessibility | best practices | SEO | blocking ms | LCP ms | KiB |");
  console.log("|---|---|---|---|---|---|---|---|");
  for (const r of rows) console.log(`| ${r.join(" | ")} |`);
}

function floorPage(dir) {
  fs.copyFileSync(path.join(pageDir, "xterm.js"), path.join(dir, "xterm.js"));
  // (The page holds the same style.)
  fs.copyFileSync(path.join(__dirname, "../../web/node_modules/@xterm/xterm/css/xterm.css"), path.join(dir, "xterm.css"));
  const html = `<!DOCTYPE html><html lang="es"><head><meta charset="utf-8"><title>floor</title>
<meta name="viewport" content="width=device-width, initial-scale=1">
<link rel="stylesheet" href="xterm.css"></head><body><h1>M\u00e9todos num\u00e9ricos en la consola</h1><div id="terminal"></div>
<script src="xterm.js"></script><script>
performance.mark("numconsole:xterm");
const { Terminal } = document.querySelector('script[src="xterm.js"]').exports; // handed over as the page's is
const FIRST = ${JSON.stringify(FIRST)};
const rows = FIRST[new URLSearchParams(location.search).get("programa")];
const term = new Terminal({ cols: 100, rows: 40, convertEol: true,
  theme: { brightWhite: "#ffffff", black: "#000000", cursor: "#000000", cursorAccent: "#ffffff" } });
term.open(document.getElementById("terminal"));
term.focus();
term.write("\\x1b[H\\x1b[2J\\x1b[30;107m\\x1b[2J" + rows.map(([c, l, t]) => \`\\x1b[\${l + 1};\${c + 1}H\${t}\`).join(""),
  () => performance.mark("numconsole:prompt"));
window.numconsole = { term };
</script></body></html>`;
  fs.writeFileSync(path.join(dir, "floor.html"), html);
  // The same, with xterm.js loaded after the page has shown, as page.js does.
  const later = html.replace('<script src="xterm.js"></script><script>',
    '<script>const s = document.createElement("script"); s.src = "xterm.js"; s.onload = () => {')
    .replace("window.numconsole = { term };", "window.numconsole = { term }; }; document.head.appendChild(s);");
  fs.writeFileSync(path.join(dir, "floor-async.html"), later);
  return path.join(dir, "floor.html");
}

async function firstPrompts() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "floor-"));
  const floor = floorPage(dir);
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: FLAGS.slice(1) });
  const times = {}, steps = {};
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1100, height: 900 });
    async function load(url, prompt) {
      const start = Date.now();
      await page.goto(url);
      await page.waitForFunction((prompt) => {
        const t = window.numconsole && window.numconsole.term;
        if (!t) return false;
        const b = t.buffer.active;
        return b.getLine(b.viewportY + 6).translateToString(true).includes(prompt);
      }, { polling: 5, timeout: 20000 }, prompt.trimEnd());
      return Date.now() - start;
    }
    // Each page's marks of its start (load.js, program.js; the floor's own).
    const marked = async (key) => {
      const marks = await page.evaluate(() => performance.getEntriesByType("mark")
        .filter((m) => m.name.startsWith("numconsole:")).map((m) => [m.name.slice(11), m.startTime]));
      for (const [step, at] of marks) ((steps[key] ||= {})[step] ||= []).push(at);
    };
    for (let i = -1; i < PROMPT_LOADS; i++) {
      for (const [name, rows] of Object.entries(FIRST)) {
        const prompt = rows[rows.length - 1][2];
        const pair = [["floor " + name, `file://${floor}?programa=${name}`],
                      [name, `file://${pageDir}/index.html?programa=${name}`]];
        for (const [key, url] of i % 2 ? pair : pair.reverse()) {
          const ms = await load(url, prompt);
          if (i < 0) continue; // the round not counted
          (times[key] ||= []).push(ms);
          await marked(key);
        }
      }
    }
  } finally {
    await browser.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
  console.log(`\nFirst prompt from the file system (desktop headless Chromium, median of ${PROMPT_LOADS} loads taken in turn)`);
  console.log("| program | floor ms | page ms | page / floor |");
  console.log("|---|---|---|---|");
  for (const name of Object.keys(FIRST)) {
    const f = median(times["floor " + name]);
    const p = median(times[name]);
    console.log(`| ${name} | ${f} (${times["floor " + name].join(", ")}) | ${p} (${times[name].join(", ")}) | ${(p / f).toFixed(2)} |`);
  }
  // Where the time goes: each step's mark, from the page's start (median ms).
  const order = ["xterm", "wasm", "loaded", "terminal", "instance", "prompt"];
  console.log("\nThe page's start, ms from its start to each step (median of the same loads; the floor's xterm.js in, and its prompt written)");
  console.log(`| program | ${order.join(" | ")} |`);
  console.log(`|---|${order.map(() => "---|").join("")}`);
  for (const name of Object.keys(FIRST).flatMap((n) => ["floor " + n, n])) {
    const at = steps[name] || {};
    console.log(`| ${name} | ${order.map((s) => (at[s] ? Math.round(median(at[s])) : "–")).join(" | ")} |`);
  }
}

// A first visit and a second one, each in a tab of its own, in a browser
// context of its own for each pair: the first prompt (its mark, from the
// page's start) with the network as it is on loopback and as Lighthouse's
// slow mobile network has it (150 ms, 1.6 Mbit/s down, 750 kbit/s up). The
// server sends Cache-Control: no-cache, so the first visit fetches every
// file and the second gets them from the service worker's cache.
async function visits() {
  const server = await serve(pageDir);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: FLAGS.slice(1) });
  const slow = { download: (1.6 * 1024 * 1024) / 8, upload: (750 * 1024) / 8, latency: 150 };
  const rows = new Map(); // "name network": { name, network, first: [ms], second: [ms] }
  try {
    for (let i = 0; i < VISITS; i++) {
      for (const [network, conditions] of [["loopback", null], ["slow mobile", slow]]) {
        for (const name of Object.keys(FIRST)) {
          const key = `${name} ${network}`;
          if (!rows.has(key)) rows.set(key, { name, network, first: [], second: [] });
          const context = await browser.createBrowserContext();
          for (const visit of ["first", "second"]) {
            const page = await context.newPage();
            await page.setViewport({ width: 1100, height: 900 });
            if (conditions) await page.emulateNetworkConditions(conditions);
            await page.goto(`${base}index.html?programa=${name}`);
            await page.waitForFunction(() => performance.getEntriesByName("numconsole:prompt").length,
                                       { polling: 5, timeout: 60000 });
            rows.get(key)[visit].push(await page.evaluate(() => performance.getEntriesByName("numconsole:prompt")[0].startTime));
            // The worker is registered a second after the first prompt; the
            // second visit comes once it is active.
            if (visit === "first") await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
            await page.close();
          }
          await context.close();
        }
      }
    }
  } finally {
    await browser.close();
    server.close();
  }
  console.log(`\nFirst and second visit from the server, first prompt in ms from the page's start (median of ${VISITS} pairs)`);
  console.log("| program | network | first visit | second visit (service worker) | second / first |");
  console.log("|---|---|---|---|---|");
  for (const { name, network, first, second } of rows.values()) {
    const f = median(first), s = median(second);
    console.log(`| ${name} | ${network} | ${Math.round(f)} | ${Math.round(s)} | ${(s / f).toFixed(2)} |`);
  }
}

// A first visit on a slow phone: a Pixel 5 with its CPU 4 times slower and
// Chromium's Slow 4G preset, each load in a fresh browser context (nothing
// cached), the floor page (xterm.js alone, writing the same form) and the
// program's page in turn, from the server; the first prompt on the screen,
// in ms from the navigation's start, the median of the loads.
async function slowPhone() {
  const server = await serve(pageDir);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "floor-"));
  floorPage(dir);
  const floorServer = await serve(dir);
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: FLAGS.slice(1) });
  const loads = GIVEN || 5;
  const times = {};
  try {
    for (let i = 0; i < loads; i++) {
      for (const name of Object.keys(FIRST)) {
        const rows = FIRST[name];
        const prompt = rows[rows.length - 1][2].trimEnd();
        for (const [key, url] of [["floor " + name, `http://127.0.0.1:${floorServer.address().port}/floor.html?programa=${name}`],
                                  [name, `http://127.0.0.1:${server.address().port}/index.html?programa=${name}`]]) {
          const context = await browser.createBrowserContext();
          const page = await context.newPage();
          await page.emulate(puppeteer.KnownDevices["Pixel 5"]);
          await page.emulateCPUThrottling(4);
          await page.emulateNetworkConditions(puppeteer.PredefinedNetworkConditions["Slow 4G"]);
          await page.goto(url, { waitUntil: "commit" }).catch(() => page.goto(url));
          // The prompt is on the screen once the page's first screen holds
          // it, or the terminal does (the floor has only the terminal): the
          // marks each sets when it has written it (both are painted at the
          // next frame). A poll from outside would see them late: on the
          // slowed phone the page's tasks hold its timers back.
          await page.waitForFunction(() => performance.getEntriesByName("numconsole:prompt").length,
                                     { polling: 10, timeout: 60000 });
          const [first, terminal] = await page.evaluate((prompt) => {
            const pre = document.querySelector("pre.primera-pantalla");
            const mark = (n) => (performance.getEntriesByName(n)[0] || {}).startTime;
            const shown = mark("numconsole:first-screen");
            // (the first screen is checked while it stands: it may be gone)
            if (pre && !pre.textContent.includes(prompt)) throw new Error("a first screen without the first prompt");
            return [shown, mark("numconsole:prompt")];
          }, prompt);
          (times[key] ||= []).push(first == null ? terminal : Math.min(first, terminal)); // (undefined comes back null)
          if (key === name) (times["terminal " + name] ||= []).push(terminal);
          await context.close();
        }
      }
    }
  } finally {
    await browser.close();
    server.close();
    floorServer.close();
    fs.rmSync(dir, { recursive: true, force: true });
  }
  console.log(`\nA first visit on a slow phone (Pixel 5, CPU 4x slower, Slow 4G, fresh contexts), first prompt in ms (median of ${loads})`);
  console.log("| program | floor | page | page / floor | the page's terminal's prompt |");
  console.log("|---|---|---|---|---|");
  for (const name of Object.keys(FIRST)) {
    const f = median(times["floor " + name]), p = median(times[name]), t = median(times["terminal " + name]);
    console.log(`| ${name} | ${Math.round(f)} | ${Math.round(p)} | ${(p / f).toFixed(2)} | ${Math.round(t)} |`);
  }
}

// Runs with the steps, one after another, on tubelength's page from the file
// system (bench/web/run --runs=N, 1,000 unless N is given): after the 10th
// run, then after every hundredth and the last, the heap after a forced
// collection, and of it what is not compiled code (which V8 adds to over
// the first hundreds of runs as functions turn hot, whatever the page
// keeps), the event listeners and the DOM nodes.
async function runs(count) {
  const { runsWithSteps, compiledCode } = require("../../tests/web/steady.js");
  const name = "tubelength";
  const words = facts.load(name).dialogue.map(([, w]) => w);
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: FLAGS.slice(1) });
  const rows = [];
  try {
    const page = await browser.newPage();
    await page.setViewport({ width: 1100, height: 900 });
    await page.goto("file://" + path.join(pageDir, "index.html") + `?programa=${name}&pasos=1`);
    await page.waitForFunction(() => window.numconsole && window.numconsole.term, { timeout: 20000 });
    const started = Date.now();
    let spent = 0; // in the measures, not the runs
    await runsWithSteps(page, words, count, (run) => run === 10 || run % 100 === 0 || run === count, async (run, f) => {
      const from = Date.now();
      const code = await compiledCode(page);
      spent += Date.now() - from;
      rows.push([run, f, f.heap - code, (Date.now() - started - spent) / run]);
    });
  } finally {
    await browser.close();
  }
  const [, first, firstData] = rows[0];
  const mib = (b) => (b / 1048576).toFixed(2);
  console.log(`\n${count} runs of ${name} with the steps ("Ejecutar de nuevo" between), after a forced collection`);
  console.log("| after run | heap (MiB) | / after 10 | heap less compiled code (MiB) | / after 10 | listeners | DOM nodes | ms a run |");
  console.log("|---|---|---|---|---|---|---|---|");
  for (const [run, f, data, ms] of rows)
    console.log(`| ${run} | ${mib(f.heap)} | ${(f.heap / first.heap).toFixed(3)} | ${mib(data)} | ${(data / firstData).toFixed(3)} | ` +
                `${f.listeners} | ${f.nodes} | ${Math.round(ms)} |`);
}

// The time a change of a field takes to show (bench/web/run --follow[=N]):
// on each program's page from the file system at its clean run's wait, the
// field `FOLLOWED[name]` stepped with Up N times (20 unless N is given), one
// change at a time; from the change (the page's mark numconsole:cambio) to
// the run's result, estimate and plot drawn (numconsole:siguio), and to the
// next frame after it; on a laptop's window and on a Pixel 5 with the CPU
// 4x slower, with the options each program has for it.
const FOLLOWED = { tubelength: 2, syssolve: 3, slopetab: 6 };
async function follow(count) {
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: FLAGS.slice(1) });
  const rows = [];
  try {
    for (const [device, slower] of [["laptop", 1], ["Pixel 5, CPU 4x", 4]]) {
      for (const name of Object.keys(FOLLOWED)) {
        const f = facts.load(name);
        for (const boxes of ["", f.steps ? "&pasos=1" + (f.error ? "&error=1" : "") : null, "&orden=1"]) {
          if (boxes === null) continue;
          const page = await browser.newPage();
          if (slower > 1) await page.emulate(puppeteer.KnownDevices["Pixel 5"]);
          else await page.setViewport({ width: 1366, height: 900 });
          const words = f.dialogue.map(([, w]) => w).join("+");
          await page.goto("file://" + path.join(pageDir, "index.html") + `?programa=${name}&datos=${words}${boxes}`);
          await page.waitForSelector("#datos:not([hidden])", { timeout: 30000 });
          await page.emulateCPUThrottling(slower);
          await page.focus(`#campo-${FOLLOWED[name]}`);
          const shown = [], painted = [];
          for (let k = 0; k < count; k++) {
            const before = await page.evaluate(() => performance.getEntriesByName("numconsole:siguio").length);
            await page.keyboard.press("ArrowUp");
            const [followed, frame] = await page.evaluate((before) => new Promise((resolve) => {
              const check = () => {
                const done = performance.getEntriesByName("numconsole:siguio");
                if (done.length <= before) return void setTimeout(check, 2);
                const at = performance.getEntriesByName("numconsole:cambio").pop().startTime;
                requestAnimationFrame(() => resolve([done[done.length - 1].startTime - at, performance.now() - at]));
              };
              check();
            }), before);
            shown.push(followed);
            painted.push(frame);
          }
          rows.push([device, name, boxes.replace(/&/g, " ").replace(/=1/g, "").trim() || "none", median(shown), median(painted), Math.max(...painted)]);
          await page.close();
        }
      }
    }
  } finally {
    await browser.close();
  }
  console.log(`\nA field changed with Up, ${count} times each: ms to the result, estimate and plot drawn, and to the next frame`);
  console.log("| device | program | options | drawn (median) | next frame (median) | next frame (most) |");
  console.log("|---|---|---|---|---|---|");
  for (const [device, name, boxes, shown, painted, most] of rows)
    console.log(`| ${device} | ${name} | ${boxes} | ${shown.toFixed(1)} | ${painted.toFixed(1)} | ${most.toFixed(1)} |`);
}

// syssolve's map as a picture of 200 x 200 starts (bench/web/run --map[=N]):
// from the run's wait (the page's mark numconsole:mapa-inicio) to the
// picture whole (numconsole:mapa), and the page's longest task meanwhile,
// for N loads (5 unless N is given) on a laptop's window and on a Pixel
// 5 with the CPU 4x slower, from (1, 1, 1) and from (5, 5, 1) with ni = 10
// (whose starts mostly run all 11 updates).
async function mapPicture(count) {
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args: FLAGS.slice(1) });
  const rows = [];
  try {
    for (const [device, slower] of [["laptop", 1], ["Pixel 5, CPU 4x", 4]]) {
      for (const data of ["3+50+6+1+1+1", "3+10+6+5+5+1"]) {
        const took = [], longest = [];
        for (let k = 0; k < count; k++) {
          const page = await browser.newPage();
          if (slower > 1) await page.emulate(puppeteer.KnownDevices["Pixel 5"]);
          else await page.setViewport({ width: 1366, height: 900 });
          await page.emulateCPUThrottling(slower);
          await page.evaluateOnNewDocument(() => {
            window.tasks = [];
            new PerformanceObserver((list) => window.tasks.push(...list.getEntries().map((e) => [e.startTime, e.duration])))
              .observe({ type: "longtask", buffered: true });
          });
          await page.goto("file://" + path.join(pageDir, "index.html") + `?programa=syssolve&datos=${data}&mapa=1`);
          await page.waitForFunction(() => performance.getEntriesByName("numconsole:mapa").length, { timeout: 60000, polling: 50 });
          await new Promise((r) => setTimeout(r, 100)); // (the observer's last entries)
          const [t, l] = await page.evaluate(() => {
            const from = performance.getEntriesByName("numconsole:mapa-inicio")[0].startTime;
            return [performance.getEntriesByName("numconsole:mapa")[0].startTime - from,
                    Math.max(0, ...window.tasks.filter(([at]) => at >= from).map(([, d]) => d))];
          });
          took.push(t);
          longest.push(l);
          await page.close();
        }
        rows.push([device, data, median(took), Math.max(...took), Math.max(...longest)]);
      }
    }
  } finally {
    await browser.close();
  }
  console.log(`\nsyssolve's map as a picture of 200 x 200 starts, ${count} loads each: ms from the wait to the picture whole`);
  console.log("| device | run | picture (median) | picture (most) | the page's longest task meanwhile (most) |");
  console.log("|---|---|---|---|---|");
  for (const [device, data, t, most, l] of rows)
    console.log(`| ${device} | ${data.replace(/\+/g, " ")} | ${Math.round(t)} | ${Math.round(most)} | ${Math.round(l)} |`);
}

async function main() {
  const asked = process.argv.find((a) => a === "--runs" || a.startsWith("--runs="));
  if (asked) return runs(Number(asked.slice(7)) || 1000);
  const following = process.argv.find((a) => a === "--follow" || a.startsWith("--follow="));
  if (following) return follow(Number(following.slice(9)) || 20);
  const mapped = process.argv.find((a) => a === "--map" || a.startsWith("--map="));
  if (mapped) return mapPicture(Number(mapped.slice(6)) || 5);
  // A program's page loads page-program.js too (where the build has one).
  const page = ["index.html"]; // (its style in it)
  const programPage = page.concat(fs.existsSync(path.join(pageDir, "page-program.js")) ? ["page-program.js"] : []);
  console.log("Bytes sent compressed (gzip -9): list page " + transferred(page) + "; program pages " +
              Object.keys(FIRST).map((n) => `${n} ` + transferred(programPage.concat(["xterm.js", n + ".js",
                                                                                     n + ".wasm"]))).join(", "));
  console.log("Manual pages, compressed: " + Object.keys(FIRST).map((n) => `${n} ${transferred([`manual-${n}.html`])}`).join(", "));
  if (process.argv.includes("--visits")) return visits();
  if (process.argv.includes("--slow-phone")) return slowPhone();
  if (process.argv.includes("--manuals")) {
    const server = await serve(pageDir);
    try {
      await scores(`http://127.0.0.1:${server.address().port}/`, false, null, "manuals");
      await scores(`http://127.0.0.1:${server.address().port}/`, true, null, "manuals");
    } finally {
      server.close();
    }
    return;
  }
  if (!process.argv.includes("--prompts")) {
    const server = await serve(pageDir);
    const dir = fs.mkdtempSync(path.join(os.tmpdir(), "floor-"));
    floorPage(dir);
    const floorServer = await serve(dir);
    try {
      await scores(`http://127.0.0.1:${server.address().port}/`, false, `http://127.0.0.1:${floorServer.address().port}/`);
      await scores(`http://127.0.0.1:${server.address().port}/`, true);
    } finally {
      server.close();
      floorServer.close();
      fs.rmSync(dir, { recursive: true, force: true });
    }
  }
  await firstPrompts();
  if (!process.argv.includes("--prompts")) await visits();
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
