// A page that tells the browser in its head which files the map's player will
// ask for (as the page the program publishes does): every file is asked for
// once, whatever the browser, and the pictures a document names are asked for
// before its markup is built.
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const browser = require("./support/browser.js");
const firefox = require("./support/firefox.js");
const world = require("./support/world.js");

const READY = `new Promise(function(done){var until=Date.now()+90000;(function wait(){var b=document.querySelector('.olvanta-movie');
  var s=b&&b.getAttribute('data-olvanta-state');if(s==='ready'||s==='failed')done(s);else if(Date.now()>until)done('waiting');
  else setTimeout(wait,20);})();})`;

// France, one placemark at 100,100 showing pin_red.png (24 x 48) and the
// background picture files/sea.png.
function writeSite(dir) {
  world.writeWorld(dir, world.project([world.land("FR", "France", "3366CC", "FF0000")],
    '<config id="bgimage" value="files/sea.png"/>',
    '<point id="1" x="100" y="100"><data id="pointtype" value="icons/standard/pin_red.png"/></point>'));
  const pin = path.join(world.DATA, "icons", "standard", "pin_red.png");
  fs.mkdirSync(path.join(dir, "olvanta", "files"));
  fs.copyFileSync(pin, path.join(dir, "olvanta", "files", "sea.png"));
}

// The hints as the program writes them into a published page's head.
const HINTS = [["olvanta-player.js", "script"], ["olvanta-base.js", "script"], ["olvanta-placemark.js", "script"], ["project.xml", "fetch"],
  ["map.swf", "fetch"], ["modules/standard.swf", "fetch"], ["icons/standard/pin_red.png", "image"],
  ["files/sea.png", "image"]].map(([name, as]) =>
  `<link rel="preload" href="olvanta/${name}" as="${as}"${as === "fetch" ? " crossorigin" : ""}>\n`).join("");

const DRAWN = `(function(){var b=document.querySelector('.olv-map > svg:first-child image');return {lands:document.querySelectorAll('.olv-land').length,
  background:b?b.getAttribute('href'):null};})()`;

for (const [name, engine] of [["chromium", browser], ["firefox", firefox]]) {
  test(`in ${name}, a page that announces the player's files has each of them asked for once`, (t) =>
    browser.inBrowser(t, engine, "hints", async (running, site, serve) => {
      writeSite(site.dir);
      const index = path.join(site.dir, "index.htm");
      fs.writeFileSync(index, fs.readFileSync(index, "utf8").replace("<style>", HINTS + "<style>"));
      const server = await serve();
      const page = await running.newPage(800, 386);
      await page.goto(server.url("index.htm"));
      assert.equal(await page.eval(READY), "ready");
      assert.equal(await page.eval(world.PLACEMARKS), "24x48@100,100");
      assert.deepEqual(await page.eval(DRAWN), { lands: 1, background: "olvanta/files/sea.png" });
      const asked = server.requests().filter((r) => !/favicon/.test(r));
      assert.deepEqual(asked.slice().sort(), ["index.htm", "olvanta/olvanta-player.js", "olvanta/olvanta-base.js",
        "olvanta/olvanta-placemark.js", "olvanta/project.xml", "olvanta/map.swf", "olvanta/modules/standard.swf",
        "olvanta/icons/standard/pin_red.png", "olvanta/files/sea.png"].map((f) => `GET /${f} 200`).sort());
    }));
}

test("in chromium, a page that announces the parts for its overlays runs them while its document is still coming", (t) =>
  browser.inBrowser(t, browser, "earlyparts", async (chromium, site, serve) => {
    // [page, the placemark part has run while the document is held]
    const cases = [["hinted", true], ["plain", false]];
    for (const [folder] of cases) {
      const dir = path.join(site.dir, folder);
      writeSite(dir);
      const index = path.join(dir, "index.htm");
      if (folder === "hinted") fs.writeFileSync(index, fs.readFileSync(index, "utf8").replace("<style>", HINTS + "<style>"));
    }
    const server = await serve();
    // Once the part every map needs has run (and, on the hinted page, the
    // placemark part): whether the placemark part is in the page, and has run.
    const PART = (early) => `new Promise(function(done){var until=Date.now()+60000;(function wait(){
      var m=window.Olvanta&&window.Olvanta.map;if(m&&(!${early}||m.kinds.point)||Date.now()>until)
      done({asked:!!document.querySelector('script[src$="olvanta-placemark.js"]'),ran:!!(m&&m.kinds.point)});
      else setTimeout(wait,20);})();})`;
    for (const [folder, early] of cases) {
      const page = await chromium.newPage(800, 386);
      await page.send("Fetch.enable", { patterns: [{ urlPattern: "*/project.xml", requestStage: "Request" }] });
      const held = page.waitFor("Fetch.requestPaused", 60000);
      await page.send("Page.navigate", { url: server.url(folder + "/index.htm") });
      const paused = await held;
      assert.deepEqual(await page.eval(PART(early)), { asked: early, ran: early }, folder);
      await page.send("Fetch.continueRequest", { requestId: paused.requestId });
      await page.send("Fetch.disable");
      assert.equal(await page.eval(READY), "ready", folder);
      assert.equal(await page.eval(world.PLACEMARKS), "24x48@100,100", folder);
    }
    assert.deepEqual(server.requests().filter((r, i, all) => all.indexOf(r) !== i && !/favicon/.test(r)), [],
      "nothing asked for twice on a page");
  }));

test("in chromium, a page without hints asks for the background picture and the placemark's before the map is drawn", (t) =>
  browser.inBrowser(t, browser, "earlypictures", async (chromium, site, serve) => {
    writeSite(site.dir);
    const server = await serve();
    const page = await chromium.newPage(800, 386);
    // The map movie is held back: no markup can be built until it comes.
    await page.send("Fetch.enable", { patterns: [{ urlPattern: "*/map.swf", requestStage: "Request" }] });
    const held = page.waitFor("Fetch.requestPaused", 60000);
    const loaded = page.nextLoad(60000);
    await page.send("Page.navigate", { url: server.url("index.htm") });
    const paused = await held;
    const wanted = ["GET /olvanta/files/sea.png 200", "GET /olvanta/icons/standard/pin_red.png 200"];
    const askedAll = () => wanted.every((w) => server.requests().includes(w));
    for (let i = 0; i < 3000 && !askedAll(); i++) await new Promise((r) => setTimeout(r, 20));
    assert.ok(askedAll(), "while the map was held, the page asked for: " + server.requests().join(", "));
    assert.equal(await page.eval("document.querySelectorAll('.olv-stage').length"), 0, "nothing drawn yet");
    await page.send("Fetch.continueRequest", { requestId: paused.requestId });
    await page.send("Fetch.disable");
    await loaded;
    assert.equal(await page.eval(READY), "ready");
    assert.deepEqual(await page.eval(DRAWN), { lands: 1, background: "olvanta/files/sea.png" });
    assert.deepEqual(server.requests().filter((r, i, all) => all.indexOf(r) !== i), [], "nothing asked for twice");
  }));

test("in chromium, a map whose page announces its pictures is drawn with them while another picture of the page holds its load back", (t) =>
  browser.inBrowser(t, browser, "beforeload", async (chromium, site, serve) => {
    // [page, the placemark in the first drawing]: a page without hints takes
    // the pictures only from its load on, and draws the placemark at a first size.
    const cases = [["hinted", "24x48@100,100"], ["plain", "16x16@100,100"]];
    for (const [folder] of cases) {
      const dir = path.join(site.dir, folder);
      writeSite(dir);
      const index = path.join(dir, "index.htm");
      const text = fs.readFileSync(index, "utf8").replace("</body>", '<img src="slow.png" alt="">\n</body>');
      fs.writeFileSync(index, folder === "hinted" ? text.replace("<style>", HINTS + "<style>") : text);
    }
    const server = await serve();
    for (const [folder, drawn] of cases) {
      const page = await chromium.newPage(800, 386);
      // The placemarks and the page's state as the map is first drawn.
      await page.send("Page.addScriptToEvaluateOnNewDocument", { source: `document.addEventListener('olvanta-ready',
        function(){window.firstDrawn={placemarks:${world.PLACEMARKS},state:document.readyState};});` });
      // The page's own picture never comes: its load does not come either.
      await page.send("Fetch.enable", { patterns: [{ urlPattern: "*/slow.png", requestStage: "Request" }] });
      const held = page.waitFor("Fetch.requestPaused", 60000);
      await page.send("Page.navigate", { url: server.url(folder + "/index.htm") });
      await held;
      assert.equal(await page.eval(READY), "ready", folder);
      assert.deepEqual(await page.eval("window.firstDrawn"), { placemarks: drawn, state: "interactive" }, folder);
      assert.equal(await page.eval("document.readyState"), "interactive", folder);
      assert.deepEqual(await page.eval(DRAWN), { lands: 1, background: "olvanta/files/sea.png" }, folder);
      await page.send("Fetch.disable");
    }
  }));

test("in chromium, a page that announces the files beside its document takes the document's text once, when all of it has come; another page also looks at its first lines", (t) =>
  browser.inBrowser(t, browser, "onetake", async (chromium, site, serve) => {
    const ONLY_DOCUMENT = '<link rel="preload" href="olvanta/project.xml" as="fetch" crossorigin>\n';
    // [page, its hints, the states of the document's request as the page took its text]
    const cases = [["hinted", HINTS, (states) => assert.deepEqual(states, [4])],
      ["documentonly", ONLY_DOCUMENT, (states) => assert.ok(states.length > 1, states.join())],
      ["plain", "", (states) => assert.ok(states.length > 1, states.join())]];
    for (const [folder, hints] of cases) {
      const dir = path.join(site.dir, folder);
      writeSite(dir);
      const index = path.join(dir, "index.htm");
      fs.writeFileSync(index, fs.readFileSync(index, "utf8").replace("<style>", hints + "<style>"));
    }
    const server = await serve();
    // Every take of the document's text, by the state of its request.
    const TAKES = `(function(){var get=Object.getOwnPropertyDescriptor(XMLHttpRequest.prototype,'responseText').get;
      var open=XMLHttpRequest.prototype.open;window.takes=[];
      XMLHttpRequest.prototype.open=function(m,url){this.asked=String(url);return open.apply(this,arguments);};
      Object.defineProperty(XMLHttpRequest.prototype,'responseText',{configurable:true,get:function(){
        if(/\\/project\\.xml$/.test(this.asked))window.takes.push(this.readyState);return get.call(this);}});})();`;
    for (const [folder, , check] of cases) {
      const page = await chromium.newPage(800, 386);
      await page.send("Page.addScriptToEvaluateOnNewDocument", { source: TAKES });
      await page.goto(server.url(folder + "/index.htm"));
      assert.equal(await page.eval(READY), "ready", folder);
      assert.equal(await page.eval(world.PLACEMARKS), "24x48@100,100", folder);
      check(await page.eval("window.takes"));
    }
    assert.deepEqual(server.requests().filter((r, i, all) => all.indexOf(r) !== i && !/favicon/.test(r)), [],
      "nothing asked for twice on a page");
  }));
