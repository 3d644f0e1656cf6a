// Map player: plays one map box. Reads the FlashVars, the project document
// (datasource), its module, the map movie (an SVG of the regions) or the map
// picture, and draws the map with its settings and overlays; in edit mode it
// lets the user place or reshape one item and reports it by FSCommand.
//
// The map is built as markup in one pass, with the sizes of every picture
// known before it is drawn, and answers the mouse through one set of
// listeners on the map: a hovered element is never moved in the page, so the
// browser sends one enter and one leave per visit. Each overlay kind draws
// itself from a part file of its own (Olvanta.map.register).
//
// This part holds the box's Player, what its first drawing puts together and
// the markup that every other part writes with. Each of the Player's other
// jobs is a part that runs after this one and adds its methods to the
// Player: loading (olvanta-map-load.js), the map's regions (-regions), the
// overlays' elements (-overlays), tooltips, info boxes and the mouse
// (-tips), the title, zoom control and category legend (-controls), zoom and
// pan (-view) and edit mode (-edit).
(function (root) {
  "use strict";
  var T = root.Olvanta.text;
  var S = root.Olvanta.safe;
  var V = root.Olvanta.view;
  var D = root.Olvanta.document;
  var SVGNS = "http://www.w3.org/2000/svg";
  var attr = D.attr;

  // ---------------------------------------------------------------------
  // Markup and elements

  // An attribute list as markup; values escaped, empty ones left out.
  function attrs(a) {
    var out = "";
    for (var k in a) {
      var v = a[k];
      if (v == null || v === "") continue;
      out += " " + k + "=\"" + (typeof v === "number" ? v : S.escapeText(v)) + "\"";
    }
    return out;
  }

  // The attributes `a` with the mark that ties an element to overlay
  // `index` (none for a copy that the mouse does not reach).
  function tie(a, index) {
    if (index != null) a["data-olv"] = index;
    return a;
  }

  function tag(name, a, inner) {
    return "<" + name + attrs(a) + (inner == null ? "/>" : ">" + inner + "</" + name + ">");
  }

  function svg(name, a, parent) {
    var el = document.createElementNS(SVGNS, name);
    for (var k in a) if (a[k] != null) el.setAttribute(k, a[k]);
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

  // The elements of `markup` appended to `parent` (an SVG or HTML element).
  function append(parent, markup) {
    if (!markup) return [];
    var holder = parent.namespaceURI === SVGNS ? document.createElementNS(SVGNS, "g") : document.createElement("div");
    holder.innerHTML = markup;
    var out = Array.prototype.slice.call(holder.children);
    out.forEach(function (el) { parent.appendChild(el); });
    return out;
  }

  function num(text, what) {
    var n = T.parseNumber(text);
    if (isNaN(n)) throw new Error("unreadable " + what);
    return n;
  }

  // `el` at the anchor cell `anchor` of the box (`fallback` when it names none).
  function placeInBox(el, anchor, margin, fallback) {
    var c = V.anchorCell(anchor, fallback || 1);
    var m = (margin || 0) + "px";
    var tx = ["0", "-50%", "0"][c[0]];
    var ty = ["0", "-50%", "0"][c[1]];
    el.style.left = c[0] === 0 ? m : c[0] === 1 ? "50%" : "auto";
    el.style.right = c[0] === 2 ? m : "auto";
    el.style.top = c[1] === 0 ? m : c[1] === 1 ? "50%" : "auto";
    el.style.bottom = c[1] === 2 ? m : "auto";
    el.style.transform = "translate(" + tx + "," + ty + ")";
  }

  // Each overlay kind: {pictures(item, player) -> [addresses], build(player,
  // item, index, at, size) -> {svg, html, after, behave}, behave(player,
  // item)}: markup for the map and for the HTML layer above it, `after()` for
  // elements a kind makes itself once the map is in the page, and what the
  // mouse does to it (`behave`: tip (or tipText, made safe when first shown),
  // tipStyle, overBox, url, clickBox, at, hot(on, els)). A kind with a
  // `behave` function may leave `behave` out of what it builds: it is then
  // worked out when the mouse first reaches the item.
  // `index` ties the markup to the item (see `tie`); `at` and `size` place
  // an item on the edit handles instead of its stored position.
  var kinds = Object.create(null);

  function register(name, kind) {
    kinds[name] = kind;
  }

  var boxes = 0;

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
    this.uid = "olv" + ++boxes;
    this.sizes = Object.create(null);  // picture address -> [w, h] or null
    this.items = [];
    this.byCategory = null;  // category id -> overlay records, made when first needed
    this.hover = null;
  }

  // ---------------------------------------------------------------------
  // Drawing

  // Runs one part of the drawing; a part that cannot be drawn is left out.
  function guard(fn, self) {
    try {
      return fn.call(self);
    } catch (e) {
      return null;
    }
  }

  Player.prototype.draw = function (map, css, size) {
    var self = this;
    var box = this.box;
    var set = this.project.settings;
    box.textContent = "";
    if (css) {
      var style = document.createElement("style");
      style.textContent = css;
      box.appendChild(style);
    }
    var drawn = map.svg ? movieSize(map.svg) : [map.w, map.h];
    var w = drawn[0];
    var h = drawn[1];
    if (map.picture && size && size[0] > 0 && size[1] > 0) {
      w = size[0];
      h = size[1];
    }
    this.mapW = w > 0 ? w : 800;
    this.mapH = h > 0 ? h : 600;
    // A relative size the page cannot resolve (a height in a block of no
    // height) takes the map's proportions.
    if (this.relative) box.style.aspectRatio = this.mapW + " / " + this.mapH;
    var stage = this.stage = div("olv-stage", box);
    // The background colour fills the whole box, whatever the map's proportions.
    stage.style.backgroundColor = D.rgba(set.background.color, set.background.alpha);
    var bw = box.clientWidth || this.mapW;
    var bh = box.clientHeight || this.mapH;
    this.view = new V.View(this.mapW, this.mapH, bw, bh, this.noScale);
    guard(this.startView, this);

    this.edited = this.edit ? guard(this.findEdited, this) : null;
    var overlays = this.buildOverlays();
    var clip = "url(#" + this.uid + "-clip)";
    var scene = (guard(this.backgroundMarkup, this) || "") +
      tag("g", { "class": "olv-lands", "clip-path": clip }, guard(function () { return this.landMarkup(map); }, this) || "") +
      tag("g", { "class": "olv-raised", "clip-path": clip, "pointer-events": "none" }, "");
    // The overlays are drawn in a picture of their own above the regions, so
    // that a highlighted region repaints the regions alone, not thousands of
    // placemarks with them; the mouse passes through that picture where it
    // draws nothing.
    var above = tag("g", { "class": "olv-overlays" }, overlays.svg) + tag("g", { "class": "olv-edit" }, "");
    stage.innerHTML = tag("div", { "class": "olv-map" },
      tag("svg", { width: bw, height: bh },
        tag("defs", {}, this.clipMarkup() + (guard(this.patternMarkup, this) || "")) + tag("g", { "class": "olv-scene" }, scene)) +
      tag("svg", { "class": "olv-above", width: bw, height: bh, style: "pointer-events:none;will-change:transform" },
        tag("g", { "class": "olv-scene", "pointer-events": "visiblePainted" }, above))) +
      tag("div", { "class": "olv-layer" }, overlays.html);
    this.mapEl = stage.firstChild;
    this.svgEl = this.mapEl.firstChild;
    this.svgAbove = this.svgEl.nextSibling;
    this.scene = this.svgEl.querySelector(".olv-scene");
    this.sceneAbove = this.svgAbove.firstChild;
    this.landGroup = this.scene.querySelector(".olv-lands");
    this.raised = this.scene.querySelector(".olv-raised");
    this.overlayGroup = this.sceneAbove.querySelector(".olv-overlays");
    this.editGroup = this.sceneAbove.querySelector(".olv-edit");
    this.layer = stage.querySelector(".olv-layer");
    this.layer.style.cssText = "position:absolute;left:0;top:0;transform-origin:0 0;pointer-events:none;";
    this.patternRect = this.svgEl.querySelector(".olv-pattern");
    guard(this.collectLands, this);
    this.collectOverlays();
    this.sizeLatePictures();
    this.applyView();
    guard(this.drawTitle, this);
    guard(this.drawZoom, this);
    guard(this.drawCategoryLegend, this);
    this.tip = div("olv-tooltip", stage);
    this.tip.style.display = "none";
    // The one layout of the new map: the parts fixed in the box are fitted to it.
    guard(this.fitFixedParts, this);
    box.setAttribute("data-olvanta-view", T.coordsText(this.view.currentZoom()));
    this.wireView();
    this.wirePointer();
    if (this.edit) guard(this.startEdit, this);
    if (set.transition) stage.style.animation = set.transition + " 0.8s ease-out";
    root.addEventListener("resize", function () { self.resize(); });
    box.setAttribute("data-olvanta-state", "ready");
    box.dispatchEvent(new CustomEvent("olvanta-ready", { bubbles: true }));
    if (typeof root.olvanta_MovieReady === "function") root.olvanta_MovieReady(true);
  };

  Player.prototype.clipMarkup = function () {
    return tag("clipPath", { id: this.uid + "-clip" }, tag("rect", { width: this.mapW, height: this.mapH }));
  };

  Player.prototype.patternMarkup = function () {
    var pat = this.project.settings.background.pattern;
    if (!pat) return "";
    var stroke = { stroke: pat.color, "stroke-width": 1, fill: "none" };
    var shapes = {
      dot: tag("circle", { cx: 4, cy: 4, r: 1.2, fill: pat.color }),
      slash: tag("path", Object.assign({ d: "M0 8L8 0" }, stroke)),
      bslash: tag("path", Object.assign({ d: "M0 0L8 8" }, stroke)),
      vline: tag("path", Object.assign({ d: "M4 0V8" }, stroke)),
      grid: tag("path", Object.assign({ d: "M4 0V8M0 4H8" }, stroke)),
      cross: tag("path", Object.assign({ d: "M0 8L8 0M0 0L8 8" }, stroke)),
    }[pat.kind] || "";
    return tag("pattern", { id: this.uid + "-pattern", width: 8, height: 8, patternUnits: "userSpaceOnUse" }, shapes);
  };

  Player.prototype.backgroundMarkup = function () {
    var bg = this.project.settings.background;
    var out = "";
    var img = S.safePicture(bg.image, this.base);
    if (img) out += tag("image", { href: img, width: this.mapW, height: this.mapH, preserveAspectRatio: "none" });
    if (bg.pattern) {
      out += tag("rect", Object.assign({ "class": "olv-pattern", fill: "url(#" + this.uid + "-pattern)", opacity: bg.pattern.alpha },
        this.boxExtent()));
    }
    return out;
  };

  // What the player tells the page that hosts it (the editor's control).
  function send(command, args) {
    if (typeof root.olvanta_DoFSCommand === "function") root.olvanta_DoFSCommand(command, args);
  }

  function report(message) {
    if (message) send(message[0], message[1]);
  }

  // The quadratic curve from a to b that passes through p at its middle.
  function curveControl(a, b, p) {
    return [2 * p[0] - (a[0] + b[0]) / 2, 2 * p[1] - (a[1] + b[1]) / 2];
  }

  function play(box) {
    new Player(box).load();
  }

  // The size of the map drawn from the movie `svg` (its tree): the third and
  // fourth parts of the root's view box, 800 by 600 where they are no
  // numbers above 0.
  function movieSize(svg) {
    var vb = String(attr(svg, "viewBox")).trim().split(/[\s,]+/);
    var w = T.parseNumber(vb[2]);
    var h = T.parseNumber(vb[3]);
    return [w > 0 ? w : 800, h > 0 ? h : 600];
  }

  (root.Olvanta = root.Olvanta || {}).map = {
    play: play,
    register: register,
    Player: Player,
    // What the overlay kinds draw with.
    tag: tag,
    attrs: attrs,
    tie: tie,
    svg: svg,
    div: div,
    num: num,
    placeInBox: placeInBox,
    curveControl: curveControl,
    movieSize: movieSize,
    // What the Player's own parts share with this one.
    kinds: kinds,
    guard: guard,
    append: append,
    send: send,
    report: report,
  };
})(window);
