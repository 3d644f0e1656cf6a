// Debian's chromium, headless, driven over its DevTools protocol on a pipe
// (file descriptors 3 and 4), and python's static web server on a folder:
// the browser side of the player's tests. Nothing from npm.
"use strict";
const { spawn, execFileSync } = require("node:child_process");
const fs = require("node:fs");
const net = require("node:net");
const os = require("node:os");
const path = require("node:path");

// The function that waits in a page for its maps to be drawn, their pictures
// decoded and their opening effects ended (see the file).
const MAPS_DRAWN = fs.readFileSync(path.join(__dirname, "..", "..", "support", "maps_drawn.js"), "utf8");
// Frames in a row that bring no new paint before a page's painting is taken
// as done.
const QUIET_FRAMES = 5;

function chromiumPath() {
  for (const dir of (process.env.PATH || "").split(":")) {
    const p = path.join(dir, "chromium");
    try {
      fs.accessSync(p, fs.constants.X_OK);
      return p;
    } catch (e) {
      // not in this folder
    }
  }
  return null;
}

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.on("error", reject);
    s.listen(0, "127.0.0.1", () => {
      const port = s.address().port;
      s.close(() => resolve(port));
    });
  });
}

function canConnect(port) {
  return new Promise((resolve) => {
    const c = net.connect(port, "127.0.0.1");
    c.on("connect", () => { c.destroy(); resolve(true); });
    c.on("error", () => resolve(false));
  });
}

// `folder` served on 127.0.0.1 by python3 -m http.server; `requests()` gives
// the request lines it logged ("GET /a.js 200").
async function serve(folder) {
  const port = await freePort();
  const proc = spawn("/usr/bin/python3", ["-m", "http.server", String(port), "--bind", "127.0.0.1"],
    { cwd: folder, stdio: ["ignore", "ignore", "pipe"] });
  let log = "";
  proc.stderr.on("data", (d) => { log += d; });
  for (let i = 0; i < 200 && !(await canConnect(port)); i++) await new Promise((r) => setTimeout(r, 50));
  return {
    url: (p) => `http://127.0.0.1:${port}/${p || ""}`,
    requests: () => log.split("\n").map((l) => /"(\w+) (\S+) [^"]*" (\d+)/.exec(l)).filter(Boolean)
      .map((m) => `${m[1]} ${m[2]} ${m[3]}`),
    close: () => new Promise((resolve) => {
      if (proc.exitCode !== null) return resolve();
      proc.on("exit", () => resolve());
      proc.kill();
    }),
  };
}

class Page {
  constructor(browser, sessionId) {
    this.browser = browser;
    this.sessionId = sessionId;
  }
  send(method, params) {
    return this.browser.send(method, params, this.sessionId);
  }
  waitFor(method, timeout) {
    return this.browser.waitFor(method, this.sessionId, timeout);
  }
  // The events `method` of this tab received and not yet taken, oldest
  // first; they are taken.
  take(method) {
    const taken = [];
    this.browser.events = this.browser.events.filter((e) => {
      const mine = e.method === method && e.sessionId === this.sessionId;
      if (mine) taken.push(e.params);
      return !mine;
    });
    return taken;
  }
  // The composited layers of the page (as LayerTree.layerTreeDidChange
  // tells them; the domain enabled beforehand) once the page has painted
  // what it paints of itself: its maps drawn, their pictures decoded and
  // opening effects ended, then until QUIET_FRAMES frames in a row bring
  // no report whose paint counts differ from the last. Each paint is
  // reported in the frame that paints it, so a quiet stretch of frames holds
  // none. Fails, saying what it saw, when `timeout` ms run out first.
  async paintedLayers(timeout) {
    const until = Date.now() + timeout;
    const drawn = await this.eval(`(${MAPS_DRAWN})(${timeout})`);
    if (!/^(ready|failed)(,(ready|failed))*$/.test(drawn)) throw new Error(`the page's maps were not drawn: ${drawn}`);
    const counts = (layers) => layers.map((l) => `${l.layerId}:${l.paintCount}`).sort().join(" ");
    let last = null;
    let quiet = 0;
    for (;;) {
      for (const report of this.take("LayerTree.layerTreeDidChange")) {
        if (!report.layers) continue;  // no tree to tell
        if (!last || counts(report.layers) !== counts(last)) quiet = 0;
        last = report.layers;
      }
      if (last && quiet >= QUIET_FRAMES) return last;
      if (Date.now() > until) {
        throw new Error(last ? `the page was still painting after ${timeout / 1000} s (layer:paints ${counts(last)})`
          : `no layer tree report within ${timeout / 1000} s`);
      }
      await this.eval("new Promise(function(d){requestAnimationFrame(function(){d(1);});})");
      quiet++;
    }
  }
  // The next page load of this tab.
  nextLoad(timeout) {
    return this.waitFor("Page.loadEventFired", timeout);
  }
  async goto(url) {
    const loaded = this.waitFor("Page.loadEventFired", 60000);
    const r = await this.send("Page.navigate", { url });
    if (r.errorText) throw new Error(`${url}: ${r.errorText}`);
    await loaded;
  }
  // The value of an expression; a promise is awaited.
  async eval(expression) {
    const r = await this.send("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true });
    if (r.exceptionDetails) {
      const d = r.exceptionDetails;
      throw new Error(`${d.text} ${d.exception ? d.exception.description : ""}`);
    }
    return r.result.value;
  }
  mouse(type, x, y, extra) {
    return this.send("Input.dispatchMouseEvent", Object.assign({ type, x, y, button: "none", pointerType: "mouse" }, extra));
  }
  async move(x, y) {
    await this.mouse("mouseMoved", x, y);
  }
  async click(x, y) {
    await this.mouse("mouseMoved", x, y);
    await this.mouse("mousePressed", x, y, { button: "left", buttons: 1, clickCount: 1 });
    await this.mouse("mouseReleased", x, y, { button: "left", buttons: 0, clickCount: 1 });
  }
  async size(width, height) {
    await this.send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: 1, mobile: false });
  }
  async screenshot() {
    const r = await this.send("Page.captureScreenshot", { format: "png" });
    return Buffer.from(r.data, "base64");
  }
}

class Browser {
  constructor(proc, profile) {
    this.proc = proc;
    this.profile = profile;
    this.next = 1;
    this.calls = new Map();
    this.events = [];
    this.waiters = [];
    this.stderr = "";
    this.ended = null;  // why the browser is gone, once it is
    let buffer = "";
    proc.stdio[4].on("data", (chunk) => {
      buffer += chunk.toString("utf8");
      let end;
      while ((end = buffer.indexOf("\0")) >= 0) {
        const message = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        this.receive(message);
      }
    });
    proc.stderr.on("data", (d) => { this.stderr += d; });
    // A browser that has ended closes its end: a command then fails below.
    proc.stdio[3].on("error", () => {});
    const end = (why) => {
      this.ended = new Error(this.overtime || `chromium ${why}: ${this.stderr.slice(-2000)}`);
      for (const [, c] of this.calls) c.reject(this.ended);
      this.calls.clear();
      for (const w of this.waiters.splice(0)) w.reject(this.ended);
    };
    proc.on("error", (e) => end(`did not start (${e.message})`));
    proc.on("exit", (code, signal) => end(`ended (${signal || "exit code " + code})`));
  }

  receive(m) {
    if (m.id && this.calls.has(m.id)) {
      const c = this.calls.get(m.id);
      this.calls.delete(m.id);
      clearTimeout(c.timer);
      if (m.error) c.reject(new Error(`${c.method}: ${m.error.message}`));
      else c.resolve(m.result);
      return;
    }
    if (!m.method) return;
    const w = this.waiters.findIndex((x) => x.method === m.method && x.sessionId === m.sessionId);
    if (w >= 0) this.waiters.splice(w, 1)[0].resolve(m.params);
    else this.events.push(m);
  }

  // One command; it fails when the browser has ended or gives no answer
  // within `timeout` ms (two minutes when not given).
  send(method, params, sessionId, timeout) {
    if (this.ended) return Promise.reject(this.ended);
    const id = this.next++;
    const message = { id, method, params: params || {} };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      const ms = timeout || 120000;
      const timer = setTimeout(() => {
        this.calls.delete(id);
        reject(new Error(`chromium gave no answer to ${method} within ${ms / 1000} s`));
      }, ms);
      timer.unref();
      this.calls.set(id, { resolve, reject, method, timer });
      this.proc.stdio[3].write(JSON.stringify(message) + "\0");
    });
  }

  // The next event `method` of the session (one already received counts).
  waitFor(method, sessionId, timeout) {
    const i = this.events.findIndex((e) => e.method === method && e.sessionId === sessionId);
    if (i >= 0) return Promise.resolve(this.events.splice(i, 1)[0].params);
    if (this.ended) return Promise.reject(this.ended);
    return new Promise((resolve, reject) => {
      const waiter = { method, sessionId, resolve, reject };
      this.waiters.push(waiter);
      setTimeout(() => {
        const k = this.waiters.indexOf(waiter);
        if (k >= 0) {
          this.waiters.splice(k, 1);
          reject(new Error(`no ${method} within ${timeout} ms`));
        }
      }, timeout || 30000).unref();
    });
  }

  // A fresh page of `width` x `height` CSS pixels.
  async newPage(width, height) {
    const { targetId } = await this.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await this.send("Target.attachToTarget", { targetId, flatten: true });
    const page = new Page(this, sessionId);
    await page.send("Page.enable");
    await page.send("Runtime.enable");
    await page.size(width || 900, height || 520);
    return page;
  }

  // Ends the browser at once; whatever waits for it fails.
  kill() {
    if (!this.ended) this.proc.kill("SIGKILL");
  }

  // Ends the browser when it is still open after `seconds`.
  limit(seconds) {
    this.limitTimer = setTimeout(() => {
      this.overtime = `chromium was ended: the test had not finished with it after ${seconds} s`;
      this.kill();
    }, seconds * 1000);
    this.limitTimer.unref();
  }

  close() {
    clearTimeout(this.limitTimer);
    return new Promise((resolve) => {
      const done = () => {
        fs.rmSync(this.profile, { recursive: true, force: true });
        resolve();
      };
      if (this.proc.exitCode !== null || this.proc.signalCode) return done();
      this.proc.on("exit", done);
      this.send("Browser.close", {}, undefined, 5000).catch(() => {});
      setTimeout(() => this.proc.kill("SIGKILL"), 5000).unref();
    });
  }
}

async function launch() {
  const exe = chromiumPath();
  if (!exe) return null;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "olvanta-chromium-"));
  const proc = spawn(exe, [
    "--headless=new", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync", "--hide-scrollbars",
    // A fresh chromium builds the drop-down of its address bar at start, in
    // pages of its own that take a core for a second or more: no page here
    // shows that bar, and the pages measured and tested would share the
    // machine with it.
    "--disable-features=WebUIOmniboxPopup,WebUIOmniboxAimPopup",
    "--user-data-dir=" + profile, "--remote-debugging-pipe", "about:blank",
  ], { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
  return new Browser(proc, profile);
}

// Where the environment variable CI is set (to anything but "", "0" or
// "false"), a tool the tests need that is missing fails them rather than
// skipping them: the test command sets CI, and scripts/deps.sh installs every
// tool.
function missingToolFails() {
  const ci = (process.env.CI || "").trim().toLowerCase();
  return ci !== "" && ci !== "0" && ci !== "false";
}

// Ends the test `t` for want of `tool`, a program that is not on PATH: a
// skip, or, where CI is set, a failure naming it. Returns null.
function missing(t, tool) {
  const text = `${tool} is not installed (not found on PATH); scripts/deps.sh installs it`;
  if (missingToolFails()) throw new Error(`${text}. CI is set: every tool of the tests must be there`);
  t.skip(text);
  return null;
}

// A fresh browser of `engine` (this module for chromium, ./firefox.js for
// firefox) for the test `t`, or null when it is not installed: the test is
// then skipped, or, where CI is set, fails (missing()). A browser that has
// not been closed after `seconds` (eight minutes when not given) is ended,
// and whatever the test waits for from it fails, saying so.
async function launchFor(t, engine, seconds) {
  const running = await engine.launch();
  if (!running) return missing(t, engine.program);
  running.limit(seconds || 480);
  return running;
}

// A temporary folder removed by `remove()`.
function tempFolder(name) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), `olvanta-${name}-`));
  return { dir, remove: () => fs.rmSync(dir, { recursive: true, force: true }) };
}

// Runs `body(running, site, serve)` with a fresh browser of `engine` (as
// launchFor gives it), a temporary folder `site` and `serve()`, which serves
// that folder over HTTP; the browser, the server and the folder are closed or
// removed afterwards, whatever the body did.
async function inBrowser(t, engine, name, body) {
  const running = await launchFor(t, engine);
  if (!running) return;
  const site = tempFolder(name);
  let server = null;
  try {
    await body(running, site, async () => (server = await serve(site.dir)));
  } finally {
    await running.close();
    if (server) await server.close();
    site.remove();
  }
}

module.exports = { program: "chromium", chromiumPath, launch, launchFor, inBrowser, serve, tempFolder, missing,
  execFileSync, missingToolFails };
