// Map player: reads the project document and the map's SVG without building a
// DOM. A document comes out as a tree of plain nodes:
//   {name, attrs: {name: value}, kids: [element nodes], text}
// where `text` is the element's own text and CDATA children joined (a text
// that is only blanks between tags is left out), entities decoded.
//
// `read` takes what it can read exactly: the XML the program writes, and any
// other well-formed XML without a document type, namespace prefixes or names
// beyond ASCII. It gives null for everything else, well-formed or not: the
// browser's own parser (`parse`) then decides, so a document that is not
// well-formed is refused exactly as the browser refuses it.
(function (root) {
  "use strict";

  // Characters that XML never allows, anywhere in a document.
  var BAD_CHAR = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]/;
  var LONE_SURROGATE = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?:^|[^\uD800-\uDBFF])[\uDC00-\uDFFF]/;
  // Any of those, or any half of a surrogate pair: one scan of the whole
  // document looks for all of them at once, and only a document where it
  // finds one (most often one with characters beyond the first 65,536, in
  // pairs) is looked at by the two above.
  var SUSPECT = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\uD800-\uDFFF\uFFFE\uFFFF]/;
  // The XML declaration as browsers take it: its names and "yes" or "no" in
  // small letters, the name of the encoding in any case.
  var DECL = /<\?xml[ \t\r\n]+version[ \t\r\n]*=[ \t\r\n]*(?:"1\.0"|'1\.0')(?:[ \t\r\n]+encoding[ \t\r\n]*=[ \t\r\n]*(?:"[Uu][Tt][Ff]-8"|'[Uu][Tt][Ff]-8'))?(?:[ \t\r\n]+standalone[ \t\r\n]*=[ \t\r\n]*(?:"(?:yes|no)"|'(?:yes|no)'))?[ \t\r\n]*\?>/y;
  // The deepest nesting of elements that browsers read (chromium's and
  // firefox's DOMParser refuse a document with an element deeper than this).
  var MAX_DEPTH = 5000;
  var PI = /<\?([A-Za-z_][A-Za-z0-9._-]*)(?:\?>|[ \t\r\n][\s\S]*?\?>)/y;
  // A line end of the document ("\r\n" or a lone "\r") is read as "\n", in the
  // texts and values that can hold one; the document itself is not copied for
  // it (the program writes its documents with "\r\n").
  var CR = /\r\n?/g;

  function lineEnds(t) {
    return t.indexOf("\r") < 0 ? t : t.replace(CR, "\n");
  }
  var REF = /&(?:#([0-9]{1,7})|#x([0-9a-fA-F]{1,6})|(lt|gt|amp|apos|quot));/y;
  var NAMED = { lt: "<", gt: ">", amp: "&", apos: "'", quot: '"' };
  var RESERVED_NS = { "http://www.w3.org/XML/1998/namespace": true, "http://www.w3.org/2000/xmlns/": true };

  function legalCode(c) {
    return c === 9 || c === 10 || c === 13 || (c >= 0x20 && c <= 0xd7ff) || (c >= 0xe000 && c <= 0xfffd) ||
      (c >= 0x10000 && c <= 0x10ffff);
  }

  // Entities and character references of a text or attribute value decoded
  // (blanks of an attribute value are spaces); null when a "&" starts no
  // reference this reader knows.
  function decode(s, inAttr) {
    if (inAttr && (s.indexOf("\n") >= 0 || s.indexOf("\t") >= 0)) s = s.replace(/[\t\n]/g, " ");
    var amp = s.indexOf("&");
    if (amp < 0) return s;
    var out = "";
    var from = 0;
    while (amp >= 0) {
      out += s.slice(from, amp);
      REF.lastIndex = amp;
      var m = REF.exec(s);
      if (!m) return null;
      if (m[3]) {
        out += NAMED[m[3]];
      } else {
        var c = m[1] ? parseInt(m[1], 10) : parseInt(m[2], 16);
        if (!legalCode(c)) return null;
        out += String.fromCodePoint(c);
      }
      from = REF.lastIndex;
      amp = s.indexOf("&", from);
    }
    return out + s.slice(from);
  }

  var NO_KIDS = Object.freeze([]);  // shared by every element without children
  var NO_ATTRS = Object.freeze({});  // and by every element without attributes

  // An element. Every element is made whole, at its end, by this one
  // constructor: all have one shape, and a tree of thousands of them stays
  // small for the garbage collector.
  function Element(name, attrs, kids, text) {
    this.name = name;
    this.attrs = attrs;
    this.kids = kids;
    this.text = text;
  }

  function isBlank(c) {
    return c === 32 || c === 10 || c === 9 || c === 13;
  }

  // Only blanks (in `t`, or in its part from `from` to `to`).
  function blank(t, from, to) {
    for (var k = from || 0, n = to == null ? t.length : to; k < n; k++) {
      var c = t.charCodeAt(k);
      if (c !== 32 && c !== 10 && c !== 9 && c !== 13) return false;
    }
    return true;
  }

  // Runs of blanks and names, matched where `lastIndex` is set: the engine
  // matches them in its own code, where a loop over their characters would
  // run slowly through a cold read, before the engine has compiled it.
  var BLANKS = /[ \t\r\n]*/y;
  var BLANKS_LT = /[ \t\r\n]*</y;  // and the "<" of the markup after them
  var NAME = /[A-Za-z_][A-Za-z0-9._-]*/y;
  // An attribute value that is read as it stands, up to its closing quote
  // (matched from the character after the opening one).
  var PLAIN_DOUBLE = /[^"<&\t\n\r]*"/y;
  var PLAIN_SINGLE = /[^'<&\t\n\r]*'/y;

  // Where the blanks from `i` on end.
  function skipBlanks(s, i) {
    BLANKS.lastIndex = i;
    BLANKS.test(s);
    return BLANKS.lastIndex;
  }

  // The strings a document repeats thousands of times (element and
  // attribute names, values such as ids, flags and icon paths, short texts),
  // taken once each: a part of the text is looked up by its length and first
  // character and compared in place, so that a repeated one costs no new
  // string. A large document's tree stays smaller, and the page spends less
  // time collecting garbage while it reads it.
  var LENGTHS = 64;  // lengths from 64 on share one row

  function Strings() {
    this.seen = new Array(LENGTHS * 128);
  }

  // `s` from `from` to `to`.
  Strings.prototype.take = function (s, from, to) {
    var n = to - from;
    if (n < 1) return "";
    var key = ((n < LENGTHS ? n : LENGTHS) - 1) * 128 + (s.charCodeAt(from) & 127);
    var known = this.seen[key];
    if (known !== undefined && known.length === n && s.startsWith(known, from)) return known;
    return (this.seen[key] = s.slice(from, to));
  };

  // Tags longer than this are read each time they come; the tags read are
  // remembered in so many places, by their length and some of their letters.
  var MAX_TAG = 256;
  var TAG_PLACES = 4096;

  // The reading of one document. Its tags are read by one small loop
  // (`run`): blanks, found by a sticky expression, then an end tag, a start
  // tag (read by `tag` the first time it comes) or a CDATA section; the
  // loop opens and closes the elements itself. Anything else (a text that is
  // not only blanks, a comment, a processing instruction, markup this reader
  // does not take) is read by `step`. A cold page runs the loop before the
  // engine has compiled it, and the engine compiles the reader while the
  // page waits or beside it: the less the loop does and calls for each tag,
  // the less of both.
  //
  // A start tag that comes again letter for letter (`<data id="angle"
  // value="0"/>`, thousands of times in a map of placemarks) is read as it
  // was the first time, since what a tag gives depends on its text alone:
  // its elements share one attributes object, and an empty element inside
  // another overlay or region is one element wherever it comes. So is an
  // element there that holds the same text, and no children or the same one
  // child, as the one its start tag gave last (`<data id="url"><![CDATA[]]>
  // </data>`, `<data id="pointclick" type="url"><url src=""/></data>`):
  // thousands fewer objects for the garbage collector to copy while the page
  // reads. The tree is therefore read-only. Each child of the root stays an
  // element of its own. (The tags are remembered in places found from a few
  // of their letters: a tag that comes to the place of another, seldom,
  // puts that one out, and it is read anew when it comes again.)
  function Reader(s, at) {
    this.s = s;
    this.n = s.length;
    // The open elements, one entry each in these (their start tags, their
    // texts, where their children start in `done`).
    this.tagOf = [];
    this.textOf = [];
    this.firstKid = [];
    // The children of the open elements, each element's after its parent's,
    // up to the loop's `top`: an element takes its own when it ends. The
    // list is not shortened (a call to the engine each time); what lies
    // past `top` is only overwritten.
    this.done = [];
    this.strings = new Strings();
    // {text, name, attrs, open, shared}: `shared` is the one element of an
    // empty tag, and the element a start tag gave last inside a child of the
    // root, when it held no children or one
    this.tags = new Array(TAG_PLACES);
    // Where the next piece starts (see `run`).
    this.at = at;
    this.root = null;
    this.depth = 0;
    this.top = 0;
  }

  // The text from `i` up to the next "<", or the markup at `i` that the loop
  // does not read, inside `depth` open elements: where the reading goes on,
  // or -1 when the document is not one this reader takes.
  Reader.prototype.step = function (i, depth) {
    var s = this.s;
    var n = this.n;
    var lt = skipBlanks(s, i);
    if (lt < n && s.charCodeAt(lt) !== 60) {  // "<": a text that is not only blanks
      if (!depth) return -1;
      lt = s.indexOf("<", lt);
      if (lt < 0) lt = n;
      var run = lineEnds(s.slice(i, lt));
      if (run.indexOf("]]>") >= 0) return -1;
      var t = decode(run, false);
      if (t == null) return -1;
      if (!blank(t)) this.textOf[depth - 1] += t;
      return lt;  // the markup after it is the loop's
    }
    if (lt >= n) return n;
    var c1 = s.charCodeAt(lt + 1);
    if (c1 === 33) {  // "!"
      if (s.startsWith("<!--", lt)) {
        var endC = s.indexOf("-->", lt + 4);
        if (endC < 0) return -1;
        var comment = s.slice(lt + 4, endC);
        if (comment.indexOf("--") >= 0 || comment.charAt(comment.length - 1) === "-") return -1;
        return endC + 3;
      }
      return -1;  // a document type, a CDATA section outside the root or not closed, or no markup this reader takes
    }
    if (c1 === 63) {  // "?"
      PI.lastIndex = lt;
      var pi = PI.exec(s);
      if (!pi || /^xml$/i.test(pi[1])) return -1;
      return PI.lastIndex;
    }
    return -1;
  };

  // How many steps of its loop (a tag, a CDATA section, a text, a comment
  // each) one call of `run` takes. A loop that goes on for the whole of a
  // large document in one call is compiled by the engine while it runs, to
  // be taken up on the spot; that compilation took longer than the reading
  // itself (over 100 ms of a second core against 40 ms of reading, in a
  // browser on two cores) and was thrown away when the reading ended, while
  // the drawing that follows it waited for the same cores. Read in pieces,
  // the loop is compiled, if at all, as a function called now and then, and
  // what is compiled is used from the next piece on. (Pieces of a few
  // hundred steps make a function called so often that the engine compiles
  // it once more, as slowly, for the calls to come.)
  var PIECE = 1024;
  // What `run` gives when it stops after a piece, to be called again.
  var PAUSED = {};

  // Reads the document on from where the last piece ended (`at`, inside
  // `depth` open elements, with `top` children waiting in `done`): its root
  // element, null when it is not one this reader takes, or PAUSED after
  // PIECE steps. Fewer calls and fewer loads of the reader's fields for each
  // piece of markup keep a cold read short, and the engine compiles one
  // small loop where it would compile many functions.
  Reader.prototype.run = function () {
    var i = this.at;
    var s = this.s;
    var n = this.n;
    var tags = this.tags;
    var tagOf = this.tagOf;
    var textOf = this.textOf;
    var firstKid = this.firstKid;
    var done = this.done;
    var strings = this.strings;
    var root = this.root;
    var depth = this.depth;  // elements open
    var top = this.top;  // the end of `done`
    var left = PIECE;
    while (i < n) {
      if (--left < 0) {
        this.at = i;
        this.root = root;
        this.depth = depth;
        this.top = top;
        return PAUSED;
      }
      BLANKS_LT.lastIndex = i;
      if (!BLANKS_LT.test(s)) {
        i = this.step(i, depth);
        if (i < 0) return null;
        continue;
      }
      var lt = BLANKS_LT.lastIndex - 1;
      var c1 = s.charCodeAt(lt + 1);
      var tag;
      if (c1 === 47) {  // "/": the end tag of the innermost open element, or nothing this reader takes
        if (!depth) return null;
        tag = tagOf[depth - 1];
        var name = tag.name;
        var e = lt + 2 + name.length;
        if (!s.startsWith(name, lt + 2)) return null;
        if (s.charCodeAt(e) !== 62) e = skipBlanks(s, e);
        if (s.charCodeAt(e) !== 62) return null;  // ">"
        i = e + 1;
        // The element ends: it goes among the children of the one around it.
        depth--;
        var from = firstKid[depth];
        var count = top - from;
        var text = textOf[depth];
        var closed = tag.shared;
        if (depth > 1 && count < 2 && closed !== null && closed.text === text &&
            closed.kids.length === count && (count === 0 || closed.kids[0] === done[from])) {
          // the element this tag gave last, again
        } else {
          closed = new Element(name, tag.attrs, count ? done.slice(from, top) : NO_KIDS, text);
          if (depth > 1 && count < 2) tag.shared = closed;
        }
        top = from;
        if (depth) done[top++] = closed;
        else root = closed;
        continue;
      }
      if (c1 === 33) {  // "!"
        var endD = depth > 0 && s.startsWith("<![CDATA[", lt) ? s.indexOf("]]>", lt + 9) : -1;
        if (endD >= 0) {
          if (endD > lt + 9) {
            textOf[depth - 1] += lineEnds(strings.take(s, lt + 9, endD));
          }
          i = endD + 3;
        } else {
          i = this.step(lt, depth);  // a comment, or markup this reader does not take
          if (i < 0) return null;
        }
        continue;
      }
      if (c1 === 63) {  // "?"
        i = this.step(lt, depth);
        if (i < 0) return null;
        continue;
      }
      // A start or empty tag.
      if (!depth && root) return null;  // a second root
      if (depth >= MAX_DEPTH) return null;  // deeper than browsers read
      var gt = s.indexOf(">", lt);
      var length = gt + 1 - lt;
      var place = -1;
      tag = undefined;
      if (gt > lt && length < MAX_TAG) {
        // Its place among the tags read, by its length, its first letter and
        // the three letters before its ">", where the last values of tags
        // alike differ (`value="FAA2A2"/>`, `position="3">`). (A letter
        // before the document's start is NaN, and the place 0.)
        place = ((((length * 31 + c1) * 31 + s.charCodeAt(gt - 4)) * 31 + s.charCodeAt(gt - 3)) * 31 +
          s.charCodeAt(gt - 2)) & (TAG_PLACES - 1);
        tag = tags[place];
      }
      // A tag is remembered with its text up to its first ">": one that
      // starts here is this tag, whatever its length.
      if (tag !== undefined && s.startsWith(tag.text, lt)) {
        i = gt + 1;
      } else {
        tag = this.tag(lt);
        if (tag === null) return null;
        // (a tag whose text goes on past the first ">", in a value, is not remembered)
        if (place >= 0 && tag.text.length === length) tags[place] = tag;
        i = lt + tag.text.length;
      }
      // Its element starts (an empty one ends there too).
      if (tag.open) {
        tagOf[depth] = tag;
        textOf[depth] = "";
        firstKid[depth] = top;
        depth++;
      } else if (depth > 1) {
        done[top++] = tag.shared;
      } else {
        var own = new Element(tag.name, tag.attrs, NO_KIDS, "");
        if (depth) done[top++] = own;
        else root = own;
      }
    }
    return depth ? null : root;
  };

  // What the start or empty tag at `i` gives, or null.
  Reader.prototype.tag = function (i) {
    var s = this.s;
    var strings = this.strings;
    NAME.lastIndex = i + 1;
    if (!NAME.test(s)) return null;
    var j = NAME.lastIndex;
    var name = strings.take(s, i + 1, j);
    var attrs = NO_ATTRS;
    var open;
    for (;;) {
      var k = j;
      var c = s.charCodeAt(k);
      if (c === 32 || c === 10 || c === 9 || c === 13) {
        // mostly one blank, seen here without a call
        c = s.charCodeAt(++k);
        if (c === 32 || c === 10 || c === 9 || c === 13) {
          k = skipBlanks(s, k);
          c = s.charCodeAt(k);
        }
      }
      if (c === 62) {  // ">"
        open = true;
        j = k + 1;
        break;
      }
      if (c === 47) {  // "/"
        if (s.charCodeAt(k + 1) !== 62) return null;
        open = false;
        j = k + 2;
        break;
      }
      // An attribute, after at least one blank.
      if (k === j) return null;
      NAME.lastIndex = k;
      if (!NAME.test(s)) return null;
      var an = strings.take(s, k, NAME.lastIndex);
      k = NAME.lastIndex;
      if (s.charCodeAt(k) !== 61) k = skipBlanks(s, k);
      if (s.charCodeAt(k) !== 61) return null;  // "="
      k++;
      if (s.charCodeAt(k) !== 34) k = skipBlanks(s, k);
      var q = s.charCodeAt(k);
      var plain = q === 34 ? PLAIN_DOUBLE : q === 39 ? PLAIN_SINGLE : null;
      if (plain === null) return null;
      var end;
      var av;
      plain.lastIndex = k + 1;
      if (plain.test(s)) {
        end = plain.lastIndex - 1;
        av = strings.take(s, k + 1, end);
      } else {
        end = s.indexOf(q === 34 ? "\"" : "'", k + 1);
        if (end < 0) return null;
        var raw = s.slice(k + 1, end);
        if (raw.indexOf("<") >= 0) return null;
        av = decode(lineEnds(raw), true);
        if (av == null) return null;
      }
      if (attrs === NO_ATTRS) attrs = {};
      if (an in attrs) return null;  // repeated, or a name every object has
      if (an === "xmlns" && RESERVED_NS[av]) return null;
      attrs[an] = av;
      j = end + 1;
    }
    return { text: s.slice(i, j), name: name, attrs: attrs, open: open, shared: open ? null : new Element(name, attrs, NO_KIDS, "") };
  };

  // The tree of `src`, or null when this reader does not take it.
  function read(src) {
    var s = String(src);
    if (SUSPECT.test(s) && (BAD_CHAR.test(s) || LONE_SURROGATE.test(s))) return null;
    var i = 0;
    if (s.startsWith("<?xml", 0) && (isBlank(s.charCodeAt(5)) || s.charCodeAt(5) === 63)) {
      DECL.lastIndex = 0;
      if (!DECL.test(s)) return null;
      i = DECL.lastIndex;
    }
    var reader = new Reader(s, i);
    var tree;
    while ((tree = reader.run()) === PAUSED) {}
    return tree;
  }

  // The same tree from a DOM element (the browser's parser read the document).
  function fromDom(el) {
    var attrs = el.attributes.length ? {} : NO_ATTRS;
    for (var k = 0; k < el.attributes.length; k++) attrs[el.attributes[k].name] = el.attributes[k].value;
    var kids = [];
    var text = "";
    for (var c = el.firstChild; c; c = c.nextSibling) {
      if (c.nodeType === 1) kids.push(fromDom(c));
      else if (c.nodeType === 4 || (c.nodeType === 3 && !blank(c.nodeValue))) text += c.nodeValue;
    }
    return new Element(el.localName, attrs, kids.length ? kids : NO_KIDS, text);
  }

  // The tree of a document, or null when it is not well-formed. `type` is the
  // browser parser's type ("application/xml", "image/svg+xml").
  function parse(text, type) {
    var s = String(text).replace(/^\uFEFF/, "");
    var tree = read(s);
    if (tree || typeof DOMParser === "undefined") return tree;
    var doc = new DOMParser().parseFromString(s, type || "application/xml");
    if (doc.getElementsByTagName("parsererror").length || !doc.documentElement) return null;
    return fromDom(doc.documentElement);
  }

  var api = { read: read, parse: parse, fromDom: fromDom, MAX_DEPTH: MAX_DEPTH, PIECE: PIECE };
  if (typeof module === "object" && module.exports) module.exports = api;
  else (root.Olvanta = root.Olvanta || {}).xml = api;
})(this);
