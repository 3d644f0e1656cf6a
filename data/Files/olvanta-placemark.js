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
      known = icons[name] = { at: at, markup: at ? S.escapeText(at) : "" };
    }
    return known;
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
    return "left:" + (x + dx) + "px;top:" + (y + dy) + "px;transform:translate(" + tx + "," + ty + ")";
  }

  // What the mouse does to a placemark at its stored position.
  function behaviour(player, item) {
    return player.contents(item, [M.num(attr(item, "x"), "x"), M.num(attr(item, "y"), "y")]);
  }

  // The data of a placemark that its drawing reads, found in one pass over
  // its children (the first of each id, as dataOf finds it): a map may hold
  // thousands of placemarks, each looked at once.
  function dataParts(item) {
    var out = { pointtype: null, angle: null, scale: null, pointclick: null, labeltxt: null };
    var kids = item.kids;
    for (var i = 0; i < kids.length; i++) {
      var k = kids[i];
      if (k.name !== "data") continue;
      var id = k.attrs.id;
      if ((id === "pointtype" || id === "angle" || id === "scale" || id === "pointclick" || id === "labeltxt") && out[id] === null) out[id] = k;
    }
    return out;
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
      var data = dataParts(item);
      var known = iconOf(item, player, data.pointtype);
      var icon = known.at;
      var angle = T.numberOr(attr(data.angle, "value"), 0);
      var scale = T.numberOr(attr(data.scale, "value"), 100) / 100;
      var size = icon ? player.sizes[icon] : null;
      var late = icon && !(icon in player.sizes);  // still on its way
      // What the mouse does to a placemark is worked out when the mouse first
      // reaches it (see `behave`; a map may hold thousands); only whether a
      // click does something is seen now, for the hand.
      var click = data.pointclick ? player.clickOf(data.pointclick) : null;
      var cursor = click && (click.url || click.box) ? " style=\"cursor:pointer\"" : "";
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
      var lt = data.labeltxt;
      var text = D.textOf(lt);
      var label = text ? S.sanitizeHtml(text, player.base) : "";
      var html = label ? M.tag("div", M.tie({ "class": "olv-placemark-label", style: labelPlace(attr(lt, "position", "3").trim(), x, y, w, h) }, index), label) : "";
      return { svg: svg, html: html };
    },
  });
})(window);
