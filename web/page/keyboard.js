// The keyboard: the key queue (keys.js) as the program reads it. The
// program echoes and edits its entries itself (its line editor, the same as
// on a terminal): here the keys wait, unseen, until it reads them. Its wait
// for a key takes one key's data, not echoed. At each entry the reader is
// brought up to date and the cursor shown, once what was written is on the
// screen. A resize of the terminal wakes the program's wait with no key, so
// that it writes its screen again for the new width. `output` is the
// program's output (flush and written), `reader` the screen reader's log,
// `showCursor` puts the cursor's row in view, `firstEntry` is what the page
// does at its first entry.
import { makeKeyQueue } from "./keys.js";

export function makeKeyboard({ flush, written }, reader, showCursor, firstEntry = () => {}) {
  const keys = makeKeyQueue();
  let wake = null; // the program waiting for keys or a key
  let entry = true; // the next wait is at the start of an entry
  let resized = false; // the terminal changed its size since the program last asked
  let redrawn = false; // the program was told of a resize: it writes its screen again
  let ranSince = 0; // when the page last had a task of its own while the program read
  let atWait = null; // what the run does at the wait for a key
  let first = firstEntry;
  let still = false; // the run does not scroll the page to its cursor
  const woken = () => {
    const w = wake;
    wake = null;
    if (w) w();
  };

  // After the program wrote its screen again: its rows are not new to the
  // reader.
  async function afterRedraw() {
    if (!redrawn) return;
    redrawn = false;
    await written();
    reader.rewritten();
  }

  return {
    history: [], // the lines entered in this page's runs, for the Up key

    // A new run: typed `typed` (see keys.reset), `keep` the keys typed
    // before it; `interrupt` its Ctrl-C and Ctrl-\, `onWait` what it does
    // at the wait for a key; `still`, the page is not scrolled to its
    // cursor (a run made for a field changed).
    reset(typed, keep, { interrupt = null, onWait = null, still: keepStill = false } = {}) {
      keys.reset(typed, keep, interrupt);
      still = keepStill;
      wake = null;
      entry = true;
      resized = redrawn = false;
      atWait = onWait;
    },

    refused: () => keys.refused(),

    // The terminal has a new size: a wait for keys or a key ends with none.
    resize() {
      resized = true;
      woken();
    },

    // Whether the terminal was resized since the last call.
    takeResize() {
      const was = resized;
      resized = false;
      return was;
    },

    typed(data) {
      if (keys.typed(data, wake !== null) === "stop") wake = null; // the program is left where it waits
      else woken();
    },

    // At most `most` bytes of what was typed; with `poll`, only what is
    // there already (perhaps nothing). A run that has its keys already (a
    // link's, a paste's) would otherwise hold the page until its end, and
    // leave the reader all its rows at once: every 50 ms of it, what it
    // wrote goes to the screen and the reader's log, and the page gets a
    // task of its own.
    async readBytes(most, poll) {
      if (performance.now() - ranSince > 50) {
        await written();
        reader.update(false);
        await new Promise((resolve) => setTimeout(resolve, 0));
        ranSince = performance.now();
      }
      // A resize first: the program writes its screen again before the
      // reader takes its rows, and the rows written again are not new.
      if (resized) {
        redrawn = true;
        return new Uint8Array(0);
      }
      await afterRedraw();
      if (!keys.pieces.length && !poll) {
        await written();
        if (entry) {
          reader.update(true);
          showCursor();
          entry = false;
          first();
          first = () => {};
        }
      } else {
        flush();
      }
      let bytes;
      while (!(bytes = keys.take(most))) {
        if (poll) return new Uint8Array(0);
        if (resized) {
          redrawn = true; // woken by the resize: the program writes its screen again
          return new Uint8Array(0);
        }
        await new Promise((resolve) => (wake = resolve));
        ranSince = performance.now(); // the page had its tasks while the program waited
      }
      if (bytes.includes(13) || bytes.includes(10)) entry = true;
      return bytes;
    },

    async readKey() {
      if (keys.keyCame) {
        keys.keyCame = false;
        return 1;
      }
      await afterRedraw();
      await written();
      keys.waitForKey(); // keys typed ahead are dropped
      reader.update(true);
      if (!still) showCursor();
      if (atWait) atWait();
      if (!resized) await new Promise((resolve) => (wake = resolve));
      if (!keys.wantKey) return 1;
      resized = false;
      redrawn = true;
      return 0; // no key came: the terminal was resized
    },
  };
}
