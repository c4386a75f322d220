// Phones and zoom; the window resized mid-run; the options in reach; a
// refusal wider than the row.
"use strict";
const { path, puppeteer, pageDir, screens, WAIT, PROGRAMS, fail, each, screen, waitForText, type,
  dialogue, waitEnded, cellInView, whereEnds, cutRows, openProgram, cleanScreen, differs, bufferRows } = require("../helpers.js");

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
  const name = "syssolve", p = PROGRAMS[name], clean = await cleanScreen(browser, name);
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
    if (!differs(await screen(page), narrow, "narrowed at a prompt", "a run's on a phone from its start"))
      console.log(`narrowed from ${wide} columns at a prompt: the run goes on, its screen a phone's`);
    // The screen written again is not new to the screen reader's log.
    const log = await page.evaluate(() => [...document.querySelectorAll("#filas p")].map((p) => p.textContent));
    for (const row of ["Método de Newton-Raphson Modifiacado", "Escriva el No. de Ecuaciones: 3"])
      if (log.filter((t) => t === row).length !== 1) fail(`narrowed at a prompt: '${row}' is not once in the log: ${JSON.stringify(log.slice(0, 10))}`);
    await page.setViewport({ width: 1100, height: 900 });
    await page.waitForFunction((w) => window.numconsole.term.cols === w, { timeout: 5000 }, wide).catch(() => {});
    await new Promise((r) => setTimeout(r, 300));
    if (!differs(await screen(page), clean, "widened at the wait"))
      console.log("widened back at the wait: the clean run's screen");
    await page.keyboard.press("x");
    await page.waitForFunction(() => window.numconsole.ended === 1 && window.numconsole.status === 0, { timeout: 5000 })
      .catch(() => fail("resized: a key did not end the run with status 0"));
  }
  await page.close();
}

// tubelength with its 201 steps typed to the wait on a laptop, then the
// window 1280 → 700 → 1280 px wide, as a window dragged narrower and back:
// the buffer, the rows scrolled off it too, holds the run once (its first
// row, and the result, once), and the screen is the one it had before.
async function resizedLong(browser) {
  const name = "tubelength", p = PROGRAMS[name];
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  await page.goto("file://" + path.join(pageDir, "index.html") + `?programa=${name}&pasos=1`);
  if (!(await dialogue(page, p.clean))) return void (await page.close());
  const before = await screen(page);
  const wide = await page.evaluate(() => window.numconsole.term.cols);
  for (const width of [700, 1280]) {
    await page.setViewport({ width, height: 800 });
    await page.waitForFunction((w, back) => (back ? window.numconsole.term.cols === w : window.numconsole.term.cols < w),
      { timeout: 5000 }, wide, width === 1280).catch(() => fail(`the terminal did not follow the window to ${width} px`));
    await new Promise((r) => setTimeout(r, 400));
  }
  const rows = await bufferRows(page);
  const title = p.cells[0][2];
  for (const text of [title, p.result]) {
    const copies = rows.filter((r) => r.includes(text)).length;
    if (copies !== 1) fail(`resized at the wait: '${text}' is ${copies} times in the buffer`);
  }
  if (!differs(await screen(page), before, "resized at the wait", "the screen before the resizes"))
    console.log("resized twice at the wait: the run once in the buffer, the same screen");
  await page.close();
}

// The longest runs on a phone at 200 % (320 × 200 px), with the steps and
// the estimate, by a link: slopetab's 99 points (the program admits no more)
// and tubelength's 201 steps. The buffer holds the form's first row, the
// table's last row and the end, and the reader's log the form's first row.
async function longestRun(browser, base) {
  const points = ["99"];
  for (let i = 1; i <= 99; i++) points.push(String(i), String(i * i));
  points.push("1");
  // slopetab's last row of the steps: x = 99, y = 9801, and its slope, the
  // backward formula's (3·9801 − 4·9604 + 9409) / 2 = 198. tubelength's last
  // node: i = 200, T = T2 = 180.
  for (const [name, words, texts] of [
    ["slopetab", points, ["Programa que deriva", "99 9.900000e+001 9.801000e+003 regresiva 1.980000e+002", "de truncamiento"]],
    ["tubelength", PROGRAMS.tubelength.clean.map(([, v]) => v), [PROGRAMS.tubelength.cells[0][2], "200 1.800000e+002", "Error estimado"]],
  ]) {
    const page = await browser.newPage();
    const errors = [];
    page.on("pageerror", (e) => errors.push(e.message));
    page.on("console", (m) => m.type() === "error" && errors.push(m.text()));
    // The page's longest task, said (a figure, not a check: tests time nothing).
    await page.evaluateOnNewDocument(() => {
      window.longest = 0;
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.longest = Math.max(window.longest, e.duration);
      }).observe({ type: "longtask", buffered: true });
    });
    await page.setViewport({ width: 320, height: 200, deviceScaleFactor: 2 }); // a phone at 200 %
    await page.goto(base + `index.html?programa=${name}&pasos=1&error=1&datos=${words.join("+")}`);
    if (await waitForText(page, WAIT, 60)) {
      const rows = await bufferRows(page);
      const joined = rows.join("\n").replace(/\s+/g, " ");
      for (const text of texts)
        if (!joined.includes(text)) fail(`${name}'s longest run on a phone (${rows.length} rows): '${text}' is not in the buffer`);
      const log = await page.evaluate(() => document.querySelector("#filas").textContent);
      if (!log.includes(texts[0].split(" ").slice(0, 4).join(" ")))
        fail(`${name}: the form's first row is not in the reader's log: ${log.slice(0, 200)}`);
      if (errors.length) fail(`${name}'s longest run on a phone: errors in the page: ${errors.join("; ")}`);
      const longest = await page.evaluate(() => window.longest);
      console.log(`${name}'s longest run on a phone: ${rows.length} rows, the form, the table and the estimate all kept; ` +
                  `no error; the longest task ${Math.round(longest)} ms`);
    }
    await page.close();
  }
}

// Number keys on a phone (Pixel 5, a touch screen): the terminal's input
// opens the number layer (inputmode decimal), and the row of keys below the
// terminal, in the window with the prompt, types what that layer lacks:
// 5e3 for the mass (5000), +60 for the inlet, 189 ⌫ 0 for the outlet (180),
// each ended by its Intro key, then the clean run's result. On a laptop
// there is no such row.
async function numberKeys(browser, base) {
  const name = "tubelength", p = PROGRAMS[name];
  const page = await browser.newPage();
  await page.emulate(puppeteer.KnownDevices["Pixel 5"]);
  await page.goto(base + "index.html?programa=" + name);
  if (await waitForText(page, p.clean[0][0])) {
    const state = await page.evaluate(() => {
      const row = document.getElementById("teclas").getBoundingClientRect();
      return { mode: window.numconsole.term.textarea.getAttribute("inputmode"), row: [row.top, row.bottom, window.innerHeight],
               inView: !document.getElementById("teclas").hidden && row.top >= 0 && row.bottom <= window.innerHeight };
    });
    if (state.mode !== "decimal") fail(`a phone: the terminal's input has inputmode '${state.mode}'`);
    if (!state.inView) fail(`a phone: the row of keys is not in the window at the first prompt (${JSON.stringify(state)})`);
    const names = { "-": "menos", "+": "mas", e: "e", "\x7f": "borrar", "\r": "intro" };
    const tap = (key) => page.tap(`#teclas button[data-nombre="${names[key]}"]`);
    const steps = [["5", "e", "3", "\r"], ["+", "60", "\r"], ["189", "\x7f", "0", "\r"], ["250", "\r"], ["1", "\r"]];
    for (const [i, keys] of steps.entries()) {
      if (!(await waitForText(page, p.clean[i][0]))) break;
      for (const key of keys) {
        if (/^[0-9]+$/.test(key)) await page.keyboard.type(key);
        else await tap(key);
      }
    }
    if (await waitForText(page, WAIT)) {
      const rows = (await screen(page)).rows.join("\n");
      if (!rows.includes(p.result)) fail(`a phone's number keys: no result '${p.result}'`);
      else console.log("a phone: the number layer, and the row of keys for the sign, e, Backspace and Enter");
    }
  }
  await page.close();
  const laptop = await browser.newPage();
  await laptop.setViewport({ width: 1280, height: 800 });
  await laptop.goto(base + "index.html?programa=" + name);
  if (await waitForText(laptop, p.clean[0][0]) && !(await laptop.$eval("#teclas", (e) => e.hidden))) fail("a laptop shows the row of keys");
  await laptop.close();
}

// No seams at a phone's device pixel ratios of 2.625 and 2.75 (and 1, 2,
// 3): syssolve's screen at its first prompt, where its first two rows are
// blank and its form's rows end before column 38, is pure white there, no
// hairline between the rows or after a span of text.
async function noSeams(browser) {
  for (const ratio of [1, 2, 2.625, 2.75, 3]) {
    const page = await browser.newPage();
    await page.setViewport({ width: 393, height: 851, deviceScaleFactor: ratio, isMobile: true, hasTouch: true });
    await page.goto("file://" + path.join(pageDir, "index.html") + "?programa=syssolve");
    if (!(await waitForText(page, PROGRAMS.syssolve.clean[0][0]))) return void (await page.close());
    await new Promise((r) => setTimeout(r, 300));
    const box = await page.$eval("#terminal .xterm-screen", (e) => {
      const r = e.getBoundingClientRect();
      return { x: r.x + scrollX, y: r.y + scrollY, w: r.width, h: r.height, cols: window.numconsole.term.cols, rows: window.numconsole.term.rows };
    });
    const cw = box.w / box.cols, rh = box.h / box.rows;
    // (Clear of the box's edges and of xterm.js's scroll bar at its right.)
    const areas = [{ x: box.x + 4, y: box.y + 1, width: box.w - 40, height: 2 * rh - 1 },
                   { x: box.x + 38 * cw, y: box.y + 2 * rh, width: box.w - 38 * cw - 36, height: 6 * rh }];
    // A seam is there in every frame; a frame drawn mid-change (a machine
    // under load, the terminal still laying out) is not: a screen with
    // marks is looked at again half a second later, and the marks it keeps
    // are the seams.
    const marks = async () => {
      let marked = 0;
      for (const clip of areas) {
        const shot = await page.screenshot({ encoding: "base64", clip });
        marked += await countMarks(page, shot);
      }
      return marked;
    };
    let marked = await marks();
    if (marked) {
      console.log(`at a device pixel ratio of ${ratio}: ${marked} marked pixels; looked at again`);
      await new Promise((r) => setTimeout(r, 500));
      marked = await marks();
    }
    if (marked) fail(`at a device pixel ratio of ${ratio}: ${marked} pixels that are not white between the rows or after the text`);
    else console.log(`at a device pixel ratio of ${ratio}: no seam`);
    await page.close();
  }
}

// The pixels of a screenshot (base64 PNG) that are not white.
function countMarks(page, shot) {
  return page.evaluate(async (b64) => {
    const img = new Image();
    img.src = "data:image/png;base64," + b64;
    await img.decode();
    const c = Object.assign(document.createElement("canvas"), { width: img.width, height: img.height });
    const ctx = c.getContext("2d");
    ctx.drawImage(img, 0, 0);
    const d = ctx.getImageData(0, 0, c.width, c.height).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i] < 250 || d[i + 1] < 250 || d[i + 2] < 250) n++;
    return n;
  }, shot);
}

// From the first prompt, on phones and on a laptop, the two option boxes,
// "Copiar enlace", the prompt's cursor and, on a touch screen, the row of
// keys are whole in the window with 8 px to spare at its top and bottom,
// whatever the machine's monospace font (a font whose labels take two lines
// takes more room above the terminal); and again on the phones at x0(3)
// once the window has shortened to 55 % of its height, as a soft keyboard
// shortens it (360x640 to 352).
const SPARE_PX = 8;
async function optionsInReach(browser, base) {
  const p = PROGRAMS.syssolve;
  const x03 = p.clean.findIndex(([prompt]) => prompt.startsWith("x0(3)"));
  const phone360 = { viewport: { width: 360, height: 640, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
                     userAgent: puppeteer.KnownDevices["Pixel 5"].userAgent };
  for (const [size, device] of [["Pixel 5", puppeteer.KnownDevices["Pixel 5"]], ["iPhone SE", puppeteer.KnownDevices["iPhone SE"]],
    ["Galaxy S9+", puppeteer.KnownDevices["Galaxy S9+"]], ["360x640", phone360], ["laptop", null]]) {
    const page = await browser.newPage();
    if (device) await page.emulate(device);
    else await page.setViewport({ width: 1280, height: 800 });
    const inReach = async (when) => {
      await new Promise((r) => setTimeout(r, 400));
      const out = await page.evaluate((spare) => ["pasos", "error", "copiar", "teclas"].filter((id) => {
        const e = document.getElementById(id);
        if (id === "teclas" && e.hidden) return false;
        const r = e.getBoundingClientRect();
        return !(r.width > 0 && r.top >= spare && r.bottom <= window.innerHeight - spare);
      }).map((id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return `${id} (${r.top.toFixed(1)}-${r.bottom.toFixed(1)} of ${window.innerHeight})`;
      }), SPARE_PX);
      const [x, y] = (await screen(page)).cursor;
      if (out.length) fail(`${size}: ${when} not whole in the window with ${SPARE_PX} px to spare: ${out.join(", ")}`);
      else if (!(await cellInView(page, x, y))) fail(`${size}: ${when} the cursor is not in the window`);
      else console.log(`${size}: ${when} the option boxes, Copiar enlace, the cursor and the keys in the window`);
    };
    await page.goto(base + "index.html?programa=syssolve");
    if (await waitForText(page, p.clean[0][0])) {
      await inReach("at the first prompt");
      if (device) {
        for (const [prompt, word] of p.clean.slice(0, x03)) if (await waitForText(page, prompt)) await type(page, word);
        if (await waitForText(page, p.clean[x03][0])) {
          const viewport = page.viewport();
          await page.setViewport({ ...viewport, height: Math.round(viewport.height * 0.55) });
          await inReach(`at x0(3) with the window shortened to ${Math.round(viewport.height * 0.55)} px,`);
        }
      }
    }
    await page.close();
  }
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

// Each program on the phones (Pixel 5, iPhone 13) and zoomed to 200 %, and on
// the phones with its steps shown.
// slopetab's results with their error column, on phones (a table of four
// columns, 62 cells wide): each row breaks after the same fields as the
// header, its later rows indented by 4 cells, so that none reads as a point
// of its own (x = 2, y = 0 from "2.00000000  0.000000e+000"): after the
// header's rows, each point is a row from the left edge with its x and y,
// then indented rows with its dy/dx and its error.
async function phoneTable(browser) {
  const data = "4+1+1+2+4+3+9+4+16+1";
  for (const size of ["Pixel 5", "iPhone SE"]) {
    const page = await browser.newPage();
    await page.emulate(puppeteer.KnownDevices[size]);
    await page.goto("file://" + path.join(pageDir, "index.html") + `?programa=slopetab&error=1&datos=${data}`);
    if (await waitForText(page, WAIT)) {
      const rows = await bufferRows(page);
      const cols = await page.evaluate(() => window.numconsole.term.cols);
      const head = rows.findIndex((r) => /^x\s+y\b/.test(r));
      const bad = [];
      if (head < 0) bad.push("no header row from the left edge");
      else {
        let at = head + 1;
        const continued = (r) => /^ {4}\S/.test(r);
        while (continued(rows[at])) at++;
        const split = at - head; // screen rows a table row takes
        for (let x = 1; x <= 4; x++, at += split) {
          const [first, ...rest] = rows.slice(at, at + split);
          if (!first.startsWith(`${x}.00000000`)) bad.push(`point ${x}: its first row is '${first}'`);
          if (rest.some((r) => !continued(r))) bad.push(`point ${x}: a later row from the left edge: ${JSON.stringify(rest)}`);
          if (!rest.join(" ").includes(`${2 * x}.00000000`) && !first.includes(`${2 * x}.00000000`)) bad.push(`point ${x}: no dy/dx = ${2 * x}`);
        }
      }
      if (bad.length) fail(`${size} (${cols} columns): ${bad.join("; ")}`);
      else console.log(`${size} (${cols} columns): the results' table breaks as its header, its later rows indented`);
    }
    await page.close();
  }
}

// A first visit before xterm.js and the program are in (both held back by
// the case): the page shows the program's first screen from its HTML, its
// title and first prompt at the cells the run writes them, the cursor after
// the prompt, with the option boxes and the key row where the run has them.
// Then the files come: the terminal takes over with the same rows and
// cursor, the cursor's cell within 1 px of the first screen's, and nothing
// around it moves (no layout shift), on a phone and on a laptop. Keys typed
// on the first screen are kept for the run's entries.
async function firstScreen(browser, base) {
  const held = async (device, name) => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    if (device) await page.emulate(device);
    else await page.setViewport({ width: 1280, height: 800 });
    await page.evaluateOnNewDocument(() => {
      window.shifted = 0;
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) if (!e.hadRecentInput) window.shifted += e.value;
      }).observe({ type: "layout-shift", buffered: true });
    });
    const waiting = [];
    let open = false;
    await page.setRequestInterception(true);
    page.on("request", (r) => (!open && /xterm\.js|\.wasm/.test(r.url()) ? waiting.push(r) : r.continue()));
    await page.goto(base + "index.html?programa=" + name, { waitUntil: "domcontentloaded" });
    const shown = await page.waitForSelector("pre.primera-pantalla", { timeout: 20000 }).then(() => true, () => false);
    const release = () => ((open = true), waiting.splice(0).forEach((r) => r.continue()));
    return { context, page, shown, release };
  };
  // Where the page's parts stand, and the first screen's rows and cursor.
  const around = (page) => page.evaluate(() => Object.fromEntries(
    ["opciones", "enlace", "terminal", "teclas"].map((id) => {
      const r = document.getElementById(id).getBoundingClientRect();
      return [id, [r.left, r.top, r.width, r.height].map((v) => Math.round(v * 10) / 10)];
    })));
  for (const name of Object.keys(PROGRAMS)) {
    const prompt = PROGRAMS[name].clean[0][0];
    for (const [size, device] of [["Pixel 5", puppeteer.KnownDevices["Pixel 5"]], ["laptop", null]]) {
      const what = `${name}, ${size}, the first screen`;
      const { context, page, shown, release } = await held(device, name);
      if (!shown) {
        fail(`${what}: not shown while xterm.js is held back`);
        await context.close();
        continue;
      }
      await new Promise((r) => setTimeout(r, 200));
      const first = await page.evaluate(() => {
        const pre = document.querySelector("pre.primera-pantalla");
        const cursor = pre.querySelector("span").getBoundingClientRect();
        const lines = pre.textContent.split("\n");
        if (lines[lines.length - 1] === "") lines.pop();
        // The cursor's cell: the text before it, in rows.
        const upTo = [...pre.childNodes].slice(0, [...pre.childNodes].indexOf(pre.querySelector("span")))
          .map((n) => n.textContent).join("").split("\n");
        return { lines, cursorAt: [upTo[upTo.length - 1].length, upTo.length - 1],
                 cursor: [cursor.left, cursor.top], terminal: !!(window.numconsole && window.numconsole.term) };
      });
      const before = await around(page);
      if (first.terminal) fail(`${what}: the terminal is there already, the case shows nothing`);
      const last = first.lines[first.cursorAt[1]];
      if (!last.slice(0, first.cursorAt[0]).endsWith(prompt))
        fail(`${what}: the cursor is not after '${prompt}': ${JSON.stringify(last)} at ${first.cursorAt}`);
      release();
      if (!(await waitForText(page, prompt))) { await context.close(); continue; }
      await page.waitForFunction(() => !document.querySelector("pre.primera-pantalla"), { timeout: 5000 }).catch(() => {});
      await new Promise((r) => setTimeout(r, 300));
      const after = await around(page);
      const term = await screen(page);
      const gone = await page.evaluate(() => !document.querySelector("pre.primera-pantalla"));
      const cell = await page.evaluate(([x, y]) => {
        const t = window.numconsole.term;
        const s = t.element.querySelector(".xterm-screen").getBoundingClientRect();
        return [s.left + x * (s.width / t.cols), s.top + y * (s.height / t.rows)];
      }, term.cursor);
      const shifted = await page.evaluate(() => window.shifted);
      const rows = term.rows.slice(0, first.lines.length);
      if (!gone) fail(`${what}: still there after the terminal's first prompt`);
      if (JSON.stringify(rows.map((l) => l.trimEnd())) !== JSON.stringify(first.lines.map((l) => l.trimEnd())) ||
          String(term.cursor) !== String(first.cursorAt)) {
        fail(`${what}: the terminal's rows or cursor differ from it`);
        first.lines.forEach((l, i) => console.log(`  row ${i}: '${l}' / '${rows[i]}'`));
        console.log(`  cursor ${first.cursorAt} / ${term.cursor}`);
      }
      const moved = Math.max(...[0, 1].map((k) => Math.abs(cell[k] - first.cursor[k])));
      if (moved > 1) fail(`${what}: the cursor moves by ${moved.toFixed(1)} px as the terminal takes over (${first.cursor} to ${cell})`);
      for (const id of Object.keys(before))
        if (before[id].some((v, k) => Math.abs(v - after[id][k]) > 1)) fail(`${what}: #${id} moves from ${before[id]} to ${after[id]}`);
      if (shifted > 0.001) fail(`${what}: a layout shift of ${shifted.toFixed(4)}`);
      console.log(`${what}: ${first.lines.length} rows, the cursor at ${first.cursorAt}; the terminal takes over with the same, the cursor ${moved.toFixed(2)} px off, layout shift ${shifted.toFixed(4)}`);
      await context.close();
    }
  }
  // syssolve's clean run typed on the first screen: kept, the clean run.
  const name = "syssolve", clean = await cleanScreen(browser, name);
  const { context, page, shown, release } = await held(null, name);
  await page.setViewport({ width: 1100, height: 900 });
  if (shown) {
    for (const [, word] of PROGRAMS[name].clean) {
      await page.keyboard.type(word);
      await page.keyboard.press("Enter");
    }
    release();
    if (await waitForText(page, WAIT) && !differs(await screen(page), clean, "typed on the first screen"))
      console.log("typed on the first screen: every key kept, the clean run");
  }
  await context.close();
}

module.exports = [
  ["slopetab.web.phone_table", phoneTable],
  ...each((name) => [`${name}.web.phones`, async (browser, base) => {
    for (const size of ["Pixel 5", "iPhone 13", "200 %"]) await small(browser, base, size, name);
  }]),
  ...each((name) => [`${name}.web.phone_steps`, async (browser, base) => {
    for (const size of ["Pixel 5", "iPhone 13"]) await phoneSteps(browser, base, size, name);
  }]),
  ["tubelength.web.phone_log", phoneLog],
  ["syssolve.web.resized", resizedMidRun],
  ["tubelength.web.resized_long", resizedLong],
  ["web.longest_runs", longestRun],
  ["tubelength.web.number_keys", numberKeys],
  ["syssolve.web.no_seams", noSeams],
  ["syssolve.web.options_in_reach", optionsInReach],
  ["syssolve.web.wide_refusal", wideRefusal],
  ["web.first_screen", firstScreen],
];
