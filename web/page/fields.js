// The run's entries as fields beside the terminal, once the run is at its
// wait: each labelled by its prompt and holding the word the entry took.
// Changing one asks for a run with the new words (`change`, program.js),
// which takes the terminal only if the program takes every word at the same
// entries; else the field says why and the run shown stays. Up and Down
// step a number by its last typed digit.

// The prompt as a label: without its closing "=" or ":" and the blanks.
const label = (prompt) => prompt.replace(/\s*[=:]\s*$/, "").trim();

// `word` stepped by one unit of its last digit, up (`by` 1) or down (-1),
// worked out on its digits, so that no binary rounding creeps in: 180 to
// 181, 0.25 to 0.26, 0.9 to 1.0, 1.5e3 to 1.6e3, 0,5 to 0,6 (its decimal
// comma kept). Its decimals stay as many as typed; null for a word that
// is not a number so written.
export function stepWord(word, by) {
  const m = /^([+-]?)(\d*)([.,]?)(\d*)([eE][+-]?\d+)?$/.exec(word.trim());
  if (!m || !(m[2] + m[4]) || (m[3] && !m[4] && !m[2])) return null;
  const [, sign, whole, point, decimals, exponent = ""] = m;
  let n = BigInt((sign === "-" ? "-" : "") + (whole + decimals || "0")) + BigInt(by);
  const negative = n < 0n;
  if (negative) n = -n;
  const digits = n.toString().padStart(decimals.length + 1, "0");
  const cut = digits.length - decimals.length;
  const shown = decimals.length ? digits.slice(0, cut) + (point || ".") + digits.slice(cut) : digits;
  return (negative ? "-" : sign === "+" && n !== 0n ? "+" : "") + shown + exponent;
}

// The fields' panel (#datos): `change(words, index)` asks for a run whose
// entries take `words`, `index` the field changed.
export function makeFields(change) {
  const panel = document.getElementById("datos");
  const list = document.getElementById("campos");
  const result = document.getElementById("datos-resultado");
  let prompts = []; // the entries' prompts, as the fields show them
  let inputs = [];
  let notes = [];

  const words = () => inputs.map((i) => i.value.trim());

  // Beside the terminal where the window leaves room for the panel (it
  // then takes no room below it), else below it.
  const box = document.getElementById("terminal");
  const GAP = 16;
  function place() {
    panel.classList.remove("al-lado");
    panel.style.cssText = "";
    if (panel.hidden) return;
    const r = box.getBoundingClientRect();
    const room = document.documentElement.clientWidth - r.right - 2 * GAP;
    if (room < 280 || !r.height) return;
    panel.classList.add("al-lado");
    Object.assign(panel.style, {
      left: `${r.right + window.scrollX + GAP}px`, top: `${r.top + window.scrollY}px`,
      width: `${Math.min(room, 480)}px`, maxHeight: `${r.height}px`,
    });
  }
  if (window.ResizeObserver) new ResizeObserver(place).observe(box);
  window.addEventListener("resize", place);

  // A field's note beside it: a refusal, or nothing.
  function note(i, text) {
    notes[i].textContent = text;
    notes[i].hidden = !text;
    if (text) inputs[i].setAttribute("aria-invalid", "true");
    else inputs[i].removeAttribute("aria-invalid");
  }

  function build(asked, taken) {
    prompts = asked.slice();
    list.textContent = "";
    inputs = [];
    notes = [];
    asked.forEach((prompt, i) => {
      const row = Object.assign(document.createElement("div"), { className: "campo" });
      const name = Object.assign(document.createElement("label"), { htmlFor: "campo-" + i, textContent: label(prompt) });
      const input = Object.assign(document.createElement("input"), {
        id: "campo-" + i, type: "text", value: taken[i], size: 12, autocomplete: "off", spellcheck: false,
      });
      // (No number layer for a phone's keyboard: a phone's decimal pad may
      // have no minus sign, and x0 or y may be negative.)
      input.setAttribute("autocapitalize", "off");
      input.setAttribute("aria-describedby", "rechazo-" + i);
      input.dataset.dato = taken[i]; // the word the shown run took
      const said = Object.assign(document.createElement("span"), { id: "rechazo-" + i, className: "rechazo", hidden: true });
      input.addEventListener("input", () => change(words(), i));
      input.addEventListener("keydown", (e) => {
        if ((e.key !== "ArrowUp" && e.key !== "ArrowDown") || e.altKey || e.ctrlKey || e.metaKey) return;
        const stepped = stepWord(input.value, e.key === "ArrowUp" ? 1 : -1);
        if (stepped === null) return;
        e.preventDefault();
        input.value = stepped;
        change(words(), i);
      });
      row.append(name, " ", input, " ", said);
      list.appendChild(row);
      inputs.push(input);
      notes.push(said);
    });
  }

  return {
    // The run at its wait took `taken` at entries asked by `asked`: the
    // fields show them (made anew where the entries are not the same).
    show(asked, taken, rows) {
      const same = asked.length === prompts.length && asked.every((p, i) => p === prompts[i]);
      if (!same) build(asked, taken);
      inputs.forEach((input, i) => {
        input.dataset.dato = taken[i];
        if (document.activeElement !== input) input.value = taken[i];
        note(i, "");
      });
      result.textContent = rows.join("\n");
      panel.hidden = false;
      place();
    },
    hide() {
      panel.hidden = true;
    },
    prompts: () => prompts,
    // The run of `words` was refused at entry `at` with `message`, or took
    // other entries than these (`at` null): said beside the field changed,
    // `index`, and beside the entry that refused, where that is another.
    // Gives the field that says it and what it says.
    refuse(index, at, message) {
      notes.forEach((n, i) => note(i, ""));
      // (An entry that refuses a word of its own field, other than the run
      // shown took, is that field's refusal alone: the change elsewhere is
      // not what it refused.)
      if (at !== null && at !== index && at < inputs.length && inputs[at].value.trim() !== inputs[at].dataset.dato) {
        note(at, message);
        return [at, message];
      }
      if (at !== null && at !== index && at < inputs.length) {
        note(at, message);
        note(index, `Con este valor, «${label(prompts[at])}» no se toma: ${message}`);
      } else note(index, message);
      return [index, notes[index].textContent];
    },
    label: (i) => label(prompts[i]),
  };
}
