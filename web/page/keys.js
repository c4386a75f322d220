// The keys typed for a run, as xterm.js hands them over (a key's sequence,
// a paste), in order, as UTF-8 bytes: what the program reads for its entries
// and the key its wait takes. It imports nothing and touches no page: the
// keyboard (keyboard.js) reads it, and a unit test drives it under node.
export function makeKeyQueue() {
  const encoder = new TextEncoder();
  return {
    pieces: [], // typed and not yet read
    wantKey: false, // the program waits for a key: the next data is that key
    keyCame: false, // that key came while the program was not waiting yet
    interrupt: null, // the run's Ctrl-C or Ctrl-\: called with that key's data

    // A new run, typed `first` (the words of a run done again, a link's),
    // nothing waiting, `interrupt` its Ctrl-C; with `keep`, the keys typed
    // before it started go on after them (keys typed while the program
    // loads are its entries', as on a terminal).
    reset(first, keep, interrupt) {
      this.pieces = [...(first || []), ...(keep ? this.pieces : [])];
      Object.assign(this, { wantKey: false, keyCame: false, interrupt });
    },

    // Data typed: Ctrl-C and Ctrl-\ end the run, as a terminal's signals end
    // the program, which never gets them, nor anything typed with them
    // ("stop": the program is left waiting); at the wait the data is its key
    // ("key"); else it is queued ("keys"). `waiting`: the program waits now.
    typed(data, waiting) {
      const stop = [...data].find((c) => c === "\x03" || c === "\x1c");
      if (stop && this.interrupt) {
        const interrupt = this.interrupt;
        Object.assign(this, { interrupt: null, wantKey: false, pieces: [] });
        interrupt(stop);
        return "stop";
      }
      if (this.wantKey) {
        this.wantKey = false;
        if (!waiting) this.keyCame = true;
        return "key";
      }
      this.pieces.push(encoder.encode(data));
      return "keys";
    },

    // The next at most `most` bytes typed, or null when there are none: a
    // piece longer than that is handed over in parts.
    take(most) {
      if (!this.pieces.length) return null;
      let first = this.pieces[0];
      if (first.length > most) {
        this.pieces[0] = first.subarray(most);
        first = first.subarray(0, most);
      } else {
        this.pieces.shift();
      }
      return first;
    },

    // The wait for a key starts: the keys typed ahead are dropped.
    waitForKey() {
      this.pieces = [];
      this.wantKey = true;
    },

    // An entry refused its word: the program has read and dropped what was
    // typed ahead of it; whatever came since, while it read, was too.
    refused() {
      this.pieces = [];
    },
  };
}
