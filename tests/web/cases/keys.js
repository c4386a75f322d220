// The line editor in the page: pastes, a pasted megabyte, a pasted long
// entry (each program's own keys are in its folder's browser.js).
"use strict";
const { path, pageDir, PROGRAMS, fail, each, screen, waitForText, type, dialogue, openProgram,
  cleanScreen, sameAsClean, differs, cellColours, WAIT } = require("../helpers.js");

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

// The program's line editor in the page: the clean run pasted at once and
// two values a line with a Tab between them (a spreadsheet's columns) each
// leave the screen of the run typed entry by entry. With a refused value in
// the paste (a word, or one of several on a line), the rest of the paste is
// dropped, not read into the entries after it: the refusal says how much,
// the entry is asked again empty, and the rest typed then gives the clean
// run's screen.
async function pastes(browser, name) {
  const p = PROGRAMS[name];
  const v = p.clean.map(([, typed]) => typed);
  const pairs = v.map((x, i) => (i % 2 ? "\t" : i ? "\n" : "") + x).join("") + "\n";
  let bad = 0;
  while (p.pasted[bad] === v[bad]) bad++;
  const rest = v.length - bad; // the words the refused paste still had for the entries
  const cases = [[v.join("\n") + "\n", "a run pasted at once"],
                 [pairs, "two columns pasted from a spreadsheet"],
                 [p.pasted.join("\n") + "\n", "a pasted run with a refused value", bad,
                  `Se descarto lo que seguia: ${rest} datos en ${rest} lineas.`],
                 [`${v[0]} ${v[1]}\n${v[2]}\tx 7\n${v.slice(3).join(" ")}\n`, "several words a line, one refused", 3,
                  `Se descarto lo que seguia: ${v.length - 2} datos en 2 lineas.`]];
  await cleanScreen(browser, name); // made before the pastes' pages, in a page of its own
  for (const [text, what, at, dropped] of cases) {
    const page = await openProgram(browser, name);
    if (!page) continue;
    await page.evaluate((text) => window.numconsole.term.paste(text), text);
    if (dropped) {
      if (!(await waitForText(page, dropped, 20, true))) {
        await page.close();
        continue;
      }
      await new Promise((resolve) => setTimeout(resolve, 300));
      const s = await screen(page);
      const prompt = p.clean[at][0].trimEnd();
      const row = s.rows.findLastIndex((r) => r.includes(prompt));
      if (row < 0 || !s.rows[row].trimEnd().endsWith(prompt)) fail(`${name}: ${what}: '${prompt}' not asked again empty: '${s.rows[row]}'`);
      if (p.clean[at + 1] && s.rows.some((r) => r.includes(p.clean[at + 1][0].trimEnd())))
        fail(`${name}: ${what}: the paste went on into '${p.clean[at + 1][0]}'`);
      await type(page, v.slice(at).join("\n"));
    }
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
// ^C after it, status 130, the page's end saying so, with "Ejecutar de nuevo", which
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
    const shown = await page.$eval("#fin", (e) => e.innerText);
    if (!shown.startsWith("Programa interrumpido con Ctrl-C.")) fail(`Ctrl-C: the line below the terminal says '${shown}'`);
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

// Two columns as a Spanish spreadsheet copies them (1,5 for 1.5): with the
// browser's language es-ES the paste is the whole run, its entries shown as
// typed, and the address keeps each number with its point, so the link means
// the same in any browser; with es-MX (a decimal point) 1,5 is refused at
// y[1] and the rest of the paste dropped, not read into x[2].
async function spanishPaste(browser) {
  const sheet = "3\n1\t1,5\n2\t2,5\n3\t3,5\n1\n";
  for (const language of ["es-ES", "es-MX"]) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1100, height: 900 });
    await page.evaluateOnNewDocument((language) => {
      Object.defineProperty(navigator, "language", { get: () => language });
      Object.defineProperty(navigator, "languages", { get: () => [language] });
    }, language);
    await page.goto("file://" + path.join(pageDir, "index.html") + "?programa=slopetab");
    if (!(await waitForText(page, "Escriba el numero de datos: "))) return void (await page.close());
    await page.evaluate((text) => window.numconsole.term.paste(text), sheet);
    if (language === "es-ES") {
      if (await waitForText(page, WAIT)) {
        const rows = (await screen(page)).rows;
        if (!rows.some((r) => r.endsWith("y[1] = 1,5"))) fail(`es-ES: y[1] is not shown as typed: ${JSON.stringify(rows.slice(9, 16))}`);
        if (!rows.some((r) => r.includes("2.00000000      2.50000000      1.00000000"))) fail("es-ES: no slope of 1 at x = 2");
        const datos = new URL(page.url()).searchParams.get("datos");
        if (datos !== "3 1 1.5 2 2.5 3 3.5 1") fail(`es-ES: the address keeps '${datos}'`);
        else console.log("es-ES: a decimal comma taken, the address with points");
      }
    } else if (await waitForText(page, "Se descarto lo que seguia: 5 datos en 3 lineas.", 20, true)) {
      const rows = (await screen(page)).rows;
      if (rows.some((r) => r.includes("x[2]"))) fail("es-MX: the paste went on into x[2]");
      else console.log("es-MX: 1,5 refused, the rest of the paste dropped");
    }
    await page.close();
  }
}

// C1 controls pasted at the first prompt (U+009B CSI with red on blue,
// U+009D OSC with a window title, U+009C ST), which the terminal would obey:
// each stands in the entry as '?', the entry is refused so, the page's title
// stays, and the run typed then writes in the colours it wrote before.
async function c1Paste(browser) {
  const name = "syssolve", p = PROGRAMS[name];
  const page = await openProgram(browser, name);
  if (!page) return;
  const title = await page.title();
  await page.evaluate(() => {
    window.titlesSet = [];
    window.numconsole.term.onTitleChange((t) => window.titlesSet.push(t));
  });
  await page.evaluate(() => window.numconsole.term.paste("\u009b31;44m\u009d0;hola\u009c1\n"));
  if (!(await waitForText(page, 'Dato no valido: "?31;44m?0;hola?1" no es un numero entero.'))) return void (await page.close());
  if (await dialogue(page, p.clean)) {
    const s = await screen(page);
    const before = await cellColours(page, s.rows.findIndex((r) => r.includes(p.clean[0][0].trim())), 16);
    const [row, column] = p.cells[p.cells.length - 2];
    const after = await cellColours(page, row, column);
    const set = await page.evaluate(() => window.titlesSet);
    if (set.length || (await page.title()) !== title) fail(`pasted C1 controls set the title: ${JSON.stringify(set)}`);
    else if (JSON.stringify(before) !== JSON.stringify(after))
      fail(`pasted C1 controls changed the colours: ${JSON.stringify(before)} before, ${JSON.stringify(after)} at the result`);
    else console.log("pasted C1 controls: refused as '?', the title and the colours the program's");
  }
  await page.close();
}

module.exports = [
  ["syssolve.web.c1_paste", c1Paste],
  ["slopetab.web.spanish_paste", spanishPaste],
  ...each((name) => [`${name}.web.pastes`, (browser) => pastes(browser, name)]),
  ["syssolve.web.pasted_megabyte", pasted],
  ["syssolve.web.pasted_long_entry", pastedLong],
  ["syssolve.web.early_keys", earlyKeys],
  ["syssolve.web.interrupted", interrupted],
];
