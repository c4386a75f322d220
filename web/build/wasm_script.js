// wasm_script.js PAGE_PROGRAM_JS NAME.js NAME.wasm OUT: writes OUT, the one
// script a program's page loads from the file system, where a browser
// fetches no .wasm: the page's script of a program's page, the program's
// loader, and numconsoleWasm("NAME", "<base64 of NAME.wasm>"), which hands
// the page the program's bytes.
"use strict";
const fs = require("fs");
const path = require("path");

const [pageProgram, loader, wasm, out] = process.argv.slice(2);
const name = path.basename(wasm, ".wasm");
const bytes = fs.readFileSync(wasm).toString("base64");
const script = [fs.readFileSync(pageProgram, "utf8").trim(), fs.readFileSync(loader, "utf8").trim(),
                `numconsoleWasm(${JSON.stringify(name)}, "${bytes}");`].join("\n") + "\n";
fs.writeFileSync(out, script);
