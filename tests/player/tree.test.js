// The document's tree written as JSON beside a published document: the
// player takes it only when it is exactly a tree its XML reader could have
// made.
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const X = require("../../data/Files/olvanta-xml.js");
const D = require("../../data/Files/olvanta-document.js");
const world = require("./support/world.js");

const plain = (t) => JSON.parse(JSON.stringify(t));
const treeText = (root) => JSON.stringify({ tree: 1, root });
const el = (name, attrs, kids, text) => ({ name, attrs: attrs || {}, kids: kids || [], text: text || "" });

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

// `n` elements, each inside the one before, around the element text `inner`,
// as JSON text (built without recursion): a root named zariroviz and <a>
// elements.
const open = (name) => `{"name":"${name}","attrs":{},"kids":[`;
const close = '],"text":""}';
const nestedA = (n, inner) => open("a").repeat(n - 1) + (inner || '{"name":"a","attrs":{},"kids":[],"text":""}') + close.repeat(n - 1);
const nestedText = (n, inner) => '{"tree":1,"root":' + open("zariroviz") + nestedA(n - 1, inner) + close + "}";

test("only a tree the reader could have made is taken; anything else gives null, never an error", () => {
  const good = el("zariroviz", { src: "map.swf" }, [el("land", { id: "FR" }, [el("data", { id: "name" }, [], "France")])]);
  assert.ok(X.fromJson(treeText(good), "zariroviz"), "the good tree the cases below spoil");
  const withRoot = (root) => treeText(root);
  const withLand = (land) => treeText(el("zariroviz", { src: "map.swf" }, [el("land", { id: "FR" }), land]));
  const spoiled = (key, value) => Object.assign(el("data", { id: "name" }), { [key]: value });
  const cases = [
    // [what, text]
    ["not JSON", "<zariroviz/>"],
    ["empty", ""],
    ["cut short", treeText(good).slice(0, -3)],
    ["JSON null", "null"],
    ["an array", "[1]"],
    ["a string", '"tree"'],
    ["no tree", JSON.stringify({ root: good })],
    ["tree 2", JSON.stringify({ tree: 2, root: good })],
    ["tree \"1\"", JSON.stringify({ tree: "1", root: good })],
    ["no root", JSON.stringify({ tree: 1 })],
    ["a root that is a string", JSON.stringify({ tree: 1, root: "zariroviz" })],
    ["a root that is an array", JSON.stringify({ tree: 1, root: [good] })],
    ["a root that is null", JSON.stringify({ tree: 1, root: null })],
    ["a root of another name", withRoot(el("svg"))],
    ["a name with a blank", withLand(el("la nd"))],
    ["a name with a colon", withLand(el("x:land"))],
    ["a name that starts with a digit", withLand(el("1land"))],
    ["a name beyond ASCII", withLand(el("l\u00e4nd"))],
    ["an empty name", withLand(el(""))],
    ["a name that is a number", withLand(spoiled("name", 7))],
    ["no name", withLand({ attrs: {}, kids: [], text: "" })],
    ["an attribute name outside the pattern", withLand(el("data", { "a b": "1" }))],
    ["an attribute named constructor", withLand(el("data", { constructor: "1" }))],
    ["an attribute named toString", withLand(el("data", { toString: "1" }))],
    ["an attribute named hasOwnProperty", withLand(el("data", { hasOwnProperty: "1" }))],
    // JSON.stringify leaves out a __proto__ set by an object literal: written by hand.
    ["an attribute named __proto__", withLand(el("data")).replace('"attrs":{}', '"attrs":{"__proto__":"1"}')],
    ["an attribute named __proto__ holding an object", withLand(el("data")).replace('"attrs":{}', '"attrs":{"__proto__":{}}')],
    ["an attribute value that is a number", withLand(el("data", { id: 1 }))],
    ["an attribute of a name not seen before whose value is a number", withLand(el("data", { fresh: 1 }))],
    ["an attribute value that is null", withLand(el("data", { id: null }))],
    ["an attribute value that is an object", withLand(el("data", { id: {} }))],
    ["attrs an array", withLand(spoiled("attrs", ["id"]))],
    ["attrs null", withLand(spoiled("attrs", null))],
    ["attrs a string", withLand(spoiled("attrs", "id"))],
    ["no attrs", withLand({ name: "data", kids: [], text: "" })],
    ["a text that is a number", withLand(spoiled("text", 0))],
    ["a text that is null", withLand(spoiled("text", null))],
    ["no text", withLand({ name: "data", attrs: {}, kids: [] })],
    ["kids an object", withLand(spoiled("kids", {}))],
    ["kids a string", withLand(spoiled("kids", "x"))],
    ["no kids", withLand({ name: "data", attrs: {}, text: "" })],
    ["kids holding a string", withLand(el("land", {}, ["France"]))],
    ["kids holding null", withLand(el("land", {}, [null]))],
    ["kids holding an array", withLand(el("land", {}, [[el("data")]]))],
    ["an element that is an array", withLand([])],
    // A name found good once is not tested again, but each element's other parts are.
    ["a good name again, with a bad value", withLand(el("land", { id: 2 }))],
    ["a good element name again, with a bad attribute name", withLand(el("land", { "x:y": "1" }))],
    // The check goes back up from deep children to the siblings after them.
    ["a bad element after a deep one", treeText(el("zariroviz", {}, [el("a", {}, [el("b", {}, [el("c")])]), el("d", { constructor: "" })]))],
    ["a bad element deep down", nestedText(100, JSON.stringify(el("a", {}, [], 5)))],
    ["nested deeper than the reader reads", nestedText(X.MAX_DEPTH + 1)],
    ["nested 200,000 deep", nestedText(200000)],
    ["kids of arrays nested 200,000 deep", withLand(el("land")).replace('"kids":[]', '"kids":' + "[".repeat(200000) + "]".repeat(200000))],
    ["an attribute value of objects nested 200,000 deep", withLand(el("land")).replace('"attrs":{}', '"attrs":{"id":' + '{"a":'.repeat(200000) + "1" + "}".repeat(200000) + "}")],
  ];
  for (const [what, text] of cases) {
    let taken;
    assert.doesNotThrow(() => { taken = X.fromJson(text, "zariroviz"); }, what);
    assert.equal(taken, null, what);
  }
  // As deep as the reader reads is taken (the root is the first of them).
  const deepest = X.fromJson(nestedText(X.MAX_DEPTH), "zariroviz");
  assert.ok(deepest);
  let levels = 0;
  for (let e = deepest; e; e = e.kids[0]) levels++;
  assert.equal(levels, X.MAX_DEPTH);
  // Deep elements side by side are as deep as each one.
  const deep = nestedA(X.MAX_DEPTH - 1);
  assert.ok(X.fromJson('{"tree":1,"root":' + open("zariroviz") + deep + "," + deep + close + "}", "zariroviz"));
  assert.equal(X.fromJson('{"tree":1,"root":' + open("zariroviz") + deep + "," + nestedA(X.MAX_DEPTH) + close + "}"), null);
  assert.ok(X.fromJson(nestedText(X.MAX_DEPTH - 1, JSON.stringify(el("a", {}, [el("b"), el("b")])))));
  // A tree with no root name asked for takes any root the reader could make.
  assert.ok(X.fromJson(treeText(el("svg", { viewBox: "0 0 1 1" }))));
});
