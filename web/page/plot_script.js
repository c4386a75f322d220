// plot.js, the script a run's plot loads once, the first time it is drawn:
// uPlot, the plot, and each program's plan for it (its program.json's
// "plot", which the build gathers as `plans`).
import uPlot from "uplot";
import plans from "plans";
import { drawPlot, plotSvg, svgToPng } from "./plot.js";
import { hand } from "./scripts.js";

hand({
  plot: (figure, program, columns, rows) => drawPlot(uPlot, plans[program], figure, columns, rows),
  // The chart drawn, as an SVG and as a PNG three times its size.
  // uPlot lays the chart out after the task that made it: the image is made
  // from it once that is done.
  images: (chart, program, caption) => new Promise((resolve) => setTimeout(resolve, 0)).then(() => {
    const svg = plotSvg(chart, plans[program], caption);
    return svgToPng(svg, 3).then((png) => ({ svg: "data:image/svg+xml;charset=utf-8," + encodeURIComponent(svg), png }));
  }),
});
