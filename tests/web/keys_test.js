// node tests/web/keys_test.js: the page's key queue (web/page/keys.js) and
// the keyboard that hands it to the program (web/page/keyboard.js), with
// stand-ins for the output, the screen reader and the cursor: what a run
// reads, in which order, and when the page's reader and cursor are asked.
"use strict";
const assert = require("assert");
const fs = require("fs");
const path = require("path");

const page = path.join(__dirname, "..", "..", "web", "page");
let failures = 0;
async function check(what, f) {
  try {
    await f();
  } catch (e) {
    failures++;
    console.log(`FAIL ${what}: ${e.message}`);
  }
}
const bytes = (text) => new TextEncoder().encode(text);
const text = (b) => new TextDecoder().decode(b);

// web/ has no "type": "module", so node reads each module from its text;
// keyboard.js's import of keys.js is read from a data: address too.
async function modules() {
  const keysSource = fs.readFileSync(path.join(page, "keys.js"), "utf8");
  const keysUrl = "data:text/javascript;base64," + Buffer.from(keysSource).toString("base64");
  const keyboardSource = fs.readFileSync(path.join(page, "keyboard.js"), "utf8").replace('"./keys.js"', JSON.stringify(keysUrl));
  const { makeKeyQueue } = await import(keysUrl);
  const { makeKeyboard } = await import("data:text/javascript;base64," + Buffer.from(keyboardSource).toString("base64"));
  return { makeKeyQueue, makeKeyboard };
}

async function main() {
  const { makeKeyQueue, makeKeyboard } = await modules();

  await check("the queue hands keys over in order, a long piece in parts", () => {
    const q = makeKeyQueue();
    q.reset([bytes("3\r")], false, null);
    assert.strictEqual(q.typed("50\r", false), "keys");
    assert.strictEqual(q.typed("123456", false), "keys");
    assert.strictEqual(text(q.take(10)), "3\r");
    assert.strictEqual(text(q.take(10)), "50\r");
    assert.strictEqual(text(q.take(4)), "1234");
    assert.strictEqual(text(q.take(4)), "56");
    assert.strictEqual(q.take(4), null);
  });

  await check("Ctrl-C and Ctrl-\\ end the run: nothing of them queued, the queue emptied", () => {
    const q = makeKeyQueue();
    const stopped = [];
    q.reset([], false, (key) => stopped.push(key));
    q.typed("12", false);
    assert.strictEqual(q.typed("5\x03 6", false), "stop");
    assert.deepStrictEqual(stopped, ["\x03"]);
    assert.strictEqual(q.take(10), null);
    // Once stopped, later keys are the next run's: no second interrupt.
    assert.strictEqual(q.typed("\x1c", false), "keys");
    assert.deepStrictEqual(stopped, ["\x03"]);
  });

  await check("the wait's key: typed ahead dropped, the key taken, not queued", () => {
    const q = makeKeyQueue();
    q.reset([], false, null);
    q.typed("a", false);
    q.waitForKey();
    assert.strictEqual(q.take(10), null);
    assert.strictEqual(q.typed("x", true), "key");
    assert.strictEqual(q.wantKey, false);
    assert.strictEqual(q.keyCame, false);
    q.waitForKey();
    q.typed("y", false); // while the program was not waiting yet
    assert.strictEqual(q.keyCame, true);
    assert.strictEqual(q.take(10), null);
  });

  await check("a new run keeps the keys typed before it only when asked, after its own", () => {
    const q = makeKeyQueue();
    q.reset([], false, null);
    q.typed("early\r", false);
    q.reset([bytes("link\r")], true, null);
    assert.strictEqual(text(q.take(99)), "link\r");
    assert.strictEqual(text(q.take(99)), "early\r");
    q.typed("late", false);
    q.reset([], false, null);
    assert.strictEqual(q.take(99), null);
  });

  await check("a refusal drops what is queued", () => {
    const q = makeKeyQueue();
    q.reset([bytes("a\r"), bytes("b\r")], false, null);
    q.take(99);
    q.refused();
    assert.strictEqual(q.take(99), null);
  });

  // The keyboard with stand-ins: each call of the output and the reader in
  // order.
  const calls = [];
  const output = { flush: () => calls.push("flush"), written: async () => calls.push("written") };
  const reader = { update: (asking) => calls.push(`update(${asking})`), rewritten: () => calls.push("rewritten") };
  let firsts = 0;
  const keyboard = makeKeyboard(output, reader, () => calls.push("cursor"), () => firsts++);

  await check("at an entry the reader and the cursor once the output is written; the first entry once", async () => {
    calls.length = 0;
    keyboard.reset([], false);
    const read = keyboard.readBytes(100, false);
    await new Promise((resolve) => setTimeout(resolve, 10));
    keyboard.typed("3\r");
    assert.strictEqual(text(await read), "3\r");
    const at = calls.indexOf("update(true)");
    assert.ok(at > 0 && calls[at - 1] === "written" && calls[at + 1] === "cursor", calls.join(" "));
    keyboard.typed("50\r");
    assert.strictEqual(text(await keyboard.readBytes(100, false)), "50\r");
    assert.strictEqual(firsts, 1);
  });

  await check("a poll takes what is there, and nothing more", async () => {
    keyboard.reset([], false);
    keyboard.typed("a");
    assert.strictEqual(text(await keyboard.readBytes(100, true)), "a");
    assert.strictEqual((await keyboard.readBytes(100, true)).length, 0);
  });

  await check("a resize wakes a wait with no keys, and the rows written again are not new", async () => {
    calls.length = 0;
    keyboard.reset([], false);
    const read = keyboard.readBytes(100, false);
    await new Promise((resolve) => setTimeout(resolve, 10));
    keyboard.resize();
    assert.strictEqual((await read).length, 0);
    assert.strictEqual(keyboard.takeResize(), true);
    assert.strictEqual((await keyboard.readBytes(100, true)).length, 0); // the program told: it writes its screen again
    keyboard.typed("7\r");
    await keyboard.readBytes(100, false);
    assert.ok(calls.includes("rewritten"), calls.join(" "));
  });

  await check("the wait for a key: typed ahead dropped, 1 for a key, 0 for a resize, its hook at the wait", async () => {
    let waited = 0;
    keyboard.reset([], false, { onWait: () => waited++ });
    keyboard.typed("ahead");
    const key = keyboard.readKey();
    await new Promise((resolve) => setTimeout(resolve, 10));
    keyboard.typed("x");
    assert.strictEqual(await key, 1);
    assert.strictEqual(waited, 1);
    const again = keyboard.readKey();
    await new Promise((resolve) => setTimeout(resolve, 10));
    keyboard.resize();
    assert.strictEqual(await again, 0);
  });

  await check("Ctrl-C leaves the program waiting: keys typed after it wake nothing", async () => {
    let stopped = null;
    keyboard.reset([], false, { interrupt: (key) => (stopped = key) });
    let woke = false;
    keyboard.readBytes(100, false).then(() => (woke = true));
    await new Promise((resolve) => setTimeout(resolve, 10));
    keyboard.typed("\x03");
    keyboard.typed("5\r");
    await new Promise((resolve) => setTimeout(resolve, 10));
    assert.strictEqual(stopped, "\x03");
    assert.strictEqual(woke, false);
  });

  console.log(failures ? `${failures} failure(s)` : "the key queue and the keyboard: passed");
  process.exit(failures ? 1 : 0);
}

main();
