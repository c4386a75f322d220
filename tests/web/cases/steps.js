// The steps ("Mostrar los pasos", &pasos=1): the table, its plot and the
// plot's labels, the table as CSV, the box ticked mid-run and at the wait;
// the estimate ("Mostrar el error estimado", &error=1).
"use strict";
const { fs, path, puppeteer, facts, screens, WAIT, PROGRAMS, fail, failureCount, each, bufferRows,
  screen, waitForText, type, dialogue, axe, squeezed, openProgram, copied, openLink, pageDir } = require("../helpers.js");
const { runsWithSteps } = require("../steady.js");

// ---- the steps -------------------------------------------------------------

// "Descargar la tabla (CSV)": shown with the plot, it downloads
// NAME-pasos-WORDS-coma.csv or NAME-pasos-WORDS-punto.csv (WORDS the run's,
// joined by _), the format chosen beside it
// (the reader's language first: `spanish`, ';' and a decimal comma), which
// csv_check.py reads back and compares, value for value, with the table's
// rows as the terminal shows them (`table`, its '#' row first), and the run
// after it: the program, the words typed and the result. The other format,
// chosen, gives the other file.
async function tableDownloaded(page, name, table, spanish) {
  for (const comma of [spanish, !spanish]) {
    const what = `${name}: the table as CSV with a decimal ${comma ? "comma" : "point"}`;
    let got;
    try {
      await page.waitForFunction(() => !document.getElementById("tabla").hidden, { timeout: 10000 });
      if (comma !== spanish) await page.select("#csv-formato", comma ? "coma" : "punto");
      got = await page.evaluate(async () => {
        const a = document.getElementById("csv");
        const response = await fetch(a.href);
        return { text: await response.text(), file: a.download, link: a.textContent,
          type: response.headers.get("content-type"), format: document.getElementById("csv-formato").value };
      });
    } catch (e) {
      fail(`${what}: no link to download it (${e.message})`);
      return;
    }
    if (comma === spanish && got.format !== (spanish ? "coma" : "punto")) fail(`${what}: the browser's language chose '${got.format}'`);
    if (got.link !== "Descargar la tabla (CSV)") fail(`${what}: the link reads '${got.link}'`);
    // Named for its run, as the plot's images are.
    const words = PROGRAMS[name].clean.map(([, v]) => v);
    const file = `${`${name}-pasos-${words.join("_")}`.slice(0, 80)}-${comma ? "coma" : "punto"}.csv`;
    if (got.file !== file) fail(`${what}: the file is named '${got.file}', not '${file}'`);
    if (!/^text\/csv/.test(got.type)) fail(`${what}: its type is '${got.type}'`);
    const dir = fs.mkdtempSync(path.join(require("os").tmpdir(), "csv-"));
    fs.writeFileSync(path.join(dir, "table.csv"), got.text);
    fs.writeFileSync(path.join(dir, "table.txt"), table.join("\n") + "\n");
    const run = { name, words: PROGRAMS[name].clean.map(([, v]) => v), result: PROGRAMS[name].result };
    fs.writeFileSync(path.join(dir, "run.json"), JSON.stringify(run));
    const check = require("child_process").spawnSync("python3",
      [path.join(__dirname, "..", "csv_check.py"), path.join(dir, "table.csv"), path.join(dir, "table.txt"), comma ? "1" : "0",
       path.join(dir, "run.json")], { encoding: "utf8" });
    if (check.status !== 0) fail(`${what}: ${(check.stdout + check.stderr).trim()}`);
    fs.rmSync(dir, { recursive: true });
  }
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

// A run of slopetab whose words have decimals (x at steps of 0.25, y = x²
// to 4 decimals), from a link, downloaded by a reader whose browser speaks
// Spanish: in the comma's file the datos row has each word with its comma
// (1,000, not 1.000, which a Spanish spreadsheet reads as a thousand), the
// report's numbers too, and nothing after the table has a point in a number.
async function spanishWords(browser) {
  const words = ["5", "1.000", "1", "1.250", "1.5625", "1.500", "2.25", "1.750", "3.0625", "2.000", "4", "0.25"];
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 900 });
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, "language", { get: () => "es-ES" });
    Object.defineProperty(navigator, "languages", { get: () => ["es-ES", "es"] });
  });
  await page.goto("file://" + path.join(pageDir, "index.html") + `?programa=slopetab&pasos=1&datos=${words.join("+")}`);
  if (!(await waitForText(page, WAIT))) return void (await page.close());
  await page.waitForFunction(() => !document.getElementById("tabla").hidden, { timeout: 10000 }).catch(() => {});
  const got = await page.evaluate(async () => {
    const a = document.getElementById("csv");
    return { text: await (await fetch(a.href)).text(), file: a.download };
  });
  const after = got.text.split("\r\n\r\n")[1] || "";
  const datos = after.split("\r\n").find((l) => l.startsWith("datos;"));
  const want = "datos;" + words.map((w) => w.replace(".", ",")).join(";");
  if (datos !== want) fail(`slopetab, es-ES: the comma's file has '${datos}', not '${want}'`);
  const pointed = after.split("\r\n").filter((l) => /\d\.\d/.test(l));
  if (pointed.length) fail(`slopetab, es-ES: numbers with a point after the table: ${JSON.stringify(pointed)}`);
  if (!after.includes("2,00000000")) fail(`slopetab, es-ES: the report's numbers are not in the comma's file: ${JSON.stringify(after)}`);
  if (got.file !== `slopetab-pasos-${words.join("_")}`.slice(0, 80) + "-coma.csv") fail(`slopetab, es-ES: the file is named '${got.file}'`);
  if (!failureCount()) console.log(`slopetab, es-ES: the comma's file with every number of the run in the comma, named ${got.file}`);
  await page.close();
}

// slopetab's y and dy/dx 10^6 apart (x from 10^6 to 4·10^6, y = x²): each
// on an axis of its own, dy/dx's on the right, so that each spreads over
// most of the plot's height (on one axis dy/dx would lie flat on 0).
async function twoAxes(browser) {
  const data = "4+1000000+1e12+2000000+4e12+3000000+9e12+4000000+16e12+1000000";
  const page = await openLink(browser, "slopetab", data + "&pasos=1");
  if (!(await waitForText(page, WAIT))) return void (await page.close());
  await page.waitForFunction(() => window.numconsole.plot, { timeout: 10000 }).catch(() => fail("two axes: no plot"));
  const spread = await page.evaluate(() => {
    const u = window.numconsole.plot;
    return u.series.slice(1).map((s, i) => {
      const ps = u.data[i + 1].map((v) => u.valToPos(v, s.scale));
      return (Math.max(...ps) - Math.min(...ps)) / u.bbox.height * devicePixelRatio;
    });
  });
  if (spread.some((f) => !(f > 0.5))) fail(`two axes: the series spread over ${spread.map((f) => (100 * f).toFixed(0) + " %").join(" and ")} of the plot's height`);
  else console.log(`two axes: y and dy/dx each over ${spread.map((f) => (100 * f).toFixed(0) + " %").join(" and ")} of the plot's height`);
  await page.close();
}

// "Mostrar los pasos": the run's table in the terminal, and the plot below
// with as many points as the table has rows (each program's "steps": the
// table's header, its rows, a part of the plot's caption). For each program,
// its link with &pasos=1 (the box comes up ticked); for syssolve also the
// box itself.
async function steps(browser, base, name) {
  const { steps: want, result } = PROGRAMS[name];
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 900 });
  const loaded = [];
  page.on("request", (r) => loaded.push(new URL(r.url()).pathname.slice(1)));
  if (name === "syssolve") {
    await page.goto(base + "index.html?programa=syssolve");
    if (!(await waitForText(page, PROGRAMS[name].clean[0][0]))) return void (await page.close());
    if (await page.$eval("#pasos", (e) => e.checked)) fail("the box 'Mostrar los pasos' starts ticked");
    await page.click("#pasos");
    if (!page.url().includes("pasos=1")) fail(`ticking the box leaves the address ${page.url()}`);
  } else {
    await page.goto(base + `index.html?programa=${name}&pasos=1`);
    if (!(await page.$eval("#pasos", (e) => e.checked))) fail(`${name}: &pasos=1 does not tick the box`);
  }
  if (!(await dialogue(page, PROGRAMS[name].clean))) return void (await page.close());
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
  if (!loaded.includes("plot.js")) fail(`${name}: uPlot and the plot were not loaded`);
  await page.close();
}

// The plot's tick labels as the canvas draws them, at a phone's width and a
// laptop's, for each program: each label is read with the point it is drawn
// at, and the axis's value there (uPlot's posToVal) must be the label's own
// value, to a pixel and a half; no two labels of an axis overlap.
const SUPERSCRIPTS = { "\u207b": "-", "\u2070": "0", "\u00b9": "1", "\u00b2": "2", "\u00b3": "3", "\u2074": "4",
                       "\u2075": "5", "\u2076": "6", "\u2077": "7", "\u2078": "8", "\u2079": "9" };
// "2.5" is 2.5, "4.24·10⁻⁶" 4.24e-6, "10⁻⁵" 1e-5, "10⁰" 1 (its exponent in
// superscripts, read apart from the digits before it); NaN for a text that
// is no number.
function labelValue(text) {
  const m = text.match(/^(-?)([0-9.]*?)(?:\u00b7?10([\u207b\u2070\u00b9\u00b2\u00b3\u2074-\u2079]+))?$/);
  if (!m || (!m[2] && m[3] === undefined)) return NaN;
  if (m[3] === undefined) return Number(m[1] + m[2]);
  const e = m[3].replace(/./g, (c) => SUPERSCRIPTS[c]);
  return Number(`${m[1]}${m[2] || "1"}e${e}`);
}

async function plotLabels(browser, base, name) {
  const p = PROGRAMS[name];
  for (const [width, height, scale, size] of [[360, 740, 3, "a phone"], [1280, 800, 1, "a laptop"]]) {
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
    // On a logarithmic axis the labels span the data: the lowest at or
    // below its least value, the highest at or above its greatest, all in
    // one notation (powers of ten).
    const log = await page.evaluate(() => {
      const u = window.numconsole.plot;
      const ys = u.data.slice(1).flat().filter((v) => v !== null && v > 0);
      return u.scales.y.distr === 3 ? [Math.min(...ys), Math.max(...ys)] : null;
    });
    if (log) {
      const ys = labels.filter((l) => l.axis === "y" && !Number.isNaN(labelValue(l.text)));
      const values = ys.map((l) => labelValue(l.text));
      if (!(Math.min(...values) <= log[0] && Math.max(...values) >= log[1]))
        fail(`${what}: the log axis's labels ${JSON.stringify(ys.map((l) => l.text))} do not span the data, ${log[0]} to ${log[1]}`);
      if (!ys.every((l) => /^10[\u207b\u2070\u00b9\u00b2\u00b3\u2074-\u2079]+$/.test(l.text)))
        fail(`${what}: the log axis's labels mix notations: ${JSON.stringify(ys.map((l) => l.text))}`);
    }
    console.log(`${what}: ${checked} tick labels, each its tick's value: ${labels.filter((l) => l.axis).map((l) => l.text).join(" ")}`);
    await page.close();
  }
}

// The plot as an image, for each program with a plot: below it, PNG and SVG
// links, named for the program and the run's words. The SVG holds the
// title, both axis titles, the legend's labels and the caption; the PNG is
// three times the plot's size (print resolution), with dark pixels (the
// lines and the text) and the series' colour in it.
async function plotImages(browser, base, name) {
  const ticks = [];
  for (const device of [null, "Pixel 5"]) ticks.push(await plotImagesOn(browser, base, name, device));
  if (ticks[0] !== ticks[1]) fail(`${name}: the images' x axis has ${ticks[1]} tick labels from a phone, ${ticks[0]} from a laptop`);
}

async function plotImagesOn(browser, base, name, device) {
  const p = PROGRAMS[name], words = p.clean.map(([, v]) => v);
  const page = await browser.newPage();
  if (device) await page.emulate(puppeteer.KnownDevices[device]);
  else await page.setViewport({ width: 1100, height: 900 });
  const where = device ? ` on a ${device}` : "";
  await page.goto(base + `index.html?programa=${name}&pasos=1&datos=${words.join("+")}`);
  try {
    await page.waitForFunction(() => !document.getElementById("imagen").hidden, { timeout: 20000 });
  } catch (e) {
    fail(`${name}: no links to the plot's image`);
    return void (await page.close());
  }
  const got = await page.evaluate(async () => {
    const u = window.numconsole.plot;
    const png = document.getElementById("png"), svg = document.getElementById("svg");
    const svgText = await (await fetch(svg.href)).text();
    const blob = await (await fetch(png.href)).blob();
    const bitmap = await createImageBitmap(blob);
    const canvas = Object.assign(document.createElement("canvas"), { width: bitmap.width, height: bitmap.height });
    const ctx = canvas.getContext("2d");
    ctx.drawImage(bitmap, 0, 0);
    const px = ctx.getImageData(0, 0, bitmap.width, bitmap.height).data;
    let dark = 0, blue = 0;
    for (let i = 0; i < px.length; i += 4) {
      if (px[i] < 80 && px[i + 1] < 80 && px[i + 2] < 80) dark++;
      if (px[i] < 40 && px[i + 1] > 40 && px[i + 1] < 110 && px[i + 2] > 130) blue++; // #0645ad
    }
    return { pngName: png.download, svgName: svg.download, type: blob.type, width: bitmap.width, height: bitmap.height,
             chart: u.width, svgText, dark, blue, axes: u.axes.map((a) => a.label), series: u.series.slice(1).map((s) => s.label),
             title: document.querySelector("#grafica .u-title").textContent, caption: document.querySelector("#grafica figcaption").textContent };
  });
  const stem = `${name}-grafica-${words.join("_")}`;
  if (got.pngName !== stem + ".png" || got.svgName !== stem + ".svg") fail(`${name}: the images are named '${got.pngName}', '${got.svgName}', not ${stem}.png/.svg`);
  if (got.type !== "image/png") fail(`${name}: the PNG's type is ${got.type}`);
  // At a report's size whatever the screen's: 900 px, three times that in
  // the PNG, and the x axis's ticks as a laptop's plot has them (3 or more).
  const svgWidth = Number((got.svgText.match(/<svg[^>]* width="([\d.]+)"/) || [])[1]);
  if (got.width !== 3 * 900 || svgWidth !== 900) fail(`${name}${where}: the PNG is ${got.width} px wide, the SVG ${svgWidth}, not 2700 and 900`);
  const middles = {};
  for (const [, y] of got.svgText.matchAll(/<text x="[\d.-]+" y="([\d.-]+)" text-anchor="middle">/g)) middles[y] = (middles[y] || 0) + 1;
  const ticks = Math.max(0, ...Object.values(middles));
  if (ticks < 3) fail(`${name}${where}: the images' x axis has ${ticks} tick labels`);
  if (got.dark < 2000 || got.blue < 200) fail(`${name}: the PNG is nearly blank (${got.dark} dark pixels, ${got.blue} of the series' blue)`);
  const unescape = (t) => t.replace(/&lt;/g, "<").replace(/&gt;/g, ">").replace(/&quot;/g, '"').replace(/&amp;/g, "&");
  const svgWords = unescape(got.svgText.replace(/<[^>]+>/g, " ")).replace(/\s+/g, " ");
  for (const text of [got.title, ...got.axes, ...got.series, got.caption])
    if (!svgWords.includes(text.replace(/\s+/g, " ").trim())) fail(`${name}: the SVG does not hold '${text}'`);
  if (!failureCount()) console.log(`${name}${where}: the plot as PNG (${got.width}×${got.height}) and SVG, ${ticks} x ticks, title, axes, legend and caption in them`);
  await page.close();
  return ticks;
}

// The run printed (saved as PDF by Chromium), on A4 and on Letter, at the
// wait of tubelength with its steps and its estimate: the PDF's text holds
// the form's title, the entries, the result, the estimate, the whole table
// (its header and its last node, i = 200) and the plot's caption, and none
// of the page's controls; no word nearer the paper's edge than 10 mm.
async function printed(browser, base) {
  for (const device of [null, "Pixel 5"]) await printedFrom(browser, base, device);
}

async function printedFrom(browser, base, device) {
  const name = "tubelength", p = PROGRAMS[name];
  const page = await browser.newPage();
  if (device) await page.emulate(puppeteer.KnownDevices[device]);
  else await page.setViewport({ width: 1100, height: 900 });
  const from = device ? `from a ${device}, ` : "";
  await page.goto(base + `index.html?programa=${name}&pasos=1&error=1&datos=${p.clean.map(([, v]) => v).join("+")}`);
  if (!(await waitForText(page, WAIT))) return void (await page.close());
  await page.waitForFunction(() => document.querySelector("#grafica figcaption"), { timeout: 10000 }).catch(() => fail("printed: no plot"));
  // The plot's image is there for the print, and on a phone the run laid
  // out for the paper (its hidden run at 100 columns).
  await page.waitForFunction(() => document.querySelector("#grafica .impresa") &&
    document.getElementById("impresion").textContent.includes("masa [lb/hr] = 5000"), { timeout: 10000 })
    .catch(() => fail(`printed ${from}: no image of the plot, or no run laid out for the paper`));
  const caption = await page.$eval("#grafica figcaption", (e) => e.textContent).catch(() => "");
  const dir = fs.mkdtempSync(path.join(require("os").tmpdir(), "pdf-"));
  for (const format of ["A4", "Letter"]) {
    const file = path.join(dir, `${format}.pdf`);
    await page.pdf({ path: file, format, printBackground: true });
    const run = require("child_process").spawnSync("pdftotext", ["-layout", file, "-"], { encoding: "utf8" });
    if (run.status !== 0) {
      fail(`printed on ${format}: pdftotext failed: ${run.stderr}`);
      continue;
    }
    const text = run.stdout.replace(/\s+/g, " ");
    const want = [p.cells[0][2], "masa [lb/hr] = 5000", p.result, "Error estimado", p.steps.header.replace(/\s+/g, " "),
                  "200 1.800000e+002", caption.replace(/\s+/g, " ").slice(0, 60)];
    for (const t of want) if (!text.includes(t)) fail(`printed ${from}on ${format}: '${t}' is not in the PDF`);
    for (const t of ["Copiar enlace", "Mostrar los pasos", "Ejecutar de nuevo", "Descargar", "Manual"])
      if (text.includes(t)) fail(`printed ${from}on ${format}: the page's control '${t}' is in the PDF`);
    // The page's margins: no word nearer the paper's edge than 10 mm.
    const boxes = require("child_process").spawnSync("pdftotext", ["-bbox", file, "-"], { encoding: "utf8" }).stdout;
    const paper = boxes.match(/<page width="([\d.]+)" height="([\d.]+)"/);
    const boxed = [...boxes.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</g)];
    const words = boxed.map((m) => m.slice(1, 5).map(Number));
    const mm = 72 / 25.4, edge = words.length && paper ? Math.min(...words.map(([x0, y0, x1, y1]) =>
      Math.min(x0, y0, Number(paper[1]) - x1, Number(paper[2]) - y1))) / mm : 0;
    if (edge < 10) fail(`printed ${from}on ${format}: a word ${edge.toFixed(1)} mm from the paper's edge`);
    // The rows as a laptop's terminal shows them: the table's widest row
    // (a line with numbers like 1.800000e+002) spans more than half of the
    // paper's width within its margins (48 columns of a phone's took 40 %),
    // and each row of the table is one line of the PDF: i, T, Cp, h, fT and
    // the weight of node 200.
    const widest = (() => {
      const lines = {};
      for (const m of boxed) (lines[Math.round(Number(m[2]))] ||= []).push([Number(m[1]), Number(m[3]), m[5]]);
      const table = Object.values(lines).filter((ws) => ws.some((w) => /^\d\.\d{6}e[+-]\d{3}$/.test(w[2])));
      return Math.max(0, ...table.map((ws) => Math.max(...ws.map((w) => w[1])) - Math.min(...ws.map((w) => w[0]))));
    })();
    const printable = Number(paper[1]) - 2 * 15 * mm;
    if (widest < 0.55 * printable) fail(`printed ${from}on ${format}: its widest line is ${(100 * widest / printable).toFixed(0)} % of the paper's width`);
    if (!/^\s*200\s+1\.800000e\+002\s+\S+\s+\S+\s+\S+\s+1\s*$/m.test(run.stdout)) fail(`printed ${from}on ${format}: the table's row 200 is not one line`);
    const pages = (run.stdout.match(/\f/g) || []).length;
    if (!failureCount()) console.log(`printed ${from}on ${format}: ${pages} pages, the form, the result, the estimate, the whole table and the plot, the widest line ${(100 * widest / printable).toFixed(0)} % of the paper's width`);
  }
  fs.rmSync(dir, { recursive: true });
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

// With the steps shown, a run of 201 rows on a phone (tubelength's nodes):
// at the wait the result is in view, the table's heading at the bottom;
// the table and the wait's prompt are a scroll away, below.
async function resultAtWait(browser, base) {
  const page = await browser.newPage();
  await page.emulate(puppeteer.KnownDevices["Pixel 5"]);
  await page.goto(base + "index.html?programa=tubelength&pasos=1");
  if (await dialogue(page, PROGRAMS.tubelength.clean)) {
    await new Promise((r) => setTimeout(r, 300));
    const s = await screen(page);
    const shown = s.rows.join(" ").replace(/\s+/g, " ");
    const last = await page.evaluate(() => { const b = window.numconsole.term.buffer.active; return b.viewportY + window.numconsole.term.rows >= b.length; });
    if (!shown.includes("La longitud de la tuberia")) fail(`the wait with the steps: the result is not in view: ${JSON.stringify(s.rows.slice(-6))}`);
    else if (!s.rows.some((r) => r.startsWith("#"))) fail("the wait with the steps: the table's heading is not in view");
    else if (last) fail("the wait with the steps: the terminal shows its last rows, not the report");
    else console.log("the wait with the 201 steps on a phone: the result in view, the table and the prompt a scroll away");
  }
  await page.close();
}

// "Mostrar el error estimado" and &error=1: the run with --error. For each
// program, its "error" case's words typed through a link with &error=1: the
// box comes up ticked; each line of the case's piped output after its last
// prompt (from the model, cases/CASE.out), the estimate's lines among them,
// is a row of the screen at the wait, and a row of the log that a screen
// reader announces, after the result's; the copied link keeps &error=1.
async function estimated(browser, name) {
  const p = PROGRAMS[name];
  const cases = path.join(facts.ROOT, name, "cases");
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
    const before = failureCount();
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
    if (failureCount() === before)
      console.log(`${name}: --error in the page: ${want.length} rows after the last prompt on the screen and announced; the link keeps it`);
    await axe(page, `${name} with the estimate`);
  }
  await page.close();
}

// Both boxes: the estimate comes before the table, and the plot is drawn.
async function bothBoxes(browser) {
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
}

// The estimate's box ticked at the wait of a run typed by hand: the run
// starts again with what was typed, now with the estimate.
async function errorBox(browser) {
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

// Runs with the steps, one after another ("Ejecutar de nuevo" between):
// each releases its plot, its listeners and its buffers, so that after 50
// runs the heap (after a forced collection) and the page's event listeners
// are within 10 % of what they are after 10. (Each plot kept alive added
// about 54 KB and 8 listeners; bench/web/run --runs=1000 gives the figure
// over 1,000 runs.)
async function runsStayLight(browser) {
  const name = "tubelength";
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 900 });
  await page.goto("file://" + path.join(pageDir, "index.html") + `?programa=${name}&pasos=1`);
  if (!(await waitForText(page, PROGRAMS[name].clean[0][0]))) return void (await page.close());
  const at = {};
  try {
    await runsWithSteps(page, PROGRAMS[name].clean.map(([, w]) => w), 50, (run) => run === 10 || run === 50,
      (run, f) => (at[run] = f));
  } catch (e) {
    fail(`runs with the steps: ${e.message}`);
    return void (await page.close());
  }
  const mib = (b) => (b / 1048576).toFixed(2) + " MiB";
  console.log(`runs with the steps: heap ${mib(at[10].heap)} after 10, ${mib(at[50].heap)} after 50; ` +
    `listeners ${at[10].listeners} and ${at[50].listeners}; nodes ${at[10].nodes} and ${at[50].nodes}`);
  if (at[50].heap > at[10].heap * 1.1) fail(`runs with the steps: the heap grew from ${mib(at[10].heap)} to ${mib(at[50].heap)}`);
  if (at[50].listeners > at[10].listeners * 1.1) fail(`runs with the steps: the listeners went from ${at[10].listeners} to ${at[50].listeners}`);
  await page.close();
}

// ---- the convergence and the map ---------------------------------------------

// The convergence's table of a transcript: its lines from the heading (the
// first that begins with "#" after the report) to the blank line after it,
// and for slopetab the line under it.
function transcriptTable(name, transcript) {
  const lines = fs.readFileSync(path.join(facts.ROOT, name, "cases", transcript + ".out"), "latin1").split("\n");
  const from = lines.findIndex((l) => l.startsWith("#"));
  let to = from;
  while (to < lines.length && lines[to].trim()) to++;
  return lines.slice(from, to).map((l) => l.trimEnd());
}

// "Mostrar la convergencia", for each program: a link with &orden=1 ticks it
// and the run shows the convergence's table as the command line writes it
// (the transcript's rows, the same text); the screen reader hears which
// table it is; ticked at the wait of a run without it, the run starts
// again with the table; the address and the copied link say orden=1. With
// the steps too (tubelength), the plot and the CSV are the steps' table's
// alone (201 rows), not the convergence's.
const ORDEN_RUNS = { tubelength: "orden_typical", syssolve: "orden_converge", slopetab: "orden_sin" };
async function orden(browser, name) {
  const transcript = ORDEN_RUNS[name];
  const words = fs.readFileSync(path.join(facts.ROOT, name, "cases", transcript + ".in"), "latin1").split(/\s+/).filter((w) => w);
  const want = transcriptTable(name, transcript);
  const shown = async (page, what) => {
    const rows = (await bufferRows(page)).map((r) => r.trimEnd());
    const at = rows.indexOf(want[0]);
    const got = at < 0 ? [] : rows.slice(at, at + want.length);
    if (JSON.stringify(got) !== JSON.stringify(want)) {
      fail(`${name}, ${what}: the convergence's table is not the command line's`);
      want.forEach((w, i) => { if (w !== got[i]) console.log(`  '${w}' / '${got[i]}'`); });
      return false;
    }
    return true;
  };
  const page = await openLink(browser, name, words.join("+") + "&orden=1");
  if (await waitForText(page, WAIT)) {
    if (!(await page.$eval("#orden", (e) => e.checked))) fail(`${name}: &orden=1 leaves the box unticked`);
    const log = await page.evaluate(() => [...document.querySelectorAll("#filas p")].map((p) => p.textContent));
    const said = log.find((t) => t.startsWith("Tabla de la convergencia"));
    if (!said) fail(`${name}: the reader's log does not say a table of the convergence is there`);
    await copied(page);
    await page.click("#copiar");
    await new Promise((r) => setTimeout(r, 200));
    const link = await page.evaluate(() => window.copied[0] || "");
    if (!link.includes("orden=1")) fail(`${name}: the copied link '${link}' has no orden=1`);
    if (await shown(page, "&orden=1")) console.log(`${name}: &orden=1, the convergence's table as the command line's (${want.length} lines); ${said}`);
    // Its plot below the terminal: a point for each row whose order (the
    // ratio, syssolve's) is a number, and a caption.
    const column = name === "syssolve" ? "razon" : "orden";
    const heading = want[0].replace(/^#\s*/, "").split(/\s+/);
    const points = want.slice(1).filter((l) => l.trim() && !l.startsWith("\t")).map((l) => l.trim().split(/\s+/)[heading.indexOf(column)])
      .filter((w) => Number.isFinite(Number(w))).length;
    const plot = await page.waitForFunction(() => window.numconsole.ordenPlot, { timeout: 10000 }).then(() => true, () => false);
    const drawnPlot = plot && await page.evaluate(() => ({
      points: window.numconsole.ordenPlot.data[1].filter((v) => v !== null).length,
      caption: (document.querySelector("#convergencia figcaption") || {}).textContent || "",
      shown: !document.getElementById("convergencia").hidden,
    }));
    if (!drawnPlot) fail(`${name}: no plot of the convergence`);
    else if (!drawnPlot.shown || drawnPlot.points !== points || !drawnPlot.caption.startsWith("Gráfica"))
      fail(`${name}: the convergence's plot has ${drawnPlot.points} points, not ${points}; caption '${drawnPlot.caption}'`);
    else console.log(`${name}: the convergence's plot, ${points} points; ${drawnPlot.caption}`);
  }
  await page.close();
  // Ticked at the wait.
  const later = await openLink(browser, name, words.join("+"));
  if (await waitForText(later, WAIT)) {
    if ((await bufferRows(later)).some((r) => r.trimEnd() === want[0])) fail(`${name}: a table of the convergence without the box`);
    await later.click("#orden");
    if (!later.url().includes("orden=1")) fail(`${name}: ticking the box leaves the address ${later.url()}`);
    if (await waitForText(later, WAIT) && await shown(later, "the box ticked at the wait"))
      console.log(`${name}: the box ticked at the wait runs it again with the table`);
  }
  await later.close();
  if (name !== "tubelength") return;
  const both = await openLink(browser, name, words.join("+") + "&orden=1&pasos=1");
  if (await waitForText(both, WAIT)) {
    const plotted = await both.waitForFunction(() => window.numconsole.plot, { timeout: 10000 }).then(() => true, () => false);
    const csv = await both.evaluate(() => fetch(document.getElementById("csv").href).then((r) => r.text()).catch(() => ""));
    const rows = csv.split("\r\n\r\n")[0].split("\r\n").length - 1;
    if (!plotted) fail("tubelength, &orden=1&pasos=1: no plot of the steps");
    else if (rows !== 201) fail(`tubelength, &orden=1&pasos=1: the CSV holds ${rows} rows, not the steps' 201`);
    else console.log("tubelength with both tables: the plot and the CSV of the steps' 201 rows");
  }
  await both.close();
}

// "Mostrar el mapa de los inicios" is syssolve's alone: there the box shows
// and &mapa=1 draws the map (21 rows of +, -, o, ! and ., the start's @ in
// the middle of them) as the command line does at the terminal's width;
// tubelength's page has no such box, and its &mapa=1 is named below the
// terminal as another program's option.
async function mapBox(browser) {
  const page = await openLink(browser, "syssolve", PROGRAMS.syssolve.clean.map(([, v]) => v).join("+") + "&mapa=1");
  if (await waitForText(page, WAIT)) {
    const visible = await page.$eval("#con-mapa", (e) => !e.hidden && e.getBoundingClientRect().height > 0);
    const cols = await page.evaluate(() => window.numconsole.term.cols);
    const map = (await bufferRows(page)).map((r) => r.trimEnd()).filter((r) => /^[-+o!.@]+$/.test(r));
    const width = Math.min(61, cols - 1) - (Math.min(61, cols - 1) % 2 ? 0 : 1);
    if (!visible) fail("syssolve: the map's box does not show");
    if (map.length !== 21 || map.some((r) => r.length !== width)) fail(`syssolve: the map is ${map.length} rows of ${map.map((r) => r.length)} cells, not 21 of ${width}`);
    else if (map[10][(width - 1) / 2] !== "@") fail(`syssolve: no @ in the middle of the map: '${map[10]}'`);
    // The reader hears one line for the map's rows, then its key.
    const log = await page.evaluate(() => [...document.querySelectorAll("#filas p")].map((p) => p.textContent));
    const signs = log.filter((t) => /^[-+o!.@]+$/.test(t)).length;
    const line = log.filter((t) => t.startsWith("Las filas del mapa")).length;
    if (signs || line !== 1 || !log.some((t) => t.startsWith("+  la raiz con x2 > 0:")))
      fail(`syssolve: the reader's log holds ${signs} rows of the map's signs, ${line} line(s) for them, and the key ${log.some((t) => t.startsWith("+  la raiz")) ? "" : "not "}`);
    else console.log(`syssolve, &mapa=1: the map's box, and its 21 rows of ${width} at ${cols} columns, the start in the middle`);
  }
  await page.close();
  const other = await openLink(browser, "tubelength", PROGRAMS.tubelength.clean.map(([, v]) => v).join("+") + "&mapa=1");
  if (await waitForText(other, WAIT)) {
    const state = await other.evaluate(() => ({ box: !document.getElementById("con-mapa").hidden, note: document.getElementById("enlace-largo").textContent }));
    const want = "«mapa» es una opción de otro programa, no de tubelength: no se tuvo en cuenta.";
    if (state.box) fail("tubelength shows the map's box");
    if (!state.note.includes(want)) fail(`tubelength, &mapa=1: the note below the terminal is '${state.note}'`);
    else console.log(`tubelength, &mapa=1: no map's box; ${want}`);
  }
  await other.close();
}

// The longest measures run in pieces: tubelength's --orden 0.1 F from the
// steam (the sums on 16,384 to 131,072 intervals in pieces of 8,192 nodes:
// 1 + 3 + 7 + 15 = 26 turns between them) and syssolve's map (a row of
// starts at a time: 21) hand the page its turn, so that its drawing and its
// keys are not held back for the whole calculation: the page runs a task of
// its own (a message on a channel of the program's) at least that many
// times. The longest task the page had is printed (a figure of the
// machine; bench/web gives it on a quiet one).
async function ordenInPieces(browser) {
  for (const [name, data, least] of [["tubelength", "5000+60+180+180.1+1&orden=1", 26], ["syssolve", "3+50+6+1+1+1&mapa=1", 21]]) {
    const page = await browser.newPage();
    await page.setViewport({ width: 1100, height: 900 });
    await page.evaluateOnNewDocument(() => {
      window.turns = 0;
      window.longest = 0;
      const Channel = window.MessageChannel;
      window.MessageChannel = function () {
        const c = new Channel();
        window.turns++;
        return c;
      };
      new PerformanceObserver((list) => {
        for (const e of list.getEntries()) window.longest = Math.max(window.longest, e.duration);
      }).observe({ type: "longtask", buffered: true });
    });
    await page.goto("file://" + path.join(pageDir, "index.html") + `?programa=${name}&datos=${data}`);
    if (await waitForText(page, WAIT)) {
      const { turns, longest } = await page.evaluate(() => ({ turns: window.turns, longest: window.longest }));
      if (turns < least) fail(`${name}, ${data}: the page had its turn ${turns} times during the calculation, not ${least} or more`);
      else console.log(`${name}, ${data}: the page had its turn ${turns} times; its longest task ${Math.round(longest)} ms`);
    }
    await page.close();
  }
}

module.exports = [
  ["tubelength.web.runs_stay_light", runsStayLight],
  ...each((name) => [`${name}.web.steps`, (browser, base) => steps(browser, base, name)], "steps"),
  ...each((name) => [`${name}.web.csv_spanish`, (browser, base) => spanishTable(browser, base, name)], "steps"),
  ["slopetab.web.csv_spanish_words", spanishWords],
  ["slopetab.web.two_axes", twoAxes],
  ...each((name) => [`${name}.web.plot_labels`, (browser, base) => plotLabels(browser, base, name)], "plot"),
  ...each((name) => [`${name}.web.plot_images`, (browser, base) => plotImages(browser, base, name)], "plot"),
  ["syssolve.web.steps_mid_run", stepsMidRun],
  ["tubelength.web.printed", printed],
  ["tubelength.web.steps_at_wait", resultAtWait],
  ...each((name) => [`${name}.web.error`, (browser) => estimated(browser, name)], "error"),
  ["tubelength.web.both_boxes", bothBoxes],
  ["syssolve.web.error_box", errorBox],
  ...each((name) => [`${name}.web.orden`, (browser) => orden(browser, name)]),
  ["web.map_box", mapBox],
  ["web.orden_in_pieces", ordenInPieces],
];
