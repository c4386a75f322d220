// The manual pages in the page: each program's, linked as "Manual" from the
// list, the text man gives of the same source, on a phone's 360 px.
"use strict";
const { path, pageDir, PROGRAMS, fail, each, axe, waitForText, screen } = require("../helpers.js");
const { execFileSync } = require("child_process");

// The words of the manual page as man shows it (mandoc's text rendering of
// the page the web build made, its running head and foot left out): letters
// and digits only, as the two renderings set dashes and quotes apart.
function manWords(name) {
  const source = path.join(pageDir, "..", name, name + ".1");
  const lines = execFileSync("mandoc", ["-Tutf8", "-Owidth=200", source], { encoding: "utf8" })
    .replace(/.\x08/g, "").split("\n");
  const text = lines.slice(1, -2).join(" "); // the head's line, the foot's and the last line end
  return words(text);
}
const words = (t) => t.match(/[\p{L}\p{N}]+/gu) || [];

// From the list page, served: the link "Manual" (its name "Manual de NAME")
// opens manual-NAME.html as the build names it; the page is in Spanish,
// titled, its headings one level apart from h1 on, its words those of the
// manual page in order; on 360 px nothing is wider than the window; axe finds
// nothing; "Ejecutar NAME" opens the program.
async function manual(browser, base, name) {
  const page = await browser.newPage();
  await page.setViewport({ width: 360, height: 740, deviceScaleFactor: 2 });
  await page.goto(base + "index.html");
  const link = await page.$(`#programas a[href^="manual-${name}.html"]`);
  if (!link) return void (fail(`${name}: no link to its manual in the list`), await page.close());
  const named = await link.evaluate((a) => a.textContent);
  if (named !== `Manual de ${name}`) fail(`${name}: the manual's link is named '${named}'`);
  await Promise.all([page.waitForNavigation(), link.click()]);
  const got = await page.evaluate(() => ({
    url: location.pathname + location.search, lang: document.documentElement.lang, title: document.title,
    levels: [...document.querySelectorAll("h1, h2, h3, h4")].map((h) => Number(h.tagName[1])),
    sections: [...document.querySelectorAll("h2")].map((h) => h.textContent.replace(/\s+/g, " ")),
    // The manual's own text: not the page's title, nor its running head and foot.
    // (Nor what the page adds: what differs in the page, the examples' links.)
    text: [...document.querySelector("main").children].filter((e) => !e.matches("h1, table.head, table.foot, section"))
      .map((e) => { const c = e.cloneNode(true); c.querySelectorAll(".ejecutar").forEach((x) => x.remove()); return c.textContent; })
      .join(" "),
    inPage: (document.querySelector("main > section") || { textContent: "" }).textContent.replace(/\s+/g, " "),
    runs: [...document.querySelectorAll(".ejecutar a")].map((a) => a.getAttribute("href")),
    wide: [...document.querySelectorAll("body *")].filter((e) => e.getBoundingClientRect().right > window.innerWidth + 0.5)
      .map((e) => e.tagName.toLowerCase() + (e.className ? "." + e.className : "")),
    scroll: document.documentElement.scrollWidth,
  }));
  if (!/^\/manual-[a-z]+\.html\?v=\w{12}$/.test(got.url)) fail(`${name}: the manual opened at ${got.url}, not named by its content`);
  if (got.lang !== "es" || !got.title.startsWith(name)) fail(`${name}: the manual's page is '${got.lang}', titled '${got.title}'`);
  if (got.levels[0] !== 1 || got.levels.some((l, i) => i > 0 && l > got.levels[i - 1] + 1))
    fail(`${name}: the manual's headings skip a level: ${got.levels.join(" ")}`);
  for (const section of ["NOMBRE", "SINOPSIS", "DESCRIPCIÓN", "OPCIONES", "ESTADO DE SALIDA"])
    if (!got.sections.includes(section)) fail(`${name}: no section ${section} in the manual (${got.sections.join(", ")})`);
  const want = manWords(name), shown = words(got.text);
  const at = want.findIndex((w, i) => w !== shown[i]);
  if (at >= 0 || shown.length !== want.length)
    fail(`${name}: the manual's words differ from man's at word ${at}: '${want.slice(at, at + 6).join(" ")}' / '${shown.slice(at, at + 6).join(" ")}'`);
  if (got.wide.length || got.scroll > 360) fail(`${name}: on 360 px the manual is ${got.scroll} px wide (${got.wide.slice(0, 4).join(" ")})`);
  // In the page: what differs from a terminal, first; each example that runs
  // the program a link that runs it here.
  for (const t of ["--pasos es «Mostrar los pasos»", "--error es «Mostrar el error estimado»", "Ctrl-C"])
    if (!got.inPage.includes(t)) fail(`${name}: the manual does not say in the page '${t}': '${got.inPage.slice(0, 120)}'`);
  if (!got.runs.length) fail(`${name}: no example of the manual runs in the page`);
  await axe(page, `${name}'s manual`);
  if (got.runs.length) {
    const run = await page.browser().newPage();
    await run.setViewport({ width: 1100, height: 900 });
    await run.goto(new URL(got.runs[got.runs.length - 1], page.url()).href);
    if (await waitForText(run, "Presione una tecla")) {
      const rows = (await screen(run)).rows.join("\n");
      if (!rows.includes(PROGRAMS[name].result)) fail(`${name}: the manual's example run does not reach '${PROGRAMS[name].result}'`);
    }
    await run.close();
  }
  await Promise.all([page.waitForNavigation(), page.click(`nav a[href="index.html?programa=${name}"]`)]);
  if (await waitForText(page, PROGRAMS[name].clean[0][0]))
    console.log(`${name}: its manual from the list, ${want.length} words as man gives them, ${got.scroll} px wide on 360; back to the program`);
  await page.close();
}

module.exports = [
  ...each((name) => [`${name}.web.manual`, (browser, base) => manual(browser, base, name)]),
];
