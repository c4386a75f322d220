// The page: ?programa=NAME runs that program in an xterm.js terminal. The
// program reads its entries from a small line editor here, which echoes what
// is typed and takes Backspace and Enter, as a terminal in line mode does;
// its wait for a key takes one key, not echoed. When it ends, the page says
// so and offers to run it again.
"use strict";
(function () {
  const PROGRAMS = ["syssolve", "tubelength", "slopetab"];
  const name = new URLSearchParams(location.search).get("programa");
  if (!PROGRAMS.includes(name)) return; // the list of programs alone

  const encoder = new TextEncoder();
  // A line end goes to the start of the next row, as on a terminal in line
  // mode; colour 15 is a true bright white, and the cursor shows on it.
  const term = new Terminal({
    cols: 100, rows: 40, convertEol: true, scrollback: 1000,
    theme: { brightWhite: "#ffffff", black: "#000000", cursor: "#000000", cursorAccent: "#ffffff" },
  });
  term.open(document.getElementById("terminal"));
  term.focus();

  // ---- output: the program's bytes, UTF-8 already, in program order ------
  let out = [];
  function flush() {
    if (out.length) {
      term.write(Uint8Array.from(out));
      out = [];
    }
  }

  // ---- the keyboard: a line editor, and one key for the wait ---------------
  const keyboard = {
    lines: [], // lines typed (with their line end) that the program has not read
    line: "", // the line being typed
    rest: null, // what is left of a line read only in part
    wake: null, // the program waiting for a line or a key
    wantKey: false,

    typed(data) {
      if (this.wantKey) {
        this.wantKey = false;
        this.resume();
        return;
      }
      for (const ch of data) {
        if (ch === "\r") {
          term.write("\r\n");
          this.lines.push(encoder.encode(this.line + "\n"));
          this.line = "";
          this.resume();
        } else if (ch === "\x7f" || ch === "\b") {
          this.backspace();
        } else if (ch >= " ") {
          this.line += ch;
          term.write(ch);
        }
        // Other control keys do nothing: there is no end of input here.
      }
    },

    backspace() {
      if (!this.line) return;
      const chars = Array.from(this.line);
      chars.pop();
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
      this.lines = []; // keys typed ahead are dropped
      this.line = "";
      this.rest = null;
      this.wantKey = true;
      await new Promise((resolve) => (this.wake = resolve));
    },
  };
  term.onData((data) => keyboard.typed(data));

  // ---- running the program ---------------------------------------------------
  const finished = document.getElementById("fin");
  let runs = 0;

  function run() {
    finished.hidden = true;
    term.reset();
    term.focus();
    Object.assign(keyboard, { lines: [], line: "", rest: null, wake: null, wantKey: false });
    runs += 1;
    window["create_" + name]({
      arguments: [],
      terminal: { cols: term.cols, readBytes: (n) => keyboard.readBytes(n), readKey: () => keyboard.readKey() },
      stdout: (b) => out.push(b & 0xff),
      stderr: () => {},
      programEnded: (status) => {
        flush();
        finished.hidden = false;
        window.numconsole.status = status;
        window.numconsole.ended = runs;
      },
    });
  }

  document.getElementById("otra-vez").addEventListener("click", run);
  // For the page's tests: the terminal, and how many runs have ended.
  window.numconsole = { term, ended: 0, status: null };

  const script = document.createElement("script");
  script.src = name + ".js";
  script.onload = run;
  document.body.appendChild(script);
})();
