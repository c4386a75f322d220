// The steps box: "Mostrar los pasos" runs the program with --pasos, and its
// table of steps is also drawn below the terminal (plot.js, with uPlot, both
// loaded only then). Changing the box starts the program again, with or
// without --pasos, with what the run was typed so far; the address says
// which (a link with &pasos=1 opens it so).
"use strict";

// The box, as the address sets it; `changed` runs after each change.
function stepsBox(changed) {
  const box = document.getElementById("pasos");
  const asked = new URLSearchParams(location.search);
  box.checked = asked.get("pasos") === "1";
  document.getElementById("opciones").hidden = false;
  box.addEventListener("change", () => {
    if (box.checked) asked.set("pasos", "1");
    else asked.delete("pasos");
    history.replaceState(null, "", "?" + asked.toString());
    changed();
  });
  return box;
}

// The plot's figure, and the line that says it is below the terminal.
const plotFigure = () => document.getElementById("grafica");
const plotBelow = () => document.getElementById("debajo");

// No plot, as at the start of a run.
function hidePlot() {
  const figure = plotFigure();
  figure.hidden = true;
  plotBelow().hidden = true;
  figure.textContent = "";
}

// The table after the report, if the run printed one (`text` is the run's
// output), drawn below as soon as the program waits for its key; the reader
// says it is there. uPlot and plot.js come by page.js's `load`. Nothing is
// drawn once `current()` says another run has begun.
let plotter = null; // uPlot and plot.js, loaded once
function plotSteps(name, text, { reader, load, current }) {
  const lines = text.split("\n");
  const head = lines.findIndex((l) => l.startsWith("#"));
  if (head < 0) return;
  const rows = [];
  for (let i = head + 1; i < lines.length && lines[i].trim(); i++) rows.push(lines[i].trim().split(/\s+/));
  const columns = lines[head].slice(1).trim().split(/\s+/);
  plotter = plotter || Promise.all([
    load("link", { rel: "stylesheet", href: "uPlot.min.css" }),
    load("script", { src: "uPlot.iife.min.js" }),
    load("script", { src: "plot.js" }),
  ]);
  const figure = plotFigure();
  const below = plotBelow();
  plotter.then(() => {
    if (!current()) return;
    figure.hidden = false;
    below.hidden = false;
    reader.say(below.textContent);
    window.numconsole.plot = window.numconsolePlot(figure, name, columns, rows);
  }, (e) => {
    figure.hidden = false;
    figure.textContent = e.message;
  });
}
