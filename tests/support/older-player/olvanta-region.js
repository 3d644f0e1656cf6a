// Map player: custom regions (`region`): a rectangle, circle or polygon in
// its fill and border, its highlight, mouse-over and click contents.
(function (root) {
  "use strict";
  var O = root.Olvanta;
  var M = O.map;
  var T = O.text;
  var D = O.document;
  var attr = D.attr;
  var dataOf = D.dataOf;

  M.register("region", {
    build: function (player, item, index) {
      var type = attr(item, "type");
      var fill = dataOf(item, "fill");
      var border = dataOf(item, "border");
      var fade = player.project.settings.customFade;
      var normal = [T.cssColor(attr(fill, "color"), "FF0000"), T.alpha(attr(fill, "alpha"), 50)];
      var over = [T.cssColor(attr(fill, "colorover"), attr(fill, "color") || "FF0000"), T.alpha(attr(fill, "alphaover"), 70)];
      var paint = {
        fill: normal[0],
        "fill-opacity": normal[1],
        stroke: T.cssColor(attr(border, "color"), "000000"),
        "stroke-opacity": T.alpha(attr(border, "alpha"), 100),
        "stroke-width": Math.max(0, T.numberOr(attr(border, "thickness"), 1)),
      };
      var n;
      var shape;
      if (type === "rect" && (n = T.parseCoords(attr(item, "coords"), 4))) {
        shape = M.tag("rect", Object.assign({ x: Math.min(n[0], n[2]), y: Math.min(n[1], n[3]), width: Math.abs(n[2] - n[0]), height: Math.abs(n[3] - n[1]) }, paint));
      } else if (type === "circle" && (n = T.parseCoords(attr(item, "coords"), 3))) {
        shape = M.tag("circle", Object.assign({ cx: n[0], cy: n[1], r: Math.abs(n[2]) }, paint));
      } else if (type === "poly" && (n = T.parseCoords(attr(item, "coords"), 6, 2))) {
        var d = "";
        for (var i = 0; i < n.length; i += 2) d += (i ? "L" : "M") + n[i] + " " + n[i + 1];
        shape = M.tag("path", Object.assign({ d: d + "Z" }, paint));
      } else {
        throw new Error("unreadable region");
      }
      var behave = player.contents(item, [n[0], n[1]]);
      behave.hot = function (on, els) {
        els.forEach(function (g) {
          var s = g.firstElementChild;
          if (s) {
            s.setAttribute("fill", on ? over[0] : normal[0]);
            s.setAttribute("fill-opacity", on ? over[1] : normal[1]);
          }
          g.classList.toggle("olv-hot", on);
        });
        player.stage.classList.toggle("olv-fading-regions", on && fade);
      };
      return {
        svg: M.tag("g", M.tie({ "class": "olv-custom" + (fade ? " olv-custom-fade" : ""),
          style: behave.url || behave.clickBox ? "cursor:pointer" : null }, index), shape),
        behave: behave,
      };
    },
  });
})(window);
