// Lines, curves and paths in the map player's edit mode: a path drawn with
// the mouse goes out as a coordinate text, comes back as pathCoord and goes
// out again unchanged while it is not moved; foreign texts never break it.
const test = require("node:test");
const assert = require("node:assert/strict");
const T = require("../../data/Files/olvanta-text.js");
const { Editor } = require("../../data/Files/olvanta-view.js");

// The program's encoding of a FlashVars value: "%", "&" and "=".
const encode = (v) => v.replace(/%/g, "%25").replace(/&/g, "%26").replace(/=/g, "%3D");

// The edit panel as the player starts it from its FlashVars.
function editorFor(flashVars) {
  const vars = T.parseFlashVars(flashVars);
  const key = { path: "pathCoord", curve: "curveCoord", region_poly: "regionCoord" }[vars.editmodetype];
  return { vars, editor: new Editor(vars.editmodetype, T.parseCoords(vars[key], 2), vars[key]) };
}

test("numbers go out with two decimals, ties away from zero as the program writes them", () => {
  const cases = [
    [12.3456, "12.35"], [67.8, "67.80"], [0.625, "0.63"], [-0.625, "-0.63"], [2.675, "2.68"], [1.005, "1.01"],
    [0.004999, "0.00"], [0.005, "0.01"], [99.995, "100.00"], [-0.001, "0.00"], [-0, "0.00"], [400, "400.00"],
    [-12.344, "-12.34"], [185.875, "185.88"], [1e-7, "0.00"], [1e21, "1000000000000000000000.00"],
  ];
  for (const [n, text] of cases) assert.equal(T.formatNumber(n), text, String(n));
});

test("a drawn path comes back through pathCoord and goes out byte-identical", () => {
  // Drawn with clicks and a double click, at map points of any precision.
  const drawn = new Editor("path", null);
  for (const p of [[10.004, 20.5], [123.456, 78.9], [300.125, 40]]) drawn.click(p, 1);
  const [command, coords] = drawn.dblclick();
  assert.equal(command, "path");
  assert.equal(coords, "10.00,20.50,123.46,78.90,300.13,40.00");

  // Stored as it came, handed back encoded with its id, shown again.
  const flashVars = "datasource=project.xml&posmode=true&editmode=true&editmodetype=path" +
    "&pathCoord=" + encode(coords) + "&em_objectid=3";
  const { vars, editor } = editorFor(flashVars);
  assert.equal(vars.em_objectid, "3");
  assert.deepEqual(editor.shape().pts, [[10, 20.5], [123.46, 78.9], [300.13, 40]]);
  // A press on a point released where it was: the same text again.
  assert.equal(editor.down([123.46, 78.9], 5), true);
  assert.deepEqual(editor.up([123.46, 78.9]), ["path", coords]);
  // Dragged: the new course.
  editor.down([300.13, 40], 5);
  assert.deepEqual(editor.up([310, 45]), ["path", "10.00,20.50,123.46,78.90,310.00,45.00"]);
  // Dragged back where it was: the text as received.
  editor.down([310, 45], 5);
  assert.deepEqual(editor.up([300.13, 40]), ["path", coords]);
});

test("a course written with other decimals goes back as written while not moved", () => {
  const text = "1.5, 2 ,30.125,40";
  const { editor } = editorFor("editmode=true&editmodetype=path&pathCoord=" + encode(text));
  editor.down([1.5, 2], 3);
  assert.deepEqual(editor.up([1.5, 2]), ["path", text]);
  editor.down([1.5, 2], 3);
  assert.deepEqual(editor.up([5, 6]), ["path", "5.00,6.00,30.13,40.00"]);
});

test("foreign coordinate texts never break the editor or change its mode", () => {
  const many = [];
  for (let i = 0; i < 100000; i++) many.push((i % 800) + ".25", (i % 386) + ".5");
  const manyText = many.join(",");
  const cases = [
    ["", 0], ["abc", 0], ["1,2,3", 0], ["1,2", 0], ["1,2,3,4,5", 0], ["1,2&editmodetype=point", 0],
    ["1,2,x,4", 0], ["NaN,1,2,3", 0], ["1e999,1,2,3", 0], [manyText, 100000],
  ];
  for (const [coords, points] of cases) {
    const label = coords.slice(0, 30);
    const { vars, editor } = editorFor("editmode=true&editmodetype=path&pathCoord=" + encode(coords) + "&em_objectid=1");
    assert.equal(vars.editmodetype, "path", label);
    assert.equal(vars.pathCoord, coords, label);
    assert.equal(editor.type, "path", label);
    const shape = editor.shape();
    if (!points) {
      assert.equal(shape, null, label);
      // Nothing shown: a click starts a new path, as for a new one.
      editor.click([5, 5], 1);
      editor.click([50, 50], 1);
      assert.deepEqual(editor.dblclick(), ["path", "5.00,5.00,50.00,50.00"], label);
    } else if (coords === manyText) {
      assert.equal(shape.pts.length, points, label);
      assert.equal(editor.down([0.25, 0.5], 0.1), true, label);
      assert.deepEqual(editor.up([0.25, 0.5]), ["path", manyText], label);
    }
  }
  // "1e999" is no finite number: the text is refused as a whole.
  assert.equal(T.parseCoords("1e999,1,2,3", 2), null);
});

test("a curve and a line keep their texts while not moved", () => {
  const text = "10.00,20.00,30.00,40.00,50.00,60.00";
  const { editor } = editorFor("editmode=true&editmodetype=curve&curveCoord=" + text);
  editor.down([50, 60], 3);
  assert.deepEqual(editor.up([50, 60]), ["curve", text]);
  editor.down([50, 60], 3);
  assert.deepEqual(editor.up([55, 70]), ["curve", "10.00,20.00,30.00,40.00,55.00,70.00"]);
  // A curve text of fewer than six numbers shows nothing; a drag draws anew.
  const short = editorFor("editmode=true&editmodetype=curve&curveCoord=1,2,3,4").editor;
  assert.equal(short.shape(), null);
  short.down([0, 0], 3);
  assert.deepEqual(short.up([100, 50]), ["curve", "0.00,0.00,100.00,50.00,50.00,25.00"]);
  // Lines get no coordinate key: the first drag draws the line.
  const line = new Editor("line", null);
  line.down([10, 10], 3);
  assert.deepEqual(line.up([20, 30]), ["line", "10.00,10.00,20.00,30.00"]);
  line.down([20, 30], 3);
  assert.deepEqual(line.up([25, 35]), ["line", "10.00,10.00,25.00,35.00"]);
});
