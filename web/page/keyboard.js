// The keyboard: its bytes as a terminal hands them over. The program echoes
// and edits its entries itself (its line editor, the same as on a
// terminal): here the keys wait, unseen, until it reads them. Its wait for a
// key takes one key's data, not echoed. At each entry the reader is brought
// up to date and the cursor shown, once what was written is on the screen.
// A resize of the terminal wakes the program's wait with no key, so that it
// writes its screen again for the new width.
export function makeKeyboard({ flush, written }, reader, showCursor) {
  const encoder = new TextEncoder();
  return {
    queue: [], // data typed and not yet read, as UTF-8 bytes
    wake: null, // the program waiting for keys or a key
    wantKey: false,
    entry: true, // the next wait is at the start of an entry
    history: [], // the lines entered in this page's runs, for the Up key
    atWait: null, // what the run does at the wait for a key
    interrupt: null, // what the run does at Ctrl-C or Ctrl-\ (the key's data)
    firstEntry: null, // what the page does at its first entry (a performance mark)
    resized: false, // the terminal changed its size since the program last asked
    keyCame: false, // the key the wait takes came while the program wrote its screen again
    ranSince: 0, // when the page last had a task of its own while the program read its keys
    redrawn: false, // the program was told of a resize: it writes its screen again

    // A new run, typed `first` (the words of a run done again, a link's),
    // nothing waiting; with `keep`, the keys typed before it started go on
    // after them (the page's first run: keys typed in the terminal while
    // the program loads are the entries', as on a terminal).
    reset(first, keep) {
      const early = keep ? this.queue : [];
      Object.assign(this, { wake: null, wantKey: false, entry: true, resized: false, keyCame: false, redrawn: false });
      this.queue = [...(first || []), ...early];
    },

    // An entry refused its word: the program has read and dropped what was
    // typed ahead of it (a paste's rest, a link's next words), and counted
    // it; whatever came since, while it read, was typed ahead too. The user
    // types from there.
    refused() {
      this.queue = [];
    },

    // The terminal has a new size: a wait for keys or a key ends with none.
    resize() {
      this.resized = true;
      const wake = this.wake;
      this.wake = null;
      if (wake) wake();
    },

    // After the program wrote its screen again: its rows are not new to the
    // reader.
    async afterRedraw() {
      if (!this.redrawn) return;
      this.redrawn = false;
      await written();
      reader.rewritten();
    },

    // Whether the terminal was resized since the last call.
    takeResize() {
      const was = this.resized;
      this.resized = false;
      return was;
    },

    typed(data) {
      // Ctrl-C and Ctrl-\ end the run, as a terminal's signals end the
      // program; the program waits for its keys, and never gets these.
      const stop = [...data].find((c) => c === "\x03" || c === "\x1c");
      if (stop && this.interrupt) {
        const interrupt = this.interrupt;
        Object.assign(this, { interrupt: null, wake: null, wantKey: false, queue: [] });
        interrupt(stop);
        return;
      }
      if (this.wantKey) {
        this.wantKey = false;
        if (!this.wake) this.keyCame = true;
      } else {
        this.queue.push(encoder.encode(data));
      }
      const wake = this.wake;
      this.wake = null;
      if (wake) wake();
    },

    // At most `most` bytes of what was typed; with `poll`, only what is
    // there already (perhaps nothing). A run that has its keys already (a
    // link's, a paste's) would otherwise hold the page until its end, and
    // leave the reader all its rows at once: every 50 ms of it, what it
    // wrote goes to the screen and the reader's log, and the page gets a
    // task of its own.
    async readBytes(most, poll) {
      if (performance.now() - this.ranSince > 50) {
        await written();
        reader.update(false);
        await new Promise((resolve) => setTimeout(resolve, 0));
        this.ranSince = performance.now();
      }
      // A resize first: the program writes its screen again before the
      // reader takes its rows, and the rows written again are not new.
      if (this.resized) {
        this.redrawn = true;
        return new Uint8Array(0);
      }
      await this.afterRedraw();
      if (!this.queue.length && !poll) {
        await written();
        if (this.entry) {
          reader.update(true);
          showCursor();
          this.entry = false;
          if (this.firstEntry) this.firstEntry();
          this.firstEntry = null;
        }
      } else {
        flush();
      }
      while (!this.queue.length) {
        if (poll || this.resized) return new Uint8Array(0);
        await new Promise((resolve) => (this.wake = resolve));
        this.ranSince = performance.now(); // the page had its tasks while the program waited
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
      if (this.keyCame) {
        this.keyCame = false;
        return 1;
      }
      await this.afterRedraw();
      await written();
      this.queue = []; // keys typed ahead are dropped
      this.wantKey = true;
      reader.update(true);
      showCursor();
      if (this.atWait) this.atWait();
      if (!this.resized) await new Promise((resolve) => (this.wake = resolve));
      if (!this.wantKey) return 1;
      this.resized = false;
      this.redrawn = true;
      return 0; // no key came: the terminal was resized
    },
  };
}
