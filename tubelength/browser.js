// tubelength's own case in the page, a test of its own as the cases of
// tests/web/cases/ are (tests/web/helpers.js holds what they share).
"use strict";
const { fail, screen, waitForText, openProgram, sameAsClean } = require("../tests/web/helpers.js");

// The editing keys at the page's keyboard give the clean values, and Up in
// the page's next run recalls the lines of this one.
async function editingKeys(browser) {
  const page = await openProgram(browser, "tubelength");
  if (!page) return;
  const press = async (...keys) => { for (const k of keys) await page.keyboard.press(k); };
  const ctrl = async (key) => { await page.keyboard.down("Control"); await page.keyboard.press(key); await page.keyboard.up("Control"); };
  // An empty Enter: the cursor stays right after the prompt.
  await press("Enter");
  await new Promise((r) => setTimeout(r, 200));
  const at = (await screen(page)).cursor;
  if (at[0] !== 30 || at[1] !== 6) fail(`an empty Enter moved the cursor to ${at}`);
  // Ctrl-U and Escape clear; Left, Home, End, Delete, Backspace; keys with
  // sequences of their own (F1, PageUp, Insert) are swallowed.
  await page.keyboard.type("99"); await ctrl("u"); await page.keyboard.type("500");
  await press("ArrowLeft"); await page.keyboard.type("0"); await press("End", "F1", "PageUp", "Insert", "Enter");
  await waitForText(page, "Temperatura de entrada [F] = ");
  await page.keyboard.type("x160"); await press("Home", "Delete", "Delete");
  await page.keyboard.type("7"); await press("Backspace", "Enter");
  await waitForText(page, "Temperatura de salida [F] = ");
  await page.keyboard.type("77"); await press("Escape"); await page.keyboard.type("1890");
  await press("ArrowLeft", "Backspace", "Enter");
  await waitForText(page, "Temperatura del vapor saturado [F] = ");
  await page.keyboard.type("250"); await press("Enter");
  await waitForText(page, "Diametro de la tuberia [pulgadas] = ");
  await page.keyboard.type("1"); await press("ArrowUp", "ArrowUp");
  await new Promise((r) => setTimeout(r, 200));
  if (!(await screen(page)).rows[10].endsWith("Diametro de la tuberia [pulgadas] = 180"))
    fail(`Up twice: '${(await screen(page)).rows[10]}'`);
  await press("ArrowDown", "ArrowDown", "ArrowDown", "Enter");
  await sameAsClean(page, "tubelength", "tubelength: the editing keys");
  // Up in the next run of the page recalls the lines of this one.
  await press("x");
  await page.click("#otra-vez");
  if (await waitForText(page, "masa [lb/hr] = ")) {
    await press("ArrowUp");
    await new Promise((r) => setTimeout(r, 200));
    if (!(await screen(page)).rows[6].endsWith("masa [lb/hr] = 1")) fail(`Up in the next run: '${(await screen(page)).rows[6]}'`);
  }
  await page.close();
}

module.exports = [["tubelength.web.editing_keys", editingKeys]];
