// The plot of a run's table of steps (--pasos), drawn with uPlot below the
// terminal, as the program's facts say: a column against another, every
// point marked, the y axis logarithmic or not. A caption says in words what
// the plot shows, for a screen reader (the table's numbers are in the terminal already). Numbers on the
// axes, in the legend (the values under the pointer) and in the caption are
// written as a reader says them: 60, 0.5, 4.24·10⁻⁶.
// The table's words: "inf", "-inf" and "nan" are not points.
const value = (word) => {
  const v = Number(word);
  return Number.isFinite(v) ? v : null;
};

// v to `digits` significant figures; far from 1, as a power of ten.
const SUPERSCRIPT = { "-": "\u207b", 0: "\u2070", 1: "\u00b9", 2: "\u00b2", 3: "\u00b3", 4: "\u2074",
                      5: "\u2075", 6: "\u2076", 7: "\u2077", 8: "\u2078", 9: "\u2079" };
// m·10^e as said: "4.24·10⁻⁶", "10⁻⁵".
const power = (m, e) => {
  const ten = "10" + String(e).replace(/./g, (c) => SUPERSCRIPT[c]);
  return m === 1 ? ten : m === -1 ? "-" + ten : m + "\u00b7" + ten;
};
const near = (a) => a >= 1e-3 && a < 1e6; // written out in full
const said = (v, digits = 3) => {
  if (v === null || v === undefined || !Number.isFinite(v)) return "";
  if (v === 0) return "0";
  const a = Math.abs(v);
  if (near(a)) return String(Number(v.toPrecision(digits)));
  let e = Math.floor(Math.log10(a));
  let m = Number((v / 10 ** e).toPrecision(digits));
  if (Math.abs(m) >= 10) { m /= 10; e += 1; }
  return power(m, e);
};
// v as said, with all the figures it has (the shortest that give v back):
// a tick's label is its tick's value, never a rounding of it.
const exact = (v) => {
  if (v === 0) return "0";
  if (near(Math.abs(v))) return String(v);
  const [m, e] = v.toExponential().split("e");
  return power(Number(m), Number(e));
};
// A table's word as said; "inf", "-inf" and "nan" as they are.
const saidWord = (word) => (value(word) === null ? word : said(value(word)));

// ---- the axes: ticks at round values, each labelled with its value ----------
const FONT = "14px sans-serif";
let measurer = null;
const textWidth = (text) => {
  if (!measurer && document.createElement("canvas").getContext) {
    measurer = document.createElement("canvas").getContext("2d");
    measurer.font = FONT;
  }
  return measurer ? measurer.measureText(text).width : 8 * text.length; // 8 px: a stand-in's guess
};
// The ticks of a linear axis, at multiples of a step m·10^e, each worked
// out in decimal and so the value its label writes. The finest step whose
// labels do not crowd (on the x axis each label's width and 16 px between
// them, on the y axis 20 px a label) and whose ticks are as far apart as
// uPlot's own choice (its `space`), with two ticks or more; an axis of
// whole numbers (`whole`) has whole steps where they give that. Where
// nothing gives two ticks, the finest step whose labels do not crowd.
const linearSplits = (whole) => (u, axis, min, max, foundIncr, foundSpace) => {
  if (!(max > min) || !(foundIncr > 0)) return [min];
  const perUnit = foundSpace / foundIncr; // px
  const across = u.axes[axis].side % 2 === 0;
  const pick = (steps, least, fewest) => {
    for (let e = Math.floor(Math.log10(least)) - 1; e < 330; e++) {
      for (const m of steps) {
        const incr = Number(`${m}e${e}`);
        if (incr < least * (1 - 1e-9)) continue;
        const ticks = [];
        for (let k = Math.ceil(min / incr - 1e-9); k <= Math.floor(max / incr + 1e-9); k++)
          ticks.push(Number(`${k * m}e${e}`));
        if (ticks.length < fewest) return null;
        const room = across ? Math.max(...ticks.map((v) => textWidth(exact(v)))) + 16 : 20;
        if (incr * perUnit >= room) return ticks;
      }
    }
    return null;
  };
  const any = [1, 2, 2.5, 5];
  return (whole && pick([1, 2, 5], Math.max(1, foundIncr), 2)) || pick(any, foundIncr, 2)
    || pick(any, Math.min(foundIncr, (across ? 16 : 20) / perUnit), 2) || pick(any, foundIncr, 0) || [];
};
const linearValues = (u, splits) => splits.map(exact);
// The logarithmic axis: its decades, each 10^e as written in decimal (never
// 10 ** e's 9.999999999999999e-6), the range's ends among them; and between
// them the minor ticks, 2·10^e to 9·10^e, only where a decade has 60 px or
// more, so that the grid does not crowd into grey bands on a phone.
const decade = (e) => Number(`1e${e}`);
// A decade's pixels, from the plot's height less its title's and x axis's
// (about 80 px): the drawing area uPlot settles on comes after the labels.
const decadesOf = (u, min, max) => {
  const lo = Math.round(Math.log10(min)), hi = Math.round(Math.log10(max));
  return { lo, hi, perDecade: Math.max(0, u.height - 80) / Math.max(1, hi - lo) };
};
const logSplits = (u, axis, min, max) => {
  const { lo, hi, perDecade } = decadesOf(u, min, max);
  const splits = [];
  for (let e = lo; e <= hi; e++) {
    splits.push(decade(e));
    if (perDecade >= 60 && e < hi) for (let m = 2; m <= 9; m++) splits.push(Number(`${m}e${e}`));
  }
  return splits;
};
// (uPlot's own thinning of a log axis's ticks is left out: this is it.)
// Its labels: powers of ten alone, all in that notation (10⁻², 10⁰, 10²),
// every one, or every second, third... where 20 px a decade would not hold
// them, counted from the lowest, which is labelled as the highest is: the
// labels span the data's whole range.
const decadeTicks = (u, splits) => {
  if (!splits.length) return [];
  const { lo, hi, perDecade } = decadesOf(u, splits[0], splits[splits.length - 1]);
  const every = perDecade > 0 ? Math.max(1, Math.ceil(20 / perDecade)) : 1;
  return splits.map((v) => {
    const e = Math.round(Math.log10(v));
    if (v !== decade(e)) return "";
    const shown = e === hi || ((e - lo) % every === 0 && hi - e >= every);
    return shown ? power(1, e) : "";
  });
};
// The y axis as wide as its widest label.
const axisSize = (u, values, axis) => {
  const a = u.axes[axis];
  const widest = Math.max(0, ...(values || []).map((v) => textWidth(String(v))));
  return Math.max(50, Math.ceil(widest + a.ticks.size + a.gap + 8));
};

const COLOURS = ["#0645ad", "#b3261e"];

// The colours a canvas is drawn in: its own, or, in forced colours (a
// Windows high-contrast theme, which recolours the page but not what a
// canvas draws), the system's: its text for the labels, axes and ticks,
// GrayText for the grid, LinkText and Highlight for the lines. A system
// colour is read as the page resolves it, on a probe.
function canvasColours(figure) {
  const forced = typeof matchMedia === "function" && matchMedia("(forced-colors: active)").matches;
  if (!forced) return { text: "#000000", grid: "#0000001a", lines: COLOURS };
  const probe = document.createElement("span");
  figure.appendChild(probe);
  const resolve = (name) => {
    probe.style.color = name;
    return getComputedStyle(probe).color;
  };
  const colours = { text: resolve("CanvasText"), grid: resolve("GrayText"), lines: [resolve("LinkText"), resolve("Highlight")] };
  probe.remove();
  return colours;
}

// Two values as said, with as many figures as tell them apart (up to 17):
// a range from 5 to 5.000004 is said so, never "de 5 a 5".
const saidApart = (a, b) => {
  for (let digits = 3; digits < 17; digits++) {
    const [sa, sb] = [said(a, digits), said(b, digits)];
    if (a === b || sa !== sb) return [sa, sb];
  }
  return [said(a, 17), said(b, 17)];
};

// A column's words for the caption: its first and last values, its least
// and greatest (of the finite ones), each pair told apart.
function columnWords(rows, index) {
  const words = rows.map((r) => r[index]);
  const values = words.map(value).filter((v) => v !== null);
  // Whole numbers below a million (a count, the intervals of a rule) are
  // said whole: 131072, not 131000.
  const apart = (a, b) => ([a, b].every((v) => Number.isInteger(v) && Math.abs(v) < 1e6) ? [String(a), String(b)] : saidApart(a, b));
  const ends = [words[0], words[words.length - 1]];
  const [first, last] = ends.every((w) => value(w) !== null) ? apart(...ends.map(value)) : ends.map(saidWord);
  if (!values.length) return { first, last, least: first, greatest: last };
  const [least, greatest] = apart(Math.min(...values), Math.max(...values));
  return { first, last, least, greatest };
}

// The table drawn into `figure` with `uPlot`, as `plan` says (a program's
// program.json's "plot"): its title, x as [label, column], series as
// [label, column] each, log for a logarithmic y axis (log_x for x), own_axes for a y axis
// of each series' own (the first's on the left, the second's on the right:
// y and dy/dx may be 10^6 apart), and its caption, where {n} is the number
// of points, {n-1} the last index, {COLUMN.first} and {COLUMN.last} the
// column's first and last values as said, {COLUMN.least} and
// {COLUMN.greatest} its range. As wide as the figure's room, up to 900 px,
// or `reportWidth` px (the images'). Returns the chart.
export function drawPlot(uPlot, plan, figure, columns, rows, reportWidth = 0) {
  const at = (name) => columns.indexOf(name);
  const [xLabel, xColumn] = plan.x;
  const xs = rows.map((r) => value(r[at(xColumn)]));
  const ys = plan.series.map(([, column]) => rows.map((r) => {
    const v = value(r[at(column)]);
    return plan.log && v !== null && v <= 0 ? null : v;
  }));
  const own = !!plan.own_axes && plan.series.length === 2;
  const words = (column) => columnWords(rows, at(column));
  // The logarithmic axis from the power of ten below the least value to
  // the one above the greatest, so that every point is inside it.
  const positive = ys.flat().filter((v) => v !== null && v > 0);
  const least = positive.reduce((a, v) => Math.min(a, v), Infinity);
  const most = positive.reduce((a, v) => Math.max(a, v), 0);
  const decades = positive.length ? [decade(Math.floor(Math.log10(least))), decade(Math.ceil(Math.log10(most)))] : [0.1, 10];
  if (decades[0] === decades[1]) decades[1] = decade(Math.round(Math.log10(decades[1])) + 1);
  // x on a logarithmic axis (log_x: the intervals of a rule as they
  // double), from the power of ten below its least to the one above its
  // greatest, a tick at each.
  const logX = !!plan.log_x;
  const xPositive = xs.filter((v) => v !== null && v > 0);
  const xDecades = xPositive.length ? [Math.floor(Math.log10(Math.min(...xPositive))), Math.ceil(Math.log10(Math.max(...xPositive)))] : [0, 1];
  if (xDecades[0] === xDecades[1]) xDecades[1] += 1;
  const xAxis = logX
    ? { splits: () => Array.from({ length: xDecades[1] - xDecades[0] + 1 }, (_, k) => decade(xDecades[0] + k)),
        values: (u, splits) => splits.map((v) => power(1, Math.round(Math.log10(v)))) }
    : { splits: linearSplits(xs.every(Number.isInteger)), values: linearValues };
  const width = reportWidth || Math.max(280, Math.min(figure.parentElement.clientWidth || 600, 900));
  const colours = canvasColours(figure);
  const axisColours = { stroke: colours.text, grid: { stroke: colours.grid }, ticks: { stroke: colours.text } };
  const whole = (values) => values.every((v) => v === null || Number.isInteger(v));
  const yAxis = (label, values, scale) => ({ scale, label, font: FONT, labelFont: FONT, size: axisSize, ...axisColours,
    ...(plan.log ? { splits: logSplits, values: decadeTicks, filter: (u, splits) => splits }
      : { splits: linearSplits(whole(values)), values: linearValues }) });
  const yAxes = own ? [yAxis(plan.series[0][0], ys[0], "y"), { ...yAxis(plan.series[1][0], ys[1], "y2"), side: 1, grid: { show: false } }]
    : [yAxis(plan.series.map(([label]) => label).join(", "), ys.flat(), "y")];
  const chart = new uPlot({
    title: plan.title,
    width,
    height: Math.round(Math.min(400, width * 0.6)),
    scales: { x: logX ? { time: false, distr: 3, range: () => xDecades.map(decade) } : { time: false },
              y: plan.log ? { distr: 3, range: () => decades } : {}, ...(own ? { y2: {} } : {}) },
    axes: [{ label: xLabel, font: FONT, labelFont: FONT, ...xAxis, ...axisColours }, ...yAxes],
    series: [{ label: xLabel, value: (u, v) => said(v) }, ...plan.series.map(([label], i) => ({
      label, scale: own && i === 1 ? "y2" : "y", stroke: colours.lines[i], width: 2, points: { show: true, size: 5 },
      value: (u, v) => said(v),
    }))],
  }, [xs, ...ys], figure);
  // The canvas says nothing to a screen reader: the caption does.
  chart.root.setAttribute("aria-hidden", "true");
  // A table with no rows has no first or last value to say.
  const caption = document.createElement("figcaption");
  caption.style.maxWidth = width + "px"; // the figure as wide as its plot
  caption.textContent = !rows.length ? `${plan.title}: la tabla de los pasos no tiene filas.`
    : plan.caption.replace(/\{(n|n-1|(.+?)\.(first|last|least|greatest))\}/g, (all, what, column, end) =>
      what === "n" ? rows.length : what === "n-1" ? rows.length - 1 : words(column)[end]);
  figure.appendChild(caption);
  return chart;
}

// ---- the plot as an image ---------------------------------------------------

const xml = (t) => String(t).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");

// Text cut into lines of at most `most` characters, between words.
const lines = (text, most) => {
  const out = [];
  let line = "";
  for (const word of text.split(/\s+/)) {
    if (line && line.length + 1 + word.length > most) {
      out.push(line);
      line = word;
    } else {
      line = line ? line + " " + word : word;
    }
  }
  if (line) out.push(line);
  return out;
};

// The chart `u` as drawn (its ticks, their labels, its points), with what
// the page shows around it in HTML (the plan's title, the legend, the
// caption) in the image too: an SVG of its size in CSS pixels, black on
// white, each series in its colour.
export function plotSvg(u, plan, caption) {
  const ratio = u.bbox.width / Math.max(1, u.over.clientWidth || u.bbox.width) || 1;
  const [left, top, width, height] = ["left", "top", "width", "height"].map((k) => u.bbox[k] / ratio);
  const W = u.width, head = 34, chartH = u.height;
  const legendY = head + chartH + 4;
  const text = lines(caption, Math.max(30, Math.floor(W / 7.5)));
  const H = legendY + 16 + text.length * 18;
  const out = [`<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}" viewBox="0 0 ${W} ${H}" font-family="sans-serif" font-size="14">`,
    `<rect width="${W}" height="${H}" fill="#ffffff"/>`,
    `<text x="${W / 2}" y="22" text-anchor="middle" font-size="16" font-weight="bold">${xml(plan.title)}</text>`,
    `<g transform="translate(0 ${head})">`];
  const x = (v) => left + u.valToPos(v, "x");
  const y = (v, scale = "y") => top + u.valToPos(v, scale);
  const inside = (p, lo, hi) => p >= lo - 0.5 && p <= hi + 0.5;
  // The grid and the ticks' labels.
  u.axes.forEach((axis, i) => {
    const splits = axis._splits || [], values = axis._values || [];
    splits.forEach((v, k) => {
      if (v === null || v === undefined) return;
      if (i === 0) {
        const p = x(v);
        if (!inside(p, left, left + width)) return;
        out.push(`<line x1="${p}" y1="${top}" x2="${p}" y2="${top + height}" stroke="#0000001a"/>`);
        if (values[k]) out.push(`<text x="${p}" y="${top + height + 18}" text-anchor="middle">${xml(values[k])}</text>`);
      } else {
        const p = y(v, axis.scale || "y");
        if (!inside(p, top, top + height)) return;
        const right = axis.side === 1;
        if (!right) out.push(`<line x1="${left}" y1="${p}" x2="${left + width}" y2="${p}" stroke="#0000001a"/>`);
        if (values[k]) out.push(right ? `<text x="${left + width + 8}" y="${p + 5}">${xml(values[k])}</text>`
          : `<text x="${left - 8}" y="${p + 5}" text-anchor="end">${xml(values[k])}</text>`);
      }
    });
  });
  out.push(`<rect x="${left}" y="${top}" width="${width}" height="${height}" fill="none" stroke="#000000"/>`);
  // The axes' titles.
  out.push(`<text x="${left + width / 2}" y="${top + height + 42}" text-anchor="middle">${xml(u.axes[0].label || "")}</text>`);
  out.push(`<text transform="translate(16 ${top + height / 2}) rotate(-90)" text-anchor="middle">${xml(u.axes[1].label || "")}</text>`);
  if (u.axes[2]) out.push(`<text transform="translate(${W - 12} ${top + height / 2}) rotate(90)" text-anchor="middle">${xml(u.axes[2].label || "")}</text>`);
  // Each series: its line, broken where a value is missing, and its points.
  const colourOf = (s, k) => (s.stroke ? (typeof s.stroke === "function" ? s.stroke(u, k + 1) : s.stroke) : "#000000");
  u.series.slice(1).forEach((s, k) => {
    const colour = colourOf(s, k);
    const points = u.data[0].map((xv, j) => [xv, u.data[k + 1][j]]).filter(([xv, yv]) => xv !== null && yv !== null && yv !== undefined)
      .map(([xv, yv]) => [x(xv), y(yv, s.scale || "y")]).filter(([px, py]) => Number.isFinite(px) && Number.isFinite(py));
    if (points.length > 1) out.push(`<polyline fill="none" stroke="${colour}" stroke-width="2" points="${points.map((p) => p.map((c) => c.toFixed(2)).join(",")).join(" ")}"/>`);
    for (const [px, py] of points) out.push(`<circle cx="${px.toFixed(2)}" cy="${py.toFixed(2)}" r="2.5" fill="${colour}"/>`);
  });
  out.push("</g>");
  // The legend and the caption.
  let lx = 16;
  u.series.slice(1).forEach((s, k) => {
    const colour = colourOf(s, k);
    out.push(`<line x1="${lx}" y1="${legendY - 5}" x2="${lx + 24}" y2="${legendY - 5}" stroke="${colour}" stroke-width="3"/>`);
    out.push(`<text x="${lx + 30}" y="${legendY}">${xml(s.label)}</text>`);
    lx += 40 + 8 * String(s.label).length;
  });
  text.forEach((line, k) => out.push(`<text x="16" y="${legendY + 26 + k * 18}">${xml(line)}</text>`));
  out.push("</svg>");
  return out.join("\n");
}

// The SVG drawn into a PNG `scale` times its size (3: about 300 dots an
// inch for the plot's inches on paper), as a data: address.
export function svgToPng(svg, scale) {
  const image = new Image();
  image.src = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(svg);
  return image.decode().then(() => {
    const canvas = document.createElement("canvas");
    canvas.width = Math.round(image.width * scale);
    canvas.height = Math.round(image.height * scale);
    const ctx = canvas.getContext("2d");
    ctx.scale(scale, scale);
    ctx.drawImage(image, 0, 0);
    return canvas.toDataURL("image/png");
  });
}
