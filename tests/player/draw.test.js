// The markup of the first drawing, without a browser: placemarks as
// pictures or groups with their size, place, hand and label, written with
// two decimals, and what the placemarks of one look share made again when
// their picture's size comes; the outlines of the map's regions taken only
// when they hold nothing but path letters, numbers and separators.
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
  runPlayer.page = page;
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

const DOT = "olvanta/icons/standard/dot_blue.png";

// A placemark of the document; `data` its data elements as XML text.
function placemark(x, y, data) {
  return `<point id="1" x="${x}" y="${y}" categoryid="0">${data || ""}</point>`;
}

const icon = (file) => `<data id="pointtype" value="icons/standard/${file}"/>`;
const scale = (v) => `<data id="scale" value="${v}"/>`;
const angle = (v) => `<data id="angle" value="${v}"/>`;
const urlClick = (src) => `<data id="pointclick" type="url"><url src="${src}" target="_blank"/></data>`;
const label = (text, pos) => `<data id="labeltxt" position="${pos}"><![CDATA[${text}]]></data>`;

// The elements of markup as [tag, {attribute: value}], in order.
function elements(markup) {
  return Array.from(markup.matchAll(/<([a-z]+)((?:\s+[a-z-]+="[^"]*")*)\s*\/?>/g), (m) =>
    [m[1], Object.fromEntries(Array.from(m[2].matchAll(/([a-z-]+)="([^"]*)"/g), (a) => [a[1], a[2]]))]);
}

// Each placemark of `xml` built as the map builds it, in order.
function built(p) {
  return Array.from(p.project.overlays, (item, index) => O.map.kinds.point.build(p, item, index));
}

test("placemarks: a picture or a group at their place, their size, hand and label, numbers with two decimals", () => {
  // (a Flash icon is read as no picture)
  const sized = { [DOT]: [16, 16], "olvanta/icons/standard/pin_red.png": [20, 32], "olvanta/icons/standard/dot_red.swf": null };
  const cases = [
    ["upright picture at its middle", placemark("500.41", "179.30", icon("dot_blue.png")),
      [["image", { class: "olv-point", "data-olv": "0", href: DOT, x: "492.41", y: "171.3", width: "16", height: "16" }]]],
    ["a sum written short", placemark("223.69", "34.76", icon("dot_blue.png")),
      [["image", { class: "olv-point", "data-olv": "0", href: DOT, x: "215.69", y: "26.76", width: "16", height: "16" }]]],
    ["scaled by its own size", placemark("100", "-50.5", icon("pin_red.png") + scale("150")),
      [["image", { class: "olv-point", "data-olv": "0", href: "olvanta/icons/standard/pin_red.png", x: "85", y: "-74.5",
        width: "30", height: "48" }]]],
    ["a third of its size, to the hundredth", placemark("10", "10", icon("dot_blue.png") + scale("33.3333")),
      [["image", { class: "olv-point", "data-olv": "0", href: DOT, x: "7.33", y: "7.33", width: "5.33", height: "5.33" }]]],
    ["turned: a group at its place, the picture about its middle", placemark("40.1", "60.2", icon("dot_blue.png") + angle("30")),
      [["g", { class: "olv-point", "data-olv": "0", transform: "translate(40.1 60.2)" }],
        ["image", { href: DOT, x: "-8", y: "-8", width: "16", height: "16", transform: "rotate(30)" }]]],
    ["an icon that is no picture is a mark", placemark("5", "6", icon("dot_red.swf") + scale("50")),
      [["g", { class: "olv-point", "data-olv": "0", transform: "translate(5 6)" }],
        ["circle", { r: "3", fill: "#D22B2B", stroke: "#FFFFFF", "stroke-width": "1" }]]],
    ["an icon outside the map folder is a mark", placemark("5", "6", '<data id="pointtype" value="../evil.png"/>'),
      [["g", { class: "olv-point", "data-olv": "0", transform: "translate(5 6)" }],
        ["circle", { r: "6", fill: "#D22B2B", stroke: "#FFFFFF", "stroke-width": "2" }]]],
    ["a link shows the hand", placemark("1", "2", icon("dot_blue.png") + urlClick("https://example.com/")),
      [["image", { class: "olv-point", "data-olv": "0", href: DOT, x: "-7", y: "-6", width: "16", height: "16", style: "cursor:pointer" }]]],
    ["no address, no hand", placemark("1", "2", icon("dot_blue.png") + urlClick("")),
      [["image", { class: "olv-point", "data-olv": "0", href: DOT, x: "-7", y: "-6", width: "16", height: "16" }]]],
    ["a script is no link", placemark("1", "2", icon("dot_blue.png") + urlClick("javascript:alert(1)")),
      [["image", { class: "olv-point", "data-olv": "0", href: DOT, x: "-7", y: "-6", width: "16", height: "16" }]]],
    ["an info box shows the hand", placemark("1", "2", icon("dot_blue.png") +
      '<data id="pointclick" type="infobox"><infobox><iboxtxt><![CDATA[Hi]]></iboxtxt></infobox></data>'),
    [["image", { class: "olv-point", "data-olv": "0", href: DOT, x: "-7", y: "-6", width: "16", height: "16", style: "cursor:pointer" }]]],
    ["an info box click without its box does nothing", placemark("1", "2", icon("dot_blue.png") + '<data id="pointclick" type="infobox"/>'),
      [["image", { class: "olv-point", "data-olv": "0", href: DOT, x: "-7", y: "-6", width: "16", height: "16" }]]],
  ];
  for (const [what, xml, expected] of cases) {
    const p = player(world.project([], "", xml), sized);
    const [r] = built(p);
    assert.deepEqual(elements(r.svg), expected, what);
    assert.equal(r.html, "", what);
  }

  const labels = [
    ["right of the icon by default", "3", "left:511.41px;top:179.3px;transform:translate(0,-50%)"],
    ["above", "0", "left:500.41px;top:169.3px;transform:translate(-50%,-100%)"],
    ["left", "2", "left:489.41px;top:179.3px;transform:translate(-100%,-50%)"],
    ["anything else is right", "x", "left:511.41px;top:179.3px;transform:translate(0,-50%)"],
  ];
  for (const [what, pos, style] of labels) {
    const p = player(world.project([], "", placemark("500.41", "179.30", icon("dot_blue.png") + label("<b>Here</b>", pos))), sized);
    const [r] = built(p);
    assert.deepEqual(elements(r.html), [["div", { class: "olv-placemark-label", style, "data-olv": "0" }], ["b", {}]], what);
  }
});

test("placemarks of one look share its markup; each keeps its own place, hand and mark, and a late picture takes its size", () => {
  const doc = world.project([], "", [
    placemark("10", "20", icon("dot_blue.png") + urlClick("page.htm")),
    placemark("30", "40", icon("dot_blue.png") + urlClick("javascript:x")),
    placemark("50", "60", icon("dot_blue.png") + scale("200")),
    placemark("70", "80", icon("dot_blue.png") + scale("200") + angle("90")),
    placemark("90", "100", icon("pin_red.png")),
  ].join(""));
  const p = player(doc, { [DOT]: [16, 16] });
  const first = built(p).map((r) => elements(r.svg));
  assert.deepEqual(first, [
    [["image", { class: "olv-point", "data-olv": "0", href: DOT, x: "2", y: "12", width: "16", height: "16", style: "cursor:pointer" }]],
    [["image", { class: "olv-point", "data-olv": "1", href: DOT, x: "22", y: "32", width: "16", height: "16" }]],
    [["image", { class: "olv-point", "data-olv": "2", href: DOT, x: "34", y: "44", width: "32", height: "32" }]],
    [["g", { class: "olv-point", "data-olv": "3", transform: "translate(70 80)" }],
      ["image", { href: DOT, x: "-16", y: "-16", width: "32", height: "32", transform: "rotate(90)" }]],
    // Its size is not known yet: a first size, and the scale to take its own with.
    [["image", { class: "olv-point", "data-olv": "4", href: "olvanta/icons/standard/pin_red.png", x: "82", y: "92",
      width: "16", height: "16", "data-late": "1" }]],
  ]);
  assert.equal(p.latePictures, true);

  // Drawn again (as the edit handles draw an item) once the picture has come.
  p.sizes["olvanta/icons/standard/pin_red.png"] = [20, 32];
  p.latePictures = false;
  const again = O.map.kinds.point.build(p, p.project.overlays[4], null, [100, 100]);
  assert.deepEqual(elements(again.svg), [["image", { class: "olv-point", href: "olvanta/icons/standard/pin_red.png",
    x: "90", y: "84", width: "20", height: "32" }]]);
  assert.equal(p.latePictures, false);
  // A picture that never came is a mark.
  p.sizes[DOT] = null;
  assert.deepEqual(elements(O.map.kinds.point.build(p, p.project.overlays[0], 0).svg), [
    ["g", { class: "olv-point", "data-olv": "0", transform: "translate(10 20)", style: "cursor:pointer" }],
    ["circle", { r: "6", fill: "#D22B2B", stroke: "#FFFFFF", "stroke-width": "2" }]]);
});

test("a placemark's picture is its icon's, the standard one when it names none, and none outside the map folder", () => {
  const doc = world.project([], "", [
    placemark("1", "1", icon("dot_blue.png")), placemark("2", "2", icon("dot_blue.png")),
    placemark("3", "3"), placemark("4", "4", '<data id="pointtype" value="/etc/x.png"/>'),
  ].join(""));
  const p = player(doc);
  const asked = Array.from(p.project.overlays, (item) => Array.from(O.map.kinds.point.pictures(item, p)));
  assert.deepEqual(asked, [[DOT], [DOT], ["olvanta/icons/standard/dot_red.swf"], []]);
});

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

test("regions: their own colour, else the map file's fill as a colour, and the mark of a link where they have one", () => {
  const doc = world.project([
    world.land("AA", "A", "", "00FF00", "https://example.com/a"),
    world.land("BB", "B", "", "00FF00", "javascript:alert(1)"),
    world.land("CC", "C", "ff8000", "00FF00", "page.htm"),
    world.land("DD", "D", "", "00FF00", ""),
  ]);
  const p = player(doc);
  p.mapW = 100;
  p.mapH = 100;
  const path = (land, fill) => ({ name: "path", attrs: Object.assign({ d: "M0 0L1 1", fill }, land ? { "data-land": land } : {}), kids: [], text: "" });
  const svg = { name: "svg", attrs: {}, text: "", kids: [
    path("AA", "#abc"), path("BB", "#abc"), path("CC", "#abc"), path("DD", "url(#evil)"), path(null, "url(#evil)"),
    path(null, "Navy"), path(null, "#ABCDEF"), path("DD", "#abc"), path("AA", "red;x"), path(null, undefined), path(null, "undefined"),
  ] };
  const drawn = elements(p.landMarkup({ svg })).map(([, a]) => [a["data-land"] || "-", a.fill, a.class || "-"]);
  assert.deepEqual(drawn, [
    ["AA", "#AABBCC", "olv-land olv-link"], ["BB", "#AABBCC", "olv-land"], ["CC", "#FF8000", "olv-land olv-link"],
    ["DD", "#DDDDDD", "olv-land"], ["-", "#DDDDDD", "-"], ["-", "navy", "-"], ["-", "#ABCDEF", "-"], ["DD", "#AABBCC", "olv-land"],
    ["AA", "#DDDDDD", "olv-land olv-link"], ["-", "#DDDDDD", "-"], ["-", "undefined", "-"],
  ]);
});

// The elements of overlays looked up while the page is idle: a piece at a
// time within the idle time the browser gives, the rest at once for whoever
// needs them, each element once.
test("the overlays' elements are looked up in the page's idle time, a piece at a time, and at once when needed", () => {
  const page = runPlayer.page;
  const el = (index) => ({ index, getAttribute: (name) => (name === "data-olv" ? String(index) : null) });
  // Items 0..299 each with a mark in the overlay group; item 7 also with a label in the layer.
  const drawn = () => {
    const p = Object.create(O.map.Player.prototype);
    p.items = Array.from({ length: 300 }, () => ({}));
    const marks = p.items.map((it, i) => el(i));
    const labels = [el(7)];
    p.overlayGroup = { querySelectorAll: () => marks };
    p.layer = { querySelectorAll: () => labels };
    p.marked = false;
    return p;
  };
  const wanted = (p) => p.items.map((it, i) => (it.els || []).map((e) => e.index).join() === (i === 7 ? "7,7" : String(i)));
  const waiting = [];
  page.requestIdleCallback = (fn) => waiting.push(fn);
  // An idle time that ends after `looks` looks at it.
  const idle = (looks) => ({ timeRemaining: () => (looks-- > 0 ? 5 : 0) });
  try {
    // [what, the idle times given one after the other, elements found after each]
    const cases = [
      ["time enough", [idle(10)], [301]],
      ["no time at first, then enough", [idle(0), idle(10)], [0, 301]],
      ["time for one piece each (the layer's labels a piece of their own)", [idle(1), idle(1), idle(1), idle(1)], [128, 256, 300, 301]],
    ];
    for (const [what, times, found] of cases) {
      const p = drawn();
      waiting.length = 0;
      times.forEach((time, k) => {
        if (k === 0) p.findMarked(time);
        else {
          assert.equal(waiting.length, 1, `${what}: the rest waits for the next idle time`);
          waiting.shift()(time);
        }
        const count = p.items.reduce((n, it) => n + (it.els || []).length, 0);
        assert.equal(count, found[k], `${what}: found after idle time ${k + 1}`);
      });
      assert.equal(waiting.length, 0, what);
      assert.equal(p.marked, true, what);
      assert.ok(wanted(p).every(Boolean), what);
    }
    // A look-up under way is ended by whoever needs an overlay's elements;
    // the idle time that comes after it finds nothing more to do.
    const p = drawn();
    waiting.length = 0;
    p.findMarked(idle(1));
    assert.equal(p.elementsOf(p.items[299]).map((e) => e.index).join(), "299");
    assert.ok(wanted(p).every(Boolean));
    waiting.shift()(idle(10));
    assert.ok(wanted(p).every(Boolean), "no element twice");
    // A map drawn again starts its own look-up; the old one's next idle time does nothing.
    const q = drawn();
    waiting.length = 0;
    q.findMarked(idle(1));
    q.marked = false;
    waiting.shift()(idle(10));
    assert.equal(q.marked, false);
  } finally {
    delete page.requestIdleCallback;
  }
});

// The size of a picture, which the first drawing waits for: taken from a
// picture the browser already holds whole as soon as it is asked for
// again, without waiting for its load event; a picture still coming, a
// broken one and one of no size of its own are told by their events.
test("a picture's size is taken when it is asked for again and the browser holds it, else from its events", async () => {
  const page = runPlayer.page;
  const made = [];
  page.Image = class {
    constructor() {
      this.complete = false;
      this.naturalWidth = 0;
      this.naturalHeight = 0;
      made.push(this);
    }
    decode() { return Promise.resolve(); }
  };
  // How soon a promise is kept: "now" within the microtasks after it is asked for.
  const when = async (promise) => {
    let got;
    promise.then((v) => { got = { v: v && Array.from(v) }; });
    for (let k = 0; k < 5; k++) await null;
    return got;
  };
  try {
    // [what, state of the picture when asked for again, the event it gets after, size got at once, size got after]
    const cases = [
      ["held whole", { complete: true, naturalWidth: 20, naturalHeight: 32 }, null, [20, 32], [20, 32]],
      ["still coming", {}, "load", undefined, [20, 32]],
      ["broken", { complete: true }, "error", undefined, null],
      ["held, of no size of its own", { complete: true }, "load", undefined, [0, 0]],
    ];
    for (const [what, state, event, atOnce, after] of cases) {
      const p = player("<zariroviz/>");
      made.length = 0;
      const first = p.loadImage("olvanta/icons/a.png");
      assert.equal(made.length, 1, what);
      const img = made[0];
      assert.equal(img.src, "olvanta/icons/a.png", what);
      assert.equal(await when(first), undefined, `${what}: nothing is known while the picture is coming`);
      Object.assign(img, state);
      const again = p.loadImage("olvanta/icons/a.png");
      assert.equal(made.length, 1, `${what}: each picture is asked for once`);
      const got = await when(again);
      assert.deepEqual(got && got.v, atOnce, `${what}: at once`);
      if (event === "load") {
        img.naturalWidth = after[0];
        img.naturalHeight = after[1];
        img.complete = true;
        img.onload();
      } else if (event === "error") img.onerror();
      assert.deepEqual((await when(again)).v, after, `${what}: in the end`);
      const size = () => p.sizes["olvanta/icons/a.png"] && Array.from(p.sizes["olvanta/icons/a.png"]);
      assert.deepEqual(size(), after, what);
      // (an event after the size was taken changes nothing)
      img.naturalWidth = 99;
      img.onload();
      assert.deepEqual(size(), after, what);
    }
    // A picture held whole when first asked for is taken at once.
    const p = player("<zariroviz/>");
    page.Image = class {
      set src(v) { this.complete = true; this.naturalWidth = 9; this.naturalHeight = 7; }
    };
    assert.deepEqual((await when(p.loadImage("olvanta/b.png"))).v, [9, 7]);
  } finally {
    delete page.Image;
  }
});
