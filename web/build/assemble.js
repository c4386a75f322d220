// assemble.js OUT_DIR: the page's index.html and plans.json, from the
// programs of the file programs: index.html lists them (each one's "about"
// and a link to its manual, manual-NAME.html, and names the programs' own
// options), and plans.json holds each
// one's plot (its "plot"), which the page's plot.js takes in.
"use strict";
const fs = require("fs");
const path = require("path");
const { programs, load } = require("./facts.js");

const out = process.argv[2];
const names = programs();
const escape = (t) => t.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;");
const items = names.map((n) => `  <li><a href="?programa=${n}">${n}</a>: ${escape(load(n).about)}
    <a href="manual-${n}.html">Manual<span class="solo-lector"> de ${n}</span></a></li>`).join("\n");
const page = fs.readFileSync(path.join(__dirname, "..", "page", "index.html"), "utf8")
  .replace("@PROGRAMS@", names.join(" "))
  // The programs with an option of their own (syssolve's --mapa), as
  // PROGRAM=OPTION: the page shows that option's box on their page.
  .replace("@OWN_OPTIONS@", names.filter((n) => load(n).own_option).map((n) => `${n}=${load(n).own_option}`).join(" "))
  .replace("  <!-- @LIST@ -->", items);
fs.writeFileSync(path.join(out, "index.html"), page);
// (Each program's plot of the steps by its name, of the convergence by
// NAME.orden.)
const plans = Object.fromEntries(names.flatMap((n) => [[n, load(n).plot], [n + ".orden", load(n).orden_plot]])
  .filter(([, p]) => p));
fs.writeFileSync(path.join(out, "plans.json"), JSON.stringify(plans));
