// The programs' facts for the page's build, its browser test and its
// benchmark: the file programs (at the top of the tree) lists them, and each
// one's folder holds program.json (see tests/facts.py, which reads the same
// files for the other tests, and docs/programs.md).
"use strict";
const fs = require("fs");
const path = require("path");

const ROOT = path.join(__dirname, "..", "..");
const WORDS = {
  "<150 letters>": "a".repeat(150),
  "<150 letters, as shown>": `Dato no valido: "${"a".repeat(40)}..." no es un numero.`,
};

function programs() {
  return fs.readFileSync(path.join(ROOT, "programs"), "utf8").split("\n").map((l) => l.trim())
    .filter((l) => /^[a-z]/.test(l));
}

const expand = (v) => (typeof v === "string" ? (WORDS[v] ?? v)
  : Array.isArray(v) ? v.map(expand)
  : v && typeof v === "object" ? Object.fromEntries(Object.entries(v).map(([k, x]) => [k, expand(x)])) : v);

function load(name) {
  return expand(JSON.parse(fs.readFileSync(path.join(ROOT, name, "program.json"), "utf8")));
}

module.exports = { ROOT, programs, load };
