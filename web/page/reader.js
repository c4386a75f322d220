// What a screen reader is given. The rows the program has finished, each as
// a paragraph of its own in a log (announced one by one), the prompt of each
// entry as it is asked (also the name of the terminal's input; once the
// entry is read, its paragraph holds the value too), a refusal as an alert,
// the end as a status. A table (the steps', the convergence's) is in the log
// too, not announced: one line says it is there, and names its columns, as
// the program handed them over (`tables`: their headings and columns,
// program.js).
// A row of syssolve's map: its signs alone, 11 or more.
const MAP_ROW = /^[-+o!.@]{11,}$/;

export function makeReader(view) {
  return {
    log: document.getElementById("filas"),
    alert: document.getElementById("aviso"),
    status: document.getElementById("estado"),
    done: 0, // the rows of the buffer already in the log
    tables: null, // the run's tables as the program handed them over
    tableLog: null, // where its rows go in the log
    asked: null, // the last prompt's paragraph and row
    lastNote: "",

    // A new run's log; `quiet`, its rows are not announced (a run made
    // for a field changed: its result is said once, program.js).
    reset(quiet = false) {
      if (quiet) this.log.setAttribute("aria-live", "off");
      else this.log.removeAttribute("aria-live");
      this.log.textContent = "";
      this.alert.textContent = "";
      this.status.textContent = "";
      Object.assign(this, { done: 0, tableLog: null, asked: null, lastNote: "", mapSaid: false });
    },

    say(text, into) {
      const p = document.createElement("p");
      p.textContent = text;
      (into || this.log).appendChild(p);
      return p;
    },

    // A row of the buffer as read, a wrapped row with the rows it goes on in:
    // one of the program's rows, as it wrote it. Where it broke the row
    // between words it filled it with blanks to the edge: one blank there; a
    // word wider than the screen goes on as it is.
    row(b, y) {
      let text = b.getLine(y).translateToString(true);
      while (y + 1 < b.length && b.getLine(y + 1).isWrapped) {
        const broken = b.getLine(y).translateToString(false).endsWith(" ");
        text = (broken ? text.trimEnd() + " " : text) + b.getLine(++y).translateToString(true).trimStart();
      }
      return { text: text.trim(), next: y + 1 };
    },

    // The program has written its screen again (the terminal resized): its
    // rows are in the log already, and so is the prompt it stands at.
    rewritten() {
      if (!this.done && !this.asked) return; // none logged yet: all of them are new
      const b = view.term.buffer.active;
      let start = b.baseY + b.cursorY;
      while (start > 0 && b.getLine(start).isWrapped) start--;
      this.done = start;
      if (this.asked) this.asked.row = start;
    },

    // The rows finished above the cursor go to the log; then, at an entry
    // or the wait, its prompt, and a message below it (a refusal).
    update(asking) {
      const { term } = view;
      const b = term.buffer.active;
      const at = b.baseY + b.cursorY;
      let start = at; // where the cursor's row begins, if it has wrapped
      while (start > 0 && b.getLine(start).isWrapped) start--;
      const again = this.asked && this.asked.row === start;
      if (this.asked && !again) this.asked.p.textContent = this.row(b, this.asked.row).text || this.asked.p.textContent;
      for (let y = this.done; y < start;) {
        const { text, next } = this.row(b, y);
        if (next > start) break;
        // A table's heading: the next table handed over that is not yet in
        // the log (two tables may begin alike, "#  k").
        const table = this.tables && !this.tableLog &&
          this.tables.list.find((t) => !t.logged && t.heading && text.startsWith(t.heading));
        if (table) {
          table.logged = true;
          const names = table.columns;
          const what = table.kind === "orden" ? "Tabla de la convergencia" : "Tabla de los pasos";
          this.say(`${what}, en la terminal, con las columnas ${names.slice(0, -1).join(", ")} y ${names[names.length - 1]}.`);
          this.tableLog = document.createElement("div");
          this.tableLog.setAttribute("aria-live", "off");
          this.log.appendChild(this.tableLog);
        }
        // syssolve's map: its rows of signs (up to 61 each) are not read out
        // one by one; one line says they are there, and the key under them
        // says what each sign stands for and how many starts it marks.
        if (MAP_ROW.test(text)) {
          if (!this.mapSaid) this.say("Las filas del mapa, con un signo por inicio, están en la terminal; la clave sigue.");
          this.mapSaid = true;
        } else if (!text) this.tableLog = null;
        else this.say(text, this.tableLog);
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
        this.asked.p.dataset.entrada = ""; // a prompt's paragraph (the CSV's report ends at the last)
        if (term.textarea) term.textarea.setAttribute("aria-label", prompt);
      }
      this.done = Math.max(this.done, at + 1);
    },
  };
}
