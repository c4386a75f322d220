// A run typed at the page's keyboard, again and fifty times; an unknown
// program; the keyboard alone; dark mode; forced colours.
"use strict";
const { footprint, liveMemories } = require("../steady.js");
const { path, pageDir, screens, WAIT, PROGRAMS, fail, failureCount, each, screen, cellColours, waitForText, type,
  dialogue, axe, spoken, listenLiveRegion, squeezed, xtermRowsSpoken, inputNamed, waitEnded,
  openProgram, differs } = require("../helpers.js");

// A program's page from the file system: a clean run typed at the page's
// keyboard: the form's cells, the colours (black on bright white), the
// result, the wait prompt; a key ends the run and the page says "Programa
// terminado." The prompts, the typed entries and the result are text in the
// accessibility tree, and new output reaches the live region. "Ejecutar de
// nuevo" runs it again on a clean screen; that run corrects wrong entries
// and must leave the clean run's screen. axe-core finds no violation, before
// and after the runs, and the page fetches nothing from outside. A
// screenshot of each program at its result goes to PAGE_DIR/../web-screens/.
async function run(browser, name) {
  const p = PROGRAMS[name];
  const url = "file://" + path.join(pageDir, "index.html") + "?programa=" + name;
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 900 });
  const outside = [];
  page.on("request", (r) => { if (!r.url().startsWith("file:") && !r.url().startsWith("data:")) outside.push(r.url()); });

  await page.goto(url);
  if (!(await waitForText(page, p.clean[0][0]))) return void (await page.close());

  await axe(page, `${name} before a run`);
  if (!(await listenLiveRegion(page))) fail(`${name}: no log of the program's rows for a screen reader`);
  await inputNamed(page, p.clean[0][0], name);

  // A clean run.
  if (!(await dialogue(page, p.clean))) return void (await page.close());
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
  const blank = await cellColours(page, ...(await page.evaluate(() => [window.numconsole.term.rows - 1, window.numconsole.term.cols - 1])));
  if (blank.bg !== 15) fail(`${name}: the blank screen is not bright white`);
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
  if (!(await waitForText(page, p.clean[0][0]))) return void (await page.close());
  const fresh = await screen(page);
  if (fresh.rows.some((r) => r.includes(WAIT)) || !(await page.$eval("#fin", (e) => e.hidden)))
    fail(`${name}: 'Ejecutar de nuevo' did not start on a clean screen`);
  if (await dialogue(page, p.corrected)) {
    differs(await screen(page), clean, `${name}: the corrected run`);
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

// ---- steady --------------------------------------------------------------

// The JavaScript heap in use after a collection, with the buffers it holds
// (each run's wasm memory is one).
const heapUsed = async (page) => (await footprint(page)).heap;

// An address that names no program: the list, with a line above it that
// says so, the name as text (markup in it stays text), and nothing loaded.
async function unknownProgram(browser) {
  for (const [asked, shown] of [["nonexistent", "nonexistent"], ["%3Cimg%20src%3Dx%3E", "<img src=x>"]]) {
    const page = await browser.newPage();
    await page.goto("file://" + path.join(pageDir, "index.html") + "?programa=" + asked);
    const got = await page.evaluate(() => ({
      line: document.getElementById("sin-programa") && document.getElementById("sin-programa").textContent,
      beforeList: !!document.querySelector("#sin-programa + #programas"),
      links: document.querySelectorAll("#programas a[href^=\"?programa=\"]").length,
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
    // The plot's white panel as wide as the plot, not the page.
    const widths = await page.evaluate(() => [document.getElementById("grafica").getBoundingClientRect().width,
      document.querySelector("#grafica .uplot").getBoundingClientRect().width, document.body.clientWidth]);
    if (widths[0] > widths[1] + 2) fail(`dark mode: the plot's panel is ${widths[0]} px wide, its plot ${widths[1]} px (the page ${widths[2]} px)`);
    await axe(page, "dark mode");
    await page.screenshot({ path: path.join(screens, "syssolve-dark.png"), fullPage: true });
    console.log("dark mode: the page dark, the terminal as the program draws it, axe clean");
  }
  await page.close();
}

// Forced colours (a high-contrast theme, dark): the plot's ground is the
// system's Canvas, and what its canvas draws the system's colours: every
// tick label and axis title in CanvasText, the line in LinkText, each
// different from the ground, so none vanishes.
async function forcedColours(browser) {
  const page = await browser.newPage();
  // (puppeteer's emulateMediaFeatures does not take forced-colors: the
  // protocol's own call does.)
  const cdp = await page.createCDPSession();
  await cdp.send("Emulation.setEmulatedMedia", { features: [{ name: "forced-colors", value: "active" },
                                                            { name: "prefers-color-scheme", value: "dark" }] });
  await page.setViewport({ width: 1100, height: 900 });
  await page.evaluateOnNewDocument(() => {
    const C = CanvasRenderingContext2D.prototype;
    const { fillText, stroke } = C;
    window.styles = { text: new Set(), lines: new Set() };
    C.fillText = function () { window.styles.text.add(String(this.fillStyle)); return fillText.apply(this, arguments); };
    C.stroke = function () { window.styles.lines.add(String(this.strokeStyle)); return stroke.apply(this, arguments); };
  });
  await page.goto("file://" + path.join(pageDir, "index.html") + "?programa=syssolve&pasos=1");
  if (await dialogue(page, PROGRAMS.syssolve.clean)) {
    await page.waitForFunction(() => window.numconsole.plot, { timeout: 10000 }).catch(() => fail("forced colours: no plot"));
    await new Promise((r) => setTimeout(r, 300));
    const got = await page.evaluate(() => {
      const probe = document.createElement("span");
      document.body.appendChild(probe);
      const hex = (c) => {
        const m = c.match(/\d+/g).slice(0, 3).map(Number);
        return "#" + m.map((v) => v.toString(16).padStart(2, "0")).join("");
      };
      const resolve = (name) => { probe.style.color = name; return hex(getComputedStyle(probe).color); };
      const norm = (c) => (c.startsWith("#") ? c.slice(0, 7) : hex(c));
      return { text: resolve("CanvasText"), link: resolve("LinkText"), ground: hex(getComputedStyle(document.getElementById("grafica")).backgroundColor),
               drawnText: [...window.styles.text].map(norm), drawnLines: [...window.styles.lines].map(norm) };
    });
    if (got.text === got.ground) fail(`forced colours: CanvasText is the ground's colour (${got.ground})`);
    if (!got.drawnText.length || got.drawnText.some((c) => c !== got.text))
      fail(`forced colours: the canvas's text is drawn in ${JSON.stringify(got.drawnText)}, not CanvasText ${got.text}`);
    if (!got.drawnLines.includes(got.link)) fail(`forced colours: the line is not drawn in LinkText ${got.link}: ${JSON.stringify(got.drawnLines)}`);
    if (got.drawnLines.includes(got.ground)) fail(`forced colours: a line is drawn in the ground's colour ${got.ground}`);
    if (!failureCount()) console.log(`forced colours: the plot on ${got.ground}, its text ${got.text}, its line ${got.link}`);
  }
  await page.close();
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

module.exports = [
  ...each((name) => [`${name}.web.run`, (browser) => run(browser, name)]),
  ["syssolve.web.fifty_runs", steady],
  ["web.unknown_program", unknownProgram],
  ["syssolve.web.keyboard_only", keyboardOnly],
  ["syssolve.web.dark", dark],
  ["syssolve.web.forced_colours", forcedColours],
];
