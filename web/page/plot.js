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

// The table drawn into `figure` with `uPlot`, as `plan` says (a program's
// program.json's "plot"): its title, x as [label, column], series as
// [label, column] each, log for a logarithmic y axis, and its caption, where
// {n} is the number of points, {n-1} the last index, {COLUMN.first} and
// {COLUMN.last} the column's first and last values as said. Returns the chart.
export function drawPlot(uPlot, plan, figure, columns, rows) {
  const at = (name) => columns.indexOf(name);
  const [xLabel, xColumn] = plan.x;
  const xs = rows.map((r) => value(r[at(xColumn)]));
  const ys = plan.series.map(([, column]) => rows.map((r) => {
    const v = value(r[at(column)]);
    return plan.log && v !== null && v <= 0 ? null : v;
  }));
  const words = (column) => ({ first: saidWord(rows[0][at(column)]), last: saidWord(rows[rows.length - 1][at(column)]) });
  // The logarithmic axis from the power of ten below the least value to
  // the one above the greatest, so that every point is inside it.
  const positive = ys.flat().filter((v) => v !== null && v > 0);
  const least = positive.reduce((a, v) => Math.min(a, v), Infinity);
  const most = positive.reduce((a, v) => Math.max(a, v), 0);
  const decades = positive.length ? [decade(Math.floor(Math.log10(least))), decade(Math.ceil(Math.log10(most)))] : [0.1, 10];
  if (decades[0] === decades[1]) decades[1] = decade(Math.round(Math.log10(decades[1])) + 1);
  const width = Math.max(280, Math.min(figure.parentElement.clientWidth || 600, 900));
  const chart = new uPlot({
    title: plan.title,
    width,
    height: Math.round(Math.min(400, width * 0.6)),
    scales: { x: { time: false }, y: plan.log ? { distr: 3, range: () => decades } : {} },
    axes: [{ label: xLabel, font: FONT, labelFont: FONT, splits: linearSplits(xs.every(Number.isInteger)),
             values: linearValues },
           { label: plan.series.map(([label]) => label).join(", "), font: FONT, labelFont: FONT, size: axisSize,
             ...(plan.log ? { splits: logSplits, values: decadeTicks, filter: (u, splits) => splits }
               : { splits: linearSplits(ys.flat().every((v) => v === null || Number.isInteger(v))), values: linearValues }) }],
    series: [{ label: xLabel, value: (u, v) => said(v) }, ...plan.series.map(([label], i) => ({
      label, stroke: COLOURS[i], width: 2, points: { show: true, size: 5 }, value: (u, v) => said(v),
    }))],
  }, [xs, ...ys], figure);
  // The canvas says nothing to a screen reader: the caption does.
  chart.root.setAttribute("aria-hidden", "true");
  // A table with no rows has no first or last value to say.
  const caption = document.createElement("figcaption");
  caption.textContent = !rows.length ? `${plan.title}: la tabla de los pasos no tiene filas.`
    : plan.caption.replace(/\{(n|n-1|(.+?)\.(first|last))\}/g, (all, what, column, end) =>
      what === "n" ? rows.length : what === "n-1" ? rows.length - 1 : words(column)[end]);
  figure.appendChild(caption);
  return chart;
}
