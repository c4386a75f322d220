// The plot of a run's table of steps (--pasos), drawn with uPlot below the
// terminal, as the program's facts say: a column against another, every
// point marked, the y axis logarithmic or not. A caption says in words what
// the plot shows, for a screen reader (the table's numbers are in the terminal already). Numbers on the
// axes, in the legend (the values under the pointer) and in the caption are
// written as a reader says them: 60, 0.5, 4.24·10⁻⁶.
"use strict";
(function () {
  // The table's words: "inf", "-inf" and "nan" are not points.
  const value = (word) => {
    const v = Number(word);
    return Number.isFinite(v) ? v : null;
  };

  // v to `digits` significant figures; far from 1, as a power of ten.
  const SUPERSCRIPT = { "-": "\u207b", 0: "\u2070", 1: "\u00b9", 2: "\u00b2", 3: "\u00b3", 4: "\u2074",
                        5: "\u2075", 6: "\u2076", 7: "\u2077", 8: "\u2078", 9: "\u2079" };
  const said = (v, digits = 3) => {
    if (v === null || v === undefined || !Number.isFinite(v)) return "";
    if (v === 0) return "0";
    const a = Math.abs(v);
    if (a >= 1e-3 && a < 1e6) return String(Number(v.toPrecision(digits)));
    let e = Math.floor(Math.log10(a));
    let m = Number((v / 10 ** e).toPrecision(digits));
    if (Math.abs(m) >= 10) { m /= 10; e += 1; }
    const power = "10" + String(e).replace(/./g, (c) => SUPERSCRIPT[c]);
    return m === 1 ? power : m === -1 ? "-" + power : m + "\u00b7" + power;
  };
  // A table's word as said; "inf", "-inf" and "nan" as they are.
  const saidWord = (word) => (value(word) === null ? word : said(value(word)));
  // Tick labels with as few figures as keep them apart.
  const ticks = (u, splits) => {
    for (let digits = 1; digits < 7; digits++) {
      const labels = splits.map((v) => said(v, digits));
      if (new Set(labels).size === labels.length) return labels;
    }
    return splits.map((v) => said(v, 7));
  };
  // On the logarithmic axis the powers of ten alone.
  const decadeTicks = (u, splits) => splits.map((v) => {
    const e = Math.log10(v);
    return Math.abs(e - Math.round(e)) < 1e-9 ? said(v) : "";
  });

  // Each program's plot (its program.json's "plot", put here by the build):
  // its title, x as [label, column], series as [label, column] each, log
  // for a logarithmic y axis, and its caption, where {n} is the number of
  // points, {n-1} the last index, {COLUMN.first} and {COLUMN.last} the
  // column's first and last values as said.
  const PLOTS = /* @PLOTS@ */ {};
  const COLOURS = ["#0645ad", "#b3261e"];

  window.numconsolePlot = (figure, program, columns, rows) => {
    const plan = PLOTS[program];
    const at = (name) => columns.indexOf(name);
    const [xLabel, xColumn] = plan.x;
    const xs = rows.map((r) => value(r[at(xColumn)]));
    const ys = plan.series.map(([, column]) => rows.map((r) => {
      const v = value(r[at(column)]);
      return plan.log && v !== null && v <= 0 ? null : v;
    }));
    const words = (column) => ({ first: saidWord(rows[0][at(column)]), last: saidWord(rows[rows.length - 1][at(column)]) });
    // The logarithmic axis from the power of ten below the least value to
    // the one above the greatest, so that every point is inside it.
    const positive = ys.flat().filter((v) => v !== null && v > 0);
    const decades = positive.length
      ? [10 ** Math.floor(Math.log10(Math.min(...positive))), 10 ** Math.ceil(Math.log10(Math.max(...positive)))]
      : [0.1, 10];
    if (decades[0] === decades[1]) decades[1] *= 10;
    const width = Math.max(280, Math.min(figure.parentElement.clientWidth || 600, 900));
    const chart = new uPlot({
      title: plan.title,
      width,
      height: Math.round(Math.min(400, width * 0.6)),
      scales: { x: { time: false }, y: plan.log ? { distr: 3, range: () => decades } : {} },
      axes: [{ label: xLabel, font: "14px sans-serif", labelFont: "14px sans-serif", values: ticks },
             { label: plan.series.map(([label]) => label).join(", "), font: "14px sans-serif",
               labelFont: "14px sans-serif", size: 80, values: plan.log ? decadeTicks : ticks }],
      series: [{ label: xLabel, value: (u, v) => said(v) }, ...plan.series.map(([label], i) => ({
        label, stroke: COLOURS[i], width: 2, points: { show: true, size: 5 }, value: (u, v) => said(v),
      }))],
    }, [xs, ...ys], figure);
    // The canvas says nothing to a screen reader: the caption does.
    chart.root.setAttribute("aria-hidden", "true");
    // A table with no rows has no first or last value to say.
    const caption = document.createElement("figcaption");
    caption.textContent = !rows.length ? `${plan.title}: la tabla de los pasos no tiene filas.`
      : plan.caption.replace(/\{(n|n-1|(.+?)\.(first|last))\}/g, (all, what, column, end) =>
        what === "n" ? rows.length : what === "n-1" ? rows.length - 1 : words(column)[end]);
    figure.appendChild(caption);
    return chart;
  };
})();
