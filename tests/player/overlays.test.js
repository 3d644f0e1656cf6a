// Labels, images, custom regions and legends in the map player: the anchor
// cell of a legend, which stored item gives way to the one being edited, and
// regions drawn with the mouse going back and forth unchanged.
const test = require("node:test");
const assert = require("node:assert/strict");
const { Editor, anchorCell, editedOverlay } = require("../../data/Files/olvanta-view.js");
const { parseFlashVars, parseCoords } = require("../../data/Files/olvanta-text.js");

test("anchor cells: 1 to 9, anything else the fallback cell", () => {
  const cases = [
    ["1", 9, [0, 0]], ["3", 9, [2, 0]], ["5", 9, [1, 1]], [" 7 ", 9, [0, 2]], ["9", 1, [2, 2]], [4, null, [0, 1]],
    ["0", 9, [2, 2]], ["12", 9, [2, 2]], ["x", 9, [2, 2]], ["", 9, [2, 2]], [null, 9, [2, 2]], ["2.5", 9, [2, 2]],
    ["-1", 1, [0, 0]], ["0", null, null], ["10", undefined, null],
  ];
  for (const [text, fallback, expected] of cases) assert.deepEqual(anchorCell(text, fallback), expected, `${text} / ${fallback}`);
});

const stored = [
  { kind: "ctxtlabel", id: "1", at: [120.5, 80] },
  { kind: "ctxtlabel", id: "2", at: [10, 20] },
  { kind: "maplogo", id: "1", at: [10, 20] },
  { kind: "point", id: "1", at: [10, 20] },
  { kind: "region", id: "1", type: "rect", at: null },
  { kind: "region", id: "1", type: "circle", at: null },
  { kind: "path", id: "1", at: null },
  { kind: "legend", id: "1", at: null },
  { kind: "ctxtlabel", id: "3", at: [10, 20] },
  { kind: "curve", id: "1", at: [1, 2, 3, 4, 5, 6] },
];

test("the stored copy of the item being edited", () => {
  const cases = [
    ["label by the position it is edited at", "txtlabel", "txtlabelCoord=120.50,80.00", 0],
    ["the first label at that position", "txtlabel", "txtlabelCoord=10.00,20.00", 1],
    ["numbers compare, not texts", "txtlabel", "txtlabelCoord=120.5,80", 0],
    ["image by its position, not the label there", "logo", "logoCoord=10.00,20.00&logoSize=80,40", 2],
    ["placemark by its position", "point", "pointCoord=10.00,20.00", 3],
    ["a new label has none", "txtlabel", "", -1],
    ["a new image has only its size", "logo", "logoSize=50,50", -1],
    ["no label at that position", "txtlabel", "txtlabelCoord=1.00,1.00", -1],
    ["an unreadable key tells none", "txtlabel", "txtlabelCoord=a,b", -1],
    ["an id, when given, wins over the position", "txtlabel", "txtlabelCoord=10.00,20.00&em_objectid=3", 8],
    ["rectangle 1, not circle 1", "region_circle", "regionCoord=1,2,3&em_objectid=1", 5],
    ["rectangle 1", "region_rect", "regionCoord=1,2,3,4&em_objectid=1", 4],
    ["no polygon 1", "region_poly", "regionCoord=1,2,3,4,5,6&em_objectid=1", -1],
    ["path by id", "path", "pathCoord=1,2,3,4&em_objectid=1", 6],
    ["a region without id is new", "region_rect", "regionCoord=1,2,3,4", -1],
    ["legends are never hidden", "legend", "em_objectid=1", -1],
    ["a curve by its three points", "curve", "curveCoord=1.00,2.00,3.00,4.00,5.00,6.00", 9],
    ["a curve elsewhere", "curve", "curveCoord=1,2,3,4,5,7", -1],
    ["a curve key of another length tells none", "curve", "curveCoord=1,2,3,4,5,6,7,8", -1],
  ];
  for (const [what, type, vars, expected] of cases) {
    assert.equal(editedOverlay(type, parseFlashVars(vars), stored), expected, what);
  }
});

// The user draws with the mouse; the editor stores the message's text; the
// panel is started again with it, and a press and release on a handle that
// does not move sends the same text back.
function drawn(type, gestures) {
  const e = new Editor(type, null);
  let sent = null;
  let taken = false;
  for (const [ev, x, y] of gestures) {
    if (ev === "down") taken = e.down([x, y], 5);
    else if (ev === "up" && taken) sent = e.up([x, y]) || sent;
    else if (ev === "click") e.click([x, y], 5);
    else if (ev === "dbl") sent = e.dblclick() || sent;
  }
  return sent;
}

function resent(type, text, handle) {
  const key = parseFlashVars("regionCoord=" + text).regionCoord;
  const e = new Editor(type, parseCoords(key, 2), key);
  assert.equal(e.down(handle, 5), true, `${type}: the handle at ${handle} is taken`);
  return e.up(handle);
}

test("regions drawn with the mouse go back unchanged when not moved", () => {
  const cases = [
    ["region_rect", [["down", 300.25, 200.5], ["move", 200, 100], ["up", 100.125, 50.75]], [100.13, 50.75]],
    ["region_circle", [["down", 100, 100], ["up", 130.3, 140.9]], [100, 100]],
    ["region_poly", [["click", 10.333, 10], ["click", 110, 10.5], ["click", 60, 90], ["dbl", 60, 90]], [110, 10.5]],
  ];
  for (const [type, gestures, handle] of cases) {
    const first = drawn(type, gestures);
    assert.ok(first && first[0] === type, `${type} drawn`);
    const again = resent(type, first[1], handle);
    assert.deepEqual(again, first, `${type}: ${first[1]} re-emitted as it was`);
  }
});

test("foreign region coordinates never break the editor", () => {
  const foreign = ["", "a,b,c,d", "1,2,3", "1,2,3,4,5", "1e400,2,3,4", ",,,", "\"1\",2,3,4", "-5,-5,-1,-1", "NaN,1,2,3"];
  for (const type of ["region_rect", "region_circle", "region_poly"]) {
    for (const text of foreign) {
      const e = new Editor(type, parseCoords(text, 2), text);
      assert.doesNotThrow(() => {
        e.down([1, 1], 5);
        e.move([3, 3]);
        e.up([3, 3]);
        e.click([4, 4], 5);
        e.dblclick();
        e.shape();
      }, `${type}: ${text}`);
    }
  }
});
