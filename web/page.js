// The page: ?programa=NAME runs that program in an xterm.js terminal; without
// it the page is the list of programs and loads nothing more. The program
// reads its entries from a small line editor here, which echoes what is typed
// and takes Backspace and Enter, as a terminal in line mode does; its wait for
// a key takes one key, not echoed. When it ends, the page says so and offers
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

    // ---- the keyboard: a line editor, and one key for the wait ------------
    // A terminal in line mode keeps at most 4095 bytes of a line and drops
    // the rest: so does this one, so a pasted megabyte is a long word, not a
    // long wait.
    const MOST = 4095;
    const keyboard = {
      lines: [], // lines typed (with their line end) that the program has not read
      line: "", // the line being typed
      bytes: 0, // its length in UTF-8
      rest: null, // what is left of a line read only in part
      wake: null, // the program waiting for a line or a key
      wantKey: false,
      asked: false, // the program has asked for input: keys before that are dropped

      // Drops whatever was typed and not read.
      drop() {
        Object.assign(this, { lines: [], line: "", bytes: 0, rest: null });
      },

      // A new run: nothing typed, nothing waiting, nothing asked yet.
      reset() {
        this.drop();
        Object.assign(this, { wake: null, wantKey: false, asked: false });
      },

      typed(data) {
        if (!this.asked) return;
        if (this.wantKey) {
          this.wantKey = false;
          this.resume();
          return;
        }
        let echo = "";
        for (const ch of data) {
          if (ch === "\r") {
            term.write(echo + "\r\n");
            echo = "";
            this.lines.push(encoder.encode(this.line + "\n"));
            this.line = "";
            this.bytes = 0;
            this.resume();
          } else if (ch === "\x7f" || ch === "\b") {
            term.write(echo);
            echo = "";
            this.backspace();
          } else if (ch >= " ") {
            const c = ch.codePointAt(0);
            const size = c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
            if (this.bytes + size > MOST) continue;
            this.bytes += size;
            this.line += ch;
            echo += ch;
          }
          // Other control keys do nothing: there is no end of input here.
        }
        if (echo) term.write(echo);
      },

      backspace() {
        if (!this.line) return;
        const chars = Array.from(this.line);
        const last = chars.pop();
        this.bytes -= encoder.encode(last).length;
        this.line = chars.join("");
        if (term.buffer.active.cursorX > 0) {
          term.write("\b \b");
        } else {
          // Back over the wrap to the last column of the row above.
          term.write(`\x1b[A\x1b[${term.cols}G \x1b[${term.cols}G`);
        }
      },

      resume() {
        const wake = this.wake;
        this.wake = null;
        if (wake) wake();
      },

      async readBytes(most) {
        flush();
        this.asked = true;
        while (!this.rest) {
          if (this.lines.length) this.rest = this.lines.shift();
          else await new Promise((resolve) => (this.wake = resolve));
        }
        const bytes = this.rest.subarray(0, most);
        this.rest = this.rest.length > most ? this.rest.subarray(most) : null;
        return bytes;
      },

      async readKey() {
        flush();
        this.asked = true;
        this.drop(); // keys typed ahead are dropped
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
        terminal: { cols: term.cols, readBytes: (n) => keyboard.readBytes(n), readKey: () => keyboard.readKey() },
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
