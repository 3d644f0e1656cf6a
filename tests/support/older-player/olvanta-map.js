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
(function (root) {
  "use strict";
  var T = root.Olvanta.text;
  var S = root.Olvanta.safe;
  var V = root.Olvanta.view;
  var X = root.Olvanta.xml;
  var D = root.Olvanta.document;
  var SVGNS = "http://www.w3.org/2000/svg";
  var attr = D.attr;
  var dataOf = D.dataOf;
  var kid = D.kid;
  var textOf = D.textOf;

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
  var PICTURE_WAIT = 2000;  // ms
  // How long the document's read waits for the page's load, at most: a page
  // whose load is held back by other content is read at once after it.
  var LOAD_WAIT = 50;  // ms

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

  Player.prototype.fail = function (text) {
    this.box.textContent = "";
    var p = div("olvanta-noplayer", this.box);
    p.textContent = text;
    this.box.setAttribute("data-olvanta-state", "failed");
    if (typeof root.olvanta_MovieReady === "function") root.olvanta_MovieReady(false);
  };

  Player.prototype.sizeBox = function () {
    var b = this.box;
    this.relative = false;
    var self = this;
    ["width", "height"].forEach(function (k) {
      var v = (b.getAttribute("data-" + k) || "").trim();
      if (/^\d+(\.\d+)?$/.test(v)) b.style[k] = v + "px";
      else if (/^\d+(\.\d+)?%$/.test(v)) {
        b.style[k] = v;
        self.relative = true;
      }
    });
    b.style.position = b.style.position || "relative";
    b.style.display = b.style.display || "block";
    b.style.overflow = "hidden";
  };

  // `early`, when given, is the page's read of the document (its text), the
  // files its first lines name asked for already.
  Player.prototype.load = function (early) {
    var self = this;
    var name = this.vars.datasource || "project.xml";
    this.sizeBox();
    var at = S.safeFile(name, this.base);
    if (!at) return this.fail(say(TEXTS.missing, name));
    var fromFile = location.protocol === "file:" && !this.control;
    (early || fetchText(at)).then(function (text) {
      // The map's files are read while the document is.
      var head = D.head(text);
      if (head) self.files = self.readFiles(head.src, head.moduleSrc);
      // So are the placemarks' pictures that its text plainly names, from the
      // page's load on (see loadMap): when the page's load is about to come,
      // the document is read after it, so that the pictures come meanwhile.
      var icons = iconsNamed(text);
      var pause = icons.length && document.readyState !== "complete" ? new Promise(function (resolve) {
        root.addEventListener("load", function () { resolve(); }, { once: true });
        setTimeout(resolve, LOAD_WAIT);
      }) : null;
      if (icons.length) self.askPictures(icons);
      var read = function () {
        var tree = X.parse(text);
        if (!tree) return self.fail(say(TEXTS.broken, name));
        if (tree.name !== "zariroviz") return self.fail(say(TEXTS.notProject, name));
        self.project = D.readProject(tree);
        return self.loadMap();
      };
      return pause ? pause.then(read) : read();
    }, function () {
      self.fail(fromFile ? TEXTS.fromFile : say(TEXTS.missing, name));
    }).catch(function () {
      self.fail(say(TEXTS.broken, name));
    });
  };

  // The placemark pictures that a document's text plainly names: plain names
  // of the map folder, as the program writes them. Only a guess, to ask for
  // them early: the overlays the document holds name the pictures drawn.
  var PLAIN_NAME = /^[A-Za-z0-9_-][A-Za-z0-9_.-]*(\/[A-Za-z0-9_-][A-Za-z0-9_.-]*)*$/;
  var ICON_MARK = "<data id=\"pointtype\" value=\"";
  var MAX_ICONS = 64;

  function iconsNamed(text) {
    var out = [];
    var t = String(text);
    for (var i = t.indexOf(ICON_MARK); i >= 0 && out.length < MAX_ICONS; i = t.indexOf(ICON_MARK, i + 1)) {
      var from = i + ICON_MARK.length;
      var to = t.indexOf("\"", from);
      if (to < 0) break;
      var name = t.slice(from, to);
      if (PLAIN_NAME.test(name) && out.indexOf(name) < 0) out.push(name);
    }
    return out;
  }

  // Reads the pictures named `names` (of the map folder) once the page has
  // loaded, so that a picture that is slow to come never holds back the
  // page's own load event.
  Player.prototype.askPictures = function (names) {
    var self = this;
    var ask = function () {
      names.forEach(function (name) {
        var src = S.safeAsset(name, self.base);
        if (src) self.loadImage(src);
      });
    };
    if (document.readyState === "complete") ask();
    else root.addEventListener("load", ask, { once: true });
  };

  // The natural size of a picture, read once for all items that show it
  // (null when it is no picture).
  Player.prototype.loadImage = function (src) {
    var sizes = this.sizes;
    this.loading = this.loading || Object.create(null);
    if (this.loading[src]) return this.loading[src];
    return (this.loading[src] = new Promise(function (resolve) {
      var img = new Image();
      img.onload = function () {
        sizes[src] = [img.naturalWidth, img.naturalHeight];
        // Decoded before the map is drawn, so the first frame shows it.
        (img.decode ? img.decode() : Promise.resolve()).catch(function () {}).then(function () { resolve(sizes[src]); });
      };
      img.onerror = function () {
        sizes[src] = null;
        resolve(null);
      };
      img.src = src;
    }));
  };

  // The map movie (or picture) `src` and the module `moduleSrc`, read side
  // by side, and for a map picture map.xml, which gives the size it is drawn
  // at (a movie's own view box gives its size): {src, moduleSrc, map,
  // moduleCss, size}.
  Player.prototype.readFiles = function (src, moduleSrc) {
    src = src || "map.swf";
    var moduleAt = moduleSrc ? S.safeFile(moduleSrc, this.base) : null;
    var moduleCss = moduleAt ? fetchText(moduleAt).catch(function () { return ""; }) : Promise.resolve("");
    var movie = /\.swf$/i.test(src);
    var size = movie ? Promise.resolve(null)
      : fetchText(S.safeFile("map.xml", this.base)).then(D.mapSize).catch(function () { return null; });
    var map;
    var at = S.safeFile(src, this.base);
    if (!at) {
      map = Promise.reject(new Error("unsafe"));
    } else if (movie) {
      map = fetchText(at).then(function (t) {
        var tree = X.parse(t, "image/svg+xml");
        if (!tree || tree.name !== "svg") throw new Error("not a map");
        return { svg: tree };
      });
    } else {
      map = new Promise(function (resolve, reject) {
        var img = new Image();
        img.onload = function () { resolve({ picture: at, w: img.naturalWidth, h: img.naturalHeight }); };
        img.onerror = reject;
        img.src = at;
      });
    }
    map.catch(function () {});  // told when the map is drawn
    return { src: src, moduleSrc: moduleSrc || "", map: map, moduleCss: moduleCss, size: size };
  };

  Player.prototype.loadMap = function () {
    var self = this;
    var p = this.project;
    var src = p.src || "map.swf";
    // The files read from the document's first lines, when it names the same ones.
    var f = this.files;
    if (!f || f.src !== src || f.moduleSrc !== (p.moduleSrc || "")) f = this.readFiles(src, p.moduleSrc);
    this.files = null;
    var map = f.map;
    var moduleCss = f.moduleCss;
    var size = f.size;
    // The parts that draw the document's overlays, loaded by the page's player
    // script; it says so in the box when one cannot be loaded.
    var loader = root.OlvantaPlayer;
    var parts = loader && loader.need ? loader.need(this.box, p.overlays.map(function (item) { return item.name; }))
      : Promise.resolve();
    // Every picture of the overlays, read while the map loads; once the page
    // has loaded, so that a picture that is slow to come never holds back the
    // page's own load event.
    var readPictures = function () {
      // Each picture once, however many items show it.
      var pictures = [];
      var asked = Object.create(null);
      p.overlays.forEach(function (item) {
        var kind = kinds[item.name];
        if (!kind || !kind.pictures) return;
        try {
          kind.pictures(item, self).forEach(function (src) {
            if (asked[src]) return;
            asked[src] = true;
            pictures.push(self.loadImage(src));
          });
        } catch (e) {
          // drawn without its picture
        }
      });
      return Promise.all(pictures);
    };
    var pictures = parts.then(function () {
      return document.readyState === "complete" ? readPictures() : new Promise(function (resolve) {
        root.addEventListener("load", function () { resolve(readPictures()); }, { once: true });
      });
    });
    // A picture that is slow to come does not hold the map back: it is drawn
    // at a first size and takes its own when it arrives.
    var pictured = Promise.race([pictures, new Promise(function (resolve) { setTimeout(resolve, PICTURE_WAIT); })]);
    return Promise.all([map, moduleCss, size, pictured, parts]).then(function (r) {
      self.draw(r[0], r[1], r[2]);
    }, function () {
      self.fail(say(TEXTS.noMap, src));
    });
  };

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
    var vb = map.svg ? String(attr(map.svg, "viewBox")).trim().split(/[\s,]+/) : [];
    var w = map.svg ? T.parseNumber(vb[2]) : map.w;
    var h = map.svg ? T.parseNumber(vb[3]) : map.h;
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

  Player.prototype.startView = function () {
    var v = this.vars;
    var cz = [T.parseNumber(v.ccx), T.parseNumber(v.ccy), T.parseNumber(v.ccz)];
    if (!cz.some(isNaN)) return this.view.centerOn(cz[0], cz[1], cz[2]);
    var sz = this.project.settings.startup;
    if (sz) this.view.centerOn(sz[0], sz[1], sz[2]);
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

  // The part of the map's plane that the box shows at the whole-map view:
  // every view shows a part of it.
  Player.prototype.boxExtent = function () {
    var v = new V.View(this.mapW, this.mapH, this.view.boxW, this.view.boxH, this.noScale);
    var a = v.toMap(0, 0);
    var b = v.toMap(v.boxW, v.boxH);
    return { x: Math.min(a[0], 0), y: Math.min(a[1], 0), width: Math.max(b[0], this.mapW) - Math.min(a[0], 0),
      height: Math.max(b[1], this.mapH) - Math.min(a[1], 0) };
  };

  Player.prototype.backgroundMarkup = function () {
    var bg = this.project.settings.background;
    var out = "";
    var img = S.safeAsset(bg.image, this.base);
    if (img) out += tag("image", { href: img, width: this.mapW, height: this.mapH, preserveAspectRatio: "none" });
    if (bg.pattern) {
      out += tag("rect", Object.assign({ "class": "olv-pattern", fill: "url(#" + this.uid + "-pattern)", opacity: bg.pattern.alpha },
        this.boxExtent()));
    }
    return out;
  };

  Player.prototype.landMarkup = function (map) {
    var p = this.project;
    var set = p.settings;
    if (map.picture) return tag("image", { href: map.picture, width: this.mapW, height: this.mapH, preserveAspectRatio: "none" });
    var heat = set.heat;
    var low = 0;
    var high = 0;
    if (heat) {
      var values = Object.keys(p.lands).map(function (id) { return T.parseNumber(p.lands[id].value); }).filter(function (v) { return !isNaN(v); });
      low = values.length ? Math.min.apply(null, values) : 0;
      high = values.length ? Math.max.apply(null, values) : 0;
    }
    var esc = S.escapeText;
    // Written out by hand (the attributes `tag` would write, in its order):
    // what every region shares once, each region's own parts for each.
    var border = set.border == null || set.border === "" ? "" : " stroke=\"" + esc(set.border) + "\"";
    var shared = " fill-rule=\"evenodd\"" + border + " stroke-width=\"0.6\" vector-effect=\"non-scaling-stroke\" fill=\"";
    var fade = set.landFade ? " olv-land-fade" : "";
    var out = "";
    var entries = this.landList = [];
    map.svg.kids.forEach(function (src) {
      if (src.name !== "path") return;
      var id = src.attrs["data-land"];
      var land = id != null ? p.lands[id] : null;
      var d = src.attrs.d;
      var fill = src.attrs.fill || "#DDDDDD";
      var tail = "\"/>";
      if (land) {
        var normal = T.cssColor(land.color, fill.replace("#", ""));
        if (heat) normal = T.heatColor(land.value, heat, low, high) || normal;
        tail = "\" class=\"olv-land" + fade + (S.safeLink(land.url) ? " olv-link" : "") + (id === "" ? "" : "\" data-land=\"" + esc(id)) + tail;
        // (its highlight colour is worked out when first shown, see `overColor`)
        entries.push({ land: land, normal: normal, over: null, fill: fill });
        fill = normal;
      }
      out += "<path" + (d == null || d === "" ? "" : " d=\"" + esc(d) + "\"") + shared + esc(fill) + tail;
    });
    return out;
  };

  // The highlight colour of the drawn region `en` (drawn in its own colour
  // over the map file's `fill`).
  Player.prototype.overColor = function (en) {
    if (en.over == null) {
      var land = en.land;
      var heat = this.project.settings.heat;
      var over = T.cssColor(land.over, land.color || en.fill.replace("#", ""));
      en.over = heat ? T.cssColor(heat.hovercolor, over.replace("#", "")) : over;
    }
    return en.over;
  };

  // The drawn regions, each with its colours, by id and by group.
  Player.prototype.collectLands = function () {
    var self = this;
    var set = this.project.settings;
    var paths = this.landGroup.querySelectorAll("[data-land]");
    this.lands = Object.create(null);
    this.groups = Object.create(null);
    (this.landList || []).forEach(function (en, i) {
      en.path = paths[i];
      var id = en.land.id;
      (self.lands[id] = self.lands[id] || []).push(en);
      var g = en.land.group;
      if (set.groupHighlight && g !== "0" && g !== "") (self.groups[g] = self.groups[g] || []).push(en);
    });
  };

  Player.prototype.landEntries = function (id) {
    var first = this.lands[id] && this.lands[id][0];
    if (!first) return [];
    var g = first.land.group;
    var group = this.project.settings.groupHighlight && g !== "0" && g !== "" ? this.groups[g] : null;
    return group || this.lands[id];
  };

  // A highlighted region keeps its place in the page (so the mouse keeps
  // its place on it); with a highlight effect, a copy of it, which the mouse
  // passes through, is drawn above the others so the effect shows whole.
  Player.prototype.hoverLand = function (id, on, e) {
    var set = this.project.settings;
    var raised = this.raised;
    while (raised.firstChild) raised.removeChild(raised.firstChild);
    var self = this;
    this.landEntries(id).forEach(function (en) {
      en.path.setAttribute("fill", on ? self.overColor(en) : en.normal);
      en.path.classList.toggle("olv-hot", on);
      if (!on || !set.landFilter) return;
      var copy = en.path.cloneNode(false);
      copy.removeAttribute("data-land");
      copy.setAttribute("class", "olv-raised-land");
      copy.style.filter = set.landFilter;
      raised.appendChild(copy);
    });
    this.stage.classList.toggle("olv-fading", on && set.landFade);
    var land = this.lands[id][0].land;
    if (on && set.tooltips && land.name) this.showTip(S.escapeText(land.name), e, set.tooltipStyle);
    else if (!on) this.hideTip();
  };

  Player.prototype.clickLand = function (id) {
    if (this.moved) return;
    var land = this.lands[id][0].land;
    if (this.openLink(land.url, land.target)) return;
    if (this.project.settings.clickToZoom && !this.edit) {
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
  // Overlays

  // The overlay being edited: its stored copy gives way to the one on the
  // edit handles.
  Player.prototype.findEdited = function () {
    var overlays = this.project.overlays;
    var i = V.editedOverlay(this.editType, this.vars, overlays.map(function (e) {
      return { kind: e.name, id: attr(e, "id"), type: attr(e, "type"), at: positionOf(e) };
    }));
    return i >= 0 ? overlays[i] : null;
  };

  // Every overlay as markup, in document order; an overlay that cannot be
  // read is left out and the map goes on.
  Player.prototype.buildOverlays = function () {
    var self = this;
    var svgParts = [];
    var htmlParts = [];
    this.project.overlays.forEach(function (item) {
      var kind = kinds[item.name];
      if (!kind || item === self.edited) return;
      var index = self.items.length;
      var r;
      try {
        r = kind.build(self, item, index) || {};
      } catch (e) {
        return;
      }
      // (undefined: worked out when first needed, see `behaviourOf`)
      var behave = r.behave === undefined && kind.behave ? undefined : r.behave || null;
      self.items.push({ item: item, behave: behave, els: [], after: r.after || null });
      if (r.svg) svgParts.push(r.svg);
      if (r.html) htmlParts.push(r.html);
    });
    return { svg: svgParts.join(""), html: htmlParts.join("") };
  };

  // Once the map is in the page: the kinds that build elements of their own
  // (legends) build them now. The elements of the other overlays are looked
  // up when they are first needed (see `elementsOf`), or once the page is
  // idle: the first drawing does not wait for thousands of look-ups.
  Player.prototype.collectOverlays = function () {
    var items = this.items;
    var self = this;
    items.forEach(function (it) {
      if (!it.after) return;
      it.els = guard(it.after, self) || [];
      it.after = null;
    });
    this.marked = false;
    if (typeof root.requestIdleCallback === "function") root.requestIdleCallback(function () { self.findMarked(); });
  };

  // The marked elements of every overlay, found once.
  Player.prototype.findMarked = function () {
    if (this.marked) return;
    this.marked = true;
    var items = this.items;
    [this.overlayGroup, this.layer].forEach(function (parent) {
      var marked = parent.querySelectorAll("[data-olv]");
      for (var i = 0; i < marked.length; i++) {
        var it = items[+marked[i].getAttribute("data-olv")];
        if (it) it.els.push(marked[i]);
      }
    });
  };

  // The elements that draw the overlay record `it`.
  Player.prototype.elementsOf = function (it) {
    this.findMarked();
    return it.els;
  };

  // Placemark icons whose size was not known when the map was drawn take
  // their size when it comes (an icon that is no picture becomes a mark).
  // An upright icon is drawn alone at its place, so it keeps its middle; a
  // turned one sits in a group at its place, around its own middle.
  Player.prototype.sizeLatePictures = function () {
    var self = this;
    if (!this.latePictures) return;
    Array.prototype.forEach.call(this.overlayGroup.querySelectorAll("image[data-late]"), function (img) {
      var scale = T.numberOr(img.getAttribute("data-late"), 1);
      img.removeAttribute("data-late");
      var alone = img.classList.contains("olv-point");
      var cx = alone ? +img.getAttribute("x") + +img.getAttribute("width") / 2 : 0;
      var cy = alone ? +img.getAttribute("y") + +img.getAttribute("height") / 2 : 0;
      self.loadImage(img.getAttribute("href")).then(function (size) {
        if (!size) {
          var mark = svg("circle", { r: 6 * scale, fill: "#D22B2B", stroke: "#FFFFFF", "stroke-width": 2 * scale });
          if (alone) mark = self.markInPlaceOf(img, mark, cx, cy);
          img.parentNode.replaceChild(mark, img);
          return;
        }
        var w = size[0] * scale;
        var h = size[1] * scale;
        img.setAttribute("width", w);
        img.setAttribute("height", h);
        img.setAttribute("x", cx - w / 2);
        img.setAttribute("y", cy - h / 2);
      });
    });
  };

  // The placemark group around `mark` that stands for the picture `img`
  // drawn alone at (cx, cy): the same placemark to the mouse, its category
  // and its highlight.
  Player.prototype.markInPlaceOf = function (img, mark, cx, cy) {
    var g = svg("g", { "class": "olv-point", transform: "translate(" + cx + " " + cy + ")" });
    ["data-olv", "style"].forEach(function (name) {
      if (img.hasAttribute(name)) g.setAttribute(name, img.getAttribute(name));
    });
    g.appendChild(mark);
    // (Before the elements are looked up, the group is found in its place.)
    var it = this.marked ? this.items[+img.getAttribute("data-olv")] : null;
    if (it && img.hasAttribute("data-olv")) {
      it.els = it.els.map(function (el) { return el === img ? g : el; });
    }
    return g;
  };

  Player.prototype.setCategory = function (id, shown) {
    var self = this;
    if (!this.byCategory) {
      var by = this.byCategory = Object.create(null);
      this.items.forEach(function (it) {
        var cat = attr(it.item, "categoryid", "0").trim();
        (by[cat] = by[cat] || []).push(it);
      });
    }
    (this.byCategory[id] || []).forEach(function (it) {
      self.elementsOf(it).forEach(function (el) { el.style.display = shown ? "" : "none"; });
    });
  };

  // The numbers of an overlay's position as its coordinate key gives them:
  // x,y of a placemark, label or image; a curve's start, end and control
  // point. Null for the others.
  function positionOf(item) {
    var kind = item.name;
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

  // ---------------------------------------------------------------------
  // Tooltips, info boxes and the mouse

  function roundOf(el) {
    return attr(el, "disableroundcorner") === "yes" ? "0" : "6px";
  }

  // What the mouse does to an item with mouse-over and click contents
  // (`pointover`, `pointclick`) placed at `at`.
  Player.prototype.contents = function (item, at) {
    var over = dataOf(item, "pointover");
    var click = dataOf(item, "pointclick");
    var overKind = attr(over, "type");
    var body = overKind ? kid(over, overKind) : null;
    var b = { at: at };
    // Tooltips are made safe when first shown: a map may have thousands.
    if (overKind === "tooltip" && body) {
      b.tipText = textOf(body);
      b.tipStyle = this.project.settings.tooltipStyle;
    } else if (overKind === "styletooltip" && body) {
      var txt = kid(body, "txt");
      b.tipText = txt ? textOf(txt) : textOf(body);
      var bw = T.numberOr(attr(body, "boxwidth"), 240);
      b.tipStyle = {
        background: D.rgba(attr(body, "boxbgcolor"), T.alpha(attr(body, "boxalpha"), 95), "FFFFFF"),
        border: (attr(body, "boxtype") === "1" ? 1 : 2) + "px solid " + T.cssColor(attr(body, "boxbordercolor"), "CCCCCC"),
        borderRadius: roundOf(body),
        width: bw > 0 ? Math.min(bw, 2000) + "px" : "",
        padding: "6px 8px",
        whiteSpace: "normal",
      };
    }
    if (overKind === "infobox" && body) b.overBox = body;
    var clickKind = attr(click, "type");
    var clickBody = clickKind ? kid(click, clickKind) : null;
    if (clickKind === "url" && clickBody && S.safeLink(attr(clickBody, "src"))) b.url = clickBody;
    if (clickKind === "infobox" && clickBody) b.clickBox = clickBody;
    return b;
  };

  // What the mouse does to the overlay record `it` (null: nothing), worked
  // out the first time it is asked for when its kind leaves it until then.
  Player.prototype.behaviourOf = function (it) {
    if (it.behave === undefined) {
      var kind = kinds[it.item.name];
      it.behave = guard(function () { return kind.behave(this, it.item); }, this) || null;
    }
    return it.behave;
  };

  // The `url` element of a click that opens an address, when it is a link.
  Player.prototype.urlOf = function (url) {
    return url && S.safeLink(attr(url, "src")) ? url : null;
  };

  // The tooltip is measured once when it is shown and follows the mouse by
  // its transform alone, so a move of the mouse lays nothing out and
  // repaints nothing.
  Player.prototype.showTip = function (html, e, style) {
    var tip = this.tip;
    tip.removeAttribute("style");
    Object.assign(tip.style, style || {});
    Object.assign(tip.style, { left: "0", top: "0", willChange: "transform" });
    tip.innerHTML = html;
    tip.style.display = "block";
    this.tipSize = [tip.offsetWidth, tip.offsetHeight];
    this.moveTip(e);
  };

  Player.prototype.moveTip = function (e) {
    if (!e || this.tip.style.display === "none") return;
    var r = this.stage.getBoundingClientRect();
    var x = e.clientX - r.left + 14;
    var y = e.clientY - r.top + 16;
    var tw = this.tipSize[0];
    var th = this.tipSize[1];
    if (x + tw > r.width) x = Math.max(0, e.clientX - r.left - tw - 8);
    if (y + th > r.height) y = Math.max(0, e.clientY - r.top - th - 8);
    this.tip.style.transform = "translate(" + Math.round(x) + "px," + Math.round(y) + "px)";
  };

  Player.prototype.hideTip = function () {
    this.tip.style.display = "none";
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
      background: D.rgba(attr(ib, "iboxbgcolor"), T.alpha(attr(ib, "iboxbgalpha"), 100), "FFFFFF"),
      border: "1px solid " + T.cssColor(attr(ib, "iboxbordercolor"), "CCCCCC"),
      borderRadius: roundOf(ib),
      display: attr(ib, "iboxtype") === "1" ? "block" : "flex",
      gap: "8px",
      pointerEvents: sticky ? "auto" : "none",
    });
    var txt = kid(ib, "iboxtxt");
    var img = kid(ib, "iboximg");
    var t = div("", box, S.sanitizeHtml(textOf(txt), this.base));
    t.style.width = D.pixels(attr(txt, "iboxtxtw"), 150, 0, 2000) + "px";
    t.style.maxHeight = D.pixels(attr(txt, "iboxtxth"), 150, 0, 2000) + "px";
    t.style.overflow = "auto";
    var src = S.safeAsset(attr(img, "src"), this.base);
    if (src) {
      var pic = document.createElement("img");
      pic.src = src;
      pic.style.maxWidth = D.pixels(attr(img, "iboximgw"), 150, 0, 2000) + "px";
      pic.style.maxHeight = D.pixels(attr(img, "iboximgh"), 150, 0, 2000) + "px";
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
    var c = V.anchorCell(attr(ib, "iboxorientation")) || [2, 2];
    var bw = box.offsetWidth;
    var bh = box.offsetHeight;
    var x = sp[0] + [-bw - 10, -bw / 2, 10][c[0]];
    var y = sp[1] + [-bh - 10, -bh / 2, 10][c[1]];
    box.style.left = Math.max(0, Math.min(this.view.boxW - bw, x)) + "px";
    box.style.top = Math.max(0, Math.min(this.view.boxH - bh, y)) + "px";
  };

  // What is under the mouse: a region ({land}) or an overlay ({item}).
  Player.prototype.targetOf = function (el) {
    var t = el && el.closest ? el.closest("[data-olv],[data-land]") : null;
    if (!t || !this.mapEl.contains(t)) return null;
    var i = t.getAttribute("data-olv");
    if (i != null) return this.items[+i] ? { key: "o" + i, item: this.items[+i] } : null;
    var id = t.getAttribute("data-land");
    return this.lands && this.lands[id] ? { key: "l" + id, land: id } : null;
  };

  Player.prototype.enter = function (t, e) {
    this.hover = t;
    if (!t || this.dragging) return;
    if (t.land != null) return this.hoverLand(t.land, true, e);
    var b = this.behaviourOf(t.item);
    if (!b) return;
    if (b.hot) b.hot(true, this.elementsOf(t.item));
    if (b.tipText != null) {
      b.tip = S.sanitizeHtml(b.tipText, this.base);
      b.tipText = null;
    }
    if (b.tip) this.showTip(b.tip, e, b.tipStyle);
    if (b.overBox) this.showInfoBox(b.overBox, b.at, false);
  };

  Player.prototype.leave = function () {
    var t = this.hover;
    this.hover = null;
    if (!t) return;
    if (t.land != null) return this.hoverLand(t.land, false);
    var b = this.behaviourOf(t.item);
    this.hideTip();
    if (!b) return;
    if (b.hot) b.hot(false, this.elementsOf(t.item));
    if (b.overBox) this.closeInfoBox(false);
  };

  Player.prototype.clickItem = function (t) {
    if (t.land != null) return this.clickLand(t.land);
    var b = this.behaviourOf(t.item);
    if (!b || this.moved || this.edit) return;
    if (b.url) this.openLink(attr(b.url, "src"), attr(b.url, "target"));
    else if (b.clickBox) this.showInfoBox(b.clickBox, b.at, true);
  };

  // One set of listeners for everything on the map.
  Player.prototype.wirePointer = function () {
    var self = this;
    var s = this.mapEl;
    s.addEventListener("mouseover", function (e) {
      var t = self.targetOf(e.target);
      if ((t && t.key) === (self.hover && self.hover.key)) return;
      self.leave();
      self.enter(t, e);
    });
    s.addEventListener("mouseout", function (e) {
      // Leaving the map; a move within it is told by the next mouseover.
      if (!e.relatedTarget || !s.contains(e.relatedTarget)) self.leave();
    });
    s.addEventListener("mousemove", function (e) { self.moveTip(e); });
    s.addEventListener("click", function (e) {
      var t = self.targetOf(e.target);
      if (t) self.clickItem(t);
    });
  };

  // ---------------------------------------------------------------------
  // Parts fixed in the box: title, zoom control, category legend

  // The title spans the box between its margins, so a long title wraps
  // inside it; its letters say where it stands.
  Player.prototype.drawTitle = function () {
    var set = this.project.settings.title;
    var html = S.sanitizeHtml(set.html, this.base);
    if (!html) return;
    var t = this.title = div("olv-title", this.stage, html);
    var v = set.align[0];
    t.classList.add("olv-" + v, "olv-" + set.align[1]);
    Object.assign(t.style, {
      left: "0", right: "0", whiteSpace: "normal", overflowWrap: "anywhere",
      textAlign: { l: "left", c: "center", r: "right" }[set.align[1]],
      top: v === "t" ? "0" : v === "m" ? "50%" : "auto",
      bottom: v === "b" ? "0" : "auto",
      transform: v === "m" ? "translateY(-50%)" : "none",
    });
  };

  // The zoom control below a title at the top, in as many columns as the
  // box's height needs; legends no larger than the box. The box's height is
  // the view's, read when the view was made: reading it again here would lay
  // out the whole new map at once, even for a map with nothing to fit.
  Player.prototype.fitFixedParts = function () {
    var z = this.zoom;
    if (z) {
      var boxH = this.view.boxH;
      var top = 40;
      var t = this.title;
      if (t && this.project.settings.title.align[0] === "t") top = Math.max(top, t.offsetTop + t.offsetHeight + 6);
      var rows = Math.max(1, Math.min(7, Math.floor((boxH - top - 16) / 24)));
      z.style.top = top + "px";
      z.style.display = "grid";
      z.style.gridAutoFlow = "column";
      z.style.gridTemplateRows = "repeat(" + rows + ", 22px)";
    }
    Array.prototype.forEach.call(this.stage.querySelectorAll(".olv-legend"), function (l) {
      l.style.maxWidth = "calc(100% - 16px)";
      l.style.maxHeight = "calc(100% - 16px)";
      l.style.overflow = "auto";
      l.style.boxSizing = "border-box";
    });
  };

  Player.prototype.drawZoom = function () {
    var self = this;
    var set = this.project.settings.zoom;
    if (!set) return;
    var z = this.zoom = div("olv-zoom", this.stage);
    z.style[set.right ? "right" : "left"] = "8px";
    z.style.background = set.background;
    z.style.borderColor = set.border;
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
      btn.style.color = set.symbol;
      btn.addEventListener("mousedown", function (e) { e.stopPropagation(); });
      btn.addEventListener("click", function (e) {
        e.stopPropagation();
        b[2]();
        self.viewChanged();
      });
      z.appendChild(btn);
    });
  };

  // A legend box at its anchor cell: rows of [key element, HTML text].
  Player.prototype.legendBox = function (el, rows, fallback) {
    var layout = dataOf(el, "layout");
    var text = dataOf(el, "textstyle");
    var box = div("olv-legend", this.stage);
    var margin = D.pixels(attr(dataOf(el, "margin"), "value"), 6, 0, 100);
    var spacing = D.pixels(attr(dataOf(el, "spacing"), "value"), 2, 0, 100);
    var cols = D.pixels(attr(dataOf(el, "maxcolumn"), "value"), 1, 1, 20);
    box.style.background = D.rgba(attr(layout, "color"), T.alpha(attr(layout, "alpha"), 100), "FFFFFF");
    if (attr(layout, "border") === "yes") box.style.border = "1px solid " + T.cssColor(attr(layout, "bordercolor"), "000000");
    box.style.color = T.cssColor(attr(text, "color"), "000000");
    box.style.fontSize = D.pixels(attr(text, "size"), 11, 1, 200) + "px";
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

  Player.prototype.drawCategoryLegend = function () {
    var self = this;
    var cl = this.project.settings.categoryLegend;
    if (!cl) return;
    var rows = [];
    D.kids(dataOf(cl, "items"), "item").forEach(function (it) {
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
  };

  // ---------------------------------------------------------------------
  // View: zoom, pan, and what the page reports of it

  Player.prototype.applyView = function () {
    var v = this.view;
    var s = v.scale();
    var o = v.toScreen(0, 0);
    var t = "translate(" + o[0] + " " + o[1] + ") scale(" + s + ")";
    this.scene.setAttribute("transform", t);
    this.sceneAbove.setAttribute("transform", t);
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
    [this.svgEl, this.svgAbove].forEach(function (el) {
      el.setAttribute("width", bw);
      el.setAttribute("height", bh);
    });
    if (this.patternRect) {
      var ext = this.boxExtent();
      for (var k in ext) this.patternRect.setAttribute(k, ext[k]);
    }
    guard(this.fitFixedParts, this);
    this.applyView();
  };

  Player.prototype.mapPoint = function (e) {
    var r = this.stage.getBoundingClientRect();
    return this.view.toMap(e.clientX - r.left, e.clientY - r.top);
  };

  Player.prototype.wireView = function () {
    var self = this;
    var s = this.mapEl;
    var start = null;
    s.addEventListener("wheel", function (e) {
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
    this.mapEl.style.cursor = "crosshair";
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
    var hd = [];
    for (var i = 0; i < pts.length; i++) {
      hd.push("M" + (pts[i][0] - r) + " " + pts[i][1] + "a" + r + " " + r + " 0 1 0 " + 2 * r + " 0a" + r + " " + r + " 0 1 0 " + -2 * r + " 0");
    }
    svg("path", { "class": "olv-handle", d: hd.join(""), "vector-effect": "non-scaling-stroke" }, g);
  };

  // The stored placemark, label or image being edited, drawn where its
  // handle stands (and at the size being edited), so it follows a drag.
  Player.prototype.drawGhost = function (shape) {
    (this.ghost || []).forEach(function (el) { el.remove(); });
    this.ghost = [];
    var item = this.edited;
    var kind = item ? kinds[item.name] : null;
    if (!shape || !kind || !/^(point|ctxtlabel|maplogo)$/.test(item.name)) return;
    try {
      var r = kind.build(this, item, null, shape.pts[0], item.name === "maplogo" ? this.logoSize : null) || {};
      this.ghost = append(this.overlayGroup, r.svg).concat(append(this.layer, r.html), r.after ? r.after.call(this) : []);
    } catch (e) {
      // A stored copy that cannot be read shows only the handle.
    }
    this.ghost.forEach(function (el) {
      el.style.pointerEvents = "none";
      el.classList.add("olv-ghost");
    });
  };

  // The quadratic curve from a to b that passes through p at its middle.
  function curveControl(a, b, p) {
    return [2 * p[0] - (a[0] + b[0]) / 2, 2 * p[1] - (a[1] + b[1]) / 2];
  }

  // `early`: the document read by the page while the player loaded (see Player.load).
  function play(box, early) {
    new Player(box).load(early);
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
  };
})(window);
