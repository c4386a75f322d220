// The run's entries as fields at its wait: a field changed gives the run a
// run typed with that word gives; a refused word is said beside its field
// and the run shown stays; Up and Down; the address; the reader hears the
// result once; a count that changes the entries; the panel beside the
// terminal or below it; syssolve's map as a picture.
"use strict";
const { execFileSync } = require("child_process");
const { liveMemories } = require("../steady.js");
const { path, pageDir, facts, WAIT, PROGRAMS, fail, waitForText, dialogue, screen, openLink, bufferRows } = require("../helpers.js");

const settle = (ms) => new Promise((r) => setTimeout(r, ms));

// The fields as the page shows them: label, value, note beside it, invalid.
const fieldsOf = (page) => page.evaluate(() => [...document.querySelectorAll("#campos input")].map((input) => ({
  label: document.querySelector(`label[for="${input.id}"]`).textContent,
  value: input.value,
  note: document.getElementById(input.getAttribute("aria-describedby")).textContent,
  invalid: input.getAttribute("aria-invalid") === "true",
})));

// Field `i` set to `word` as typed: all of it selected, then the keys.
async function typeInto(page, i, word) {
  await page.click(`#campo-${i}`, { clickCount: 3 });
  await page.keyboard.press("End");
  await page.keyboard.down("Shift");
  await page.keyboard.press("Home");
  await page.keyboard.up("Shift");
  await page.keyboard.type(word);
}

// The fields' changes followed (the page says when none is being run),
// and what that run does at its wait done.
async function followed(page) {
  await settle(50);
  await page.waitForFunction(() => !window.numconsole.following, { timeout: 30000, polling: 20 }).catch(() => fail("the fields' changes were still being followed after 30 s"));
  await settle(300);
}

// The page's view after its changes settle: the screen, the address's
// words, the panel's result, the steps plot's caption.
async function shownRun(page) {
  await followed(page);
  return {
    screen: await screen(page),
    datos: await page.evaluate(() => new URLSearchParams(location.search).get("datos")),
    result: await page.$eval("#datos-resultado", (e) => e.textContent),
    caption: await page.evaluate(() => (document.querySelector("#grafica figcaption") || {}).textContent || ""),
  };
}

// The run typed at the terminal, with the boxes `boxes` ticked, its words
// those of the clean run with `changed` ({index: word}): its screen at the
// wait and its plot's caption.
async function typedRun(browser, name, boxes, changed) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 900 });
  await page.goto("file://" + path.join(pageDir, "index.html") + `?programa=${name}` + boxes);
  const steps = PROGRAMS[name].clean.map(([prompt, word], i) => [prompt, i in changed ? changed[i] : word]);
  let got = null;
  if (await waitForText(page, PROGRAMS[name].clean[0][0]) && await dialogue(page, steps)) {
    if (boxes.includes("pasos")) await page.waitForSelector("#grafica figcaption", { timeout: 20000 }).catch(() => {});
    await settle(300);
    got = { screen: await screen(page), caption: await page.evaluate(() => (document.querySelector("#grafica figcaption") || {}).textContent || "") };
  }
  await page.close();
  return got;
}

const sameScreen = (a, b) => JSON.stringify(a) === JSON.stringify(b);
function differ(a, b, what) {
  fail(what);
  a.rows.forEach((r, i) => { if (r !== b.rows[i]) console.log(`  row ${i}: '${r}' / '${b.rows[i]}'`); });
}

// tubelength with the steps and the estimate: T2 from 180 to 170 in its
// field, by keys and by Up; 50 and a word refused; T1 above T2 refused at
// T2's entry.
async function tubeLive(browser) {
  const name = "tubelength";
  const boxes = "&pasos=1&error=1";
  const page = await openLink(browser, name, "5000+60+180+250+1" + boxes);
  if (!(await waitForText(page, WAIT))) return void (await page.close());
  await page.waitForSelector("#datos:not([hidden])", { timeout: 5000 }).catch(() => fail(`${name}: no fields at the wait`));
  const fields = await fieldsOf(page);
  const labels = PROGRAMS[name].clean.map(([prompt]) => prompt.replace(/\s*=\s*$/, ""));
  if (JSON.stringify(fields.map((f) => f.label)) !== JSON.stringify(labels) || fields.map((f) => f.value).join(" ") !== "5000 60 180 250 1")
    fail(`${name}: the fields are ${JSON.stringify(fields)}, not the prompts ${JSON.stringify(labels)} with the run's words`);
  else console.log(`${name}: the fields ${fields.map((f) => `${f.label} = ${f.value}`).join("; ")}`);
  const before = await shownRun(page);

  // The reader: what the status says from now on, and the log's rows.
  await page.evaluate(() => {
    window.said = [];
    new MutationObserver(() => window.said.push(document.getElementById("estado").textContent))
      .observe(document.getElementById("estado"), { childList: true, characterData: true, subtree: true });
    window.longest = 0;
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.longest = Math.max(window.longest, e.duration);
    }).observe({ type: "longtask" });
  });
  // 170 typed: the run the terminal gets typed 170 at T2.
  await typeInto(page, 2, "");
  const scrolled = await page.evaluate(() => window.scrollY);
  await page.keyboard.type("170");
  const changed = await shownRun(page);
  const typed = await typedRun(browser, name, boxes, { 2: "170" });
  if (!typed) fail(`${name}: no typed run with T2 = 170 to compare with`);
  else if (!sameScreen(changed.screen, typed.screen)) differ(changed.screen, typed.screen, `${name}: T2 = 170 in its field does not give the screen a run typed with 170 does`);
  else if (changed.caption !== typed.caption) fail(`${name}: the plot says '${changed.caption}', the typed run's '${typed.caption}'`);
  else console.log(`${name}: T2 = 170 in its field gives the typed run's screen and plot; ${changed.result.split("\n")[0]}`);
  if (changed.datos !== "5000 60 170 250 1") fail(`${name}: the address says datos=${changed.datos}`);
  const focused = await page.evaluate(() => document.activeElement.id);
  if (focused !== "campo-2") fail(`${name}: the focus went to '${focused}' after the change`);
  if (await page.evaluate(() => window.scrollY) !== scrolled) fail(`${name}: the page scrolled after the change`);
  if (await page.$eval("#filas", (e) => e.getAttribute("aria-live")) !== "off") fail(`${name}: the rows of a changed field's run are read out`);

  // Up five times, quickly: 175, the typed run's screen; the reader told once.
  await page.evaluate(() => (window.said = []));
  for (let k = 0; k < 5; k++) await page.keyboard.press("ArrowUp");
  const up = await shownRun(page);
  await page.waitForFunction(() => window.said.some((t) => t), { timeout: 10000 }).catch(() => {});
  await settle(1000); // (and no second announcement after it)
  const said = await page.evaluate(() => window.said.filter((t) => t));
  const value = await page.$eval("#campo-2", (e) => e.value);
  const typed175 = await typedRun(browser, name, boxes, { 2: "175" });
  if (value !== "175") fail(`${name}: Up five times from 170 gives '${value}'`);
  else if (!typed175 || !sameScreen(up.screen, typed175.screen)) differ(up.screen, typed175 ? typed175.screen : { rows: [] }, `${name}: after Up the screen is not a run typed with 175's`);
  else console.log(`${name}: Up five times: 175, the typed run's screen`);
  if (said.length !== 1 || !said[0].startsWith("Temperatura de salida [F] = 175: La longitud"))
    fail(`${name}: the reader was told ${JSON.stringify(said)}, not the result for 175 once`);
  else console.log(`${name}: the reader told once: ${said[0]}`);
  console.log(`${name}: the longest task while following: ${Math.round(await page.evaluate(() => window.longest))} ms`);

  // Refused: 50 below T1, and a word; the run shown stays.
  for (const [word, message] of [["50", "La temperatura de salida no puede ser menor que la de entrada."],
                                 ["sesenta", 'Dato no valido: "sesenta" no es un numero.']]) {
    await typeInto(page, 2, word);
    const now = await shownRun(page);
    const field = (await fieldsOf(page))[2];
    if (field.note !== message || !field.invalid) fail(`${name}: T2 = ${word}: beside it '${field.note}' (invalid ${field.invalid}), not '${message}'`);
    else if (!sameScreen(now.screen, up.screen) || now.datos !== "5000 60 175 250 1" || now.result !== up.result)
      fail(`${name}: T2 = ${word} refused, but the run shown or the address changed (${now.datos})`);
    else console.log(`${name}: T2 = ${word}: '${field.note}' beside it; the run of 175 stays`);
  }
  // T1 above T2: the program refuses at T2's entry.
  await typeInto(page, 2, "175");
  await typeInto(page, 1, "200");
  await followed(page);
  const notes = (await fieldsOf(page)).map((f) => f.note);
  if (notes[2] !== "La temperatura de salida no puede ser menor que la de entrada." || !notes[1].includes("«Temperatura de salida [F]» no se toma"))
    fail(`${name}: T1 = 200 above T2: the notes are ${JSON.stringify(notes)}`);
  else console.log(`${name}: T1 = 200: '${notes[1]}'`);
  await typeInto(page, 1, "60");
  await followed(page);
  if ((await fieldsOf(page)).some((f) => f.note || f.invalid)) fail(`${name}: the notes stay once the words are taken again`);
  // A refused word left in the diameter's field, then T2 changed: the
  // diameter's field says why, and T2's is not blamed.
  await typeInto(page, 4, "uno");
  await typeInto(page, 2, "176");
  await followed(page);
  const left = await fieldsOf(page);
  if (!left[4].note.startsWith('Dato no valido: "uno"') || left[2].note || left[2].invalid)
    fail(`${name}: a refused diameter left, T2 changed: the notes are ${JSON.stringify(left.map((f) => f.note))}`);
  else console.log(`${name}: a refused diameter left, T2 changed: '${left[4].note}' beside the diameter alone`);
  await typeInto(page, 4, "1");
  await typeInto(page, 2, "175");
  await followed(page);
  if (!before.result.startsWith("La longitud de la tuberia debera ser de: 15.81936243 pies"))
    fail(`${name}: the panel's result was '${before.result}'`);
  // Each run a field made, shown or refused, goes with its memory: once the
  // run shown has ended (a key at its wait; the count is not taken while a
  // run waits), the page holds its memory alone.
  await page.click("#terminal");
  await page.keyboard.press("Enter");
  await page.waitForSelector("#fin:not([hidden])", { timeout: 10000 });
  const memories = await liveMemories(page);
  if (memories > 1) fail(`${name}: after the fields' runs ${memories} wasm memories are alive`);
  else console.log(`${name}: after the fields' runs ${memories} wasm memory alive`);
  await page.close();
}

// slopetab: a count changed asks for other entries; the run shown stays.
// And a y changed: the table's slopes follow, as a run typed so gives.
async function slopeLive(browser) {
  const name = "slopetab";
  const page = await openLink(browser, name, "3+1+1+2+4+3+9+1");
  if (!(await waitForText(page, WAIT))) return void (await page.close());
  await page.waitForSelector("#datos:not([hidden])", { timeout: 5000 }).catch(() => fail(`${name}: no fields at the wait`));
  const before = await shownRun(page);
  await typeInto(page, 0, "4");
  const after = await shownRun(page);
  const note = (await fieldsOf(page))[0].note;
  if (!note.startsWith("Con este valor el programa pide otros datos") || !sameScreen(after.screen, before.screen))
    fail(`${name}: a count of 4 in its field: '${note}', the screen ${sameScreen(after.screen, before.screen) ? "kept" : "changed"}`);
  else console.log(`${name}: a count of 4 in its field: '${note}'`);
  await typeInto(page, 0, "3");
  await typeInto(page, 6, "10");
  const changed = await shownRun(page);
  const typed = await typedRun(browser, name, "", { 6: "10" });
  if (!typed || !sameScreen(changed.screen, typed.screen)) differ(changed.screen, typed ? typed.screen : { rows: [] }, `${name}: y[3] = 10 in its field is not the typed run`);
  else console.log(`${name}: y[3] = 10 in its field gives the typed run's screen: ${changed.result.split("\n").slice(-3).join(" | ")}`);
  await page.close();
}

// Where the panel goes: beside the terminal in a wide window, below it
// on a phone, within the screen either way.
async function panelPlace(browser) {
  for (const [what, width, height, mobile] of [["a wide window", 1600, 900, false], ["a phone", 393, 851, true]]) {
    const page = await browser.newPage();
    await page.setViewport({ width, height, isMobile: mobile, hasTouch: mobile, deviceScaleFactor: mobile ? 2.75 : 1 });
    await page.goto("file://" + path.join(pageDir, "index.html") + "?programa=syssolve&datos=3+50+6+1+1+1");
    if (await waitForText(page, WAIT, 20, true)) {
      await page.waitForSelector("#datos:not([hidden])", { timeout: 5000 }).catch(() => {});
      const r = await page.evaluate(() => {
        const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
        return { term: box("terminal"), panel: box("datos"), inner: window.innerWidth, wide: document.documentElement.scrollWidth };
      });
      const beside = r.panel.left >= r.term.right && r.panel.top >= r.term.top - 1 && r.panel.bottom <= r.term.bottom + 1;
      const below = r.panel.top >= r.term.bottom;
      if (width > 1200 ? !beside : !below) fail(`${what}: the panel at ${JSON.stringify(r.panel)}, the terminal ${JSON.stringify(r.term)}`);
      else if (r.panel.right > r.inner || r.wide > r.inner) fail(`${what}: the panel or the page wider than the window (${Math.round(r.panel.right)}, ${r.wide} > ${r.inner})`);
      else console.log(`${what}: the panel ${beside ? "beside" : "below"} the terminal, within the window (${Math.round(r.panel.left)}–${Math.round(r.panel.right)} of ${r.inner} px)`);
    }
    await page.close();
  }
}

// syssolve's map as a picture: 200 x 200 starts, each cell the class its
// start reaches, against syssolve/model.py's reached_from at the same
// centres (every 20th row and column, 100 starts), from three starts (the
// last one where the method breaks down); the key's counts are the
// picture's; the caption names the square and what the start reaches; the
// ring on the start; the terminal's map stays text; a field changed draws
// the picture of the new start.
const PICTURE_MARKS = "+-o!.";
function modelCells(frame, x3, ni, figures, size, samples) {
  const script = `
import json, sys
sys.path.insert(0, ${JSON.stringify(path.join(facts.ROOT, "syssolve"))})
import model
x1f, x1t, x2f, x2t = ${JSON.stringify(frame.slice(0, 4))}
size, Es = ${size}, 0.5 * 10.0 ** (2 - ${figures})
s1, s2 = (x1t - x1f) / size, (x2t - x2f) / size
print(json.dumps(["".join(model.reached_from(x1f + (c + 0.5) * s1, x2t - (r + 0.5) * s2, ${x3}, ${ni}, Es)[0]
                          for c in ${JSON.stringify(samples)}) for r in ${JSON.stringify(samples)}]))
`;
  return JSON.parse(execFileSync("python3", ["-c", script], { encoding: "utf8" }));
}

async function mapPicture(browser) {
  const samples = Array.from({ length: 10 }, (_, k) => 10 + 20 * k);
  for (const [start, ni, figures] of [[[1, 1, 1], 50, 6], [[5, 5, 1], 10, 6], [[1, 1e9, 1], 50, 6]]) {
    const data = `3+${ni}+${figures}+${start.join("+")}`;
    const page = await openLink(browser, "syssolve", data + "&mapa=1");
    if (!(await waitForText(page, WAIT))) { await page.close(); continue; }
    const drawn = await page.waitForFunction(() => window.numconsole.picture, { timeout: 30000 }).then(() => true, () => false);
    if (!drawn) { fail(`syssolve ${data}: no picture of the map`); await page.close(); continue; }
    const got = await page.evaluate(() => {
      const p = window.numconsole.picture;
      const figure = document.getElementById("mapa-imagen");
      const canvas = figure.querySelector("canvas");
      return { frame: p.frame, rows: p.rows.map((r) => r.join("")), counts: p.counts,
               caption: figure.querySelector("figcaption").textContent, key: [...figure.querySelectorAll("li")].map((li) => li.textContent.trim()),
               corners: [figure.querySelector(".esquina-arriba").textContent, figure.querySelector(".esquina-abajo").textContent],
               width: canvas.width, busy: figure.getAttribute("aria-busy"),
               took: performance.getEntriesByName("numconsole:mapa").pop().startTime - performance.getEntriesByName("numconsole:mapa-inicio").pop().startTime };
    });
    const size = got.rows.length;
    const want = modelCells(got.frame, start[2], ni, figures, size, samples);
    const sampled = samples.map((r) => samples.map((c) => PICTURE_MARKS[Number(got.rows[r][c])]).join(""));
    if (size !== 200 || got.rows.some((r) => r.length !== 200)) fail(`syssolve ${data}: the picture is ${size} rows of ${got.rows.map((r) => r.length)[0]}`);
    else if (JSON.stringify(sampled) !== JSON.stringify(want)) {
      fail(`syssolve ${data}: the picture's cells are not the model's`);
      want.forEach((w, i) => { if (w !== sampled[i]) console.log(`  row ${samples[i]}: '${w}' / '${sampled[i]}'`); });
    } else {
      // (The times are said, not checked: bench/web/run --map measures them.)
      const longest = await page.evaluate(() => new Promise((resolve) => {
        let most = 0;
        new PerformanceObserver((list) => list.getEntries().forEach((e) => (most = Math.max(most, e.duration))))
          .observe({ type: "longtask", buffered: true });
        setTimeout(() => resolve(most), 50);
      }));
      console.log(`syssolve ${data}: 100 of the picture's cells are the model's (${[...new Set(want.join(""))].join(" ")}); ` +
                  `drawn in ${Math.round(got.took)} ms, the page's longest task ${Math.round(longest)} ms`);
    }
    const counted = [0, 1, 2, 3, 4].map((k) => got.rows.join("").split("").filter((d) => Number(d) === k).length);
    if (got.key.some((item, k) => !item.endsWith(`: ${counted[k]} ${counted[k] === 1 ? "inicio" : "inicios"}`)))
      fail(`syssolve ${data}: the key says ${JSON.stringify(got.key)}, the picture has ${counted}`);
    const [x1From, x1To, x2From, x2To] = got.frame;
    const square = `x1 de ${x1From} a ${x1To} de izquierda a derecha, x2 de ${x2To} arriba a ${x2From} abajo`;
    // What the start reaches, as the terminal's key says it (without its
    // accents) and as the caption does.
    const terminalKey = (await bufferRows(page)).map((r) => r.trim()).find((r) => r.startsWith("@  el inicio de la corrida, "));
    const reaches = { "que alcanza la raiz con x2 > 0": "que alcanza la raíz con x2 > 0", "que no converge": "que no converge",
                      "en el que el metodo falla": "en el que el método falla" };
    const said = terminalKey && reaches[terminalKey.slice(28)];
    if (!got.caption.includes(square) || !said || !got.caption.endsWith(`(${start[0]}, ${start[1]}), ${said}.`) || got.busy !== null)
      fail(`syssolve ${data}: the caption '${got.caption}' (the terminal's key '${terminalKey}')`);
    else console.log(`syssolve ${data}: ${got.caption}`);
    if (got.corners[0] !== `(x1, x2) = (${x1To}, ${x2To})` || got.corners[1] !== `(x1, x2) = (${x1From}, ${x2From})`)
      fail(`syssolve ${data}: the picture's corners say ${JSON.stringify(got.corners)}`);
    // The ring: black and white about the start's point, at the middle.
    const ring = await page.evaluate(() => {
      const canvas = document.querySelector("#mapa-imagen canvas");
      const ratio = window.devicePixelRatio || 1;
      const [x1From, x1To, x2From, x2To, x1, x2] = window.numconsole.picture.frame;
      const x = Math.round(((x1 - x1From) / (x1To - x1From)) * canvas.width + 7 * ratio), y = Math.round(((x2To - x2) / (x2To - x2From)) * canvas.height);
      return Array.from(canvas.getContext("2d").getImageData(x, y, 1, 1).data.slice(0, 3));
    });
    if (!(ring.every((v) => v < 40) || ring.every((v) => v > 215))) fail(`syssolve ${data}: no ring on the start (${ring})`);
    // The terminal keeps its map of text; the reader's log is not given
    // the picture's rows.
    const log = await page.evaluate(() => document.getElementById("filas").textContent);
    if (!log.includes("Las filas del mapa")) fail(`syssolve ${data}: the terminal's map is not in the reader's log`);
    if (start[0] === 1 && start[1] === 1) {
      await typeInto(page, 3, "5");
      await page.waitForFunction(() => window.numconsole.picture && window.numconsole.picture.frame[4] === 5, { timeout: 30000 })
        .then(() => console.log("syssolve: x0(1) = 5 in its field: the picture of the start (5, 1)"),
              () => fail("syssolve: x0(1) = 5 in its field: no picture of the new start"));
      // The pictures' runs go with their memories (counted once the run
      // shown has ended).
      await page.click("#terminal");
      await page.keyboard.press("Enter");
      await page.waitForSelector("#fin:not([hidden])", { timeout: 10000 });
      const memories = await liveMemories(page);
      if (memories > 1) fail(`syssolve: after two pictures ${memories} wasm memories are alive`);
    }
    await page.close();
  }
}

module.exports = [
  ["tubelength.web.live", tubeLive],
  ["slopetab.web.live", slopeLive],
  ["web.live_place", panelPlace],
  ["syssolve.web.map_picture", mapPicture],
];
