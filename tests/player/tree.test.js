// The document's tree written as JSON beside a published document: the
// player takes it only when it is exactly a tree its XML reader could have
// made, and a served page that announces it draws the map from it; a page
// whose tree is missing or damaged, and a page opened from the disk, draw
// from the document as before.
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { pathToFileURL } = require("node:url");
const X = require("../../data/Files/olvanta-xml.js");
const D = require("../../data/Files/olvanta-document.js");
const browser = require("./support/browser.js");
const world = require("./support/world.js");

const plain = (t) => JSON.parse(JSON.stringify(t));

// An element as the reader makes it, written out in full: {name, attrs, kids, text}.
const el = (name, attrs, kids, text) => ({ name, attrs: attrs || {}, kids: kids || [], text: text || "" });

// An element as the tree writes it: [name, attrs, kids, text], the last of
// them that are empty left out.
const isEmpty = (v) => v === "" || (Array.isArray(v) ? v.length === 0 : Object.keys(v).length === 0);
function enc(e) {
  const a = [e.name, e.attrs, e.kids.map(enc), e.text];
  while (a.length > 1 && isEmpty(a[a.length - 1])) a.pop();
  return a;
}
const treeText = (root) => JSON.stringify({ tree: 2, root: enc(root) });

// The elements of a tree, each once, root first (without recursion).
function elements(root) {
  const all = [];
  for (const stack = [root]; stack.length;) {
    const e = stack.pop();
    all.push(e);
    for (let i = e.kids.length - 1; i >= 0; i--) stack.push(e.kids[i]);
  }
  return all;
}

// A project as the program writes it, with the corners of XML its reader
// decodes: line ends, references, CDATA split around ]]>, blanks.
function realDocument() {
  const lands = [world.land("FR", "France", "3366CC", "FF0000", "page.htm?a=1&b=2"),
    world.land("ES", "Espa\u00f1a \u{1F600}", "33CC66", "00FF00")];
  const points = [];
  for (let i = 0; i < 40; i++) {
    points.push(`<point id="${i}" x="${i * 10}" y="${i * 5}"><data id="pointtype" value="icons/standard/pin_red.png"/>` +
      `<data id="name"><![CDATA[Place ]]]]><![CDATA[>${i}]]></data><data id="angle" value="0"/></point>`);
  }
  const configs = '<config id="title" value="a&#9;b\tc &lt;&#10;"><![CDATA[<b>Title</b>]]></config>\r\n' +
    "<config id=\"bgcolor\" value='FFFFFF'/>";
  return world.project(lands, configs, points.join("\r\n") + "<!-- a comment --><?pi x?>\r\n<legend>\r\n a\r\n b </legend>")
    .replace(/\n/g, "\r\n");
}

test("the tree of a document, written as JSON, is taken whole and equals the reader's", () => {
  const map = fs.readFileSync(path.join(world.DATA, "Maps", "worldcountries", "map.xml"), "utf8");
  const cases = [
    // [what, document, root name asked for]
    ["a project", realDocument(), "zariroviz"],
    ["the world's map.xml, any root", map, undefined],
    ["a root alone", "<zariroviz/>", "zariroviz"],
  ];
  for (const [what, xml, rootName] of cases) {
    const parsed = X.parse(xml);
    assert.ok(parsed, what);
    const taken = X.fromJson(treeText(parsed), rootName);
    assert.ok(taken, what);
    assert.deepEqual(plain(taken), plain(parsed), what);
    // The same objects too: elements of the reader's kind, down to their prototype.
    assert.deepEqual(taken, parsed, what);
  }
  // The project read from either tree is the same.
  const xml = realDocument();
  const fromXml = D.readProject(X.parse(xml));
  const fromTree = D.readProject(X.fromJson(treeText(X.parse(xml)), "zariroviz"));
  assert.deepEqual(plain(fromTree.lands), plain(fromXml.lands));
  assert.deepEqual(plain(fromTree.overlays), plain(fromXml.overlays));
  assert.deepEqual(plain(fromTree.settings), plain(fromXml.settings));
  assert.equal(fromTree.lands.ES.name, "Espa\u00f1a \u{1F600}");
  assert.equal(fromTree.lands.FR.url, "page.htm?a=1&b=2");
});

test("elements without attributes or children share the reader's frozen empties, however the tree writes them", () => {
  const bare = X.parse("<a/>");
  const NO_ATTRS = bare.attrs;
  const NO_KIDS = bare.kids;
  assert.ok(Object.isFrozen(NO_ATTRS) && Object.isFrozen(NO_KIDS));

  // Element by element, the tree of a document has the shared empties
  // exactly where the reader's has them.
  const parsed = X.parse(realDocument());
  const taken = X.fromJson(treeText(parsed), "zariroviz");
  const fromXml = elements(parsed);
  const fromTree = elements(taken);
  assert.equal(fromTree.length, fromXml.length);
  let sharedAttrs = 0;
  let sharedKids = 0;
  fromTree.forEach((e, i) => {
    const p = fromXml[i];
    assert.equal(e.name, p.name);
    assert.equal(e.attrs === NO_ATTRS, p.attrs === NO_ATTRS, `attrs of element ${i}, <${e.name}>`);
    assert.equal(e.kids === NO_KIDS, p.kids === NO_KIDS, `kids of element ${i}, <${e.name}>`);
    if (e.attrs === NO_ATTRS) sharedAttrs++;
    if (e.kids === NO_KIDS) sharedKids++;
  });
  assert.ok(sharedAttrs > 0 && sharedKids > 0 && sharedAttrs < fromTree.length && sharedKids < fromTree.length,
    `${sharedAttrs} and ${sharedKids} of ${fromTree.length}`);

  // The empties written out or left out give the same element.
  const cases = [
    // [what, written, what the reader makes of the same element]
    ["every item left out", '["a"]', "<a/>"],
    ["every empty item written", '["a",{},[],""]', "<a/>"],
    ["empty attrs written before children", '["a",{},[["b",{},[],""]]]', "<a><b/></a>"],
    ["empty children written before a text", '["a",{},[],"t"]', "<a>t</a>"],
    ["attributes and nothing after", '["a",{"id":"x"}]', '<a id="x"/>'],
  ];
  for (const [what, written, xml] of cases) {
    const tree = X.fromJson(`{"tree":2,"root":${written}}`, "a");
    assert.ok(tree, what);
    assert.deepEqual(tree, X.parse(xml), what);
    for (const e of elements(tree)) {
      if (!Object.keys(e.attrs).length) assert.equal(e.attrs, NO_ATTRS, `${what}: <${e.name}> attrs`);
      if (!e.kids.length) assert.equal(e.kids, NO_KIDS, `${what}: <${e.name}> kids`);
    }
  }
});

// `n` elements, each inside the one before, around the element `inner`, as
// JSON text (built without recursion): a root named zariroviz and <a>
// elements.
const open = (name) => `["${name}",{},[`;
const close = "]]";
const nestedA = (n, inner) => open("a").repeat(n - 1) + (inner || '["a"]') + close.repeat(n - 1);
const nestedText = (n, inner) => '{"tree":2,"root":' + open("zariroviz") + nestedA(n - 1, inner) + close + "}";

test("only a tree the reader could have made is taken; anything else gives null, never an error", () => {
  const good = el("zariroviz", { src: "map.swf" }, [el("land", { id: "FR" }, [el("data", { id: "name" }, [], "France")])]);
  assert.ok(X.fromJson(treeText(good), "zariroviz"), "the good tree the cases below spoil");
  // A tree whose root holds a good land, then `land` as written.
  const withLand = (land) => JSON.stringify({ tree: 2, root: ["zariroviz", { src: "map.swf" }, [["land", { id: "FR" }], land]] });
  assert.ok(X.fromJson(withLand(["land", { id: "ES" }, [["data", { id: "name" }, [], "Spain"]]]), "zariroviz"), "a good land");
  const cases = [
    // [what, text]
    ["not JSON", "<zariroviz/>"],
    ["empty", ""],
    ["cut short", treeText(good).slice(0, -3)],
    ["JSON null", "null"],
    ["an array", "[1]"],
    ["a string", '"tree"'],
    ["no tree", JSON.stringify({ root: enc(good) })],
    ["tree 1, the former tree of elements as objects", JSON.stringify({ tree: 1, root: good })],
    ["tree 1 over elements as arrays", JSON.stringify({ tree: 1, root: enc(good) })],
    ["tree \"2\"", JSON.stringify({ tree: "2", root: enc(good) })],
    ["tree 3", JSON.stringify({ tree: 3, root: enc(good) })],
    ["no root", JSON.stringify({ tree: 2 })],
    ["a root that is a string", JSON.stringify({ tree: 2, root: "zariroviz" })],
    ["a root that is an element as an object", JSON.stringify({ tree: 2, root: good })],
    ["a root that is a list of elements", JSON.stringify({ tree: 2, root: [enc(good)] })],
    ["a root that is null", JSON.stringify({ tree: 2, root: null })],
    ["a root of another name", treeText(el("svg"))],
    ["a name with a blank", withLand(["la nd"])],
    ["a name with a colon", withLand(["x:land"])],
    ["a name that starts with a digit", withLand(["1land"])],
    ["a name beyond ASCII", withLand(["l\u00e4nd"])],
    ["an empty name", withLand([""])],
    ["a name that is a number", withLand([7])],
    ["no name", withLand([])],
    ["an attribute name outside the pattern", withLand(["data", { "a b": "1" }])],
    ["an attribute named constructor", withLand(["data", { constructor: "1" }])],
    ["an attribute named toString", withLand(["data", { toString: "1" }])],
    ["an attribute named hasOwnProperty", withLand(["data", { hasOwnProperty: "1" }])],
    // JSON.stringify leaves out a __proto__ set by an object literal: written by hand.
    ["an attribute named __proto__", withLand(["data", {}]).replace('["data",{}]', '["data",{"__proto__":"1"}]')],
    ["an attribute named __proto__ holding an object", withLand(["data", {}]).replace('["data",{}]', '["data",{"__proto__":{}}]')],
    ["an attribute value that is a number", withLand(["data", { id: 1 }])],
    ["an attribute of a name not seen before whose value is a number", withLand(["data", { fresh: 1 }])],
    ["an attribute value that is null", withLand(["data", { id: null }])],
    ["an attribute value that is an object", withLand(["data", { id: {} }])],
    ["attrs an array", withLand(["data", ["id"]])],
    ["attrs null", withLand(["data", null])],
    ["attrs a string", withLand(["data", "id"])],
    ["attrs a number", withLand(["data", 0])],
    ["a text that is a number", withLand(["data", {}, [], 0])],
    ["a text that is null", withLand(["data", {}, [], null])],
    ["a text that is an object", withLand(["data", {}, [], {}])],
    ["kids an object", withLand(["land", {}, { 0: ["data"] }])],
    ["kids a string", withLand(["land", {}, "x"])],
    ["kids null", withLand(["land", {}, null])],
    ["kids holding a string", withLand(["land", {}, ["France"]])],
    ["kids holding null", withLand(["land", {}, [null]])],
    ["kids holding an element as an object", withLand(["land", {}, [el("data")]])],
    // An item that is there has its type, even where it stands for nothing.
    ["attrs an empty array", withLand(["data", [], []])],
    ["attrs an empty string", withLand(["data", ""])],
    ["kids an empty object", withLand(["data", {}, {}])],
    ["kids an empty string", withLand(["data", {}, ""])],
    ["a text that is an empty array", withLand(["data", {}, [], []])],
    ["an element of five items", withLand(["data", {}, [], "", ""])],
    ["an element that is an object", withLand(el("data"))],
    ["an element that is an object shaped like an array", withLand({ 0: "data", length: 1 })],
    // A name found good once is not tested again, but each element's other parts are.
    ["a good name again, with a bad value", withLand(["land", { id: 2 }])],
    ["a good element name again, with a bad attribute name", withLand(["land", { "x:y": "1" }])],
    // The check goes back up from deep children to the siblings after them.
    ["a bad element after a deep one", treeText(el("zariroviz", {}, [el("a", {}, [el("b", {}, [el("c")])]), el("d", { constructor: "" })]))],
    ["a bad element deep down", nestedText(100, '["a",{},[],5]')],
    ["nested deeper than the reader reads", nestedText(X.MAX_DEPTH + 1)],
    ["nested 200,000 deep", nestedText(200000)],
    ["kids of arrays nested 200,000 deep", withLand(["land", {}, []]).replace('["land",{},[]]', '["land",{},' + "[".repeat(200000) + "]".repeat(200000) + "]")],
    ["an attribute value of objects nested 200,000 deep", withLand(["land"]).replace('["land"]', '["land",{"id":' + '{"a":'.repeat(200000) + "1" + "}".repeat(200000) + "}]")],
  ];
  for (const [what, text] of cases) {
    let taken;
    assert.doesNotThrow(() => { taken = X.fromJson(text, "zariroviz"); }, what);
    assert.equal(taken, null, what);
  }
});

test("a tree is taken as deep as the reader reads, and no deeper", () => {
  // As deep as the reader reads is taken (the root is the first of them).
  const deepest = X.fromJson(nestedText(X.MAX_DEPTH), "zariroviz");
  assert.ok(deepest);
  let levels = 0;
  for (let e = deepest; e; e = e.kids[0]) levels++;
  assert.equal(levels, X.MAX_DEPTH);
  // Deep elements side by side are as deep as each one.
  const deep = nestedA(X.MAX_DEPTH - 1);
  const siblings = (a, b) => '{"tree":2,"root":' + open("zariroviz") + a + "," + b + close + "}";
  const both = X.fromJson(siblings(deep, deep), "zariroviz");
  assert.ok(both);
  assert.equal(both.kids.length, 2);
  assert.equal(X.fromJson(siblings(deep, nestedA(X.MAX_DEPTH))), null);
  // Two children at the deepest level, both taken.
  const bottom = X.fromJson(nestedText(X.MAX_DEPTH - 1, '["a",{},[["b"],["b"]]]'));
  assert.ok(bottom);
  let e = bottom;
  while (e.kids.length === 1) e = e.kids[0];
  assert.deepEqual(e.kids.map((k) => k.name), ["b", "b"]);
  // A tree with no root name asked for takes any root the reader could make.
  assert.ok(X.fromJson(treeText(el("svg", { viewBox: "0 0 1 1" }))));
});

const READY = `new Promise(function(done){var until=Date.now()+90000;(function wait(){var b=document.querySelector('.olvanta-movie');
  var s=b&&b.getAttribute('data-olvanta-state');if(s==='ready'||s==='failed')done(s);else if(Date.now()>until)done('waiting');
  else setTimeout(wait,20);})();})`;

// What the map box holds once drawn.
const DRAWN = `(function(){var b=document.querySelector('.olvanta-movie');return {state:b.getAttribute('data-olvanta-state'),
  lands:Array.prototype.map.call(b.querySelectorAll('.olv-land'),function(l){return l.getAttribute('data-land');}).sort().join(),
  paths:b.querySelectorAll('path').length,images:b.querySelectorAll('image').length,placemarks:${world.PLACEMARKS},
  treeTwinRan:!!window.treeTwinRan};})()`;

// The document of the pages (France, a placemark at 100,100) and another
// (France and Spain, a placemark at 200,150) whose tree some pages have
// beside it instead of the document's own: what a page draws tells which it read.
const PIN = (x, y) => `<point id="1" x="${x}" y="${y}"><data id="pointtype" value="icons/standard/pin_red.png"/></point>`;
const DOCUMENT = world.project([world.land("FR", "France", "3366CC", "FF0000")], "", PIN(100, 100));
const OTHER = world.project([world.land("FR", "France", "3366CC", "FF0000"), world.land("ES", "Spain", "33CC66", "00FF00")],
  "", PIN(200, 150));
const OTHER_TREE = treeText(X.parse(OTHER));

// The hints of a published page's head, the tree announced in place of the document.
const HINTS = [["olvanta-player.js", "script"], ["olvanta-base.js", "script"], ["olvanta-placemark.js", "script"],
  ["project.xml.json", "fetch"], ["map.swf", "fetch"], ["modules/standard.swf", "fetch"],
  ["icons/standard/pin_red.png", "image"]].map(([name, as]) =>
  `<link rel="preload" href="olvanta/${name}" as="${as}"${as === "fetch" ? " crossorigin" : ""}>\n`).join("");

const twin = (name, text, extra) => `${extra || ""}OlvantaTwin(${JSON.stringify(name)},${JSON.stringify(text)});`;

test("in chromium, a served page that announces the document's tree draws from it without reading the document; a missing or damaged tree, and a page from the disk, draw from the document", (t) =>
  browser.inBrowser(t, browser, "tree", async (chromium, site, serve) => {
    // [folder, document, hinted, the tree beside it (null: none)]
    const pages = [
      ["document", DOCUMENT, false, null],
      ["other", OTHER, false, null],
      ["tree", DOCUMENT, true, OTHER_TREE],
      ["missing", DOCUMENT, true, null],
      ["notjson", DOCUMENT, true, OTHER_TREE.slice(0, -1)],
      ["refused", DOCUMENT, true, OTHER_TREE.replace('"tree":2', '"tree":1')],
      ["badname", DOCUMENT, true, OTHER_TREE.replace('["land",{"id":"ES"}', '["land",{"id":"ES","constructor":"x"}')],
      ["disk", DOCUMENT, true, OTHER_TREE],
    ];
    for (const [folder, doc, hinted, tree] of pages) {
      const dir = path.join(site.dir, folder);
      world.writeWorld(dir, doc);
      const index = path.join(dir, "index.htm");
      if (hinted) fs.writeFileSync(index, fs.readFileSync(index, "utf8").replace("<style>", HINTS + "<style>"));
      if (tree !== null) fs.writeFileSync(path.join(dir, "olvanta", "project.xml.json"), tree);
    }
    assert.notEqual(fs.readFileSync(path.join(site.dir, "badname", "olvanta", "project.xml.json"), "utf8"), OTHER_TREE);
    // The page from the disk reads its files through their script twins; its
    // tree has one too, which says so when it runs.
    const disk = path.join(site.dir, "disk", "olvanta");
    for (const name of ["project.xml", "map.swf", "modules/standard.swf"]) {
      fs.writeFileSync(path.join(disk, name + ".js"), twin(name, fs.readFileSync(path.join(disk, name), "utf8")));
    }
    fs.writeFileSync(path.join(disk, "project.xml.json.js"), twin("project.xml.json", OTHER_TREE, "window.treeTwinRan=true;"));
    const server = await serve();

    const drawn = {};
    for (const [folder] of pages) {
      const page = await chromium.newPage(800, 386);
      const url = folder === "disk" ? pathToFileURL(path.join(site.dir, "disk", "index.htm")).href : server.url(folder + "/index.htm");
      await page.goto(url);
      assert.equal(await page.eval(READY), "ready", folder);
      drawn[folder] = await page.eval(DRAWN);
    }
    // Each document drawn whole from its XML, the two apart.
    assert.deepEqual(drawn.document, Object.assign({}, drawn.document, { lands: "FR", placemarks: "24x48@100,100", treeTwinRan: false }));
    assert.deepEqual(drawn.other, Object.assign({}, drawn.other, { lands: "ES,FR", placemarks: "24x48@200,150", treeTwinRan: false }));
    assert.ok(drawn.document.paths > 100 && drawn.document.images >= 1, JSON.stringify(drawn.document));
    // The tree drawn exactly as its document; the others as their own document.
    assert.deepEqual(drawn.tree, drawn.other, "tree");
    for (const folder of ["missing", "notjson", "refused", "badname", "disk"]) assert.deepEqual(drawn[folder], drawn.document, folder);

    const asked = (folder) => server.requests().filter((r) => r.startsWith(`GET /${folder}/`) && !/favicon/.test(r))
      .map((r) => r.slice(`GET /${folder}/`.length));
    const once = (folder) => asked(folder).filter((r, i, all) => all.indexOf(r) !== i);
    // The page with the tree asks for it, once, and never for the document.
    assert.deepEqual(asked("tree").slice().sort(), ["index.htm", "olvanta/olvanta-player.js", "olvanta/olvanta-base.js",
      "olvanta/olvanta-placemark.js", "olvanta/project.xml.json", "olvanta/map.swf", "olvanta/modules/standard.swf",
      "olvanta/icons/standard/pin_red.png"].map((f) => `${f} 200`).sort());
    // A page whose tree is missing or damaged reads the document, once.
    assert.ok(asked("missing").includes("olvanta/project.xml.json 404"), asked("missing").join());
    for (const folder of ["missing", "notjson", "refused", "badname"]) {
      assert.deepEqual(asked(folder).filter((r) => /project\.xml /.test(r)), ["olvanta/project.xml 200"], folder);
      assert.deepEqual(once(folder).filter((r) => !/\.json /.test(r)), [], folder + ": nothing else asked for twice");
    }
    for (const folder of ["notjson", "refused", "badname"]) assert.ok(asked(folder).includes("olvanta/project.xml.json 200"), folder);
    // A page that does not announce a tree never asks for one.
    for (const folder of ["document", "other"]) assert.ok(!asked(folder).some((r) => /\.json /.test(r)), folder);
    assert.deepEqual(once("tree"), []);
  }));
