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

  var WS = /[ \t\n]/;
  // Characters that XML never allows, anywhere in a document.
  var BAD_CHAR = /[\u0000-\u0008\u000B\u000C\u000E-\u001F\uFFFE\uFFFF]/;
  var LONE_SURROGATE = /[\uD800-\uDBFF](?![\uDC00-\uDFFF])|(?:^|[^\uD800-\uDBFF])[\uDC00-\uDFFF]/;
  var DECL = /<\?xml[ \t\n]+version[ \t\n]*=[ \t\n]*(?:"1\.0"|'1\.0')(?:[ \t\n]+encoding[ \t\n]*=[ \t\n]*(?:"utf-8"|'utf-8'))?(?:[ \t\n]+standalone[ \t\n]*=[ \t\n]*(?:"(?:yes|no)"|'(?:yes|no)'))?[ \t\n]*\?>/iy;
  var NAME = /[A-Za-z_][A-Za-z0-9._-]*/y;
  var ATTR = /[ \t\n]+([A-Za-z_][A-Za-z0-9._-]*)[ \t\n]*=[ \t\n]*(?:"([^<"]*)"|'([^<']*)')/y;
  var TAG_END = /[ \t\n]*(\/?)>/y;
  var END_TAG_TAIL = /[ \t\n]*>/y;
  var PI = /<\?([A-Za-z_][A-Za-z0-9._-]*)(?:\?>|[ \t\n][\s\S]*?\?>)/y;
  var REF = /&(?:#([0-9]{1,7})|#x([0-9a-fA-F]{1,6})|(lt|gt|amp|apos|quot));/y;
  var NAMED = { lt: "<", gt: ">", amp: "&", apos: "'", quot: '"' };
  var RESERVED_NS = { "http://www.w3.org/XML/1998/namespace": true, "http://www.w3.org/2000/xmlns/": true };
  var BLANK = /^[ \t\r\n]*$/;

  function legalCode(c) {
    return c === 9 || c === 10 || c === 13 || (c >= 0x20 && c <= 0xd7ff) || (c >= 0xe000 && c <= 0xfffd) ||
      (c >= 0x10000 && c <= 0x10ffff);
  }

  // Entities and character references of a text or attribute value decoded
  // (blanks of an attribute value are spaces); null when a "&" starts no
  // reference this reader knows.
  function decode(s, inAttr) {
    if (inAttr && /[\t\n]/.test(s)) s = s.replace(/[\t\n]/g, " ");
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

  function node(name) {
    return { name: name, attrs: Object.create(null), kids: [], text: "" };
  }

  // The tree of `src`, or null when this reader does not take it.
  function read(src) {
    var s = String(src);
    if (s.indexOf("\r") >= 0) s = s.replace(/\r\n?/g, "\n");
    if (BAD_CHAR.test(s) || LONE_SURROGATE.test(s)) return null;
    var n = s.length;
    var i = 0;
    if (s.startsWith("<?xml", 0) && (WS.test(s.charAt(5)) || s.charAt(5) === "?")) {
      DECL.lastIndex = 0;
      if (!DECL.test(s)) return null;
      i = DECL.lastIndex;
    }
    var stack = [];
    var top = null;
    var rootNode = null;
    var pieces = null;  // text pieces of `top`
    while (i < n) {
      var lt = s.indexOf("<", i);
      if (lt < 0) lt = n;
      if (lt > i) {
        var run = s.slice(i, lt);
        if (!top) {
          if (!BLANK.test(run)) return null;
        } else {
          if (run.indexOf("]]>") >= 0) return null;
          var t = decode(run, false);
          if (t == null) return null;
          if (!BLANK.test(t)) pieces.push(t);
        }
      }
      if (lt >= n) break;
      i = lt;
      var c1 = s.charCodeAt(i + 1);
      if (c1 === 33) {  // "!"
        if (s.startsWith("<!--", i)) {
          var endC = s.indexOf("-->", i + 4);
          if (endC < 0) return null;
          var comment = s.slice(i + 4, endC);
          if (comment.indexOf("--") >= 0 || comment.charAt(comment.length - 1) === "-") return null;
          i = endC + 3;
        } else if (top && s.startsWith("<![CDATA[", i)) {
          var endD = s.indexOf("]]>", i + 9);
          if (endD < 0) return null;
          pieces.push(s.slice(i + 9, endD));
          i = endD + 3;
        } else {
          return null;  // a document type, or no markup this reader takes
        }
      } else if (c1 === 63) {  // "?"
        PI.lastIndex = i;
        var pi = PI.exec(s);
        if (!pi || /^xml$/i.test(pi[1])) return null;
        i = PI.lastIndex;
      } else if (c1 === 47) {  // "/"
        if (!top || !s.startsWith(top.name, i + 2)) return null;
        END_TAG_TAIL.lastIndex = i + 2 + top.name.length;
        if (!END_TAG_TAIL.test(s)) return null;
        i = END_TAG_TAIL.lastIndex;
        top.text = pieces.join("");
        stack.pop();
        top = stack.length ? stack[stack.length - 1].el : null;
        pieces = stack.length ? stack[stack.length - 1].pieces : null;
      } else {
        if (!top && rootNode) return null;  // a second root
        NAME.lastIndex = i + 1;
        var nm = NAME.exec(s);
        if (!nm) return null;
        var el = node(nm[0]);
        var at = NAME.lastIndex;
        for (;;) {
          ATTR.lastIndex = at;
          var a = ATTR.exec(s);
          if (!a) break;
          var an = a[1];
          var av = decode(a[2] != null ? a[2] : a[3], true);
          if (av == null || an in el.attrs) return null;
          if (an === "xmlns" && RESERVED_NS[av]) return null;
          el.attrs[an] = av;
          at = ATTR.lastIndex;
        }
        TAG_END.lastIndex = at;
        var te = TAG_END.exec(s);
        if (!te) return null;
        i = TAG_END.lastIndex;
        if (top) top.kids.push(el);
        else rootNode = el;
        if (!te[1]) {
          top = el;
          pieces = [];
          stack.push({ el: el, pieces: pieces });
        }
      }
    }
    return stack.length || !rootNode ? null : rootNode;
  }

  // The same tree from a DOM element (the browser's parser read the document).
  function fromDom(el) {
    var out = node(el.localName);
    for (var k = 0; k < el.attributes.length; k++) out.attrs[el.attributes[k].name] = el.attributes[k].value;
    var pieces = [];
    for (var c = el.firstChild; c; c = c.nextSibling) {
      if (c.nodeType === 1) out.kids.push(fromDom(c));
      else if (c.nodeType === 4 || (c.nodeType === 3 && !BLANK.test(c.nodeValue))) pieces.push(c.nodeValue);
    }
    out.text = pieces.join("");
    return out;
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

  var api = { read: read, parse: parse, fromDom: fromDom };
  if (typeof module === "object" && module.exports) module.exports = api;
  else (root.Olvanta = root.Olvanta || {}).xml = api;
})(this);
