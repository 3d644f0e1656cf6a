// Map player: the texts it reads and writes. FlashVars, numbers with "."
// decimals, comma lists, coordinate texts, colours and heat-map colours.
// No page needed: the same file runs under node for its tests.
(function (root) {
  "use strict";

  function isHex2(s, i) {
    return /^[0-9a-fA-F]{2}$/.test(s.substr(i, 2));
  }

  // Percent escapes decoded as UTF-8; broken escapes leave the text as written
  // ("+" is never a blank: paths may hold it).
  function decode(text) {
    if (text.indexOf("%") < 0) return text;
    for (var i = text.indexOf("%"); i >= 0; i = text.indexOf("%", i + 1)) {
      if (!isHex2(text, i + 1)) return text;
    }
    try {
      return decodeURIComponent(text);
    } catch (e) {
      return text;
    }
  }

  // "a=1&b=2" -> {a: "1", b: "2"}; a later key replaces an earlier one.
  function parseFlashVars(text) {
    var vars = Object.create(null);
    String(text || "").split("&").forEach(function (part) {
      if (!part) return;
      var eq = part.indexOf("=");
      if (eq < 0) vars[decode(part)] = "";
      else vars[decode(part.slice(0, eq))] = decode(part.slice(eq + 1));
    });
    return vars;
  }

  // A decimal number with "." as separator, blanks trimmed; NaN otherwise.
  function parseNumber(text) {
    if (typeof text === "number") return isFinite(text) ? text : NaN;
    // The way the program writes numbers ("-12.50"), told by its letters:
    // a map reads thousands of them; anything else goes the long way.
    if (typeof text === "string" && text.length <= 20 && PLAIN_DECIMAL.test(text)) return Number(text);
    var t = String(text == null ? "" : text).trim();
    if (!/^[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.test(t)) return NaN;
    var n = Number(t);
    return isFinite(n) ? n : NaN;
  }

  // Digits with at most one "." among or after them, after an optional "-";
  // nothing else (parseNumber also asks for at most 20 letters, so that the
  // number cannot overflow). A pattern rather than a loop over the letters:
  // the browser runs a pattern as machine code from its second use, a loop
  // only once it has run thousands of times.
  var PLAIN_DECIMAL = /^-?[0-9]+\.?[0-9]*$/;

  function numberOr(text, fallback) {
    var n = parseNumber(text);
    return isNaN(n) ? fallback : n;
  }

  // The comma list rule of the editor: commas and unquoted blanks separate
  // entries, double quotes group one.
  function parseList(text) {
    var out = [];
    var cur = "";
    var quoted = false;
    var has = false;
    var s = String(text == null ? "" : text);
    for (var i = 0; i < s.length; i++) {
      var c = s[i];
      if (c === '"') {
        quoted = !quoted;
        has = true;
      } else if (!quoted && (c === "," || c === " " || c === "\t" || c === "\r" || c === "\n")) {
        if (has || c === ",") out.push(cur);
        cur = "";
        has = false;
        if (c !== ",") {
          while (i + 1 < s.length && /[ \t\r\n]/.test(s[i + 1])) i++;
          if (s[i + 1] === ",") i++;
        }
      } else {
        cur += c;
        has = true;
      }
    }
    if (has || (s.length && /,$/.test(s))) out.push(cur);
    return out;
  }

  // All numbers of a coordinate text, or null when one is missing or not a
  // number, or there are fewer than `min`, or the count is not a multiple of `step`.
  function parseCoords(text, min, step) {
    var parts = parseList(text);
    var nums = parts.map(parseNumber);
    if (!parts.length || nums.some(isNaN)) return null;
    if (nums.length < (min || 1)) return null;
    if (step && nums.length % step) return null;
    return nums;
  }

  // Map pixels as the editor stores them: "." decimals, two places, a tie
  // rounded away from zero on the number as it reads (0.625 gives "0.63",
  // 1.005 gives "1.01"), as the program writes them.
  function formatNumber(n) {
    if (!isFinite(n)) return "0.00";
    var neg = n < 0;
    var t = String(Math.abs(n));
    if (/e/i.test(t)) t = Math.abs(n) >= 1e21 ? BigInt(Math.abs(n)).toString() : Math.abs(n).toFixed(20);
    var dot = t.indexOf(".");
    var whole = dot < 0 ? t : t.slice(0, dot);
    var frac = (dot < 0 ? "" : t.slice(dot + 1)) + "000";
    var digits = (whole + frac.slice(0, 2)).split("").map(Number);
    if (frac.charCodeAt(2) >= 53) {  // "5"
      var i = digits.length - 1;
      while (i >= 0 && digits[i] === 9) digits[i--] = 0;
      if (i < 0) digits.unshift(1);
      else digits[i]++;
    }
    var all = digits.join("");
    var out = all.slice(0, all.length - 2).replace(/^0+(?=\d)/, "") + "." + all.slice(-2);
    if (out.charAt(0) === ".") out = "0" + out;
    return neg && /[1-9]/.test(out) ? "-" + out : out;
  }

  function coordsText(nums) {
    return nums.map(formatNumber).join(",");
  }

  // "RRGGBB" (a leading "#" allowed) -> [r, g, b], or null.
  function parseColor(text) {
    var t = String(text == null ? "" : text).trim().replace(/^#/, "");
    if (!/^[0-9a-fA-F]{6}$/.test(t)) return null;
    return [parseInt(t.slice(0, 2), 16), parseInt(t.slice(2, 4), 16), parseInt(t.slice(4, 6), 16)];
  }

  function colorText(rgb) {
    return "#" + rgb.map(function (v) {
      var h = Math.max(0, Math.min(255, Math.round(v))).toString(16).toUpperCase();
      return h.length < 2 ? "0" + h : h;
    }).join("");
  }

  var HEX6 = /^[0-9a-fA-F]{6}$/;

  // "#RRGGBB" of a colour text, or the fallback's.
  function cssColor(text, fallback) {
    // The way the program writes colours ("FAA2A2"): a map has hundreds.
    if (typeof text === "string" && text.length === 6 && HEX6.test(text)) return "#" + text.toUpperCase();
    var c = parseColor(text) || parseColor(fallback);
    return c ? colorText(c) : "transparent";
  }

  // Opacity 0-100 as 0-1; anything unreadable is the fallback.
  function alpha(text, fallback) {
    var n = parseNumber(text);
    if (isNaN(n)) n = fallback == null ? 100 : fallback;
    return Math.max(0, Math.min(100, n)) / 100;
  }

  function mix(a, b, t) {
    return [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t];
  }

  // Heat-map colouring of one value. `heat`: {type, startcolor, endcolor,
  // rangevalue, colorvalue}; `low`/`high`: the lowest and highest value of all
  // regions. Continuous: between the start and end colour, values outside the
  // range at the ends. Discrete: colour i for the band from limit i to limit
  // i + 1, colour 0 below the first limit. A value that is not a number, or
  // lists that do not fit together, give null: the region keeps its colour.
  function heatColor(value, heat, low, high) {
    var v = parseNumber(value);
    if (isNaN(v)) return null;
    if (heat.type === "discrete") {
      var limits = parseList(heat.rangevalue).map(parseNumber);
      var colors = parseList(heat.colorvalue).map(parseColor);
      if (!colors.length || colors.length !== limits.length + 1 || limits.some(isNaN) || colors.some(function (c) { return !c; })) return null;
      var band = 0;
      while (band < limits.length && v >= limits[band]) band++;
      return colorText(colors[band]);
    }
    var start = parseColor(heat.startcolor);
    var end = parseColor(heat.endcolor);
    if (!start || !end) return null;
    var t = high > low ? (v - low) / (high - low) : 0;
    return colorText(mix(start, end, Math.max(0, Math.min(1, t))));
  }

  var api = {
    parseFlashVars: parseFlashVars,
    parseNumber: parseNumber,
    numberOr: numberOr,
    parseList: parseList,
    parseCoords: parseCoords,
    formatNumber: formatNumber,
    coordsText: coordsText,
    parseColor: parseColor,
    colorText: colorText,
    cssColor: cssColor,
    alpha: alpha,
    heatColor: heatColor,
  };
  if (typeof module === "object" && module.exports) module.exports = api;
  else (root.Olvanta = root.Olvanta || {}).text = api;
})(this);
