// The markup of the first drawing, without a browser: the outlines of the
// map's regions taken only when they hold nothing but path letters, numbers
// and separators.
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const vm = require("node:vm");
const world = require("./support/world.js");

// The player's base and the placemark part in a page as little as they need.
function runPlayer() {
  const page = {
    document: { currentScript: { src: "http://127.0.0.1/olvanta/olvanta-base.js" }, baseURI: "http://127.0.0.1/index.htm" },
    location: { protocol: "http:" },
    URL,
  };
  page.window = page;
  const context = vm.createContext(page);
  vm.runInContext(world.joinedBase(), context, { filename: "olvanta-base.js" });
  const part = path.join(world.DATA, "Files", "olvanta-placemark.js");
  vm.runInContext(fs.readFileSync(part, "utf8"), context, { filename: "olvanta-placemark.js" });
  return context.Olvanta;
}

const O = runPlayer();

// A Player of the map folder "olvanta/" with the document `xml`, not drawn.
function player(xml, sizes) {
  const p = Object.create(O.map.Player.prototype);
  p.base = "olvanta/";
  p.sizes = Object.assign(Object.create(null), sizes || {});
  p.items = [];
  p.project = O.document.readProject(O.xml.parse(xml));
  return p;
}

// The characters of an outline: the path commands, digits, exponents,
// signs, points, commas and blanks.
const OUTLINE = "MmZzLlHhVvCcSsQqTtAa0123456789eE.,+- \t\r\n";

test("a region's outline is drawn only when it holds the characters of path data, whatever else it holds", () => {
  const doc = world.project([world.land("AA", "Aland", "FF0000", "00FF00")]);
  const drawn = (d) => {
    const p = player(doc);
    p.mapW = 100;
    p.mapH = 100;
    const svg = { name: "svg", attrs: {}, text: "", kids: [{ name: "path", attrs: { "data-land": "AA", d, fill: "#EEEEEE" }, kids: [], text: "" }] };
    return /<path /.test(p.landMarkup({ svg }));
  };
  for (let c = 0; c < 0x250; c++) {
    const ch = String.fromCharCode(c);
    assert.equal(drawn("M0 0L" + ch + "1 1"), OUTLINE.includes(ch), `character ${c}`);
  }
  const cases = [
    ["M10 20L30 40Z", true], ["m1.5e-3,2E+4 h-1 v1 c1 2 3 4 5 6 s1 2 3 4 q1 2 3 4 t1 2 a1 1 0 0 1 2 2z", true], ["", true],
    ["M0 0\" onload=\"x", false], ["M0 0<script>", false], ["M0 0&amp;", false], ["M0 0L1 1\u2028", false],
    ["M0 0 B1 1", false], ["M0 0 x1", false], ["M0 0 Ł1", false],
  ];
  for (const [d, expected] of cases) assert.equal(drawn(d), expected, d);
});
