// The line editor in the page: pastes, a pasted megabyte, a pasted long
// entry (each program's own keys are in its folder's browser.js).
"use strict";
const { path, pageDir, PROGRAMS, fail, each, screen, waitForText, type, dialogue, openProgram,
  cleanScreen, sameAsClean, differs, WAIT } = require("../helpers.js");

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
    const s = await screen(page), clean = await cleanScreen(browser, name);
    const row = s.rows.findIndex((r) => r.includes("x0(1) = "));
    const differ = s.rows.map((r, i) => i).filter((i) => i !== row && s.rows[i] !== clean.rows[i]);
    if (row < 0 || !/^ {15}x0\(1\) = <0+$/.test(s.rows[row])) fail(`a pasted 4,000-character entry: its row is '${s.rows[row]}'`);
    else if (differ.length) fail(`a pasted 4,000-character entry: rows ${differ.join(", ")} differ from the clean run's`);
    else console.log("a pasted 4,000-character entry: the form where it stands, the entry's end on its row");
  }
  await page.close();
}

// The program's line editor in the page: the clean run pasted at once, the
// same with a refused value, two values a line with a Tab between them (a
// spreadsheet's columns), and several words a line with a refused one, whose
// line's rest is dropped: each leaves the screen of the run typed entry by
// entry.
async function pastes(browser, name) {
  const p = PROGRAMS[name];
  const v = p.clean.map(([, typed]) => typed);
  const pairs = v.map((x, i) => (i % 2 ? "\t" : i ? "\n" : "") + x).join("") + "\n";
  const cases = [[v.join("\n") + "\n", "a run pasted at once"],
                 [p.pasted.join("\n") + "\n", "a pasted run with a refused value"],
                 [pairs, "two columns pasted from a spreadsheet"],
                 [`${v[0]} ${v[1]}\n${v[2]}\tx 7\n${v.slice(3).join(" ")}\n`, "several words a line, one refused"]];
  await cleanScreen(browser, name); // made before the pastes' pages, in a page of its own
  for (const [text, what] of cases) {
    const page = await openProgram(browser, name);
    if (!page) continue;
    await page.evaluate((text) => window.numconsole.term.paste(text), text);
    await sameAsClean(page, name, `${name}: ${what}`);
    await page.close();
  }
}

// syssolve's clean run typed from the moment its page's content is parsed
// (domcontentloaded, before the terminal is there), each word and Enter as a
// quick typist would, on a laptop and with the CPU 4 times slower: no key is
// lost or taken out of order, and the run is the clean one.
async function earlyKeys(browser) {
  const name = "syssolve", p = PROGRAMS[name], clean = await cleanScreen(browser, name);
  for (const slower of [1, 4]) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1100, height: 900 });
    if (slower > 1) await page.emulateCPUThrottling(slower);
    await page.goto("file://" + path.join(pageDir, "index.html") + "?programa=" + name, { waitUntil: "domcontentloaded" });
    const before = await page.evaluate(() => !(window.numconsole && window.numconsole.term));
    for (const [, word] of p.clean) {
      await page.keyboard.type(word);
      await page.keyboard.press("Enter");
    }
    const what = `typed from domcontentloaded, CPU ${slower}× slower`;
    if (await waitForText(page, WAIT)) {
      if (!differs(await screen(page), clean, what))
        console.log(`${what}${before ? " (the terminal not yet there)" : ""}: every key kept, the clean run`);
    }
    await page.close();
  }
}

// Ctrl-C at an entry, with a word half typed, ends the run as on a terminal:
// ^C after it, status 130, the page's end with "Ejecutar de nuevo", which
// runs the program anew to its clean run; Ctrl-\ at the wait ends it with 131.
async function interrupted(browser) {
  const name = "syssolve", p = PROGRAMS[name];
  const page = await openProgram(browser, name);
  if (!page) return;
  await type(page, p.clean[0][1]);
  if (!(await waitForText(page, p.clean[1][0]))) return void (await page.close());
  await page.keyboard.type("5");
  await page.keyboard.down("Control");
  await page.keyboard.press("c");
  await page.keyboard.up("Control");
  const ended = await page.waitForFunction(() => window.numconsole.ended === 1, { timeout: 5000 }).then(() => true, () => false);
  if (!ended) fail("Ctrl-C at an entry did not end the run");
  else {
    const status = await page.evaluate(() => window.numconsole.status);
    const rows = (await screen(page)).rows;
    const said = await page.$eval("#estado", (e) => e.textContent);
    if (status !== 130) fail(`Ctrl-C: status ${status}, not 130`);
    if (!rows.some((r) => r.includes(p.clean[1][0].trimEnd() + " 5^C"))) fail(`Ctrl-C: no ^C after the entry: ${JSON.stringify(rows.slice(0, 12))}`);
    if (said !== "Programa interrumpido con Ctrl-C.") fail(`Ctrl-C: the page says '${said}'`);
    if (await page.$eval("#fin", (e) => e.hidden)) fail("Ctrl-C: 'Ejecutar de nuevo' is not offered");
    await page.click("#otra-vez");
    if (await dialogue(page, p.clean)) {
      await page.keyboard.down("Control");
      await page.keyboard.press("Backslash");
      await page.keyboard.up("Control");
      await page.waitForFunction(() => window.numconsole.ended === 2, { timeout: 5000 }).catch(() => fail("Ctrl-\\ at the wait did not end the run"));
      const quit = await page.evaluate(() => window.numconsole.status);
      if (quit !== 131) fail(`Ctrl-\\ at the wait: status ${quit}, not 131`);
      else console.log("Ctrl-C at an entry ends the run with 130, then a clean run, Ctrl-\\ at its wait with 131");
    }
  }
  await page.close();
}

module.exports = [
  ...each((name) => [`${name}.web.pastes`, (browser) => pastes(browser, name)]),
  ["syssolve.web.pasted_megabyte", pasted],
  ["syssolve.web.pasted_long_entry", pastedLong],
  ["syssolve.web.early_keys", earlyKeys],
  ["syssolve.web.interrupted", interrupted],
];
