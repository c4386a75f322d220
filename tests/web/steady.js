// What a page keeps from run to run, for the suite's case and the bench:
// its footprint after a forced collection, and runs of a program with the
// steps done one after another as a user does them.
"use strict";

// The JavaScript heap in use after a collection, with the buffers it holds
// (each run's wasm memory is one), and the page's event listeners and DOM
// nodes, through the DevTools protocol.
async function footprint(page) {
  // What the run has left to do (its plot's images, a frame to draw) done
  // first: on a loaded machine it may still hold the run before's parts.
  await page.evaluate(() => new Promise((resolve) => setTimeout(() => requestAnimationFrame(() =>
    requestIdleCallback(resolve, { timeout: 2000 })), 300)));
  const cdp = await page.createCDPSession();
  await cdp.send("HeapProfiler.collectGarbage");
  await cdp.send("HeapProfiler.collectGarbage");
  const usage = await cdp.send("Runtime.getHeapUsage");
  const counters = await cdp.send("Memory.getDOMCounters");
  await cdp.detach();
  return { heap: usage.usedSize + (usage.backingStorageSize || 0), listeners: counters.jsEventListeners, nodes: counters.nodes };
}

// Of the heap, the bytes of compiled code (a heap snapshot's "code" nodes):
// V8 compiles a function again, faster, once it has run often, so that
// share grows over the first hundreds of runs until every hot function is
// compiled, whatever the page keeps.
async function compiledCode(page) {
  const cdp = await page.createCDPSession();
  const chunks = [];
  cdp.on("HeapProfiler.addHeapSnapshotChunk", (e) => chunks.push(e.chunk));
  await cdp.send("HeapProfiler.takeHeapSnapshot", { reportProgress: false });
  await cdp.detach();
  const { snapshot: { meta }, nodes } = JSON.parse(chunks.join(""));
  const fields = meta.node_fields.length, type = meta.node_fields.indexOf("type");
  const size = meta.node_fields.indexOf("self_size"), code = meta.node_types[0].indexOf("code");
  let bytes = 0;
  for (let i = 0; i < nodes.length; i += fields) if (nodes[i + type] === code) bytes += nodes[i + size];
  return bytes;
}

// On a program's page opened with the steps box ticked: `runs` runs, each
// after "Ejecutar de nuevo" but the first, its dialogue (`words`) pasted,
// its plot drawn, and a key at the wait; `measured(run)` says after which
// runs to take the footprint, handed to `took(run, footprint)` (awaited). Throws
// with the run that did not end with status 0 or drew no plot.
async function runsWithSteps(page, words, runs, measured, took) {
  const pasted = words.join("\n") + "\n";
  for (let run = 1; run <= runs; run++) {
    if (run > 1) await page.click("#otra-vez");
    await page.evaluate((text) => window.numconsole.term.paste(text), pasted);
    // (A boolean: a handle to the caption would keep every run's alive.)
    await page.waitForFunction(() => !document.getElementById("grafica").hidden && !!document.querySelector("#grafica figcaption"),
      { timeout: 10000 }).catch(() => { throw new Error(`run ${run} drew no plot`); });
    await page.evaluate(() => window.numconsole.term.paste("x"));
    await page.waitForFunction((run) => window.numconsole.ended === run && window.numconsole.status === 0,
      { timeout: 10000 }, run).catch(() => { throw new Error(`run ${run} did not end with status 0`); });
    if (measured(run)) await took(run, await footprint(page));
  }
}

// How many wasm memories the page still holds, after a collection.
async function liveMemories(page) {
  const cdp = await page.createCDPSession();
  await cdp.send("HeapProfiler.collectGarbage");
  const proto = await cdp.send("Runtime.evaluate", { expression: "WebAssembly.Memory.prototype" });
  const found = await cdp.send("Runtime.queryObjects", { prototypeObjectId: proto.result.objectId });
  const count = await cdp.send("Runtime.callFunctionOn", {
    objectId: found.objects.objectId, functionDeclaration: "function () { return this.length; }", returnByValue: true });
  await cdp.detach();
  return count.result.value;
}

module.exports = { liveMemories, footprint, compiledCode, runsWithSteps };
