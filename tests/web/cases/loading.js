// What each page loads and sends; offline, installable, and a rebuild; the
// wasm from the file system without fromBase64; keys typed while a program
// loads; a file that does not load.
"use strict";
const { fs, path, serve, gzip, facts, pageDir, WAIT, PROGRAMS, fail, each, bufferRows, screen,
  waitForText, type, dialogue, axe, cleanScreen, differs } = require("../helpers.js");

// ---- weight: what each page sends, compressed as the server sends it ------

const LIST_MOST = 60 * 1024;

const PROGRAM_MOST = 200 * 1024;

// Each wasm was 144-158 KB with the C++ streams, 64-78 KB without them
// (console_out): their locale (money, time and wide characters) was most of
// it, which a phone fetches before the first prompt. The locale's month
// names are in a wasm that links it.
const WASM_MOST = 100 * 1000;
const LOCALE_MARK = "January";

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
  // (its style is in index.html)
  if (own.join(" ") !== "index.html")
    fail(`the list page loaded ${list.list.join(" ")}, not only index.html`);
  if (listBytes > LIST_MOST) fail(`the list page sends ${listBytes} bytes, more than ${LIST_MOST}`);
  await axe(list.page, "the list page");
  await list.page.close();
  console.log(`list page: ${listBytes} bytes compressed (${list.list.join(", ")})`);
  for (const name of Object.keys(PROGRAMS)) {
    const program = fs.readFileSync(path.join(pageDir, name + ".wasm"));
    const wasm = program.length;
    if (wasm > WASM_MOST) fail(`${name}.wasm is ${wasm} bytes, more than ${WASM_MOST}`);
    if (program.includes(LOCALE_MARK))
      fail(`${name}.wasm links the C++ streams' locale (it holds "${LOCALE_MARK}")`);
    const p = await loaded(browser, base + "index.html?programa=" + name,
                           (page) => waitForText(page, PROGRAMS[name].clean[0][0]));
    const expected = ["index.html", "page-program.js", "xterm.js", name + ".js",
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

// ---- offline ----------------------------------------------------------------

// Offline and installable, from a copy of the page served with
// Cache-Control: no-cache, in a browser context of its own: the manifest
// (names, icons of 192 and 512 pixels, start URL, standalone, theme colour);
// after a first visit the service worker is active; then, with the server
// stopped, each program runs end to end, with the steps (the plot drawn) and
// without, and a manual page opens from the list; after a rebuild that changes syssolve.wasm (a custom section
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
    // A manual page, opened from the list as its link names it.
    const list = await context.newPage();
    await list.goto(base + "index.html").catch((e) => fail(`offline, the list: ${e.message}`));
    const manual = await list.$eval('a[href^="manual-syssolve.html"]', (a) => a.href).catch(() => null);
    if (!manual) fail("offline: no link to syssolve's manual in the list");
    else {
      await list.goto(manual).catch((e) => fail(`offline, syssolve's manual: ${e.message}`));
      const sections = await list.$$eval("h2", (hs) => hs.map((h) => h.textContent));
      if (!sections.includes("NOMBRE")) fail(`offline: syssolve's manual is not there (${await list.title()})`);
      else console.log("offline: syssolve's manual opens from the list");
    }
    // By its plain name, as a course page would link it.
    await list.goto(base + "manual-syssolve.html").catch((e) => fail(`offline, manual-syssolve.html: ${e.message}`));
    const plain = await list.$$eval("h2", (hs) => hs.map((h) => h.textContent)).catch(() => []);
    if (!plain.includes("NOMBRE")) fail(`offline: manual-syssolve.html is not the manual (${await list.title()})`);
    else console.log("offline: manual-syssolve.html, by its plain name, is the manual");
    await list.close();
    // The rebuild: a custom section (id 0, its name "rebuilt", no payload)
    // at the end of the wasm changes its bytes, not what it does.
    const wasm = path.join(dir, "syssolve.wasm");
    fs.appendFileSync(wasm, Buffer.from([0, 8, 7, ...Buffer.from("rebuilt")]));
    const rebuilt = require("child_process").spawnSync(process.execPath,
      [path.join(facts.ROOT, "web", "build", "offline.js"), path.join(dir, "index.html"), dir], { encoding: "utf8" });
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

// Offline after any visit, and a build kept only whole and only as itself:
// a copy of the page behind a server whose faults each step sets, in a
// browser context of its own (a fresh profile).
//   a complete link, never typed at: the worker is registered once the run
//     has started; with the network gone, a reload is the kept page, which
//     runs the link to its result again;
//   the server answering 500, then 503, for a page it has kept (a program's
//     page, a manual): the kept page;
//   a new build given to the server file by file, one file missing (a
//     404), then syssolve.wasm still the build before's under the new name:
//     each time the new worker's install fails, and the build before stays,
//     its cache whole and no other;
//   the new build whole: installed, its cache holding every file it lists.
async function offlineVisits(browser) {
  const dir = fs.mkdtempSync(path.join(require("os").tmpdir(), "page-"));
  fs.cpSync(pageDir, dir, { recursive: true });
  let fault = null;
  const server = await serve(dir, 0, "127.0.0.1", (req, res) => (fault ? fault(req, res) : false));
  const base = `http://127.0.0.1:${server.address().port}/`;
  const context = await browser.createBrowserContext();
  const listed = (file) => JSON.parse(fs.readFileSync(file, "utf8").match(/JSON\.parse\('([^']*)'\)/)[1]);
  const version = (file) => fs.readFileSync(file, "utf8").match(/const VERSION = "(\w+)"/)[1];
  // The worker's registration, its caches and how many files each holds.
  const state = (page) => page.evaluate(async () => {
    const registrations = await navigator.serviceWorker.getRegistrations();
    const names = await caches.keys();
    const held = {};
    for (const name of names) held[name] = (await (await caches.open(name)).keys()).length;
    return { registered: registrations.length, held };
  });
  // A new sw.js asked for, and its install over (installed or failed).
  const updated = (page) => page.evaluate(async () => {
    const registration = await navigator.serviceWorker.getRegistration();
    await registration.update().catch(() => {});
    for (let i = 0; i < 300 && registration.installing; i++) await new Promise((r) => setTimeout(r, 50));
    return { installing: !!registration.installing, waiting: !!registration.waiting };
  });
  try {
    const oldVersion = version(path.join(dir, "sw.js")), oldFiles = listed(path.join(dir, "sw.js"));
    const page = await context.newPage();
    await page.setViewport({ width: 1100, height: 900 });
    const link = base + "index.html?programa=syssolve&datos=3+50+6+1+1+1";
    await page.goto(link);
    const result = PROGRAMS.syssolve.result;
    if (!(await waitForText(page, result))) return;
    const active = await page.waitForFunction(() => navigator.serviceWorker.controller ||
      navigator.serviceWorker.getRegistrations().then((r) => r.length && r[0].active && r[0].active.state === "activated"),
    { timeout: 20000 }).then(() => true, () => false);
    if (!active) return void fail(`a complete link: no service worker after the run (${JSON.stringify(await state(page))})`);
    let s = await state(page);
    if (s.held["numconsole-" + oldVersion] !== oldFiles.length) fail(`a complete link: the cache holds ${JSON.stringify(s.held)}, not ${oldFiles.length} files`);
    fault = (req) => (req.socket.destroy(), true); // the network gone
    await page.reload().catch((e) => fail(`a complete link, offline: ${e.message}`));
    if (await waitForText(page, result)) console.log("a complete link: the worker registered, offline the kept page runs it again");

    for (const status of [500, 503]) {
      fault = (req, res) => (res.writeHead(status, { "Content-Type": "text/plain" }), res.end("down"), true);
      for (const [address, shows] of [[`index.html?programa=tubelength`, PROGRAMS.tubelength.clean[0][0]], ["manual-syssolve.html", "NOMBRE"]]) {
        const p = await context.newPage();
        const response = await p.goto(base + address).catch((e) => fail(`${address} at a ${status}: ${e.message}`));
        const text = await p.evaluate(() => document.body.innerText).catch(() => "");
        const shown = shows === "NOMBRE" ? text.includes(shows) : await waitForText(p, shows);
        if (!response || response.status() !== 200 || !shown) fail(`${address} at a ${status}: status ${response && response.status()}, not the kept page`);
        else console.log(`${address} while the server answers ${status}: the kept page`);
        await p.close();
      }
    }
    fault = null;

    // The new build: syssolve.wasm changed (a custom section at its end),
    // offline.js run again; then the old wasm back in its place.
    const wasm = path.join(dir, "syssolve.wasm"), oldWasm = fs.readFileSync(wasm);
    fs.appendFileSync(wasm, Buffer.from([0, 8, 7, ...Buffer.from("rebuilt")]));
    const rebuilt = require("child_process").spawnSync(process.execPath,
      [path.join(facts.ROOT, "web", "build", "offline.js"), path.join(dir, "index.html"), dir], { encoding: "utf8" });
    if (rebuilt.status !== 0) return void fail(`offline.js: ${rebuilt.stderr}`);
    const newWasm = fs.readFileSync(wasm), newVersion = version(path.join(dir, "sw.js"));
    const plot = path.join(dir, "plot.js"), plotBytes = fs.readFileSync(plot);
    for (const [what, deploy] of [["plot.js missing", () => fs.rmSync(plot)],
      ["syssolve.wasm of the build before", () => (fs.writeFileSync(plot, plotBytes), fs.writeFileSync(wasm, oldWasm))]]) {
      deploy();
      const u = await updated(page);
      s = await state(page);
      const only = JSON.stringify({ ["numconsole-" + oldVersion]: oldFiles.length });
      if (u.waiting || JSON.stringify(s.held) !== only) fail(`a new build, ${what}: ${u.waiting ? "installed, " : ""}caches ${JSON.stringify(s.held)}, not ${only}`);
      else console.log(`a new build, ${what}: not installed, the build before kept whole`);
    }
    fs.writeFileSync(wasm, newWasm);
    const u = await updated(page);
    s = await state(page);
    const newFiles = listed(path.join(dir, "sw.js")).length;
    if (!u.waiting || s.held["numconsole-" + newVersion] !== newFiles) fail(`the new build whole: ${u.waiting ? "" : "not installed, "}caches ${JSON.stringify(s.held)}`);
    else console.log(`the new build whole: installed, its ${newFiles} files kept`);
  } finally {
    await context.close();
    await new Promise((resolve) => { server.close(resolve); server.closeAllConnections(); });
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// From the file system, a browser without Uint8Array.fromBase64 decodes the
// program's bytes as a data: URL: each program still runs to its result.
async function withoutFromBase64(browser, name) {
  const p = PROGRAMS[name];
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

// Keys typed in the terminal while the program is still loading (its wasm
// held back 2 s): kept, in order, for its entries, as a terminal keeps keys
// typed ahead; the run is the clean one.
async function keysWhileLoading(browser, base) {
  const name = "syssolve", p = PROGRAMS[name], clean = await cleanScreen(browser, name);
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
    if (!differs(await screen(page), clean, "keys typed while loading")) console.log("keys typed in the terminal while the program loads: kept for its entries, the clean run");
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

module.exports = [
  ["web.weights", weights],
  ["web.offline", offline],
  ["web.offline_visits", offlineVisits],
  ...each((name) => [`${name}.web.without_from_base64`, (browser) => withoutFromBase64(browser, name)]),
  ["syssolve.web.keys_while_loading", keysWhileLoading],
  ["tubelength.web.missing_files", missingFiles],
];
