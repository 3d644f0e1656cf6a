// Map player: lines (`line`) from end to end, and what lines, curves and
// paths share: their style, end symbols, the wide band that takes the
// mouse, and their tooltip and link.
(function (root) {
  "use strict";
  var O = root.Olvanta;
  var M = O.map;
  var T = O.text;
  var S = O.safe;
  var D = O.document;
  var attr = D.attr;
  var dataOf = D.dataOf;

  // The stroke of a line's `para` data as attributes, and its thickness.
  function style(para) {
    var dash = [T.numberOr(attr(para, "linelen"), 1), T.numberOr(attr(para, "linediff"), 0)];
    var thick = Math.max(1, Math.min(6, T.numberOr(attr(para, "thickness"), 1)));
    return {
      thick: thick,
      attrs: {
        stroke: T.cssColor(attr(para, "color"), "000000"),
        "stroke-width": thick,
        "stroke-opacity": T.alpha(attr(para, "opacity"), 100),
        fill: "none",
        "stroke-linecap": "round",
        "stroke-dasharray": dash[1] > 0 ? dash[0] * thick + " " + dash[1] * thick : null,
      },
    };
  }

  // An end symbol at `p`, pointing along `dir`.
  function endSymbol(kind, p, dir, thick, color) {
    var a = Math.atan2(dir[1], dir[0]) * 180 / Math.PI;
    var s = 3 + thick * 1.5;
    var t = "translate(" + p[0] + " " + p[1] + ") rotate(" + a + ")";
    if (kind === "filltri") return M.tag("path", { d: "M0 0L" + -2 * s + " " + -s + "L" + -2 * s + " " + s + "Z", fill: color, stroke: "none", transform: t });
    if (kind === "twoline") return M.tag("path", { d: "M" + -2 * s + " " + -s + "L0 0L" + -2 * s + " " + s, transform: t, "stroke-dasharray": "none" });
    if (kind === "dots") return M.tag("circle", { r: s * 0.7, fill: color, stroke: "none", transform: t });
    return "";
  }

  // The point at fraction t of a polyline's length, and its direction there.
  function pointAlong(pts, t) {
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

  // The end symbols of `from` and `to` along the polyline `pts`.
  function symbols(pts, from, to, thick, color) {
    var fp = T.numberOr(attr(from, "arrowpos"), 0) / 100;
    var tp = T.numberOr(attr(to, "arrowpos"), 0) / 100;
    var rev = pts.slice().reverse();
    var a = pointAlong(rev, 1 - Math.max(0, Math.min(0.99, fp)));
    var b = pointAlong(pts, 1 - Math.max(0, Math.min(0.99, tp)));
    return endSymbol(attr(from, "arrowtype"), a[0], a[1], thick, color) + endSymbol(attr(to, "arrowtype"), b[0], b[1], thick, color);
  }

  // A line kind's group: the drawn course `d` with its symbols, and a wide
  // band along it that takes the mouse; its tooltip (`overId`) and link (`clickId`).
  function group(player, item, index, cls, paraId, d, pts, from, to, clickId, overId) {
    var st = style(dataOf(item, paraId));
    var over = D.kid(dataOf(item, overId), "tooltip");
    var url = player.urlOf(D.kid(dataOf(item, clickId), "url"));
    var behave = { url: url };
    var tip = over ? S.sanitizeHtml(D.textOf(over), player.base) : "";
    if (tip) {
      behave.tip = tip;
      behave.tipStyle = player.project.settings.tooltipStyle;
    }
    var a = M.tie(Object.assign({ "class": cls, style: url ? "cursor:pointer" : null }, st.attrs), index);
    var inner = M.tag("path", { d: d, "stroke-linejoin": cls === "olv-path" ? "round" : null }) +
      symbols(pts, from, to, st.thick, st.attrs.stroke) +
      M.tag("path", { d: d, stroke: "transparent", "stroke-width": Math.max(8, st.thick + 6), "stroke-dasharray": "none" });
    return { svg: M.tag("g", a, inner), behave: behave };
  }

  function point(d) {
    return [M.num(attr(d, "x"), "x"), M.num(attr(d, "y"), "y")];
  }

  O.lines = { style: style, symbols: symbols, pointAlong: pointAlong, group: group, point: point };

  M.register("line", {
    build: function (player, item, index) {
      var from = dataOf(item, "linefrom");
      var to = dataOf(item, "lineto");
      var pts = [point(from), point(to)];
      return group(player, item, index, "olv-line", "linepara", "M" + pts[0] + "L" + pts[1], pts, from, to, "lineclick", "lineover");
    },
  });
})(window);
