// node tests/web/plot_test.js: the page's plot (web/page/plot.js, a module
// that imports nothing) drawn with every program's plan into a stand-in for
// uPlot and the page, for tables a run cannot easily give the browser test.
"use strict";
const assert = require("assert");
const fs = require("fs");
const path = require("path");
const { programs, load } = require("../../web/build/facts.js");

// What the plot hands uPlot, and the caption it writes.
const drawn = [];
globalThis.document = { createElement: (tag) => ({ tag, textContent: "", style: {} }) };
globalThis.window = { devicePixelRatio: 1 };
function uPlot(options, data) {
  drawn.push({ options, data });
  this.root = { setAttribute() {} };
}

let drawPlot = null;
function plot(program, columns, rows) {
  const figure = { parentElement: { clientWidth: 600 }, appendChild(c) { this.caption = c.textContent; } };
  drawPlot(uPlot, load(program).plot, figure, columns, rows);
  return { figure, data: drawn[drawn.length - 1].data };
}

let failures = 0;
function check(what, f) {
  try {
    f();
  } catch (e) {
    failures++;
    console.log(`FAIL ${what}: ${e.message}`);
  }
}

async function main() {
  // web/ has no "type": "module", so node reads the module from its text.
  const source = fs.readFileSync(path.join(__dirname, "..", "..", "web", "page", "plot.js"));
  ({ drawPlot } = await import("data:text/javascript;base64," + source.toString("base64")));
  for (const name of programs()) {
    const facts = load(name);
    if (!facts.plot) continue;
    const columns = facts.steps.header.slice(1).trim().split(/\s+/);
    check(`${name}: a table with no rows`, () => {
      const { figure, data } = plot(name, columns, []);
      assert.deepStrictEqual(data.map((d) => d.length), data.map(() => 0));
      assert.strictEqual(figure.caption, `${facts.plot.title}: la tabla de los pasos no tiene filas.`);
    });
    // One row, every value "nan": no point is drawn, and the caption says
    // the table's words as they are.
    check(`${name}: a row of nan`, () => {
      const { figure, data } = plot(name, columns, [columns.map(() => "nan")]);
      assert.ok(data.every((d) => d.length === 1 && d[0] === null), JSON.stringify(data));
      assert.ok(!/[{}]|undefined/.test(figure.caption), figure.caption);
      assert.ok(figure.caption.includes("nan"), figure.caption);
    });
  }
    // syssolve's log axis, d from 100 down to 2.6e-5 (seven decades, 10^-5 to
  // 10^2), on a phone's plot drawn 120 px high (17 px a decade) and a laptop's 420
  // (60): the lowest decade and the highest are labelled, every label a
  // power of ten as written (10⁻⁵, never 9.999999999999999·10⁻⁶), no two
  // labelled decades closer than 20 px; the minor ticks only where a decade
  // has 60 px.
  check("syssolve: the log axis labels the whole range", () => {
    const facts = load("syssolve");
    const columns = facts.steps.header.slice(1).trim().split(/\s+/);
    const rows = [100, 1.3, 0.02, 2.6e-5].map((d, k) => columns.map((c) => (c === "k" ? String(k) : c === "d" ? String(d) : "1")));
    plot("syssolve", columns, rows);
    const { options } = drawn[drawn.length - 1];
    const [lo, hi] = options.scales.y.range();
    assert.deepStrictEqual([lo, hi], [1e-5, 100]);
    const y = options.axes[1];
    for (const [height, minors] of [[120, false], [420, true]]) {
      const u = { height: height + 80, scales: { y: {} }, axes: options.axes };
      const splits = y.splits(u, 1, lo, hi);
      assert.strictEqual(splits.some((v) => v === 2e-5), minors, `minor ticks at ${height} px`);
      const labels = y.values(u, splits).filter((t) => t);
      assert.strictEqual(labels[0], "10\u207b\u2075", `lowest label at ${height} px: ${labels}`);
      assert.strictEqual(labels[labels.length - 1], "10\u00b2", `highest label at ${height} px: ${labels}`);
      for (const t of labels) assert.match(t, /^10[\u207b\u2070\u00b9\u00b2\u00b3\u2074-\u2079]+$/, `a label '${t}'`);
      const labelled = splits.filter((v, i) => y.values(u, splits)[i]).map((v) => Math.log10(v));
      for (let i = 1; i < labelled.length; i++)
        assert.ok((labelled[i] - labelled[i - 1]) * height / 7 >= 20, `labels closer than 20 px at ${height} px: ${labels}`);
    }
  });
  // Narrow ranges on a linear axis (x from 1000 to 1001, T from 100 to
  // 100.5), as uPlot asks for them (its own increment and the pixels it
  // gives it): two ticks or more, every label distinct and the shortest
  // decimal of its tick's value (1000.2, never 1000.2000000000001).
  check("tubelength: narrow linear ranges", () => {
    const facts = load("tubelength");
    const columns = facts.steps.header.slice(1).trim().split(/\s+/);
    plot("tubelength", columns, [columns.map(() => "1"), columns.map(() => "2")]);
    const { options } = drawn[drawn.length - 1];
    for (const [i, min, max, incr] of [[0, 1000, 1001, 0.1], [1, 100, 100.5, 0.05]]) {
      const axis = options.axes[i];
      const u = { axes: [{ side: 2 }, { side: 3 }] };
      const splits = axis.splits(u, i, min, max, incr, 60);
      const labels = axis.values(u, splits);
      assert.ok(splits.length >= 2, `${min} to ${max}: ${splits.length} ticks`);
      assert.strictEqual(new Set(labels).size, labels.length, `${min} to ${max}: labels repeat: ${labels}`);
      splits.forEach((v, k) => {
        assert.strictEqual(labels[k], String(v), `${min} to ${max}: the label ${labels[k]} for ${v}`);
        assert.ok(!/\d{6,}/.test(labels[k].replace(/^1000|^100/, "")), `${min} to ${max}: a label not the shortest: ${labels[k]}`);
      });
    }
  });
  // slopetab: y and dy/dx each on an axis of its own (x from 1e6 to 4e6, y
  // = x², dy/dx = 2x: 10^6 apart), dy/dx's on the right.
  const slopeRows = (points) => points.map(([x, y, d], i) => [String(i + 1), String(x), String(y), "centrada", String(d)]);
  const slopeColumns = load("slopetab").steps.header.slice(1).trim().split(/\s+/);
  check("slopetab: y and dy/dx on axes of their own", () => {
    plot("slopetab", slopeColumns, slopeRows([1, 2, 3, 4].map((k) => [k * 1e6, k * k * 1e12, 2 * k * 1e6])));
    const { options } = drawn[drawn.length - 1];
    assert.deepStrictEqual(options.series.slice(1).map((s) => s.scale), ["y", "y2"]);
    assert.deepStrictEqual(options.axes.slice(1).map((a) => [a.scale, a.label, a.side || 3]), [["y", "y", 3], ["y2", "dy/dx", 1]]);
    assert.ok(options.scales.y2, "no scale y2");
  });
  // Each caption gives each series' least and greatest, told apart: 99
  // points of sin(x), x = 0, 0.1, ..., 9.8 (Python: min sin(0.1k) =
  // sin(4.7) = -0.99992, max sin(1.6) = 0.99957, so -1 and 1 to 3
  // figures), where the first and last (0 and sin(9.8) = -0.366) are not its
  // range; y from 5 to 5.000004, which 3 figures would say "de 5 a 5".
  check("slopetab: the caption's ranges", () => {
    const sine = Array.from({ length: 99 }, (_, k) => [k / 10, Math.sin(k / 10), Math.cos(k / 10)]);
    let { figure } = plot("slopetab", slopeColumns, slopeRows(sine));
    assert.ok(figure.caption.includes("y va de -1 a 1, dy/dx de -1 a 1"), figure.caption);
    ({ figure } = plot("slopetab", slopeColumns, slopeRows([0, 1, 2, 3, 4].map((k) => [k, 5 + k * 1e-6, 1e-6]))));
    assert.ok(figure.caption.includes("y va de 5 a 5.000004"), figure.caption);
  });
  // tubelength's convergence: n = 2 to 131072 on a logarithmic x axis, a
  // tick at each power of ten from 10^0 to 10^6 (2 is above 10^0, 131072
  // below 10^6), the rows at their rounding (no order) no points, and the
  // caption's n whole (131072, not 131000).
  check("tubelength: the convergence's plot, x logarithmic", () => {
    const columns = ["n", "L", "error", "orden"];
    const rows = Array.from({ length: 17 }, (_, k) => [String(2 ** (k + 1)), "1.5e1", "-1e-3", k === 0 ? "-" : k > 14 ? "redondeo" : "3.50"]);
    const figure = { parentElement: { clientWidth: 600 }, appendChild(c) { this.caption = c.textContent; } };
    drawPlot(uPlot, load("tubelength").orden_plot, figure, columns, rows);
    const { options, data } = drawn[drawn.length - 1];
    assert.strictEqual(options.scales.x.distr, 3);
    assert.deepStrictEqual(options.axes[0].splits(), [1, 10, 100, 1000, 1e4, 1e5, 1e6]);
    assert.deepStrictEqual(options.axes[0].values(null, [1, 1000, 1e6]), ["10\u2070", "10\u00b3", "10\u2076"]);
    assert.strictEqual(data[1].filter((v) => v !== null).length, 14);
    assert.ok(figure.caption.includes("de n = 2 a n = 131072"), figure.caption);
    assert.ok(figure.caption.includes("el orden va de 3.5 a 3.5"), figure.caption);
  });
console.log(failures ? `${failures} failed` : "plot: all cases pass");
  process.exit(failures ? 1 : 0);
}
main();
