// browser.js --list | --list-layout | browser.js PAGE_DIR CASE: the web page in a real
// browser (Debian's chromium, headless, driven by puppeteer-core; nothing
// downloads a browser). Each case is a CTest test of its own, named for its
// program where it is one program's (tubelength.web.links), else web.NAME;
// --list prints their names, --list-layout those whose layout depends on
// the font (CTest runs them with two monospace fonts). The cases, by concern:
//   cases/runs.js     a run typed at the page's keyboard (cells, colours,
//                     the screen reader's view, the end, a corrected run
//                     again), fifty runs, an unknown program, the keyboard
//                     alone, dark mode
//   cases/loading.js  what each page sends, offline and a rebuild, the
//                     wasm without fromBase64, keys typed while loading, a
//                     file that does not load
//   cases/steps.js    the steps: the table, its plot and its labels, the CSV,
//                     the boxes mid-run, the estimate (--error)
//   cases/phones.js   phones and zoom, the window resized, the options in reach
//   cases/keys.js     pastes, a pasted megabyte, the editing keys
//   cases/links.js    runs kept as links
//   cases/manual.js   the manual pages in the page
//   cases/live.js     the run's entries as fields: a change followed, refused,
//                     Up and Down, the reader, where the panel goes
// and each program's own, in its folder's browser.js. A case prints what it
// saw; it fails with a line that starts with FAIL for each fault.
"use strict";
const h = require("./helpers.js");

const CASES = new Map([
  ...["runs", "loading", "steps", "phones", "keys", "links", "manual", "live"].flatMap((f) => require(`./cases/${f}.js`)),
  ...Object.keys(h.PROGRAMS).flatMap((name) => {
    const own = h.path.join(h.facts.ROOT, name, "browser.js");
    return h.fs.existsSync(own) ? require(own) : [];
  }),
]);

// The cases whose layout depends on the font's cells (cases/phones.js, and
// where the fields' panel goes beside the terminal): CTest runs each also
// with another monospace font.
const LAYOUT = new Set([...require("./cases/phones.js").map(([name]) => name), "web.live_place"]);

async function main() {
  if (process.argv[2] === "--list") {
    console.log([...CASES.keys()].join("\n"));
    return 0;
  }
  if (process.argv[2] === "--list-layout") {
    console.log([...LAYOUT].join("\n"));
    return 0;
  }
  const run = CASES.get(process.argv[3]);
  if (!run) {
    console.log(`FAIL no case '${process.argv[3]}'; browser.js --list names them`);
    return 2;
  }
  h.fs.mkdirSync(h.screens, { recursive: true });
  const browser = await h.launch();
  const server = await h.serve(h.pageDir);
  try {
    await run(browser, `http://127.0.0.1:${server.address().port}/`);
  } finally {
    server.close();
    await browser.close();
  }
  console.log(`${h.failureCount()} failure(s)`);
  return h.failureCount() ? 1 : 0;
}

main().then((status) => process.exit(status), (e) => {
  console.log("FAIL " + e.stack);
  process.exit(1);
});
