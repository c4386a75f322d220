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

// Each example that is a run of the program (printf '...' | NAME, with its
// options) is followed by a link that runs it in the page: the same words
// typed, --pasos and --error as the two boxes.
const decode = (t) => t.replace(/&gt;/g, ">").replace(/&lt;/g, "<").replace(/&quot;/g, '"').replace(/&#39;/g, "'").replace(/&amp;/g, "&");
const withRuns = body.replace(/<pre>([\s\S]*?)<\/pre>/g, (all, text) => {
  const links = [];
  for (const line of decode(text).split("\n")) {
    const m = line.match(new RegExp(`printf '([^']*)' \\| ${name}((?: --(?:pasos|error))*)`));
    if (!m) continue;
    const words = m[1].replace(/\\n/g, " ").trim().split(/\s+/).filter((w) => w);
    const options = (m[2].includes("--pasos") ? "&amp;pasos=1" : "") + (m[2].includes("--error") ? "&amp;error=1" : "");
    const boxes = [m[2].includes("--pasos") && "los pasos", m[2].includes("--error") && "el error estimado"].filter(Boolean);
    links.push(`<p class="ejecutar"><a href="index.html?programa=${name}${options}&amp;datos=${words.map(encodeURIComponent).join("+")}">` +
               `Ejecutar este ejemplo en la página${boxes.length ? ", con " + boxes.join(" y ") : ""}</a></p>`);
  }
  return all + links.join("");
});
if (!/class="ejecutar"/.test(withRuns)) throw new Error(`${source}: no example that runs ${name}`);

// In the page, what differs from a terminal, said first.
const inPage = `<section aria-labelledby="en-la-pagina">
<h2 id="en-la-pagina">En esta página</h2>
<p>Aquí ${name} corre en la terminal de la página. Las opciones son las dos casillas sobre la terminal:
<b>--pasos</b> es «Mostrar los pasos» (la tabla, y su gráfica debajo) y <b>--error</b> es «Mostrar el error
estimado»; un enlace las marca con <code>&amp;pasos=1</code> y <code>&amp;error=1</code>. Las teclas de edición
son las de la terminal (Izquierda, Derecha, Inicio, Fin, Retroceso, Supr, Arriba y Abajo para las líneas ya
escritas); Ctrl-C y Ctrl-\\ terminan el programa, y «Ejecutar de nuevo» lo vuelve a empezar. No hay Ctrl-Z
ni <code>fg</code>, ni tuberías: lo que el manual dice de ellos es para una terminal.</p>
</section>`;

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
${inPage}
${withRuns}
</main>
</body>
</html>
`;
fs.writeFileSync(out, page);
