// Map player: reading the files of the map folder (the project document, the
// module, the map movie, map.xml). A file is asked for by XMLHttpRequest.
// A page opened from the disk may not read the files beside it (chromium and
// Firefox refuse); the editor then has written each such file's script twin
// beside it, NAME.js holding exactly
//   OlvantaTwin("NAME relative to the map folder", "the file's text");
// which a <script> element may load where a request may not. A twin is data:
// its text is one JSON string, and only twins asked for are taken. Nothing
// outside the map folder (the folder of the player's scripts) is read.
// No page needed: the same file runs under node for its tests.
(function (root) {
  "use strict";

  var TWIN_FUNCTION = "OlvantaTwin";

  // `url` made absolute against `base`; null when it is no address.
  function resolve(url, base) {
    try {
      return new URL(String(url), base).href;
    } catch (e) {
      return null;
    }
  }

  // The folder of an absolute address: up to its last "/", without query or fragment.
  function folderOf(url) {
    var u = String(url || "").split("#")[0].split("?")[0];
    return u.slice(0, u.lastIndexOf("/") + 1);
  }

  // The name of the absolute address `url` relative to `folder` (absolute,
  // ending in "/"), its segments decoded and joined by "/"; null when it lies
  // outside the folder, names a folder, or carries a query or a fragment (no
  // file of the map folder is asked for with one).
  function nameInFolder(url, folder) {
    var u = String(url || "");
    if (!folder || /[?#]/.test(u) || u.slice(0, folder.length) !== folder) return null;
    var rest = u.slice(folder.length);
    if (!rest) return null;
    var names = [];
    var segs = rest.split("/");
    for (var i = 0; i < segs.length; i++) {
      var seg;
      try {
        seg = decodeURIComponent(segs[i]);
      } catch (e) {
        return null;
      }
      if (!seg || seg === "." || seg === ".." || /[\/\\\u0000]/.test(seg)) return null;
      names.push(seg);
    }
    return names.join("/");
  }

  // A reader of the map folder. `env` gives what the page has:
  //   folder          absolute address of the map folder, ending in "/"
  //   baseURI()       the page's base address, for relative addresses
  //   filePage()      true when the page was opened from the disk
  //   XMLHttpRequest  the request constructor
  //   addScript(src, onload, onerror)  loads a classic script element
  //   confined(name)  the page's own rule for a name of the map folder (optional)
  function Reader(env) {
    this.env = env;
    this.pending = new Map();  // name -> {resolve, reject, promise} of a twin asked for
    this.twinsOnly = false;    // the browser has refused a request and a twin has answered
    this.early = new Map();    // absolute address -> its read, started before anyone asked
  }

  // Starts reading the file at `url` now, for the first `read` of it later:
  // a page asks for its document while the rest of the player still loads.
  Reader.prototype.prefetch = function (url) {
    var abs = resolve(url, this.env.baseURI());
    if (!abs || this.early.has(abs)) return;
    var reading = this.read(url);
    reading.catch(function () {});  // told to whoever reads it
    this.early.set(abs, reading);
  };

  // Takes `reading`, a read of the absolute address `url` that the page
  // started before this reader came, as the first read of that file; the
  // file's name is checked when it is read.
  Reader.prototype.adopt = function (url, reading) {
    if (typeof url !== "string" || !reading || typeof reading.then !== "function" || this.early.has(url)) return;
    if (resolve(url, this.env.baseURI()) !== url || !nameInFolder(url, this.env.folder)) return;
    this.early.set(url, reading);
  };

  // Reads the file at `url` (relative to the page or absolute): its text.
  Reader.prototype.read = function (url) {
    var self = this;
    var abs = resolve(url, this.env.baseURI());
    var name = abs ? nameInFolder(abs, this.env.folder) : null;
    if (name && this.env.confined && !this.env.confined(name)) name = null;
    var early = abs ? this.early.get(abs) : null;
    if (early) {
      // Read once: a later read asks again (the file may have changed).
      this.early.delete(abs);
      if (name) return early;
    }
    if (!name) return Promise.reject(new Error("outside the map folder: " + url));
    if (this.twinsOnly) return this.twin(abs, name);
    return this.request(abs).catch(function (e) {
      // Only a refusal: a file the browser answered for has no twin to try.
      if (!self.env.filePage() || e.status) throw e;
      return self.twin(abs, name).then(function (text) {
        self.twinsOnly = true;
        return text;
      }, function (t) {
        // The refusal is what is told; that the folder has no twin of the
        // file either (a file that was not published) is told with it.
        if (t && t.noTwin && e && typeof e === "object") e.noTwin = true;
        throw e;
      });
    });
  };

  Reader.prototype.request = function (url) {
    var Xhr = this.env.XMLHttpRequest;
    return new Promise(function (resolve, reject) {
      var xhr = new Xhr();
      try {
        xhr.open("GET", url, true);
        xhr.overrideMimeType("text/plain; charset=utf-8");
      } catch (e) {
        return reject(e);
      }
      xhr.onload = function () {
        if ((xhr.status === 0 && xhr.responseText) || (xhr.status >= 200 && xhr.status < 300)) resolve(xhr.responseText);
        else reject(Object.assign(new Error(String(xhr.status)), { status: xhr.status }));
      };
      xhr.onerror = function () { reject(new Error("blocked")); };
      try {
        xhr.send();
      } catch (e) {
        reject(e);
      }
    });
  };

  // Loads the twin of the file at the absolute address `url`, named `name`.
  Reader.prototype.twin = function (url, name) {
    var self = this;
    var waiting = this.pending.get(name);
    if (waiting) return waiting.promise;
    var entry = {};
    entry.promise = new Promise(function (resolve, reject) {
      entry.resolve = resolve;
      entry.reject = reject;
    });
    this.pending.set(name, entry);
    var settle = function (missing) {
      // A twin that ran without answering (another file's twin, or no twin) fails.
      if (self.pending.get(name) !== entry) return;
      self.pending.delete(name);
      entry.reject(Object.assign(new Error("no twin of " + name), { noTwin: missing }));
    };
    // A script that cannot be loaded: the folder has no twin of the file.
    this.env.addScript(url + ".js", function () { settle(false); }, function () { settle(true); });
    return entry.promise;
  };

  // What a twin calls: the text is taken only for a name asked for and not yet answered.
  Reader.prototype.answer = function (name, text) {
    if (typeof name !== "string" || typeof text !== "string") return;
    var entry = this.pending.get(name);
    if (!entry) return;
    this.pending.delete(name);
    entry.resolve(text);
  };

  var api = { Reader: Reader, nameInFolder: nameInFolder, folderOf: folderOf, resolve: resolve, TWIN_FUNCTION: TWIN_FUNCTION };
  if (typeof module === "object" && module.exports) {
    module.exports = api;
    return;
  }

  // In the page: the folder is the one this script was loaded from.
  var doc = root.document;
  var script = doc.currentScript;
  if (!script || !script.src) {
    var all = doc.getElementsByTagName("script");
    for (var i = all.length - 1; i >= 0 && !script; i--)
      if (/(^|\/)olvanta-files\.js([?#]|$)/.test(all[i].src || "")) script = all[i];
  }
  var reader = new Reader({
    folder: folderOf(script && script.src ? script.src : doc.baseURI),
    baseURI: function () { return doc.baseURI; },
    filePage: function () { return root.location.protocol === "file:"; },
    XMLHttpRequest: root.XMLHttpRequest,
    addScript: function (src, onload, onerror) {
      var s = doc.createElement("script");
      var done = function (then) {
        return function () {
          if (s.parentNode) s.parentNode.removeChild(s);
          then();
        };
      };
      s.onload = done(onload);
      s.onerror = done(onerror);
      s.src = src;
      (doc.head || doc.documentElement).appendChild(s);
    },
    confined: function (name) {
      var S = root.Olvanta && root.Olvanta.safe;
      return !S || !!S.safeAsset(name, reader.env.folder);
    },
  });
  root[TWIN_FUNCTION] = function (name, text) { reader.answer(name, text); };
  (root.Olvanta = root.Olvanta || {}).files = {
    read: function (url) { return reader.read(url); },
    prefetch: function (url) { reader.prefetch(url); },
    adopt: function (url, reading) { reader.adopt(url, reading); },
    folder: reader.env.folder,
  };
})(this);
