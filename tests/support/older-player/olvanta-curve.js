// Map player: curves (`curve`): a quadratic curve from its start to its end
// through its middle point, with the line style and end symbols of lines.
(function (root) {
  "use strict";
  var O = root.Olvanta;
  var M = O.map;
  var L = O.lines;
  var dataOf = O.document.dataOf;

  function curvePoints(a, b, c, n) {
    var out = [];
    for (var i = 0; i <= n; i++) {
      var t = i / n;
      var u = 1 - t;
      out.push([u * u * a[0] + 2 * u * t * c[0] + t * t * b[0], u * u * a[1] + 2 * u * t * c[1] + t * t * b[1]]);
    }
    return out;
  }

  M.register("curve", {
    build: function (player, item, index) {
      var from = dataOf(item, "curvefrom");
      var to = dataOf(item, "curveto");
      var a = L.point(from);
      var b = L.point(to);
      var c = M.curveControl(a, b, L.point(dataOf(item, "curvect")));
      return L.group(player, item, index, "olv-curve", "curvepara", "M" + a + "Q" + c + " " + b, curvePoints(a, b, c, 24),
        from, to, "curveclick", "curveover");
    },
  });
})(window);
