// Runs kept as links: "Copiar enlace", links made by hand, the longest run.
"use strict";
const { path, pageDir, WAIT, PROGRAMS, fail, failureCount, each, screen, waitForText, type, dialogue, openProgram, cleanScreen,
  differs, copied, openLink } = require("../helpers.js");

// "Copiar enlace" at the wait of a run typed by hand copies the address of
// the program with its words; opened, that link types them and leaves the
// run's screen.
async function copiedLink(browser, name) {
  const p = PROGRAMS[name];
  const page = await openProgram(browser, name);
  if (!page) return;
  await copied(page);
  if (!(await dialogue(page, p.clean))) return void (await page.close());
  const byHand = await screen(page);
  await page.click("#copiar");
  const got = await page.evaluate(() => ({ link: window.copied[0], status: document.getElementById("estado").textContent }));
  const want = `index.html?programa=${name}&datos=` + p.clean.map(([, v]) => v).join("+");
  if (!got.link || !got.link.startsWith("file://") || !got.link.endsWith(want))
    fail(`${name}: 'Copiar enlace' copied '${got.link}', expected ...${want}`);
  if (got.status !== "Enlace copiado.") fail(`${name}: after the copy the page says '${got.status}'`);
  // Said in view too, beside the button.
  const seen = await page.evaluate(() => {
    const e = document.getElementById("copiado");
    const r = e.getBoundingClientRect();
    return !e.hidden && r.width > 0 && r.top >= 0 && r.bottom <= window.innerHeight ? e.textContent : "";
  });
  if (seen !== "Enlace copiado.") fail(`${name}: 'Enlace copiado.' is not shown beside the button ('${seen}')`);
  if (name === "syssolve") {
    // A copy that fails: the address beside the button, selected.
    await page.evaluate(() => {
      window.copyFails = true;
      document.execCommand = () => false;
    });
    await page.click("#copiar");
    const byHand = await page.evaluate(() => {
      const input = document.getElementById("a-mano-texto");
      const shown = !document.getElementById("a-mano").hidden && input.getBoundingClientRect().width > 0;
      return { shown, value: input.value, selected: document.activeElement === input && input.selectionStart === 0 &&
               input.selectionEnd === input.value.length };
    });
    if (!byHand.shown || byHand.value !== got.link || !byHand.selected)
      fail(`a copy that fails: the address is not shown selected beside the button (${JSON.stringify(byHand)})`);
    else console.log("a copy that fails: the address shown beside the button, selected");
    // At a phone's width (Pixel 5's 393 px; a mobile emulation would
    // reload the page) the address's box stays within the screen.
    await page.setViewport({ width: 393, height: 851 });
    await new Promise((r) => setTimeout(r, 300));
    const fits = await page.evaluate(() => ({ right: document.getElementById("a-mano-texto").getBoundingClientRect().right,
      page: document.documentElement.scrollWidth, width: window.innerWidth }));
    if (fits.right > fits.width || fits.page > fits.width) fail(`a copy that fails, on a phone: the address's box ends at ${fits.right} px, the page ${fits.page} px wide, in ${fits.width}`);
  }
  await page.close();
  if (!got.link) return;
  const opened = await browser.newPage();
  await opened.setViewport({ width: 1100, height: 900 });
  await opened.goto(got.link);
  if (await waitForText(opened, WAIT)) {
    if (!differs(await screen(opened), byHand, `${name}: the link's run`, "the run typed by hand"))
      console.log(`${name}: the link ${want} types the run typed by hand`);
  }
  await opened.close();
}

// Links made by hand. A refused word, <script>, bytes that are not UTF-8, a
// word of 2,100 letters, at the first entry or in the middle: the word is
// refused, its message stays, and nothing more of the link is typed (the
// link's next word would go to the entry asked again: 5000 60 abc 250 1 took
// 250 for the outlet's temperature); the user then types the rest, and the
// run is the clean one. Escape sequences are dropped before the words are
// typed; a word longer than a line keeps types nothing of its link, and the
// page says so; tabs, line ends and control characters separate words. No
// alert comes up, and nothing of a link is in the page's HTML.
async function craftedLinks(browser) {
  const name = "tubelength", p = PROGRAMS[name], words = p.clean.map(([, v]) => v);
  const clean = await cleanScreen(browser, name);
  const plus = words.join("+");
  const refused = [
    ["a refused word", "cinco+" + plus, 0],
    ["<script>", encodeURIComponent("<script>alert(1)</script>") + "+" + plus, 0],
    ["bytes that are not UTF-8", "%FF%FE%C3+" + plus, 0],
    ["a word of 2,100 letters", "a".repeat(2100) + "+" + "b".repeat(2100) + "+" + plus, 0],
    ["a refused word in the middle", [...words.slice(0, 2), "abc", ...words.slice(3)].join("+"), 2],
  ];
  for (const [what, data, at] of refused) {
    const page = await openLink(browser, name, data);
    const before = failureCount();
    if (await waitForText(page, "Dato no valido")) {
      await new Promise((r) => setTimeout(r, 500));
      const s = await screen(page);
      const asked = p.clean[at][0].trimEnd();
      const next = p.clean[at + 1][0].trimEnd();
      if (!s.rows.some((r) => r.includes("Dato no valido"))) fail(`a link with ${what}: the refusal is not on the screen`);
      if (s.rows.some((r) => r.includes(next))) fail(`a link with ${what}: the link's next words were typed`);
      const row = s.rows.find((r) => r.includes(asked));
      if (!row || row.trimEnd() !== row.slice(0, row.indexOf(asked) + asked.length))
        fail(`a link with ${what}: '${asked}' is not asked again empty: '${row}'`);
      const html = await page.evaluate(() => document.documentElement.outerHTML);
      if (html.includes("<script>alert")) fail(`a link with ${what}: its text is in the page's HTML`);
      if (await dialogue(page, p.clean.slice(at))) differs(await screen(page), clean, `a link with ${what}, then typed`);
      if (failureCount() === before) console.log(`a link with ${what}: refused, the rest not typed; typed by hand, the clean run`);
    }
    await page.close();
  }
  {
    const what = "escape sequences";
    const page = await openLink(browser, name,
      encodeURIComponent("\x1b[2J\x1b]0;titulo\x07\x1b[31m\x9b1m\x00") + words[0] + "+" + words.slice(1).join("+"));
    if (await waitForText(page, WAIT)) {
      const before = failureCount();
      differs(await screen(page), clean, `a link with ${what}`);
      const html = await page.evaluate(() => document.documentElement.outerHTML);
      if (html.includes("titulo")) fail(`a link with ${what}: its text is in the page's HTML`);
      if ((await page.title()).includes("titulo")) fail(`a link with ${what}: it set the title`);
      if (failureCount() === before) console.log(`a link with ${what}: dropped, the clean run's screen`);
    }
    await page.close();
  }
  let page;
  // A word longer than a line keeps: nothing of the link is typed, and the
  // page says so below the terminal.
  page = await openLink(browser, name, "7".repeat(6000) + "+" + plus);
  if (await waitForText(page, PROGRAMS[name].clean[0][0])) {
    await new Promise((r) => setTimeout(r, 500));
    const said = await page.$eval("#enlace-largo", (e) => (e.hidden ? "" : e.textContent));
    const alert = await page.$eval("#aviso", (e) => e.textContent);
    const s = await screen(page);
    if (!said.includes("No se escribió nada de este enlace") || !said.includes("4095")) fail(`a link with a word of 6,000 characters: below the terminal '${said}'`);
    if (alert !== said) fail(`a link with a word of 6,000 characters: not announced ('${alert}')`);
    if (s.rows.some((r) => r.includes("7777") || r.includes(words[0]))) fail("a link with a word of 6,000 characters: some of it was typed");
    console.log("a link with a word of 6,000 characters: nothing typed, and said below the terminal");
  }
  await page.close();
  // Tabs, line ends, CR, an escape sequence and other control characters
  // between the words separate them, and join none.
  for (const [what, data] of [
    ["tabs", words.join("%09")],
    ["line ends", words.join("%0A")],
    ["CR LF", words.join("%0D%0A")],
    ["CR, an escape sequence, control characters", `${words[0]}%0D${words[1]}%1B%5B31m${words[2]}%01${words[3]}%7F${words[4]}`],
  ]) {
    page = await openLink(browser, name, data);
    if (await waitForText(page, WAIT)) {
      if (!differs(await screen(page), clean, `a link with ${what} between words`)) console.log(`a link with ${what} between words: the clean run`);
    }
    await page.close();
  }
}

// The address follows the run: after 5000 and 60 typed by hand it holds
// them (datos=5000+60), with no new history entry; a reload reopens the run
// at the third entry, the two shown at theirs; a key at the wait and
// "Ejecutar de nuevo" leave an address without words.
async function addressFollows(browser) {
  const name = "tubelength", p = PROGRAMS[name];
  const page = await openProgram(browser, name);
  if (!page) return;
  const entries = await page.evaluate(() => history.length);
  for (const [prompt, word] of p.clean.slice(0, 2)) {
    if (!(await waitForText(page, prompt))) return void (await page.close());
    await type(page, word);
  }
  if (!(await waitForText(page, p.clean[2][0]))) return void (await page.close());
  const url = new URL(page.url());
  if (url.searchParams.get("datos") !== "5000 60") fail(`after two entries the address is ${page.url()}`);
  if ((await page.evaluate(() => history.length)) !== entries) fail("the address that follows the run added history entries");
  await page.reload();
  if (await waitForText(page, p.clean[2][0])) {
    await new Promise((r) => setTimeout(r, 300));
    const rows = (await screen(page)).rows.join("\n");
    for (const [prompt, word] of p.clean.slice(0, 2))
      if (!rows.includes(prompt + word)) fail(`reloaded: '${prompt + word}' is not on the screen`);
    if (rows.includes(p.clean[2][0] + p.clean[2][1])) fail("reloaded: more than the two words was typed");
    if (await dialogue(page, p.clean.slice(2))) {
      await page.keyboard.press("x");
      await page.waitForFunction(() => window.numconsole.ended > 0, { timeout: 5000 }).catch(() => fail("the key did not end the run"));
      await page.click("#otra-vez");
      await waitForText(page, p.clean[0][0]);
      if (new URL(page.url()).searchParams.has("datos")) fail(`run again: the address keeps the words: ${page.url()}`);
      else console.log("the address follows the run: its words so far, a reload where it stood, none for a new run");
    }
  }
  await page.close();
}

// Links as people write them: the boxes' words (1, true, si, on; 0, false),
// a program's name in any case, a repeated datos named below the terminal,
// and a box's word that says neither, named too; the parameters' names in
// any case (Programa, PASOS, Datos), and one the page does not know, named.
async function writtenLinks(browser) {
  const open = async (query) => {
    const page = await browser.newPage();
    await page.setViewport({ width: 1100, height: 900 });
    await page.goto("file://" + path.join(pageDir, "index.html") + "?" + query);
    return page;
  };
  for (const [word, on] of [["1", true], ["true", true], ["si", true], ["on", true], ["TRUE", true],
                            ["0", false], ["false", false]]) {
    const page = await open(`programa=syssolve&pasos=${word}&error=${word}`);
    if (await waitForText(page, PROGRAMS.syssolve.clean[0][0])) {
      const boxes = await page.evaluate(() => [document.getElementById("pasos").checked, document.getElementById("error").checked]);
      if (boxes[0] !== on || boxes[1] !== on) fail(`pasos=${word}&error=${word}: the boxes are ${boxes}, not ${on}`);
      const note = await page.$eval("#enlace-largo", (e) => (e.hidden ? "" : e.textContent));
      if (note) fail(`pasos=${word}: the page says '${note}'`);
    }
    await page.close();
  }
  let page = await open("programa=Tubelength");
  if (!(await waitForText(page, PROGRAMS.tubelength.clean[0][0]))) fail("programa=Tubelength: not tubelength's page");
  await page.close();
  page = await open("programa=tubelength&datos=5000+60&datos=1+2&pasos=quiza");
  if (await waitForText(page, PROGRAMS.tubelength.clean[2][0])) {
    await new Promise((r) => setTimeout(r, 300));
    const note = await page.$eval("#enlace-largo", (e) => (e.hidden ? "" : e.textContent));
    const alert = await page.$eval("#aviso", (e) => e.textContent);
    const want = "El enlace trae «datos» 2 veces: se escriben los primeros. «pasos=quiza» no dice sí ni no: la casilla queda sin marcar.";
    if (note !== want) fail(`a repeated datos and pasos=quiza: below the terminal '${note}', expected '${want}'`);
    if (alert !== note) fail(`a repeated datos: not announced ('${alert}')`);
    if (await page.$eval("#pasos", (e) => e.checked)) fail("pasos=quiza ticks the box");
    const rows = (await screen(page)).rows.join("\n");
    if (!rows.includes("masa [lb/hr] = 5000") || !rows.includes("Temperatura de entrada [F] = 60")) fail("a repeated datos: the first one's words are not typed");
  }
  await page.close();
  // The parameters' names in any case, and one the page does not know.
  page = await open("Programa=tubelength&PASOS=1&Datos=5000+60+180+250+1&color=rojo");
  if (await waitForText(page, WAIT)) {
    const got = await page.evaluate(() => ({ box: document.getElementById("pasos").checked, plot: !!document.querySelector("#grafica figcaption"),
      note: document.getElementById("enlace-largo").hidden ? "" : document.getElementById("enlace-largo").textContent, address: location.search }));
    const want = "El enlace trae «color», que la página no conoce: no se tuvo en cuenta.";
    if (!got.box) fail("PASOS=1: the box is not ticked");
    if (got.note !== want) fail(`color=rojo: below the terminal '${got.note}', expected '${want}'`);
    if (!got.address.startsWith("?programa=tubelength&pasos=1&datos=")) fail(`the names in any case: the address is '${got.address}'`);
  }
  await page.close();
  if (!failureCount()) console.log("links as people write them: the boxes' words, the names' case, a repeated datos, an unknown name");
}

async function longLink(browser) {
  // The longest run: 99 points of 25-character values (5,000 characters of
  // words), pasted at the keyboard, its link copied at the wait, then opened:
  // the copied words are the pasted ones and the screen is the same. (A link
  // used to be cut at 4095 bytes, and stopped at x[75].)
  const value = (i) => (1 + i * 1e-3).toFixed(3) + "0".repeat(18) + "1";
  const long = ["99", ...Array.from({ length: 99 }, (_, i) => [value(i), value(i + 200)]).flat(), "0.001"];
  const page = await openProgram(browser, "slopetab");
  if (page) {
    await copied(page);
    await page.evaluate((text) => window.numconsole.term.paste(text), long.join("\n") + "\n");
    if (await waitForText(page, WAIT, 60)) {
      const byHand = await screen(page);
      // The table's last row: x[99] as the table writes it, 8 decimals.
      if (!byHand.rows.some((r) => r.includes(value(98).slice(0, 5) + "00000"))) fail("a 99-point run: the table's last point is not on the screen");
      await page.click("#copiar");
      const link = await page.evaluate(() => window.copied[0]);
      const again = link && new URL(link).searchParams.get("datos");
      if (again !== long.join(" ")) fail(`a 99-point run: 'Copiar enlace' copied other words (${link && link.length} characters)`);
      const opened = await browser.newPage();
      await opened.setViewport({ width: 1100, height: 900 });
      await opened.goto(link);
      if (await waitForText(opened, WAIT, 60)) {
        if (!differs(await screen(opened), byHand, "a 99-point run's link", "the run's"))
          console.log(`a 99-point run's link of ${link.length} characters, copied and opened: the same run`);
      }
      await opened.close();
    }
    await page.close();
  }
}

module.exports = [
  ...each((name) => [`${name}.web.links`, (browser) => copiedLink(browser, name)]),
  ["tubelength.web.crafted_links", craftedLinks],
  ["slopetab.web.long_link", longLink],
  ["tubelength.web.address_follows", addressFollows],
  ["web.written_links", writtenLinks],
];
