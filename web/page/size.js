// The terminal's size, from the page as it is laid out: the columns its
// box's width holds and the rows the window leaves it beside the options
// above it and the key row below, in cells of its font measured on a probe.
// For the terminal (terminal.js) and for the first screen the page draws
// before it is there (first_screen.js), which must have the same cells.

// The size of a cell of `fontSize` px in the terminal's font, as the
// terminal measures it: the width of a W, and the font's height (its ascent
// and descent) rounded up to the screen's device pixels. Where the browser
// gives no font metrics, measured on a hidden probe.
export const FONT = "courier-new, courier, monospace";
function measureCell(fontSize) {
  const ratio = window.devicePixelRatio || 1;
  try {
    const context = new OffscreenCanvas(1, 1).getContext("2d");
    context.font = `${fontSize}px ${FONT}`;
    const w = context.measureText("W");
    const height = w.fontBoundingBoxAscent + w.fontBoundingBoxDescent;
    if (w.width > 0 && height > 0) return { width: w.width, height: Math.ceil(height * ratio) / ratio };
  } catch {
    // no OffscreenCanvas: the probe below
  }
  const probe = Object.assign(document.createElement("span"), { textContent: "W".repeat(32) });
  probe.style.cssText = `position:absolute;visibility:hidden;white-space:pre;font:${fontSize}px ${FONT}`;
  document.body.appendChild(probe);
  const measured = { width: probe.offsetWidth / 32, height: probe.offsetHeight };
  probe.remove();
  return { width: measured.width, height: Math.ceil(measured.height * ratio) / ratio };
}

// The options above the terminal (the two boxes, Copiar enlace) and the row
// of keys below it on a touch screen: they stay in reach from the first
// prompt, so the terminal leaves them their room.
export const aroundTerminal = () => ["opciones", "enlace", "teclas"].map((id) => document.getElementById(id)).filter((e) => e && !e.hidden);
export const aboveTerminal = () => aroundTerminal().filter((e) => e.id !== "teclas");

// The font's size for the box's width: smaller on a phone.
export const fontSizeFor = (box) => (box.parentElement.clientWidth < 720 ? 13 : 15);

// The room kept free above and below what must stay in view: the options,
// the terminal and the key row are never fitted to the pixel.
export const SPARE = 10;

// What the terminal's rows leave of the window's height, as the page is laid
// out now: from the top of the options above it to the bottom of the key
// row below it, their margins between them included (a font whose labels
// take two lines takes more), and the box's own border.
function aroundHeight(box, rows, cell) {
  // Before the terminal opens its box is not laid out: its margin and border
  // are counted as they will be. The first screen drawn from the page's
  // HTML (first_screen.js) gives the box the rows it says.
  const open = !!box.querySelector(".xterm-screen");
  const drawn = open ? rows : box.dataset.filas ? Number(box.dataset.filas) : null;
  const rects = [...(drawn !== null ? [box] : []), ...aroundTerminal()].map((e) => e.getBoundingClientRect());
  if (!rects.length) return 0;
  const extent = Math.max(...rects.map((r) => r.bottom)) - Math.min(...rects.map((r) => r.top));
  if (drawn !== null) return extent - drawn * cell.height;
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

// The terminal's row `row` in view: the whole box if it fits, with the
// options above it where they fit too (at each prompt, the cursor's row).
export function showRow(box, cell, row) {
  const r = box.getBoundingClientRect();
  const above = aboveTerminal();
  const top = above.length ? Math.min(r.top, above[0].getBoundingClientRect().top) : r.top;
  // The row of keys below it, on a touch screen, counts as the box's.
  const keys = aroundTerminal().find((e) => e.id === "teclas");
  const bottom = keys ? Math.max(r.bottom, keys.getBoundingClientRect().bottom) : r.bottom;
  const y = r.top + (row + 0.5) * cell.height;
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

// Element `e` whole in the window with SPARE pixels to spare, where it fits:
// the page scrolled by as little as that takes.
export function showWhole(e) {
  const r = e.getBoundingClientRect();
  const spare = Math.min(SPARE, Math.max(0, (window.innerHeight - r.height) / 2));
  if (r.bottom > window.innerHeight - spare) window.scrollBy(0, r.bottom - (window.innerHeight - spare));
  else if (r.top < spare) window.scrollBy(0, r.top - spare);
}
