// Map player: placemarks (`point`): an icon turned and scaled at its
// position, its label beside it, its mouse-over and click contents.
(function (root) {
  "use strict";
  var O = root.Olvanta;
  var M = O.map;
  var T = O.text;
  var S = O.safe;
  var D = O.document;
  var attr = D.attr;
  var dataOf = D.dataOf;

  // The icon of a placemark as an address, and as it is written in markup;
  // worked out once for each icon a map names, not for each of its placemarks.
  // (`type`: the placemark's `pointtype` data, when already found)
  function iconOf(item, player, type) {
    var icons = player.icons || (player.icons = Object.create(null));
    var name = attr(type === undefined ? dataOf(item, "pointtype") : type, "value", "icons/standard/dot_red.swf");
    var known = icons[name];
    if (known === undefined) {
      var at = S.safePicture(name, player.base);
      known = icons[name] = { at: at, markup: at ? S.escapeText(at) : "", list: at ? [at] : [], looks: Object.create(null) };
    }
    return known;
  }

  // A map position or size as it is written in markup: to the hundredth of
  // a map pixel, as the editor stores positions (a fraction of a screen
  // pixel at the deepest zoom), not as a sum such as 492.40999999999997.
  function place(n) {
    return Math.round(n * 100) / 100;
  }

  // The hand over a placemark that a click does something to.
  var HAND = " style=\"cursor:pointer\"";

  // What the placemarks of one icon `known`, scale and angle (their texts)
  // share: their size and the markup around their position, worked out for
  // the first of them. A map may hold thousands of placemarks and few looks.
  // A look made before its picture's size came is made again after.
  function lookOf(player, known, scaleText, angleText) {
    var byScale = known.looks[scaleText] || (known.looks[scaleText] = Object.create(null));
    var icon = known.at;
    var size = icon ? player.sizes[icon] : null;
    var look = byScale[angleText];
    if (look && look.size === size) return look;
    var angle = T.numberOr(angleText, 0);
    var scale = T.numberOr(scaleText, 100) / 100;
    var late = !!icon && !(icon in player.sizes);  // still on its way
    var w = 16 * scale;
    var h = 16 * scale;
    look = byScale[angleText] = { size: size, late: late, w: w, h: h, alone: false, head: "", end: "", endHand: "", inner: "" };
    // Written out by hand: a map may hold thousands of placemarks.
    if (size || late) {
      if (size) {
        w = look.w = size[0] * scale;
        h = look.h = size[1] * scale;
      }
      var sized = "\" width=\"" + place(w) + "\" height=\"" + place(h) + (late ? "\" data-late=\"" + scale : "") + "\"";
      // An upright icon is one picture at its own place: thousands of
      // groups each with a transform of their own cost the browser a good
      // part of the first drawing and of every highlight.
      if (!angle) {
        look.alone = true;
        look.head = "\" href=\"" + known.markup + "\" x=\"";
        look.end = sized + "/>";
        look.endHand = sized + HAND + "/>";
      } else {
        look.inner = "<image href=\"" + known.markup + "\" x=\"" + place(-w / 2) + "\" y=\"" + place(-h / 2) + sized +
          " transform=\"rotate(" + angle + ")\"/>";
      }
    } else {
      // An icon that is no picture (a Flash movie) is shown as a fixed mark.
      look.inner = M.tag("circle", { r: 6 * scale, fill: "#D22B2B", stroke: "#FFFFFF", "stroke-width": 2 * scale });
    }
    return look;
  }

  // Where the label stands beside an icon of w x h: its position and the
  // shift of its own box (0 above, 1 below, 2 left, 3 right, and right for
  // anything else).
  function labelPlace(pos, x, y, w, h) {
    var p = /^[0-3]$/.test(pos) ? +pos : 3;
    var dx = [0, 0, -w / 2 - 3, w / 2 + 3][p];
    var dy = [-h / 2 - 2, h / 2 + 2, 0, 0][p];
    var tx = ["-50%", "-50%", "-100%", "0"][p];
    var ty = ["-100%", "0", "-50%", "-50%"][p];
    return "left:" + place(x + dx) + "px;top:" + place(y + dy) + "px;transform:translate(" + tx + "," + ty + ")";
  }

  // What the mouse does to a placemark at its stored position.
  function behaviour(player, item) {
    return player.contents(item, [M.num(attr(item, "x"), "x"), M.num(attr(item, "y"), "y")]);
  }

  M.register("point", {
    // (the icon's one list, which its placemarks share: read, never changed)
    pictures: function (item, player) {
      return iconOf(item, player).list;
    },

    // Worked out when the mouse first reaches the placemark (see `build`).
    behave: behaviour,

    // The items placed at one point take `at` ([x, y]) in place of their
    // stored position when they are drawn on the edit handles.
    build: function (player, item, index, at) {
      var x = at ? at[0] : M.num(attr(item, "x"), "x");
      var y = at ? at[1] : M.num(attr(item, "y"), "y");
      // The data that the drawing reads, found in one pass over the
      // placemark's children (the first of each id, as dataOf finds it).
      var type = null;
      var angle = null;
      var scale = null;
      var click = null;
      var lt = null;
      var kids = item.kids;
      for (var i = 0; i < kids.length; i++) {
        var k = kids[i];
        if (k.name !== "data") continue;
        var id = k.attrs.id;
        if (id === "pointtype") type = type || k;
        else if (id === "angle") angle = angle || k;
        else if (id === "scale") scale = scale || k;
        else if (id === "pointclick") click = click || k;
        else if (id === "labeltxt") lt = lt || k;
      }
      var look = lookOf(player, iconOf(item, player, type), attr(scale, "value"), attr(angle, "value"));
      if (look.late) player.latePictures = true;
      // What the mouse does to a placemark is worked out when the mouse first
      // reaches it (see `behave`; a map may hold thousands); only whether a
      // click does something is seen now, for the hand.
      var does = click ? player.clickOf(click) : null;
      var hand = !!does && !!(does.url || does.box);
      var svg;
      if (look.alone) {
        svg = (index != null ? "<image class=\"olv-point\" data-olv=\"" + index : "<image class=\"olv-point") + look.head +
          place(x - look.w / 2) + "\" y=\"" + place(y - look.h / 2) + (hand ? look.endHand : look.end);
      } else {
        svg = "<g class=\"olv-point\"" + (index != null ? " data-olv=\"" + index + "\"" : "") + " transform=\"translate(" + place(x) + " " +
          place(y) + ")\"" + (hand ? HAND : "") + ">" + look.inner + "</g>";
      }
      var text = D.textOf(lt);
      var label = text ? S.sanitizeHtml(text, player.base) : "";
      var html = label ? M.tag("div", M.tie({ "class": "olv-placemark-label", style: labelPlace(attr(lt, "position", "3").trim(), x, y, look.w, look.h) }, index), label) : "";
      return { svg: svg, html: html };
    },
  });
})(window);
