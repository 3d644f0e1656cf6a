// Map player: the project document as the player needs it. The regions, the
// overlays in document order, and every module setting read into plain
// values, each with its own fallback: a setting that cannot be read is drawn
// as its default and never stops the map.
// No page needed: the same file runs under node for its tests.
(function (root) {
  "use strict";
  var T = root.Olvanta && root.Olvanta.text ? root.Olvanta.text : require("./olvanta-text.js");
  var X = root.Olvanta && root.Olvanta.xml ? root.Olvanta.xml : require("./olvanta-xml.js");

  var NONE = { name: "", attrs: Object.create(null), kids: [], text: "" };

  // Child elements of a node, all or by name.
  function kids(node, name) {
    if (!node) return [];
    if (!name) return node.kids;
    var out = [];
    for (var i = 0; i < node.kids.length; i++) if (node.kids[i].name === name) out.push(node.kids[i]);
    return out;
  }

  function kid(node, name) {
    if (!node) return null;
    for (var i = 0; i < node.kids.length; i++) if (node.kids[i].name === name) return node.kids[i];
    return null;
  }

  // The `data` child with the id.
  function dataOf(node, id) {
    if (!node) return null;
    for (var i = 0; i < node.kids.length; i++) {
      var k = node.kids[i];
      if (k.name === "data" && k.attrs.id === id) return k;
    }
    return null;
  }

  // The element's whole text (all its text and CDATA sections).
  function textOf(node) {
    return node ? node.text : "";
  }

  function attr(node, name, fallback) {
    var v = node ? node.attrs[name] : undefined;
    return v == null ? (fallback == null ? "" : fallback) : v;
  }

  var OVERLAYS = /^(point|line|curve|ctxtlabel|maplogo|legend|region|path)$/;

  function readProject(tree) {
    var rootNode = tree || NONE;
    var module = kid(rootNode, "module");
    var configs = Object.create(null);
    kids(module, "config").forEach(function (c) {
      var id = c.attrs.id;
      if (id && !configs[id]) configs[id] = c;
    });
    var lands = Object.create(null);
    kids(rootNode, "land").forEach(function (l) {
      var id = l.attrs.id;
      if (id == null || lands[id]) return;
      var ds = kid(l, "dataset");
      lands[id] = {
        id: id,
        name: textOf(dataOf(l, "name")),
        url: textOf(dataOf(l, "url")),
        target: textOf(dataOf(l, "urltarget")),
        color: attr(dataOf(l, "color"), "value"),
        over: attr(dataOf(l, "colorover"), "value"),
        value: ds ? attr(ds, "value", null) : null,
        group: attr(dataOf(l, "group"), "value", "0").trim(),
      };
    });
    var project = {
      root: rootNode,
      src: attr(rootNode, "src"),
      moduleSrc: attr(module, "src"),
      config: function (id) { return configs[id] || null; },
      on: function (id, absent) {
        var c = configs[id];
        return c ? attr(c, "value").trim() === "on" : !!absent;
      },
      lands: lands,
      overlays: kids(rootNode).filter(function (e) { return OVERLAYS.test(e.name); }),
      categories: kid(rootNode, "categorylegend"),
    };
    project.settings = readSettings(project);
    return project;
  }

  // The root's start tag at the top of a document, and a module start tag
  // right after it.
  var HEAD = /^\uFEFF?[ \t\r\n]*(?:<\?xml[^<>]*\?>[ \t\r\n]*)?(<zariroviz(?:[ \t\r\n][^<>]*)?(?<!\/)>)[ \t\r\n]*(<module(?:[ \t\r\n\/][^<>]*)?>)?/;

  // What the document's first lines say of the files the map needs (the map
  // movie `src` and the module's `moduleSrc`, as readProject gives them), so
  // they can be read while the whole document is; null when its top is not
  // plainly a project's. Only a guess: the whole document has the last word.
  function head(text) {
    var m = HEAD.exec(String(text).slice(0, 8192));
    if (!m) return null;
    var module = m[2] ? m[2].replace(/\/?>$/, "/>") : "";
    var tree = X.read(m[1] + module + "</zariroviz>");
    if (!tree) return null;
    return { src: attr(tree, "src"), moduleSrc: attr(kid(tree, "module"), "src") };
  }

  function rgba(color, a, fallback) {
    var c = T.parseColor(color) || T.parseColor(fallback || "000000") || [0, 0, 0];
    return "rgba(" + c[0] + "," + c[1] + "," + c[2] + "," + a + ")";
  }

  // A number of pixels within limits, or the fallback.
  function pixels(text, fallback, low, high) {
    var n = T.parseNumber(text);
    if (isNaN(n)) return fallback;
    return Math.max(low, Math.min(high, n));
  }

  // "tl", "mc", "br"...: the vertical letter, then the horizontal one; a
  // letter that names no place is the default top or left.
  function titleAlign(text) {
    var t = String(text == null ? "" : text);
    var v = t.charAt(0).toLowerCase();
    var h = t.charAt(1).toLowerCase();
    return ["tmb".indexOf(v) >= 0 && v ? v : "t", "lcr".indexOf(h) >= 0 && h ? h : "l"];
  }

  var PATTERNS = /^(dot|slash|bslash|vline|grid|cross)$/;
  var EFFECTS = /^(zoomin|zoomout|scaling|sliding|fadein)$/;

  // Every module setting the player draws, as plain values.
  function readSettings(p) {
    var c = p.config;
    var s = {};
    var bg = c("bgcolor");
    var bgColor = attr(bg, "value").trim();
    s.background = {
      color: T.parseColor(bgColor) ? T.cssColor(bgColor) : "#FFFFFF",
      alpha: T.parseColor(bgColor) ? T.alpha(attr(c("bgalpha"), "value", "100"), 100) : 0,
      image: attr(c("bgimage"), "value").trim(),
      pattern: null,
    };
    var pat = c("bgpattern");
    var kind = attr(pat, "type").trim();
    if (pat && attr(pat, "value").trim() === "on" && PATTERNS.test(kind)) {
      s.background.pattern = { kind: kind, color: T.cssColor(attr(pat, "color"), "000000"), alpha: T.alpha(attr(pat, "alpha"), 100) };
    }
    s.border = T.cssColor(attr(c("bordercolor"), "value"), "FFFFFF");
    var heat = c("heatmap");
    s.heat = heat && attr(heat, "value").trim() === "on" ? {
      type: attr(heat, "type", "continuous").trim() === "discrete" ? "discrete" : "continuous",
      startcolor: attr(heat, "startcolor"),
      endcolor: attr(heat, "endcolor"),
      hovercolor: attr(heat, "hovercolor"),
      rangevalue: textOf(kid(heat, "rangevalue")),
      colorvalue: textOf(kid(heat, "colorvalue")),
    } : null;
    var effect = c("landovereffect");
    s.landFilter = "";
    if (effect && attr(effect, "value").trim() === "on") {
      var ec = rgba(attr(effect, "color"), T.alpha(attr(effect, "alpha"), 100));
      var et = attr(effect, "type").trim();
      if (et === "dropshadow") s.landFilter = "drop-shadow(3px 3px 2px " + ec + ")";
      if (et === "glow") s.landFilter = "drop-shadow(0 0 4px " + ec + ")";
    }
    s.tooltips = p.on("tooltips");
    s.landFade = p.on("landfadeouteffect");
    s.customFade = p.on("customregionfadeouteffect");
    s.groupHighlight = p.on("grouphighlight");
    s.clickToZoom = p.on("clicktozoom");
    s.title = { html: textOf(c("title")), align: titleAlign(attr(c("titlealign"), "value", "tl")) };
    var zoom = c("zooming");
    s.zoom = !zoom || attr(zoom, "value").trim() === "on" ? {
      right: attr(zoom, "orientation").trim() === "1",
      background: T.cssColor(attr(zoom, "bgcolor"), "FFFFFF"),
      border: T.cssColor(attr(zoom, "bordercolor"), "999999"),
      symbol: T.cssColor(attr(zoom, "symbolcolor"), "6789CC"),
    } : null;
    var tc = c("tooltipconfig");
    var width = pixels(attr(tc, "customwidth"), 0, 0, 2000);
    s.tooltipStyle = {
      color: T.cssColor(attr(tc, "txtcolor"), "000000"),
      background: rgba(attr(tc, "bgcolor"), T.alpha(attr(tc, "bgalpha"), 100), "FFFFEE"),
      border: pixels(attr(tc, "borderthick"), 1, 0, 20) + "px solid " + T.cssColor(attr(tc, "bordercolor"), "000000"),
      padding: 3 + pixels(attr(tc, "margin"), 0, 0, 100) + "px",
      borderRadius: pixels(attr(tc, "roundcorner"), 0, 0, 100) + "px",
      width: width > 0 ? width + "px" : "",
      whiteSpace: width > 0 ? "normal" : "nowrap",
    };
    var fx = c("mapfx");
    var fxType = attr(fx, "type", "none").trim();
    s.transition = null;
    if (fx && EFFECTS.test(fxType) && !p.on("testmode")) {
      var dir = attr(fx, "direction").trim();
      s.transition = fxType === "sliding" ? "olv-slide-" + (/^(left|right|up|down)$/.test(dir) ? dir : "left") : "olv-" + fxType;
    }
    var sz = c("startupzoom");
    s.startup = null;
    if (sz && attr(sz, "value").trim() === "on" && attr(sz, "preview").trim() === "on") {
      var at = [T.parseNumber(attr(sz, "x")), T.parseNumber(attr(sz, "y")), T.parseNumber(attr(sz, "zoomlevel"))];
      if (!at.some(isNaN)) s.startup = at;
    }
    s.categoryLegend = p.on("categorylegend") && p.categories ? p.categories : null;
    return s;
  }

  // The width and height that map.xml gives its map, [w, h] (NaN where one
  // cannot be read), or null when it has no readable <info> part. Only that
  // part is read: the rest, the map's lands, is not needed here.
  function mapSize(text) {
    var m = /<info(\s[^>]*)?>[^]*?<\/info\s*>/.exec(String(text));
    var info = m ? X.parse(m[0]) : null;
    if (!info || info.name !== "info") return null;
    return [T.parseNumber(textOf(kid(info, "width"))), T.parseNumber(textOf(kid(info, "height")))];
  }

  var api = {
    readProject: readProject,
    mapSize: mapSize,
    head: head,
    readSettings: readSettings,
    titleAlign: titleAlign,
    kids: kids,
    kid: kid,
    dataOf: dataOf,
    textOf: textOf,
    attr: attr,
    rgba: rgba,
    pixels: pixels,
  };
  if (typeof module === "object" && module.exports) module.exports = api;
  else (root.Olvanta = root.Olvanta || {}).document = api;
})(this);
