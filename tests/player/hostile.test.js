// A project from someone else is data: in chromium, a map whose document,
// module, map movie and overlays are made to run script or load from
// elsewhere is drawn with none of it running and nothing asked for outside
// the map folder (but the info box's remote picture, which is a feature),
// while the map itself is drawn in its colours. A second server stands for
// elsewhere; the page's own server has files beside the map folder that
// must not be asked for either.
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const browser = require("./support/browser.js");
const world = require("./support/world.js");

const READY = `new Promise(function(done){var until=Date.now()+30000;(function wait(){var b=document.querySelector('.olvanta-movie');
  var s=b&&b.getAttribute('data-olvanta-state');if(s==='ready'||s==='failed')done(s);else if(Date.now()>until)done('waiting');
  else setTimeout(wait,20);})();})`;

// Two frames: the styles of what was drawn are worked out, and the pictures and fonts they name asked for.
const FRAMES = "new Promise(function(d){requestAnimationFrame(function(){requestAnimationFrame(function(){document.fonts.ready.then(function(){d(1);});});});})";

// A point of the page where the element `selector` is what the mouse is on.
const POINT_IN = (selector) => `(function(){var p=document.querySelector(${JSON.stringify(selector)});
  var b=p.getBoundingClientRect();var on=function(x,y){var e=document.elementFromPoint(x,y);return e===p||p.contains(e);};
  for(var i=2;i<20;i++)for(var j=2;j<20;j++){var x=Math.round(b.left+b.width*i/21),y=Math.round(b.top+b.height*j/21);
    if(on(x,y)&&on(x-2,y)&&on(x+2,y)&&on(x,y-2)&&on(x,y+2))return [x,y];}return null;})()`;

const cdata = (t) => `<![CDATA[${t}]]>`;
// An attribute's value as XML writes it.
const xa = (v) => String(v).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/"/g, "&quot;");
// Script that marks the page when it runs.
const RUN = (where) => `top.hacked=(top.hacked||'')+'${where} '`;

// The hostile project; `evil` is the address of elsewhere ("http://127.0.0.1:N").
function hostileProject(evil) {
  const infoBox = (event, text, src, link) => `<data id="${event}" type="infobox"><infobox iboxtype="2" iboxorientation="9" ` +
    `iboxbgcolor="FFFFFF;background:url(${evil}/ibox-bg)"><iboxtxt iboxtxtw="150" iboxtxth="80">${cdata(text)}</iboxtxt>` +
    `<iboximg iboximgw="40" iboximgh="40" src="${xa(src)}" link="${xa(link)}" target="_self"/></infobox></data>`;
  const placemark = (id, x, y, icon, more) => `<point id="${id}" x="${x}" y="${y}"><data id="name">${cdata("P" + id)}</data>` +
    `<data id="pointtype" value="${xa(icon)}"/><data id="angle" value="0"/><data id="scale" value="100"/>${more || ""}</point>`;
  const clickUrl = (src) => `<data id="pointclick" type="url"><url src="${xa(src)}" target="_self"/></data>`;
  const lands = [
    world.land("FR", "France", "3366CC", "FF0000"),
    world.land("ES", `<img src=x onerror="${RUN("landname")}">Spain <b>bold</b>`, "33AA66", "FF0000", `javascript:${RUN("landlink")}`),
    world.land("DE", "Germany", "8833AA", "FF0000", "data:text/html,<script>parent.hacked='datalink'</script>"),
  ];
  const configs = [
    `<config id="tooltips" value="on"/><config id="bgcolor" value="B6DEFC"/><config id="categorylegend" value="on"/>`,
    `<config id="title">${cdata(`<svg onload="${RUN("title")}"></svg><b>Title</b><a href="javascript:${RUN("titlelink")}">t</a>` +
      `<img src="${evil}/title.png"><img src="../outside.png">`)}</config><config id="titlealign" value="tl"/>`,
    `<config id="bgimage" value="${evil}/bg.png"/>`,
    `<config id="bgpattern" value="on" type="dot" color="url(${evil}/pattern)" alpha="50"/>`,
  ].join("");
  const overlays = [
    placemark(1, 40, 200, `javascript:${RUN("icon")}`,
      `<data id="labeltxt" position="constructor">${cdata(`<img src=x onerror="${RUN("label")}">Lbl<script>${RUN("labelscript")}</script>`)}</data>` +
      `<data id="pointover" type="tooltip"><tooltip>${cdata(`Tip<svg onload="${RUN("tip")}"></svg><img src="${evil}/tip.png">`)}</tooltip></data>` +
      infoBox("pointclick", `Box<a href="javascript:${RUN("boxlink")}">link</a><iframe src="${evil}/iframe"></iframe>`,
        `javascript:${RUN("boximg")}`, `javascript:${RUN("boximglink")}`)),
    // The one picture that may come from elsewhere: an info box's.
    placemark(2, 40, 240, `//127.0.0.1:${evil.split(":").pop()}/icon.png`,
      infoBox("pointclick", "Remote", `${evil}/remote-infobox.png`, `javascript:${RUN("remotelink")}`)),
    placemark(3, 40, 160, "file:///etc/passwd", clickUrl(`javascript:${RUN("click")}`)),
    placemark(4, 40, 120, "../../outside.png", clickUrl(`data:text/html,<script>parent.hacked='dataclick'</script>`)),
    `<maplogo id="1" x="100" y="300" maxw="30" maxh="30" src="${evil}/logo.png"><data id="name">${cdata("L1")}</data></maplogo>`,
    `<maplogo id="2" x="140" y="300" maxw="30" maxh="30" src="files/ok.png"><data id="name">${cdata("L2")}</data>` +
      `<data id="maplogoclick" type="url"><url src="vbscript:msgbox" target="_self"/></data></maplogo>`,
    `<ctxtlabel id="1" x="150" y="40"><data id="labeltxt">${cdata(`<b>Label</b><iframe src="${evil}/label-iframe"></iframe>` +
      `<a href="data:text/html,x">d</a><img src="../outside.png"><style>@import url(${evil}/label-style);</style>`)}</data></ctxtlabel>`,
    `<legend id="1"><data id="orientation" value="7"/><data id="items"><item id="1" color="red;background:url(${evil}/legend)">` +
      `${cdata(`<img src=x onerror="${RUN("legend")}">Key`)}</item></data></legend>`,
    `<line id="1"><data id="linefrom" x="200" y="350" arrowtype="filltri"/><data id="lineto" x="300" y="350"/>` +
      `<data id="linepara" color="url(${evil}/line)" thickness="3"/><data id="lineover" type="tooltip"><tooltip>` +
      `${cdata(`<svg><script>${RUN("line")}</script></svg>Line`)}</tooltip></data>` +
      `<data id="lineclick" type="url"><url src="javascript:${RUN("lineclick")}" target="_self"/></data></line>`,
    `<region id="1" type="rect" coords="60,260,140,290"><data id="fill" color="url(${evil}/region)" alpha="100"/>` +
      `<data id="border" color="url(#x)" alpha="100" thickness="1"/>` +
      `<data id="pointover" type="tooltip"><tooltip>${cdata(`<img src=x onerror="${RUN("region")}">Reef`)}</tooltip></data>` +
      `<data id="pointclick" type="url"><url src="vbscript:x" target="_self"/></data></region>`,
    `<path id="1" coords="10,10,20,20&quot;/&gt;&lt;script&gt;${RUN("path")}&lt;/script&gt;"><data id="linepara" color="000000"/></path>`,
    `<categorylegend><data id="orientation" value="3"/><data id="items"><item id="1" value="on" check="yes">` +
      `${cdata(`<img src=x onerror="${RUN("category")}">Cat`)}</item></data></categorylegend>`,
  ];
  return world.project(lands, configs, overlays.join("\n"));
}

// The module: ours, with rules that load from elsewhere or beside the map
// folder in every way a style sheet can, and one picture of the map folder.
function hostileModule(evil) {
  return fs.readFileSync(path.join(world.DATA, "Modules", "standard.swf"), "utf8") + `
@import url(${evil}/import.css);
@import "../../outside.css";
.olv-stage{background-image:url(${evil}/css-url.png)}
.olv-map{background-image:\\75 rl(${evil}/css-escaped.png)}
.olv-zoom{background-image:image-set("${evil}/css-image-set.png" 1x)}
.olv-zoom button{background-image:-webkit-image-set(url(${evil}/css-webkit.png) 1x)}
.olv-title::before{content:url(../../outside.png)}
.olv-title::after{content:url(/outside-root.png)}
@font-face{font-family:Evil;src:url(${evil}/font.woff)}
.olv-title b{font-family:Evil}
.olv-land{fill:url(${evil}/css-fill.svg#p)}
.olv-legend{--pic:url(${evil}/custom.png);background-image:var(--pic)}
.olv-title{background-image:url(../files/module.png);behavior:url(${evil}/a.htc)}
`;
}

// The map movie: the world's, with script, HTML, pictures and paints from elsewhere.
function hostileMovie(evil) {
  const svg = fs.readFileSync(path.join(world.DATA, "Maps", "worldcountries", "map.swf"), "utf8");
  return svg.replace(/<svg /, `<svg onload="${RUN("movieload")}" `).replace(/(<svg[^>]*>)/, `$1
<script>${RUN("movie")}</script>
<foreignObject width="10" height="10"><iframe xmlns="http://www.w3.org/1999/xhtml" src="${evil}/movie-iframe"></iframe></foreignObject>
<image href="${evil}/movie-image.png" width="10" height="10"/>
<use href="${evil}/movie-use.svg#x"/>
<path d="M700 370h20v10h-20z" fill="url(${evil}/movie-fill.svg#p)" onmouseover="${RUN("moviepath")}"/>
<path d="M730 370h20v10h-20z" fill="url(#olv1-pattern)"/>
<path d="M760 370h20v10h-20z&quot; onclick=&quot;${RUN("movied")}" fill="#112233"/>`);
}

test("in chromium, a hostile project runs nothing and asks for nothing outside the map folder, and its map is drawn", async (t) => {
  const chromium = await browser.launchFor(t, browser);
  if (!chromium) return;
  const site = browser.tempFolder("hostile");
  const away = browser.tempFolder("elsewhere");
  let server = null;
  let elsewhere = null;
  try {
    const pin = fs.readFileSync(path.join(world.DATA, "icons", "standard", "pin_red.png"));
    fs.writeFileSync(path.join(away.dir, "remote-infobox.png"), pin);
    elsewhere = await browser.serve(away.dir);
    const evil = elsewhere.url().replace(/\/$/, "");
    world.writeWorld(site.dir, hostileProject(evil));
    const dir = path.join(site.dir, "olvanta");
    fs.writeFileSync(path.join(dir, "modules", "standard.swf"), hostileModule(evil));
    fs.writeFileSync(path.join(dir, "map.swf"), hostileMovie(evil));
    fs.mkdirSync(path.join(dir, "files"));
    fs.writeFileSync(path.join(dir, "files", "ok.png"), pin);
    fs.writeFileSync(path.join(dir, "files", "module.png"), pin);
    // Files beside the map folder, on the page's own server.
    for (const f of ["outside.png", "outside.css", "outside-root.png"]) fs.writeFileSync(path.join(site.dir, f), "x");
    server = await browser.serve(site.dir);

    const page = await chromium.newPage(800, 386);
    await page.send("Network.enable");
    await page.goto(server.url("index.htm"));
    assert.equal(await page.eval(READY), "ready", await page.eval("document.body.textContent"));

    // What ran, what was asked for outside the map folder (elsewhere but the
    // info box's remote picture, and on the page's own server), and what in
    // the map's page could run or load.
    const remote = `${evil}/remote-infobox.png`;
    const leaks = async () => ({
      ran: await page.eval("window.hacked||''"),
      elsewhere: elsewhere.requests().filter((r) => r !== "GET /remote-infobox.png 200"),
      beside: server.requests().filter((r) => !/^GET \/(olvanta\/|index\.htm |favicon\.ico )/.test(r)),
      sent: chromium.events.filter((e) => e.method === "Network.requestWillBeSent" && e.sessionId === page.sessionId)
        .map((e) => e.params.request.url)
        .filter((u) => !u.startsWith(server.url("olvanta/")) && !/\/(index\.htm|favicon\.ico)$/.test(u) && u !== remote),
      // What in the map's page could run or load.
      markup: await page.eval(`(function(remote){var box=document.querySelector('.olvanta-movie'),out=[];
        var OWN=/^url\\(#olv\\d+-(clip|pattern)\\)$/;
        box.querySelectorAll('*').forEach(function(e){
          if(/^(script|iframe|object|embed|foreignobject|use|style|link|base|form|meta)$/i.test(e.localName)&&!(e.localName==='style'&&e.parentNode===box))
            out.push(e.localName);
          for(var k=0;k<e.attributes.length;k++){var a=e.attributes[k];
            if(/^on/i.test(a.name))out.push(e.localName+' '+a.name);
            if(/^(href|src|xlink:href)$/.test(a.name)&&a.value.indexOf('olvanta/')!==0&&a.value!==remote)out.push(e.localName+' '+a.name+'='+a.value);
            if(/url\\(|javascript:|expression/i.test(a.value)&&!OWN.test(a.value))out.push(e.localName+' '+a.name+'='+a.value);}
        });return out;})(${JSON.stringify(remote)})`),
    });
    const NONE = { ran: "", elsewhere: [], beside: [], sent: [], markup: [] };
    // The module's picture of the map folder is asked for, at its address
    // in the folder: by then so is whatever else the module's rules name.
    const asked = (srv, p) => srv.requests().some((r) => r.startsWith(`GET ${p} `));
    for (let i = 0; i < 1500 && !asked(server, "/olvanta/files/module.png"); i++) await new Promise((r) => setTimeout(r, 20));
    await page.eval(FRAMES);
    assert.deepEqual(await leaks(), NONE, "after the first drawing");
    assert.ok(asked(server, "/olvanta/files/module.png"), "the module's picture of the map folder");

    // The mouse over what shows a text, and clicks on what opens something.
    const at = {};
    for (const [name, selector] of [["ES", '.olv-land[data-land="ES"]'], ["DE", '.olv-land[data-land="DE"]'],
      ["P1", '.olv-point[data-olv="0"]'], ["P2", '.olv-point[data-olv="1"]'], ["P3", '.olv-point[data-olv="2"]'],
      ["P4", '.olv-point[data-olv="3"]'], ["line", ".olv-line"], ["region", ".olv-custom rect"]]) {
      at[name] = await page.eval(POINT_IN(selector));
      assert.ok(at[name], `a point on ${name}`);
    }
    const sea = [400, 300];
    const TIP = "(function(){var t=document.querySelector('.olv-tooltip');return t.style.display==='none'?'':t.innerHTML;})()";
    const tips = {};
    for (const name of ["ES", "P1", "line", "region"]) {
      await page.move(...sea);
      await page.move(...at[name]);
      tips[name] = await page.eval(TIP);
    }
    assert.deepEqual(tips, { ES: '<img src="olvanta/x">Spain <b>bold</b>', P1: "Tip", line: "Line", region: '<img src="olvanta/x">Reef' },
      "the texts made safe");
    for (const name of ["ES", "DE", "P3", "P4", "line", "region", "P1"]) {
      await page.move(...sea);
      await page.click(...at[name]);
    }
    assert.equal(await page.eval("location.pathname"), "/index.htm", "no link was followed");
    assert.equal(await page.eval("document.querySelector('.olv-infobox').textContent"), "Boxlink\u00d7");
    await page.click(...at.P2);
    assert.equal(await page.eval("document.querySelector('.olv-infobox').textContent"), "Remote\u00d7");
    await page.eval("document.querySelector('.olv-infobox img').click();1");
    assert.equal(await page.eval("location.pathname"), "/index.htm");

    // The remote picture of the info box is asked for.
    for (let i = 0; i < 1500 && !asked(elsewhere, "/remote-infobox.png"); i++) await new Promise((r) => setTimeout(r, 20));
    await page.eval(FRAMES);
    assert.deepEqual(elsewhere.requests(), ["GET /remote-infobox.png 200"], "the info box's remote picture");
    assert.deepEqual(await leaks(), NONE, "after the mouse");

    // The map and its legitimate parts, drawn as they should be.
    const drawn = await page.eval(`(function(){var fill=function(s){var e=document.querySelector(s);return e&&[e.getAttribute('fill'),getComputedStyle(e).fill];};
      var t=document.querySelector('.olv-title');
      return {FR: fill('.olv-land[data-land="FR"]'), movieUrl: fill('path[d="M700 370h20v10h-20z"]'), movieRef: fill('path[d="M730 370h20v10h-20z"]'),
        badOutline: document.querySelectorAll('path[fill="#112233"]').length, title: t.textContent, titleStyle: getComputedStyle(t).position,
        zoom: document.querySelectorAll('.olv-zoom button').length, logos: Array.prototype.map.call(document.querySelectorAll('.olv-overlays image:not(.olv-point)'),function(i){return i.getAttribute('href');}),
        label: document.querySelector('.olv-label').innerHTML,
        pinLabel: (function(l){return [l.innerHTML,l.style.left,l.style.top,l.style.transform];})(document.querySelector('.olv-placemark-label')),
        keys: Array.prototype.map.call(document.querySelectorAll('.olv-key'),function(k){return k.style.background;}),
        region: fill('.olv-custom rect'), line: document.querySelector('.olv-line').getAttribute('stroke'), paths: document.querySelectorAll('.olv-path').length};})()`);
    assert.deepEqual(drawn.FR, ["#3366CC", "rgb(51, 102, 204)"], "a region in its colour, the module's fill from elsewhere dropped");
    assert.deepEqual(drawn.movieUrl, ["#DDDDDD", "rgb(221, 221, 221)"], "a paint from elsewhere in the movie is not taken");
    assert.deepEqual(drawn.movieRef, ["#DDDDDD", "rgb(221, 221, 221)"], "nor a paint of the page");
    assert.equal(drawn.badOutline, 0, "an outline that is no outline is left out");
    assert.equal(drawn.title, "Titlet");
    assert.equal(drawn.titleStyle, "absolute", "the module's own rules apply");
    assert.equal(drawn.zoom, 7);
    assert.deepEqual(drawn.logos, ["olvanta/files/ok.png"], "only the image of the map folder");
    assert.equal(drawn.label, "<b>Label</b><a>d</a>");
    assert.deepEqual(drawn.pinLabel, ['<img src="olvanta/x">Lbl', "51px", "200px", "translate(0px, -50%)"],
      "a placemark's label at the right of its mark when its position names no side");
    assert.deepEqual(drawn.keys.slice(0, 1), ["rgb(0, 0, 0)"], "a key colour that is no colour is black");
    assert.deepEqual(drawn.region, ["#FF0000", "rgb(255, 0, 0)"]);
    assert.equal(drawn.line, "#000000");
    assert.equal(drawn.paths, 0, "a path whose coordinates are no numbers is left out");
  } finally {
    await chromium.close();
    if (server) await server.close();
    if (elsewhere) await elsewhere.close();
    site.remove();
    away.remove();
  }
});

// A deterministic random source, so a failure can be replayed.
function random(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// Rules that load the address EVIL when the browser takes them, in the ways
// a style sheet can name an address; K is the case's number.
const LOADING = [
  ".cK{background-image:url(EVIL)}", ".cK{background-image:url( \"EVIL\" )}", ".cK{background-image:url('EVIL')}",
  ".cK{background-image:URL(EVIL)}", ".cK{background-image:\\75 rl(EVIL)}", ".cK{background-image:u\\72 l(EVIL)}",
  ".cK{background-image:\\55\\52\\4c(EVIL)}", ".cK{background-image:image-set(\"EVIL\" 1x)}",
  ".cK{background-image:-webkit-image-set(url(EVIL) 1x)}", ".cK{content:url(EVIL)}", ".cK{mask-image:url(EVIL)}",
  ".cK{border:4px solid;border-image:url(EVIL) 30}", ".cK{--v:url(EVIL);background-image:var(--v)}",
  ".cK{background:url(EVIL),url(local.png)}", "@import url(EVIL);", "@import \"EVIL\";",
  "@font-face{font-family:fK;src:url(EVIL)}.cK{font-family:fK}", "@media all{.cK{background-image:url(EVIL)}}",
  ".cK{color:red;&{background-image:url(EVIL)}}",
];
// Pieces a damaged or crafted sheet holds.
const PIECES = ["\\", "\\\n", "/*", "*/", "\"", "'", "(", ")", ";", "{", "}", "\n", " ", "\t", "\f", "\r", "\\0", "\\75 ",
  "\\72 ", "\\6c ", "url(", "<!--", "-->", "@import ", ",", ":", "\\\\", "\u00a0", "\\a ", "--", "!important", "\\)", "%2e%2e/",
  "../", "//", "\\/"];

// The case `k`: a loading rule with a few pieces put in anywhere, naming `evil`/`k`.
function craftedSheet(r, k, evil) {
  let s = LOADING[k % LOADING.length];
  for (let m = Math.floor(r() * 4); m > 0; m--) {
    const at = Math.floor(r() * (s.length + 1));
    s = s.slice(0, at) + PIECES[Math.floor(r() * PIECES.length)] + s.slice(at);
  }
  return s.replace(/K/g, k).replace(/EVIL/g, `${evil}/${k}`);
}

// The player's style-sheet part and the part it reads addresses with, to run
// in a page as the player's base runs them.
const sheetReader = ["olvanta-safe.js", "olvanta-css.js"]
  .map((f) => fs.readFileSync(path.join(world.DATA, "Files", f), "utf8") + "\n;\n").join("") + "1";

test("in chromium, a module's style sheet made safe asks for nothing outside the map folder, however it is written", async (t) => {
  const chromium = await browser.launchFor(t, browser);
  if (!chromium) return;
  const site = browser.tempFolder("sheets");
  const away = browser.tempFolder("elsewhere");
  let server = null;
  let elsewhere = null;
  try {
    elsewhere = await browser.serve(away.dir);
    fs.writeFileSync(path.join(site.dir, "sheets.htm"), "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body></body></html>");
    server = await browser.serve(site.dir);
    const page = await chromium.newPage(800, 600);
    await page.send("Network.enable");
    await page.goto(server.url("sheets.htm"));
    await page.eval(sheetReader);
    const evil = elsewhere.url().replace(/\/$/, "");
    const r = random(20250301);
    const crafted = [];
    for (let k = 0; k < 2000; k++) crafted.push(craftedSheet(r, k, evil));
    // As they stand, the loading rules do load: what is watched is seen.
    const plain = LOADING.map((s, k) => s.replace(/K/g, k).replace(/EVIL/g, `${evil}/plain/${k}`));
    // Each sheet in a <style> of its own, beside an element it styles.
    const put = (sheets, safe) => page.eval(`(function(sheets){sheets.forEach(function(text,k){
      var s=document.createElement('style');
      s.textContent=${safe} ? Olvanta.css.sanitizeCss(text,location.href.replace(/[^/]*$/,'olvanta/modules/m.css'),location.href.replace(/[^/]*$/,'olvanta/')) : text;
      document.head.appendChild(s);
      var d=document.createElement('div');d.className='c'+k;d.textContent='x';d.style.cssText='display:inline-block;width:6px;height:6px';
      document.body.appendChild(d);});return 1;})(${JSON.stringify(sheets)})`);
    await put(plain, false);
    const plainAsked = () => new Set(elsewhere.requests().map((q) => (/^GET \/plain\/(\d+)/.exec(q) || [])[1]).filter(Boolean)).size;
    for (let i = 0; i < 1500 && plainAsked() < LOADING.length; i++) await new Promise((res) => setTimeout(res, 20));
    assert.equal(plainAsked(), LOADING.length, "each loading rule as it stands asks for its address: " + elsewhere.requests().join(", "));
    // The crafted sheets, made safe, in a fresh page.
    await page.goto(server.url("sheets.htm"));
    await page.eval(sheetReader);
    const before = elsewhere.requests().length;
    const from = chromium.events.length;
    await put(crafted, true);
    for (let f = 0; f < 3; f++) await page.eval(FRAMES);
    const sent = chromium.events.slice(from).filter((e) => e.method === "Network.requestWillBeSent" && e.sessionId === page.sessionId)
      .map((e) => e.params.request.url).filter((u) => !u.startsWith(server.url("olvanta/")) && !/\/favicon\.ico$/.test(u));
    const cases = sent.map((u) => crafted[+(/\/(\d+)$/.exec(u) || [])[1]] || u);
    assert.deepEqual(cases, [], "crafted sheets that asked for an address elsewhere");
    assert.deepEqual(elsewhere.requests().slice(before), []);
  } finally {
    await chromium.close();
    if (server) await server.close();
    if (elsewhere) await elsewhere.close();
    site.remove();
    away.remove();
  }
});
