// The program's runs in the terminal: its output, UTF-8 already, in program
// order, and each run, a new instance of the wasm compiled at load. When a
// run ends, the page says so and offers to run it again.
import { hand } from "./scripts.js";
import { terminalSize, openTerminal, nameInput } from "./terminal.js";
import { showWhole } from "./size.js";
import { makeReader } from "./reader.js";
import { makeKeyboard } from "./keyboard.js";
import { optionBox, hidePlot, hideStepsPlot, hideOrdenPlot, hidePicture, startPicture, plotSteps, plotOrden, reportRows } from "./steps.js";
import { makeFields } from "./fields.js";
import { linkedKeys, linkNotes, runLink, linkButton, followRun, wordKeys, BOXES, boxesOf, ownOption } from "./link.js";
import { languageDecimalComma } from "./language.js";

// For the page's tests, its one name on the window: the terminal, how many
// runs have ended and the last one's status, the plot, and whether the
// fields' changes are being followed.
const watched = { term: null, ended: 0, status: null, plot: null, following: false };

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
function paperRun(program, Terminal, args, words, decimalComma) {
  return new Promise((resolve) => {
    const out = [];
    runOutOfSight(program, {
      args, words, cols: PAPER_COLUMNS, decimalComma,
      more: () => resolve(null), // it asks for more than the run was typed
      atWait() {
        const term = new Terminal({ cols: PAPER_COLUMNS, rows: 40, scrollback: 10000, convertEol: true });
        term.write(Uint8Array.from(out), () => {
          resolve(bufferText(term));
          term.dispose();
        });
      },
      stdout: (b) => out.push(b & 0xff),
      ended: () => resolve(null),
    });
  });
}

// A run of the program out of sight (the paper's copy, the map's picture):
// `args` its options, typed `words` a line at a time at a terminal of
// `cols` columns; `more()` where it asks for more than that, `atWait()` at
// its wait, where it is left; `stdout` takes its output, `ended` its end;
// `terminal` adds to what its terminal has.
function runOutOfSight({ wasm, create }, { args, words, cols, decimalComma, more, atWait, stdout = () => {}, ended = () => {}, terminal = {} }) {
  create({
    arguments: args,
    terminal: {
      cols,
      readBytes: typedLines(words, () => {
        more();
        return never();
      }),
      readKey() {
        atWait();
        return never();
      },
      takeResize: () => false,
      history: [],
      table: makeTables(false, false),
      decimalComma,
      taken: () => {},
      refused: () => {},
      ...terminal,
    },
    stdout,
    stderr: () => {},
    instantiateWasm: instantiateWith(wasm),
    programEnded: ended,
  });
}

// The page's next task, soon: a message to itself (a timer waits 4 ms once
// nested).
const nextTurn = () => new Promise((resolve) => {
  const channel = new MessageChannel();
  channel.port1.onmessage = () => {
    channel.port1.close();
    resolve();
  };
  channel.port2.postMessage(0);
});

// The readBytes of a run out of sight typed `words`: a line at a time, with
// the page's own tasks between them (a whole run's entries read at once held
// a phone at a quarter of a laptop's speed for 50 ms and more); what `more()`
// gives where the run asks for more. Without `turns`, no turn between lines:
// a field's run, which must show soon (with a turn a line, a change in a
// table of 99 points took a laptop 133 ms to show, against 40 to 45).
function typedLines(words, more, turns = true) {
  let keys = Uint8Array.from(wordKeys(words).flatMap((k) => [...k]));
  return async (most, poll) => {
    if (poll) return new Uint8Array(0);
    if (!keys.length) return more();
    if (turns) await nextTurn();
    const bytes = keys.slice(0, Math.min(most, keys.indexOf(13) + 1 || keys.length));
    keys = keys.slice(bytes.length);
    return bytes;
  };
}

// A run's instantiateWasm: the wasm compiled at load, instantiated anew;
// `then()` once it is.
const instantiateWith = (wasm, then = () => {}) => (imports, receive) => {
  WebAssembly.instantiate(wasm, imports).then((instance) => {
    then();
    receive(instance);
  });
  return {};
};

// syssolve's map as a picture: its side, in starts.
const PICTURE_SIZE = 200;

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
// key goes on from run to run; a run done again (an option box changed)
// gets what it was typed, and keeps no line twice. At its wait a run's
// entries are fields beside the terminal (fields.js); a field changed makes
// a run of the new words out of sight, which takes the screen once it
// reaches the wait with the same entries, so that the run shown is always
// one the program finished.
const OTHER_ENTRIES = "Con este valor el programa pide otros datos: cámbielo en la terminal (Ejecutar de nuevo).";
// A promise that never settles, for a run left where it waits: a new one
// each time, so that it goes with its run (a promise shared by all would
// keep every run left, and its memory of 16 MiB, alive).
const never = () => new Promise(() => {});
const decode = (bytes) => new TextDecoder().decode(bytes);

function makeRuns(name, { wasm, create }, view, { push, written }, reader, keyboard) {
  const finished = document.getElementById("fin");
  const refusedLink = document.getElementById("enlace-largo");
  const again = document.getElementById("otra-vez");
  let count = 0;
  let current = null; // the run shown or last ended: what it was typed, its history, its words
  let boxes = null; // the option boxes, by their words
  const link = linkButton(reader, () => runLink(name, current.ticked, current.words));
  const fields = makeFields((words, index) => follow(words, index));

  // The run ended with `status`, unless another has replaced it.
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

  // What is said once the changes stop: a field held down with Up says its
  // last result alone.
  let saying = null;
  const sayOnce = (text) => {
    clearTimeout(saying);
    saying = setTimeout(() => (reader.status.textContent = text), 800);
  };

  // A run with the options `ticked`, the Up key's history `lines` (which
  // the program adds its lines to: the page's, or a copy for a run done
  // again, whose lines are not kept twice): its words, their prompts, its
  // tables, and what it does at an end, a Ctrl-C and the wait. `live`: made
  // for a field changed (`index`).
  function makeRun(lines, ticked, live = null) {
    const r = { history: lines.slice(), lines, words: [], prompts: [], ticked, number: 0, live };
    const pasos = ticked.includes("pasos");
    r.tables = makeTables(pasos, ticked.includes("orden")); // as the program hands them over
    const shown = () => r.number === count;
    let plotted = false;
    r.plot = () => {
      if (plotted) return Promise.resolve();
      plotted = true;
      const drawing = [];
      if (pasos && r.tables.steps)
        drawing.push(plotSteps(name, r.tables.steps, { reader, current: shown, words: r.words, later: !!live,
                                                        report: r.report || reportRows(reader, r.words) })
          .then((chart) => (watched.plot = chart || watched.plot)));
      else hideStepsPlot();
      const orden = r.tables.list.find((t) => t.kind === "orden");
      if (orden) drawing.push(plotOrden(name, orden, shown).then((chart) => (watched.ordenPlot = chart || watched.ordenPlot)));
      else hideOrdenPlot();
      return Promise.all(drawing);
    };
    // Ctrl-C or Ctrl-\ at an entry or the wait: the run ends as the signal
    // ends it on a terminal (status 130 or 131), its key echoed as a
    // terminal's driver echoes it (^C), in the terminal's own colours. The
    // program, waiting for its keys, is left there, and the next run is a
    // new instance.
    r.interrupt = (key) => {
      if (!shown()) return;
      const [echo, status] = key === "\x03" ? ["^C", 130] : ["^\\", 131];
      for (const b of new TextEncoder().encode("\x1b[0m" + echo + "\r\n")) push(b);
      ended(r.number, status, r.plot, `Programa interrumpido con ${key === "\x03" ? "Ctrl-C" : "Ctrl-\\"}.`);
    };
    let paperLater = null;
    const paperCopy = () => shown() && paperRun({ wasm, create }, view.term.constructor, r.ticked.map((b) => "--" + b),
      r.words.slice(), languageDecimalComma()).then((rows) => {
      if (rows === null || !shown()) return;
      paper = rows;
      printCopy(view.term);
    });
    r.onWait = () => {
      if (!shown()) return;
      printCopy(view.term);
      // (A field held down makes a run every few milliseconds: the paper's
      // copy waits for it to stop.)
      clearTimeout(paperLater);
      if (view.term && view.term.cols < PAPER_COLUMNS) {
        if (live) paperLater = setTimeout(paperCopy, 1000);
        else paperCopy();
      }
      if (pasos && r.tables.steps) showResult(view.term, r.tables.steps.heading);
      if (ticked.includes("mapa")) drawMap(r);
      else hidePicture();
      const report = (r.report = reportRows(reader, r.words, reader.asked && reader.asked.p));
      fields.show(r.prompts, r.words, report);
      if (live && live.shown) live.shown();
      r.plot().then(() => {
        if (!shown() || !live) return;
        performance.mark("numconsole:siguio");
        sayOnce(`${fields.label(live.index)} = ${r.words[live.index]}: ${report.join(" ")}`);
      });
      link.show();
    };
    return r;
  }

  // Run `r` takes the screen: the terminal and the reader's log start
  // again, and the keyboard is the run's, typed `typed` (see keyboard.reset).
  // A run of a changed field leaves the focus, the page's scroll and the
  // plot where they are (its plot replaces the one shown) and its rows
  // are not read out one by one.
  function takeScreen(r, typed, keep) {
    finished.hidden = true;
    refusedLink.hidden = true;
    link.show(); // from the first prompt: it copies the words typed so far
    if (!r.live) hidePlot();
    const { term } = view;
    if (count) {
      term.reset();
      nameInput(term);
      if (!r.live) term.focus();
    }
    if (view.fit && !r.live) view.fit(); // the options shown above it take their room
    reader.reset(!!r.live);
    paper = null;
    // (A run of a field replaced before its wait is done with.)
    if (current && current.live && current.live.shown) current.live.shown();
    r.number = ++count;
    current = r;
    reader.tables = r.tables;
    keyboard.reset(typed, keep, { interrupt: r.interrupt, onWait: r.onWait, still: !!r.live });
  }

  // A new instance of the program for run `r`, its keys, output and end
  // through `io`.
  function instance(r, io) {
    create({
      arguments: r.ticked.map((b) => "--" + b),
      terminal: {
        get cols() { return view.term ? view.term.cols : view.cols; },
        readBytes: io.readBytes,
        readKey: io.readKey,
        takeResize: io.takeResize,
        history: r.lines,
        table: r.tables,
        decimalComma: languageDecimalComma(),
        taken: (word, prompt) => {
          r.words.push(decode(word));
          r.prompts.push(decode(prompt).trim());
          io.taken();
        },
        note: (message, prompt) => io.note(message, decode(prompt).trim()),
        refused: io.refused,
      },
      stdout: io.out,
      stderr: () => {},
      // (The first run's instance is a step of the page's start, marked as
      // the others are; a mark for every run would pile up.)
      instantiateWasm: instantiateWith(wasm, () => r.number === 1 && performance.mark("numconsole:instance")),
      programEnded: io.ended,
    });
  }

  // A run: anew, or done again with what it was typed (`replay`); `keys`
  // typed at its start (a link's words).
  function run(replay, keys) {
    if (!replay) fields.hide();
    const ticked = BOXES.filter((b) => boxes[b] && boxes[b].checked);
    const r = makeRun(replay ? replay.history.slice() : keyboard.history, ticked);
    const first = !count;
    // Done again, the run is typed the words its entries took (a refusal
    // and what it dropped are not typed again).
    takeScreen(r, replay ? wordKeys(replay.words) : keys || [], first && !replay);
    if (!first) followRun(r.words); // a later run starts with none (the first keeps its link's)
    instance(r, {
      readBytes: (n, poll) => keyboard.readBytes(n, poll),
      readKey: () => keyboard.readKey(),
      takeResize: () => keyboard.takeResize(),
      taken: () => {
        if (r.number === count) followRun(r.words);
      },
      note: () => {},
      refused: () => keyboard.refused(),
      out: (b) => push(b & 0xff),
      ended: (status) => ended(r.number, status, r.plot),
    });
  }

  // The run of the fields' `words` (`index` the field changed), out of
  // sight until it reaches the wait having taken them at the entries the
  // fields name: then it takes the screen, its output written at once, and
  // the keyboard is its own. Resolves with { shown } or, where it did not
  // get there, { at, message }: the entry that refused and what it said
  // (`at` null where it asked for other entries), or { stale } where
  // another run took the screen meanwhile.
  function fieldsRun(words, index) {
    const base = current;
    const r = makeRun(base.history.slice(), base.ticked, { index });
    const cols = view.term ? view.term.cols : view.cols;
    const out = [];
    let state = "trial"; // then "shown", or "dropped"
    let refusedAt = null;
    let message = "";
    return new Promise((resolve) => {
      const drop = (outcome) => {
        if (state === "trial") {
          state = "dropped";
          resolve(outcome);
        }
        return never();
      };
      // A line at a time, as typed: a refusal then finds nothing typed ahead
      // to drop (and says nothing of it). Asked for more, it asks for other
      // entries.
      const typed = typedLines(words, () => drop({ at: null, message: OTHER_ENTRIES }), false);
      instance(r, {
        readBytes: (most, poll) => {
          if (state === "shown") return keyboard.readBytes(most, poll);
          if (state === "dropped") return never();
          if (refusedAt !== null) return drop(message === null ? { at: null, message: OTHER_ENTRIES } : { at: refusedAt, message });
          return typed(most, poll);
        },
        readKey: () => {
          if (state === "shown") return keyboard.readKey();
          if (state === "dropped") return never();
          if (r.words.length !== words.length) return drop({ at: null, message: OTHER_ENTRIES });
          if (current !== base) return drop({ stale: true });
          state = "shown";
          r.live.shown = () => resolve({ shown: r }); // once its fields are shown
          takeScreen(r, [], false);
          followRun(r.words);
          for (const b of out) push(b);
          if (view.term && view.term.cols !== cols) keyboard.resize(); // laid out for a width gone
          return keyboard.readKey();
        },
        takeResize: () => state === "shown" && keyboard.takeResize(),
        taken: () => {
          const i = r.prompts.length - 1;
          if (state === "trial" && r.prompts[i] !== fields.prompts()[i]) drop({ at: null, message: OTHER_ENTRIES });
        },
        // (A refusal at another entry than the fields name is one of other
        // entries: a count changed, the words gone on to the next.)
        note: (said, prompt) => {
          message = prompt === fields.prompts()[r.words.length] ? said : null;
        },
        refused: () => {
          if (state === "shown") keyboard.refused();
          else refusedAt = r.words.length;
        },
        out: (b) => (state === "shown" ? push(b & 0xff) : state === "trial" && out.push(b & 0xff)),
        ended: (status) => (state === "shown" ? ended(r.number, status, r.plot) : drop({ at: null, message: OTHER_ENTRIES })),
      });
    });
  }

  // The fields' changes, one run at a time: a change made while a run is
  // being made waits for it, and only the last of those is run.
  let following = false;
  let latest = null;
  function follow(words, index) {
    performance.mark("numconsole:cambio");
    latest = { words, index };
    if (!following) followChanges();
  }
  async function followChanges() {
    following = watched.following = true;
    while (latest) {
      const { words, index } = latest;
      latest = null;
      const blank = words.findIndex((w) => !w || /\s/.test(w));
      const outcome = blank >= 0 ? { at: blank, message: words[blank] ? "Un dato es una sola palabra, sin blancos." : "Escriba un dato." }
        : await fieldsRun(words, index);
      if (outcome.shown || outcome.stale) continue;
      const [field, said] = fields.refuse(index, outcome.at, outcome.message);
      sayOnce(`${fields.label(field)}: ${said}`);
    }
    following = watched.following = false;
  }

  // syssolve's map as a picture: a run of its own, out of sight, typed the
  // words of the run shown, computes the map's square in PICTURE_SIZE cells
  // a side and hands them over a row at a time, drawn as they come; it
  // stops where another run takes the screen.
  function drawMap(r) {
    const shown = () => r.number === count;
    performance.mark("numconsole:mapa-inicio");
    startPicture(PICTURE_SIZE).then((drawer) => {
      if (!shown()) return;
      runOutOfSight({ wasm, create }, {
        args: ["--mapa"], words: r.words, cols: 80, decimalComma: languageDecimalComma(),
        more: () => {},
        atWait() {
          if (!shown()) return;
          watched.picture = drawer.done();
          performance.mark("numconsole:mapa");
        },
        terminal: {
          picture: { size: PICTURE_SIZE, frame: (values) => drawer.frame(values), row: (cells) => shown() && drawer.row(cells) },
          stopped: () => !shown(),
        },
      });
    }, () => {});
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
