// Map player: tooltips, info boxes and the mouse. What the mouse does to a
// region or an overlay under it, through one set of listeners on the map:
// tooltips that follow it, info boxes beside an item, and links followed.
(function (root) {
  "use strict";
  var O = root.Olvanta;
  var M = O.map;
  var Player = M.Player;
  var T = O.text;
  var S = O.safe;
  var V = O.view;
  var D = O.document;
  var attr = D.attr;
  var dataOf = D.dataOf;
  var kid = D.kid;
  var textOf = D.textOf;
  var div = M.div;
  var guard = M.guard;
  var kinds = M.kinds;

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

  function roundOf(el) {
    return attr(el, "disableroundcorner") === "yes" ? "0" : "6px";
  }

  // What the mouse does to an item with mouse-over and click contents
  // (`pointover`, `pointclick`) placed at `at`.
  Player.prototype.contents = function (item, at) {
    var over = dataOf(item, "pointover");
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
    var click = this.clickOf(dataOf(item, "pointclick"));
    if (click.url) b.url = click.url;
    if (click.box) b.clickBox = click.box;
    return b;
  };

  // What a click with the click contents `click` (a `pointclick` element, or
  // null) does: opens the link `url` (a `url` element whose address is a
  // link) or shows the info box `box`; neither when it does nothing.
  Player.prototype.clickOf = function (click) {
    var kind = attr(click, "type");
    var body = kind ? kid(click, kind) : null;
    return { url: kind === "url" ? this.urlOf(body) : null, box: kind === "infobox" ? body : null };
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
    return url && this.isLink(attr(url, "src")) ? url : null;
  };

  // Whether the address `url` of the document is a link that may be opened
  // (see safeLink). Each address is checked once: thousands of placemarks
  // and regions may name the same one, or none.
  Player.prototype.isLink = function (url) {
    var links = this.links || (this.links = new Map());
    var ok = links.get(url);
    if (ok === undefined) {
      ok = !!S.safeLink(url);
      links.set(url, ok);
    }
    return ok;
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
})(window);
