// wasm_script.js PAGE_PROGRAM_JS NAME.js NAME.wasm OUT: writes OUT, the one
// script a program's page loads from the file system, where a browser
// fetches no .wasm: the page's script of a program's page, the program's
// loader, and the program's bytes in base64, which the script hands to the
// page as its `base64` (as page-program.js hands `start` and the loader
// `create`: web/page/scripts.js).
"use strict";
const fs = require("fs");
const path = require("path");

const [pageProgram, loader, wasm, out] = process.argv.slice(2);
const bytes = fs.readFileSync(wasm).toString("base64");
const script = [fs.readFileSync(pageProgram, "utf8").trim(), fs.readFileSync(loader, "utf8").trim(),
                `(function(){const s=document.currentScript;s.exports=Object.assign(s.exports||{},{base64:"${bytes}"})})();`]
  .join("\n") + "\n";
fs.writeFileSync(out, script);
