// The view arithmetic and the edit gestures of the map player: what each
// gesture sends, in map pixels whatever the zoom.
const test = require("node:test");
const assert = require("node:assert/strict");
const { View, Editor } = require("../../data/Files/olvanta-view.js");

const near = (a, b, msg) => a.forEach((v, i) => assert.ok(Math.abs(v - b[i]) < 1e-6, `${msg}: ${a} vs ${b}`));

test("view: fitted map, screen and map points, zoom about a point, pan kept in the map", () => {
  const v = new View(800, 386, 400, 400, false);
  assert.equal(v.scale(), 0.5);
  near(v.toScreen(0, 0), [0, 200 - 96.5], "top-left of the fitted map");
  near(v.toMap(200, 200), [400, 193], "box centre is map centre");
  near(v.currentZoom(), [400, 193, 100, 0, 193 - 400], "whole map");

  v.zoomTo(400, 100, 200);  // the map point under (100, 200) stays there
  near(v.toMap(100, 200), [200, 193], "anchor kept");
  assert.equal(v.zoom, 400);
  v.panBy(-10000, 0);  // far right: the map's right edge stops at the box's
  near(v.toScreen(800, 193).slice(0, 1), [400], "right edge");
  v.zoomTo(10);
  assert.equal(v.zoom, 100, "never below the whole map");
  near([v.cx, v.cy], [400, 193], "recentred");

  const s = new View(800, 386, 300, 200, true);
  assert.equal(s.scale(), 1, "noScale shows the map at its own size");
  s.centerOn(100, 100, 100);
  near([s.cx, s.cy], [150, 100], "kept inside the map");
});

test("view: the currentzoom numbers restore the same view", () => {
  const a = new View(800, 386, 640, 480, false);
  a.zoomTo(250, 100, 120);
  a.panBy(30, -12);
  const [ccx, ccy, ccz] = a.currentZoom();
  const b = new View(800, 386, 640, 480, false);
  b.centerOn(ccx, ccy, ccz);
  near(b.currentZoom(), a.currentZoom(), "restored");
});

// Each gesture as [event, x, y] in map pixels; the messages sent on the way.
function play(type, coords, gestures, tol = 5) {
  const e = new Editor(type, coords);
  const sent = [];
  let taken = false;
  for (const [ev, x, y] of gestures) {
    let m = null;
    if (ev === "down") taken = e.down([x, y], tol);
    else if (ev === "move") e.move([x, y]);
    else if (ev === "up") m = taken ? e.up([x, y]) : null;
    else if (ev === "click") m = e.click([x, y], tol);
    else if (ev === "dbl") m = e.dblclick([x, y]);
    if (m) sent.push(m.join(" "));
  }
  return sent;
}

test("edit gestures send the contract's messages", () => {
  const cases = [
    ["point: click", "point", null, [["down", 12.3456, 67.8], ["click", 12.3456, 67.8]], ["point 12.35,67.80"]],
    ["point: drag the shown item", "point", [100, 100],
      [["down", 102, 101], ["move", 152, 121], ["up", 152, 121]], ["point 150.00,120.00"]],
    ["txtlabel: click", "txtlabel", null, [["down", 5, 6], ["click", 5, 6]], ["txtlabel 5.00,6.00"]],
    ["logo: click", "logo", [1, 1], [["down", 50, 60], ["click", 50, 60]], ["logo 50.00,60.00"]],
    ["line: drag start to end", "line", null,
      [["down", 10, 20], ["move", 50, 50], ["up", 110, 120]], ["line 10.00,20.00,110.00,120.00"]],
    ["line: a click draws nothing", "line", null, [["down", 10, 20], ["up", 10, 20]], []],
    ["line: drag an end", "line", [0, 0, 100, 100], [["down", 99, 99], ["up", 199, 149]], ["line 0.00,0.00,200.00,150.00"]],
    ["curve: new, control point in the middle", "curve", null,
      [["down", 0, 0], ["up", 100, 50]], ["curve 0.00,0.00,100.00,50.00,50.00,25.00"]],
    ["curve: drag the control point", "curve", [0, 0, 100, 0, 50, 0],
      [["down", 50, 1], ["up", 50, 80]], ["curve 0.00,0.00,100.00,0.00,50.00,79.00"]],
    ["rectangle: corner to corner, any direction", "region_rect", null,
      [["down", 300, 200], ["up", 100, 50]], ["region_rect 100.00,50.00,300.00,200.00"]],
    ["rectangle: drag a corner", "region_rect", [10, 10, 50, 50],
      [["down", 50, 50], ["up", 80, 70]], ["region_rect 10.00,10.00,80.00,70.00"]],
    ["circle: centre to rim", "region_circle", null,
      [["down", 100, 100], ["up", 130, 140]], ["region_circle 100.00,100.00,50.00"]],
    ["circle: drag the centre", "region_circle", [100, 100, 20],
      [["down", 100, 100], ["up", 200, 150]], ["region_circle 200.00,150.00,20.00"]],
    ["polygon: clicks, double click ends", "region_poly", null,
      [["click", 0, 0], ["click", 100, 0], ["click", 100, 100], ["click", 100, 100], ["dbl", 100, 100]],
      ["region_poly 0.00,0.00,100.00,0.00,100.00,100.00"]],
    ["polygon: two points are not enough", "region_poly", null,
      [["click", 0, 0], ["click", 100, 0], ["click", 100, 0], ["dbl", 100, 0]], []],
    ["path: two points are enough", "path", null,
      [["click", 0, 0], ["click", 50, 50], ["dbl", 50, 50]], ["path 0.00,0.00,50.00,50.00"]],
    ["path: drag a point of the shown path", "path", [0, 0, 50, 50, 100, 0],
      [["down", 51, 49], ["up", 60, 70]], ["path 0.00,0.00,59.00,71.00,100.00,0.00"]],
    ["path: a click after it starts a new one", "path", [0, 0, 50, 50],
      [["click", 200, 200], ["click", 300, 300], ["dbl", 300, 300]], ["path 200.00,200.00,300.00,300.00"]],
    ["legend: no position to send", "legend", null, [["down", 5, 5], ["click", 5, 5]], []],
  ];
  for (const [name, type, coords, gestures, expected] of cases) {
    assert.deepEqual(play(type, coords, gestures), expected, name);
  }
});

test("edit gestures: presses away from the item are left to panning", () => {
  for (const type of ["point", "txtlabel", "logo", "region_poly", "path", "legend"]) {
    assert.equal(new Editor(type, null).down([5, 5], 3), false, type);
  }
  for (const type of ["line", "curve", "region_rect", "region_circle"]) {
    assert.equal(new Editor(type, null).down([5, 5], 3), true, type);
  }
  const shown = new Editor("point", [10, 10]);
  assert.equal(shown.down([12, 12], 3), true, "the shown placemark is dragged");
});
