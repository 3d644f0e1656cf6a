// The map's answer to the mouse in chromium (headless, real mouse input over
// its DevTools protocol) and, where it is installed, firefox (over WebDriver
// BiDi), the page served by python's web server: a hovered
// region, placemark or custom region is highlighted with its tooltip while
// the mouse is on it and lets go when the mouse leaves, with one enter and
// one leave per visit; a click opens its link or its info box.
const test = require("node:test");
const assert = require("node:assert/strict");
const browser = require("./support/browser.js");
const firefox = require("./support/firefox.js");
const world = require("./support/world.js");

const over = (type, text) => `<data id="pointover" type="${type}"><${type}><![CDATA[${text}]]></${type}></data>`;
const clickUrl = (src) => `<data id="pointclick" type="url"><url src="${src}" target="_self"/></data>`;
// An info box shown on `event` ("pointclick" or "pointover").
const infoBox = (event, text) => `<data id="${event}" type="infobox"><infobox iboxtype="0" iboxorientation="9">` +
  `<iboxtxt iboxtxtw="150" iboxtxth="80"><![CDATA[${text}]]></iboxtxt><iboxdata/></infobox></data>`;
const clickBox = (text) => infoBox("pointclick", text);
const overBox = (text) => infoBox("pointover", text);
const styleTip = (text) => `<data id="pointover" type="styletooltip"><styletooltip boxwidth="120" boxtype="1" ` +
  `boxbordercolor="00AA00" boxbgcolor="FFFFCC" boxalpha="100"><txt><![CDATA[${text}]]></txt></styletooltip></data>`;
const placemark = (id, x, y, contents) => `<point id="${id}" x="${x}" y="${y}" categoryid="0">` +
  `<data id="name"><![CDATA[P${id}]]></data><data id="labeltxt" position="3"><![CDATA[]]></data>` +
  `<data id="pointtype" value="icons/standard/pin_red.png"/><data id="angle" value="0"/><data id="scale" value="100"/>${contents}</point>`;

const PROJECT = world.project([
  world.land("FR", "France", "3366CC", "FF0000"),
  world.land("ES", "Spain", "33AA66", "FF0000"),
  world.land("IT", "Italy", "AA8833", "FF0000"),
  world.land("DE", "Germany", "8833AA", "FF0000", "page2.htm", "_self"),
], '<config id="tooltips" value="on"/><config id="bgcolor" value="B6DEFC"/>' +
  '<config id="landovereffect" value="on" type="dropshadow" color="000000" alpha="60"/>', [
  placemark(1, 40, 200, over("tooltip", "Atlantis") + clickBox("Hello from the box")),
  placemark(2, 40, 240, clickUrl("page3.htm")),
  // Placemarks that answer no click: what the mouse does to them is worked
  // out when it first reaches them.
  placemark(3, 40, 160, over("tooltip", 'Atoll <b>reef</b><img src="x" onerror="window.hacked=1">')),
  placemark(4, 40, 120, overBox("Box on the way")),
  placemark(5, 40, 80, styleTip("Styled <i>tip</i>")),
  // Placemarks whose click opens nothing: an empty link, a script link.
  placemark(6, 40, 40, styleTip("Quiet") + clickUrl("")),
  placemark(7, 80, 40, over("tooltip", "Inert") + clickUrl("javascript:window.hacked=1")),
  '<region id="1" type="rect" coords="60,260,140,320" categoryid="0"><data id="fill" color="00AA00" alpha="100" ' +
    'colorover="AA0000" alphaover="100"/><data id="border" color="000000" alpha="100" thickness="1"/>' +
    over("tooltip", "Reef") + clickUrl("page4.htm") + "</region>",
].join("\n"));

// The page's state as the tests read it.
const STATE = `(function(){
  var tip=document.querySelector('.olv-tooltip');
  var fill=function(id){var p=document.querySelector('.olv-land[data-land="'+id+'"]');return p.getAttribute('fill');};
  var rect=document.querySelector('.olv-custom rect');
  return {tip: tip.style.display==='none'?'':tip.textContent, FR: fill('FR'), ES: fill('ES'), IT: fill('IT'), DE: fill('DE'),
    region: rect.getAttribute('fill'), raised: document.querySelectorAll('.olv-raised > *').length,
    info: (document.querySelector('.olv-infobox')||{}).textContent||'', counts: window.counts};
})()`;

// A point of the page where the element `selector` (the `nth` of them) is what the mouse is on,
// and still is 3 px around it (so a move of a pixel or two stays on it, off any small region's mark
// beside it).
const POINT_IN = (selector, nth) => `(function(){var p=document.querySelectorAll(${JSON.stringify(selector)})[${nth || 0}];
  var b=p.getBoundingClientRect();
  var on=function(x,y){var e=document.elementFromPoint(x,y);return e===p||p.contains(e);};
  for(var i=2;i<20;i++)for(var j=2;j<20;j++){var x=Math.round(b.left+b.width*i/21),y=Math.round(b.top+b.height*j/21);
    if(on(x,y)&&on(x-3,y)&&on(x+3,y)&&on(x,y-3)&&on(x,y+3))return [x,y];}return null;})()`;

// Counts the enter and leave events each watched element receives.
const COUNT = `window.counts={};[['FR','.olv-land[data-land="FR"]'],['P1','.olv-point'],['R1','.olv-custom rect']].forEach(function(w){
  var el=document.querySelector(w[1]);counts[w[0]]={enter:0,leave:0};
  el.addEventListener('mouseenter',function(){counts[w[0]].enter++;});
  el.addEventListener('mouseleave',function(){counts[w[0]].leave++;});});1`;

// The player's state once it has drawn or failed ("waiting" after 90 s).
const READY = `new Promise(function(done){var until=Date.now()+90000;(function wait(){var b=document.querySelector('.olvanta-movie');
  var s=b&&b.getAttribute('data-olvanta-state');if(s==='ready'||s==='failed')done(s);else if(Date.now()>until)done('waiting');
  else setTimeout(wait,20);})();})`;

// The colour region `id` is drawn in now (a fading colour is read as it stands).
const DRAWN_FILL = (id) => `getComputedStyle(document.querySelector('.olv-land[data-land="${id}"]')).fill`;

const SEA = [400, 300];  // the South Atlantic
// Waits in the page for `n` frames: what a resting mouse could set off
// (another enter, a fade) comes by frames, however busy the machine.
const frames = (page, n) => page.eval(`new Promise(function(done){var left=${n};
  (function next(){if(--left<=0)done(1);else requestAnimationFrame(next);})();})`);

// The whole visit, in a page of 800 x 386 (map pixels are page pixels).
async function visit(page, server) {
  const open = async () => {
    await page.goto(server.url("index.htm"));
    assert.equal(await page.eval(READY), "ready");
    await page.eval(COUNT);
  };
  await open();
  const at = {};
  for (const [name, sel, nth] of [["FR", '.olv-land[data-land="FR"]'], ["ES", '.olv-land[data-land="ES"]'],
    ["IT", '.olv-land[data-land="IT"]'], ["DE", '.olv-land[data-land="DE"]'], ["P1", ".olv-point", 0],
    ["P2", ".olv-point", 1], ["P3", ".olv-point", 2], ["P4", ".olv-point", 3], ["P5", ".olv-point", 4],
    ["P6", ".olv-point", 5], ["P7", ".olv-point", 6], ["R1", ".olv-custom rect"]]) {
    at[name] = await page.eval(POINT_IN(sel, nth));
    assert.ok(at[name], `a point on ${name}`);
  }

  // France: highlighted with its tooltip while the mouse rests on it, its
  // colour drawn at once, not faded in over the frames after the move...
  await page.move(...SEA);
  await page.move(...at.FR);
  assert.equal(await page.eval(DRAWN_FILL("FR")), "rgb(255, 0, 0)");
  await page.move(at.FR[0] + 1, at.FR[1]);
  await frames(page, 36);  // 0.6 s at 60 frames a second
  let s = await page.eval(STATE);
  assert.deepEqual(s.counts.FR, { enter: 1, leave: 0 }, "one enter, none while the mouse rests");
  assert.equal(s.FR, "#FF0000");
  assert.equal(s.tip, "France");
  assert.equal(s.raised, 1, "a raised copy shows the highlight");
  // ...and its own colour again, with no tooltip, once the mouse is on the sea.
  await page.move(...SEA);
  s = await page.eval(STATE);
  assert.deepEqual(s.counts.FR, { enter: 1, leave: 1 });
  assert.equal(s.FR, "#3366CC");
  assert.equal(s.tip, "");
  assert.equal(s.raised, 0);

  // Region after region: each lets go of the one before.
  for (const id of ["ES", "FR", "IT", "DE", "FR"]) {
    await page.move(...at[id]);
    s = await page.eval(STATE);
    assert.equal(s[id], "#FF0000", `${id} highlighted`);
    assert.equal(["ES", "FR", "IT", "DE"].filter((k) => s[k] === "#FF0000").length, 1, `only ${id} highlighted`);
  }
  await page.move(...SEA);
  s = await page.eval(STATE);
  assert.deepEqual([s.FR, s.ES, s.IT, s.DE, s.tip], ["#3366CC", "#33AA66", "#AA8833", "#8833AA", ""]);
  assert.deepEqual(s.counts.FR, { enter: 3, leave: 3 }, "one enter and one leave per visit");

  // A placemark: its tooltip while the mouse is on it; a click opens its info box.
  await page.move(...at.P1);
  s = await page.eval(STATE);
  assert.equal(s.tip, "Atlantis");
  await page.move(...SEA);
  s = await page.eval(STATE);
  assert.equal(s.tip, "");
  assert.deepEqual(s.counts.P1, { enter: 1, leave: 1 });
  await page.click(...at.P1);
  s = await page.eval(STATE);
  assert.ok(s.info.startsWith("Hello from the box"), `the info box of the click: ${s.info}`);

  // Only the placemarks that answer a click show the hand.
  assert.deepEqual(await page.eval("Array.prototype.map.call(document.querySelectorAll('.olv-point'),function(p){" +
    "return p.style.cursor||'-';})"), ["pointer", "pointer", "-", "-", "-", "-", "-"]);
  // A click that opens nothing shows no hand; the tooltip is still there,
  // and a click leaves the page where it is and runs nothing.
  for (const [name, tip] of [["P6", "Quiet"], ["P7", "Inert"]]) {
    await page.move(...SEA);
    await page.move(...at[name]);
    s = await page.eval(STATE);
    assert.equal(s.tip, tip, `tooltip of ${name}`);
    const info = s.info;
    await page.click(...at[name]);
    s = await page.eval(STATE);
    assert.deepEqual([s.tip, s.info], [tip, info], `a click on ${name} opens nothing`);
    assert.deepEqual(await page.eval("[location.pathname, !!window.hacked]"), ["/index.htm", false], `a click on ${name} stays`);
  }
  await page.move(...SEA);
  // Placemarks the mouse reaches for the first time: a tooltip made safe, an
  // info box while the mouse is on it, a tooltip of its own style; each
  // again on a second visit, and gone when the mouse leaves.
  const TIP_LOOK = "(function(){var t=document.querySelector('.olv-tooltip');return [t.innerHTML.indexOf('onerror')<0&&!window.hacked," +
    "t.querySelectorAll('b').length,t.style.borderTopWidth,t.style.borderTopColor];})()";
  for (let visitNo = 1; visitNo <= 2; visitNo++) {
    await page.move(...at.P3);
    s = await page.eval(STATE);
    assert.equal(s.tip, "Atoll reef", `tooltip of P3, visit ${visitNo}`);
    assert.deepEqual(await page.eval(TIP_LOOK), [true, 1, "1px", "rgb(0, 0, 0)"], "the tooltip made safe, in the map's tooltip style");
    await page.move(...at.P4);
    s = await page.eval(STATE);
    assert.deepEqual([s.tip, s.info], ["", "Box on the way"], `info box of P4, visit ${visitNo}`);
    await page.move(...at.P5);
    s = await page.eval(STATE);
    assert.deepEqual([s.tip, s.info], ["Styled tip", ""], `tooltip of P5, visit ${visitNo}`);
    assert.deepEqual((await page.eval(TIP_LOOK)).slice(2), ["1px", "rgb(0, 170, 0)"], "the tooltip's own style");
    await page.move(...SEA);
    s = await page.eval(STATE);
    assert.deepEqual([s.tip, s.info], ["", ""]);
  }

  // A custom region: its highlight colour and tooltip, then its own colour again.
  await page.move(...at.R1);
  s = await page.eval(STATE);
  assert.deepEqual([s.region, s.tip], ["#AA0000", "Reef"]);
  await page.move(...SEA);
  s = await page.eval(STATE);
  assert.deepEqual([s.region, s.tip], ["#00AA00", ""]);
  assert.deepEqual(s.counts.R1, { enter: 1, leave: 1 });

  // Clicks on a region, a placemark and a custom region with links open them.
  for (const [name, target] of [["DE", "/page2.htm"], ["P2", "/page3.htm"], ["R1", "/page4.htm"]]) {
    await open();
    await page.move(...SEA);
    await page.move(...at[name]);
    const loaded = page.nextLoad(60000);
    await page.click(...at[name]);
    await loaded;
    assert.equal(await page.eval("location.pathname"), target, `the link of ${name}`);
  }
}

for (const [name, engine] of [["chromium", browser], ["firefox", firefox]]) {
  test(`hover lets go and clicks reach what is under the mouse, in ${name}`, async (t) => {
    const running = await browser.launchFor(t, engine);
    if (!running) return;
    const site = browser.tempFolder("hover");
    let server = null;
    try {
      world.writeWorld(site.dir, PROJECT);
      server = await browser.serve(site.dir);
      await visit(await running.newPage(800, 386), server);
    } finally {
      await running.close();
      if (server) await server.close();
      site.remove();
    }
  });
}

// The composited layer that draws the element `selector`: the one owned by
// the element or by its nearest ancestor that owns one.
async function layerOf(page, layers, selector) {
  const owners = new Map(layers.filter((l) => l.backendNodeId).map((l) => [l.backendNodeId, l.layerId]));
  for (let up = 0; ; up++) {
    const r = await page.send("Runtime.evaluate", { expression:
      `(function(){var e=document.querySelector(${JSON.stringify(selector)});for(var i=0;i<${up}&&e;i++)e=e.parentNode;return e;})()` });
    if (!r.result.objectId) return null;
    const { node } = await page.send("DOM.describeNode", { objectId: r.result.objectId });
    if (owners.has(node.backendNodeId)) return owners.get(node.backendNodeId);
  }
}

// A highlight repaints what it changes: the regions and the tooltip, never
// the placemarks drawn above them, so a map of thousands of placemarks
// answers the mouse as fast as one of none. The paints are counted from the
// page as it stands once it has painted all it paints without the mouse,
// the icons too: on a busy machine an icon may come after the map is drawn
// (drawn then at a first size, then at its own), which the second case
// makes sure of by holding the icon's file back until the map is drawn.
for (const [name, iconLate] of [["", false], [", an icon coming after the map is drawn", true]]) {
  test(`hovering regions repaints the regions, not the placemarks above them, in chromium${name}`, async (t) => {
    await browser.inBrowser(t, browser, "hoverpaint", async (running, site, serve) => {
      world.writeWorld(site.dir, PROJECT);
      const server = await serve();
      const page = await running.newPage(800, 386);
      if (iconLate) await page.send("Fetch.enable", { patterns: [{ urlPattern: "*/pin_red.png" }] });
      await page.goto(server.url("index.htm"));
      await page.send("DOM.getDocument", { depth: 0 });
      await page.send("LayerTree.enable");
      assert.equal(await page.eval(READY), "ready");
      if (iconLate) {
        const held = page.take("Fetch.requestPaused");
        assert.ok(held.length > 0, "the icon is held back until the map is drawn");
        for (const r of held) await page.send("Fetch.continueRequest", { requestId: r.requestId });
        await page.send("Fetch.disable");
      }
      const layers = await page.paintedLayers(120000);
      const placemarks = await layerOf(page, layers, ".olv-point");
      const france = await layerOf(page, layers, '.olv-land[data-land="FR"]');
      assert.ok(placemarks != null && france != null, "the layers of the placemarks and of France");
      assert.notEqual(placemarks, france, "the placemarks are drawn in a layer of their own");
      // Each layer counts its paints (-1: the report leaves the layer out).
      const paints = (list, id) => (list.find((l) => l.layerId === id) || { paintCount: -1 }).paintCount;
      for (const id of ["FR", "ES", "DE"]) {
        await page.move(...SEA);
        await page.move(...(await page.eval(POINT_IN(`.olv-land[data-land="${id}"]`))));
        await page.eval("new Promise(function(d){requestAnimationFrame(function(){requestAnimationFrame(d);});})");
        assert.equal(await page.eval(DRAWN_FILL(id)), "rgb(255, 0, 0)");
      }
      const after = await page.paintedLayers(120000);
      assert.ok(paints(after, france) > paints(layers, france), "the regions are repainted");
      assert.equal(paints(after, placemarks), paints(layers, placemarks), "the placemarks are not");
    });
  });
}
