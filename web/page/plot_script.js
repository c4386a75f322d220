// plot.js, the script a run's plot loads once, the first time it is drawn:
// uPlot, the plot, and each program's plan for it (its program.json's
// "plot", which the build gathers as `plans`).
import uPlot from "uplot";
import plans from "plans";
import { drawPlot } from "./plot.js";
import { hand } from "./scripts.js";

hand({ plot: (figure, program, columns, rows) => drawPlot(uPlot, plans[program], figure, columns, rows) });
