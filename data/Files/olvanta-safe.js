// Map player: what the page lets through from the project document. Titles,
// tooltips and info boxes are HTML fragments written by the tag tool bars;
// they keep those tags and lose everything else. Links and file paths are
// checked before they become addresses.
(function (root) {
  "use strict";

  // Tags of the tag tool bars, each with the attributes it may keep.
  var ALLOWED = {
    font: ["face", "size", "color"],
    b: [], i: [], u: [], br: [], ul: [], li: [],
    p: ["align"],
    a: ["href", "target"],
    img: ["src", "width", "height"],
  };
  // Elements whose content goes with them.
  var DROPPED_WITH_CONTENT = /^(script|style|iframe|object|embed|template|noscript|textarea|title|xmp|svg|math|select|frameset|noembed|plaintext)$/;
  var VOID = { br: true, img: true };

  var SPECIAL = /[&<>"']/;

  function escapeText(t) {
    var s = String(t);
    if (!SPECIAL.test(s)) return s;
    return s.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
      .replace(/"/g, "&quot;").replace(/'/g, "&#39;");
  }

  // Text of a fragment with its character references kept and every other "&" escaped.
  function keepEntities(t) {
    return t.replace(/&(?!(#\d{1,7}|#[xX][0-9a-fA-F]{1,6}|[a-zA-Z][a-zA-Z0-9]{1,31});)/g, "&amp;")
      .replace(/</g, "&lt;").replace(/>/g, "&gt;");
  }

  // As browsers read an address: tabs and line breaks anywhere are dropped
  // ("java\tscript:" is javascript:), blanks and controls at both ends too.
  function withoutControls(url) {
    return String(url == null ? "" : url).replace(/[\t\n\r]/g, "").replace(/^[\u0000-\u0020]+|[\u0000-\u0020]+$/g, "");
  }

  function hasScheme(url) {
    return /^[a-zA-Z][a-zA-Z0-9+.-]*:/.test(url);
  }

  // A relative path that stays where it is put: no "..", no "/" at the start,
  // no "\\", no scheme. Every segment counts: a "?" or "#" is part of a file
  // name here, not the end of the path.
  function isConfinedPath(path) {
    if (!path || hasScheme(path) || /^[\/\\]/.test(path) || path.indexOf("\\") >= 0) return false;
    return path.split("/").every(function (seg) {
      var s;
      try {
        s = decodeURIComponent(seg);
      } catch (e) {
        return false;
      }
      return s !== ".." && s !== "." && s.indexOf("/") < 0 && s.indexOf("\\") < 0;
    });
  }

  // The address against which the page resolves relative addresses.
  function pageAddress() {
    return typeof document !== "undefined" && document.baseURI ? document.baseURI : "http://localhost/page.htm";
  }

  // The answers so far: a map names its icons many times.
  var known = new Map();

  function remembered(kind, path, base, page, answer) {
    var key = kind + "\u0000" + path + "\u0000" + base + "\u0000" + (page || "");
    var out = known.get(key);
    if (out !== undefined) return out;
    if (known.size > 10000) known.clear();
    out = answer(path, base, page);
    known.set(key, out);
    return out;
  }

  // A path of the document as the address of a file in the folder `base`
  // (relative to the page, "" for the page's own folder), or null. The whole
  // address is resolved as the browser resolves it and must stay inside that
  // folder. `page`: the page's address (the page's own when not given).
  function inFolder(path, base, page) {
    var p = withoutControls(path);
    if (!p || !isConfinedPath(p)) return null;
    var rel = (base || "") + p.split("/").map(function (seg) {
      return encodeURIComponent(decodeURIComponent(seg));
    }).join("/");
    var folder;
    var at;
    try {
      folder = new URL(base || "./", page || pageAddress());
      at = new URL(rel, page || pageAddress());
    } catch (e) {
      return null;
    }
    var prefix = folder.protocol + "//" + folder.host + folder.pathname;
    if (at.search || at.hash || at.href.indexOf(prefix) !== 0 || at.href === prefix) return null;
    return rel;
  }

  // A link that may be opened: http, https and mailto addresses, and paths
  // relative to the page. Anything else gives null: it is not a link.
  function safeLink(url) {
    var u = withoutControls(url);
    if (!u) return null;
    if (/^(https?:\/\/[^\s]|mailto:)/i.test(u)) return u;
    if (hasScheme(u) || /^[\/\\]{2}/.test(u) || u.indexOf("\\") >= 0) return null;
    return u;
  }

  // A target that names a window: "_blank", "_self", "_parent", "_top" or a frame name.
  function safeTarget(target) {
    var t = String(target == null ? "" : target).trim();
    return /^[A-Za-z0-9_-]{1,64}$/.test(t) ? t : "";
  }

  // A picture that may be a remote one (an info box's picture) as an
  // address: a file inside the movie's folder `base`, or an http/https
  // address.
  function safeAsset(path, base, page) {
    return remembered("asset", path, base, page, assetAddress);
  }

  function assetAddress(path, base, page) {
    var p = withoutControls(path);
    if (!p) return null;
    if (/^https?:\/\/[^\s]/i.test(p)) return p;
    return inFolder(p, base, page);
  }

  // A file the player reads (the document, the module, the map): only from
  // the movie's folder `base`, never from another address.
  function safeFile(path, base, page) {
    return remembered("file", path, base, page, inFolder);
  }

  // Any other picture of the document (a placemark's icon, an image, the
  // background picture, a picture in a text) as an address: only a file
  // inside the movie's folder `base`.
  function safePicture(path, base, page) {
    return safeFile(path, base, page);
  }

  // Font faces that every system has under some name, as lists of the names
  // it may have, ending in the generic family of their kind.
  var FACES = [
    [/^(arial|helvetica|liberation sans|arimo)$/, ["Arial", "Helvetica", "Liberation Sans", "Arimo", "sans-serif"]],
    [/^(times new roman|times|liberation serif|tinos)$/, ["Times New Roman", "Times", "Liberation Serif", "Tinos", "serif"]],
    [/^(courier new|courier|liberation mono|cousine)$/, ["Courier New", "Courier", "Liberation Mono", "Cousine", "monospace"]],
  ];
  var SERIF = /^(georgia|garamond|book antiqua|palatino|palatino linotype|cambria|constantia|dejavu serif|bookman|century schoolbook)$/;
  var MONO = /^(consolas|lucida console|monaco|dejavu sans mono|andale mono)$/;
  var GENERIC = /^(serif|sans-serif|monospace|cursive|fantasy|system-ui)$/;

  // A font face of the tool bars as a font list that draws alike in every
  // browser: the named faces, then a face every system has of their kind,
  // then the generic family.
  function fontList(face) {
    var names = String(face).split(",").map(function (f) {
      return f.replace(/["'<>;{}()\\]/g, "").replace(/\s+/g, " ").trim();
    }).filter(Boolean).slice(0, 8);
    if (!names.length) return null;
    var out = [];
    var chosen = null;   // a generic family the face names itself
    var implied = null;  // the kind of the first face known
    names.forEach(function (n) {
      var low = n.toLowerCase();
      if (GENERIC.test(low)) return void (chosen = chosen || low);
      var known = null;
      FACES.forEach(function (f) { if (f[0].test(low)) known = f[1]; });
      (known || [n]).forEach(function (k) {
        if (GENERIC.test(k)) implied = implied || k;
        else if (out.indexOf(k) < 0) out.push(k);
      });
      if (!known && SERIF.test(low)) implied = implied || "serif";
      if (!known && MONO.test(low)) implied = implied || "monospace";
    });
    return out.map(familyName).concat(chosen || implied || "sans-serif").join(", ");
  }

  // A family name as CSS reads it: quoted unless it is plain words.
  function familyName(n) {
    var plainWords = n.split(" ").every(function (w) { return /^[A-Za-z_-][A-Za-z0-9_-]*$/.test(w); });
    return plainWords && !/^(inherit|initial|unset|revert|default)$/i.test(n) ? n : "'" + n + "'";
  }

  function cleanAttr(tag, name, value, base) {
    switch (name) {
      case "color":
        return /^#?[0-9a-fA-F]{3,8}$|^[a-zA-Z]{3,20}$/.test(value) ? value : null;
      case "size":
        return /^[+-]?\d{1,3}$/.test(value) ? value : null;
      case "face":
        return fontList(value.slice(0, 200));
      case "align":
        return /^(left|center|right|justify)$/i.test(value) ? value.toLowerCase() : null;
      case "href":
        return safeLink(value);
      case "target":
        return safeTarget(value) || null;
      case "src":
        return safePicture(value, base);
      case "width":
      case "height":
        return /^\d{1,4}%?$/.test(value) ? value : null;
    }
    return null;
  }

  // Reads the attributes of a start tag from `s` at `i`; gives [attrs, end index].
  function readAttributes(s, i) {
    var attrs = [];
    var n = s.length;
    while (i < n) {
      while (i < n && /[\s\/]/.test(s[i])) i++;
      if (i >= n || s[i] === ">") break;
      var start = i;
      while (i < n && !/[\s\/>=]/.test(s[i])) i++;
      var name = s.slice(start, i).toLowerCase();
      if (!name) {
        i++;
        continue;
      }
      while (i < n && /\s/.test(s[i])) i++;
      var value = "";
      if (s[i] === "=") {
        i++;
        while (i < n && /\s/.test(s[i])) i++;
        var q = s[i];
        if (q === '"' || q === "'") {
          var close = s.indexOf(q, i + 1);
          if (close < 0) close = n;
          value = s.slice(i + 1, close);
          i = close + 1;
        } else {
          var vs = i;
          while (i < n && !/[\s>]/.test(s[i])) i++;
          value = s.slice(vs, i);
        }
      }
      attrs.push([name, decodeEntities(value)]);
    }
    return [attrs, i];
  }

  function decodeEntities(v) {
    return v.replace(/&(#\d{1,7}|#[xX][0-9a-fA-F]{1,6}|amp|lt|gt|quot|apos|colon|tab|newline);?/g, function (m, e) {
      var named = { amp: "&", lt: "<", gt: ">", quot: '"', apos: "'", colon: ":", tab: "\t", newline: "\n" };
      if (named[e] != null) return named[e];
      var code = e[1] === "x" || e[1] === "X" ? parseInt(e.slice(2), 16) : parseInt(e.slice(1), 10);
      return code > 0 && code < 0x110000 ? String.fromCodePoint(code) : "";
    });
  }

  // The fragment with only the tool bars' tags and attributes, as HTML text
  // that is safe to put into the page. `base` is the movie's folder, for
  // pictures of the project.
  function sanitizeHtml(html, base) {
    var s = String(html == null ? "" : html);
    var out = "";
    var skipUntil = null;  // the element whose content is dropped
    var i = 0;
    while (i < s.length) {
      var lt = s.indexOf("<", i);
      if (lt < 0) lt = s.length;
      if (!skipUntil) out += keepEntities(s.slice(i, lt));
      if (lt >= s.length) break;
      i = lt;
      if (s.startsWith("<!--", i)) {
        var endComment = s.indexOf("-->", i + 4);
        i = endComment < 0 ? s.length : endComment + 3;
        continue;
      }
      if (/^<[!?]/.test(s.substr(i, 2))) {
        var endDecl = s.indexOf(">", i);
        i = endDecl < 0 ? s.length : endDecl + 1;
        continue;
      }
      var m = /^<(\/?)([a-zA-Z][a-zA-Z0-9:-]*)/.exec(s.slice(i, i + 64));
      if (!m) {
        if (!skipUntil) out += "&lt;";
        i++;
        continue;
      }
      var closing = m[1] === "/";
      var tag = m[2].toLowerCase();
      var parsed = readAttributes(s, i + m[0].length);
      i = parsed[1] + 1;
      if (skipUntil) {
        if (closing && tag === skipUntil) skipUntil = null;
        continue;
      }
      if (DROPPED_WITH_CONTENT.test(tag)) {
        if (!closing) skipUntil = tag;
        continue;
      }
      if (!Object.prototype.hasOwnProperty.call(ALLOWED, tag)) continue;
      if (closing) {
        if (!VOID[tag]) out += "</" + tag + ">";
        continue;
      }
      var kept = "";
      parsed[0].forEach(function (a) {
        if (ALLOWED[tag].indexOf(a[0]) < 0) return;
        var v = cleanAttr(tag, a[0], a[1], base);
        if (v == null) return;
        // Font sizes of the tool bars are pixels, not the HTML scale of 1 to 7.
        if (tag === "font" && a[0] === "size") {
          if (/^\d+$/.test(v) && +v > 0) kept += ' style="font-size:' + Math.min(+v, 200) + 'px"';
          return;
        }
        kept += " " + a[0] + '="' + escapeText(v) + '"';
      });
      if (tag === "img" && kept.indexOf(" src=") < 0) continue;
      if (tag === "a" && / target="_blank"/.test(kept)) kept += ' rel="noopener noreferrer"';
      out += "<" + tag + kept + ">";
    }
    return out;
  }

  var api = {
    sanitizeHtml: sanitizeHtml,
    escapeText: escapeText,
    safeLink: safeLink,
    safeTarget: safeTarget,
    safeAsset: safeAsset,
    safeFile: safeFile,
    safePicture: safePicture,
    fontList: fontList,
    withoutControls: withoutControls,
    hasScheme: hasScheme,
  };
  if (typeof module === "object" && module.exports) module.exports = api;
  else (root.Olvanta = root.Olvanta || {}).safe = api;
})(this);
