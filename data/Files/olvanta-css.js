// Map player: the module's style sheet, as far as the page may take it. It
// is read into tokens as the browser reads CSS (comments, strings, escapes:
// "\75 rl(" is "url("), its rules and declarations are kept or dropped one
// by one, and what is kept is written out again token by token, so that the
// browser reads exactly what was checked. Nothing kept can load from outside
// the map folder or run anything: url() and src() only for files of the map
// folder (written as their whole address, since a <style> element resolves
// addresses against the page, not the module), no @import or other at-rule
// but the ones that nest rules or fonts, only functions that compute values.
// No page needed: the same file runs under node for its tests.
(function (root) {
  "use strict";
  // Addresses are read as olvanta-safe.js reads the document's links.
  var S = root.Olvanta && root.Olvanta.safe ? root.Olvanta.safe : require("./olvanta-safe.js");
  var withoutControls = S.withoutControls;
  var hasScheme = S.hasScheme;

  function isCssNameStart(c) {
    return (c >= 97 && c <= 122) || (c >= 65 && c <= 90) || c === 95 || c >= 0x80;
  }

  function isCssName(c) {
    return isCssNameStart(c) || (c >= 48 && c <= 57) || c === 45;
  }

  function isDigit(c) {
    return c >= 48 && c <= 57;
  }

  function isHexDigit(c) {
    return isDigit(c) || (c >= 97 && c <= 102) || (c >= 65 && c <= 70);
  }

  function isCssBlank(c) {
    return c === 32 || c === 9 || c === 10;
  }

  // One token, or a bracket or function with what it holds (`kids`): all
  // of one shape, which keeps reading and writing them quick.
  function Token(t, v, r, u, kids) {
    this.t = t;
    this.v = v || "";
    this.r = r || "";
    this.u = u || "";
    this.kids = kids || null;
  }

  function tok(t, v) {
    return new Token(t, v);
  }

  var WS = tok("ws");

  // The token types of one character.
  var CSS_PUNCTUATION = { 40: "(", 41: ")", 91: "[", 93: "]", 123: "{", 125: "}", 44: ",", 58: ":", 59: ";" };

  // Reads the tokens of a style sheet's text `s` from `i` on, a kind of
  // token at a time in a small method of its own, as the document reader
  // reads XML.
  function CssReader(s) {
    this.s = s;
    this.n = s.length;
    this.i = 0;
  }

  // A "\" at `k` that starts an escape (not one before a line break).
  CssReader.prototype.escapeAt = function (k) {
    return this.s.charCodeAt(k) === 92 && this.s.charCodeAt(k + 1) !== 10;
  };

  CssReader.prototype.startsName = function (k) {
    var s = this.s;
    var c = s.charCodeAt(k);
    if (c === 45) return isCssNameStart(s.charCodeAt(k + 1)) || s.charCodeAt(k + 1) === 45 || this.escapeAt(k + 1);
    return isCssNameStart(c) || this.escapeAt(k);
  };

  CssReader.prototype.startsNumber = function (k) {
    var s = this.s;
    var c = s.charCodeAt(k);
    if (c === 43 || c === 45) return isDigit(s.charCodeAt(k + 1)) || (s.charCodeAt(k + 1) === 46 && isDigit(s.charCodeAt(k + 2)));
    if (c === 46) return isDigit(s.charCodeAt(k + 1));
    return isDigit(c);
  };

  // The character of the escape after a "\".
  CssReader.prototype.escaped = function () {
    var s = this.s;
    var i = this.i;
    if (i >= this.n) return "\uFFFD";
    if (!isHexDigit(s.charCodeAt(i))) {
      this.i = i + 1;
      return s[i];
    }
    var from = i;
    while (i - from < 6 && isHexDigit(s.charCodeAt(i))) i++;
    var cp = parseInt(s.slice(from, i), 16);
    if (isCssBlank(s.charCodeAt(i))) i++;
    this.i = i;
    return cp === 0 || (cp >= 0xd800 && cp <= 0xdfff) || cp > 0x10ffff ? "\uFFFD" : String.fromCodePoint(cp);
  };

  CssReader.prototype.name = function () {
    var s = this.s;
    var v = "";
    var from = this.i;
    for (;;) {
      var i = this.i;
      if (isCssName(s.charCodeAt(i))) this.i = i + 1;
      else if (this.escapeAt(i)) {
        v += s.slice(from, i);
        this.i = i + 1;
        v += this.escaped();
        from = this.i;
      } else return v + s.slice(from, i);
    }
  };

  CssReader.prototype.number = function () {
    var s = this.s;
    var i = this.i;
    var from = i;
    if (s.charCodeAt(i) === 43 || s.charCodeAt(i) === 45) i++;
    while (isDigit(s.charCodeAt(i))) i++;
    if (s.charCodeAt(i) === 46 && isDigit(s.charCodeAt(i + 1))) for (i += 2; isDigit(s.charCodeAt(i));) i++;
    var e = s.charCodeAt(i);
    var sign = s.charCodeAt(i + 1) === 43 || s.charCodeAt(i + 1) === 45;
    if ((e === 101 || e === 69) && (isDigit(s.charCodeAt(i + 1)) || (sign && isDigit(s.charCodeAt(i + 2))))) {
      for (i += 2; isDigit(s.charCodeAt(i));) i++;
    }
    this.i = i;
    return s.slice(from, i);
  };

  CssReader.prototype.numeric = function () {
    var r = this.number();
    if (this.startsName(this.i)) return new Token("dimension", "", r, this.name());
    if (this.s.charCodeAt(this.i) === 37) {
      this.i++;
      return new Token("percentage", "", r);
    }
    return new Token("number", "", r);
  };

  // What is left of a broken url( up to its ")".
  CssReader.prototype.badUrl = function () {
    while (this.i < this.n) {
      var i = this.i;
      if (this.s.charCodeAt(i) === 41) {
        this.i = i + 1;
        return tok("bad-url");
      }
      this.i = i + 1;
      if (this.escapeAt(i)) this.escaped();
    }
    return tok("bad-url");
  };

  CssReader.prototype.url = function () {
    var s = this.s;
    var n = this.n;
    var i = this.i;
    var v = "";
    while (isCssBlank(s.charCodeAt(i))) i++;
    var from = i;
    for (; i < n; i++) {
      var c = s.charCodeAt(i);
      if (c === 41) {
        this.i = i + 1;
        return tok("url", v + s.slice(from, i));
      }
      if (isCssBlank(c)) {
        v += s.slice(from, i);
        while (isCssBlank(s.charCodeAt(i))) i++;
        this.i = i;
        if (i >= n) return tok("url", v);
        if (s.charCodeAt(i) !== 41) return this.badUrl();
        this.i = i + 1;
        return tok("url", v);
      }
      if (c === 34 || c === 39 || c === 40 || c <= 8 || c === 11 || (c >= 14 && c <= 31) || c === 127) {
        this.i = i;
        return this.badUrl();
      }
      if (c === 92) {
        this.i = i;
        if (!this.escapeAt(i)) return this.badUrl();
        v += s.slice(from, i);
        this.i = i + 1;
        v += this.escaped();
        i = this.i - 1;
        from = this.i;
      }
    }
    this.i = n;
    return tok("url", v + s.slice(from, n));
  };

  CssReader.prototype.identLike = function () {
    var s = this.s;
    var v = this.name();
    var i = this.i;
    if (s.charCodeAt(i) !== 40) return tok("ident", v);
    i++;
    this.i = i;
    if (v.toLowerCase() !== "url") return tok("function", v);
    while (isCssBlank(s.charCodeAt(i)) && isCssBlank(s.charCodeAt(i + 1))) i++;
    this.i = i;
    var q = isCssBlank(s.charCodeAt(i)) ? s.charCodeAt(i + 1) : s.charCodeAt(i);
    return q === 34 || q === 39 ? tok("function", v) : this.url();
  };

  CssReader.prototype.string = function (q) {
    var s = this.s;
    var n = this.n;
    var v = "";
    var i = this.i + 1;
    var from = i;
    while (i < n) {
      var c = s.charCodeAt(i);
      if (c === q) {
        this.i = i + 1;
        return tok("string", v + s.slice(from, i));
      }
      if (c === 10) {
        this.i = i;
        return tok("bad-string");
      }
      if (c === 92) {
        v += s.slice(from, i);
        if (i + 1 >= n) i++;
        else if (s.charCodeAt(i + 1) === 10) i += 2;
        else {
          this.i = i + 1;
          v += this.escaped();
          i = this.i;
        }
        from = i;
      } else i++;
    }
    this.i = n;
    return tok("string", v + s.slice(from, n));
  };

  // The next token (null at the end).
  CssReader.prototype.token = function () {
    var s = this.s;
    for (;;) {
      var i = this.i;
      if (i >= this.n) return null;
      var c = s.charCodeAt(i);
      if (c === 47 && s.charCodeAt(i + 1) === 42) {  // "/*"
        var end = s.indexOf("*/", i + 2);
        this.i = end < 0 ? this.n : end + 2;
        continue;
      }
      if (isCssBlank(c)) {
        while (isCssBlank(s.charCodeAt(++i)));
        this.i = i;
        return WS;
      }
      if (c === 34 || c === 39) return this.string(c);
      if (c === 35 && (isCssName(s.charCodeAt(i + 1)) || this.escapeAt(i + 1))) {  // "#"
        this.i = i + 1;
        return new Token("hash", this.name());
      }
      var punctuation = CSS_PUNCTUATION[c];
      if (punctuation) {
        this.i = i + 1;
        return new Token(punctuation);
      }
      if ((c === 43 || c === 46 || c === 45) && this.startsNumber(i)) return this.numeric();
      if (c === 45 && s.charCodeAt(i + 1) === 45 && s.charCodeAt(i + 2) === 62) {  // "-->"
        this.i = i + 3;
        return new Token("cdc");
      }
      if (c === 60 && s.startsWith("!--", i + 1)) {  // "<!--"
        this.i = i + 4;
        return new Token("cdo");
      }
      if (c === 64 && this.startsName(i + 1)) {  // "@"
        this.i = i + 1;
        return new Token("at", this.name());
      }
      if (isDigit(c)) return this.numeric();
      if (this.startsName(i)) return this.identLike();
      this.i = i + 1;
      return new Token("delim", s[i]);
    }
  };

  // The tokens of a style sheet: t: type, v: value and, for numbers,
  // r: the number as written, u: its unit. Types: ident, function, at,
  // hash, string, bad-string, url, bad-url, delim, number, percentage,
  // dimension, ws, cdo, cdc and the punctuation ( ) [ ] { } , : ;.
  function cssTokens(text) {
    var s = String(text == null ? "" : text);
    // As the browser reads it: line ends, nulls and lone surrogates replaced.
    if (/[\r\f\u0000\uD800-\uDFFF]/.test(s)) {
      s = s.replace(/\r\n?|\f/g, "\n").replace(/\u0000/g, "\uFFFD")
        .replace(/[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?<![\uD800-\uDBFF])[\uDC00-\uDFFF]/g, "\uFFFD");
    }
    var r = new CssReader(s);
    var out = [];
    for (var one; (one = r.token());) out.push(one);
    return out;
  }

  var CSS_CLOSE = { "(": ")", "[": "]", "{": "}", "function": ")" };

  // Tokens as component values: a block {t: "(" | "[" | "{", kids} or a
  // function {t: "function", v, kids} holds what lies between its brackets
  // (up to the end of the sheet when it is not closed); other tokens stand
  // for themselves, a closing bracket that closes nothing too.
  function cssValues(tokens) {
    var top = { kids: [], close: null };
    var stack = [top];
    tokens.forEach(function (one) {
      var cur = stack[stack.length - 1];
      var close = CSS_CLOSE[one.t];
      if (close) {
        var node = new Token(one.t, one.v, "", "", []);
        cur.kids.push(node);
        stack.push({ kids: node.kids, close: close });
      } else if (stack.length > 1 && one.t === cur.close) {
        stack.pop();
      } else {
        cur.kids.push(one);
      }
    });
    return top.kids;
  }

  function isBlock(v, open) {
    return v.t === open && !!v.kids;
  }

  // A list of rules (at the top of the sheet) or of declarations and nested
  // rules (in a block), split as the browser splits it: [{kind: "at" |
  // "rule" | "decl", values}]. What is neither is left out.
  function cssUnits(list, top) {
    var out = [];
    var i = 0;
    var n = list.length;
    while (i < n) {
      var v = list[i];
      if (v.t === "ws" || (top && (v.t === "cdo" || v.t === "cdc")) || (!top && v.t === ";")) {
        i++;
        continue;
      }
      var j;
      if (v.t === "at") {
        for (j = i + 1; j < n && list[j].t !== ";" && !isBlock(list[j], "{"); j++);
        out.push({ kind: "at", values: list.slice(i, Math.min(j + 1, n)) });
        i = j + 1;
        continue;
      }
      if (!top && v.t === "ident") {
        var k = i + 1;
        while (k < n && list[k].t === "ws") k++;
        if (k < n && list[k].t === ":") {
          var e = k + 1;
          while (e < n && list[e].t !== ";") e++;
          // A {} block is the whole value of a declaration or the body of a rule.
          var blocks = 0;
          var others = 0;
          for (var x = k + 1; x < e; x++) {
            if (isBlock(list[x], "{")) blocks++;
            else if (list[x].t !== "ws") others++;
          }
          if (/^--/.test(v.v) || !blocks || !others) {
            out.push({ kind: "decl", values: list.slice(i, e) });
            i = e + 1;
            continue;
          }
        }
      }
      for (j = i; j < n && !isBlock(list[j], "{") && (top || list[j].t !== ";"); j++);
      if (j < n && isBlock(list[j], "{")) out.push({ kind: "rule", values: list.slice(i, j + 1) });
      i = j + 1;
    }
    return out;
  }

  // Functions that compute a value, match a selector or test a condition,
  // and load nothing (with or without a browser's prefix).
  var CSS_FUNCTIONS = new Set(("rgb rgba hsl hsla hwb lab lch oklab oklch color color-mix light-dark contrast-color " +
    "calc min max clamp round mod rem sin cos tan asin acos atan atan2 pow sqrt hypot log exp abs sign var env " +
    "matrix matrix3d translate translatex translatey translatez translate3d scale scalex scaley scalez scale3d " +
    "rotate rotatex rotatey rotatez rotate3d skew skewx skewy perspective " +
    "linear-gradient radial-gradient conic-gradient repeating-linear-gradient repeating-radial-gradient " +
    "repeating-conic-gradient gradient blur brightness contrast drop-shadow grayscale hue-rotate invert opacity " +
    "saturate sepia inset circle ellipse polygon rect xywh path cubic-bezier steps linear repeat minmax fit-content " +
    "counter counters format local tech not is where has nth-child nth-last-child nth-of-type nth-last-of-type " +
    "nth-col nth-last-col lang dir host host-context slotted part state any selector font-tech font-format " +
    "style").split(" "));
  // At-rules that hold rules, declarations or a font, and nothing else.
  var CSS_AT_RULES = /^(media|supports|container|layer|scope|starting-style|font-face|(-webkit-)?keyframes)$/;
  // Properties that bind script to elements in old browsers.
  var CSS_BINDINGS = /^(behavior|-ms-behavior|-moz-binding|binding)$/;

  function cssName(v) {
    return String(v).toLowerCase().replace(/^-(webkit|moz|ms|o)-/, "");
  }

  // A URL of the style sheet at `sheet` as the whole address of a file of
  // the map folder `folder` (both absolute), or "#name" for an element of
  // the page (a filter or a mask); null for anything else.
  function cssAddress(raw, sheet, folder) {
    var u = withoutControls(raw);
    if (/^#[A-Za-z0-9_-]+$/.test(u)) return u;
    if (!u || !sheet || !folder || hasScheme(u) || /^[\/\\]{2}/.test(u) || u.indexOf("\\") >= 0) return null;
    var at;
    try {
      at = new URL(u, sheet);
    } catch (e) {
      return null;
    }
    if (at.search || at.hash || at.href.indexOf(folder) !== 0 || at.href === folder) return null;
    return at.href;
  }

  // The component values `list` with each URL confined (as a url() of a
  // string), or null when one of them may not be kept. `nested`: inside a
  // bracket, where a ";" belongs to the value.
  function cssChecked(list, ctx, nested) {
    var out = [];
    for (var i = 0; i < list.length; i++) {
      var v = list[i];
      switch (v.t) {
        case "url": {
          var at = cssAddress(v.v, ctx.sheet, ctx.folder);
          if (at == null) return null;
          out.push(new Token("function", "url", "", "", [tok("string", at)]));
          break;
        }
        case "function": {
          var f = cssFunction(v, ctx);
          if (!f) return null;
          out.push(f);
          break;
        }
        case "(": case "[": case "{": {
          var kids = cssChecked(v.kids, ctx, true);
          if (!kids) return null;
          out.push(new Token(v.t, "", "", "", kids));
          break;
        }
        case ";":
          if (!nested) return null;
          out.push(v);
          break;
        case "ident": case "hash": case "string": case "number": case "percentage": case "dimension": case "ws":
        case ":": case ",":
          out.push(v);
          break;
        case "delim":
          if (v.v === "\\") return null;
          out.push(v);
          break;
        default:  // at-keywords, broken strings and URLs, brackets that close nothing, <!-- and -->
          return null;
      }
    }
    return out;
  }

  // The function `f` checked: url() and src() of a string, image-set() of
  // pictures, the functions of CSS_FUNCTIONS; null for any other.
  function cssFunction(f, ctx) {
    var name = cssName(f.v);
    var args = f.kids.filter(function (k) { return k.t !== "ws"; });
    if (name === "url" || name === "src") {
      if (args.length !== 1 || args[0].t !== "string") return null;
      var at = cssAddress(args[0].v, ctx.sheet, ctx.folder);
      return at == null ? null : new Token("function", f.v, "", "", [tok("string", at)]);
    }
    if (name === "image-set") {
      var kids = [];
      for (var i = 0; i < f.kids.length; i++) {
        var k = f.kids[i];
        if (k.t === "string") {
          var pic = cssAddress(k.v, ctx.sheet, ctx.folder);
          if (pic == null) return null;
          kids.push(tok("string", pic));
        } else if (k.t === "function" && cssName(k.v) === "type") {
          if (!k.kids.every(function (x) { return x.t === "ws" || x.t === "string"; })) return null;
          kids.push(k);
        } else if (k.t === "function" && (cssName(k.v) === "var" || cssName(k.v) === "env")) {
          return null;  // its value could be an address
        } else {
          var one = cssChecked([k], ctx, true);
          if (!one) return null;
          kids.push(one[0]);
        }
      }
      return new Token("function", f.v, "", "", kids);
    }
    if (!CSS_FUNCTIONS.has(name)) return null;
    var checked = cssChecked(f.kids, ctx, true);
    return checked && new Token("function", f.v, "", "", checked);
  }

  // The units of `list` that may be kept, checked: [{kind, values, body}].
  function cssKept(list, top, ctx) {
    var out = [];
    cssUnits(list, top).forEach(function (u) {
      var last = u.values[u.values.length - 1];
      var hasBody = u.kind !== "decl" && last && isBlock(last, "{");
      var head = hasBody ? u.values.slice(0, -1) : u.values;
      if (u.kind === "at") {
        if (!CSS_AT_RULES.test(String(u.values[0].v).toLowerCase())) return;
        head = head.filter(function (x) { return x.t !== ";"; });
        var prelude = cssChecked(head.slice(1), ctx, false);
        if (!prelude) return;
        head = [u.values[0]].concat(prelude);
      } else if (u.kind === "decl") {
        if (CSS_BINDINGS.test(String(u.values[0].v).toLowerCase())) return;
        head = cssChecked(head, ctx, false);
        if (!head) return;
      } else {
        head = cssChecked(head, ctx, false);
        if (!head) return;
      }
      out.push({ kind: u.kind, head: head, body: hasBody ? cssKept(last.kids, false, ctx) : null });
    });
    return out;
  }

  // Writing tokens out. Where two tokens written side by side would be read
  // as other tokens ("url" and "(" as a function, "1" and "e3" as one
  // number, "/" and "*" as a comment...), a comment goes between them.
  function cssJoins(a, b) {
    var bt = b.t;
    var numeric = bt === "number" || bt === "percentage" || bt === "dimension";
    var name = bt === "ident" || bt === "function" || bt === "url" || bt === "bad-url" || (bt === "delim" && b.v === "-");
    var word = name || numeric || bt === "cdc";
    switch (a.t) {
      case "ident": return word || bt === "(" || (a.v === "--" && bt === "delim" && b.v === ">");  // "-->"
      case "at": case "hash": case "dimension": return word;
      case "number": return word || (bt === "delim" && b.v === "%");
      case "delim":
        switch (a.v) {
          case "#": case "-": return word;
          case "@": return name;
          case ".": case "+": return numeric;
          case "/": return bt === "delim" && b.v === "*";
          case "<": return bt === "delim" && b.v === "!";
        }
    }
    return false;
  }

  function hex(c) {
    return "\\" + c.toString(16) + " ";
  }

  // A name as CSS writes it: `ident` for an identifier (not starting with a
  // digit), else a name of a hash. Characters beyond ASCII are escaped, so
  // that a browser that counts fewer of them as letters reads it alike.
  function cssNameText(v, ident) {
    if (ident ? /^(--|-?[A-Za-z_])[A-Za-z0-9_-]*$/.test(v) : /^[A-Za-z0-9_-]+$/.test(v)) return v;
    var out = "";
    var chars = Array.from(v);
    if (ident && chars.length === 1 && chars[0] === "-") return "\\-";
    chars.forEach(function (ch, k) {
      var c = ch.codePointAt(0);
      if (c < 0x20 || c === 0x7f || c >= 0x80) out += hex(c);
      else if (isDigit(c) && ident && (k === 0 || (k === 1 && chars[0] === "-"))) out += hex(c);
      else if (isCssName(c)) out += ch;
      else out += "\\" + ch;
    });
    return out;
  }

  function cssStringText(v) {
    if (!/["\\\u0000-\u001f\u007f]/.test(v)) return "\"" + v + "\"";
    return "\"" + String(v).replace(/[\\"]/g, "\\$&").replace(/[\u0000-\u001f\u007f]/g, function (ch) {
      return hex(ch.charCodeAt(0));
    }) + "\"";
  }

  // The text of one token.
  function cssTokenText(one) {
    switch (one.t) {
      case "ident": return cssNameText(one.v, true);
      case "function": return cssNameText(one.v, true) + "(";
      case "at": return "@" + cssNameText(one.v, true);
      case "hash": return "#" + cssNameText(one.v, false);
      case "string": return cssStringText(one.v);
      case "number": return one.r;
      case "percentage": return one.r + "%";
      case "dimension": {
        // A unit that reads as an exponent ("e3") starts with an escape.
        var unit = cssNameText(one.u, true);
        if (/^[eE]([0-9]|[+-][0-9])/.test(unit)) unit = hex(unit.charCodeAt(0)) + unit.slice(1);
        return one.r + unit;
      }
      case "delim": return one.v;
      case "ws": return one.v || " ";
    }
    return one.t;  // punctuation
  }

  var LINE = tok("ws", "\n");
  var BRACKETS = { "(": tok("("), ")": tok(")"), "[": tok("["), "]": tok("]"), "{": tok("{"), "}": tok("}"), ";": tok(";") };

  function CssWriter() {
    this.text = "";
    this.tokens = [];
    this.last = null;
  }

  CssWriter.prototype.token = function (one) {
    if (this.last && cssJoins(this.last, one)) this.text += "/**/";
    this.text += cssTokenText(one);
    if (one.t !== "ws" || !this.last || this.last.t !== "ws") this.tokens.push(one);
    this.last = one;
  };

  CssWriter.prototype.values = function (list) {
    for (var i = 0; i < list.length; i++) {
      var v = list[i];
      if (!v.kids) {
        this.token(v);
        continue;
      }
      this.token(v.t === "function" ? tok("function", v.v) : BRACKETS[v.t]);
      this.values(v.kids);
      this.token(BRACKETS[CSS_CLOSE[v.t]]);
    }
  };

  CssWriter.prototype.units = function (units, top) {
    for (var k = 0; k < units.length; k++) {
      var u = units[k];
      if (k) this.token(top ? LINE : WS);
      this.values(u.head);
      if (u.body) {
        this.token(BRACKETS["{"]);
        this.units(u.body, false);
        this.token(BRACKETS["}"]);
      } else {
        this.token(BRACKETS[";"]);
      }
    }
  };

  function sameTokens(a, b) {
    if (a.length !== b.length) return false;
    for (var k = 0; k < a.length; k++) {
      var x = a[k];
      var y = b[k];
      if (x.t !== y.t || (x.t !== "ws" && (x.v !== y.v || x.r !== y.r || x.u !== y.u))) return false;
    }
    return true;
  }

  // Whether the style sheet `css` can neither load nor run anything as it
  // stands, whatever its rules: it holds no escape and no word of the
  // bindings, and each name before a "(" (every function, however the
  // browser splits the text) is one of CSS_FUNCTIONS, each name after an
  // "@" one of CSS_AT_RULES. A sheet loads only through a function or an
  // at-rule. Such a sheet (ours) is kept as it is, without the work of
  // reading it whole.
  function plainSheet(css) {
    if (/[\\]|behavior|binding|expression/i.test(css)) return false;
    var m;
    var AT = /@([A-Za-z0-9_\u0080-\uFFFF-]*)/g;
    while ((m = AT.exec(css))) if (!CSS_AT_RULES.test(m[1].toLowerCase())) return false;
    var FUNCTION = /([A-Za-z0-9_\u0080-\uFFFF-]+)\(/g;
    while ((m = FUNCTION.exec(css))) if (!CSS_FUNCTIONS.has(cssName(m[1]))) return false;
    return true;
  }

  // The module style sheet `css` with only what may be kept. `sheet` is the
  // address the sheet was read from, `folder` the map folder's (both
  // absolute); without them no url() is kept.
  function sanitizeCss(css, sheet, folder) {
    css = String(css == null ? "" : css);
    if (plainSheet(css)) return css;
    var ctx = { sheet: sheet || "", folder: folder || "" };
    var w = new CssWriter();
    w.units(cssKept(cssValues(cssTokens(css)), true, ctx), true);
    // The text must read as the tokens written: anything else is a fault
    // of the writer, and nothing of the sheet is kept.
    var again = cssTokens(w.text).filter(function (tok, k, all) { return tok.t !== "ws" || !k || all[k - 1].t !== "ws"; });
    return sameTokens(again, w.tokens) ? w.text : "";
  }

  var api = {
    sanitizeCss: sanitizeCss,
    cssTokens: cssTokens,
  };
  if (typeof module === "object" && module.exports) module.exports = api;
  else (root.Olvanta = root.Olvanta || {}).css = api;
})(this);
