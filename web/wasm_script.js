// wasm_script.js NAME.wasm: writes NAME.wasm.js beside it, a script that
// hands the page the program's bytes where it cannot fetch them (a page
// opened from the file system): numconsoleWasm("NAME", "<base64>").
"use strict";
const fs = require("fs");
const path = require("path");

const wasm = process.argv[2];
const name = path.basename(wasm, ".wasm");
const bytes = fs.readFileSync(wasm).toString("base64");
fs.writeFileSync(wasm + ".js", `numconsoleWasm(${JSON.stringify(name)}, "${bytes}");\n`);
