// Map player: legends (`legend`): keys of colour with their texts in a box
// at its anchor cell of the map box.
(function (root) {
  "use strict";
  var O = root.Olvanta;
  var M = O.map;
  var T = O.text;
  var D = O.document;
  var attr = D.attr;
  var dataOf = D.dataOf;

  M.register("legend", {
    build: function (player, item) {
      var key = dataOf(item, "key");
      var size = D.pixels(attr(key, "size"), 10, 4, 200);
      var rows = D.kids(dataOf(item, "items"), "item").map(function (it) {
        return [T.cssColor(attr(it, "color"), "000000"), O.safe.sanitizeHtml(D.textOf(it), player.base)];
      });
      return {
        after: function () {
          // A legend whose anchor names no cell stands where a new one does.
          return [this.legendBox(item, rows.map(function (r) {
            var k = document.createElement("span");
            k.className = "olv-key";
            k.style.background = r[0];
            k.style.width = size + "px";
            k.style.height = attr(key, "type") === "line" ? "3px" : size + "px";
            return [k, r[1]];
          }), 9)];
        },
      };
    },
  });
})(window);
