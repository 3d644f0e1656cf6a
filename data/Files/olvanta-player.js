// Map player: the script that a map page loads. It loads the player's other
// parts from its own folder, then plays every map box of the page
// (<div class="olvanta-movie" data-movie data-base data-flashvars data-width
// data-height>). Nothing is fetched from anywhere but the map's folder.
(function (root) {
  "use strict";
  if (root.OlvantaPlayer) return;

  var PARTS = ["olvanta-files.js", "olvanta-text.js", "olvanta-safe.js", "olvanta-view.js", "olvanta-map.js"];
  var script = document.currentScript;
  var here = script && script.src ? script.src.slice(0, script.src.lastIndexOf("/") + 1) : "";
  var loaded = false;
  var failed = false;
  var waiting = [];

  var MESSAGES = {
    parts: "The map player could not load its files beside this page.",
  };

  function notice(box, text) {
    var p = document.createElement("p");
    p.className = "olvanta-noplayer";
    p.textContent = text;
    box.textContent = "";
    box.appendChild(p);
  }

  function start(box) {
    if (!box || box.getAttribute("data-olvanta-state")) return;
    box.setAttribute("data-olvanta-state", "loading");
    if (failed) return notice(box, MESSAGES.parts);
    if (!loaded) return void waiting.push(box);
    root.Olvanta.map.play(box);
  }

  function startAll() {
    var boxes = document.querySelectorAll(".olvanta-movie");
    for (var i = 0; i < boxes.length; i++) start(boxes[i]);
  }

  function loadParts(i) {
    if (i >= PARTS.length) {
      loaded = true;
      waiting.splice(0).forEach(function (box) { root.Olvanta.map.play(box); });
      return;
    }
    var s = document.createElement("script");
    s.src = here + PARTS[i];
    s.onload = function () { loadParts(i + 1); };
    s.onerror = function () {
      failed = true;
      waiting.splice(0).forEach(function (box) { notice(box, MESSAGES.parts); });
    };
    (document.head || document.documentElement).appendChild(s);
  }

  root.OlvantaPlayer = { start: start };
  loadParts(0);
  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", startAll);
  else startAll();
})(window);
