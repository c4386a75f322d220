// Emscripten's loader closes here (see loader_start.js): in the page, its
// factory is handed to the element that loaded the script, as the page's own
// scripts hand their exports; under node, module.exports has it.
if (typeof document === "object" && document.currentScript) {
  const script = document.currentScript;
  script.exports = Object.assign(script.exports || {}, { create: createProgram });
}
})();
