// A function of a page, run in it by the browser tests as
//   (TEXT OF THIS FILE)(MILLISECONDS)
// Its promise waits until every map box of the page (.olvanta-movie) carries
// the player's mark that it has drawn the map ("ready") or has given up
// ("failed"), then until the pictures in the boxes are decoded, the opening
// effects have ended and the browser has painted a frame after that. It
// resolves to the boxes' states joined by commas ("ready", "ready,failed");
// when the time runs out first, to "not drawn: " and the states as they stand
// then ("not drawn: loading", "not drawn: no map box"). No polling: the marks
// are watched as they change.
(function (ms) {
  return new Promise(function (done) {
    var states = function () {
      return Array.prototype.map.call(document.querySelectorAll(".olvanta-movie"), function (b) {
        return b.getAttribute("data-olvanta-state") || "";
      });
    };
    var settled = function (s) {
      return s.length > 0 && s.every(function (x) { return x === "ready" || x === "failed"; });
    };
    var ended = false;
    var end = function (text) {
      if (ended) return;
      ended = true;
      watch.disconnect();
      clearTimeout(timer);
      done(text);
    };
    var finishing = false;
    var finish = function () {
      if (finishing) return;
      finishing = true;
      var pictures = Array.prototype.map.call(document.querySelectorAll(".olvanta-movie image, .olvanta-movie img"),
        function (el) {
          if (el.tagName.toLowerCase() === "img") return el.decode();
          // An SVG picture shares the browser's copy of its file with a
          // picture of the same address: decoding one decodes what it draws.
          var p = new Image();
          p.src = new URL(el.href.baseVal, document.baseURI).href;
          return p.decode();
        });
      var quiet = function (p) { return Promise.resolve(p).catch(function () {}); };
      Promise.all(pictures.map(quiet))
        .then(function () {
          return Promise.all(document.getAnimations().filter(function (a) {
            var t = a.effect && a.effect.getComputedTiming();
            return t && isFinite(t.endTime);
          }).map(function (a) { return quiet(a.finished); }));
        })
        .then(function () {
          requestAnimationFrame(function () {
            requestAnimationFrame(function () { end(states().join(",")); });
          });
        });
    };
    var watch = new MutationObserver(function () {
      if (settled(states())) finish();
    });
    watch.observe(document.documentElement, { subtree: true, childList: true, attributes: true,
      attributeFilter: ["data-olvanta-state"] });
    var timer = setTimeout(function () { end("not drawn: " + (states().join(",") || "no map box")); }, ms);
    if (settled(states())) finish();
  });
})
