// Map player: the view of the box. The zoom a map starts at, the map moved
// and scaled to the view (olvanta-view.js does the arithmetic), the wheel,
// drags and the box's new size, and what the page reports of the view.
(function (root) {
  "use strict";
  var O = root.Olvanta;
  var M = O.map;
  var Player = M.Player;
  var T = O.text;
  var V = O.view;
  var guard = M.guard;
  var send = M.send;
  var report = M.report;

  Player.prototype.startView = function () {
    var v = this.vars;
    var cz = [T.parseNumber(v.ccx), T.parseNumber(v.ccy), T.parseNumber(v.ccz)];
    if (!cz.some(isNaN)) return this.view.centerOn(cz[0], cz[1], cz[2]);
    var sz = this.project.settings.startup;
    if (sz) this.view.centerOn(sz[0], sz[1], sz[2]);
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
})(window);
