// The reader's way of writing numbers, from the browser's language: whether
// its decimal separator is the comma (es-ES, de, fr, pt-BR; not es-MX, en).
// The program takes a decimal comma in its entries where it is; the steps'
// CSV is written for a spreadsheet set so. A link's words always carry a
// point (the program hands each word taken with its point), so that a link
// means the same in every browser.
export function languageDecimalComma() {
  const language = (navigator.languages && navigator.languages[0]) || navigator.language || "en";
  try {
    const parts = new Intl.NumberFormat(language).formatToParts(1.5);
    return parts.some((p) => p.type === "decimal" && p.value === ",");
  } catch {
    return false; // a language the browser does not know
  }
}
