// A program's first screen, drawn from the page's HTML as soon as the page
// and its style are in: the form's title and first prompt at their cells, in
// the program's colours, with the cursor after the prompt, as the program's
// own run writes them (the build ran it at every width: first_screens.js),
// for the terminal's size. On a slow phone the terminal (xterm.js, the
// page's largest file) and the program come long after the page; keys typed
// meanwhile are kept for the program (load.js). The terminal opens under
// it and writes the same screen; then it goes, and nothing moves.
import { terminalSize, showRow, FONT } from "./size.js";
import { ownOption } from "./link.js";

// Draws program `name`'s first screen; returns what removes it (nothing to
// remove where the page holds no screen for it).
export function showFirstScreen(name) {
  const data = document.getElementById("pantallas");
  const ranges = data ? JSON.parse(data.textContent)[name] : null;
  if (!ranges) return () => {};
  // What stands around the terminal from its first prompt, shown now, so
  // that the size is the one the run will have: the row of keys on a touch
  // screen, the option boxes and Copiar enlace.
  document.getElementById("teclas").hidden = !matchMedia("(pointer: coarse)").matches;
  for (const id of ["opciones", "enlace"]) document.getElementById(id).hidden = false;
  const own = ownOption(name); // the box of the program's own option (syssolve's map)
  if (own) document.getElementById("con-" + own).hidden = false;
  const size = terminalSize();
  const { box, fontSize, cell } = size;
  const pre = document.createElement("pre");
  pre.className = "primera-pantalla";
  pre.setAttribute("aria-hidden", "true");
  // The screen at COLS by ROWS, its last rows where it is taller; false
  // where the page holds no screen for that width.
  let lines, cx, cy;
  const draw = (cols, rows) => {
    const found = ranges.find(([from, to]) => from <= cols && cols <= to);
    if (!found) return false;
    [, , lines, [cx, cy]] = found;
    const width = `${cols * cell.width}px`, height = `${rows * cell.height}px`;
    pre.style.cssText = `position:absolute;top:0;left:0;z-index:1;margin:0;font:${fontSize}px ${FONT};` +
      `line-height:${cell.height}px;width:${width};height:${height};white-space:pre;overflow:hidden;background:#fff;color:#000`;
    pre.replaceChildren();
    const at = cy - Math.max(0, lines.length - rows);
    lines.slice(Math.max(0, lines.length - rows)).forEach((line, k) => {
      if (k !== at) return pre.append(line + "\n");
      const row = line.padEnd(cx + 1);
      const cursor = Object.assign(document.createElement("span"), { textContent: row[cx] });
      cursor.style.cssText = "background:#000;color:#fff";
      pre.append(row.slice(0, cx), cursor, row.slice(cx + 1) + "\n");
    });
    Object.assign(box.style, { position: "relative", minWidth: width, minHeight: height });
    box.dataset.filas = rows;
    if (!pre.isConnected) box.appendChild(pre);
    return true;
  };
  const remove = () => {
    if (!pre.isConnected) return;
    pre.remove();
    Object.assign(box.style, { position: "", minWidth: "", minHeight: "" });
    delete box.dataset.filas;
  };
  // Drawn once at the size the page's layout gives before the box is laid
  // out, then again if the box laid out leaves it another (as the run's
  // terminal, sized with the box there, will have).
  if (!draw(size.cols, size.rows)) return () => {};
  const [cols, rows] = size.fitting(size.rows);
  if ((cols !== size.cols || rows !== size.rows) && !draw(cols, rows)) return (remove(), () => {});
  // In view as the terminal's first prompt will be.
  showRow(box, cell, cy - Math.max(0, lines.length - rows));
  performance.mark("numconsole:first-screen");
  return remove;
}
