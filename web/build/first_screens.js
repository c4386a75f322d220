// first_screens.js PAGE_DIR OUT: each program's first screen, as its own run
// writes it up to its first prompt, for every width of the page's terminal:
// the program (PAGE_DIR/NAME.js and NAME.wasm) run under node at each width
// from 20 columns to 80 (from 80 on the form stands at its cells, the same
// at any width), its bytes read as a terminal shows them. OUT (JSON) holds,
// for each program, the widths that show the same screen, with its rows and
// its cursor: [[from, to, rows, [column, row]], ...], the last up to 100.
// The page draws it from its HTML before xterm.js and the wasm are in.
"use strict";
const fs = require("fs");
const path = require("path");
const { programs } = require("./facts.js");

const [dir, out] = process.argv.slice(2);
process.setMaxListeners(0); // each run of the loader listens on the process
const ROWS = 40;

// The screen BYTES leave on a terminal COLS wide, as rows of text and the
// cursor's cell: the sequences a first screen holds (the cursor to a cell or
// a column, clears and erases, the program's colours), text, line ends (a
// line end is CR LF there), tabs and the wrap at the row's end. Any other
// byte or sequence is an error: the build stops rather than draw a screen
// the program does not write.
function screenOf(bytes, cols) {
  const text = Buffer.from(bytes).toString("utf8");
  const screen = Array.from({ length: ROWS }, () => Array(cols).fill(" "));
  let x = 0, y = 0, wrap = false;
  const down = () => {
    if (++y === ROWS) throw new Error("a first screen taller than 40 rows");
  };
  for (let i = 0; i < text.length; i++) {
    const c = text[i];
    if (c === "\x1b") {
      const m = /^\x1b\[([0-9;]*)([A-Za-z])/.exec(text.slice(i, i + 16));
      if (!m) throw new Error(`a sequence a first screen does not hold: ${JSON.stringify(text.slice(i, i + 8))}`);
      i += m[0].length - 1;
      const n = m[1].split(";").map((p) => (p === "" ? 0 : Number(p)));
      wrap = false;
      if (m[2] === "H") {
        y = Math.min(ROWS, Math.max(1, n[0] || 1)) - 1;
        x = Math.min(cols, Math.max(1, n[1] || 1)) - 1;
      } else if (m[2] === "G") {
        x = Math.min(cols, Math.max(1, n[0] || 1)) - 1;
      } else if (m[2] === "J" && (n[0] === 2 || n[0] === 3)) {
        screen.forEach((r) => r.fill(" "));
      } else if (m[2] === "J" && n[0] === 0) {
        screen.forEach((r, k) => (k > y ? r.fill(" ") : k === y ? r.fill(" ", x) : null));
      } else if (m[2] === "K" && n[0] === 0) {
        screen[y].fill(" ", x);
      } else if (m[2] === "m" && n.every((p) => [0, 30, 107].includes(p))) {
        // the program's black on bright white: the screen's colours
      } else {
        throw new Error(`a sequence a first screen does not hold: ${JSON.stringify(m[0])}`);
      }
    } else if (c === "\r") {
      x = 0;
      wrap = false;
    } else if (c === "\n") {
      x = 0;
      wrap = false;
      down();
    } else if (c === "\t") {
      x = Math.min(cols - 1, (Math.floor(x / 8) + 1) * 8);
    } else if (c < " " || c === "\x7f") {
      throw new Error(`a control character in a first screen: ${c.charCodeAt(0)}`);
    } else {
      if (wrap) {
        x = 0;
        wrap = false;
        down();
      }
      screen[y][x] = c;
      if (x === cols - 1) wrap = true;
      else x++;
    }
  }
  const rows = screen.map((r) => r.join("").trimEnd());
  while (rows.length > y + 1 && !rows[rows.length - 1]) rows.pop();
  return { rows, cursor: [x, y] };
}

// The program's run at COLS columns up to its first prompt (its first read
// of the keyboard); what it wrote until then.
function firstBytes(create, wasmBinary, cols) {
  return new Promise((resolve, reject) => {
    const written = [];
    const never = new Promise(() => {});
    create({
      arguments: [],
      wasmBinary,
      terminal: {
        cols,
        readBytes: () => {
          resolve(written.slice());
          return never;
        },
        readKey: () => {
          reject(new Error("the program waited for a key before its first prompt"));
          return never;
        },
        takeResize: () => false,
        history: [],
        table: { row() {}, end() {} },
        decimalComma: false,
        taken() {},
        refused() {},
      },
      stdout: (b) => written.push(b & 0xff),
      stderr: () => {},
      programEnded: () => reject(new Error("the program ended before its first prompt")),
    });
  });
}

async function main() {
  const screens = {};
  for (const name of programs()) {
    const create = require(path.resolve(dir, name + ".js"));
    const wasmBinary = fs.readFileSync(path.join(dir, name + ".wasm"));
    const ranges = [];
    for (let cols = 20; cols <= 80; cols++) {
      const { rows, cursor } = screenOf(await firstBytes(create, wasmBinary, cols), cols);
      const last = ranges[ranges.length - 1];
      if (last && JSON.stringify([last[2], last[3]]) === JSON.stringify([rows, cursor])) last[1] = cols;
      else ranges.push([cols, cols, rows, cursor]);
    }
    ranges[ranges.length - 1][1] = 100;
    screens[name] = ranges;
  }
  const json = JSON.stringify(screens);
  if (!fs.existsSync(out) || fs.readFileSync(out, "utf8") !== json) fs.writeFileSync(out, json);
  process.exit(0); // the runs left at their prompts hold nothing else
}

main().catch((e) => {
  console.error(`first_screens.js: ${e.message}`);
  process.exit(1);
});
