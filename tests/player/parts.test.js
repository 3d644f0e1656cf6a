// The player's base file as the program joins it: its parts run in their
// order, add no names to the page but the player's own, and the map's Player
// has every method that its parts and the overlay kinds call on it, each
// made by one part only (the parts are plain files: a method left out or
// made twice would only show when a map needs it, and a drawing step that
// fails is left out of the map without a word).
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const vm = require("node:vm");
const world = require("./support/world.js");

const FILES = path.join(world.DATA, "Files");
const source = (name) => fs.readFileSync(path.join(FILES, name), "utf8");

// A page as little as the base needs to run: the folder its script came from.
function runBase() {
  const page = {
    document: { currentScript: { src: "http://127.0.0.1/olvanta/olvanta-base.js" }, baseURI: "http://127.0.0.1/index.htm" },
    location: { protocol: "http:" },
  };
  page.window = page;
  const context = vm.createContext(page);
  const before = Object.keys(context);
  vm.runInContext(world.joinedBase(), context, { filename: "olvanta-base.js" });
  return { added: Object.keys(context).filter((k) => !before.includes(k)).sort(), O: context.Olvanta };
}

// Each match of `re`'s first group in `text`.
const all = (re, text) => Array.from(text.matchAll(re), (m) => m[1]);

test("the base parts run in their order and add only the player's names to the page", () => {
  const { added, O } = runBase();
  assert.deepEqual(added, ["Olvanta", "OlvantaTwin"]);
  assert.deepEqual(Object.keys(O).sort(), ["css", "document", "files", "map", "safe", "text", "view", "xml"]);
  assert.equal(typeof O.map.play, "function");
});

test("the map's Player has every method called on it, each made by one part", () => {
  const { O } = runBase();
  const proto = O.map.Player.prototype;
  const mapParts = world.BASE_PARTS.filter((p) => /^olvanta-map(-[a-z]+)?\.js$/.test(p));
  assert.equal(mapParts[0], "olvanta-map.js", "the map runs before the parts that add to it");
  const kindParts = fs.readdirSync(FILES).filter((f) => /^olvanta-[a-z]+\.js$/.test(f) && !world.BASE_PARTS.includes(f) &&
    f !== "olvanta-player.js");
  assert.ok(kindParts.includes("olvanta-placemark.js") && kindParts.includes("olvanta-legend.js"), kindParts.join(" "));

  const madeBy = new Map();
  for (const part of mapParts) {
    for (const name of all(/\bPlayer\.prototype\.(\w+) = function/g, source(part))) {
      assert.ok(!madeBy.has(name), `${name} made by ${madeBy.get(name)} and ${part}`);
      madeBy.set(name, part);
    }
  }
  assert.deepEqual(Object.keys(proto).sort(), Array.from(madeBy.keys()).sort());

  const called = new Set();
  for (const part of mapParts) {
    const text = source(part);
    // this.x(...), self.x(...), and drawing steps run as guard(this.x, this)
    for (const re of [/\b(?:this|self)\.(\w+)\(/g, /\bguard\((?:this|self)\.(\w+),/g, /new Player\(\w+\)\.(\w+)\(/g]) {
      all(re, text).forEach((name) => called.add(name));
    }
  }
  // The kinds call the Player they draw for as `player`, a legend's elements as `this`.
  for (const part of kindParts) all(/\b(?:player|this)\.(\w+)\(/g, source(part)).forEach((name) => called.add(name));
  for (const name of ["load", "draw", "drawTitle", "startEdit", "contents", "legendBox"]) assert.ok(called.has(name), name);
  for (const name of called) assert.equal(typeof proto[name], "function", `Player.${name} is called but no part makes it`);
});
