// The first complete drawing of two pages in a fresh browser for every load:
//   node bench/first_paint.js --engine chromium|firefox --folder DIR \
//        --player PAGE --bare PAGE --paths N --images N [--runs 11] \
//        [--width 800] [--height 386] [--seconds 120] [--first player|bare]
// The folder is served by python's web server on the loopback. The pages
// load alternately (player, bare, player, bare, ...; with --first bare:
// bare, player, bare, player, ...), `runs` times each,
// each load in a new browser process with a new profile (so nothing is
// cached). One measuring script, the same for both pages, is installed
// before any script of the page: it waits until the document holds at
// least N `path` and N `image` elements and every picture it names is
// loaded and decoded, then takes performance.now() (milliseconds since the
// navigation started) in the second animation frame after that, the first
// having painted them. It also reads each load's requests and bytes from
// Resource Timing.
//
// Prints JSON: every load's figures, the medians per page and the ratio of
// the medians (player / bare). Exit status 0 on success; 2 when the browser
// is not installed; 1 for anything else, the reason on stderr.
"use strict";
const chromium = require("../tests/player/support/browser.js");
const firefox = require("../tests/player/support/firefox.js");

function options(argv) {
  const o = { engine: "chromium", runs: 11, width: 800, height: 386, seconds: 120, first: "player" };
  for (let i = 0; i < argv.length; i++) {
    const m = /^--([a-z]+)(?:=(.*))?$/.exec(argv[i]);
    if (!m) throw new Error(`unknown argument ${argv[i]}`);
    o[m[1]] = m[2] !== undefined ? m[2] : argv[++i];
  }
  for (const k of ["runs", "width", "height", "seconds", "paths", "images"]) o[k] = Number(o[k]);
  for (const k of ["folder", "player", "bare"]) if (!o[k]) throw new Error(`--${k} is missing`);
  if (!(o.paths >= 0) || !(o.images >= 0)) throw new Error("--paths and --images must be given");
  if (!(o.runs >= 1)) throw new Error("--runs must be at least 1");
  if (o.engine !== "chromium" && o.engine !== "firefox") throw new Error(`unknown engine ${o.engine}`);
  if (o.first !== "player" && o.first !== "bare") throw new Error(`--first takes player or bare, not ${o.first}`);
  return o;
}

// The measuring script: sets window.olvantaFirstPaint to a promise of
// { ms, paths, images, pictures }. Counting runs once per animation frame
// from the document's creation; the counts are live collections, so a pass
// costs next to nothing.
function measuringScript(paths, images) {
  return `(function () {
  if (window.olvantaFirstPaint) return;
  if (performance.setResourceTimingBufferSize) performance.setResourceTimingBufferSize(100000);
  var P = ${paths}, I = ${images};
  window.olvantaFirstPaint = new Promise(function (done) {
    var pathEls = document.getElementsByTagName("path");
    var imageEls = document.getElementsByTagName("image");
    var imgEls = document.getElementsByTagName("img");
    var decoding = false;
    var pictures = function () {
      var urls = new Set();
      var add = function (href) { if (href) urls.add(new URL(href, document.baseURI).href); };
      for (var i = 0; i < imageEls.length; i++) {
        var e = imageEls[i];
        add(e.getAttribute("href") || e.getAttributeNS("http://www.w3.org/1999/xlink", "href"));
      }
      for (var j = 0; j < imgEls.length; j++) add(imgEls[j].currentSrc || imgEls[j].src);
      return Array.from(urls);
    };
    var check = function () {
      if (decoding) return;
      if (pathEls.length < P || imageEls.length < I) return requestAnimationFrame(check);
      decoding = true;
      // Every picture loaded and decoded: an SVG picture shares the
      // browser's copy of its file with a picture of the same address.
      var urls = pictures();
      Promise.all(urls.map(function (u) {
        var p = new Image();
        p.src = u;
        return p.decode().then(function () { return 1; }, function () { return 0; });
      })).then(function (ok) {
        requestAnimationFrame(function () {
          requestAnimationFrame(function () {
            done({ ms: performance.now(), paths: pathEls.length, images: imageEls.length,
              pictures: urls.length, decoded: ok.reduce(function (a, b) { return a + b; }, 0) });
          });
        });
      });
    };
    requestAnimationFrame(check);
  });
})();`;
}

// What the page read: requests (the page itself and every resource) and
// bytes over the wire (transferSize; encodedBodySize where a browser gives
// no transfer size), by kind of resource.
const RESOURCES = `(function () {
  var nav = performance.getEntriesByType("navigation")[0];
  // The browser's own ask for a page icon is not the page's.
  var list = (nav ? [nav] : []).concat(performance.getEntriesByType("resource").filter(function (e) {
    return e.name.slice(-12) !== "/favicon.ico";
  }));
  var out = { requests: list.length, bytes: 0, byKind: {} };
  list.forEach(function (e) {
    var size = e.transferSize || e.encodedBodySize || 0;
    var kind = e.initiatorType || "other";
    out.bytes += size;
    var k = out.byKind[kind] || (out.byKind[kind] = { requests: 0, bytes: 0 });
    k.requests++;
    k.bytes += size;
  });
  return out;
})()`;

function median(values) {
  const v = values.slice().sort((a, b) => a - b);
  const n = v.length;
  return n === 0 ? null : n % 2 ? v[(n - 1) / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

async function loadInChromium(o, url, script) {
  const ms = o.seconds * 1000;
  const browser = await chromium.launch();
  if (!browser) return null;
  browser.limit(o.seconds + 60);
  try {
    const page = await browser.newPage(o.width, o.height);
    await page.send("Page.addScriptToEvaluateOnNewDocument", { source: script });
    const loaded = page.waitFor("Page.loadEventFired", ms);
    const r = await page.send("Page.navigate", { url });
    if (r.errorText) throw new Error(`${url}: ${r.errorText}`);
    await loaded;
    const drawn = await withDeadline(page.eval("window.olvantaFirstPaint"), ms, url);
    return Object.assign(drawn, await page.eval(RESOURCES));
  } finally {
    await browser.close();
  }
}

async function loadInFirefox(o, url, script) {
  const ms = o.seconds * 1000;
  const browser = await firefox.launch();
  if (!browser) return null;
  browser.limit(o.seconds + 180);
  try {
    const page = await browser.newPage(o.width, o.height);
    await browser.send("script.addPreloadScript", { functionDeclaration: `() => { ${script} }`,
      contexts: [page.context] });
    await browser.send("browsingContext.navigate", { context: page.context, url, wait: "complete" }, ms);
    const drawn = await withDeadline(page.eval("window.olvantaFirstPaint"), ms, url);
    return Object.assign(drawn, await page.eval(RESOURCES));
  } finally {
    await browser.close();
  }
}

function withDeadline(promise, ms, url) {
  let timer = null;
  const late = new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error(`${url}: not completely drawn within ${ms / 1000} s`)), ms);
  });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

async function main() {
  const o = options(process.argv.slice(2));
  const engine = o.engine === "chromium" ? chromium : firefox;
  const load = o.engine === "chromium" ? loadInChromium : loadInFirefox;
  const script = measuringScript(o.paths, o.images);
  const server = await chromium.serve(o.folder);
  const pages = { player: { page: o.player, loads: [] }, bare: { page: o.bare, loads: [] } };
  try {
    for (let run = 0; run < o.runs; run++) {
      for (const side of o.first === "bare" ? ["bare", "player"] : ["player", "bare"]) {
        const before = server.requests().length;
        const r = await load(o, server.url(pages[side].page), script);
        if (!r) {
          const e = new Error(`${engine.program} is not installed (not found on PATH)`);
          e.missing = true;
          throw e;
        }
        // The browser's own asks for a page icon, which neither page has, are not the page's.
        const served = server.requests().slice(before).filter((line) => !/^GET \/favicon\.ico /.test(line));
        const failed = served.filter((line) => !/ 200$/.test(line) && !/ 304$/.test(line));
        if (failed.length) throw new Error(`${pages[side].page}: the server answered ${failed.join(", ")}`);
        if (r.decoded !== r.pictures) throw new Error(`${pages[side].page}: ${r.pictures - r.decoded} pictures did not decode`);
        r.served = served.length;
        pages[side].loads.push(r);
        process.stderr.write(`${o.engine} ${side} ${run + 1}/${o.runs}: ${r.ms.toFixed(1)} ms, ` +
          `${r.requests} requests, ${r.bytes} bytes\n`);
      }
    }
  } finally {
    await server.close();
  }
  for (const side of Object.values(pages)) {
    side.median_ms = median(side.loads.map((l) => l.ms));
    side.median_bytes = median(side.loads.map((l) => l.bytes));
    side.median_requests = median(side.loads.map((l) => l.requests));
    side.median_served = median(side.loads.map((l) => l.served));
  }
  const out = { engine: o.engine, runs: o.runs, first: o.first, paths: o.paths, images: o.images, width: o.width, height: o.height,
    player: pages.player, bare: pages.bare, ratio: pages.player.median_ms / pages.bare.median_ms };
  process.stdout.write(JSON.stringify(out, null, 1) + "\n");
}

main().catch((e) => {
  process.stderr.write(`${e.message}\n`);
  process.exit(e.missing ? 2 : 1);
});
