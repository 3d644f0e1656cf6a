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
        if (it) (it.els || (it.els = [])).push(marked[i]);
      }
    });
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
    // (Before the elements are looked up, the group is found in its place.)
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
