// Map player: the view (zoom and pan over the map) and the edit gestures of
// edit mode. Pure arithmetic on map pixels (origin top-left of the map,
// whatever the zoom); the page turns mouse positions into map pixels first.
(function (root) {
  "use strict";

  var MIN_ZOOM = 100;
  var MAX_ZOOM = 3200;

  // The part of the map shown in a box. Zoom 100 shows the whole map fitted
  // into the box (or at its own size with `noScale`).
  function View(mapW, mapH, boxW, boxH, noScale) {
    this.mapW = mapW > 0 ? mapW : 1;
    this.mapH = mapH > 0 ? mapH : 1;
    this.boxW = boxW > 0 ? boxW : this.mapW;
    this.boxH = boxH > 0 ? boxH : this.mapH;
    this.base = noScale ? 1 : Math.min(this.boxW / this.mapW, this.boxH / this.mapH);
    this.zoom = 100;
    this.cx = this.mapW / 2;
    this.cy = this.mapH / 2;
  }

  View.prototype.scale = function () {
    return (this.base * this.zoom) / 100;
  };

  View.prototype.toScreen = function (x, y) {
    var s = this.scale();
    return [(x - this.cx) * s + this.boxW / 2, (y - this.cy) * s + this.boxH / 2];
  };

  View.prototype.toMap = function (sx, sy) {
    var s = this.scale();
    return [(sx - this.boxW / 2) / s + this.cx, (sy - this.boxH / 2) / s + this.cy];
  };

  // Keeps the zoom in range and as much of the map in view as it can fill.
  View.prototype.clamp = function () {
    this.zoom = Math.max(MIN_ZOOM, Math.min(MAX_ZOOM, this.zoom));
    var s = this.scale();
    var hw = this.boxW / 2 / s;
    var hh = this.boxH / 2 / s;
    this.cx = hw * 2 >= this.mapW ? this.mapW / 2 : Math.max(hw, Math.min(this.mapW - hw, this.cx));
    this.cy = hh * 2 >= this.mapH ? this.mapH / 2 : Math.max(hh, Math.min(this.mapH - hh, this.cy));
  };

  // Zooms to `zoom` percent keeping the map point under the screen point
  // (sx, sy) where it is (the box centre when not given).
  View.prototype.zoomTo = function (zoom, sx, sy) {
    if (sx == null) {
      sx = this.boxW / 2;
      sy = this.boxH / 2;
    }
    var at = this.toMap(sx, sy);
    this.zoom = Math.max(MIN_ZOOM, Math.min(MAX_ZOOM, zoom));
    var s = this.scale();
    this.cx = at[0] - (sx - this.boxW / 2) / s;
    this.cy = at[1] - (sy - this.boxH / 2) / s;
    this.clamp();
  };

  View.prototype.zoomBy = function (factor, sx, sy) {
    this.zoomTo(this.zoom * factor, sx, sy);
  };

  View.prototype.panBy = function (dxScreen, dyScreen) {
    var s = this.scale();
    this.cx -= dxScreen / s;
    this.cy -= dyScreen / s;
    this.clamp();
  };

  View.prototype.centerOn = function (x, y, zoom) {
    this.cx = x;
    this.cy = y;
    this.zoom = Math.max(MIN_ZOOM, Math.min(MAX_ZOOM, zoom));
    this.clamp();
  };

  View.prototype.fit = function () {
    this.centerOn(this.mapW / 2, this.mapH / 2, 100);
  };

  // ccx, ccy, ccz, cax, cay: centre, zoom percent and the top-left map point in view.
  View.prototype.currentZoom = function () {
    var tl = this.toMap(0, 0);
    return [this.cx, this.cy, this.zoom, tl[0], tl[1]];
  };

  // ---------------------------------------------------------------------
  // Edit gestures. One editor per edit panel; `type` is the editmodetype.

  var ONE_POINT = { point: true, txtlabel: true, logo: true };
  var TWO_ENDS = { line: true, region_rect: true };

  function dist(a, b) {
    return Math.hypot(a[0] - b[0], a[1] - b[1]);
  }

  // `coords`: the numbers of the item's coordinate key; `text`: the key as
  // received. While the item keeps those points, its message carries that
  // text unchanged, so an item that is not moved goes back as it came.
  function Editor(type, coords, text) {
    this.type = type;
    this.pts = [];
    this.drag = -1;        // index of the handle being dragged
    this.grab = [0, 0];    // offset of the press from that handle
    this.fresh = false;    // the drag draws a new item
    this.before = null;    // the points before a fresh drag
    this.finished = true;  // a polygon or path is complete
    this.source = null;    // {text, pts} of the item as received
    this.setCoords(coords);
    if (this.pts.length && typeof text === "string") this.source = { text: text, pts: copyPoints(this.pts) };
  }

  function copyPoints(pts) {
    return pts.map(function (p) { return [p[0], p[1]]; });
  }

  function samePoints(a, b) {
    if (a.length !== b.length) return false;
    for (var i = 0; i < a.length; i++) if (a[i][0] !== b[i][0] || a[i][1] !== b[i][1]) return false;
    return true;
  }

  Editor.prototype.minPoints = function () {
    return this.type === "path" ? 2 : 3;
  };

  Editor.prototype.isPolyline = function () {
    return this.type === "region_poly" || this.type === "path";
  };

  // The item as its coordinate key gives it (numbers), or nothing.
  Editor.prototype.setCoords = function (n) {
    this.pts = [];
    if (!n) return;
    var t = this.type;
    if (ONE_POINT[t] && n.length >= 2) this.pts = [[n[0], n[1]]];
    else if (TWO_ENDS[t] && n.length >= 4) this.pts = [[n[0], n[1]], [n[2], n[3]]];
    else if (t === "curve" && n.length >= 6) this.pts = [[n[0], n[1]], [n[2], n[3]], [n[4], n[5]]];
    else if (t === "region_circle" && n.length >= 3) this.pts = [[n[0], n[1]], [n[0] + n[2], n[1]]];
    else if (this.isPolyline() && n.length >= 2 * this.minPoints() && n.length % 2 === 0) {
      for (var i = 0; i + 1 < n.length; i += 2) this.pts.push([n[i], n[i + 1]]);
    }
  };

  Editor.prototype.handles = function () {
    return this.pts.slice();
  };

  // The shape to draw: {type, pts} or null before anything is placed.
  Editor.prototype.shape = function () {
    return this.pts.length ? { type: this.type, pts: this.pts.slice(), finished: this.finished } : null;
  };

  Editor.prototype.handleAt = function (p, tol) {
    var best = -1;
    var bestD = tol;
    for (var i = 0; i < this.pts.length; i++) {
      var d = dist(p, this.pts[i]);
      if (d <= bestD) {
        best = i;
        bestD = d;
      }
    }
    return best;
  };

  // A press at map point p (tol: the handle radius in map pixels). True when
  // the editor takes the drag that follows; otherwise the page may pan with
  // it, and a press released without moving is a click.
  Editor.prototype.down = function (p, tol) {
    if (this.isPolyline() && !this.finished) return false;
    var h = this.handleAt(p, tol);
    if (h >= 0) {
      this.drag = h;
      this.fresh = false;
      this.grab = [p[0] - this.pts[h][0], p[1] - this.pts[h][1]];
      return true;
    }
    if (ONE_POINT[this.type] || this.isPolyline() || !this.type || this.type === "legend") return false;
    this.before = this.pts;
    this.fresh = true;
    this.grab = [0, 0];
    if (this.type === "region_circle") {
      this.pts = [[p[0], p[1]], [p[0], p[1]]];
      this.drag = 1;
    } else if (this.type === "curve") {
      this.pts = [[p[0], p[1]], [p[0], p[1]], [p[0], p[1]]];
      this.drag = 1;
    } else {
      this.pts = [[p[0], p[1]], [p[0], p[1]]];
      this.drag = 1;
    }
    return true;
  };

  Editor.prototype.move = function (p) {
    if (this.drag < 0) return;
    var q = [p[0] - this.grab[0], p[1] - this.grab[1]];
    if (this.type === "region_circle" && this.drag === 0) {
      // The centre carries the rim with it.
      var dx = q[0] - this.pts[0][0];
      var dy = q[1] - this.pts[0][1];
      this.pts[1] = [this.pts[1][0] + dx, this.pts[1][1] + dy];
    }
    this.pts[this.drag] = q;
    if (this.type === "curve" && this.fresh) {
      this.pts[2] = [(this.pts[0][0] + q[0]) / 2, (this.pts[0][1] + q[1]) / 2];
    }
  };

  // The release of a press that the editor took: the message to send, or null.
  Editor.prototype.up = function (p) {
    if (this.drag < 0) return null;
    this.move(p);
    this.drag = -1;
    if (this.fresh && dist(this.pts[0], this.pts[1]) < 1e-9) {
      // A click without a drag draws nothing: the item stays as it was.
      this.pts = this.before;
      this.fresh = false;
      return null;
    }
    this.fresh = false;
    return this.message();
  };

  // A press released where it was made, not taken by the editor.
  Editor.prototype.click = function (p, tol) {
    if (ONE_POINT[this.type]) {
      this.pts = [[p[0], p[1]]];
      return this.message();
    }
    if (!this.isPolyline()) return null;
    if (this.finished) {
      this.pts = [];
      this.finished = false;
    }
    var last = this.pts[this.pts.length - 1];
    if (!last || dist(last, p) > (tol || 0)) this.pts.push([p[0], p[1]]);
    return null;
  };

  // A double click ends a polygon or path that has enough points.
  Editor.prototype.dblclick = function () {
    if (!this.isPolyline() || this.finished || this.pts.length < this.minPoints()) return null;
    this.finished = true;
    return this.message();
  };

  // The FSCommand of the item as it stands: [command, args].
  Editor.prototype.message = function () {
    var T = root.Olvanta ? root.Olvanta.text : require("./olvanta-text.js");
    var p = this.pts;
    var t = this.type;
    var nums;
    if (ONE_POINT[t]) nums = [p[0][0], p[0][1]];
    else if (t === "line") nums = [p[0][0], p[0][1], p[1][0], p[1][1]];
    else if (t === "curve") nums = [p[0][0], p[0][1], p[1][0], p[1][1], p[2][0], p[2][1]];
    else if (t === "region_rect") {
      nums = [Math.min(p[0][0], p[1][0]), Math.min(p[0][1], p[1][1]), Math.max(p[0][0], p[1][0]), Math.max(p[0][1], p[1][1])];
    } else if (t === "region_circle") nums = [p[0][0], p[0][1], dist(p[0], p[1])];
    else if (this.isPolyline()) {
      nums = [];
      for (var i = 0; i < p.length; i++) nums.push(p[i][0], p[i][1]);
    } else return null;
    if (this.source && samePoints(p, this.source.pts)) return [t, this.source.text];
    return [t, T.coordsText(nums)];
  };

  // ---------------------------------------------------------------------
  // Anchor cells and the stored copy of the item being edited

  // Anchor cell 1-9 (top left ... bottom right) as [column, row] 0..2; a
  // text that is no cell gives the `fallback` cell's, or null without one.
  function anchorCell(text, fallback) {
    var n = typeof text === "number" ? text : String(text == null ? "" : text).trim();
    n = /^\d+$/.test(String(n)) ? Number(n) : NaN;
    if (!(n >= 1 && n <= 9)) return fallback == null ? null : anchorCell(fallback);
    return [(n - 1) % 3, Math.floor((n - 1) / 3)];
  }

  // What tells the stored copy of the item being edited, by editmodetype:
  // its element, and either its id (em_objectid, with the region's type) or
  // the position it is edited at (the coordinate key holds the stored
  // numbers: x,y, or a curve's six).
  var EDITED = {
    point: { kind: "point", key: "pointCoord", count: 2 },
    txtlabel: { kind: "ctxtlabel", key: "txtlabelCoord", count: 2 },
    logo: { kind: "maplogo", key: "logoCoord", count: 2 },
    curve: { kind: "curve", key: "curveCoord", count: 6 },
    path: { kind: "path" },
    region_rect: { kind: "region", type: "rect" },
    region_circle: { kind: "region", type: "circle" },
    region_poly: { kind: "region", type: "poly" },
  };

  function samePosition(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (var i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  // The index among `items` ({kind, id, type, at}: `at` the numbers of its
  // stored position) of the stored copy of the item being edited, or -1 (a
  // new item, or none fits). An id names it when the panel has one;
  // otherwise the first item of the kind at the edited position does.
  function editedOverlay(editType, vars, items) {
    var rule = EDITED[editType];
    if (!rule || !vars) return -1;
    var T = root.Olvanta ? root.Olvanta.text : require("./olvanta-text.js");
    var id = vars.em_objectid;
    var at = rule.key ? T.parseCoords(vars[rule.key], rule.count) : null;
    if (at && at.length !== rule.count) at = null;
    for (var i = 0; i < items.length; i++) {
      var it = items[i];
      if (it.kind !== rule.kind || (rule.type && it.type !== rule.type)) continue;
      if (id != null && id !== "") {
        if (it.id === id) return i;
      } else if (samePosition(it.at, at)) {
        return i;
      }
    }
    return -1;
  }

  var api = { View: View, Editor: Editor, MIN_ZOOM: MIN_ZOOM, MAX_ZOOM: MAX_ZOOM,
    anchorCell: anchorCell, editedOverlay: editedOverlay };
  if (typeof module === "object" && module.exports) module.exports = api;
  else (root.Olvanta = root.Olvanta || {}).view = api;
})(this);
