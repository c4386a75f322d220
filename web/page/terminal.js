// The terminal and its size. Its box fills the width of the page, and the
// height of the screen, as far as 100 columns and 40 rows: on a phone it is
// narrower than the form, which the program then writes row under row from
// the left edge, so nothing is out of view sideways. Text stays at 13 px and
// more. A line end goes to the start of the next row, as on a terminal in
// line mode; colour 15 is a true bright white, and the cursor shows on it.
// The rows are read out from a log of our own (reader.js), not from
// xterm.js's screen reader mode, which would follow every write.

import { terminalSize, fontSizeFor, showRow } from "./size.js";

export { terminalSize };

// The terminal, made at that size; making and opening it are tasks of their
// own, so that neither holds a slow phone long. Once open, its own cells
// tell the size of the later runs: fit() gives it the size of the window as
// it is then (a phone turned, a soft keyboard shown), and the font for that
// width, as a page opened at that size would have, and puts the cursor's
// row in view. showCursor() puts it in view.
export async function openTerminal(Terminal, size, nextTask) {
  const { box, fontSize, cols, rows } = size;
  await nextTask();
  const term = new Terminal({
    cols, rows, convertEol: true, scrollback: 1000, fontSize,
    // The terminal's own ground is the program's bright white: at a device
    // pixel ratio such as 2.625 or 2.75 the rows' and spans' edges fall
    // between device pixels, and what shows through there is this ground,
    // which a black one made into grey hairlines.
    theme: { background: "#ffffff", foreground: "#000000", brightWhite: "#ffffff", black: "#000000",
             cursor: "#000000", cursorAccent: "#ffffff" },
  });
  await nextTask();
  term.open(box);
  await nextTask();
  const measure = () => {
    const drawn = box.querySelector(".xterm-screen").getBoundingClientRect();
    size.cell = { width: drawn.width / term.cols, height: drawn.height / term.rows };
  };
  measure();
  // After a change of the window (a phone turned, a soft keyboard shown)
  // the cursor's row is in view again, with what stands around it.
  const fit = () => {
    const font = fontSizeFor(box);
    if (font !== term.options.fontSize) {
      term.options.fontSize = font;
      measure();
    }
    term.resize(...size.fitting(term.rows));
    showCursor(term, box, size.cell);
  };
  fit();
  leaveWithTab(term);
  nameInput(term);
  // A phone's keyboard opens on its number layer (digits and the point);
  // the row of keys below the terminal has what that layer lacks.
  if (term.textarea) term.textarea.setAttribute("inputmode", "decimal");
  term.focus();
  return { term, fit, showCursor: () => showCursor(term, box, size.cell) };
}

// The name of the terminal's input before its first prompt (each prompt
// then names it, reader.js).
export function nameInput(term) {
  if (term.textarea) term.textarea.setAttribute("aria-label", "Entrada de la terminal");
}

// Tab and Shift-Tab move the focus out of the terminal, as anywhere in the
// page (a pasted Tab still reaches the program). Ctrl+C or Cmd+C with text
// selected copies it (the browser's copy, which xterm.js fills in), and
// reaches neither an entry nor the wait.
function leaveWithTab(term) {
  term.attachCustomKeyEventHandler((e) => {
    if (e.key === "Tab") return false;
    if ((e.ctrlKey || e.metaKey) && !e.altKey && e.key.toLowerCase() === "c" && term.hasSelection()) return false;
    return true;
  });
}

// At each prompt the cursor's row is in view (size.js).
function showCursor(term, box, cell) {
  showRow(box, cell, term.buffer.active.cursorY);
}
