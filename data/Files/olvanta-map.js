// Map player: plays one map box. Reads the FlashVars, the project document
// (datasource), its module, the map movie (an SVG of the regions) or the map
// picture, and draws the map with its settings and overlays; in edit mode it
// lets the user place or reshape one item and reports it by FSCommand.
(function (root) {
  "use strict";
  var T = root.Olvanta.text;
  var S = root.Olvanta.safe;
  var V = root.Olvanta.view;
  var SVGNS = "http://www.w3.org/2000/svg";

  var TEXTS = {
    fromFile: "This map cannot be shown here: the page was opened from a file, and this browser does not let such a page read the map's files beside it. Open the page through a web server, or in a browser that allows it.",
    missing: "The map cannot be shown: its file %s could not be read.",
    broken: "The map cannot be shown: its document %s is damaged (not well-formed XML).",
    notProject: "The map cannot be shown: %s is not a map document.",
    noMap: "The map cannot be shown: its map file %s could not be read.",
  };

  function say(text, name) {
    return text.replace("%s", "\u201c" + name + "\u201d");
  }

  // ---------------------------------------------------------------------
  // Reading files beside the page

  function fetchText(url) {
    return root.Olvanta.files.read(url);
  }

  function parseXml(text, type) {
    var doc = new DOMParser().parseFromString(text.replace(/^\uFEFF/, ""), type || "application/xml");
    if (doc.getElementsByTagName("parsererror").length) return null;
    return doc;
  }

  // ---------------------------------------------------------------------
  // The document as the player needs it

  function kids(el, name) {
    var out = [];
    if (!el) return out;
    for (var c = el.firstElementChild; c; c = c.nextElementSibling) if (!name || c.localName === name) out.push(c);
    return out;
  }

  function dataOf(el, id) {
    var all = kids(el, "data");
    for (var i = 0; i < all.length; i++) if (all[i].getAttribute("id") === id) return all[i];
    return null;
  }

  function textOf(el) {
    return el && el.firstChild ? el.firstChild.nodeValue || el.textContent || "" : "";
  }

  function attr(el, name, fallback) {
    var v = el ? el.getAttribute(name) : null;
    return v == null ? (fallback == null ? "" : fallback) : v;
  }

  function readProject(doc) {
    var rootEl = doc.documentElement;
    var module = kids(rootEl, "module")[0];
    var configs = Object.create(null);
    kids(module, "config").forEach(function (c) {
      var id = c.getAttribute("id");
      if (id && !configs[id]) configs[id] = c;
    });
    var lands = Object.create(null);
    kids(rootEl, "land").forEach(function (l) {
      var ds = kids(l, "dataset")[0];
      lands[l.getAttribute("id")] = {
        id: l.getAttribute("id"),
        name: textOf(dataOf(l, "name")),
        url: textOf(dataOf(l, "url")),
        target: textOf(dataOf(l, "urltarget")),
        color: attr(dataOf(l, "color"), "value"),
        over: attr(dataOf(l, "colorover"), "value"),
        value: ds ? ds.getAttribute("value") : null,
        group: attr(dataOf(l, "group"), "value", "0"),
      };
    });
    return {
      root: rootEl,
      src: attr(rootEl, "src"),
      moduleSrc: attr(module, "src"),
      config: function (id) { return configs[id] || null; },
      on: function (id, absent) {
        var c = configs[id];
        return c ? c.getAttribute("value") === "on" : !!absent;
      },
      lands: lands,
      overlays: kids(rootEl).filter(function (e) {
        return /^(point|line|curve|ctxtlabel|maplogo|legend|region|path)$/.test(e.localName);
      }),
      categories: kids(rootEl, "categorylegend")[0] || null,
    };
  }

  // ---------------------------------------------------------------------
  // Small helpers for elements

  function svg(name, attrs, parent) {
    var el = document.createElementNS(SVGNS, name);
    for (var k in attrs) if (attrs[k] != null) el.setAttribute(k, attrs[k]);
    if (parent) parent.appendChild(el);
    return el;
  }

  function div(cls, parent, html) {
    var el = document.createElement("div");
    if (cls) el.className = cls;
    if (html != null) el.innerHTML = html;
    if (parent) parent.appendChild(el);
    return el;
  }

  function rgba(color, a, fallback) {
    var c = T.parseColor(color) || T.parseColor(fallback || "000000");
    return "rgba(" + c[0] + "," + c[1] + "," + c[2] + "," + a + ")";
  }

  function num(text, what) {
    var n = T.parseNumber(text);
    if (isNaN(n)) throw new Error("unreadable " + what);
    return n;
  }

  // Anchor cells 1-9: top left ... bottom right, as [column, row] 0..2.
  var cell = V.anchorCell;

  // `el` at the anchor cell `anchor` of the box (`fallback` when it names none).
  function placeInBox(el, anchor, margin, fallback) {
    var c = cell(anchor, fallback || 1);
    var m = (margin || 0) + "px";
    var tx = ["0", "-50%", "0"][c[0]];
    var ty = ["0", "-50%", "0"][c[1]];
    el.style.left = c[0] === 0 ? m : c[0] === 1 ? "50%" : "auto";
    el.style.right = c[0] === 2 ? m : "auto";
    el.style.top = c[1] === 0 ? m : c[1] === 1 ? "50%" : "auto";
    el.style.bottom = c[1] === 2 ? m : "auto";
    el.style.transform = "translate(" + tx + "," + ty + ")";
  }

  // ---------------------------------------------------------------------
  // One map box

  function Player(box) {
    this.box = box;
    this.vars = T.parseFlashVars(box.getAttribute("data-flashvars") || "");
    this.base = box.getAttribute("data-base") || "";
    this.control = box.getAttribute("data-host") === "control";
    this.noScale = /^noscale$/i.test(box.getAttribute("data-scale") || "");
    this.edit = this.vars.editmode === "true";
    this.editType = this.edit ? this.vars.editmodetype || "" : "";
    this.hidden = Object.create(null);  // categories switched off
  }

  Player.prototype.url = function (name) {
    return this.base + name;
  };

  Player.prototype.fail = function (text) {
    this.box.textContent = "";
    var p = div("olv-notice", null);
    p.className = "olvanta-noplayer";
    p.textContent = text;
    this.box.appendChild(p);
    this.box.setAttribute("data-olvanta-state", "failed");
    if (typeof root.olvanta_MovieReady === "function") root.olvanta_MovieReady(false);
  };

  Player.prototype.sizeBox = function () {
    var b = this.box;
    ["width", "height"].forEach(function (k) {
      var v = (b.getAttribute("data-" + k) || "").trim();
      if (/^\d+(\.\d+)?$/.test(v)) b.style[k] = v + "px";
      else if (/^\d+(\.\d+)?%$/.test(v)) b.style[k] = v;
    });
    b.style.position = b.style.position || "relative";
    b.style.display = b.style.display || "block";
    b.style.overflow = "hidden";
  };

  Player.prototype.load = function () {
    var self = this;
    var name = this.vars.datasource || "project.xml";
    this.sizeBox();
    if (!S.safeAsset(name, "")) return this.fail(say(TEXTS.missing, name));
    var fromFile = location.protocol === "file:" && !this.control;
    fetchText(this.url(S.safeAsset(name, ""))).then(function (text) {
      var doc = parseXml(text);
      if (!doc) return self.fail(say(TEXTS.broken, name));
      if (doc.documentElement.localName !== "zariroviz") return self.fail(say(TEXTS.notProject, name));
      self.project = readProject(doc);
      return self.loadMap();
    }, function () {
      self.fail(fromFile ? TEXTS.fromFile : say(TEXTS.missing, name));
    }).catch(function (e) {
      self.fail(say(TEXTS.broken, name));
    });
  };

  Player.prototype.loadMap = function () {
    var self = this;
    var p = this.project;
    var src = p.src || "map.swf";
    var moduleCss = p.moduleSrc && S.safeAsset(p.moduleSrc, this.base)
      ? fetchText(S.safeAsset(p.moduleSrc, this.base)).catch(function () { return ""; })
      : Promise.resolve("");
    var size = fetchText(this.url("map.xml")).then(function (t) {
      var d = parseXml(t);
      var info = d && d.documentElement ? kids(d.documentElement, "info")[0] : null;
      return info ? [T.parseNumber(textOf(kids(info, "width")[0])), T.parseNumber(textOf(kids(info, "height")[0]))] : null;
    }).catch(function () { return null; });
    var map;
    if (/\.swf$/i.test(src)) {
      var at = S.safeAsset(src, this.base);
      map = at ? fetchText(at).then(function (t) {
        var d = parseXml(t, "image/svg+xml");
        if (!d || d.documentElement.localName !== "svg") throw new Error("not a map");
        return { svg: d.documentElement };
      }) : Promise.reject(new Error("unsafe"));
    } else {
      map = new Promise(function (resolve, reject) {
        var at = S.safeAsset(src, self.base);
        if (!at) return reject(new Error("unsafe"));
        var img = new Image();
        img.onload = function () { resolve({ picture: at, w: img.naturalWidth, h: img.naturalHeight }); };
        img.onerror = reject;
        img.src = at;
      });
    }
    return Promise.all([map, moduleCss, size]).then(function (r) {
      self.draw(r[0], r[1], r[2]);
    }, function () {
      self.fail(say(TEXTS.noMap, src));
    });
  };

  // ---------------------------------------------------------------------
  // Drawing

  Player.prototype.draw = function (map, css, size) {
    var self = this;
    var p = this.project;
    var box = this.box;
    box.textContent = "";
    if (css) {
      var style = document.createElement("style");
      style.textContent = css;
      box.appendChild(style);
    }
    var w = map.svg ? T.parseNumber((map.svg.getAttribute("viewBox") || "").split(/[\s,]+/)[2]) : map.w;
    var h = map.svg ? T.parseNumber((map.svg.getAttribute("viewBox") || "").split(/[\s,]+/)[3]) : map.h;
    if (map.picture && size && size[0] > 0 && size[1] > 0) {
      w = size[0];
      h = size[1];
    }
    this.mapW = w > 0 ? w : 800;
    this.mapH = h > 0 ? h : 600;
    var stage = this.stage = div("olv-stage", box);
    var bw = box.clientWidth || this.mapW;
    var bh = box.clientHeight || this.mapH;
    this.view = new V.View(this.mapW, this.mapH, bw, bh, this.noScale);
    this.startView();

    var s = this.svgEl = svg("svg", { width: bw, height: bh }, stage);
    this.defs = svg("defs", {}, s);
    var scene = this.scene = svg("g", { "class": "olv-scene" }, s);
    this.layer = div("olv-layer", stage);  // HTML parts that move with the map
    this.layer.style.cssText = "position:absolute;left:0;top:0;transform-origin:0 0;pointer-events:none;";
    this.drawBackground(scene);
    this.drawRegions(scene, map);
    this.overlayGroup = svg("g", { "class": "olv-overlays" }, scene);
    this.drawOverlays();
    this.editGroup = svg("g", { "class": "olv-edit" }, scene);
    this.drawFixedParts();
    this.tip = div("olv-tooltip", stage);
    this.tip.style.display = "none";
    this.applyView();
    box.setAttribute("data-olvanta-view", T.coordsText(this.view.currentZoom()));
    this.wireView();
    if (this.edit) this.startEdit();
    this.transition();
    root.addEventListener("resize", function () { self.resize(); });
    Promise.all(this.pending || []).then(function () {
      box.setAttribute("data-olvanta-state", "ready");
      box.dispatchEvent(new CustomEvent("olvanta-ready", { bubbles: true }));
      if (typeof root.olvanta_MovieReady === "function") root.olvanta_MovieReady(true);
    });
  };

  Player.prototype.startView = function () {
    var v = this.vars;
    var p = this.project;
    var cz = [T.parseNumber(v.ccx), T.parseNumber(v.ccy), T.parseNumber(v.ccz)];
    if (!cz.some(isNaN)) return this.view.centerOn(cz[0], cz[1], cz[2]);
    var sz = p.config("startupzoom");
    if (sz && attr(sz, "value") === "on" && attr(sz, "preview") === "on") {
      var x = T.parseNumber(attr(sz, "x"));
      var y = T.parseNumber(attr(sz, "y"));
      var z = T.parseNumber(attr(sz, "zoomlevel"));
      if (!isNaN(x) && !isNaN(y) && !isNaN(z)) this.view.centerOn(x, y, z);
    }
  };

  Player.prototype.drawBackground = function (scene) {
    var p = this.project;
    var bg = p.config("bgcolor");
    var color = attr(bg, "value");
    var a = T.alpha(attr(p.config("bgalpha"), "value", "100"), 100);
    if (!T.parseColor(color)) {
      color = "FFFFFF";
      a = 0;
    }
    svg("rect", { width: this.mapW, height: this.mapH, fill: T.cssColor(color), "fill-opacity": a }, scene);
    var img = S.safeAsset(attr(p.config("bgimage"), "value"), this.base);
    if (img) svg("image", { href: img, width: this.mapW, height: this.mapH, preserveAspectRatio: "none" }, scene);
    var pat = p.config("bgpattern");
    var kind = attr(pat, "type");
    if (pat && attr(pat, "value") === "on" && kind && kind !== "none") {
      var g = svg("pattern", { id: "olv-pattern", width: 8, height: 8, patternUnits: "userSpaceOnUse" }, this.defs);
      var stroke = { stroke: T.cssColor(attr(pat, "color"), "000000"), "stroke-width": 1, fill: "none" };
      var shapes = {
        dot: [["circle", { cx: 4, cy: 4, r: 1.2, fill: stroke.stroke }]],
        slash: [["path", Object.assign({ d: "M0 8L8 0" }, stroke)]],
        bslash: [["path", Object.assign({ d: "M0 0L8 8" }, stroke)]],
        vline: [["path", Object.assign({ d: "M4 0V8" }, stroke)]],
        grid: [["path", Object.assign({ d: "M4 0V8M0 4H8" }, stroke)]],
        cross: [["path", Object.assign({ d: "M0 8L8 0M0 0L8 8" }, stroke)]],
      }[kind] || [];
      shapes.forEach(function (sh) { svg(sh[0], sh[1], g); });
      svg("rect", { width: this.mapW, height: this.mapH, fill: "url(#olv-pattern)", opacity: T.alpha(attr(pat, "alpha"), 100) }, scene);
    }
  };

  Player.prototype.drawRegions = function (scene, map) {
    var self = this;
    var p = this.project;
    var g = this.landGroup = svg("g", { "class": "olv-lands" }, scene);
    if (map.picture) {
      svg("image", { href: map.picture, width: this.mapW, height: this.mapH, preserveAspectRatio: "none" }, g);
      return;
    }
    var border = T.cssColor(attr(p.config("bordercolor"), "value"), "FFFFFF");
    var heat = p.config("heatmap");
    var heatOn = heat && attr(heat, "value") === "on";
    var heatSet = heatOn ? {
      type: attr(heat, "type", "continuous"),
      startcolor: attr(heat, "startcolor"),
      endcolor: attr(heat, "endcolor"),
      rangevalue: textOf(kids(heat, "rangevalue")[0]),
      colorvalue: textOf(kids(heat, "colorvalue")[0]),
    } : null;
    var values = Object.keys(p.lands).map(function (id) { return T.parseNumber(p.lands[id].value); }).filter(function (v) { return !isNaN(v); });
    var low = values.length ? Math.min.apply(null, values) : 0;
    var high = values.length ? Math.max.apply(null, values) : 0;
    var fade = p.on("landfadeouteffect");
    this.lands = Object.create(null);
    this.groups = Object.create(null);
    kids(map.svg).forEach(function (src) {
      if (src.localName !== "path") return;
      var id = src.getAttribute("data-land");
      var land = id != null ? p.lands[id] : null;
      var path = svg("path", { d: src.getAttribute("d"), "fill-rule": "evenodd", stroke: border, "stroke-width": 0.6, "vector-effect": "non-scaling-stroke" }, g);
      var fill = src.getAttribute("fill") || "#DDDDDD";
      if (!land) {
        path.setAttribute("fill", fill);
        return;
      }
      var normal = T.cssColor(land.color, fill.replace("#", ""));
      var over = T.cssColor(land.over, land.color || fill.replace("#", ""));
      if (heatOn) {
        normal = T.heatColor(land.value, heatSet, low, high) || normal;
        over = T.cssColor(attr(heat, "hovercolor"), over.replace("#", ""));
      }
      path.setAttribute("fill", normal);
      path.setAttribute("class", "olv-land" + (fade ? " olv-land-fade" : "") + (S.safeLink(land.url) ? " olv-link" : ""));
      path.setAttribute("data-land", id);
      var entry = { land: land, path: path, normal: normal, over: over };
      (self.lands[id] = self.lands[id] || []).push(entry);
      var group = p.on("grouphighlight") && land.group !== "0" && land.group !== "" ? land.group : null;
      if (group) (self.groups[group] = self.groups[group] || []).push(entry);
      path.addEventListener("mouseenter", function (e) { self.hoverLand(id, true, e); });
      path.addEventListener("mousemove", function (e) { self.moveTip(e); });
      path.addEventListener("mouseleave", function (e) { self.hoverLand(id, false, e); });
      path.addEventListener("click", function (e) { self.clickLand(id, e); });
    });
  };

  Player.prototype.landEntries = function (id) {
    var first = this.lands[id] && this.lands[id][0];
    if (!first) return [];
    var group = this.project.on("grouphighlight") && first.land.group !== "0" ? this.groups[first.land.group] : null;
    return group || this.lands[id];
  };

  Player.prototype.hoverLand = function (id, on, e) {
    if (this.dragging) return;
    var p = this.project;
    var effect = p.config("landovereffect");
    var filter = "";
    if (effect && attr(effect, "value") === "on") {
      var c = rgba(attr(effect, "color"), T.alpha(attr(effect, "alpha"), 100));
      if (attr(effect, "type") === "dropshadow") filter = "drop-shadow(3px 3px 2px " + c + ")";
      if (attr(effect, "type") === "glow") filter = "drop-shadow(0 0 4px " + c + ")";
    }
    this.landEntries(id).forEach(function (en) {
      en.path.setAttribute("fill", on ? en.over : en.normal);
      en.path.classList.toggle("olv-hot", on);
      en.path.style.filter = on ? filter : "";
      if (on) en.path.parentNode.appendChild(en.path);  // on top, so its effect shows whole
    });
    this.stage.classList.toggle("olv-fading", on && p.on("landfadeouteffect"));
    var land = this.lands[id][0].land;
    if (on && p.on("tooltips") && land.name) this.showTip(S.escapeText(land.name), e, this.tooltipStyle());
    else if (!on) this.hideTip();
  };

  Player.prototype.clickLand = function (id, e) {
    if (this.moved) return;
    var land = this.lands[id][0].land;
    if (this.openLink(land.url, land.target)) return;
    if (this.project.on("clicktozoom") && !this.edit) {
      var b = this.lands[id][0].path.getBBox();
      var z = Math.min(this.view.mapW / b.width, this.view.mapH / b.height) * 100 * 0.8;
      this.view.centerOn(b.x + b.width / 2, b.y + b.height / 2, Math.max(100, z));
      this.viewChanged();
    }
  };

  // Follows a link of the document when it is one; true when it did.
  Player.prototype.openLink = function (url, target) {
    var href = S.safeLink(url);
    if (!href || this.edit || this.control) return !!href;
    var t = S.safeTarget(target) || "_self";
    if (t === "_self") location.href = href;
    else if (t === "_top") root.top.location.href = href;
    else if (t === "_parent") root.parent.location.href = href;
    else root.open(href, t, t === "_blank" ? "noopener" : undefined);
    return true;
  };

  // ---------------------------------------------------------------------
  // Tooltips and info boxes

  Player.prototype.tooltipStyle = function () {
    var c = this.project.config("tooltipconfig");
    var width = T.numberOr(attr(c, "customwidth"), 0);
    return {
      color: T.cssColor(attr(c, "txtcolor"), "000000"),
      background: rgba(attr(c, "bgcolor"), T.alpha(attr(c, "bgalpha"), 100), "FFFFEE"),
      border: Math.max(0, T.numberOr(attr(c, "borderthick"), 1)) + "px solid " + T.cssColor(attr(c, "bordercolor"), "000000"),
      padding: (3 + Math.max(0, T.numberOr(attr(c, "margin"), 0))) + "px",
      borderRadius: Math.max(0, T.numberOr(attr(c, "roundcorner"), 0)) + "px",
      width: width > 0 ? width + "px" : "",
      whiteSpace: width > 0 ? "normal" : "nowrap",
    };
  };

  Player.prototype.showTip = function (html, e, style) {
    var tip = this.tip;
    tip.removeAttribute("style");
    Object.assign(tip.style, style || {});
    tip.innerHTML = html;
    tip.style.display = "block";
    this.moveTip(e);
  };

  Player.prototype.moveTip = function (e) {
    if (!e || this.tip.style.display === "none") return;
    var r = this.stage.getBoundingClientRect();
    var x = e.clientX - r.left + 14;
    var y = e.clientY - r.top + 16;
    var tw = this.tip.offsetWidth;
    var th = this.tip.offsetHeight;
    if (x + tw > r.width) x = Math.max(0, e.clientX - r.left - tw - 8);
    if (y + th > r.height) y = Math.max(0, e.clientY - r.top - th - 8);
    this.tip.style.left = x + "px";
    this.tip.style.top = y + "px";
  };

  Player.prototype.hideTip = function () {
    this.tip.style.display = "none";
  };

  function roundOf(el) {
    return attr(el, "disableroundcorner") === "yes" ? "0" : "6px";
  }

  // The mouse-over and click contents of a placemark or region on `el`.
  Player.prototype.wireContents = function (el, item, at) {
    var self = this;
    var over = dataOf(item, "pointover");
    var click = dataOf(item, "pointclick");
    var overKind = attr(over, "type");
    var body = overKind ? kids(over, overKind)[0] : null;
    var tipHtml = null;
    var tipStyle = null;
    if (overKind === "tooltip" && body) {
      tipHtml = S.sanitizeHtml(textOf(body), this.base);
      tipStyle = this.tooltipStyle();
    } else if (overKind === "styletooltip" && body) {
      var txt = kids(body, "txt")[0];
      tipHtml = S.sanitizeHtml(txt ? textOf(txt) : textOf(body), this.base);
      var bw = T.numberOr(attr(body, "boxwidth"), 240);
      tipStyle = {
        background: rgba(attr(body, "boxbgcolor"), T.alpha(attr(body, "boxalpha"), 95), "FFFFFF"),
        border: (attr(body, "boxtype") === "1" ? 1 : 2) + "px solid " + T.cssColor(attr(body, "boxbordercolor"), "CCCCCC"),
        borderRadius: roundOf(body),
        width: bw > 0 ? bw + "px" : "",
        padding: "6px 8px",
        whiteSpace: "normal",
      };
    }
    var overBox = overKind === "infobox" && body ? body : null;
    el.addEventListener("mouseenter", function (e) {
      if (self.dragging) return;
      if (tipHtml) self.showTip(tipHtml, e, tipStyle);
      if (overBox) self.showInfoBox(overBox, at, false);
    });
    el.addEventListener("mousemove", function (e) { self.moveTip(e); });
    el.addEventListener("mouseleave", function () {
      self.hideTip();
      if (overBox) self.closeInfoBox(false);
    });
    var clickKind = attr(click, "type");
    var clickBody = clickKind ? kids(click, clickKind)[0] : null;
    if (clickKind === "url" && clickBody && S.safeLink(attr(clickBody, "src"))) el.style.cursor = "pointer";
    if (clickKind === "infobox" && clickBody) el.style.cursor = "pointer";
    el.addEventListener("click", function (e) {
      if (self.moved || self.edit) return;
      e.stopPropagation();
      if (clickKind === "url" && clickBody) self.openLink(attr(clickBody, "src"), attr(clickBody, "target"));
      else if (clickKind === "infobox" && clickBody) self.showInfoBox(clickBody, at, true);
    });
  };

  Player.prototype.closeInfoBox = function (sticky) {
    if (this.info && (sticky || !this.info.sticky)) {
      this.info.remove();
      this.info = null;
    }
  };

  Player.prototype.showInfoBox = function (ib, at, sticky) {
    var self = this;
    this.closeInfoBox(true);
    var box = div("olv-infobox", this.stage);
    box.sticky = sticky;
    this.info = box;
    Object.assign(box.style, {
      background: rgba(attr(ib, "iboxbgcolor"), T.alpha(attr(ib, "iboxbgalpha"), 100), "FFFFFF"),
      border: "1px solid " + T.cssColor(attr(ib, "iboxbordercolor"), "CCCCCC"),
      borderRadius: roundOf(ib),
      display: attr(ib, "iboxtype") === "1" ? "block" : "flex",
      gap: "8px",
      pointerEvents: sticky ? "auto" : "none",
    });
    var txt = kids(ib, "iboxtxt")[0];
    var img = kids(ib, "iboximg")[0];
    var t = div("", box, S.sanitizeHtml(textOf(txt), this.base));
    t.style.width = T.numberOr(attr(txt, "iboxtxtw"), 150) + "px";
    t.style.maxHeight = T.numberOr(attr(txt, "iboxtxth"), 150) + "px";
    t.style.overflow = "auto";
    var src = S.safeAsset(attr(img, "src"), this.base);
    if (src) {
      var pic = document.createElement("img");
      pic.src = src;
      pic.style.maxWidth = T.numberOr(attr(img, "iboximgw"), 150) + "px";
      pic.style.maxHeight = T.numberOr(attr(img, "iboximgh"), 150) + "px";
      var link = S.safeLink(attr(img, "link"));
      if (link) {
        pic.style.cursor = "pointer";
        pic.addEventListener("click", function () { self.openLink(link, attr(img, "target") || "_blank"); });
      }
      box.appendChild(pic);
    }
    if (sticky) {
      var close = div("olv-close", box);
      close.textContent = "\u00d7";
      close.style.color = T.cssColor(attr(ib, "iboxsymbolcolor"), "333333");
      close.addEventListener("click", function () { self.closeInfoBox(true); });
    }
    // Beside the item, on the side its anchor cell names (0: below right).
    var sp = this.view.toScreen(at[0], at[1]);
    var c = cell(attr(ib, "iboxorientation")) || [2, 2];
    var bw = box.offsetWidth;
    var bh = box.offsetHeight;
    var x = sp[0] + [-bw - 10, -bw / 2, 10][c[0]];
    var y = sp[1] + [-bh - 10, -bh / 2, 10][c[1]];
    box.style.left = Math.max(0, Math.min(this.view.boxW - bw, x)) + "px";
    box.style.top = Math.max(0, Math.min(this.view.boxH - bh, y)) + "px";
  };

  // ---------------------------------------------------------------------
  // Overlays

  Player.prototype.drawOverlays = function () {
    var self = this;
    this.pending = [];
    this.byCategory = Object.create(null);
    var overlays = this.project.overlays;
    var edited = this.edit ? V.editedOverlay(this.editType, this.vars, overlays.map(function (e) {
      return { kind: e.localName, id: attr(e, "id"), type: attr(e, "type"), at: positionOf(e) };
    })) : -1;
    // The stored copy of the item being edited gives way to the one on the
    // edit handles (drawn with them, for the kinds placed at one point).
    this.editedItem = edited >= 0 ? overlays[edited] : null;
    overlays.forEach(function (item) {
      var kind = item.localName;
      if (item === self.editedItem) return;
      try {
        var parts = self["draw_" + kind](item) || [];
        var cat = attr(item, "categoryid", "0");
        (self.byCategory[cat] = self.byCategory[cat] || []).push.apply(self.byCategory[cat], parts);
      } catch (e) {
        // An overlay that cannot be read is left out; the map goes on.
      }
    });
  };

  function lineStyle(para, g) {
    var dash = [T.numberOr(attr(para, "linelen"), 1), T.numberOr(attr(para, "linediff"), 0)];
    var thick = Math.max(1, Math.min(6, T.numberOr(attr(para, "thickness"), 1)));
    g.setAttribute("stroke", T.cssColor(attr(para, "color"), "000000"));
    g.setAttribute("stroke-width", thick);
    g.setAttribute("stroke-opacity", T.alpha(attr(para, "opacity"), 100));
    g.setAttribute("fill", "none");
    g.setAttribute("stroke-linecap", "round");
    if (dash[1] > 0) g.setAttribute("stroke-dasharray", dash[0] * thick + " " + dash[1] * thick);
    return thick;
  }

  // An end symbol at `p`, pointing along `dir`.
  function endSymbol(g, kind, p, dir, thick, color) {
    var a = Math.atan2(dir[1], dir[0]) * 180 / Math.PI;
    var s = 3 + thick * 1.5;
    var t = "translate(" + p[0] + " " + p[1] + ") rotate(" + a + ")";
    if (kind === "filltri") svg("path", { d: "M0 0L" + -2 * s + " " + -s + "L" + -2 * s + " " + s + "Z", fill: color, stroke: "none", transform: t }, g);
    else if (kind === "twoline") svg("path", { d: "M" + -2 * s + " " + -s + "L0 0L" + -2 * s + " " + s, transform: t, "stroke-dasharray": "none" }, g);
    else if (kind === "dots") svg("circle", { r: s * 0.7, fill: color, stroke: "none", transform: t }, g);
  }

  function pointAlong(pts, t) {
    // The point at fraction t of a polyline's length, and its direction there.
    var lens = [];
    var total = 0;
    for (var i = 1; i < pts.length; i++) {
      var l = Math.hypot(pts[i][0] - pts[i - 1][0], pts[i][1] - pts[i - 1][1]);
      lens.push(l);
      total += l;
    }
    var want = total * t;
    for (var j = 0; j < lens.length; j++) {
      if (want <= lens[j] || j === lens.length - 1) {
        var f = lens[j] ? Math.min(1, want / lens[j]) : 0;
        var a = pts[j];
        var b = pts[j + 1];
        return [[a[0] + (b[0] - a[0]) * f, a[1] + (b[1] - a[1]) * f], [b[0] - a[0], b[1] - a[1]]];
      }
      want -= lens[j];
    }
    return [pts[0], [1, 0]];
  }

  Player.prototype.symbols = function (g, pts, from, to, thick) {
    var color = g.getAttribute("stroke");
    var fp = T.numberOr(attr(from, "arrowpos"), 0) / 100;
    var tp = T.numberOr(attr(to, "arrowpos"), 0) / 100;
    var rev = pts.slice().reverse();
    var a = pointAlong(rev, 1 - Math.max(0, Math.min(0.99, fp)));
    var b = pointAlong(pts, 1 - Math.max(0, Math.min(0.99, tp)));
    endSymbol(g, attr(from, "arrowtype"), a[0], a[1], thick, color);
    endSymbol(g, attr(to, "arrowtype"), b[0], b[1], thick, color);
  };

  Player.prototype.wireLine = function (g, item, clickId, overId) {
    var self = this;
    var click = kids(dataOf(item, clickId), "url")[0];
    var over = kids(dataOf(item, overId), "tooltip")[0];
    var tip = over ? S.sanitizeHtml(textOf(over), this.base) : "";
    var hit = g.cloneNode(true);
    hit.setAttribute("stroke", "transparent");
    hit.setAttribute("stroke-width", Math.max(8, T.numberOr(g.getAttribute("stroke-width"), 1) + 6));
    hit.removeAttribute("stroke-dasharray");
    g.appendChild(hit);
    if (tip) {
      g.addEventListener("mouseenter", function (e) { if (!self.dragging) self.showTip(tip, e, self.tooltipStyle()); });
      g.addEventListener("mousemove", function (e) { self.moveTip(e); });
      g.addEventListener("mouseleave", function () { self.hideTip(); });
    }
    this.wireUrl(g, click);
  };

  // A click on `el` opens the `url` element's address, when it is a link.
  Player.prototype.wireUrl = function (el, url) {
    var self = this;
    if (!url || !S.safeLink(attr(url, "src"))) return;
    el.style.cursor = "pointer";
    el.addEventListener("click", function (e) {
      if (self.moved || self.edit) return;
      e.stopPropagation();
      self.openLink(attr(url, "src"), attr(url, "target"));
    });
  };

  Player.prototype.draw_line = function (item) {
    var from = dataOf(item, "linefrom");
    var to = dataOf(item, "lineto");
    var pts = [[num(attr(from, "x"), "x"), num(attr(from, "y"), "y")], [num(attr(to, "x"), "x"), num(attr(to, "y"), "y")]];
    var g = svg("g", { "class": "olv-line" }, this.overlayGroup);
    var thick = lineStyle(dataOf(item, "linepara"), g);
    svg("path", { d: "M" + pts[0] + "L" + pts[1] }, g);
    this.symbols(g, pts, from, to, thick);
    this.wireLine(g, item, "lineclick", "lineover");
    return [g];
  };

  Player.prototype.draw_path = function (item) {
    var n = T.parseCoords(attr(item, "coords"), 4, 2);
    if (!n) throw new Error("unreadable coords");
    var pts = [];
    for (var i = 0; i < n.length; i += 2) pts.push([n[i], n[i + 1]]);
    var g = svg("g", { "class": "olv-path" }, this.overlayGroup);
    var thick = lineStyle(dataOf(item, "linepara"), g);
    svg("path", { d: "M" + pts.join("L"), "stroke-linejoin": "round" }, g);
    this.symbols(g, pts, dataOf(item, "linefrom"), dataOf(item, "lineto"), thick);
    this.wireLine(g, item, "lineclick", "lineover");
    return [g];
  };

  // The numbers of an overlay's position as its coordinate key gives them:
  // x,y of a placemark, label or image; a curve's start, end and control
  // point. Null for the others.
  function positionOf(item) {
    var kind = item.localName;
    if (kind === "point" || kind === "ctxtlabel" || kind === "maplogo") {
      return [T.parseNumber(attr(item, "x")), T.parseNumber(attr(item, "y"))];
    }
    if (kind !== "curve") return null;
    var at = [];
    ["curvefrom", "curveto", "curvect"].forEach(function (id) {
      var d = dataOf(item, id);
      at.push(T.parseNumber(attr(d, "x")), T.parseNumber(attr(d, "y")));
    });
    return at;
  }

  // The quadratic curve from a to b that passes through p at its middle.
  function curveControl(a, b, p) {
    return [2 * p[0] - (a[0] + b[0]) / 2, 2 * p[1] - (a[1] + b[1]) / 2];
  }

  function curvePoints(a, b, c, n) {
    var out = [];
    for (var i = 0; i <= n; i++) {
      var t = i / n;
      var u = 1 - t;
      out.push([u * u * a[0] + 2 * u * t * c[0] + t * t * b[0], u * u * a[1] + 2 * u * t * c[1] + t * t * b[1]]);
    }
    return out;
  }

  Player.prototype.draw_curve = function (item) {
    var from = dataOf(item, "curvefrom");
    var to = dataOf(item, "curveto");
    var ct = dataOf(item, "curvect");
    var a = [num(attr(from, "x"), "x"), num(attr(from, "y"), "y")];
    var b = [num(attr(to, "x"), "x"), num(attr(to, "y"), "y")];
    var p = [num(attr(ct, "x"), "x"), num(attr(ct, "y"), "y")];
    var c = curveControl(a, b, p);
    var g = svg("g", { "class": "olv-curve" }, this.overlayGroup);
    var thick = lineStyle(dataOf(item, "curvepara"), g);
    svg("path", { d: "M" + a + "Q" + c + " " + b }, g);
    this.symbols(g, curvePoints(a, b, c, 24), from, to, thick);
    this.wireLine(g, item, "curveclick", "curveover");
    return [g];
  };

  Player.prototype.draw_region = function (item) {
    var type = attr(item, "type");
    var fill = dataOf(item, "fill");
    var border = dataOf(item, "border");
    var g = svg("g", { "class": "olv-custom" + (this.project.on("customregionfadeouteffect") ? " olv-custom-fade" : "") }, this.overlayGroup);
    var shape;
    var n;
    if (type === "rect" && (n = T.parseCoords(attr(item, "coords"), 4))) {
      shape = svg("rect", { x: Math.min(n[0], n[2]), y: Math.min(n[1], n[3]), width: Math.abs(n[2] - n[0]), height: Math.abs(n[3] - n[1]) }, g);
    } else if (type === "circle" && (n = T.parseCoords(attr(item, "coords"), 3))) {
      shape = svg("circle", { cx: n[0], cy: n[1], r: Math.abs(n[2]) }, g);
    } else if (type === "poly" && (n = T.parseCoords(attr(item, "coords"), 6, 2))) {
      var d = "";
      for (var i = 0; i < n.length; i += 2) d += (i ? "L" : "M") + n[i] + " " + n[i + 1];
      shape = svg("path", { d: d + "Z" }, g);
    } else {
      g.remove();
      throw new Error("unreadable region");
    }
    var normal = [T.cssColor(attr(fill, "color"), "FF0000"), T.alpha(attr(fill, "alpha"), 50)];
    var over = [T.cssColor(attr(fill, "colorover"), attr(fill, "color") || "FF0000"), T.alpha(attr(fill, "alphaover"), 70)];
    var thick = T.numberOr(attr(border, "thickness"), 1);
    shape.setAttribute("fill", normal[0]);
    shape.setAttribute("fill-opacity", normal[1]);
    shape.setAttribute("stroke", T.cssColor(attr(border, "color"), "000000"));
    shape.setAttribute("stroke-opacity", T.alpha(attr(border, "alpha"), 100));
    shape.setAttribute("stroke-width", Math.max(0, thick));
    var self = this;
    shape.addEventListener("mouseenter", function () {
      if (self.dragging) return;
      shape.setAttribute("fill", over[0]);
      shape.setAttribute("fill-opacity", over[1]);
      g.classList.add("olv-hot");
      self.stage.classList.toggle("olv-fading-regions", self.project.on("customregionfadeouteffect"));
    });
    shape.addEventListener("mouseleave", function () {
      shape.setAttribute("fill", normal[0]);
      shape.setAttribute("fill-opacity", normal[1]);
      g.classList.remove("olv-hot");
      self.stage.classList.remove("olv-fading-regions");
    });
    var bb = type === "circle" ? [n[0], n[1]] : [n[0], n[1]];
    this.wireContents(shape, item, bb);
    return [g];
  };

  // The natural size of a picture, read once for all items that show it.
  Player.prototype.loadImage = function (src) {
    this.sizes = this.sizes || Object.create(null);
    if (this.sizes[src]) return this.sizes[src];
    return (this.sizes[src] = new Promise(function (resolve) {
      var img = new Image();
      img.onload = function () { resolve([img.naturalWidth, img.naturalHeight]); };
      img.onerror = function () { resolve(null); };
      img.src = src;
    }));
  };

  // The items placed at one point take `at` ([x, y]) in place of their
  // stored position when they are drawn on the edit handle.
  Player.prototype.draw_point = function (item, at) {
    var self = this;
    var x = at ? at[0] : num(attr(item, "x"), "x");
    var y = at ? at[1] : num(attr(item, "y"), "y");
    var icon = S.safeAsset(attr(dataOf(item, "pointtype"), "value", "icons/standard/dot_red.swf"), this.base);
    var angle = T.numberOr(attr(dataOf(item, "angle"), "value"), 0);
    var scale = T.numberOr(attr(dataOf(item, "scale"), "value"), 100) / 100;
    var g = svg("g", { "class": "olv-point", transform: "translate(" + x + " " + y + ")" }, this.overlayGroup);
    var parts = [g];
    if (icon) {
      var pic = svg("image", { href: icon, transform: "rotate(" + angle + ")" }, g);
      this.pending.push(this.loadImage(icon).then(function (size) {
        if (!size) {
          // An icon that is no picture (a Flash movie) is shown as a fixed mark.
          g.removeChild(pic);
          svg("circle", { r: 6 * scale, fill: "#D22B2B", stroke: "#FFFFFF", "stroke-width": 2 * scale }, g);
          return;
        }
        var w = size[0] * scale;
        var h = size[1] * scale;
        pic.setAttribute("width", w);
        pic.setAttribute("height", h);
        pic.setAttribute("x", -w / 2);
        pic.setAttribute("y", -h / 2);
        if (label) placeLabel(w, h);
      }));
    }
    var lt = dataOf(item, "labeltxt");
    var label = null;
    var html = S.sanitizeHtml(textOf(lt), this.base);
    function placeLabel(w, h) {
      var pos = attr(lt, "position", "3");
      var dx = { 0: 0, 1: 0, 2: -w / 2 - 3, 3: w / 2 + 3 }[pos] || w / 2 + 3;
      var dy = { 0: -h / 2 - 2, 1: h / 2 + 2, 2: 0, 3: 0 }[pos] || 0;
      var tx = { 0: "-50%", 1: "-50%", 2: "-100%", 3: "0" }[pos] || "0";
      var ty = { 0: "-100%", 1: "0", 2: "-50%", 3: "-50%" }[pos] || "-50%";
      label.style.left = x + dx + "px";
      label.style.top = y + dy + "px";
      label.style.transform = "translate(" + tx + "," + ty + ")";
    }
    if (html) {
      label = div("olv-placemark-label", this.layer, html);
      parts.push(label);
      placeLabel(16 * scale, 16 * scale);
    }
    this.wireContents(g, item, [x, y]);
    return parts;
  };

  Player.prototype.draw_ctxtlabel = function (item, at) {
    var x = at ? at[0] : num(attr(item, "x"), "x");
    var y = at ? at[1] : num(attr(item, "y"), "y");
    var label = div("olv-label", this.layer, S.sanitizeHtml(textOf(dataOf(item, "labeltxt")), this.base));
    var bg = dataOf(item, "txtlabelbgcolor");
    var width = T.numberOr(attr(dataOf(item, "txtlabelwidth"), "value"), 0);
    var centred = attr(dataOf(item, "centeredtext"), "enable") === "yes";
    label.style.left = x + "px";
    label.style.top = y + "px";
    label.style.padding = "2px 4px";
    if (width > 0) {
      label.style.width = width + "px";
      label.style.whiteSpace = "normal";
    }
    if (centred) {
      // Centred on its position; otherwise its top-left corner lies there.
      label.style.textAlign = "center";
      label.style.transform = "translate(-50%,-50%)";
    }
    if (attr(bg, "enable") === "yes") label.style.background = rgba(attr(bg, "value"), T.alpha(attr(bg, "bgalpha"), 100), "FFFFFF");
    return [label];
  };

  // `size`: the maximum size being edited, in place of the stored one.
  Player.prototype.draw_maplogo = function (item, at, size) {
    var self = this;
    var x = at ? at[0] : num(attr(item, "x"), "x");
    var y = at ? at[1] : num(attr(item, "y"), "y");
    var maxw = size ? size[0] : num(attr(item, "maxw"), "maxw");
    var maxh = size ? size[1] : num(attr(item, "maxh"), "maxh");
    var src = S.safeAsset(attr(item, "src"), this.base);
    if (!src) throw new Error("unsafe picture");
    var img = svg("image", { href: src, x: x, y: y, width: maxw, height: maxh, preserveAspectRatio: "xMinYMin meet" }, this.overlayGroup);
    this.pending.push(this.loadImage(src).then(function (size) {
      if (!size) return;
      var f = Math.min(1, maxw / size[0], maxh / size[1]);  // fitted into its largest size
      img.setAttribute("width", size[0] * f);
      img.setAttribute("height", size[1] * f);
    }));
    this.wireUrl(img, kids(dataOf(item, "maplogoclick"), "url")[0]);
    return [img];
  };

  // A legend box at its anchor cell: rows of [key element, HTML text].
  Player.prototype.legendBox = function (el, rows, fallback) {
    var layout = dataOf(el, "layout");
    var text = dataOf(el, "textstyle");
    var box = div("olv-legend", this.stage);
    var margin = T.numberOr(attr(dataOf(el, "margin"), "value"), 6);
    var spacing = T.numberOr(attr(dataOf(el, "spacing"), "value"), 2);
    var cols = Math.max(1, T.numberOr(attr(dataOf(el, "maxcolumn"), "value"), 1));
    box.style.background = rgba(attr(layout, "color"), T.alpha(attr(layout, "alpha"), 100), "FFFFFF");
    if (attr(layout, "border") === "yes") box.style.border = "1px solid " + T.cssColor(attr(layout, "bordercolor"), "000000");
    box.style.color = T.cssColor(attr(text, "color"), "000000");
    box.style.fontSize = T.numberOr(attr(text, "size"), 11) + "px";
    box.style.padding = margin + "px";
    placeInBox(box, attr(dataOf(el, "orientation"), "value"), 8, fallback);
    var table = document.createElement("table");
    table.style.borderSpacing = "0 " + spacing + "px";
    var tr = null;
    rows.forEach(function (row, i) {
      if (i % cols === 0) tr = table.insertRow();
      var key = tr.insertCell();
      key.appendChild(row[0]);
      var label = tr.insertCell();
      label.innerHTML = row[1];
    });
    box.appendChild(table);
    return box;
  };

  Player.prototype.draw_legend = function (item) {
    var self = this;
    var key = dataOf(item, "key");
    var size = Math.max(4, T.numberOr(attr(key, "size"), 10));
    var rows = kids(dataOf(item, "items"), "item").map(function (it) {
      var k = document.createElement("span");
      k.className = "olv-key";
      k.style.background = T.cssColor(attr(it, "color"), "000000");
      k.style.width = size + "px";
      k.style.height = attr(key, "type") === "line" ? "3px" : size + "px";
      return [k, S.sanitizeHtml(textOf(it), self.base)];
    });
    // A legend whose anchor names no cell stands where a new one does.
    return [this.legendBox(item, rows, 9)];
  };

  // ---------------------------------------------------------------------
  // Parts fixed in the box: title, zoom control, category legend

  Player.prototype.drawFixedParts = function () {
    var self = this;
    var p = this.project;
    var title = S.sanitizeHtml(textOf(p.config("title")), this.base);
    if (title) {
      var t = div("olv-title", this.stage, title);
      var align = attr(p.config("titlealign"), "value", "tl");
      t.classList.add("olv-" + (align[0] || "t"), "olv-" + (align[1] || "l"));
    }
    var zoom = p.config("zooming");
    if (!zoom || attr(zoom, "value") === "on") {
      var z = div("olv-zoom", this.stage);
      z.style[attr(zoom, "orientation") === "1" ? "right" : "left"] = "8px";
      z.style.background = T.cssColor(attr(zoom, "bgcolor"), "FFFFFF");
      z.style.borderColor = T.cssColor(attr(zoom, "bordercolor"), "999999");
      var color = T.cssColor(attr(zoom, "symbolcolor"), "6789CC");
      [["+", "zoomin", function () { self.view.zoomBy(1.5); }],
       ["\u2212", "zoomout", function () { self.view.zoomBy(1 / 1.5); }],
       ["\u2302", "fit", function () { self.view.fit(); }],
       ["\u25b2", "up", function () { self.view.panBy(0, 60); }],
       ["\u25c0", "left", function () { self.view.panBy(60, 0); }],
       ["\u25b6", "right", function () { self.view.panBy(-60, 0); }],
       ["\u25bc", "down", function () { self.view.panBy(0, -60); }]].forEach(function (b) {
        var btn = document.createElement("button");
        btn.type = "button";
        btn.textContent = b[0];
        btn.setAttribute("data-zoom", b[1]);
        btn.style.color = color;
        btn.addEventListener("mousedown", function (e) { e.stopPropagation(); });
        btn.addEventListener("click", function (e) {
          e.stopPropagation();
          b[2]();
          self.viewChanged();
        });
        z.appendChild(btn);
      });
    }
    var cl = p.categories;
    if (cl && p.on("categorylegend")) {
      var rows = [];
      kids(dataOf(cl, "items"), "item").forEach(function (it) {
        var id = attr(it, "id");
        if (attr(it, "check") !== "yes") self.setCategory(id, false);
        if (attr(it, "value") !== "on") return;
        var box = document.createElement("input");
        box.type = "checkbox";
        box.checked = attr(it, "check") === "yes";
        box.addEventListener("change", function () { self.setCategory(id, box.checked); });
        rows.push([box, S.escapeText(textOf(it))]);
      });
      if (rows.length) this.legendBox(cl, rows).style.pointerEvents = "auto";
    }
  };

  Player.prototype.setCategory = function (id, shown) {
    (this.byCategory[id] || []).forEach(function (el) { el.style.display = shown ? "" : "none"; });
  };

  // ---------------------------------------------------------------------
  // View: zoom, pan, and what the page reports of it

  Player.prototype.applyView = function () {
    var v = this.view;
    var s = v.scale();
    var o = v.toScreen(0, 0);
    this.scene.setAttribute("transform", "translate(" + o[0] + " " + o[1] + ") scale(" + s + ")");
    this.layer.style.transform = "translate(" + o[0] + "px," + o[1] + "px) scale(" + s + ")";
    if (this.editor) this.drawEdit();
  };

  Player.prototype.viewChanged = function () {
    this.applyView();
    this.closeInfoBox(true);
    var z = this.view.currentZoom();
    this.box.setAttribute("data-olvanta-view", T.coordsText(z));
    send("currentzoom", T.coordsText(z));
  };

  Player.prototype.resize = function () {
    var bw = this.box.clientWidth;
    var bh = this.box.clientHeight;
    if (!bw || !bh || (bw === this.view.boxW && bh === this.view.boxH)) return;
    var old = this.view;
    this.view = new V.View(this.mapW, this.mapH, bw, bh, this.noScale);
    this.view.centerOn(old.cx, old.cy, old.zoom);
    this.svgEl.setAttribute("width", bw);
    this.svgEl.setAttribute("height", bh);
    this.applyView();
  };

  Player.prototype.mapPoint = function (e) {
    var r = this.stage.getBoundingClientRect();
    return this.view.toMap(e.clientX - r.left, e.clientY - r.top);
  };

  Player.prototype.wireView = function () {
    var self = this;
    var s = this.svgEl;
    var start = null;
    this.svgEl.addEventListener("wheel", function (e) {
      e.preventDefault();
      var r = self.stage.getBoundingClientRect();
      self.view.zoomBy(e.deltaY < 0 ? 1.25 : 1 / 1.25, e.clientX - r.left, e.clientY - r.top);
      self.viewChanged();
    }, { passive: false });
    s.addEventListener("mousedown", function (e) {
      if (e.button !== 0) return;
      e.preventDefault();
      self.moved = false;
      var p = self.mapPoint(e);
      var taken = self.editor ? self.editor.down(p, 8 / self.view.scale()) : false;
      start = { x: e.clientX, y: e.clientY, taken: taken, last: [e.clientX, e.clientY] };
      self.dragging = taken;
      if (taken) self.hideTip();
      var move = function (ev) {
        if (!start) return;
        if (Math.abs(ev.clientX - start.x) + Math.abs(ev.clientY - start.y) > 3) self.moved = true;
        if (start.taken) {
          self.editor.move(self.mapPoint(ev));
          self.drawEdit();
        } else if (self.moved) {
          self.dragging = true;
          self.hideTip();
          self.view.panBy(ev.clientX - start.last[0], ev.clientY - start.last[1]);
          self.applyView();
        }
        start.last = [ev.clientX, ev.clientY];
      };
      var up = function (ev) {
        root.removeEventListener("mousemove", move, true);
        root.removeEventListener("mouseup", up, true);
        if (!start) return;
        var was = start;
        start = null;
        self.dragging = false;
        var at = self.mapPoint(ev);
        if (was.taken) {
          report(self.editor.up(at));
          self.drawEdit();
        } else if (self.moved) {
          self.viewChanged();
        } else if (self.editor) {
          // The second release of a double click ends a polygon or path. It
          // is told here: the browser's own double click goes to the handle
          // under the mouse, which the first click has drawn anew.
          report(ev.detail === 2 ? self.editor.dblclick() : self.editor.click(at, 4 / self.view.scale()));
          self.drawEdit();
        }
        // A click that ends a drag is no click on what lies under it.
        setTimeout(function () { self.moved = false; }, 0);
      };
      root.addEventListener("mousemove", move, true);
      root.addEventListener("mouseup", up, true);
    });
    // A double click told by the page itself (the release above has ended
    // the item already when the browser counted one).
    s.addEventListener("dblclick", function () {
      if (!self.editor) return;
      report(self.editor.dblclick());
      self.drawEdit();
    });
  };

  // ---------------------------------------------------------------------
  // Edit mode

  function send(command, args) {
    if (typeof root.olvanta_DoFSCommand === "function") root.olvanta_DoFSCommand(command, args);
  }

  function report(message) {
    if (message) send(message[0], message[1]);
  }

  Player.prototype.startEdit = function () {
    var v = this.vars;
    var key = { point: "pointCoord", txtlabel: "txtlabelCoord", logo: "logoCoord", curve: "curveCoord",
      region_rect: "regionCoord", region_circle: "regionCoord", region_poly: "regionCoord", path: "pathCoord" }[this.editType];
    var coords = key ? T.parseCoords(v[key], 2) : null;
    this.logoSize = T.parseCoords(v.logoSize, 2);
    this.editor = new V.Editor(this.editType, coords, key ? v[key] : undefined);
    this.svgEl.style.cursor = "crosshair";
    this.drawEdit();
  };

  Player.prototype.drawEdit = function () {
    var g = this.editGroup;
    while (g.firstChild) g.removeChild(g.firstChild);
    var shape = this.editor.shape();
    this.drawGhost(shape);
    if (!shape) return;
    var pts = shape.pts;
    var s = this.view.scale();
    var t = shape.type;
    var style = { "class": "olv-editing", "vector-effect": "non-scaling-stroke" };
    if (t === "line") svg("path", Object.assign({ d: "M" + pts[0] + "L" + pts[1] }, style), g);
    else if (t === "curve") svg("path", Object.assign({ d: "M" + pts[0] + "Q" + curveControl(pts[0], pts[1], pts[2]) + " " + pts[1], fill: "none" }, style), g);
    else if (t === "region_rect") {
      svg("rect", Object.assign({ x: Math.min(pts[0][0], pts[1][0]), y: Math.min(pts[0][1], pts[1][1]),
        width: Math.abs(pts[1][0] - pts[0][0]), height: Math.abs(pts[1][1] - pts[0][1]) }, style), g);
    } else if (t === "region_circle") {
      svg("circle", Object.assign({ cx: pts[0][0], cy: pts[0][1], r: Math.hypot(pts[1][0] - pts[0][0], pts[1][1] - pts[0][1]) }, style), g);
    } else if (t === "region_poly" || t === "path") {
      var d = "M" + pts.join("L") + (t === "region_poly" && shape.finished ? "Z" : "");
      svg("path", Object.assign({ d: d }, style, t === "path" ? { fill: "none" } : {}), g);
    } else if (t === "logo" && this.logoSize) {
      svg("rect", Object.assign({ x: pts[0][0], y: pts[0][1], width: this.logoSize[0], height: this.logoSize[1], fill: "none" }, style), g);
    }
    // All handles in one shape, so a long path stays light to redraw.
    var r = 5 / s;
    var d = [];
    for (var i = 0; i < pts.length; i++) {
      d.push("M" + (pts[i][0] - r) + " " + pts[i][1] + "a" + r + " " + r + " 0 1 0 " + 2 * r + " 0a" + r + " " + r + " 0 1 0 " + -2 * r + " 0");
    }
    svg("path", { "class": "olv-handle", d: d.join(""), "vector-effect": "non-scaling-stroke" }, g);
  };

  // The stored placemark, label or image being edited, drawn where its
  // handle stands (and at the size being edited), so it follows a drag.
  Player.prototype.drawGhost = function (shape) {
    (this.ghost || []).forEach(function (el) { el.remove(); });
    this.ghost = [];
    var item = this.editedItem;
    var kind = item ? item.localName : "";
    if (!shape || !/^(point|ctxtlabel|maplogo)$/.test(kind)) return;
    try {
      this.ghost = this["draw_" + kind](item, shape.pts[0], kind === "maplogo" ? this.logoSize : null) || [];
    } catch (e) {
      // A stored copy that cannot be read shows only the handle.
    }
    this.ghost.forEach(function (el) {
      el.style.pointerEvents = "none";
      el.classList.add("olv-ghost");
    });
  };

  Player.prototype.transition = function () {
    var p = this.project;
    var fx = p.config("mapfx");
    var type = attr(fx, "type", "none");
    if (!fx || type === "none" || p.on("testmode")) return;
    var name = type === "sliding" ? "olv-slide-" + (attr(fx, "direction") || "left") : "olv-" + type;
    this.stage.style.animation = name + " 0.8s ease-out";
  };

  function play(box) {
    new Player(box).load();
  }

  (root.Olvanta = root.Olvanta || {}).map = { play: play };
})(window);
