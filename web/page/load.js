// The page: ?programa=NAME runs that program in an xterm.js terminal; without
// it the page is the list of programs and loads nothing more. This file is
// the page's script (page.js, which the build writes into index.html's
// head): it loads the terminal, the program and the script of a program's
// page (page-program.js: the other files of this folder, which the build
// minifies together), and starts them.
import { load, named } from "./scripts.js";
import { shownWord, PARAMETERS } from "./link.js";
import { showFirstScreen } from "./first_screen.js";

// The steps of the start, for the benchmarks: performance marks named
// numconsole:STEP, from the page's start.
const mark = (step) => performance.mark("numconsole:" + step);

// The program's wasm from a fetch's response. Streaming wants the type
// application/wasm; any other type still works. A fetch that fails (no
// network, no such file) says which file, as a script that fails does.
function compile(response, name) {
  const failed = () => {
    throw new Error("No se pudo cargar " + name + ".wasm.");
  };
  return response.then((r) => {
    if (!r.ok) failed();
    return WebAssembly.compileStreaming(r.clone()).catch(() => r.arrayBuffer().then((b) => WebAssembly.compile(b)));
  }, failed);
}

// The program (its wasm, compiled once for every run, and its loader) and
// the script of a program's page (page-program.js). A browser fetches no
// .wasm from the file system: there all three come in one script
// (NAME.wasm.js, the wasm in base64, at its end), and the wasm is compiled
// at once, side by side with xterm.js's load. The base64 is decoded in place
// where the browser can (Uint8Array.fromBase64), else as a data: URL, which
// takes a fetch of its own. From a server they are three files, all asked
// for at once, and the wasm compiled as it streams in (what each way costs a
// slow phone's first prompt: docs/performance.md). Each script hands over
// what it exports: the loader its `create`, page-program.js its `start`,
// NAME.wasm.js both and the wasm's `base64`.
function programFiles(name) {
  let compiled, loader, pageScript;
  if (location.protocol !== "file:") {
    compiled = compile(fetch(named(name + ".wasm")), name);
    loader = load("script", { src: name + ".js" });
    pageScript = load("script", { src: "page-program.js" });
  } else {
    loader = pageScript = load("script", { src: name + ".wasm.js" });
    compiled = loader.then(({ base64 }) => (Uint8Array.fromBase64 ? WebAssembly.compile(Uint8Array.fromBase64(base64))
      : compile(fetch("data:application/wasm;base64," + base64), name)));
  }
  return {
    program: Promise.all([compiled, loader]).then(([wasm, { create }]) => ({ wasm, create })),
    pageScript,
  };
}

// The script runs as the page's head is read, so that the loads start
// early; what needs the page's elements waits for them.
function pageParsed() {
  return new Promise((resolve) => {
    if (document.readyState !== "loading") resolve();
    else document.addEventListener("DOMContentLoaded", resolve);
  });
}

// The page's own style applied (the page parsed). The built page holds it;
// the page's source loads it as a style sheet.
function styled() {
  const sheet = document.querySelector('link[rel="stylesheet"]');
  return new Promise((resolve) => {
    if (!sheet || sheet.sheet) resolve();
    else {
      sheet.addEventListener("load", resolve);
      sheet.addEventListener("error", resolve);
    }
  });
}

// From a server, the service worker keeps the page for visits without the
// network. It fetches every file of the page, so it is registered a second
// after the page has loaded and, on a program's page, once the program's
// first run has started, whether that run asks for an entry or a complete
// link runs it to its end: it never holds the program's start back. Once a
// visit. (The file system has none.)
let kept = false;
function keepOffline() {
  if (kept || location.protocol === "file:" || !("serviceWorker" in navigator)) return;
  kept = true;
  const register = () => setTimeout(() => navigator.serviceWorker.register("sw.js").catch(() => {}), 1000);
  if (document.readyState === "complete") register();
  else window.addEventListener("load", register);
}

// Above the list, a line that the address names no program of it (the name
// as text, without control characters, cut after 40 of them).
function noSuchProgram(name) {
  const p = document.createElement("p");
  p.id = "sin-programa";
  p.textContent = `No hay ningún programa «${shownWord(name)}»; estos son los programas:`;
  const list = document.getElementById("programas");
  list.parentNode.insertBefore(p, list);
}

// Keys typed on a program's page before its terminal is there (a quick
// typist, a slow phone) are kept, in order, as the terminal would hand them
// over: a character as typed, Enter as CR, Backspace as DEL. Keys with Ctrl,
// Alt or Meta, the others (Tab, the arrows), and keys at a box or a link
// that has the focus are left to the page. The
// returned function stops keeping them and gives what was typed.
function keepEarlyKeys() {
  let typed = "";
  const keep = (e) => {
    if (e.ctrlKey || e.altKey || e.metaKey || e.isComposing || e.defaultPrevented) return;
    if (e.target !== document.body && e.target !== document.documentElement) return; // a box, a link: theirs
    const data = e.key === "Enter" ? "\r" : e.key === "Backspace" ? "\x7f" : [...e.key].length === 1 ? e.key : null;
    if (data === null) return;
    typed += data;
    e.preventDefault();
  };
  document.addEventListener("keydown", keep, true);
  return () => {
    document.removeEventListener("keydown", keep, true);
    return typed;
  };
}

// A link's parameters, their names written in any case (?Programa=,
// PASOS=1): the address is written once with them in lower case, so that
// every later reading and writing of it (the boxes, the words) finds them.
function parametersInLowerCase() {
  const given = new URLSearchParams(location.search);
  let renamed = false;
  const named = new URLSearchParams();
  for (const [key, value] of given) {
    const known = PARAMETERS.find((p) => p === key.toLowerCase()) || key;
    renamed ||= known !== key;
    named.append(known, value);
  }
  if (renamed) history.replaceState(null, "", "?" + named.toString() + location.hash);
}

function openPage() {
  parametersInLowerCase();
  // The programs: the list the build writes into the page's head.
  // A program's name is found whatever its case (?programa=Tubelength).
  const programs = document.querySelector('meta[name="programas"]').content.split(" ");
  const asked = new URLSearchParams(location.search).get("programa");
  const name = asked === null ? null : programs.find((p) => p.toLowerCase() === asked.trim().toLowerCase());
  if (!name) {
    if (asked !== null) pageParsed().then(() => noSuchProgram(asked));
    keepOffline(); // the list of programs alone
    return;
  }

  const earlyKeys = keepEarlyKeys();
  const terminal = load("script", { src: "xterm.js" }).then(({ Terminal }) => (mark("xterm"), Terminal));
  const files = programFiles(name);
  const program = files.program.then((wasm) => (mark("wasm"), wasm));
  const parsed = pageParsed();
  document.title = name + " \u2014 M\u00e9todos num\u00e9ricos en la consola";
  parsed.then(() => {
    const link = document.querySelector(`#programas a[href="?programa=${name}"]`);
    if (link) link.setAttribute("aria-current", "page");
  });
  // The program and the terminal come side by side; the program's first
  // run starts as soon as the program is in, and the terminal opens as soon
  // as xterm.js is: the wasm's decoding and compiling, and the run up to its
  // first prompt, go side by side with xterm.js's load. Both wait for the
  // page and its script, and for the page's style (xterm.js's too), which
  // the terminal's size is measured in.
  // The program's first screen as soon as the page can show it.
  let firstScreen = () => {};
  const shown = parsed.then(styled).then(() => (firstScreen = showFirstScreen(name)));
  const loading = Promise.all([shown, files.pageScript]);

  // From a server (a phone on a slow network) the terminal's start is cut
  // into tasks of its own, apart from the one that ran xterm.js, so that
  // none holds the page long; from the file system it goes at once, as
  // nothing else is waited for there.
  const nextTask = location.protocol === "file:" ? () => Promise.resolve()
    : () => new Promise((resolve) => setTimeout(resolve, 0));
  program.catch(() => {}); // a failure is shown once, below
  terminal.catch(() => {});
  loading.then(([, page]) => (mark("loaded"), nextTask().then(() => page)))
    .then(({ start }) => start({ name, program, terminal, nextTask, mark, keepOffline, earlyKeys, firstScreen: () => firstScreen() }))
    .catch((e) => parsed.then(() => {
      const p = document.getElementById("fin");
      p.textContent = e.message;
      p.hidden = false;
    }));
}

openPage();
