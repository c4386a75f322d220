// The terminal and its size. Its box fills the width of the page, and the
// height of the screen, as far as 100 columns and 40 rows: on a phone it is
// narrower than the form, which the program then writes row under row from
// the left edge, so nothing is out of view sideways. Text stays at 13 px and
// more. A line end goes to the start of the next row, as on a terminal in
// line mode; colour 15 is a true bright white, and the cursor shows on it.
// The rows are read out from a log of our own (reader.js), not from
// xterm.js's screen reader mode, which would follow every write.

// The size of a cell of `fontSize` px in the terminal's font, measured on a
// hidden probe.
function measureCell(fontSize) {
  const probe = Object.assign(document.createElement("span"), { textContent: "W".repeat(32) });
  probe.style.cssText = `position:absolute;visibility:hidden;white-space:pre;font:${fontSize}px courier-new, courier, monospace`;
  document.body.appendChild(probe);
  const measured = probe.getBoundingClientRect();
  probe.remove();
  return { width: measured.width / 32, height: Math.ceil(measured.height) };
}

// The options above the terminal (the two boxes, Copiar enlace) and the row
// of keys below it on a touch screen: they stay in reach from the first
// prompt, so the terminal leaves them their room.
const aroundTerminal = () => ["opciones", "enlace", "teclas"].map((id) => document.getElementById(id)).filter((e) => e && !e.hidden);
const aboveTerminal = () => aroundTerminal().filter((e) => e.id !== "teclas");

// The font's size for the box's width: smaller on a phone.
const fontSizeFor = (box) => (box.parentElement.clientWidth < 720 ? 13 : 15);

// The room kept free above and below what must stay in view: the options,
// the terminal and the key row are never fitted to the pixel.
const SPARE = 10;

// What the terminal's rows leave of the window's height, as the page is laid
// out now: from the top of the options above it to the bottom of the key
// row below it, their margins between them included (a font whose labels
// take two lines takes more), and the box's own border.
function aroundHeight(box, rows, cell) {
  // Before the terminal opens its box is not laid out: its margin and border
  // are counted as they will be.
  const open = !!box.querySelector(".xterm-screen");
  const rects = [...(open ? [box] : []), ...aroundTerminal()].map((e) => e.getBoundingClientRect());
  if (!rects.length) return 0;
  const extent = Math.max(...rects.map((r) => r.bottom)) - Math.min(...rects.map((r) => r.top));
  if (open) return extent - rows * cell.height;
  const style = getComputedStyle(box);
  return extent + ["marginTop", "borderTopWidth", "borderBottomWidth"].reduce((h, k) => h + parseFloat(style[k]), 0);
}

// The terminal's size, from a cell measured in its font on the page as it
// is before the terminal is made (the program's first run starts at this
// size while xterm.js is still loading), as tall as the window less what
// stands around it, with room to spare: on a phone whose window a soft
// keyboard shortens, down to 3 rows, the cursor's among them.
export function terminalSize() {
  const box = document.getElementById("terminal");
  const fontSize = fontSizeFor(box);
  const size = { box, fontSize, cell: measureCell(fontSize) };
  size.fitting = (rows = 0) => {
    const room = Math.min(box.parentElement.clientWidth, document.documentElement.clientWidth) - 2;
    const beside = Math.floor((window.innerHeight - aroundHeight(box, rows, size.cell) - 2 * SPARE) / size.cell.height);
    // A window too short for the least rows beside them gives the terminal
    // its whole height, the options a scroll away: on a touch screen 3 rows
    // (the soft keyboard takes half the window, and the options and keys
    // must stay in reach while it is up), elsewhere 10 (a desktop zoomed to
    // 200 %, where the result must show at the wait).
    const least = matchMedia("(pointer: coarse)").matches ? 3 : 10;
    const alone = Math.floor((window.innerHeight - 2 * SPARE - 2) / size.cell.height);
    return [Math.max(20, Math.min(100, Math.floor(room / size.cell.width))),
            Math.max(3, Math.min(40, beside >= least ? beside : alone))];
  };
  [size.cols, size.rows] = size.fitting();
  return size;
}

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

// At each prompt the cursor's row is in view: the whole box if it fits,
// with the options above it where they fit too.
function showCursor(term, box, cell) {
  const b = term.buffer.active;
  const r = box.getBoundingClientRect();
  const above = aboveTerminal();
  const top = above.length ? Math.min(r.top, above[0].getBoundingClientRect().top) : r.top;
  // The row of keys below it, on a touch screen, counts as the box's.
  const keys = aroundTerminal().find((e) => e.id === "teclas");
  const bottom = keys ? Math.max(r.bottom, keys.getBoundingClientRect().bottom) : r.bottom;
  const y = r.top + (b.cursorY + 0.5) * cell.height;
  // In view with SPARE pixels to spare at either end, where that fits.
  const into = (from, to) => {
    const spare = Math.min(SPARE, (window.innerHeight - (to - from)) / 2);
    if (from < spare) window.scrollBy(0, from - spare);
    else if (to > window.innerHeight - spare) window.scrollBy(0, to - (window.innerHeight - spare));
  };
  if (bottom - top <= window.innerHeight) into(top, bottom);
  else if (bottom - r.top <= window.innerHeight) into(r.top, bottom);
  else if (y < 0 || y > window.innerHeight) window.scrollBy(0, y - window.innerHeight / 2);
}
