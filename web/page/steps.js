// The option boxes: "Mostrar los pasos" runs the program with --pasos, and
// its table of steps is also drawn below the terminal (plot.js, with uPlot,
// both loaded only then); "Mostrar el error estimado" runs it with --error.
// Changing a box starts the program again, with or without its option, with
// what the run was typed so far; the address says which (a link with
// &pasos=1 or &error=1 opens it so).
import { load } from "./scripts.js";
import { boxWord } from "./link.js";
import { languageDecimalComma } from "./language.js";

// The box of the option `name` (its id and its word in the address), as the
// address sets it; `changed` runs after each change.
export function optionBox(name, changed) {
  const box = document.getElementById(name);
  const asked = new URLSearchParams(location.search);
  box.checked = asked.get(name) !== null && boxWord(asked.get(name)) === true;
  document.getElementById("opciones").hidden = false;
  box.addEventListener("change", () => {
    const now = new URLSearchParams(location.search);
    if (box.checked) now.set(name, "1");
    else now.delete(name);
    history.replaceState(null, "", "?" + now.toString());
    changed();
  });
  return box;
}

// The plot's figure, and the line that says it is below the terminal.
const plotFigure = () => document.getElementById("grafica");
const plotBelow = () => document.getElementById("debajo");

// The chart on the page, which the next run's start destroys: uPlot keeps
// every chart it has drawn (and its listeners on the window) until then.
let drawn = null;

// The convergence's plot (--orden), below the steps'.
let drawnOrden = null;
const ordenFigure = () => document.getElementById("convergencia");

// No plot of the steps and no table to download, as at the start of a run.
export function hideStepsPlot() {
  if (drawn) drawn.destroy();
  drawn = null;
  document.getElementById("imagen").hidden = true;
  const figure = plotFigure();
  figure.hidden = true;
  plotBelow().hidden = true;
  figure.textContent = "";
  const csv = document.getElementById("csv");
  document.getElementById("tabla").hidden = true;
  csv.href = "#";
}

// No plot of the convergence.
export function hideOrdenPlot() {
  if (drawnOrden) drawnOrden.destroy();
  drawnOrden = null;
  ordenFigure().hidden = true;
  ordenFigure().textContent = "";
}

// No picture of the map.
export function hidePicture() {
  const figure = document.getElementById("mapa-imagen");
  figure.hidden = true;
  figure.textContent = "";
}

// No plot at all, as at the start of a run.
export function hidePlot() {
  hideStepsPlot();
  hideOrdenPlot();
  hidePicture();
}

// syssolve's map as a picture of `size` × `size` starts in its figure:
// its drawer, once picture.js (loaded the first time) is in.
let painter = null;
export const startPicture = (size) => (painter = painter || load("script", { src: "picture.js" }))
  .then(({ picture }) => picture(document.getElementById("mapa-imagen"), size));

// The table as CSV (RFC 4180: a header row, CRLF line ends, UTF-8), each
// value as the table prints it; after it, past an empty line, the run: its
// program, the words its entries took and the report's rows (`run`), so
// that a spreadsheet shows them and a reader of the table (Python's csv up
// to the empty row) takes the table whole. With a decimal comma (`comma`)
// the fields are parted by ';', as a spreadsheet set to Spanish reads
// numbers, and every number has the comma; else by ',' with a decimal point.
export function tableCsv({ columns, rows }, comma, run) {
  const sep = comma ? ";" : ",";
  const field = (v) => (v.includes(sep) || /["\r\n]/.test(v) ? '"' + v.replace(/"/g, '""') + '"' : v);
  // In the comma's file every number of it has the comma: the table's, the
  // words typed (1.000 would read as a thousand there) and the report's.
  const numbers = (v) => field(comma ? v.replace(/(^|[^\w.]|\d)\.(?=\d)/g, "$1,") : v);
  const lines = [columns.map(field), ...rows.map((r) => r.map(numbers)), [],
    ["programa", run.name].map(field), ["datos", ...run.words].map(numbers),
    ...run.report.map((line) => [field("resultado"), numbers(line)])];
  return lines.map((r) => r.join(sep) + "\r\n").join("");
}


// The link below the plot that downloads the table, and beside it the
// choice of its format; the file's name says the run and which
// (tubelength-pasos-5000_60_180_250_1-coma.csv, ...-punto.csv).
let chosen = null; // the format chosen on this page, if any
function offerTable(name, table, run) {
  const csv = document.getElementById("csv");
  const format = document.getElementById("csv-formato");
  // The browser's language chooses the first format: the comma where its
  // numbers have a decimal comma.
  format.value = chosen || (languageDecimalComma() ? "coma" : "punto");
  // A data: address, not a blob's: making a blob's address waits on the
  // browser, which after a long run kept the page 0.7 s.
  const write = () => {
    csv.href = "data:text/csv;charset=utf-8," + encodeURIComponent(tableCsv(table, format.value === "coma", run));
    csv.download = `${runFileName(name, "pasos", run.words)}-${format.value}.csv`;
  };
  format.onchange = () => {
    chosen = format.value;
    write();
  };
  write();
  document.getElementById("tabla").hidden = false;
}

// A file's name for a run: the program's, what the file holds, and the
// run's words (tubelength-grafica-5000_60_180_250_1), cut to 80 characters.
function runFileName(name, kind, words) {
  const run = words.join("_").replace(/[^0-9A-Za-z.+_-]/g, "");
  return `${name}-${kind}${run ? "-" + run : ""}`.slice(0, 80);
}

// Below the plot, its image to download, as PNG and as SVG, once drawn;
// and the PNG in the figure for a print, in place of the screen's plot (a
// phone's is 350 px wide).
function offerImages(images, file, current) {
  images.then(({ png, svg }) => {
    if (!current()) return;
    const printed = Object.assign(document.createElement("img"), { src: png, alt: "", className: "impresa" });
    const figure = plotFigure();
    figure.insertBefore(printed, figure.querySelector("figcaption"));
    for (const [id, address, ext] of [["png", png, "png"], ["svg", svg, "svg"]]) {
      const a = document.getElementById(id);
      a.href = address; // a data: address, as the table's
      a.download = `${file}.${ext}`;
    }
    document.getElementById("imagen").hidden = false;
  }, () => {});
}

// The report's rows in the reader's log: those before the tables' lines, up
// to the last entry's row: its prompt's paragraph, or, where the entries'
// words were all there before they were asked (a link's), the row that ends
// with the last word taken ("... = 1"); at the wait, its prompt's paragraph
// `wait`, where the run has no table.
export function reportRows(reader, words, wait = null) {
  const rows = [];
  const ps = [...reader.log.children];
  // (The first table's line, or the map's: the convergence's comes first;
  // or the wait's prompt, `wait`, where there is none.)
  let table = ps.findIndex((p) => /^(Tabla de |Mapa de los inicios|Las filas del mapa)/.test(p.textContent));
  if (table < 0) table = ps.indexOf(wait);
  const last = words.length ? "= " + words[words.length - 1] : null;
  for (let i = (table < 0 ? ps.length : table) - 1; i >= 0; i--) {
    const text = ps[i].textContent.trim();
    if ("entrada" in ps[i].dataset || (last && text.endsWith(last))) break;
    if (ps[i].tagName === "P" && text) rows.unshift(text);
  }
  return rows;
}

// uPlot and the plot (plot.js's exports), loaded the first time a run draws
// one.
let plotter = null;
const loadPlotter = () => (plotter = plotter || Promise.all([
  load("link", { rel: "stylesheet", href: "uPlot.min.css" }),
  load("script", { src: "plot.js" }),
]).then(([, exports]) => exports));

// The convergence's table (--orden) drawn below the steps' plot, as its
// program's plan for it says (program.json's "orden_plot").
export function plotOrden(name, table, current) {
  const figure = ordenFigure();
  return loadPlotter().then(({ plot }) => {
    if (!current()) return null;
    // (A run of a changed field draws over the plot shown, at once.)
    if (drawnOrden) drawnOrden.destroy();
    figure.textContent = "";
    figure.hidden = false;
    drawnOrden = plot(figure, name + ".orden", table.columns, table.rows);
    return drawnOrden;
  }, (e) => {
    figure.hidden = false;
    figure.textContent = e.message;
    return null;
  });
}

// The table after the report, as the program handed it over (`table`: its
// columns and its rows, each field's text as printed), drawn below as soon
// as the program waits for its key; the reader says it is there. uPlot and
// the plot come in plot.js, loaded the first time. Nothing is drawn once
// `current()` says another run has begun. Resolves with the chart drawn, or
// null. `report`: the report's rows (reportRows), for the CSV; `later`: the
// images wait a second, and for no newer run (a field held down makes a run
// every few milliseconds; a PNG of 2700 px takes a laptop about 50 ms).
export function plotSteps(name, table, { reader, current, words, report, later = false }) {
  const { columns, rows } = table;
  offerTable(name, table, { name, words: words.slice(), report });
  const figure = plotFigure();
  const below = plotBelow();
  return loadPlotter().then(({ plot, images }) => {
    if (!current()) return null;
    if (drawn) drawn.destroy();
    figure.textContent = "";
    document.getElementById("imagen").hidden = true; // the images of the run shown before
    figure.hidden = false;
    below.hidden = false;
    reader.say(below.textContent);
    const chart = plot(figure, name, columns, rows);
    drawn = chart;
    const offer = () => current() && offerImages(images(name, columns, rows), runFileName(name, "grafica", words), current);
    if (later) setTimeout(offer, 1000);
    else offer();
    return chart;
  }, (e) => {
    figure.hidden = false;
    figure.textContent = e.message;
    return null;
  });
}
