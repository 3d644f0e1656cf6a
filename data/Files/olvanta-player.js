// Map player: the script that a map page loads. It loads the player's other
// parts from its own folder, then plays every map box of the page
// (<div class="olvanta-movie" data-movie data-base data-flashvars data-width
// data-height>). Nothing is fetched from anywhere but the map's folder.
// The part of an overlay kind is loaded only for a map whose document holds
// such overlays, so that a map of placemarks does not wait for seven parts
// it never runs.
(function (root) {
  "use strict";
  if (root.OlvantaPlayer) return;

  // The parts every map needs, in one file that the editor writes beside
  // this script whenever it copies the player (one request, not one for each
  // part): the reader of the map folder's files, texts, safe names, the view,
  // the document's reader, and the map with a part for each of its jobs.
  var BASE = "olvanta-base.js";
  // The parts that draw each kind of overlay (element name), in the order
  // they run: curves and paths draw with the line part.
  var KIND_PARTS = {
    point: ["olvanta-placemark.js"],
    line: ["olvanta-line.js"],
    curve: ["olvanta-line.js", "olvanta-curve.js"],
    path: ["olvanta-line.js", "olvanta-path.js"],
    ctxtlabel: ["olvanta-label.js"],
    maplogo: ["olvanta-image.js"],
    region: ["olvanta-region.js"],
    legend: ["olvanta-legend.js"],
  };
  var KINDS = Object.keys(KIND_PARTS);
  var PARTS = [];  // every part of an overlay kind
  KINDS.forEach(function (kind) {
    KIND_PARTS[kind].forEach(function (name) {
      if (PARTS.indexOf(name) < 0) PARTS.push(name);
    });
  });
  var script = document.currentScript;
  var here = script && script.src ? script.src.slice(0, script.src.lastIndexOf("/") + 1) : "";
  var loaded = false;
  var failed = false;
  var waiting = [];
  var parts = new Map();  // part -> a promise kept when it has run, broken when it failed to load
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
      return void waiting.push(box);
    }
    root.Olvanta.map.play(box);
  }

  // Plain names of files in the map folder, and of its subfolders: no
  // character that a reader decodes or that could leave the folder.
  var PLAIN_NAME = /^[A-Za-z0-9_-][A-Za-z0-9_.-]*(\/[A-Za-z0-9_-][A-Za-z0-9_.-]*)*$/;
  var PLAIN_BASE = /^([A-Za-z0-9_-][A-Za-z0-9_.-]*\/)*$/;

  // Whether the page may ask for files before the reader of the map folder
  // has come: a served page, whose requests the browser answers.
  function servedPage() {
    return !!here && root.location.protocol !== "file:" && !!root.XMLHttpRequest;
  }

  // The absolute address of the plain name `name` in the folder `base` (a
  // plain relative folder) when it lies in the map folder (the folder of the
  // player's scripts); null for anything else, which waits for the reader.
  function plainFile(name, base) {
    if (!PLAIN_NAME.test(name) || !PLAIN_BASE.test(base)) return null;
    var at;
    try {
      at = new URL(base + name, document.baseURI).href;
    } catch (e) {
      return null;
    }
    return at.slice(0, here.length) === here && !/[?#]/.test(at) ? at : null;
  }

  // How much of a document's text holds its first lines.
  var HEAD_LENGTH = 8192;

  // Asks for the file at `at` now, for the reader to take as its first read
  // of it. `onHead(text)`, when given, sees the first part of the file's
  // text as soon as it comes.
  function askEarly(at, onHead) {
    var files = root.Olvanta && root.Olvanta.files;
    if (files) {
      files.prefetch(at);
      return;
    }
    if (asked.has(at)) return;
    var reading = new Promise(function (resolve, reject) {
      var xhr = new XMLHttpRequest();
      xhr.open("GET", at, true);
      xhr.overrideMimeType("text/plain; charset=utf-8");
      if (onHead) {
        xhr.onprogress = function () {
          if (!onHead || (xhr.status && (xhr.status < 200 || xhr.status >= 300))) return;
          var text = xhr.responseText;
          if (text.length < HEAD_LENGTH) return;
          var then = onHead;
          onHead = null;
          then(text.slice(0, HEAD_LENGTH));
        };
      }
      xhr.onload = function () {
        if ((xhr.status === 0 && xhr.responseText) || (xhr.status >= 200 && xhr.status < 300)) {
          var text = xhr.responseText;
          if (onHead) onHead(text.slice(0, HEAD_LENGTH));
          onHead = null;
          resolve(text);
        } else {
          reject(Object.assign(new Error(String(xhr.status)), { status: xhr.status }));
        }
      };
      xhr.onerror = function () { reject(new Error("blocked")); };
      xhr.send();
    });
    reading.catch(function () {});  // told to whoever reads it
    asked.set(at, reading);
  }

  // Asks at once, before any of the player's parts has come, for the box's
  // document when the page is served and the document's name is a plain one
  // of the map folder (the folder of the player's scripts); as soon as the
  // document's first lines come, for the map movie (or, for a map picture,
  // map.xml) and the module that they name, and once it has come, for the
  // parts of its overlays.
  // Anything else, and a page opened from the disk (read through the files'
  // script twins), waits for the reader of the map folder.
  function askFirst(box) {
    if (!servedPage()) return;
    if (root.Olvanta && root.Olvanta.files) return;  // the reader has come: it reads the document
    var vars = box.getAttribute("data-flashvars") || "";
    if (/[%+]/.test(vars)) return;  // names the reader decodes
    var name = "project.xml";
    vars.split("&").forEach(function (part) {
      var eq = part.indexOf("=");
      if (eq >= 0 && part.slice(0, eq) === "datasource") name = part.slice(eq + 1);
    });
    var base = box.getAttribute("data-base") || "";
    var at = /\.xml$/.test(name) && name.indexOf("/") < 0 ? plainFile(name, base) : null;
    if (!at || asked.has(at)) return;
    // A page that announces the files beside its document (as a published
    // page does) has them asked for from its head; only another page's
    // document is looked at while it comes, for the files its first lines
    // name. (A text looked at while it comes is copied whole each time, all
    // that has come of it: on a large document, time taken from the page's
    // one thread while it takes in the rest.)
    var fetches = announced("fetch");
    var beside = fetches.some(function (n) { return here + n !== at; });
    askEarly(at, beside ? null : function (head) { askNamed(head, base); });
    asked.get(at).then(needFor, function () {});
    askAnnounced(fetches);
  }

  // The names of the files of the map folder that the page announces it will
  // need (<link rel="preload" as="`as`">), as a published page does.
  function announced(as) {
    var out = [];
    var links = document.querySelectorAll("link[rel~=preload][as=" + as + "]");
    for (var i = 0; i < links.length; i++) {
      var at = links[i].href;
      if (typeof at !== "string" || at.slice(0, here.length) !== here || /[?#]/.test(at)) continue;
      if (PLAIN_NAME.test(at.slice(here.length))) out.push(at.slice(here.length));
    }
    return out;
  }

  // Takes in at once the files `names` that the page announces it will
  // fetch (the map movie, the module), rather than when the document's text
  // names them: a large document mostly comes whole, and reading it would
  // hold back taking in what is asked for after it. The browser answers with
  // what it has already fetched for the page. One that the document does not
  // name after all is simply not read.
  function askAnnounced(names) {
    names.forEach(function (name) {
      var at = here + name;
      if (!asked.has(at)) askEarly(at);
    });
  }

  // And the parts of the player that draw the document's overlays, which
  // run after the parts every map needs, and wait.
  function loadAnnouncedParts() {
    if (!document.querySelector(".olvanta-movie")) return;
    announced("script").forEach(function (name) {
      if (PARTS.indexOf(name) >= 0) loadPart(name);
    });
  }

  // The value of the attribute `name` in `text`, the attributes of a start
  // tag; null when it has none, or one with a reference.
  function attrIn(text, name) {
    var ATTR = /[ \t\r\n]+([A-Za-z_][A-Za-z0-9_.-]*)[ \t\r\n]*=[ \t\r\n]*("[^"]*"|'[^']*')/y;
    for (var m; (m = ATTR.exec(text));) {
      if (m[1] !== name) continue;
      var v = m[2].slice(1, -1);
      return v.indexOf("&") < 0 ? v : null;
    }
    return null;
  }

  // The top of a project document: the root's start tag and a module start
  // tag right after it (their attribute texts).
  var HEAD = /^\uFEFF?[ \t\r\n]*(?:<\?xml[^<>]*\?>[ \t\r\n]*)?<zariroviz((?:[ \t\r\n][^<>]*)?)>[ \t\r\n]*(?:<module((?:[ \t\r\n][^<>]*)?)>)?/;

  // Asks for the map movie (or, for a map picture, map.xml) and the module
  // that the first lines `head` of a box's document plainly name: only a
  // guess, made before any part has come; the player reads the files the
  // whole document names, each through the reader of the map folder.
  function askNamed(head, base) {
    var m = HEAD.exec(head);
    if (!m || /\/$/.test(m[1])) return;
    filesNamed(attrIn(m[1], "src"), m[2] != null ? attrIn(m[2], "src") : null).forEach(function (name) {
      var at = plainFile(name, base);
      if (at) askEarly(at);
    });
  }

  // The files beside a document that its top names, as it names them: the
  // map movie `src`, or for a map picture map.xml, which gives the size the
  // picture is drawn at (the picture itself is read as a picture when the
  // map is drawn); and the module `moduleSrc`, when there is one.
  function filesNamed(src, moduleSrc) {
    src = src || "map.swf";
    var names = [/\.swf$/i.test(src) ? src : "map.xml"];
    if (moduleSrc) names.push(moduleSrc);
    return names;
  }

  function startAll() {
    var boxes = document.querySelectorAll(".olvanta-movie");
    for (var i = 0; i < boxes.length; i++) start(boxes[i]);
  }

  // The parts of the overlay kinds named anywhere in a document's text:
  // asked for as soon as the text comes. Only a guess (a name in a text or a
  // comment asks for a part in vain); the player asks for the parts of the
  // overlays it read when it plays the box. One pass over the text, however
  // many kinds it names: the search goes on from each kind it finds for the
  // kinds not found yet, so that thousands of placemarks are passed over,
  // not each one found. The text just looked at (the same length and the
  // same letters here and there, which is enough for a guess) is not looked
  // at again, and is not kept.
  function kindTag(kinds) {
    return new RegExp("<(" + kinds.join("|") + ")[ \\t\\n\\r/>]", "g");
  }

  var guessed = "";

  function fingerprint(t) {
    var out = [t.length];
    for (var i = 0; i < 32; i++) out.push(t.charCodeAt(Math.floor(t.length * i / 32)));
    return out.join(",");
  }

  function needFor(text) {
    var t = String(text);
    var print = fingerprint(t);
    if (print === guessed) return;
    guessed = print;
    var left = KINDS.slice();
    var from = 0;
    while (left.length) {
      var tag = kindTag(left);
      tag.lastIndex = from;
      var m = tag.exec(t);
      if (!m) break;
      left.splice(left.indexOf(m[1]), 1);
      from = tag.lastIndex;
      KIND_PARTS[m[1]].forEach(loadPart);
    }
  }

  // Loads the parts that draw the overlays named `names` (element names) for
  // the box: kept when each of them has run. When one cannot be loaded the
  // box says so, and the promise is never kept.
  function need(box, names) {
    var wanted = [];
    (names || []).forEach(function (kind) {
      if (!Object.prototype.hasOwnProperty.call(KIND_PARTS, kind)) return;
      KIND_PARTS[kind].forEach(function (name) {
        if (wanted.indexOf(name) < 0) wanted.push(name);
      });
    });
    return Promise.all(wanted.map(loadPart)).catch(function () {
      notice(box, MESSAGES.parts);
      return new Promise(function () {});
    });
  }

  function partsLoaded() {
    loaded = true;
    waiting.splice(0).forEach(function (box) { root.Olvanta.map.play(box); });
  }

  function partsFailed() {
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

  // Loads the part `name` once: kept when it has run. Scripts added by a
  // script load side by side; without `async` they run in the order they
  // were added, so a part asked for later runs after those asked before it.
  function loadPart(name) {
    var loading = parts.get(name);
    if (loading) return loading;
    loading = new Promise(function (resolve, reject) {
      var s = document.createElement("script");
      s.async = false;
      s.src = here + name;
      s.onload = function () { resolve(); };
      s.onerror = function () { reject(new Error("could not load " + name)); };
      (document.head || document.documentElement).appendChild(s);
    });
    loading.catch(function () {});  // told to whoever needs it
    parts.set(name, loading);
    return loading;
  }

  // The parts every map needs; then the waiting boxes play.
  function loadParts() {
    loadPart(BASE).then(function () {
      handOver();
      partsLoaded();
    }, partsFailed);
  }

  root.OlvantaPlayer = { start: start, need: need, needFor: needFor };
  // The boxes above this script: their documents are asked for before the parts.
  Array.prototype.forEach.call(document.querySelectorAll(".olvanta-movie[data-flashvars]"), askFirst);
  loadParts();
  loadAnnouncedParts();
  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", startAll);
  else startAll();
})(window);
