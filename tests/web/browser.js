// browser.js PAGE_DIR: the web page in a real browser (Debian's chromium,
// headless, driven by puppeteer-core; nothing downloads a browser). For each
// program, opened from the file system with ?programa=NAME:
//   - a clean dialogue typed at the page's keyboard: the form's cells, the
//     colours (black on bright white), the result, the wait prompt; a key
//     ends the run and the page says "Programa terminado.";
//   - "Ejecutar de nuevo" runs it again on a clean screen; that run corrects
//     wrong entries and must leave the clean run's screen.
// The page also opens from a static server (a plain file server on loopback).
// It prints the page's sizes and the time from opening it to the first
// prompt (the median of a few loads), and keeps a screenshot of each
// program at its result in PAGE_DIR/../web-screens/.
"use strict";
const fs = require("fs");
const path = require("path");
const http = require("http");
const puppeteer = require("puppeteer-core");

const pageDir = path.resolve(process.argv[2]);
const screens = path.join(pageDir, "..", "web-screens");
const WAIT = "Presione una tecla para continuar . . .";
const letters150 = "a".repeat(150);
const shown150 = `Dato no valido: "${"a".repeat(40)}..." no es un numero.`;

// Each step: [prompt, typed]; a correction: [prompt, wrong, message, good].
const PROGRAMS = {
  syssolve: {
    clean: [["Escriva el No. de Ecuaciones: ", "3"], ["Escriba el No. de Iteraciones: ", "50"],
            ["Escriba el No. de cifras significativas: ", "6"], ["x0(1) = ", "1"],
            ["x0(2) = ", "1"], ["x0(3) = ", "1"]],
    corrected: [["Escriva el No. de Ecuaciones: ", "10", "El programa admite a lo sumo 9 ecuaciones.", "3"],
                ["Escriba el No. de Iteraciones: ", "5O", 'Dato no valido: "5O" no es un numero entero.', "50"],
                ["Escriba el No. de cifras significativas: ", "6"],
                ["x0(1) = ", letters150, shown150, "1"],
                ["x0(2) = ", "1,5", 'Dato no valido: "1,5" no es un numero. El separador decimal es el punto: 1.5', "1"],
                ["x0(3) = ", "1"]],
    cells: [[2, 15, "Método de Newton-Raphson Modifiacado"], [3, 15, "Multivariables"],
            [6, 15, "Escriva el No. de Ecuaciones: 3"], [11, 15, "x0(1) = 1"],
            [15, 16, "La solucion despues de 10 iteraciones es:"], [17, 16, "x(1) = 1.496576e-001"],
            [18, 16, "x(2) = 5.986359e-003"], [19, 16, "x(3) = 4.235539e-001"], [22, 16, WAIT]],
  },
  tubelength: {
    clean: [["masa [lb/hr] = ", "5000"], ["Temperatura de entrada [F] = ", "60"],
            ["Temperatura de salida [F] = ", "180"], ["Temperatura del vapor saturado [F] = ", "250"],
            ["Diametro de la tuberia [pulgadas] = ", "1"]],
    corrected: [["masa [lb/hr] = ", "5000kg", 'Dato no valido: "5000kg" no es un numero.', "5000"],
                ["Temperatura de entrada [F] = ", "60"], ["Temperatura de salida [F] = ", "180"],
                ["Temperatura del vapor saturado [F] = ", "250"],
                ["Diametro de la tuberia [pulgadas] = ", "1,0",
                 'Dato no valido: "1,0" no es un numero. El separador decimal es el punto: 1.0', "1"]],
    cells: [[2, 15, "Programa que calcula la longitud de ls tuberia de un"], [6, 15, "masa [lb/hr] = 5000"],
            [10, 15, "Diametro de la tuberia [pulgadas] = 1"],
            [12, 15, "La longitud de la tuberia debera ser de: 15.81936243 pies"], [15, 16, WAIT]],
  },
  slopetab: {
    clean: [["Escriba el numero de datos: ", "3"], ["x[1] = ", "1"], ["y[1] = ", "1"], ["x[2] = ", "2"],
            ["y[2] = ", "4"], ["x[3] = ", "3"], ["y[3] = ", "9"], ["Escribe el incremento h = ", "1"]],
    corrected: [["Escriba el numero de datos: ", "100", "El programa admite a lo sumo 99 puntos.", "3"],
                ["x[1] = ", "uno", 'Dato no valido: "uno" no es un numero.', "1"], ["y[1] = ", "1"],
                ["x[2] = ", "2"], ["y[2] = ", letters150, shown150, "4"], ["x[3] = ", "3"], ["y[3] = ", "9"],
                ["Escribe el incremento h = ", "1"]],
    cells: [[2, 16, "Programa que deriva una funcion tabulada"], [6, 16, "Escriba el numero de datos: 3"],
            [10, 24, "x[1] = 1"], [15, 24, "y[3] = 9"], [18, 16, "Escribe el incremento h = 1"],
            [23, 24, "1.00000000      1.00000000      2.00000000"],
            [25, 24, "3.00000000      9.00000000      6.00000000"], [27, 16, WAIT]],
  },
};

let failures = 0;
function fail(what) {
  failures += 1;
  console.log("FAIL " + what);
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
      for (let y = 0; y < t.rows; y++)
        if (b.getLine(b.viewportY + y).translateToString(true).includes(text)) return true;
      return false;
    }, { timeout: seconds * 1000, polling: 20 }, text.trimEnd());
    return true;
  } catch (e) {
    fail(`timed out waiting for '${text}'`);
    return false;
  }
}

async function type(page, text) {
  await page.keyboard.type(text);
  await page.keyboard.press("Enter");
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
    await type(page, good);
  }
  return waitForText(page, WAIT);
}

function median(xs) {
  const s = [...xs].sort((a, b) => a - b);
  return s[Math.floor(s.length / 2)];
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

      // A clean run.
      if (!(await dialogue(page, p.clean))) { await page.close(); continue; }
      const clean = await screen(page);
      for (const [row, column, text] of p.cells)
        if (!clean.rows[row].startsWith(text, column))
          fail(`${name}: cell (${column}, ${row}): expected '${text}', row is '${clean.rows[row]}'`);
      const c = await cellColours(page, p.cells[0][0], p.cells[0][1]);
      if (!(c.palette && c.fg === 0 && c.bg === 15)) fail(`${name}: colours ${JSON.stringify(c)}, not black on bright white`);
      const blank = await cellColours(page, 39, 99);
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
      if (outside.length) fail(`${name}: the page fetched from outside: ${outside.join(" ")}`);
      await page.close();
      console.log(`${name}: done`);
    }
    // From a static server: the page and the program load, the form shows.
    const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css" };
    const server = http.createServer((req, res) => {
      const file = path.join(pageDir, path.normalize(new URL(req.url, "http://x").pathname).replace(/^[/\\]+/, ""));
      fs.readFile(file, (err, data) => {
        if (err || !file.startsWith(pageDir)) { res.writeHead(404); res.end(); return; }
        res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
        res.end(data);
      });
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    const page = await browser.newPage();
    await page.goto(`http://127.0.0.1:${server.address().port}/index.html?programa=tubelength`);
    if (await waitForText(page, "masa [lb/hr] = ")) console.log("tubelength: opens from a static server");
    await page.close();
    server.close();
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
