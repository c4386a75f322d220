// node tests/web/plot_test.js PLOT_JS: the page's plot (the build's plot.js,
// with every program's plan in it) drawn into a stand-in for uPlot and the
// page, for tables a run cannot easily give the browser test.
"use strict";
const assert = require("assert");
const fs = require("fs");
const vm = require("vm");
const { programs, load } = require("../../web/build/facts.js");

// What the plot hands uPlot, and the caption it writes.
const drawn = [];
globalThis.window = globalThis;
globalThis.document = { createElement: (tag) => ({ tag, textContent: "" }) };
globalThis.uPlot = function (options, data) {
  drawn.push({ options, data });
  this.root = { setAttribute() {} };
};
vm.runInThisContext(fs.readFileSync(process.argv[2], "utf8"));

function plot(program, columns, rows) {
  const figure = { parentElement: { clientWidth: 600 }, appendChild(c) { this.caption = c.textContent; } };
  window.numconsolePlot(figure, program, columns, rows);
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
console.log(failures ? `${failures} failed` : "plot: all cases pass");
process.exit(failures ? 1 : 0);
