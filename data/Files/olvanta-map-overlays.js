// Map player: the overlays' elements. The markup of every overlay, built by
// its kind (Olvanta.map.register), the elements of each overlay found when
// first needed, placemark pictures that take their size when it comes, and
// the overlays of a category shown or hidden.
(function (root) {
  "use strict";
  var O = root.Olvanta;
  var M = O.map;
  var Player = M.Player;
  var T = O.text;
  var attr = O.document.attr;
  var svg = M.svg;
  var guard = M.guard;
  var kinds = M.kinds;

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
      // (els: the elements found when first needed, see `elementsOf`)
      self.items.push({ item: item, behave: behave, els: null, after: r.after || null });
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
    if (typeof root.requestIdleCallback === "function") root.requestIdleCallback(function (idle) { self.findMarked(idle); });
  };

  // Looked-up elements between two looks at the idle time left.
  var MARKED_STEP = 128;

  // The marked elements of every overlay, found once. While the page is idle
  // (`idle`, the browser's idle deadline) a piece at a time, within the time
  // the browser gives, and the rest in the next idle time: the frames and
  // the mouse moves after the first drawing do not wait for thousands of
  // look-ups. Whatever needs the elements finds the rest at once.
  // `this.marked`: false before, true when done, the work meanwhile.
  Player.prototype.findMarked = function (idle) {
    var work = this.marked;
    if (work === true) return;
    if (!work) {
      work = this.marked = { lists: [this.overlayGroup.querySelectorAll("[data-olv]"), this.layer.querySelectorAll("[data-olv]")],
        list: 0, at: 0 };
    }
    var items = this.items;
    var self = this;
    for (; work.list < work.lists.length; work.list++, work.at = 0) {
      var marked = work.lists[work.list];
      while (work.at < marked.length) {
        if (idle && work.at % MARKED_STEP === 0 && idle.timeRemaining() < 1 && typeof root.requestIdleCallback === "function") {
          root.requestIdleCallback(function (next) { if (self.marked === work) self.findMarked(next); });
          return;
        }
        var el = marked[work.at++];
        var it = items[+el.getAttribute("data-olv")];
        if (it) (it.els || (it.els = [])).push(el);
      }
    }
    this.marked = true;
  };

  // The elements that draw the overlay record `it`.
  Player.prototype.elementsOf = function (it) {
    this.findMarked();
    return it.els || (it.els = []);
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
    // (Before the elements are looked up, the group is found in its place;
    // a look-up under way ends first, as it holds the picture.)
    if (this.marked) this.findMarked();
    var it = this.marked ? this.items[+img.getAttribute("data-olv")] : null;
    if (it && it.els && img.hasAttribute("data-olv")) {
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
})(window);
