// node tests/web/fields_test.js: Up and Down in a field of the page's panel
// (web/page/fields.js): a number stepped by one unit of its last typed
// digit, worked out by hand below.
"use strict";
const assert = require("assert");
const fs = require("fs");
const path = require("path");

async function main() {
  const source = fs.readFileSync(path.join(__dirname, "..", "..", "web", "page", "fields.js"), "utf8");
  const { stepWord } = await import("data:text/javascript;base64," + Buffer.from(source).toString("base64"));
  // [word, by, stepped]
  const cases = [
    ["180", 1, "181"], ["180", -1, "179"], ["0.25", 1, "0.26"], ["0.9", 1, "1.0"], ["1.0", -1, "0.9"],
    ["0.1", -1, "0.0"], ["0.0", -1, "-0.1"], ["-0.1", 1, "0.0"], ["-1", 1, "0"], ["0", -1, "-1"],
    ["+5", 1, "+6"], ["9.99", 1, "10.00"], [".5", 1, "0.6"], ["1.5e3", 1, "1.6e3"], ["1e-3", -1, "0e-3"],
    ["0,5", 1, "0,6"], ["-2,50", -1, "-2,51"],
    // 0.1 + 0.2 in binary is 0.30000000000000004: its last digit steps by 1e-17, exactly
    ["0.30000000000000004", 1, "0.30000000000000005"],
    [" 60 ", 1, "61"],
    ["abc", 1, null], ["", 1, null], ["1e", 1, null], [".", 1, null], ["1.2.3", 1, null], ["--1", 1, null],
  ];
  let failures = 0;
  for (const [word, by, want] of cases) {
    try {
      assert.strictEqual(stepWord(word, by), want);
    } catch (e) {
      failures++;
      console.log(`FAIL '${word}' ${by > 0 ? "Up" : "Down"}: ${e.message}`);
    }
  }
  console.log(failures ? `${failures} failure(s)` : `Up and Down in a field: ${cases.length} words, passed`);
  process.exit(failures ? 1 : 0);
}

main();
