// What the browser cases share: the page's folder, each program's facts,
// the browser, and the helpers that read the terminal, type into it and
// check a run. A case is a function (browser, base) that calls fail() for
// each fault it finds; base is the address of the page on a compressing
// static server (tests/web/serve.js), beside its folder on the file system.
"use strict";
const fs = require("fs");
const path = require("path");
const puppeteer = require("puppeteer-core");
const { AxePuppeteer } = require("@axe-core/puppeteer");
const { serve, gzip } = require("./serve.js");
const facts = require("../../web/build/facts.js");

const pageDir = path.resolve(process.argv[2] || ".");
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

// With `across`, the text may go on from row to row at any width (a refusal
// with its hint, broken between words at the form's cells).
async function waitForText(page, text, seconds = 20, across = false) {
  try {
    await page.waitForFunction((text, across) => {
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
      return (across || t.cols < 80) && all.includes(text.replace(/ /g, ""));
    }, { timeout: seconds * 1000, polling: 20 }, text.trimEnd(), across);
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

// A program's page at 1100x900 from the file system, at its first prompt;
// null (and a failure) if it never asks.

async function openProgram(browser, name) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 900 });
  await page.goto("file://" + path.join(pageDir, "index.html") + "?programa=" + name);
  return (await waitForText(page, PROGRAMS[name].clean[0][0])) ? page : (await page.close(), null);
}

// The screen at the wait of a clean run typed in a page of its own, as
// openProgram opens it; once per program and case.
const cleanScreens = {};
async function cleanScreen(browser, name) {
  if (!cleanScreens[name]) {
    const page = await openProgram(browser, name);
    if (!page || !(await dialogue(page, PROGRAMS[name].clean))) throw new Error(`${name}: no clean run to compare with`);
    cleanScreens[name] = await screen(page);
    await page.close();
  }
  return cleanScreens[name];
}

// Whether SHOWN differs from the screen WANT (by default the clean run's,
// WHOSE names it otherwise): then a failure, the rows that differ printed.
function differs(shown, want, what, whose = "the clean run's") {
  if (JSON.stringify(shown) === JSON.stringify(want)) return false;
  fail(`${what}: the screen differs from ${whose}`);
  shown.rows.forEach((r, i) => { if (r !== want.rows[i]) console.log(`  row ${i}: '${want.rows[i]}' / '${r}'`); });
  if (JSON.stringify(shown.cursor) !== JSON.stringify(want.cursor)) console.log(`  cursor ${shown.cursor} / ${want.cursor}`);
  return true;
}

// At the wait, the clean run's screen.
async function sameAsClean(page, name, what) {
  if (!(await waitForText(page, WAIT))) return;
  if (!differs(await screen(page), await cleanScreen(page.browser(), name), what)) {
    console.log(`${what}: the clean run's screen`);
  }
}

// What the page copies from now on is kept in window.copied.
async function copied(page) {
  await page.evaluate(() => {
    window.copied = [];
    Object.defineProperty(navigator, "clipboard", {
      // With window.copyFails, the browser refuses the copy.
      value: { writeText: (t) => (window.copyFails ? Promise.reject(new Error("refused")) : (window.copied.push(t), Promise.resolve())) },
    });
  });
}

// A program's page opened at a link with &datos=DATA; a dialog it opens is
// a failure.
async function openLink(browser, name, data) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 900 });
  page.on("dialog", (d) => { fail(`a link of ${name} opened a dialog: ${d.message()}`); d.dismiss(); });
  await page.goto("file://" + path.join(pageDir, "index.html") + `?programa=${name}&datos=${data}`);
  return page;
}

// Each program's name and facts, for the cases every program runs; NEED, a
// field of its facts the case needs.
const each = (make, need) => Object.entries(PROGRAMS).filter(([, p]) => !need || p[need]).map(([name, p]) => make(name, p));

const failureCount = () => failures;

function launch() {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync"],
  });
}

module.exports = {
  fs, path, puppeteer, serve, gzip, facts, pageDir, screens, WAIT, PROGRAMS, fail, failureCount, each, launch,
  bufferRows, screen, cellColours, waitForText, type, dialogue, axe, spoken, listenLiveRegion, squeezed,
  xtermRowsSpoken, inputNamed, waitEnded, cellInView, whereEnds, cutRows, openProgram, cleanScreen, differs,
  sameAsClean, copied, openLink,
};
