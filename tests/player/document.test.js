// The project document as the player reads it: texts stored in several
// CDATA sections read whole, every setting read with its own fallback, and,
// in chromium, a map whose settings hold bad values still drawn.
const test = require("node:test");
const assert = require("node:assert/strict");
const net = require("node:net");
const fs = require("node:fs");
const path = require("node:path");
const X = require("../../data/Files/olvanta-xml.js");
const D = require("../../data/Files/olvanta-document.js");
const browser = require("./support/browser.js");
const world = require("./support/world.js");

const read = (xml) => D.readProject(X.read(xml));

test("texts the writer split around ]]> are read whole", () => {
  const p = read('<zariroviz><module id="standard"><config id="title"><![CDATA[<b>R]]]]><![CDATA[>D</b>]]></config></module>' +
    '<land id="FR"><data id="name"><![CDATA[a]]]]><![CDATA[>b]]]]><![CDATA[>c]]></data>' +
    '<data id="url"><![CDATA[page.htm?a=]]]]><![CDATA[>]]></data></land></zariroviz>');
  assert.equal(p.settings.title.html, "<b>R]]>D</b>");
  assert.equal(p.lands.FR.name, "a]]>b]]>c");
  assert.equal(p.lands.FR.url, "page.htm?a=]]>");
});

test("the map's files named at the top of a document, read ahead only when that top plainly is a project's", () => {
  const cases = [
    ['<zariroviz src="map.swf" type="standard"><module id="standard" src="modules/standard.swf"><config/>',
      { src: "map.swf", moduleSrc: "modules/standard.swf" }],
    ['\uFEFF<?xml version="1.0" encoding="utf-8"?>\r\n<zariroviz\n src="R&amp;D.swf" >\n  <module src=\'m&#46;css\'/><land/>',
      { src: "R&D.swf", moduleSrc: "m.css" }],
    ['<zariroviz src="map.jpg"><land id="FR"/><module src="late.css"/>', { src: "map.jpg", moduleSrc: "" }],
    ["<zariroviz><module>", { src: "", moduleSrc: "" }],
    ['<zariroviz src="map.swf"/>', null],                 // a document of no module
    ['<zariroviz title="a>b" src="map.swf">', null],      // a ">" the top cannot be read past
    ['<zariroviz src="a.swf" src="b.swf">', null],        // not well-formed
    ['<zariroviz src="a&bogus;.swf">', null],
    ['<!-- a note --><zariroviz src="map.swf">', null],
    ['<zariroviz2 src="map.swf">', null],
    ['<land src="map.swf">', null],
    ["", null],
  ];
  for (const [top, expected] of cases) assert.deepEqual(D.head(top), expected, top);
  // What is read ahead is what the whole document gives.
  const whole = '<zariroviz src="map.swf"><module id="standard" src="modules/standard.swf"/><land id="FR"/></zariroviz>';
  const p = read(whole);
  assert.deepEqual(D.head(whole), { src: p.src, moduleSrc: p.moduleSrc });
});

test("map.xml: the map's size is read from its <info> part alone", () => {
  const lands = '<land id="FR"><name><![CDATA[<info><width>1</width></info>]]></name></land>';
  const cases = [
    ['<?xml version="1.0"?><mapdata><info><id>w</id><width>800</width><height>386</height></info>' + lands + "</mapdata>", [800, 386]],
    ['<mapdata>\n\t<info lang="en">\n<width> 640.5 </width><height><![CDATA[480]]></height></info ></mapdata>', [640.5, 480]],
    ["<mapdata><info><width>wide</width></info></mapdata>", [NaN, NaN]],
    // Lands past the <info> part that are not well-formed do not matter.
    ["<mapdata><info><width>10</width><height>20</height></info><land></mapdata>", [10, 20]],
    ["<mapdata><infobox><width>10</width></infobox></mapdata>", null],
    ["<mapdata><info><width>10</width><height>20</info></mapdata>", null],
    ["<mapdata/>", null],
    ["", null],
  ];
  for (const [text, size] of cases) assert.deepEqual(D.mapSize(text), size, text);
  const real = fs.readFileSync(path.join(__dirname, "..", "..", "data", "Maps", "worldcountries", "map.xml"), "utf8");
  const whole = X.read(real).kids.find((k) => k.name === "info");
  assert.deepEqual(D.mapSize(real), ["width", "height"].map((n) => Number(whole.kids.find((k) => k.name === n).text)));
});

test("title alignment: the vertical letter, then the horizontal one; others are top and left", () => {
  const cases = [["tl", ["t", "l"]], ["bc", ["b", "c"]], ["mr", ["m", "r"]], ["BR", ["b", "r"]], [" c", ["t", "c"]],
    ["b ", ["b", "l"]], ["t l", ["t", "l"]], ["x", ["t", "l"]], ["", ["t", "l"]], [null, ["t", "l"]], ["rb", ["t", "l"]]];
  for (const [text, align] of cases) assert.deepEqual(D.titleAlign(text), align, JSON.stringify(text));
});

// Module settings with values no editor writes.
const HOSTILE = [
  '<config id="titlealign" value=" c"/>',
  '<config id="title"><![CDATA[<b>T</b>]]></config>',
  '<config id="bgcolor" value="not a colour"/>',
  '<config id="bgalpha" value="x"/>',
  '<config id="bgimage" value="../../../etc/passwd"/>',
  '<config id="bordercolor" value="#GGGGGG"/>',
  '<config id="zooming" value="on" orientation="left" bgcolor="" bordercolor="1" symbolcolor="red"/>',
  '<config id="tooltipconfig" txtcolor="" bgcolor="x" bgalpha="-4" borderthick="1e308" bordercolor="" margin="NaN" roundcorner="-9" customwidth="9e99"/>',
  '<config id="heatmap" value="on" type="sideways" startcolor="" endcolor="q" hovercolor=""><rangevalue><![CDATA[a,b]]></rangevalue><colorvalue><![CDATA[,]]></colorvalue></config>',
  '<config id="landovereffect" value="on" type="glow" color="" alpha="x"/>',
  '<config id="bgpattern" value="on" type="url(x)" color="" alpha=""/>',
  '<config id="mapfx" type="sliding" direction="sideways"/>',
  '<config id="startupzoom" value="on" x="a" y="" zoomlevel="1e999" preview="on"/>',
  '<config id="categorylegend" value="on"/>',
  '<config id="tooltips" value=" on "/>',
];

test("a setting that cannot be read is drawn as its default", () => {
  const s = read(`<zariroviz><module id="standard">${HOSTILE.join("")}</module></zariroviz>`).settings;
  assert.deepEqual(s.title.align, ["t", "c"]);
  assert.deepEqual(s.background, { color: "#FFFFFF", alpha: 0, image: "../../../etc/passwd", pattern: null });
  assert.equal(s.border, "#FFFFFF");
  assert.deepEqual(s.zoom, { right: false, background: "#FFFFFF", border: "#999999", symbol: "#6789CC" });
  assert.deepEqual(s.tooltipStyle, { color: "#000000", background: "rgba(255,255,238,0)", border: "20px solid #000000",
    padding: "3px", borderRadius: "0px", width: "2000px", whiteSpace: "normal" });
  assert.equal(s.heat.type, "continuous");
  assert.equal(s.landFilter, "drop-shadow(0 0 4px rgba(0,0,0,1))");
  assert.equal(s.transition, "olv-slide-left");
  assert.equal(s.startup, null);
  assert.equal(s.categoryLegend, null, "no legend without its element");
  assert.equal(s.tooltips, true);
  // And with no module at all.
  const none = read("<zariroviz/>").settings;
  assert.deepEqual(none.title, { html: "", align: ["t", "l"] });
  assert.ok(none.zoom, "the zoom control is on when its setting is absent");
});

// The player's state once it has drawn or failed ("waiting" after 90 s).
const READY = `new Promise(function(done){var until=Date.now()+90000;(function wait(){var b=document.querySelector('.olvanta-movie');
  var s=b&&b.getAttribute('data-olvanta-state');if(s==='ready'||s==='failed')done(s);else if(Date.now()>until)done('waiting');
  else setTimeout(wait,20);})();})`;

// Runs `body(chromium, site, serve)` in a fresh chromium (see inBrowser).
const inChromium = (t, name, body) => browser.inBrowser(t, browser, name, body);

test("in chromium, bad setting values leave the map drawn and split texts show whole", (t) => inChromium(t, "settings", async (chromium, site, serve) => {
  const hostile = HOSTILE.map((c) => c.replace("<![CDATA[<b>T</b>]]>", "<![CDATA[<b>R]]]]><![CDATA[>D</b>]]>"));
  world.writeWorld(site.dir, world.project([world.land("FR", "Fr]]>ance", "3366CC", "FF0000")]
    .map((l) => l.replace("<![CDATA[Fr]]>ance]]>", "<![CDATA[Fr]]]]><![CDATA[>ance]]>")), hostile.join("")));
  const server = await serve();
  const page = await chromium.newPage(800, 386);
  await page.goto(server.url("index.htm"));
  assert.equal(await page.eval(READY), "ready", await page.eval("document.body.textContent"));
  const drawn = await page.eval(`(function(){var t=document.querySelector('.olv-title');return {
    lands: document.querySelectorAll('.olv-land').length, title: t && t.textContent,
    centred: t && t.classList.contains('olv-c'), zoom: document.querySelectorAll('.olv-zoom button').length};})()`);
  assert.deepEqual(drawn, { lands: 1, title: "R]]>D", centred: true, zoom: 7 });
  // The zoom control's symbols are shapes in the symbol colour, inside their
  // buttons, named for those who cannot see them; no letter asks for a font.
  const zoom = await page.eval(`[...document.querySelectorAll('.olv-zoom button')].map(function(b){
    var s=b.querySelector('svg'),r=s.getBoundingClientRect(),o=b.getBoundingClientRect(),p=s.querySelector('path');
    return [b.getAttribute('data-zoom'),b.getAttribute('aria-label'),b.textContent,getComputedStyle(p).fill===getComputedStyle(b).color,
      Math.round(r.left-o.left),Math.round(r.top-o.top),r.width,p.getBBox().width>0];})`);
  assert.deepEqual(zoom.map((b) => b.slice(0, 2)), [["zoomin", "Zoom in"], ["zoomout", "Zoom out"], ["fit", "Whole map"],
    ["up", "Up"], ["left", "Left"], ["right", "Right"], ["down", "Down"]]);
  for (const b of zoom) assert.deepEqual(b.slice(2), ["", true, 5, 5, 12, true], b[0]);
}));

test("in chromium, a placemark picture that comes late does not hold the map back and takes its size when it comes, and a module or an icon elsewhere is not read", async (t) => {
  const chromium = await browser.launchFor(t, browser);
  if (!chromium) return;
  const site = browser.tempFolder("slow");
  // A server elsewhere that takes every request and answers none.
  const held = [];
  let asked = "";
  const silent = net.createServer((c) => {
    held.push(c);
    c.on("data", (d) => { asked += d; });
  });
  await new Promise((r) => silent.listen(0, "127.0.0.1", r));
  let server = null;
  try {
    const elsewhere = `http://127.0.0.1:${silent.address().port}`;
    const point = (id, x, icon, angle) => `<point id="${id}" x="${x}" y="100"><data id="pointtype" value="${icon}"/>` +
      `<data id="scale" value="100"/><data id="angle" value="${angle}"/></point>`;
    // Upright and turned, a picture that comes late with a size and one
    // that comes as no picture; one picture there from the start; one of
    // another address, which is no icon of the map.
    world.writeWorld(site.dir, world.project([world.land("FR", "France", "3366CC", "FF0000")], "",
      point(1, 100, "icons/late/icon.png", 0) + point(2, 200, "icons/standard/pin_red.png", 0) +
      point(3, 300, "icons/late/gone.png", 0) + point(4, 400, "icons/late/turned.png", 90) +
      point(5, 500, "icons/late/lost.png", 45) + point(6, 600, `${elsewhere}/icon.png`, 0))
      .replace('src="modules/standard.swf"', `src="${elsewhere}/module.css"`));
    server = await browser.serve(site.dir);
    const page = await chromium.newPage(800, 386);
    // The browser holds the pictures of icons/late/ until they are answered.
    await page.send("Fetch.enable", { patterns: [{ urlPattern: "*/olvanta/icons/late/*", requestStage: "Request" }] });
    const heldNames = new Set();
    const pausedSoFar = () => chromium.events.filter((e) => e.method === "Fetch.requestPaused" && e.sessionId === page.sessionId);
    await page.goto(server.url("index.htm"));
    assert.equal(await page.eval(READY), "ready");
    for (let i = 0; i < 1500 && heldNames.size < 4; i++) {
      pausedSoFar().forEach((e) => heldNames.add(e.params.request.url.split("/").pop()));
      if (heldNames.size < 4) await new Promise((r) => setTimeout(r, 20));
    }
    assert.deepEqual([...heldNames].sort(), ["gone.png", "icon.png", "lost.png", "turned.png"], "each late picture was asked for");
    assert.equal(await page.eval(world.PLACEMARKS), "16x16@100,100 24x48@200,100 16x16@300,100 16x16@400,100 16x16@500,100 mark@600,100",
      "the late icons at a first size, the other at its own, the icon elsewhere a mark, each at its place");
    assert.equal(asked, "", "nothing was asked for elsewhere");

    // The pictures come: two of them pictures of 24 x 48, two nothing (and
    // so does any later request of them).
    const pin = fs.readFileSync(path.join(world.DATA, "icons", "standard", "pin_red.png"));
    const answerHeld = async () => {
      for (const e of pausedSoFar()) {
        chromium.events.splice(chromium.events.indexOf(e), 1);
        const picture = /\/(icon|turned)\.png$/.test(e.params.request.url);
        await page.send("Fetch.fulfillRequest", picture
          ? { requestId: e.params.requestId, responseCode: 200, responseHeaders: [{ name: "Content-Type", value: "image/png" }], body: pin.toString("base64") }
          : { requestId: e.params.requestId, responseCode: 404, body: "" });
      }
    };
    const settled = "24x48@100,100 24x48@200,100 mark@300,100 24x48@400,100 mark@500,100 mark@600,100";
    let drawn = "";
    for (let i = 0; i < 1000 && drawn !== settled; i++) {
      await answerHeld();
      drawn = await page.eval(world.PLACEMARKS);
      if (drawn !== settled) await new Promise((r) => setTimeout(r, 20));
    }
    assert.equal(drawn, settled, "each late picture at its own size and place, each that is none a mark at its place");
    // A mark stands for its placemark under the mouse as its picture did.
    const under = await page.eval(`Array.prototype.map.call(document.querySelectorAll('.olv-point'),function(p){
      p.scrollIntoView({block:'center',inline:'center'});
      var r=p.getBoundingClientRect(),e=document.elementFromPoint(r.left+r.width/2,r.top+r.height/2);
      e=e&&e.closest('[data-olv]');return e?e.getAttribute('data-olv'):'none';}).join(',')`);
    assert.equal(under, "0,1,2,3,4,5");
    assert.equal(asked, "", "nothing was asked for elsewhere");
  } finally {
    await chromium.close();
    if (server) await server.close();
    held.forEach((c) => c.destroy());
    silent.close();
    site.remove();
  }
});

// A document of France and one placemark at 100,100 showing pin_red.png (a
// picture of 24 x 48), its map `src` (map.swf when not given).
const franceWithPin = (src) => world.project([world.land("FR", "France", "3366CC", "FF0000")], "",
  '<point id="1" x="100" y="100"><data id="pointtype" value="icons/standard/pin_red.png"/></point>')
  .replace('src="map.swf"', `src="${src || "map.swf"}"`);

// A held part: the page's request of `name` is kept until `release()`.
async function holdPart(page, name) {
  await page.send("Fetch.enable", { patterns: [{ urlPattern: "*/" + name, requestStage: "Request" }] });
  let paused = null;
  const waiting = page.waitFor("Fetch.requestPaused", 60000).then((p) => (paused = p));
  return {
    held: async () => { await waiting; return !!paused; },
    release: async () => {
      await waiting;
      await page.send("Fetch.continueRequest", { requestId: paused.requestId });
      await page.send("Fetch.disable");
    },
  };
}

// Loads the served index.htm with the part `name` held back, waits (up to a
// minute) until the page has asked for each of `wanted`, lets the part
// come and waits for the load. True when every one of `wanted` was asked for
// while the part was held.
async function loadHolding(page, server, name, wanted) {
  const part = await holdPart(page, name);
  const loaded = page.nextLoad(60000);
  await page.send("Page.navigate", { url: server.url("index.htm") });
  assert.ok(await part.held(), `the player asked for ${name}`);
  const askedAll = () => wanted.every((n) => server.requests().some((r) => r.startsWith("GET " + n + " ")));
  for (let i = 0; i < 3000 && !askedAll(); i++) await new Promise((r) => setTimeout(r, 20));
  const asked = askedAll();
  await part.release();
  await loaded;
  return asked;
}

// The requests the server saw more than once.
const askedTwice = (server) => server.requests().filter((r, i, all) => all.indexOf(r) !== i);

test("in chromium, a served page asks for its document, and the files and parts it names, before the player's base has come", (t) => inChromium(t, "first", async (chromium, site, serve) => {
  world.writeWorld(site.dir, franceWithPin());
  const server = await serve();
  const page = await chromium.newPage(800, 386);
  // The base holds the reader of the map folder: while it is held, no part has run.
  const asked = await loadHolding(page, server, "olvanta-base.js", ["/olvanta/project.xml", "/olvanta/map.swf",
    "/olvanta/modules/standard.swf", "/olvanta/olvanta-placemark.js"]);
  assert.ok(asked, "while the base was held, the page asked for: " + server.requests().join(", "));
  assert.equal(await page.eval(READY), "ready");
  assert.equal(await page.eval("document.querySelectorAll('.olv-land[data-land=\"FR\"]').length"), 1);
  assert.equal(await page.eval(world.PLACEMARKS), "24x48@100,100");
  // The reader took the document the player had asked for.
  assert.deepEqual(askedTwice(server), []);
}));

test("in chromium, a placemark picture of the map folder that never comes holds back neither the page's load nor the map", (t) => inChromium(t, "neverpicture", async (chromium, site, serve) => {
  world.writeWorld(site.dir, franceWithPin());
  const server = await serve();
  const page = await chromium.newPage(800, 386);
  const picture = await holdPart(page, "pin_red.png");  // every request for it is held, none answered
  const loaded = page.nextLoad(60000);
  await page.send("Page.navigate", { url: server.url("index.htm") });
  assert.ok(await picture.held(), "the picture was asked for");
  await loaded;  // throws when the page's load does not come
  assert.equal(await page.eval(READY), "ready");
  assert.equal(await page.eval(world.PLACEMARKS), "16x16@100,100", "the placemark at a first size");
}));

test("in chromium, a damaged document that comes while the player's parts load is refused as damaged", (t) => inChromium(t, "earlybroken", async (chromium, site, serve) => {
  world.writeWorld(site.dir, world.project([world.land("FR", "France", "3366CC", "FF0000")]));
  const doc = path.join(site.dir, "olvanta", "project.xml");
  fs.writeFileSync(doc, fs.readFileSync(doc, "utf8").replace("</zariroviz>", "<land></zariroviz>"));
  const server = await serve();
  const page = await chromium.newPage(800, 386);
  await loadHolding(page, server, "olvanta-base.js", ["/olvanta/project.xml"]);
  assert.equal(await page.eval(READY), "failed");
  assert.match(await page.eval("document.querySelector('.olvanta-noplayer').textContent"), /damaged/);
}));

test("in chromium, a served map asks for each of its files once, and for map.xml only when the map is a picture", (t) => inChromium(t, "asks", async (chromium, site, serve) => {
  const pin = fs.readFileSync(path.join(world.DATA, "icons", "standard", "pin_red.png"));
  // [folder, map, the files asked for beside the page and the document, the map as drawn]
  const cases = [
    ["movie", "map.swf", ["map.swf"], "1 region"],
    // A picture of 24 x 48 drawn at the size map.xml gives the map.
    ["picture", "map.png", ["map.png", "map.xml"], "800x386"],
  ];
  for (const [folder, src] of cases) {
    const dir = path.join(site.dir, folder);
    world.writeWorld(dir, franceWithPin(src));
    fs.writeFileSync(path.join(dir, "olvanta", "map.png"), pin);
  }
  const server = await serve();
  for (const [folder, src, files, drawn] of cases) {
    const page = await chromium.newPage(800, 386);
    await page.goto(server.url(folder + "/index.htm"));
    assert.equal(await page.eval(READY), "ready", src);
    const asked = server.requests().filter((r) => r.startsWith(`GET /${folder}/`) && !/\.js 200$/.test(r));
    const expected = ["index.htm", "olvanta/icons/standard/pin_red.png", "olvanta/modules/standard.swf", "olvanta/project.xml"]
      .concat(files.map((f) => "olvanta/" + f)).map((f) => `GET /${folder}/${f} 200`);
    assert.deepEqual(asked.sort(), expected.sort(), src);
    assert.equal(await page.eval("(function(){var i=document.querySelector('.olv-lands image');" +
      "return i?i.getAttribute('width')+'x'+i.getAttribute('height'):document.querySelectorAll('.olv-land').length+' region';})()"),
    drawn, src);
    assert.equal(await page.eval(world.PLACEMARKS), "24x48@100,100", src);
  }
  // That the document is asked for while the player's base loads is checked above with the base
  // held back: in a free load, whether it is still on its way depends on how busy the machine is.
}));

test("in chromium, a category legend hides the placemarks of an unticked category from the first drawing, labels with them, and shows them when ticked; every legend box is kept inside the map box", (t) => inChromium(t, "categories", async (chromium, site, serve) => {
  const point = (id, x, cat) => `<point id="${id}" x="${x}" y="100" categoryid="${cat}">` +
    `<data id="pointtype" value="icons/standard/pin_red.png"/><data id="labeltxt" position="3"><![CDATA[L${id}]]></data></point>`;
  const legend = '<categorylegend><data id="items"><item id="1" check="yes" value="on"><![CDATA[One]]></item>' +
    '<item id="2" check="no" value="on"><![CDATA[Two]]></item></data></categorylegend>';
  const keys = '<legend id="1"><data id="key" size="10" type="box"/><data id="orientation" value="3"/>' +
    '<data id="items"><item color="FF0000"><![CDATA[Red]]></item></data></legend>';
  world.writeWorld(site.dir, world.project([world.land("FR", "France", "3366CC", "FF0000")],
    '<config id="categorylegend" value="on"/>', point(1, 100, 1) + point(2, 200, 2) + point(3, 300, 2) + legend + keys));
  const server = await serve();
  const page = await chromium.newPage(800, 386);
  await page.goto(server.url("index.htm"));
  assert.equal(await page.eval(READY), "ready");
  // Each element of an overlay: its overlay's number, + shown, - hidden; pictures first, then labels.
  const shown = `Array.prototype.map.call(document.querySelectorAll('[data-olv]'),function(e){
    return e.getAttribute('data-olv')+(e.style.display==='none'?'-':'+');}).join(' ')`;
  const tick = (n) => page.eval(`document.querySelectorAll('.olv-legend input')[${n}].click(),1`);
  assert.equal(await page.eval(shown), "0+ 1- 2- 0+ 1- 2-", "category 2 unticked from the start");
  assert.equal(await page.eval(`Array.prototype.map.call(document.querySelectorAll('.olv-legend'),function(l){
    return [l.textContent, l.style.maxWidth, l.style.maxHeight, l.style.overflow, l.style.boxSizing].join('|');}).join(' ')`),
  "Red|calc(100% - 16px)|calc(100% - 16px)|auto|border-box OneTwo|calc(100% - 16px)|calc(100% - 16px)|auto|border-box",
  "the legend of the document and the category legend, each no larger than the box");
  await tick(1);
  assert.equal(await page.eval(shown), "0+ 1+ 2+ 0+ 1+ 2+", "category 2 ticked");
  await tick(0);
  assert.equal(await page.eval(shown), "0- 1+ 2+ 0- 1+ 2+", "category 1 unticked");
}));

// The parts that draw overlays that the page asked for: the scripts it added.
const SCRIPTS = "Array.prototype.map.call(document.querySelectorAll('script[src]'),function(e){return e.src.split('/').pop();})";
const overlayParts = (scripts) => scripts.filter((n) => /^olvanta-\w+\.js$/.test(n) &&
  !/^olvanta-(player|base)\.js$/.test(n));

test("in chromium, a map loads the parts of the overlays its document holds, and only those", (t) => inChromium(t, "parts", async (chromium, site, serve) => {
  const fr = world.land("FR", "France", "3366CC", "FF0000");
  const point = (tag) => `<${tag} id="1" x="100" y="100"><data id="pointtype" value="icons/standard/pin_red.png"/></${tag}>`;
  const curve = '<curve id="2"><data id="curvefrom" x="10" y="10"/><data id="curveto" x="200" y="10"/>' +
    '<data id="curvect" x="100" y="80"/></curve>';
  const cases = [
    // what, document, the overlay parts asked for, what is drawn
    ["regions alone", world.project([fr]), [], "0 0"],
    ["a placemark and a curve (which draws with the line part)", world.project([fr], "", point("point") + curve),
      ["olvanta-line.js", "olvanta-curve.js", "olvanta-placemark.js"], "1 1"],
    // Read by the browser's parser: the page's guess from the text misses
    // it, the player reads it and asks then.
    ["a placemark of a namespace prefix", world.project([fr], "", point("o:point"))
      .replace('<zariroviz ', '<zariroviz xmlns:o="urn:olvanta-test" '), ["olvanta-placemark.js"], "1 0"],
    // A name in a text asks for a part in vain and draws nothing.
    ["a kind named in a text only", world.project([fr], "<config id=\"title\"><![CDATA[<legend >]]></config>"),
      ["olvanta-legend.js"], "0 0"],
    // Kinds named after thousands of placemarks are found all the same.
    ["placemarks, and after them kinds named in texts only", world.project([fr], "", point("point").repeat(3) +
      '<point id="9" x="1" y="1"><data id="name"><![CDATA[<maplogo/> and <region\n>]]></data></point>'),
      ["olvanta-placemark.js", "olvanta-image.js", "olvanta-region.js"], "4 0"],
    // The name of a kind begins another element's name: no part of it.
    ["an element whose name begins with a kind's", world.project([fr], "", '<pointer id="1"/><lines id="2"></lines>'),
      [], "0 0"],
  ];
  world.writeWorld(site.dir, cases[0][1]);
  const server = await serve();
  const page = await chromium.newPage(800, 386);
  const index = fs.readFileSync(path.join(site.dir, "index.htm"), "utf8");
  for (const [i, [what, doc, parts, drawn]] of cases.entries()) {
    // A document and a page of their own for each case (the browser may
    // keep what it read under one name).
    fs.writeFileSync(path.join(site.dir, "olvanta", `project${i}.xml`), doc);
    fs.writeFileSync(path.join(site.dir, `index${i}.htm`), index.replace("datasource=project.xml", `datasource=project${i}.xml`));
    await page.goto(server.url(`index${i}.htm`));
    assert.equal(await page.eval(READY), "ready", what);
    assert.equal(await page.eval("document.querySelectorAll('.olv-land[data-land=\"FR\"]').length"), 1, what);
    assert.deepEqual(overlayParts(await page.eval(SCRIPTS)).sort(), parts.slice().sort(), what);
    assert.equal(await page.eval("document.querySelectorAll('.olv-point').length+' '+document.querySelectorAll('.olv-curve').length"),
      drawn, what);
  }
}));

test("in chromium, a part that a document needs and that cannot be loaded gives the parts notice; a map that does not need it is drawn", (t) => inChromium(t, "nopart", async (chromium, site, serve) => {
  const fr = world.land("FR", "France", "3366CC", "FF0000");
  world.writeWorld(site.dir, world.project([fr], "", '<curve id="2"><data id="curvefrom" x="10" y="10"/>' +
    '<data id="curveto" x="200" y="10"/><data id="curvect" x="100" y="80"/></curve>'));
  fs.rmSync(path.join(site.dir, "olvanta", "olvanta-curve.js"));
  const server = await serve();
  const page = await chromium.newPage(800, 386);
  await page.goto(server.url("index.htm"));
  const notice = await page.eval(`new Promise(function(done){var until=Date.now()+90000;(function wait(){
    var p=document.querySelector('.olvanta-noplayer');if(p||Date.now()>until)done(p?p.textContent:'none');else setTimeout(wait,20);})();})`);
  assert.equal(notice, "The map player could not load its files beside this page.");
  assert.equal(await page.eval("document.querySelectorAll('.olv-land').length"), 0, "no map drawn");

  // Another map of the same folder, under names of its own.
  fs.writeFileSync(path.join(site.dir, "olvanta", "regions.xml"), world.project([fr]));
  fs.writeFileSync(path.join(site.dir, "regions.htm"), fs.readFileSync(path.join(site.dir, "index.htm"), "utf8")
    .replace("datasource=project.xml", "datasource=regions.xml"));
  const other = await chromium.newPage(800, 386);
  await other.goto(server.url("regions.htm"));
  assert.equal(await other.eval(READY), "ready");
  assert.equal(await other.eval("document.querySelectorAll('.olv-land[data-land=\"FR\"]').length"), 1);
}));
