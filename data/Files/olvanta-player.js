// Map player: the script that a map page loads. It loads the player's other
// parts from its own folder, then plays every map box of the page
// (<div class="olvanta-movie" data-movie data-base data-flashvars data-width
// data-height>). Nothing is fetched from anywhere but the map's folder.
(function (root) {
  "use strict";
  if (root.OlvantaPlayer) return;

  // The parts, fetched side by side and run in this order; the reader of
  // the map folder's files comes first, as every other part reads through it.
  var PARTS = ["olvanta-files.js", "olvanta-text.js", "olvanta-safe.js", "olvanta-view.js", "olvanta-xml.js",
    "olvanta-document.js", "olvanta-map.js", "olvanta-placemark.js", "olvanta-line.js", "olvanta-curve.js",
    "olvanta-path.js", "olvanta-label.js", "olvanta-image.js", "olvanta-region.js", "olvanta-legend.js"];
  var script = document.currentScript;
  var here = script && script.src ? script.src.slice(0, script.src.lastIndexOf("/") + 1) : "";
  var loaded = false;
  var failed = false;
  var waiting = [];
  // The parts that reading the map's document needs: once they have run, the
  // document of every waiting box is read while the other parts still load.
  var READER_PARTS = ["olvanta-files.js", "olvanta-text.js", "olvanta-safe.js"];
  var readerLeft = READER_PARTS.length;
  // Once the document's reader has run too, the files that the document's
  // first lines name are asked for as soon as it comes, while the drawing
  // parts still load.
  var DOCUMENT_PARTS = READER_PARTS.concat(["olvanta-xml.js", "olvanta-document.js"]);
  var documentLeft = DOCUMENT_PARTS.length;
  var early = new Map();  // box -> the read of its document, started early
  // Documents asked for before any part came: absolute address -> its read.
  // The reader of the map folder takes them as its own early reads.
  var asked = new Map();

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
    if (!loaded) {
      askFirst(box);
      if (!readerLeft) readEarly(box);
      if (!documentLeft) parseEarly(box);
      return void waiting.push(box);
    }
    root.Olvanta.map.play(box);
  }

  // Asks at once, before any of the player's parts has come, for the box's
  // document when the page is served and the document's name is a plain one
  // of the map folder (the folder of the player's scripts). Anything else,
  // and a page opened from the disk (read through the files' script twins),
  // waits for the reader of the map folder.
  function askFirst(box) {
    if (!here || root.location.protocol === "file:" || !root.XMLHttpRequest) return;
    if (root.Olvanta && root.Olvanta.files) return;  // the reader has come: it reads the document
    var vars = box.getAttribute("data-flashvars") || "";
    if (/[%+]/.test(vars)) return;  // names the reader decodes
    var name = "project.xml";
    vars.split("&").forEach(function (part) {
      var eq = part.indexOf("=");
      if (eq >= 0 && part.slice(0, eq) === "datasource") name = part.slice(eq + 1);
    });
    var base = box.getAttribute("data-base") || "";
    if (!/^[A-Za-z0-9_-][A-Za-z0-9_.-]*\.xml$/.test(name) || !/^([A-Za-z0-9_-][A-Za-z0-9_.-]*\/)*$/.test(base)) return;
    var at;
    try {
      at = new URL(base + name, document.baseURI).href;
    } catch (e) {
      return;
    }
    if (at.slice(0, here.length) !== here || /[?#]/.test(at) || asked.has(at)) return;
    var reading = new Promise(function (resolve, reject) {
      var xhr = new XMLHttpRequest();
      xhr.open("GET", at, true);
      xhr.overrideMimeType("text/plain; charset=utf-8");
      xhr.onload = function () {
        if ((xhr.status === 0 && xhr.responseText) || (xhr.status >= 200 && xhr.status < 300)) resolve(xhr.responseText);
        else reject(Object.assign(new Error(String(xhr.status)), { status: xhr.status }));
      };
      xhr.onerror = function () { reject(new Error("blocked")); };
      xhr.send();
    });
    reading.catch(function () {});  // told when the box plays
    asked.set(at, reading);
  }

  // The address of the box's document (the player reads it by the same name).
  function documentOf(box) {
    var O = root.Olvanta;
    var vars = O.text.parseFlashVars(box.getAttribute("data-flashvars") || "");
    return O.safe.safeFile(vars.datasource || "project.xml", box.getAttribute("data-base") || "");
  }

  // Starts reading the box's document.
  function readEarly(box) {
    try {
      var at = documentOf(box);
      if (at) root.Olvanta.files.prefetch(at);
    } catch (e) {
      // read when the box plays
    }
  }

  // Takes the box's document when it comes and asks then for the map movie,
  // the module and map.xml that its first lines name; the player takes the
  // read (or its failure) when it plays the box. The document itself is read
  // into its tree when the box plays: read earlier, it would hold back the
  // parts that come meanwhile.
  function parseEarly(box) {
    if (early.has(box)) return;
    var O = root.Olvanta;
    var at;
    try {
      at = documentOf(box);
    } catch (e) {
      return;
    }
    if (!at) return;
    var base = box.getAttribute("data-base") || "";
    var reading = O.files.read(at).then(function (text) {
      var head = null;
      try {
        head = O.document.head(text);
      } catch (e) {
        // the files are asked for when the box plays
      }
      if (head) {
        var src = head.src || "map.swf";
        // A map picture is read as a picture when the map is drawn.
        var names = [/\.swf$/i.test(src) ? src : "", head.moduleSrc, "map.xml"];
        names.forEach(function (name) {
          var file = name ? O.safe.safeFile(name, base) : null;
          if (file) O.files.prefetch(file);
        });
      }
      return text;
    });
    reading.catch(function () {});  // told when the box plays
    early.set(box, reading);
  }

  function startAll() {
    var boxes = document.querySelectorAll(".olvanta-movie");
    for (var i = 0; i < boxes.length; i++) start(boxes[i]);
  }

  function partsLoaded() {
    loaded = true;
    waiting.splice(0).forEach(function (box) {
      var read = early.get(box);
      early.delete(box);
      root.Olvanta.map.play(box, read);
    });
  }

  function partsFailed() {
    if (failed) return;
    failed = true;
    waiting.splice(0).forEach(function (box) { notice(box, MESSAGES.parts); });
  }

  // The documents asked for before the reader came are the reader's early reads.
  function handOver() {
    var files = root.Olvanta && root.Olvanta.files;
    asked.forEach(function (reading, at) {
      if (files && files.adopt) files.adopt(at, reading);
    });
    asked.clear();
  }

  // Scripts added by a script load side by side; without `async` they run
  // in the order they were added.
  function loadParts() {
    var left = PARTS.length;
    var into = document.head || document.documentElement;
    PARTS.forEach(function (name) {
      var s = document.createElement("script");
      s.async = false;
      s.src = here + name;
      s.onload = function () {
        if (name === "olvanta-files.js") handOver();
        if (READER_PARTS.indexOf(name) >= 0 && --readerLeft === 0 && !failed) waiting.forEach(readEarly);
        if (DOCUMENT_PARTS.indexOf(name) >= 0 && --documentLeft === 0 && !failed) waiting.forEach(parseEarly);
        if (--left === 0 && !failed) partsLoaded();
      };
      s.onerror = partsFailed;
      into.appendChild(s);
    });
  }

  root.OlvantaPlayer = { start: start };
  // The boxes above this script: their documents are asked for before the parts.
  Array.prototype.forEach.call(document.querySelectorAll(".olvanta-movie[data-flashvars]"), askFirst);
  loadParts();
  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", startAll);
  else startAll();
})(window);
