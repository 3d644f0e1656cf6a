// Map player: the parts fixed in the box, above the map whatever its zoom:
// the title, the zoom control and the category legend (and the box of every
// legend), fitted to the box.
(function (root) {
  "use strict";
  var O = root.Olvanta;
  var M = O.map;
  var Player = M.Player;
  var T = O.text;
  var S = O.safe;
  var D = O.document;
  var attr = D.attr;
  var dataOf = D.dataOf;
  var textOf = D.textOf;
  var div = M.div;
  var placeInBox = M.placeInBox;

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
    // (Legend boxes are children of the stage: looking among its children
    // leaves out the thousands of elements of the map.)
    Array.prototype.forEach.call(this.stage.children, function (l) {
      if (!l.classList.contains("olv-legend")) return;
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
    // Each symbol is a shape in the symbol colour, not a letter: it looks
    // the same in every browser and needs no font (a font that has arrows
    // and a house is looked for on the machine, at a cost, the first time).
    [["zoomin", "Zoom in", "M5 1h2v4h4v2H7v4H5V7H1V5h4z", function () { self.view.zoomBy(1.5); }],
     ["zoomout", "Zoom out", "M1 5h10v2H1z", function () { self.view.zoomBy(1 / 1.5); }],
     ["fit", "Whole map", "M6 1 11 6H9.5v5h-7V6H1z", function () { self.view.fit(); }],
     ["up", "Up", "M6 2 11 10H1z", function () { self.view.panBy(0, 60); }],
     ["left", "Left", "M2 6 10 1v10z", function () { self.view.panBy(60, 0); }],
     ["right", "Right", "M10 6 2 11V1z", function () { self.view.panBy(-60, 0); }],
     ["down", "Down", "M6 10 1 2h10z", function () { self.view.panBy(0, -60); }]].forEach(function (b) {
      var btn = document.createElement("button");
      btn.type = "button";
      btn.setAttribute("aria-label", b[1]);
      btn.innerHTML = "<svg width=\"12\" height=\"12\" viewBox=\"0 0 12 12\" aria-hidden=\"true\" " +
        "style=\"position:static;display:block;margin:auto\"><path fill=\"currentColor\" d=\"" + b[2] + "\"/></svg>";
      btn.setAttribute("data-zoom", b[0]);
      btn.style.color = set.symbol;
      btn.addEventListener("mousedown", function (e) { e.stopPropagation(); });
      btn.addEventListener("click", function (e) {
        e.stopPropagation();
        b[3]();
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
})(window);
