// The player's document reader, cold: one `Olvanta.xml.read` of a document
// in a fresh browser process for every load.
//   node bench/reader_cold.js --document FILE [--reader FILE[,FILE...]] \
//        [--engine chromium|firefox] [--runs 11] [--profile] [--seconds 120] \
//        [--jsflags "--single-threaded"]
// A folder holding the document and each reader script is served by
// python's web server on the loopback. For every load a new browser with a
// new profile opens a page that loads one reader script, fetches the
// document with a synchronous request and times one read of it with
// performance.now(), as the player reads its document while the page loads.
// With several readers (`--reader old.js,new.js`) the loads take them in
// turn, `runs` loads each, so the load of the machine falls on all alike.
//
// In chromium the browser is traced meanwhile: `cpu_ms` is the time the
// page's thread ran within the read (on a busy machine `ms` counts the time
// it waited for a core as well), `gc_ms` the time the page's garbage
// collections took within the read (MinorGC and MajorGC events of the
// page's thread), `heap_kb` the page's heap after the read.
// `--jsflags` gives chromium's script engine flags: with "--single-threaded"
// it compiles and collects garbage on the page's thread, so that `cpu_ms`
// counts all the work the read costs the engine, which a busy machine
// stretches less than the time of one thread that waits for others.
// With --profile the read is sampled by V8's profiler instead (the page then
// reads when asked, after the profiler has started) and the self time of
// each function, averaged over the loads, is printed as well, and the lines
// most often sampled.
//
// Prints JSON: every load's figures and the medians per reader. Exit status
// 0 on success; 2 when the browser is not installed; 1 for anything else,
// the reason on stderr.
"use strict";
const fs = require("node:fs");
const path = require("node:path");
const chromium = require("../tests/player/support/browser.js");
const firefox = require("../tests/player/support/firefox.js");

function options(argv) {
  const o = { engine: "chromium", runs: 11, seconds: 120, reader: path.join(__dirname, "..", "data", "Files", "olvanta-xml.js"),
    profile: false };
  for (let i = 0; i < argv.length; i++) {
    const m = /^--([a-z]+)(?:=(.*))?$/.exec(argv[i]);
    if (!m) throw new Error(`unknown argument ${argv[i]}`);
    if (m[1] === "profile") o.profile = true;
    else if (m[1] === "jsflags" && m[2] === undefined) o.jsflags = argv[++i];
    else o[m[1]] = m[2] !== undefined ? m[2] : argv[++i];
  }
  o.runs = Number(o.runs);
  o.seconds = Number(o.seconds);
  o.readers = String(o.reader).split(",");
  if (!o.document) throw new Error("--document is missing");
  if (!(o.runs >= 1)) throw new Error("--runs must be at least 1");
  if (o.engine !== "chromium" && o.engine !== "firefox") throw new Error(`unknown engine ${o.engine}`);
  if (o.profile && o.engine !== "chromium") throw new Error("--profile is for chromium");
  if (o.jsflags && o.engine !== "chromium") throw new Error("--jsflags is for chromium");
  return o;
}

// The page of reader `k`: reads at once, or (`wait`) when window.go() is called.
function page(k, wait) {
  return `<!DOCTYPE html><html><head><meta charset="utf-8"><script src="reader${k}.js"></script></head><body><script>
(function () {
  var x = new XMLHttpRequest();
  x.open("GET", "document.xml", false);
  x.send();
  var text = x.responseText;
  function go() {
    performance.mark("olvanta-read-start");
    var t0 = performance.now();
    var tree = Olvanta.xml.read(text);
    var t1 = performance.now();
    performance.mark("olvanta-read-end");
    var elements = 0;
    for (var stack = tree ? [tree] : []; stack.length;) {
      var e = stack.pop();
      elements++;
      for (var i = 0; i < e.kids.length; i++) stack.push(e.kids[i]);
    }
    window.olvantaRead = { ms: t1 - t0, elements: elements, tree: tree };
    return { ms: t1 - t0, elements: elements };
  }
  if (${wait ? "true" : "false"}) window.go = go;
  else go();
})();
</script></body></html>`;
}

function median(values) {
  const v = values.filter((x) => x != null).sort((a, b) => a - b);
  const n = v.length;
  return n === 0 ? null : n % 2 ? v[(n - 1) / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

const GC_EVENTS = new Set(["MinorGC", "MajorGC"]);

// The GC time of the page's main thread between the two marks of the trace,
// and the time that thread ran (its CPU time: on a busy machine the read's
// own time counts in it, not the time the thread waited for a core).
function gcWithin(events) {
  const start = events.find((e) => e.name === "olvanta-read-start");
  const end = events.find((e) => e.name === "olvanta-read-end");
  if (!start || !end) return {};
  let us = 0;
  for (const e of events) {
    if (!GC_EVENTS.has(e.name) || e.ph !== "X" || e.pid !== start.pid || e.tid !== start.tid) continue;
    const from = Math.max(e.ts, start.ts);
    const to = Math.min(e.ts + (e.dur || 0), end.ts);
    if (to > from) us += to - from;
  }
  return { gc_ms: us / 1000, cpu_ms: start.tts != null && end.tts != null ? (end.tts - start.tts) / 1000 : null };
}

async function loadInChromium(o, url) {
  const ms = o.seconds * 1000;
  const browser = await chromium.launch();
  if (!browser) return null;
  browser.limit(o.seconds + 60);
  try {
    const tab = await browser.newPage(400, 300);
    if (!o.profile) {
      await browser.send("Tracing.start", { transferMode: "ReportEvents",
        traceConfig: { includedCategories: ["devtools.timeline", "blink.user_timing", "disabled-by-default-v8.gc"] } });
    }
    await tab.goto(url + (o.profile ? "?wait" : ""));
    const r = {};
    if (o.profile) {
      await tab.send("Profiler.enable");
      await tab.send("Profiler.setSamplingInterval", { interval: 100 });
      await tab.send("Profiler.start");
      Object.assign(r, await tab.eval("window.go()"));
      r.profile = (await tab.send("Profiler.stop")).profile;
    } else {
      Object.assign(r, await tab.eval("({ ms: olvantaRead.ms, elements: olvantaRead.elements })"));
      const complete = browser.waitFor("Tracing.tracingComplete", undefined, ms);
      await browser.send("Tracing.end");
      await complete;
      const events = [];
      for (const e of browser.events.splice(0)) if (e.method === "Tracing.dataCollected") events.push(...e.params.value);
      Object.assign(r, gcWithin(events));
    }
    const heap = await tab.send("Runtime.getHeapUsage");
    r.heap_kb = Math.round(heap.usedSize / 1024);
    return r;
  } finally {
    await browser.close();
  }
}

async function loadInFirefox(o, url) {
  const browser = await firefox.launch();
  if (!browser) return null;
  browser.limit(o.seconds + 180);
  try {
    const tab = await browser.newPage(400, 300);
    await tab.goto(url);
    return await tab.eval("({ ms: olvantaRead.ms, elements: olvantaRead.elements })");
  } finally {
    await browser.close();
  }
}

// Self time per function (name and line) over the profiles, in ms.
function selfTimes(profiles) {
  const total = new Map();
  for (const p of profiles) {
    const byId = new Map(p.nodes.map((n) => [n.id, n]));
    const deltas = p.timeDeltas;
    for (let k = 0; k < p.samples.length; k++) {
      const n = byId.get(p.samples[k]);
      const f = n.callFrame;
      const key = `${f.functionName || "(anonymous)"} ${path.basename(f.url || "")}:${f.lineNumber + 1}`;
      const dt = (k + 1 < deltas.length ? deltas[k + 1] : 0) / 1000;
      total.set(key, (total.get(key) || 0) + dt);
    }
  }
  return Array.from(total, ([f, t]) => [f, +(t / profiles.length).toFixed(2)]).sort((a, b) => b[1] - a[1]).slice(0, 25);
}

// The lines of the reader most often sampled, with their share of the samples.
function hotLines(profiles) {
  const ticks = new Map();
  let all = 0;
  for (const p of profiles) {
    all += p.samples.length;
    for (const n of p.nodes) {
      for (const t of n.positionTicks || []) {
        const key = `${path.basename(n.callFrame.url || "")}:${t.line}`;
        ticks.set(key, (ticks.get(key) || 0) + t.ticks);
      }
    }
  }
  return Array.from(ticks, ([l, t]) => [l, +(100 * t / all).toFixed(1)]).sort((a, b) => b[1] - a[1]).slice(0, 30);
}

async function main() {
  const o = options(process.argv.slice(2));
  const load = o.engine === "chromium" ? loadInChromium : loadInFirefox;
  const folder = fs.mkdtempSync(path.join(require("node:os").tmpdir(), "olvanta-reader-"));
  const sides = o.readers.map((file, k) => ({ reader: file, loads: [], profiles: [] }));
  try {
    fs.copyFileSync(o.document, path.join(folder, "document.xml"));
    o.readers.forEach((file, k) => {
      fs.copyFileSync(file, path.join(folder, `reader${k}.js`));
      fs.writeFileSync(path.join(folder, `page${k}.htm`), page(k, o.profile));
    });
    if (o.jsflags) {
      // The browser is found on PATH: a script of that name first on it
      // starts the browser with the flags.
      const real = chromium.chromiumPath();
      if (real) {
        fs.mkdirSync(path.join(folder, "bin"));
        const quote = (t) => "'" + String(t).replace(/'/g, "'\\''") + "'";
        fs.writeFileSync(path.join(folder, "bin", "chromium"),
          `#!/bin/sh\nexec ${quote(real)} ${quote("--js-flags=" + o.jsflags)} "$@"\n`, { mode: 0o755 });
        process.env.PATH = path.join(folder, "bin") + ":" + process.env.PATH;
      }
    }
    const server = await chromium.serve(folder);
    try {
      for (let run = 0; run < o.runs; run++) {
        for (let k = 0; k < sides.length; k++) {
          const r = await load(o, server.url(`page${k}.htm`));
          if (!r) {
            const e = new Error(`${o.engine === "chromium" ? "chromium" : "firefox-esr"} is not installed (not found on PATH)`);
            e.missing = true;
            throw e;
          }
          if (!r.elements) throw new Error(`${sides[k].reader}: the document was not read`);
          if (r.profile) sides[k].profiles.push(r.profile);
          delete r.profile;
          sides[k].loads.push(r);
          process.stderr.write(`${o.engine} reader ${k} ${run + 1}/${o.runs}: ${r.ms.toFixed(1)} ms` +
            (r.cpu_ms != null ? `, main thread ${r.cpu_ms.toFixed(1)} ms` : "") +
            (r.gc_ms != null ? `, gc ${r.gc_ms.toFixed(1)} ms` : "") + (r.heap_kb ? `, heap ${r.heap_kb} kB` : "") + "\n");
        }
      }
    } finally {
      await server.close();
    }
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
  for (const side of sides) {
    side.median_ms = median(side.loads.map((l) => l.ms));
    side.median_cpu_ms = median(side.loads.map((l) => l.cpu_ms));
    side.median_gc_ms = median(side.loads.map((l) => l.gc_ms));
    side.median_heap_kb = median(side.loads.map((l) => l.heap_kb));
    if (side.profiles.length) {
      side.self_ms = selfTimes(side.profiles);
      side.hot_lines_percent = hotLines(side.profiles);
    }
    delete side.profiles;
  }
  process.stdout.write(JSON.stringify({ engine: o.engine, runs: o.runs, jsflags: o.jsflags || null, document: o.document,
    readers: sides }, null, 1) + "\n");
}

main().catch((e) => {
  process.stderr.write(`${e.message}\n`);
  process.exit(e.missing ? 2 : 1);
});
