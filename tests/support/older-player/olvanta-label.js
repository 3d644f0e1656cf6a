// Map player: text labels (`ctxtlabel`): formatted text at its position,
// with its background and width, centred on the position or hanging from it.
(function (root) {
  "use strict";
  var O = root.Olvanta;
  var M = O.map;
  var T = O.text;
  var D = O.document;
  var attr = D.attr;
  var dataOf = D.dataOf;

  M.register("ctxtlabel", {
    build: function (player, item, index, at) {
      var x = at ? at[0] : M.num(attr(item, "x"), "x");
      var y = at ? at[1] : M.num(attr(item, "y"), "y");
      var bg = dataOf(item, "txtlabelbgcolor");
      var width = D.pixels(attr(dataOf(item, "txtlabelwidth"), "value"), 0, 0, 5000);
      var centred = attr(dataOf(item, "centeredtext"), "enable") === "yes";
      var css = "left:" + x + "px;top:" + y + "px;padding:2px 4px;";
      if (width > 0) css += "width:" + width + "px;white-space:normal;";
      // Centred on its position; otherwise its top-left corner lies there.
      if (centred) css += "text-align:center;transform:translate(-50%,-50%);";
      if (attr(bg, "enable") === "yes") css += "background:" + D.rgba(attr(bg, "value"), T.alpha(attr(bg, "bgalpha"), 100), "FFFFFF") + ";";
      return { html: M.tag("div", M.tie({ "class": "olv-label", style: css }, index),
        O.safe.sanitizeHtml(D.textOf(dataOf(item, "labeltxt")), player.base)) };
    },
  });
})(window);
