// Map player: the map's regions. Their markup from the map movie in their
// colours (or the map picture), the regions by id and by highlight group,
// and what the mouse does to a region: its highlight, tooltip and link.
(function (root) {
  "use strict";
  var O = root.Olvanta;
  var M = O.map;
  var Player = M.Player;
  var T = O.text;
  var S = O.safe;
  var tag = M.tag;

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
    var self = this;
    var entries = this.landList = [];
    movieRegions(map.svg).forEach(function (region) {
      var id = region.land;
      var land = id != null ? p.lands[id] : null;
      var d = region.d;
      var fill = region.fill || "#DDDDDD";
      var tail = "\"/>";
      if (land) {
        var normal = T.cssColor(land.color, fill.replace("#", ""));
        if (heat) normal = T.heatColor(land.value, heat, low, high) || normal;
        tail = "\" class=\"olv-land" + fade + (self.isLink(land.url) ? " olv-link" : "") + (id === "" ? "" : "\" data-land=\"" + esc(id)) + tail;
        // (its highlight colour is worked out when first shown, see `overColor`)
        entries.push({ land: land, normal: normal, over: null, fill: fill });
        fill = normal;
      }
      out += "<path" + (d == null || d === "" ? "" : " d=\"" + d + "\"") + shared + fill + tail;
    });
    return out;
  };

  // What the map is drawn from of the movie `svg` (its tree): each child of
  // the root named "path" whose outline is drawn, in order, as {land: its
  // region id, d: its outline, fill: the colour of its fill, each null when
  // it has none; a region without a colour is drawn in grey}. Of the movie
  // only what draws a region is taken: its outline and a fill that is a
  // colour. The program writes its copy of a movie from the same.
  function movieRegions(svg) {
    var regions = [];
    var fills = Object.create(null);  // the map file's fills as colours, each worked out once
    svg.kids.forEach(function (src) {
      if (src.name !== "path") return;
      var d = src.attrs.d;
      if (d != null && !isPathData(d)) return;
      var given = src.attrs.fill == null ? "" : src.attrs.fill;
      var fill = fills[given];
      if (fill === undefined) fill = fills[given] = movieColor(given);
      var id = src.attrs["data-land"];
      regions.push({ land: id == null ? null : id, d: d == null || d === "" ? null : d, fill: fill });
    });
    return regions;
  }
  M.movieRegions = movieRegions;

  // Whether `d` holds only the letters, numbers and separators of an SVG
  // path's outline: the commands (MZLHVCSQTA, either case), digits, "e" and
  // "E", ".", ",", "+", "-" and blanks. Told in two passes, letters and
  // digits first, then the letters that are no command: a browser checks the
  // few ranges of each pass in line, while a class of all the allowed
  // letters at once is looked up character by character (a world map's
  // outlines hold a quarter of a million of them).
  var PATH_CHARS = /^[\t\n\r +,\-.0-9A-Za-z]*$/;
  var NOT_COMMAND = /[BDFGIJKNOPRUWXYbdfgijknopruwxy]/;

  function isPathData(d) {
    return PATH_CHARS.test(d) && !NOT_COMMAND.test(d);
  }

  // A fill of the map movie as a colour ("#RRGGBB" or a colour's name),
  // or null: a paint server or anything else is not taken.
  function movieColor(fill) {
    var f = String(fill == null ? "" : fill).trim();
    if (/^#[0-9a-fA-F]{3}$/.test(f)) f = "#" + f[1] + f[1] + f[2] + f[2] + f[3] + f[3];
    if (/^#[0-9a-fA-F]{6}$/.test(f)) return f.toUpperCase();
    return /^[a-zA-Z]{3,20}$/.test(f) ? f.toLowerCase() : null;
  }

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
    // A region's name is written with the tag tool bar: made safe when first shown.
    if (on && set.tooltips && land.name && land.tip == null) land.tip = S.sanitizeHtml(land.name, this.base);
    if (on && set.tooltips && land.tip) this.showTip(land.tip, e, set.tooltipStyle);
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
})(window);
