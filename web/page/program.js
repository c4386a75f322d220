// The program's runs in the terminal: its output, UTF-8 already, in program
// order, and each run, a new instance of the wasm compiled at load. When a
// run ends, the page says so and offers to run it again.
import { hand } from "./scripts.js";
import { terminalSize, openTerminal, nameInput } from "./terminal.js";
import { showWhole } from "./size.js";
import { makeReader } from "./reader.js";
import { makeKeyboard } from "./keyboard.js";
import { optionBox, hidePlot, plotSteps, plotOrden } from "./steps.js";
import { linkedKeys, linkNotes, runLink, linkButton, followRun, wordKeys, BOXES, boxesOf, ownOption } from "./link.js";
import { languageDecimalComma } from "./language.js";

// For the page's tests, its one name on the window: the terminal, how many
// runs have ended and the last one's status, and the plot.
const watched = { term: null, ended: 0, status: null, plot: null };

// The program's bytes, gathered until they are written to the terminal.
// The first run may start before the terminal is open (`opened`, the
// promise of it): its bytes wait for it, in order.
function makeOutput(opened) {
  let out = [];
  let term = null;
  opened.then((t) => (term = t), () => {});
  // `done` runs once xterm.js has taken what was written (with nothing
  // waiting, at once after what it had before).
  function flush(done) {
    if (!term) {
      if (done) opened.then(() => flush(done), () => {});
      return;
    }
    if (out.length || done) term.write(Uint8Array.from(out), done);
    out = [];
  }
  return {
    push: (b) => out.push(b),
    flush,
    // Written, and the screen updated, before what follows reads it.
    written: () => new Promise((resolve) => flush(resolve)),
  };
}

// With the steps shown, at the wait: the result in view, and the table a
// scroll away. The terminal shows the rows above the table's first (the
// report), its heading (the row that begins with the heading the program
// gave, `heading`) and first row at the bottom; the rest of the table and
// the wait's prompt are below.
function showResult(term, heading) {
  if (!heading) return;
  const b = term.buffer.active;
  for (let y = b.length - 1; y >= 0; y--) {
    if (b.getLine(y).isWrapped || !b.getLine(y).translateToString(true).startsWith(heading)) continue;
    if (y + 2 < b.length) term.scrollToLine(Math.max(0, y + 2 - term.rows));
    return;
  }
}

// The tables as the program hands them over, in the order it writes them:
// with --orden first the convergence's (`kind` "orden"), with --pasos last
// the steps' ("pasos"); each with its columns' names (the heading's fields),
// its rows (each field's text as printed) and the heading's first field as
// the terminal shows it. `steps` is the steps' table, once it has begun.
function makeTables(pasos, orden) {
  return {
    list: [], steps: null,
    row(fields, header) {
      if (header) {
        const kind = orden && !this.list.length ? "orden" : "pasos";
        const table = { kind, heading: fields[0], columns: [fields[0].replace(/^#\s*/, ""), ...fields.slice(1)], rows: [] };
        this.list.push(table);
        if (kind === "pasos" && pasos) this.steps = table;
      } else if (this.list.length) {
        this.list[this.list.length - 1].rows.push(fields);
      }
    },
    end() {},
  };
}

// Every row of a terminal's buffer, its blank rows at the end dropped.
function bufferText(term) {
  const b = term.buffer.active, rows = [];
  for (let y = 0; y < b.length; y++) rows.push(b.getLine(y).translateToString(true));
  while (rows.length && !rows[rows.length - 1]) rows.pop();
  return rows.join("\n");
}

// What a print of the page shows in place of the terminal, whose box shows
// only the rows in view: every row of its buffer, the form, the result, the
// estimate and the whole table of steps; or, once there, the run laid out
// for the paper (`paper`). Written at the wait, at the end of a run and
// before a print.
let paper = null;
function printCopy(term) {
  if (!term && !paper) return;
  document.getElementById("impresion").textContent = paper || bufferText(term);
}

// The run laid out for the paper as a laptop's terminal shows it: where the
// terminal is narrower than 100 columns (a phone's, whose rows flow), the
// program runs once more out of sight at 100 columns, typed the words its
// entries took, into a terminal that is never shown (xterm.js's, not
// opened), and its rows at its wait are what a print shows: the form at its
// cells, the table's rows whole. Resolves with them, or null where that
// run does not reach its wait.
const PAPER_COLUMNS = 100;
function paperRun({ wasm, create }, Terminal, args, words, decimalComma) {
  return new Promise((resolve) => {
    const out = [];
    let keys = Uint8Array.from(wordKeys(words).flatMap((k) => [...k]));
    const never = new Promise(() => {}); // the run is left where it waits
    create({
      arguments: args,
      terminal: {
        cols: PAPER_COLUMNS,
        async readBytes(most, poll) {
          if (keys.length) {
            const bytes = keys.slice(0, most);
            keys = keys.slice(most);
            return bytes;
          }
          if (poll) return new Uint8Array(0);
          resolve(null); // it asks for more than the run was typed
          return never;
        },
        readKey() {
          const term = new Terminal({ cols: PAPER_COLUMNS, rows: 40, scrollback: 10000, convertEol: true });
          term.write(Uint8Array.from(out), () => {
            resolve(bufferText(term));
            term.dispose();
          });
          return never;
        },
        takeResize: () => false,
        history: [],
        table: makeTables(false, false),
        decimalComma,
        taken: () => {},
        refused: () => {},
      },
      stdout: (b) => out.push(b & 0xff),
      stderr: () => {},
      instantiateWasm: (imports, receive) => {
        WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance));
        return {};
      },
      programEnded: () => resolve(null),
    });
  });
}

// On a touch screen, the row of keys below the terminal: the sign, the
// exponent's e, Backspace and Enter, which a phone's number layer lacks.
// It is shown before the terminal's size is measured, which leaves it its
// room; once the terminal is open, a key types as the keyboard does, and
// the focus (and the phone's keyboard) stays in the terminal.
function keyRow() {
  const row = document.getElementById("teclas");
  const touch = matchMedia("(pointer: coarse)").matches;
  row.hidden = !touch;
  return (term, typed) => {
    if (!touch) return;
    for (const key of row.querySelectorAll("button")) {
      key.addEventListener("pointerdown", (e) => e.preventDefault());
      key.addEventListener("click", () => {
        typed(key.dataset.tecla);
        term.focus();
      });
    }
  };
}

// The runs, one after another in the same terminal. The history of the Up
// key goes on from run to run; a run done again (the steps box changed)
// gets what it was typed, and keeps no line twice.
function makeRuns(name, { wasm, create }, view, { push, written }, reader, keyboard) {
  const finished = document.getElementById("fin");
  const refusedLink = document.getElementById("enlace-largo");
  const again = document.getElementById("otra-vez");
  let count = 0;
  let current = null; // the run going on or last ended: what it was typed, its history, its words
  let boxes = null; // the option boxes, by their words
  const link = linkButton(reader, () => runLink(name, current.ticked, current.words));

  // The run ended with `status`, unless the steps box has replaced it.
  function ended(run, status, plot, said = "Programa terminado.") {
    if (run !== count) return;
    written().then(() => {
      printCopy(view.term);
      reader.update(false);
      reader.status.textContent = said;
      document.getElementById("fin-texto").textContent = said;
      finished.hidden = false;
      again.focus();
      showWhole(finished);
      watched.status = status;
      watched.ended = count;
      plot();
    });
  }

  // A run: anew, or done again with what it was typed (`replay`); `keys`
  // typed at its start (a link's words).
  function run(replay, keys) {
    finished.hidden = true;
    refusedLink.hidden = true;
    link.show(); // from the first prompt: it copies the words typed so far
    hidePlot();
    // The first run has the terminal as it was opened (or still to open).
    const { term } = view;
    if (count) {
      term.reset();
      nameInput(term);
      term.focus();
    }
    if (view.fit) view.fit(); // the options shown above it take their room
    reader.reset();
    paper = null;
    const thisRun = ++count;
    const ticked = BOXES.filter((b) => boxes[b] && boxes[b].checked);
    const pasos = ticked.includes("pasos");
    const lines = replay ? replay.history.slice() : keyboard.history;
    const words = []; // the words its entries took
    if (thisRun > 1) followRun(words); // a later run starts with none (the first keeps its link's)
    current = { history: lines.slice(), words, ticked };
    const tables = makeTables(pasos, ticked.includes("orden")); // the run's tables, as the program hands them over
    reader.tables = tables;
    let plotted = false;
    const plot = () => {
      if (pasos && !plotted && tables.steps)
        plotSteps(name, tables.steps, { reader, current: () => thisRun === count, words })
          .then((chart) => (watched.plot = chart || watched.plot));
      const orden = tables.list.find((t) => t.kind === "orden");
      if (orden && !plotted)
        plotOrden(name, orden, () => thisRun === count).then((chart) => (watched.ordenPlot = chart || watched.ordenPlot));
      plotted = true;
    };
    // Ctrl-C or Ctrl-\ at an entry or the wait: the run ends as the signal
    // ends it on a terminal (status 130 or 131), its key echoed as a
    // terminal's driver echoes it (^C), in the terminal's own colours. The
    // program, waiting for its keys, is left there, and the next run is a
    // new instance.
    const interrupt = (key) => {
      if (thisRun !== count) return;
      const [shown, status] = key === "\x03" ? ["^C", 130] : ["^\\", 131];
      for (const b of new TextEncoder().encode("\x1b[0m" + shown + "\r\n")) push(b);
      ended(thisRun, status, plot, `Programa interrumpido con ${key === "\x03" ? "Ctrl-C" : "Ctrl-\\"}.`);
    };
    const onWait = () => {
      if (thisRun !== count) return;
      printCopy(view.term);
      if (view.term && view.term.cols < PAPER_COLUMNS)
        paperRun({ wasm, create }, view.term.constructor, args, words.slice(), languageDecimalComma()).then((rows) => {
          if (rows === null || thisRun !== count) return;
          paper = rows;
          printCopy(view.term);
        });
      if (pasos && tables.steps) showResult(view.term, tables.steps.heading);
      plot();
      link.show();
    };
    // Done again, the run is typed the words its entries took (a refusal
    // and what it dropped are not typed again).
    keyboard.reset(replay ? wordKeys(replay.words) : keys || [], thisRun === 1 && !replay, { interrupt, onWait });
    const args = ticked.map((b) => "--" + b);
    create({
      arguments: args,
      terminal: {
        get cols() { return view.term ? view.term.cols : view.cols; },
        readBytes: (n, poll) => keyboard.readBytes(n, poll),
        readKey: () => keyboard.readKey(),
        takeResize: () => keyboard.takeResize(),
        history: lines,
        table: tables,
        decimalComma: languageDecimalComma(),
        taken: (word) => {
          words.push(new TextDecoder().decode(word));
          if (thisRun === count) followRun(words);
        },
        refused: () => keyboard.refused(),
      },
      stdout: (b) => push(b & 0xff),
      stderr: () => {},
      // The wasm compiled at load, instantiated anew for each run.
      instantiateWasm: (imports, receive) => {
        // (The first run's instance is a step of the page's start, marked
        // as the others are; a mark for every run would pile up.)
        WebAssembly.instantiate(wasm, imports).then((instance) => {
          if (thisRun === 1) performance.mark("numconsole:instance");
          receive(instance);
        });
        return {};
      },
      programEnded: (status) => ended(thisRun, status, plot),
    });
  }

  // The boxes every program has, and its own option's (syssolve's map).
  const own = ownOption(name);
  if (own) document.getElementById("con-" + own).hidden = false;
  boxes = Object.fromEntries(boxesOf(name).map((b) => [b, optionBox(b, () => run(current))]));
  again.addEventListener("click", () => run(null));
  return { run };
}

// The terminal and the program's first run, side by side: the run starts
// once `program` (the compiled wasm) is there, at the size the terminal will
// have, and its output waits for the terminal, which opens once `terminal`
// (xterm.js) is in. (From a server the wasm is compiled only after xterm.js
// is in, and the run goes in a task of its own.) page.js calls it once the
// page and this script are in: `program` brings the compiled wasm and the
// loader's `create`, `terminal` xterm.js's Terminal, `earlyKeys()` the keys
// typed before the terminal opened, `firstScreen()` removes the first
// screen the page drew before the terminal was there.
async function start({ name, program, terminal, nextTask, mark, keepOffline, earlyKeys, firstScreen = () => {} }) {
  const touchKeys = keyRow();
  const size = terminalSize();
  const view = { term: null, fit: null, showCursor: () => {}, cols: size.cols };
  const opened = terminal.then((Terminal) => openTerminal(Terminal, size, nextTask)).then((shown) => {
    mark("terminal");
    Object.assign(view, shown);
    // The keys typed before it opened come first, then the terminal's own.
    const early = earlyKeys();
    if (early) keyboard.typed(early);
    shown.term.onData((data) => keyboard.typed(data));
    touchKeys(shown.term, (data) => keyboard.typed(data));
    // The terminal follows the window (a phone turned, a window narrowed),
    // and the program its terminal: it writes its screen again for the new
    // width, where it stood.
    shown.term.onResize(() => keyboard.resize());
    window.addEventListener("resize", () => shown.fit());
    window.addEventListener("beforeprint", () => printCopy(shown.term));
    if (shown.term.cols !== size.cols) keyboard.resize(); // the first run began before it opened
    watched.term = shown.term;
    window.numconsole = watched;
    return shown.term;
  });
  const output = makeOutput(opened);
  const reader = makeReader(view);
  // The first screen the page drew goes once the terminal has written the
  // run's own, at its first prompt or wait (after the terminal's next frame).
  const takeOver = () => requestAnimationFrame(() => requestAnimationFrame(firstScreen));
  const keyboard = makeKeyboard(output, reader, () => {
    view.showCursor();
    takeOver();
  }, () => mark("prompt"));
  const wasm = await program;
  const runs = makeRuns(name, wasm, view, output, reader, keyboard);
  await nextTask();
  const asked = new URLSearchParams(location.search);
  const keys = linkedKeys(asked);
  runs.run(null, keys || []);
  keepOffline();
  linkNotes(reader, asked, keys === null, name);
  await opened; // a terminal that did not load is shown as the program's failure is
}

hand({ start });
