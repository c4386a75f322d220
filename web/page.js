// The page: ?programa=NAME runs that program in an xterm.js terminal; without
// it the page is the list of programs and loads nothing more. The terminal's
// keys go to the program as a terminal hands them over; the program echoes
// and edits its entries itself, and Up recalls the lines of this page's
// earlier runs too. Its wait for a key takes one key, not echoed. When it ends, the page says so and offers
// to run it again. With "Mostrar los pasos" (&pasos=1) the program runs with
// --pasos, and its table of steps is also drawn below the terminal (plot.js,
// with uPlot, both loaded only then).
"use strict";
(function () {
  const PROGRAMS = ["syssolve", "tubelength", "slopetab"];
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

  // The terminal starts in a task of its own, not in the one that ran
  // xterm.js, so that neither holds a slow phone for long.
  const nextTask = () => new Promise((resolve) => setTimeout(resolve, 0));
  loading.then(([, wasm]) => nextTask().then(() => start(wasm)), (e) => parsed.then(() => {
    const p = document.getElementById("fin");
    p.textContent = e.message;
    p.hidden = false;
  }));

  function start(wasm) {
    const encoder = new TextEncoder();
    Terminal.strings.promptLabel = "Entrada de la terminal";
    Terminal.strings.tooMuchOutput = "Demasiada salida para leerla en voz alta: recorra la terminal por filas.";
    // A line end goes to the start of the next row, as on a terminal in line
    // mode; colour 15 is a true bright white, and the cursor shows on it. In
    // screen reader mode the rows are also text in the accessibility tree and
    // new output is announced.
    const term = new Terminal({
      cols: 100, rows: 40, convertEol: true, scrollback: 1000, screenReaderMode: true,
      theme: { brightWhite: "#ffffff", black: "#000000", cursor: "#000000", cursorAccent: "#ffffff" },
    });
    term.open(document.getElementById("terminal"));
    term.focus();

    // ---- output: the program's bytes, UTF-8 already, in program order ----
    let out = [];
    function flush() {
      if (out.length) {
        term.write(Uint8Array.from(out));
        out = [];
      }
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
      history: [], // the lines entered in this page's runs, for the Up key

      // A new run: nothing typed, nothing waiting, nothing asked yet.
      reset() {
        Object.assign(this, { queue: [], wake: null, wantKey: false, asked: false });
      },

      typed(data) {
        if (!this.asked) return;
        if (this.wantKey) {
          this.wantKey = false;
        } else {
          this.queue.push(encoder.encode(data));
        }
        const wake = this.wake;
        this.wake = null;
        if (wake) wake();
      },

      // At most `most` bytes of what was typed; with `poll`, only what is
      // there already (perhaps nothing).
      async readBytes(most, poll) {
        flush();
        this.asked = true;
        while (!this.queue.length) {
          if (poll) return new Uint8Array(0);
          await new Promise((resolve) => (this.wake = resolve));
        }
        const first = this.queue[0];
        if (first.length <= most) return this.queue.shift();
        this.queue[0] = first.subarray(most);
        return first.subarray(0, most);
      },

      async readKey() {
        flush();
        this.asked = true;
        this.queue = []; // keys typed ahead are dropped
        this.wantKey = true;
        await new Promise((resolve) => (this.wake = resolve));
      },
    };
    term.onData((data) => keyboard.typed(data));

    // ---- running the program ---------------------------------------------
    const finished = document.getElementById("fin");
    const again = document.getElementById("otra-vez");
    const pasos = document.getElementById("pasos");
    const figure = document.getElementById("grafica");
    let runs = 0;

    // The check box starts the program again, with or without --pasos, and
    // the address says which (a link with &pasos=1 opens it so).
    const asked = new URLSearchParams(location.search);
    pasos.checked = asked.get("pasos") === "1";
    document.getElementById("opciones").hidden = false;
    pasos.addEventListener("change", () => {
      if (pasos.checked) asked.set("pasos", "1");
      else asked.delete("pasos");
      history.replaceState(null, "", "?" + asked.toString());
      run();
    });

    function run() {
      finished.hidden = true;
      figure.hidden = true;
      figure.textContent = "";
      term.reset();
      term.focus();
      keyboard.reset();
      runs += 1;
      const steps = pasos.checked;
      const thisRun = runs;
      const written = []; // the run's output, for its table of steps
      const module = {
        arguments: steps ? ["--pasos"] : [],
        terminal: {
          cols: term.cols,
          readBytes: (n, poll) => keyboard.readBytes(n, poll),
          readKey: () => keyboard.readKey(),
          history: keyboard.history,
        },
        stdout: (b) => {
          out.push(b & 0xff);
          if (steps) written.push(b & 0xff);
        },
        stderr: () => {},
        // The wasm compiled at load, instantiated anew for each run.
        instantiateWasm: (imports, receive) => {
          WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance));
          return {};
        },
        programEnded: (status) => {
          if (thisRun !== runs) return; // a run the check box replaced
          flush();
          finished.hidden = false;
          again.focus();
          window.numconsole.status = status;
          window.numconsole.ended = runs;
          if (steps) plotSteps(new TextDecoder().decode(Uint8Array.from(written)));
        },
      };
      window["create_" + name](module);
    }

    // The table after the report, if the run printed one, drawn below.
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
      plotter.then(() => {
        figure.hidden = false;
        window.numconsole.plot = window.numconsolePlot(figure, name, columns, rows);
      }, (e) => {
        figure.hidden = false;
        figure.textContent = e.message;
      });
    }

    again.addEventListener("click", run);
    // For the page's tests: the terminal, and how many runs have ended.
    window.numconsole = { term, ended: 0, status: null };
    // From a server (a phone on a slow network) the program starts in a task
    // of its own after the terminal's; from the file system at once, as
    // nothing else is waited for there.
    if (location.protocol === "file:") run();
    else nextTask().then(run);
  }
})();
