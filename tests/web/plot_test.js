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
globalThis.document = { createElement: (tag) => ({ tag, textContent: "" }) };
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
  console.log(failures ? `${failures} failed` : "plot: all cases pass");
  process.exit(failures ? 1 : 0);
}
main();
