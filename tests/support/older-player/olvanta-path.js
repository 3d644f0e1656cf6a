// Map player: paths (`path`): a course through the points of its
// coordinate text, with the line style and end symbols of lines.
(function (root) {
  "use strict";
  var O = root.Olvanta;
  var M = O.map;
  var L = O.lines;
  var D = O.document;

  M.register("path", {
    build: function (player, item, index) {
      var n = O.text.parseCoords(D.attr(item, "coords"), 4, 2);
      if (!n) throw new Error("unreadable coords");
      var pts = [];
      for (var i = 0; i < n.length; i += 2) pts.push([n[i], n[i + 1]]);
      return L.group(player, item, index, "olv-path", "linepara", "M" + pts.join("L"), pts,
        D.dataOf(item, "linefrom"), D.dataOf(item, "lineto"), "lineclick", "lineover");
    },
  });
})(window);
