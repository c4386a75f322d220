// The page's files loaded as scripts of their own (a page opened from the
// file system runs no module script): each is a bundle of these modules,
// and hands what it exports to the element that loaded it, so that no name
// of the window ties one file to another.

// Each file of the page named by its content (FILE?v=HASH), as the build
// lists them in the page's head: a browser or the service worker never
// takes a file of another build for it.
const versions = new Map((document.querySelector('meta[name="versiones"]') || { content: "" }).content
  .split(" ").filter((v) => v.includes("=")).map((v) => v.split("=")));
export const named = (file) => (versions.has(file) ? file + "?v=" + versions.get(file) : file);

// A script or a style sheet, added to the page's head; it resolves with what
// the script handed over (see hand), or {} for a style sheet.
export function load(tag, attributes) {
  return new Promise((resolve, reject) => {
    const e = Object.assign(document.createElement(tag), attributes);
    if (attributes.src) e.src = named(attributes.src);
    if (attributes.href) e.href = named(attributes.href);
    e.onload = () => resolve(e.exports || {});
    e.onerror = () => reject(new Error("No se pudo cargar " + (e.src || e.href) + "."));
    document.head.appendChild(e);
  });
}

// In a script that load() loads, as it runs: `exports` given to its
// loader. A file made of several bundles hands what each exports.
export function hand(exports) {
  const script = document.currentScript;
  script.exports = Object.assign(script.exports || {}, exports);
}
