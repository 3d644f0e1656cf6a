// Texts of the map player: FlashVars, numbers, lists, coordinates, heat colours.
const test = require("node:test");
const assert = require("node:assert/strict");
const T = require("../../data/Files/olvanta-text.js");

test("FlashVars: pairs, percent escapes, broken escapes kept", () => {
  const cases = [
    ["datasource=project.xml&posmode=true", { datasource: "project.xml", posmode: "true" }],
    ["&&a=1&", { a: "1" }],
    ["flag&b=", { flag: "", b: "" }],
    ["a=1&a=2", { a: "2" }],
    ["t=a%26b%3Dc%25d", { t: "a&b=c%d" }],
    ["t=x=y", { t: "x=y" }],
    ["t=caf%C3%A9", { t: "café" }],
    ["icontype=/icons/50%.png", { icontype: "/icons/50%.png" }],
    ["p=/a+b/c", { p: "/a+b/c" }],
    ["t=%FF%FE", { t: "%FF%FE" }],
    ["pointCoord=12.35,67.80&ccz=250", { pointCoord: "12.35,67.80", ccz: "250" }],
  ];
  for (const [text, expected] of cases) {
    assert.deepEqual({ ...T.parseFlashVars(text) }, expected, text);
  }
  assert.deepEqual({ ...T.parseFlashVars(undefined) }, {});
});

test("numbers: '.' decimals only, blanks trimmed", () => {
  const cases = [
    ["12.3456", 12.3456], [" 67.8 ", 67.8], ["-5", -5], [".5", 0.5], ["1e3", 1000],
    ["12,5", NaN], ["", NaN], ["abc", NaN], ["1.2.3", NaN], ["0x10", NaN], [null, NaN], ["Infinity", NaN],
    ["1e999", NaN], ["-1e400", NaN],
    // The program's own way of writing them, and what only looks like it.
    ["500.41", 500.41], ["-0.50", -0.5], ["7.", 7], ["007", 7], ["-0", -0], ["12345678901234567890", 12345678901234567890],
    ["-", NaN], ["-.", NaN], ["5..", NaN], ["1-2", NaN], ["--1", NaN], ["1.5-", NaN], ["+4", 4], ["-.5", -0.5],
    ["4\n", 4], ["\u0663", NaN], ["1_000", NaN], ["0b1", NaN], [".", NaN], ["9".repeat(400), NaN], ["1" + "0".repeat(25), 1e25],
  ];
  for (const [text, expected] of cases) assert.ok(Object.is(T.parseNumber(text), expected), String(text));
  assert.equal(T.numberOr("x", 7), 7);
});

test("comma lists: commas and blanks separate, quotes group", () => {
  const cases = [
    ["1,2,3", ["1", "2", "3"]],
    ["1, 2 ,3", ["1", "2", "3"]],
    ["10 20", ["10", "20"]],
    ['"a b",c', ["a b", "c"]],
    ["a,,b", ["a", "", "b"]],
    ["", []],
  ];
  for (const [text, expected] of cases) assert.deepEqual(T.parseList(text), expected, text);
});

test("coordinate texts: parsed whole or not at all, written with two decimals", () => {
  assert.deepEqual(T.parseCoords("1,2,3,4", 4), [1, 2, 3, 4]);
  assert.deepEqual(T.parseCoords("1.5, 2", 2), [1.5, 2]);
  assert.equal(T.parseCoords("1,x", 2), null);
  assert.equal(T.parseCoords("1,2,3", 4), null);
  assert.equal(T.parseCoords("1,2,3", 2, 2), null);
  assert.equal(T.parseCoords("", 1), null);
  assert.equal(T.coordsText([12.3456, 67.8, -0.001, 3]), "12.35,67.80,0.00,3.00");
});

test("colours: RRGGBB with or without '#'", () => {
  assert.deepEqual(T.parseColor("FF8000"), [255, 128, 0]);
  assert.deepEqual(T.parseColor("#ff8000"), [255, 128, 0]);
  for (const bad of ["FF80", "GG0000", "", null, "#FF80001"]) assert.equal(T.parseColor(bad), null, String(bad));
  assert.equal(T.cssColor("zz", "00FF00"), "#00FF00");
  assert.equal(T.alpha("50"), 0.5);
  assert.equal(T.alpha("150"), 1);
  assert.equal(T.alpha("x", 30), 0.3);
});

test("colours as CSS: '#' and upper case, the fallback's for a text that is no colour, else transparent", () => {
  const cases = [
    ["FAA2A2", "000000", "#FAA2A2"], ["faa2a2", "000000", "#FAA2A2"], ["#faa2a2", "000000", "#FAA2A2"],
    [" faa2a2 ", "000000", "#FAA2A2"], ["0a0B0c", null, "#0A0B0C"], ["faa2a", "00ff00", "#00FF00"], ["faa2a2f", "00ff00", "#00FF00"],
    ["gaa2a2", "00ff00", "#00FF00"], ["fa a2a", "00ff00", "#00FF00"], ["", "#00ff00", "#00FF00"], [null, "", "transparent"],
    [undefined, "zz", "transparent"], [0xFAA2A2, "000000", "#000000"], ["\u0660\u0661\u0662\u0663\u0664\u0665", "000000", "#000000"],
  ];
  for (const [text, fallback, expected] of cases) assert.equal(T.cssColor(text, fallback), expected, `${text} / ${fallback}`);
});

test("heat colours: continuous between the ends, clamped outside the range", () => {
  const heat = { type: "continuous", startcolor: "000000", endcolor: "FF0000" };
  const cases = [
    [0, "#000000"], [50, "#800000"], [100, "#FF0000"], [-20, "#000000"], [250, "#FF0000"], ["25", "#400000"],
    ["n/a", null], ["", null], [" ", null],
  ];
  for (const [value, expected] of cases) assert.equal(T.heatColor(value, heat, 0, 100), expected, String(value));
  assert.equal(T.heatColor(5, heat, 5, 5), "#000000", "one value for all regions");
  assert.equal(T.heatColor(5, { ...heat, endcolor: "bad" }, 0, 10), null);
});

test("heat colours: discrete bands by the range lists", () => {
  const heat = { type: "discrete", rangevalue: "10,20.5,30", colorvalue: "111111,222222,333333,444444" };
  const cases = [
    [-5, "#111111"], [9.99, "#111111"], [10, "#222222"], [20.49, "#222222"], [20.5, "#333333"],
    [30, "#444444"], [1e9, "#444444"], ["x", null],
  ];
  for (const [value, expected] of cases) assert.equal(T.heatColor(value, heat, 0, 0), expected, String(value));
  const broken = [
    { rangevalue: "10,20", colorvalue: "111111,222222" },
    { rangevalue: "10,x", colorvalue: "111111,222222,333333" },
    { rangevalue: "10", colorvalue: "111111,nocolor" },
    { rangevalue: "", colorvalue: "" },
  ];
  for (const lists of broken) assert.equal(T.heatColor(5, { type: "discrete", ...lists }, 0, 0), null, JSON.stringify(lists));
  assert.equal(T.heatColor(5, { type: "discrete", rangevalue: "", colorvalue: "ABCDEF" }, 0, 0), "#ABCDEF");
});
