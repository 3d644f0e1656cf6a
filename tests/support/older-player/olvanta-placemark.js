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
  function iconOf(item, player) {
    var icons = player.icons || (player.icons = Object.create(null));
    var name = attr(dataOf(item, "pointtype"), "value", "icons/standard/dot_red.swf");
    var known = icons[name];
    if (known === undefined) {
      var at = S.safeAsset(name, player.base);
      known = icons[name] = { at: at, markup: at ? S.escapeText(at) : "" };
    }
    return known;
  }

  // Where the label stands beside an icon of w x h: its position and the
  // shift of its own box (0 above, 1 below, 2 left, 3 right).
  function labelPlace(pos, x, y, w, h) {
    var dx = { 0: 0, 1: 0, 2: -w / 2 - 3, 3: w / 2 + 3 }[pos];
    var dy = { 0: -h / 2 - 2, 1: h / 2 + 2, 2: 0, 3: 0 }[pos];
    var tx = { 0: "-50%", 1: "-50%", 2: "-100%", 3: "0" }[pos];
    var ty = { 0: "-100%", 1: "0", 2: "-50%", 3: "-50%" }[pos];
    if (dx == null) return labelPlace("3", x, y, w, h);
    return "left:" + (x + dx) + "px;top:" + (y + dy) + "px;transform:translate(" + tx + "," + ty + ")";
  }

  // What the mouse does to a placemark at its stored position.
  function behaviour(player, item) {
    return player.contents(item, [M.num(attr(item, "x"), "x"), M.num(attr(item, "y"), "y")]);
  }

  M.register("point", {
    pictures: function (item, player) {
      var icon = iconOf(item, player).at;
      return icon ? [icon] : [];
    },

    // Worked out when the mouse first reaches the placemark (see `build`).
    behave: behaviour,

    // The items placed at one point take `at` ([x, y]) in place of their
    // stored position when they are drawn on the edit handles.
    build: function (player, item, index, at) {
      var x = at ? at[0] : M.num(attr(item, "x"), "x");
      var y = at ? at[1] : M.num(attr(item, "y"), "y");
      var known = iconOf(item, player);
      var icon = known.at;
      var angle = T.numberOr(attr(dataOf(item, "angle"), "value"), 0);
      var scale = T.numberOr(attr(dataOf(item, "scale"), "value"), 100) / 100;
      var size = icon ? player.sizes[icon] : null;
      var late = icon && !(icon in player.sizes);  // still on its way
      // Only a placemark that answers a click shows the hand, so its mouse
      // behaviour is worked out now; the others' when the mouse first
      // reaches them (a map may hold thousands).
      var behave = dataOf(item, "pointclick") ? player.contents(item, [x, y]) : undefined;
      var cursor = behave && (behave.url || behave.clickBox) ? " style=\"cursor:pointer\"" : "";
      var olv = index != null ? " data-olv=\"" + index + "\"" : "";
      var w = 16 * scale;
      var h = 16 * scale;
      var svg;
      var inner;
      // Written out by hand: a map may hold thousands of placemarks.
      if (size || late) {
        if (size) {
          w = size[0] * scale;
          h = size[1] * scale;
        }
        var sized = "\" width=\"" + w + "\" height=\"" + h + (late ? "\" data-late=\"" + scale : "") + "\"";
        if (late) player.latePictures = true;
        // An upright icon is one picture at its own place: thousands of
        // groups each with a transform of their own cost the browser a good
        // part of the first drawing and of every highlight.
        if (!angle) {
          svg = "<image class=\"olv-point\"" + olv + " href=\"" + known.markup + "\" x=\"" + (x - w / 2) + "\" y=\"" + (y - h / 2) +
            sized + cursor + "/>";
        } else {
          inner = "<image href=\"" + known.markup + "\" x=\"" + -w / 2 + "\" y=\"" + -h / 2 + sized + " transform=\"rotate(" + angle + ")\"/>";
        }
      } else {
        // An icon that is no picture (a Flash movie) is shown as a fixed mark.
        inner = M.tag("circle", { r: 6 * scale, fill: "#D22B2B", stroke: "#FFFFFF", "stroke-width": 2 * scale });
      }
      if (!svg) svg = "<g class=\"olv-point\"" + olv + " transform=\"translate(" + x + " " + y + ")\"" + cursor + ">" + inner + "</g>";
      var lt = dataOf(item, "labeltxt");
      var text = D.textOf(lt);
      var label = text ? S.sanitizeHtml(text, player.base) : "";
      var html = label ? M.tag("div", M.tie({ "class": "olv-placemark-label", style: labelPlace(attr(lt, "position", "3").trim(), x, y, w, h) }, index), label) : "";
      return { svg: svg, html: html, behave: behave };
    },
  });
})(window);
