// A run kept as a link: "Copiar enlace", at the wait and after the run,
// copies an address that opens the same program, with the same options,
// and types the words the run's entries took (?datos=5000+60+...).
// What a link brings is only typed, as a paste would be, never written into
// the page. Its words are typed whole or not at all: a link with a word
// longer than a line keeps is refused, and nothing of it is typed.

const LINK_MOST = 4095; // the bytes a line keeps (most_line in the console)

// The parameters a link may bring, by their names in the address.
export const PARAMETERS = ["programa", "datos", "pasos", "error", "orden", "mapa"];

// The option boxes, by their words in the address (and their ids): every
// program's, then the programs' own (the page's head names whose).
export const BOXES = ["pasos", "error", "orden", "mapa"];

// The programs' own options as the page's head names them, PROGRAM=WORD:
// { program: word }.
function ownOptions() {
  const meta = document.querySelector('meta[name="opciones-propias"]');
  return Object.fromEntries((meta ? meta.content.split(" ") : []).filter((p) => p.includes("=")).map((p) => p.split("=")));
}

// Program `name`'s own option (its word), or null.
export const ownOption = (name) => ownOptions()[name] || null;

// Whether `word` is another program's own option than `name`'s.
const othersOption = (word, name) => Object.values(ownOptions()).includes(word) && word !== ownOption(name);

// The boxes of program `name`'s page: every program's, and its own.
export const boxesOf = (name) => BOXES.filter((b) => !othersOption(b, name));

// The words of a link's ?datos=: blanks, tabs and line ends separate them,
// as in a paste; escape sequences and other control characters are dropped
// and part the words on either side, so that none is joined to the next.
function linkedWords(asked) {
  return (asked.get("datos") || "")
    .replace(/\x1b\][^\x07\x1b]*(\x07|\x1b\\)?/g, " ") // ESC ] ... BEL: a terminal's title and the like
    .replace(/(\x1b\[|\x9b)[0-?]*[ -/]*[@-~]?/g, " ") // ESC [ ... final: cursor moves, colours, erases
    .replace(/\x1b[\s\S]?/g, " ") // any other escape
    .replace(/[\x00-\x20\x7f-\x9f]/g, " ") // tabs, line ends, other control characters
    .split(" ")
    .filter((w) => w);
}

// The keys that type `words`, each followed by Enter, a line each.
export function wordKeys(words) {
  const encoder = new TextEncoder();
  return words.map((w) => encoder.encode(w + "\r"));
}

// The keys a link types: its words, each followed by Enter, a line each;
// null when one of them is longer than a line keeps.
export function linkedKeys(asked) {
  const words = linkedWords(asked);
  const encoder = new TextEncoder();
  if (words.some((w) => encoder.encode(w).length > LINK_MOST)) return null;
  return wordKeys(words);
}

// A link's word for a box, as people write it: on (1, true, si, sí, on),
// off (0, false, no, off, or nothing), or null for a word that says neither.
export function boxWord(word) {
  const w = word.trim().toLowerCase();
  if (["1", "true", "si", "sí", "on"].includes(w)) return true;
  if (["0", "false", "no", "off", ""].includes(w)) return false;
  return null;
}

// A word of the address as the page may show it: no control characters,
// cut after 40 characters.
export function shownWord(word) {
  const shown = word.replace(/[\x00-\x1f\x7f-\x9f]/g, "");
  return shown.length > 40 ? shown.slice(0, 40) + "…" : shown;
}

// Below the terminal, and to a screen reader: what of the link was not taken
// as written. `long`: its words were not typed, one being longer than a
// line keeps; a repeated datos (the first is typed), a box's word that
// says neither on nor off (the box stays off), a parameter the page does
// not know, another program's own option (program `name`'s page has its
// own alone).
export function linkNotes(reader, asked, long, name) {
  const notes = [];
  if (long) notes.push(`No se escribió nada de este enlace: uno de sus datos pasa de ${LINK_MOST} caracteres, lo más que guarda una línea.`);
  const times = asked.getAll("datos").length;
  if (times > 1) notes.push(`El enlace trae «datos» ${times} veces: se escriben los primeros.`);
  for (const box of BOXES) {
    const word = asked.get(box);
    if (word !== null && boxWord(word) === null) notes.push(`«${box}=${shownWord(word)}» no dice sí ni no: la casilla queda sin marcar.`);
  }
  // (load.js has written the known names in lower case.)
  const unknown = [...new Set([...asked.keys()].filter((k) => !PARAMETERS.includes(k)))];
  for (const key of unknown) notes.push(`El enlace trae «${shownWord(key)}», que la página no conoce: no se tuvo en cuenta.`);
  for (const key of new Set([...asked.keys()].filter((k) => othersOption(k, name))))
    notes.push(`«${key}» es una opción de otro programa, no de ${name}: no se tuvo en cuenta.`);
  if (!notes.length) return;
  const p = document.getElementById("enlace-largo");
  p.textContent = notes.join(" ");
  p.hidden = false;
  reader.alert.textContent = p.textContent;
}

// The address of a run of `name` with the options `ticked` (their words)
// whose entries took `words`.
export function runLink(name, ticked, words) {
  const asked = new URLSearchParams({ programa: name });
  for (const box of BOXES) if (ticked.includes(box)) asked.set(box, "1");
  asked.set("datos", words.join(" "));
  return location.origin + location.pathname + "?" + asked.toString();
}

// The address follows the run: `words`, those its entries took so far, in
// place of the address's own, with no new entry in the browser's history,
// so that a reload, or the browser's own Share, reopens the run where it
// stood.
export function followRun(words) {
  const now = new URLSearchParams(location.search);
  if (words.length) now.set("datos", words.join(" "));
  else now.delete("datos");
  history.replaceState(null, "", "?" + now.toString());
}

// The text to the clipboard; where the browser has no clipboard for the
// page, through a selected text area.
function copyText(text) {
  if (navigator.clipboard && navigator.clipboard.writeText) return navigator.clipboard.writeText(text);
  return new Promise((resolve, reject) => {
    const area = Object.assign(document.createElement("textarea"), { value: text, readOnly: true });
    area.style.cssText = "position:fixed;top:0;left:0;opacity:0";
    document.body.appendChild(area);
    area.select();
    const done = document.execCommand("copy");
    area.remove();
    if (done) resolve();
    else reject(new Error("copy"));
  });
}

// The button; `link()` gives the address of the run shown. A copy says so
// beside the button for a few seconds; where the copy fails, the address is
// shown there instead, selected, to copy by hand.
export function linkButton(reader, link) {
  const place = document.getElementById("enlace");
  const button = document.getElementById("copiar");
  const note = document.getElementById("enlace-nota");
  const copied = document.getElementById("copiado");
  const byHand = document.getElementById("a-mano");
  const text = document.getElementById("a-mano-texto");
  let shown = null;
  const show = (what) => {
    for (const e of [note, copied, byHand]) e.hidden = e !== what;
    clearTimeout(shown);
    if (what === copied) shown = setTimeout(() => show(note), 4000);
  };
  button.addEventListener("click", () => {
    const address = link();
    copyText(address).then(() => {
      show(copied);
      reader.status.textContent = "Enlace copiado.";
    }, () => {
      text.value = address;
      text.size = Math.min(60, address.length);
      show(byHand);
      text.focus();
      text.select();
      reader.status.textContent = "No se pudo copiar el enlace: está seleccionado junto al botón.";
    });
  });
  return {
    show: () => { place.hidden = false; },
  };
}
