// The plot of a run's table of steps (--pasos), drawn with uPlot below the
// terminal: syssolve's error d against k on a logarithmic scale, tubelength's
// integrand fT against T with its nodes marked, slopetab's y and dy/dx
// against x. A caption says in words what the plot shows, for a screen
// reader (the table's numbers are in the terminal already).
"use strict";
(function () {
  // The table's words: "inf", "-inf" and "nan" are not points.
  const value = (word) => {
    const v = Number(word);
    return Number.isFinite(v) ? v : null;
  };

  const PLOTS = {
    syssolve: {
      title: "Error de cada iteración",
      x: { label: "iteración k", column: "k" },
      series: [{ label: "error d", column: "d", points: true }],
      log: true,
      caption: (n, s) => `Gráfica del error d contra la iteración k, en escala logarítmica: ${n} puntos, ` +
        `de ${s[0].first} en k = 0 a ${s[0].last} en k = ${n - 1}.`,
    },
    tubelength: {
      title: "Integrando de la regla de Simpson",
      x: { label: "temperatura T [F]", column: "T" },
      series: [{ label: "fT(T, Ts)", column: "fT", points: true }],
      caption: (n, s, x) => `Gráfica del integrando fT contra la temperatura T en los ${n} nodos, ` +
        `de T = ${x.first} a T = ${x.last}: fT va de ${s[0].first} a ${s[0].last}.`,
    },
    slopetab: {
      title: "Función tabulada y su derivada",
      x: { label: "x", column: "x" },
      series: [{ label: "y", column: "y", points: true }, { label: "dy/dx", column: "dy/dx", points: true }],
      caption: (n, s, x) => `Gráfica de y y de dy/dx contra x en los ${n} puntos, de x = ${x.first} a ` +
        `x = ${x.last}: y va de ${s[0].first} a ${s[0].last}, dy/dx de ${s[1].first} a ${s[1].last}.`,
    },
  };
  const COLOURS = ["#0645ad", "#b3261e"];

  window.numconsolePlot = (figure, program, columns, rows) => {
    const plan = PLOTS[program];
    const at = (name) => columns.indexOf(name);
    const xs = rows.map((r) => value(r[at(plan.x.column)]));
    const ys = plan.series.map((s) => rows.map((r) => {
      const v = value(r[at(s.column)]);
      return plan.log && v !== null && v <= 0 ? null : v;
    }));
    const words = (column) => ({ first: rows[0][at(column)], last: rows[rows.length - 1][at(column)] });
    const width = Math.max(280, Math.min(figure.parentElement.clientWidth || 600, 900));
    const chart = new uPlot({
      title: plan.title,
      width,
      height: Math.round(Math.min(400, width * 0.6)),
      scales: { x: { time: false }, y: plan.log ? { distr: 3 } : {} },
      axes: [{ label: plan.x.label, font: "14px sans-serif", labelFont: "14px sans-serif" },
             { label: plan.series.map((s) => s.label).join(", "), font: "14px sans-serif",
               labelFont: "14px sans-serif", size: 70,
               // Powers of ten as such: 1e-4, not a rounded 0.
               values: plan.log ? (u, splits) => splits.map((v) => (v == null ? "" : v.toExponential(0))) : undefined }],
      series: [{ label: plan.x.label }, ...plan.series.map((s, i) => ({
        label: s.label, stroke: COLOURS[i], width: 2, points: { show: s.points, size: 5 },
      }))],
    }, [xs, ...ys], figure);
    // The canvas says nothing to a screen reader: the caption does.
    chart.root.setAttribute("aria-hidden", "true");
    const caption = document.createElement("figcaption");
    caption.textContent = plan.caption(rows.length, plan.series.map((s) => words(s.column)), words(plan.x.column));
    figure.appendChild(caption);
    return chart;
  };
})();
