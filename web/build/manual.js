// manual.js MANDOC NAME PAGE.1 OUT.html: a program's manual page for the web
// page, from the same source man renders: mandoc writes its HTML, and this
// puts it in a page of its own, in Spanish, that reads on a phone (nothing
// wider than the screen: the examples' long lines wrap) and links back to
// the program. The page's title is the h1; the manual's sections, h1 in
// mandoc's output, become h2 (its subsections h3), so that no level is
// skipped. The same source gives the same bytes.
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");

const [mandoc, name, source, out] = process.argv.slice(2);
const body = execFileSync(mandoc, ["-Thtml", "-Ofragment", source], { encoding: "utf8" })
  .replace(/<(\/?)h2\b/g, "<$1h3").replace(/<(\/?)h1\b/g, "<$1h2").trim();
if (!/<h2 class="Sh"/.test(body)) throw new Error(`${source}: mandoc gave no section`);

// The page's own icon, as index.html has it.
const icon = fs.readFileSync(path.join(__dirname, "..", "page", "index.html"), "utf8").match(/<link rel="icon"[^>]*>/)[0];

const page = `<!DOCTYPE html>
<html lang="es">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<meta name="color-scheme" content="light dark">
<meta name="description" content="El manual de ${name}: qué calcula, sus datos, sus opciones y sus mensajes.">
<title>${name}(1): manual</title>
${icon}
<style>
body { font: 1rem/1.5 system-ui, sans-serif; max-width: 44em; margin: 1em auto; padding: 0 1em;
  overflow-wrap: break-word; }
h1 { font-size: 1.5rem; }
h2 { font-size: 1.15rem; margin-top: 1.5em; }
h3 { font-size: 1rem; }
pre, .Bd-indent { font-family: monospace; font-size: 0.9em; white-space: pre-wrap; overflow-wrap: anywhere; }
.Bd-indent, dd { margin-left: 1.5em; }
table.head, table.foot { width: 100%; border-collapse: collapse; font-size: 0.9rem; }
td.head-rtitle, td.foot-os { text-align: right; }
td.head-vol { text-align: center; }
a.permalink { color: inherit; text-decoration: none; }
@media (max-width: 480px) { td.head-vol { display: none; } }
@media (prefers-color-scheme: dark) {
  body { background: #121212; color: #e8e8e8; }
  a { color: #8ab4f8; }
}
</style>
</head>
<body>
<nav aria-label="Programas"><a href="index.html?programa=${name}">Ejecutar ${name}</a> ·
  <a href="index.html">Todos los programas</a></nav>
<main>
<h1>${name}: manual</h1>
${body}
</main>
</body>
</html>
`;
fs.writeFileSync(out, page);
