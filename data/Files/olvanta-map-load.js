// Map player: loading a map box. Its size, the project document, the map
// movie (or picture) and the module read side by side, the overlays' parts
// and pictures, and the player's notice in the box when the map cannot be
// shown; then the map is drawn (olvanta-map.js).
(function (root) {
  "use strict";
  var O = root.Olvanta;
  var M = O.map;
  var Player = M.Player;
  var S = O.safe;
  var X = O.xml;
  var D = O.document;
  var div = M.div;
  var kinds = M.kinds;

  var TEXTS = {
    fromFile: "This map cannot be shown here: the page was opened from a file, and this browser does not let such a page read the map's files beside it. Open the page through a web server, or in a browser that allows it.",
    notPublished: "This map cannot be shown here: the page was opened from a file, and its document %s was not published with it (the copy that such a page reads is missing from the map's folder). Publish the map again, or open the page through a web server.",
    missing: "The map cannot be shown: its file %s could not be read.",
    broken: "The map cannot be shown: its document %s is damaged (not well-formed XML).",
    notProject: "The map cannot be shown: %s is not a map document.",
    noMap: "The map cannot be shown: its map file %s could not be read.",
  };

  function say(text, name) {
    return text.replace("%s", "\u201c" + name + "\u201d");
  }

  function fetchText(url) {
    return root.Olvanta.files.read(url);
  }

  var PICTURE_WAIT = 2000;  // ms
  // How long the document's read waits for the page's load, at most: a page
  // whose load is held back by other content is read at once after it.
  var LOAD_WAIT = 50;  // ms

  Player.prototype.fail = function (text) {
    this.box.textContent = "";
    var p = div("olvanta-noplayer", this.box);
    p.textContent = text;
    this.box.setAttribute("data-olvanta-state", "failed");
    if (typeof root.olvanta_MovieReady === "function") root.olvanta_MovieReady(false);
  };

  Player.prototype.sizeBox = function () {
    var b = this.box;
    this.relative = false;
    var self = this;
    ["width", "height"].forEach(function (k) {
      var v = (b.getAttribute("data-" + k) || "").trim();
      if (/^\d+(\.\d+)?$/.test(v)) b.style[k] = v + "px";
      else if (/^\d+(\.\d+)?%$/.test(v)) {
        b.style[k] = v;
        self.relative = true;
      }
    });
    b.style.position = b.style.position || "relative";
    b.style.display = b.style.display || "block";
    b.style.overflow = "hidden";
  };

  Player.prototype.load = function () {
    var self = this;
    var name = this.vars.datasource || "project.xml";
    this.sizeBox();
    var at = S.safeFile(name, this.base);
    if (!at) return this.fail(say(TEXTS.missing, name));
    var fromFile = location.protocol === "file:" && !this.control;
    fetchText(at).then(function (text) {
      // The map's files are read while the document is, and so are the parts
      // that draw the overlays its text names.
      var head = D.head(text);
      if (head) self.files = self.readFiles(head.src, head.moduleSrc);
      var loader = root.OlvantaPlayer;
      if (loader && loader.needFor) loader.needFor(text);
      // So are the placemarks' pictures and the background picture that its
      // text plainly names, from the page's load on (see loadMap): when the
      // page's load is about to come, the document is read after it, so that
      // the pictures come meanwhile, unless the page has asked for every one
      // of them itself (a published page announces them in its head).
      var named = picturesNamed(text);
      var pause = named.length && !self.askPictures(named) ? new Promise(function (resolve) {
        root.addEventListener("load", function () { resolve(); }, { once: true });
        setTimeout(resolve, LOAD_WAIT);
      }) : null;
      var read = function () {
        var tree = X.parse(text);
        if (!tree) return self.fail(say(TEXTS.broken, name));
        if (tree.name !== "zariroviz") return self.fail(say(TEXTS.notProject, name));
        self.project = D.readProject(tree);
        return self.loadMap();
      };
      return pause ? pause.then(read) : read();
    }, function (e) {
      if (fromFile) self.fail(e && e.noTwin ? say(TEXTS.notPublished, name) : TEXTS.fromFile);
      else self.fail(say(TEXTS.missing, name));
    }).catch(function () {
      self.fail(say(TEXTS.broken, name));
    });
  };

  // The placemark pictures and the background picture that a document's
  // text plainly names: plain names of the map folder, as the program writes
  // them. Only a guess, to ask for them early: the overlays and settings the
  // document holds name the pictures drawn.
  var PLAIN_NAME = /^[A-Za-z0-9_-][A-Za-z0-9_.-]*(\/[A-Za-z0-9_-][A-Za-z0-9_.-]*)*$/;
  var PICTURE_MARKS = ["<data id=\"pointtype\" value=\"", "<config id=\"bgimage\" value=\""];
  var MAX_ICONS = 64;

  function picturesNamed(text) {
    var out = [];
    var t = String(text);
    PICTURE_MARKS.forEach(function (mark) {
      for (var i = t.indexOf(mark); i >= 0 && out.length < MAX_ICONS; i = t.indexOf(mark, i + 1)) {
        var from = i + mark.length;
        var to = t.indexOf("\"", from);
        if (to < 0) break;
        var name = t.slice(from, to);
        if (PLAIN_NAME.test(name) && out.indexOf(name) < 0) out.push(name);
      }
    });
    return out;
  }

  // Whether the page asks for the picture at `src` (an address relative to
  // the page) itself, from a <link rel="preload" as="image"> of its own.
  function announced(src) {
    if (!src) return false;
    var links = document.querySelectorAll("link[rel~=preload][as=image]");
    if (!links.length) return false;
    var at;
    try {
      at = new URL(src, document.baseURI).href;
    } catch (e) {
      return false;
    }
    for (var i = 0; i < links.length; i++) if (links[i].href === at) return true;
    return false;
  }

  // Reads the pictures named `names` (of the map folder) once the page has
  // loaded, so that a picture that is slow to come never holds back the
  // page's own load event; at once when the page asks for every one of them
  // itself. True when they are asked for at once.
  Player.prototype.askPictures = function (names) {
    var self = this;
    var srcs = names.map(function (name) { return S.safePicture(name, self.base); });
    var ask = function () {
      srcs.forEach(function (src) {
        if (src) self.loadImage(src);
      });
    };
    if (document.readyState === "complete" || srcs.every(announced)) {
      ask();
      return true;
    }
    root.addEventListener("load", ask, { once: true });
    return false;
  };

  // The natural size of a picture, read once for all items that show it
  // (null when it is no picture). A picture that the browser already holds
  // whole when it is asked for again is taken then: its load event waits its
  // turn behind the page's other work (the document's read), and the map
  // would wait with it.
  Player.prototype.loadImage = function (src) {
    var sizes = this.sizes;
    var loading = this.loading = this.loading || Object.create(null);
    var known = loading[src];
    if (known) {
      known.early();
      return known.size;
    }
    var img = new Image();
    var resolve;
    var size = new Promise(function (r) { resolve = r; });
    var settled = false;
    var loaded = function () {
      if (settled) return;
      settled = true;
      sizes[src] = [img.naturalWidth, img.naturalHeight];
      // Decoded while the map is built, for its first frame: the map does
      // not wait for it.
      if (img.decode) img.decode().catch(function () {});
      resolve(sizes[src]);
    };
    img.onload = loaded;
    img.onerror = function () {
      if (settled) return;
      settled = true;
      sizes[src] = null;
      resolve(null);
    };
    img.src = src;
    // (a picture of no size of its own, or a broken one, is told by its events)
    var early = function () {
      if (!settled && img.complete && img.naturalWidth > 0) loaded();
    };
    loading[src] = { size: size, early: early };
    early();
    return size;
  };

  // The tree of the map movie's text `t`, or null when it is no SVG the
  // browser's parser reads (its root's local name "svg", whatever its
  // namespace). The program's copy of a movie is read the same way.
  M.readMovie = function (t) {
    var tree = X.parse(t, "image/svg+xml");
    return tree && tree.name === "svg" ? tree : null;
  };

  // The map movie (or picture) `src` and the module `moduleSrc`, read side
  // by side, and for a map picture map.xml, which gives the size it is drawn
  // at (a movie's own view box gives its size): {src, moduleSrc, map,
  // moduleCss, size}. The module's style sheet keeps only what may be kept
  // (see sanitizeCss), its addresses of the map folder written whole.
  Player.prototype.readFiles = function (src, moduleSrc) {
    src = src || "map.swf";
    var moduleAt = moduleSrc ? S.safeFile(moduleSrc, this.base) : null;
    var base = this.base;
    var moduleCss = moduleAt ? fetchText(moduleAt).then(function (css) {
      var page = document.baseURI;
      return O.css.sanitizeCss(css, new URL(moduleAt, page).href, new URL(base || "./", page).href);
    }).catch(function () { return ""; }) : Promise.resolve("");
    var movie = /\.swf$/i.test(src);
    var size = movie ? Promise.resolve(null)
      : fetchText(S.safeFile("map.xml", this.base)).then(D.mapSize).catch(function () { return null; });
    var map;
    var at = S.safeFile(src, this.base);
    if (!at) {
      map = Promise.reject(new Error("unsafe"));
    } else if (movie) {
      map = fetchText(at).then(function (t) {
        var tree = M.readMovie(t);
        if (!tree) throw new Error("not a map");
        return { svg: tree };
      });
    } else {
      map = new Promise(function (resolve, reject) {
        var img = new Image();
        img.onload = function () { resolve({ picture: at, w: img.naturalWidth, h: img.naturalHeight }); };
        img.onerror = reject;
        img.src = at;
      });
    }
    map.catch(function () {});  // told when the map is drawn
    return { src: src, moduleSrc: moduleSrc || "", map: map, moduleCss: moduleCss, size: size };
  };

  Player.prototype.loadMap = function () {
    var self = this;
    var p = this.project;
    var src = p.src || "map.swf";
    // The files read from the document's first lines, when it names the same ones.
    var f = this.files;
    if (!f || f.src !== src || f.moduleSrc !== (p.moduleSrc || "")) f = this.readFiles(src, p.moduleSrc);
    this.files = null;
    var map = f.map;
    var moduleCss = f.moduleCss;
    var size = f.size;
    // The parts that draw the document's overlays, loaded by the page's player
    // script; it says so in the box when one cannot be loaded.
    var loader = root.OlvantaPlayer;
    var parts = loader && loader.need ? loader.need(this.box, p.overlays.map(function (item) { return item.name; }))
      : Promise.resolve();
    // Every picture of the overlays, read while the map loads; once the page
    // has loaded, so that a picture that is slow to come never holds back the
    // page's own load event, unless the page asks for every one of them
    // itself: they are on their way, and the map need not wait for the
    // page's load to take them.
    var picturesOf = function () {
      // Each picture once, however many items show it.
      var srcs = [];
      var asked = Object.create(null);
      p.overlays.forEach(function (item) {
        var kind = kinds[item.name];
        if (!kind || !kind.pictures) return;
        try {
          kind.pictures(item, self).forEach(function (src) {
            if (asked[src]) return;
            asked[src] = true;
            srcs.push(src);
          });
        } catch (e) {
          // drawn without its picture
        }
      });
      return srcs;
    };
    var pictures = parts.then(function () {
      var srcs = picturesOf();
      var read = function () { return Promise.all(srcs.map(function (src) { return self.loadImage(src); })); };
      return document.readyState === "complete" || srcs.every(announced) ? read() : new Promise(function (resolve) {
        root.addEventListener("load", function () { resolve(read()); }, { once: true });
      });
    });
    // A picture that is slow to come does not hold the map back: it is drawn
    // at a first size and takes its own when it arrives.
    var pictured = Promise.race([pictures, new Promise(function (resolve) { setTimeout(resolve, PICTURE_WAIT); })]);
    return Promise.all([map, moduleCss, size, pictured, parts]).then(function (r) {
      self.draw(r[0], r[1], r[2]);
    }, function () {
      self.fail(say(TEXTS.noMap, src));
    });
  };
})(window);
