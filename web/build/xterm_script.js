// xterm_script.js XTERM_MJS OUT: xterm.js for the page, from the npm
// package's module build (lib/xterm.mjs: the same version, bundled smaller
// than its lib/xterm.js: 345 KB against 489, 88 KB against 120 compressed).
// A page opened from the file system runs no module script, so the module
// goes in a function of its own, its Terminal given to the page as the
// other build gives it (window.Terminal). Its license comment stays first.
"use strict";
const fs = require("fs");

const [input, output] = process.argv.slice(2);
const source = fs.readFileSync(input, "utf8");
// The module ends with its one export and loads nothing itself; anything
// else is a build this script does not know.
const end = source.match(/export\{([\w$]+) as Terminal\};\s*(?:\/\/# sourceMappingURL=\S+\s*)?$/);
const license = source.match(/^\/\*\*[\s\S]*?\*\/\n/);
if (!end || !license || /\bimport\s*[(.]|\bexport\s*\{/.test(source.slice(0, end.index)))
  throw new Error(`${input}: not the module build this script knows (one export, Terminal, at its end)`);
const body = source.slice(license[0].length, end.index);
fs.writeFileSync(output, `${license[0]}(function(){"use strict";${body}window.Terminal=${end[1]}})();\n`);
