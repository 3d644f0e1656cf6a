// Map player: edit mode. The overlay being edited, its handles and shape
// drawn as the edit gestures (olvanta-view.js) change them, and its stored
// copy following the handles; the mouse reaches the gestures through the
// view's listeners (olvanta-map-view.js).
(function (root) {
  "use strict";
  var O = root.Olvanta;
  var M = O.map;
  var Player = M.Player;
  var T = O.text;
  var V = O.view;
  var D = O.document;
  var attr = D.attr;
  var dataOf = D.dataOf;
  var svg = M.svg;
  var append = M.append;
  var kinds = M.kinds;
  var curveControl = M.curveControl;

  // The overlay being edited: its stored copy gives way to the one on the
  // edit handles.
  Player.prototype.findEdited = function () {
    var overlays = this.project.overlays;
    var i = V.editedOverlay(this.editType, this.vars, overlays.map(function (e) {
      return { kind: e.name, id: attr(e, "id"), type: attr(e, "type"), at: positionOf(e) };
    }));
    return i >= 0 ? overlays[i] : null;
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
})(window);
