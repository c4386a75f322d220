// syssolve's map of its starts as a picture (--mapa in the page): the
// program's own run hands over a square of size × size starts, a row at a
// time (console_picture_row), each a class: what that start reaches. Drawn
// on a canvas as the rows come, each class in a colour that stays apart for
// the usual colour blindness (Okabe and Ito's), the run's start marked with
// a ring; the caption and the key say in words what it shows and how many
// starts each class has.

// The classes, in the program's order (Reached).
export const CLASSES = [
  { colour: [0, 114, 178], name: "la raíz con x2 > 0" },
  { colour: [230, 159, 0], name: "la raíz con x2 < 0" },
  { colour: [0, 158, 115], name: "otra raíz" },
  { colour: [0, 0, 0], name: "el método falla (división entre 0 o desborde)" },
  { colour: [217, 217, 217], name: "sin convergencia" },
];

// What the run's start reaches (its class), as the caption says it.
const reaches = (k) => (k < 3 ? "que alcanza " + CLASSES[k].name : k === 3 ? "en el que el método falla" : "que no converge");

// The picture in `figure`, of `size` × `size` cells. `frame(values)` takes
// what the picture stands for (x1 from and to, x2 from and to, the start's
// x1, x2 and x3, and the class the start reaches), `row(cells)` each row,
// top first, `done()` once all are in: then the start's ring, the caption
// and the key; it gives the picture's frame, cells and counts.
export function drawPicture(figure, size) {
  const side = Math.max(200, Math.min(400, (figure.parentElement.clientWidth || 400) - 2));
  const ratio = window.devicePixelRatio || 1;
  const cells = Object.assign(document.createElement("canvas"), { width: size, height: size });
  const image = cells.getContext("2d").createImageData(size, size);
  let canvas = figure.querySelector("canvas");
  if (!canvas) {
    figure.textContent = "";
    canvas = document.createElement("canvas");
    // Its corners' (x1, x2) above its top right and below its bottom left,
    // within its width (the caption says them to a reader).
    const axes = Object.assign(document.createElement("div"), { className: "ejes" });
    axes.setAttribute("aria-hidden", "true");
    const corner = (name) => Object.assign(document.createElement("span"), { className: name });
    axes.append(corner("esquina-arriba"), canvas, corner("esquina-abajo"));
    figure.append(axes, document.createElement("figcaption"), Object.assign(document.createElement("ul"), { className: "clave" }));
  }
  Object.assign(canvas, { width: Math.round(side * ratio), height: Math.round(side * ratio) });
  canvas.style.width = canvas.style.height = side + "px";
  canvas.parentElement.style.width = side + 2 + "px";
  const context = canvas.getContext("2d");
  const caption = figure.querySelector("figcaption");
  const key = figure.querySelector(".clave");
  const rows = [];
  let frame = null;
  let asked = false;
  figure.setAttribute("aria-busy", "true");
  caption.textContent = `Mapa de los inicios: calculando ${size} × ${size} inicios…`;
  figure.hidden = false;

  let ring = null; // once all rows are in: where the run's start is, in the canvas's pixels
  // The rows in so far, drawn at the next frame; at the end, the ring.
  const paint = () => {
    asked = false;
    cells.getContext("2d").putImageData(image, 0, 0);
    context.imageSmoothingEnabled = false;
    context.drawImage(cells, 0, 0, size, rows.length, 0, 0, canvas.width, canvas.height * rows.length / size);
    if (!ring) return;
    // White about black, seen on any class's colour.
    for (const [colour, width] of [["#ffffff", 5], ["#000000", 2]]) {
      context.beginPath();
      context.lineWidth = width * ratio;
      context.strokeStyle = colour;
      context.arc(ring[0], ring[1], 7 * ratio, 0, 2 * Math.PI);
      context.stroke();
    }
  };
  return {
    frame(values) {
      frame = values;
    },
    row(classes) {
      const r = rows.length;
      if (r >= size) return;
      rows.push(Array.from(classes));
      classes.forEach((k, c) => {
        const [red, green, blue] = (CLASSES[k] || CLASSES[4]).colour;
        image.data.set([red, green, blue, 255], 4 * (r * size + c));
      });
      if (!asked) {
        asked = true;
        requestAnimationFrame(paint);
      }
    },
    done() {
      const counts = CLASSES.map(() => 0);
      for (const row of rows) for (const k of row) counts[k] += 1;
      const [x1From, x1To, x2From, x2To, x1, x2, x3, own] = frame;
      ring = [((x1 - x1From) / (x1To - x1From)) * canvas.width, ((x2To - x2) / (x2To - x2From)) * canvas.height];
      figure.querySelector(".esquina-arriba").textContent = `(x1, x2) = (${x1To}, ${x2To})`;
      figure.querySelector(".esquina-abajo").textContent = `(x1, x2) = (${x1From}, ${x2From})`;
      paint();
      caption.textContent = `Mapa de ${size} × ${size} inicios (x1, x2), con x3 = ${x3}: x1 de ${x1From} a ${x1To} de izquierda ` +
        `a derecha, x2 de ${x2To} arriba a ${x2From} abajo; cada inicio del color de lo que alcanza. El círculo marca el ` +
        `inicio de la corrida, (${x1}, ${x2}), ${reaches(own)}.`;
      key.textContent = "";
      CLASSES.forEach(({ colour, name }, k) => {
        const item = document.createElement("li");
        const swatch = Object.assign(document.createElement("span"), { className: "muestra" });
        swatch.style.background = `rgb(${colour.join(",")})`;
        swatch.setAttribute("aria-hidden", "true");
        item.append(swatch, ` ${name}: ${counts[k]} ${counts[k] === 1 ? "inicio" : "inicios"}`);
        key.appendChild(item);
      });
      figure.removeAttribute("aria-busy");
      return { frame, rows, counts };
    },
  };
}
