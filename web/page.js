// The page: ?programa=NAME runs that program in an xterm.js terminal; without
// it the page is the list of programs and loads nothing more. The terminal's
// keys go to the program as a terminal hands them over; the program echoes
// and edits its entries itself, and Up recalls the lines of this page's
// earlier runs too. Its wait for a key takes one key, not echoed. When it
// ends, the page says so and offers to run it again. With "Mostrar los
// pasos" (&pasos=1) the program runs with --pasos, and its table of steps is
// also drawn below the terminal (plot.js, with uPlot, both loaded only then).
"use strict";
(function () {
  // The programs: the list the build writes into the page's head.
  const PROGRAMS = document.querySelector('meta[name="programas"]').content.split(" ");
  const name = new URLSearchParams(location.search).get("programa");
  if (!PROGRAMS.includes(name)) return; // the list of programs alone

  // ---- loading: the terminal and the program at once -----------------------
  // The program's wasm is compiled once for every run. A browser fetches no
  // .wasm from the file system: there its bytes come in a script of their own
  // (NAME.wasm.js, base64 that the browser decodes as a data: URL), and it is
  // compiled at once. From a server it is compiled after xterm.js is in: on a
  // slow phone both at once would hold the page longer.
  function load(tag, attributes) {
    return new Promise((resolve, reject) => {
      const e = Object.assign(document.createElement(tag), attributes);
      e.onload = resolve;
      e.onerror = () => reject(new Error("No se pudo cargar " + (e.src || e.href) + "."));
      document.head.appendChild(e);
    });
  }
  function compile(response) {
    // Streaming wants the type application/wasm; any other type still works.
    return response.then((r) => {
      if (!r.ok) throw new Error("No se pudo cargar " + name + ".wasm.");
      return WebAssembly.compileStreaming(r.clone()).catch(() => r.arrayBuffer().then((b) => WebAssembly.compile(b)));
    });
  }
  const terminal = load("script", { src: "xterm.js" });
  let compiled;
  if (location.protocol === "file:") {
    compiled = new Promise((resolve, reject) => {
      window.numconsoleWasm = (program, base64) =>
        compile(fetch("data:application/wasm;base64," + base64)).then(resolve, reject);
      load("script", { src: name + ".wasm.js" }).catch(reject);
    });
  } else {
    compiled = terminal.then(() => compile(fetch(name + ".wasm")));
  }
  // The script runs as soon as it is in (async), so that the loads above
  // start early; what needs the page's elements waits for them.
  const parsed = new Promise((resolve) => {
    if (document.readyState !== "loading") resolve();
    else document.addEventListener("DOMContentLoaded", resolve);
  });
  document.title = name + " \u2014 M\u00e9todos num\u00e9ricos en la consola";
  parsed.then(() => {
    const link = document.querySelector(`#programas a[href="?programa=${name}"]`);
    if (link) link.setAttribute("aria-current", "page");
  });

  const loading = Promise.all([
    parsed,
    compiled,
    load("script", { src: name + ".js" }),
    load("link", { rel: "stylesheet", href: "xterm.css" }),
    terminal,
  ]);

  // From a server (a phone on a slow network) the terminal's start is cut
  // into tasks of its own, apart from the one that ran xterm.js, so that
  // none holds the page long; from the file system it goes at once, as
  // nothing else is waited for there.
  const nextTask = location.protocol === "file:" ? () => Promise.resolve()
    : () => new Promise((resolve) => setTimeout(resolve, 0));
  loading.then(([, wasm]) => nextTask().then(() => start(wasm)), (e) => parsed.then(() => {
    const p = document.getElementById("fin");
    p.textContent = e.message;
    p.hidden = false;
  }));

  async function start(wasm) {
    const encoder = new TextEncoder();
    // The terminal's box fills the width of the page, and the height of the
    // screen, as far as 100 columns and 40 rows: on a phone it is narrower
    // than the form, which the program then writes row under row from the
    // left edge, so nothing is out of view sideways. Text stays at 13 px and
    // more. A line end goes to the start of the next row, as on a terminal in
    // line mode; colour 15 is a true bright white, and the cursor shows on
    // it. The rows are read out from a log of our own (below), not from
    // xterm.js's screen reader mode, which would follow every write.
    // The terminal is made at its size, from a cell measured in its font;
    // measuring, making and opening it are tasks of their own, so that none
    // holds a slow phone long. Once open, its own cells tell the size of the
    // later runs.
    const box = document.getElementById("terminal");
    const fontSize = box.parentElement.clientWidth < 720 ? 13 : 15;
    const probe = Object.assign(document.createElement("span"), { textContent: "W".repeat(32) });
    probe.style.cssText = `position:absolute;visibility:hidden;white-space:pre;font:${fontSize}px courier-new, courier, monospace`;
    document.body.appendChild(probe);
    const measured = probe.getBoundingClientRect();
    let cell = { width: measured.width / 32, height: Math.ceil(measured.height) };
    probe.remove();
    const fitting = () => {
      const room = Math.min(box.parentElement.clientWidth, document.documentElement.clientWidth) - 2;
      return [Math.max(20, Math.min(100, Math.floor(room / cell.width))),
              Math.max(10, Math.min(40, Math.floor((window.innerHeight - 8) / cell.height)))];
    };
    const [cols, rows] = fitting();
    await nextTask();
    const term = new Terminal({
      cols, rows, convertEol: true, scrollback: 1000, fontSize,
      theme: { brightWhite: "#ffffff", black: "#000000", cursor: "#000000", cursorAccent: "#ffffff" },
    });
    await nextTask();
    term.open(box);
    await nextTask();
    const drawn = box.querySelector(".xterm-screen").getBoundingClientRect();
    cell = { width: drawn.width / term.cols, height: drawn.height / term.rows };
    // Each run takes the size of the window as it is then (a phone turned).
    const fit = () => term.resize(...fitting());
    fit();

    // Tab and Shift-Tab move the focus out of the terminal, as anywhere in
    // the page (a pasted Tab still reaches the program). Ctrl+C or Cmd+C with
    // text selected copies it (the browser's copy, which xterm.js fills in),
    // and reaches neither an entry nor the wait.
    term.attachCustomKeyEventHandler((e) => {
      if (e.key === "Tab") return false;
      if ((e.ctrlKey || e.metaKey) && !e.altKey && e.key.toLowerCase() === "c" && term.hasSelection()) return false;
      return true;
    });
    term.focus();

    // ---- output: the program's bytes, UTF-8 already, in program order ----
    let out = [];
    // `done` runs once xterm.js has taken what was written (with nothing
    // waiting, at once after what it had before).
    function flush(done) {
      if (out.length || done) term.write(Uint8Array.from(out), done);
      out = [];
    }
    // Written, and the screen updated, before what follows reads it.
    const written = () => new Promise((resolve) => flush(resolve));

    // ---- what a screen reader is given ------------------------------------
    // The rows the program has finished, each as a paragraph of its own in a
    // log (announced one by one), the prompt of each entry as it is asked
    // (also the name of the terminal's input; once the entry is read, its
    // paragraph holds the value too), a refusal as an alert, the end as a
    // status. A table of steps is in the log too, not announced: one line
    // says it is there.
    const reader = {
      log: document.getElementById("filas"),
      alert: document.getElementById("aviso"),
      status: document.getElementById("estado"),
      done: 0, // the rows of the buffer already in the log
      table: null, // where the rows of a table of steps go
      asked: null, // the last prompt's paragraph and row
      lastNote: "",

      reset() {
        this.log.textContent = "";
        this.alert.textContent = "";
        this.status.textContent = "";
        Object.assign(this, { done: 0, table: null, asked: null, lastNote: "" });
      },

      say(text, into) {
        const p = document.createElement("p");
        p.textContent = text;
        (into || this.log).appendChild(p);
        return p;
      },

      // A row of the buffer as read, a wrapped row with the rows it goes on in.
      row(b, y) {
        let text = b.getLine(y).translateToString(true);
        while (y + 1 < b.length && b.getLine(y + 1).isWrapped) text += b.getLine(++y).translateToString(true);
        return { text: text.trim(), next: y + 1 };
      },

      // The rows finished above the cursor go to the log; then, at an entry
      // or the wait, its prompt, and a message below it (a refusal).
      update(asking) {
        const b = term.buffer.active;
        const at = b.baseY + b.cursorY;
        let start = at; // where the cursor's row begins, if it has wrapped
        while (start > 0 && b.getLine(start).isWrapped) start--;
        const again = this.asked && this.asked.row === start;
        if (this.asked && !again) this.asked.p.textContent = this.row(b, this.asked.row).text || this.asked.p.textContent;
        for (let y = this.done; y < start;) {
          const { text, next } = this.row(b, y);
          if (next > start) break;
          if (text.startsWith("#") && !this.table) {
            this.say(`Tabla de los pasos, en la terminal: ${text.slice(1).trim()}.`);
            this.table = document.createElement("div");
            this.table.setAttribute("aria-live", "off");
            this.log.appendChild(this.table);
          }
          if (!text) this.table = null;
          else this.say(text, this.table);
          y = next;
          this.done = y;
        }
        if (!asking) return;
        let prompt = "";
        for (let y = start; y < at; y++) prompt += b.getLine(y).translateToString(true);
        prompt = (prompt + b.getLine(at).translateToString(true, 0, b.cursorX)).trim();
        const below = at + 1 < b.length ? this.row(b, at + 1).text : "";
        if (below && below !== this.lastNote) this.alert.textContent = below;
        this.lastNote = below;
        if (prompt && !again) {
          this.asked = { p: this.say(prompt), row: start };
          if (term.textarea) term.textarea.setAttribute("aria-label", prompt);
        }
        this.done = Math.max(this.done, at + 1);
      },
    };

    // At each prompt the cursor's row is in view, the whole box if it fits.
    function showCursor() {
      const b = term.buffer.active;
      const r = box.getBoundingClientRect();
      const y = r.top + (b.cursorY + 0.5) * cell.height;
      if (r.height <= window.innerHeight && (r.top < 0 || r.bottom > window.innerHeight))
        window.scrollBy(0, r.top < 0 ? r.top : r.bottom - window.innerHeight);
      else if (y < 0 || y > window.innerHeight) window.scrollBy(0, y - window.innerHeight / 2);
    }

    // ---- the keyboard: its bytes as a terminal hands them over -------------
    // The program echoes and edits its entries itself (its line editor, the
    // same as on a terminal): here the keys wait, unseen, until it reads
    // them. Its wait for a key takes one key's data, not echoed.
    const keyboard = {
      queue: [], // data typed and not yet read, as UTF-8 bytes
      wake: null, // the program waiting for keys or a key
      wantKey: false,
      asked: false, // the program has asked for input: keys before that are dropped
      entry: true, // the next wait is at the start of an entry
      typedLog: [], // what this run was given, to give it again (the steps box)
      history: [], // the lines entered in this page's runs, for the Up key

      // A new run: nothing typed, nothing waiting, nothing asked yet; or, to
      // do a run again, what it was typed.
      reset(replay) {
        Object.assign(this, { queue: [], wake: null, wantKey: false, asked: false, entry: true, typedLog: [] });
        if (replay && replay.length) {
          this.queue = replay.slice();
          this.typedLog = replay.slice();
          this.asked = true;
        }
      },

      typed(data) {
        if (!this.asked) return;
        if (this.wantKey) {
          this.wantKey = false;
        } else {
          const bytes = encoder.encode(data);
          this.queue.push(bytes);
          this.typedLog.push(bytes);
        }
        const wake = this.wake;
        this.wake = null;
        if (wake) wake();
      },

      // At most `most` bytes of what was typed; with `poll`, only what is
      // there already (perhaps nothing).
      async readBytes(most, poll) {
        this.asked = true;
        if (!this.queue.length && !poll) {
          await written();
          if (this.entry) {
            reader.update(true);
            showCursor();
            this.entry = false;
          }
        } else {
          flush();
        }
        while (!this.queue.length) {
          if (poll) return new Uint8Array(0);
          await new Promise((resolve) => (this.wake = resolve));
        }
        let first = this.queue[0];
        if (first.length > most) {
          this.queue[0] = first.subarray(most);
          first = first.subarray(0, most);
        } else {
          this.queue.shift();
        }
        if (first.includes(13) || first.includes(10)) this.entry = true;
        return first;
      },

      async readKey() {
        await written();
        this.asked = true;
        this.queue = []; // keys typed ahead are dropped
        this.wantKey = true;
        reader.update(true);
        showCursor();
        if (waiting) waiting();
        await new Promise((resolve) => (this.wake = resolve));
      },
    };
    term.onData((data) => keyboard.typed(data));
    let waiting = null; // what the run does at the wait for a key

    // ---- running the program ---------------------------------------------
    const finished = document.getElementById("fin");
    const again = document.getElementById("otra-vez");
    const pasos = document.getElementById("pasos");
    const figure = document.getElementById("grafica");
    const below = document.getElementById("debajo");
    let runs = 0;
    let current = null; // the run going on or last ended: what it was typed, its history

    // The check box starts the program again, with or without --pasos, with
    // what the run was typed so far; the address says which (a link with
    // &pasos=1 opens it so).
    const asked = new URLSearchParams(location.search);
    pasos.checked = asked.get("pasos") === "1";
    document.getElementById("opciones").hidden = false;
    pasos.addEventListener("change", () => {
      if (pasos.checked) asked.set("pasos", "1");
      else asked.delete("pasos");
      history.replaceState(null, "", "?" + asked.toString());
      run(current);
    });

    function run(replay) {
      finished.hidden = true;
      figure.hidden = true;
      below.hidden = true;
      figure.textContent = "";
      term.reset();
      fit();
      term.focus();
      reader.reset();
      keyboard.reset(replay && replay.typed);
      if (term.textarea) term.textarea.setAttribute("aria-label", "Entrada de la terminal");
      runs += 1;
      const steps = pasos.checked;
      const thisRun = runs;
      // Lines of a run done again are not kept twice for the Up key.
      const lines = replay ? replay.history.slice() : keyboard.history;
      current = { typed: keyboard.typedLog, history: lines.slice() };
      const output = []; // the run's output, for its table of steps
      let plotted = false;
      const plot = () => {
        if (steps && !plotted) plotSteps(new TextDecoder().decode(Uint8Array.from(output)));
        plotted = true;
      };
      waiting = () => { if (thisRun === runs) plot(); };
      const module = {
        arguments: steps ? ["--pasos"] : [],
        terminal: {
          cols: term.cols,
          readBytes: (n, poll) => keyboard.readBytes(n, poll),
          readKey: () => keyboard.readKey(),
          history: lines,
        },
        stdout: (b) => {
          out.push(b & 0xff);
          if (steps) output.push(b & 0xff);
        },
        stderr: () => {},
        // The wasm compiled at load, instantiated anew for each run.
        instantiateWasm: (imports, receive) => {
          WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance));
          return {};
        },
        programEnded: (status) => {
          if (thisRun !== runs) return; // a run the check box replaced
          written().then(() => {
            reader.update(false);
            reader.status.textContent = "Programa terminado.";
            finished.hidden = false;
            again.focus();
            finished.scrollIntoView({ block: "nearest" });
            window.numconsole.status = status;
            window.numconsole.ended = runs;
            plot();
          });
        },
      };
      window["create_" + name](module);
    }

    // The table after the report, if the run printed one, drawn below as
    // soon as the program waits for its key; the page says it is there.
    let plotter = null; // uPlot and plot.js, loaded once
    function plotSteps(text) {
      const lines = text.split("\n");
      const head = lines.findIndex((l) => l.startsWith("#"));
      if (head < 0) return;
      const rows = [];
      for (let i = head + 1; i < lines.length && lines[i].trim(); i++) rows.push(lines[i].trim().split(/\s+/));
      const columns = lines[head].slice(1).trim().split(/\s+/);
      plotter = plotter || Promise.all([
        load("link", { rel: "stylesheet", href: "uPlot.min.css" }),
        load("script", { src: "uPlot.iife.min.js" }),
        load("script", { src: "plot.js" }),
      ]);
      const thisRun = runs;
      plotter.then(() => {
        if (thisRun !== runs) return;
        figure.hidden = false;
        below.hidden = false;
        reader.say(below.textContent);
        window.numconsole.plot = window.numconsolePlot(figure, name, columns, rows);
      }, (e) => {
        figure.hidden = false;
        figure.textContent = e.message;
      });
    }

    again.addEventListener("click", () => run(null));
    // For the page's tests: the terminal, and how many runs have ended.
    window.numconsole = { term, ended: 0, status: null };
    // The program starts in a task of its own after the terminal's.
    nextTask().then(() => run(null));
  }
})();
