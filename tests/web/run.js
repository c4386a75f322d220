// run.js PROGRAM.js [ARGUMENT...]: runs a program of the web build under node
// as a pipe would: this process's standard input is its input, its output
// goes byte for byte to this process's standard output, and its status is
// ours. The program's wasm is PROGRAM.wasm beside it.
"use strict";
const fs = require("fs");
const path = require("path");

const program = path.resolve(process.argv[2]);
const create = require(program);
const input = fs.readFileSync(0);
let at = 0;
const out = [];
const err = [];
create({
  arguments: process.argv.slice(3),
  wasmBinary: fs.readFileSync(program.replace(/\.js$/, ".wasm")),
  stdin: () => (at < input.length ? input[at++] : null),
  stdout: (b) => out.push(b & 0xff),
  stderr: (b) => err.push(b & 0xff),
  programEnded: (status) => {
    fs.writeSync(1, Buffer.from(out));
    if (err.length) fs.writeSync(2, Buffer.from(err));
    process.exit(status);
  },
});
