// plot.js, the script a run's plot loads once, the first time it is drawn:
// uPlot, the plot, and each program's plan for it (its program.json's
// "plot", which the build gathers as `plans`).
import uPlot from "uplot";
import plans from "plans";
import { drawPlot, plotSvg, svgToPng } from "./plot.js";
import { hand } from "./scripts.js";

// The images are drawn at a report's size whatever the screen's (a phone's
// plot is 350 px wide, with two ticks): 900 px, a laptop's plot, and the
// PNG three times that, about 300 dots an inch across a page's width.
const REPORT_WIDTH = 900;

hand({
  plot: (figure, program, columns, rows) => drawPlot(uPlot, plans[program], figure, columns, rows),
  // The table drawn again, out of sight at the report's width, as an SVG
  // and as a PNG three times its size; that chart is then destroyed. uPlot
  // lays a chart out after the task that made it: the image is made from it
  // once that is done.
  images: (program, columns, rows) => {
    const figure = document.createElement("figure");
    figure.setAttribute("aria-hidden", "true");
    figure.style.cssText = `position:fixed;left:-${2 * REPORT_WIDTH}px;top:0;width:${REPORT_WIDTH}px;margin:0`;
    document.body.appendChild(figure);
    const chart = drawPlot(uPlot, plans[program], figure, columns, rows, REPORT_WIDTH);
    const caption = figure.querySelector("figcaption").textContent;
    return new Promise((resolve) => setTimeout(resolve, 0)).then(() => {
      const svg = plotSvg(chart, plans[program], caption);
      return svgToPng(svg, 3).then((png) => ({ svg: "data:image/svg+xml;charset=utf-8," + encodeURIComponent(svg), png }));
    }).finally(() => {
      chart.destroy();
      figure.remove();
    });
  },
});
