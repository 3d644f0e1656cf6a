// Map player: images (`maplogo`): a picture at its position, fitted into
// its largest size, with a link.
(function (root) {
  "use strict";
  var O = root.Olvanta;
  var M = O.map;
  var D = O.document;
  var attr = D.attr;

  function pictureOf(item, player) {
    return O.safe.safeAsset(attr(item, "src"), player.base);
  }

  M.register("maplogo", {
    pictures: function (item, player) {
      var src = pictureOf(item, player);
      return src ? [src] : [];
    },

    // `size`: the largest size being edited, in place of the stored one.
    build: function (player, item, index, at, size) {
      var x = at ? at[0] : M.num(attr(item, "x"), "x");
      var y = at ? at[1] : M.num(attr(item, "y"), "y");
      var maxw = size ? size[0] : M.num(attr(item, "maxw"), "maxw");
      var maxh = size ? size[1] : M.num(attr(item, "maxh"), "maxh");
      var src = pictureOf(item, player);
      if (!src) throw new Error("unsafe picture");
      var own = player.sizes[src];
      var w = maxw;
      var h = maxh;
      if (own && own[0] > 0 && own[1] > 0) {
        var f = Math.min(1, maxw / own[0], maxh / own[1]);  // fitted into its largest size
        w = own[0] * f;
        h = own[1] * f;
      }
      var url = player.urlOf(D.kid(D.dataOf(item, "maplogoclick"), "url"));
      return {
        svg: M.tag("image", M.tie({ href: src, x: x, y: y, width: w, height: h, preserveAspectRatio: "xMinYMin meet",
          style: url ? "cursor:pointer" : null }, index)),
        behave: { url: url },
      };
    },
  });
})(window);
