// strip_comments.js IN OUT: the page's script as the page sends it, without
// its whole-line comments (the source keeps them; the reader's network does
// not carry them).
"use strict";
const fs = require("fs");

const [input, output] = process.argv.slice(2);
const lines = fs.readFileSync(input, "utf8").split("\n");
fs.writeFileSync(output, lines.filter((line) => !/^\s*\/\//.test(line)).join("\n"));
