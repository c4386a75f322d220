// A run kept as a link: "Copiar enlace", at the wait and after the run,
// copies an address that opens the same program, with the same options,
// and types the words the run's entries took (?datos=5000+60+...).
// What a link brings is only typed, as a paste would be, never written into
// the page: escape sequences and control characters are dropped, and at
// most a line's 4095 bytes are kept.
"use strict";

const LINK_MOST = 4095;

// The keys a link types: its words, each followed by Enter; "" for none.
function linkedKeys(asked) {
  const data = asked.get("datos");
  if (!data) return "";
  const clean = data
    .replace(/\x1b\][^\x07\x1b]*(\x07|\x1b\\)?/g, "") // ESC ] ... BEL: a terminal's title and the like
    .replace(/(\x1b\[|\x9b)[0-?]*[ -/]*[@-~]?/g, "") // ESC [ ... final: cursor moves, colours, erases
    .replace(/\x1b[\s\S]?/g, "") // any other escape
    .replace(/[\x00-\x1f\x7f-\x9f]/g, ""); // other control characters
  // At most LINK_MOST bytes of UTF-8, cut between characters.
  const encoder = new TextEncoder();
  let kept = "", size = 0;
  for (const ch of clean) {
    size += encoder.encode(ch).length;
    if (size > LINK_MOST) break;
    kept += ch;
  }
  const words = kept.split(" ").filter((w) => w);
  return words.length ? words.join("\r") + "\r" : "";
}

// The address of a run of `name` whose entries took `words`.
function runLink(name, pasos, error, words) {
  const asked = new URLSearchParams({ programa: name });
  if (pasos) asked.set("pasos", "1");
  if (error) asked.set("error", "1");
  asked.set("datos", words.join(" "));
  return location.origin + location.pathname + "?" + asked.toString();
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

// The button; `link()` gives the address of the run shown.
function linkButton(reader, link) {
  const place = document.getElementById("enlace");
  const button = document.getElementById("copiar");
  button.addEventListener("click", () => {
    const address = link();
    copyText(address).then(() => { reader.status.textContent = "Enlace copiado."; },
      () => { reader.status.textContent = "No se pudo copiar el enlace: " + address; });
  });
  return {
    show: () => { place.hidden = false; },
    hide: () => { place.hidden = true; },
  };
}
