// Debian's firefox-esr, headless, driven over WebDriver BiDi (a WebSocket on
// the loopback), with the same page interface as ./browser.js: goto, eval,
// move, click, nextLoad. Nothing from npm: the WebSocket client is the few
// lines below.
"use strict";
const { spawn } = require("node:child_process");
const crypto = require("node:crypto");
const fs = require("node:fs");
const net = require("node:net");
const os = require("node:os");
const path = require("node:path");

function firefoxPath() {
  for (const dir of (process.env.PATH || "").split(":")) {
    for (const name of ["firefox-esr", "firefox"]) {
      const p = path.join(dir, name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch (e) {
        // not here
      }
    }
  }
  return null;
}

// A WebSocket client of text messages (RFC 6455: masked frames out,
// fragmented frames in).
function connect(url, onMessage) {
  const u = new URL(url);
  return new Promise((resolve, reject) => {
    const socket = net.connect(Number(u.port), u.hostname);
    const key = crypto.randomBytes(16).toString("base64");
    let buffer = Buffer.alloc(0);
    let open = false;
    let parts = [];
    socket.on("error", reject);
    socket.on("connect", () => {
      socket.write(`GET ${u.pathname} HTTP/1.1\r\nHost: ${u.host}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n` +
        `Sec-WebSocket-Key: ${key}\r\nSec-WebSocket-Version: 13\r\n\r\n`);
    });
    socket.on("data", (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      if (!open) {
        const end = buffer.indexOf("\r\n\r\n");
        if (end < 0) return;
        if (!/^HTTP\/1\.1 101/.test(buffer.slice(0, end).toString())) return reject(new Error(buffer.toString()));
        buffer = buffer.slice(end + 4);
        open = true;
        resolve({
          send: (text) => {
            const data = Buffer.from(text, "utf8");
            const mask = crypto.randomBytes(4);
            const head = data.length < 126 ? Buffer.from([0x81, 0x80 | data.length])
              : data.length < 65536 ? Buffer.from([0x81, 0x80 | 126, data.length >> 8, data.length & 255])
                : Buffer.concat([Buffer.from([0x81, 0x80 | 127]), (() => { const b = Buffer.alloc(8); b.writeBigUInt64BE(BigInt(data.length)); return b; })()]);
            for (let i = 0; i < data.length; i++) data[i] ^= mask[i & 3];
            socket.write(Buffer.concat([head, mask, data]));
          },
          close: () => socket.destroy(),
        });
      }
      for (;;) {
        if (buffer.length < 2) return;
        let len = buffer[1] & 127;
        let at = 2;
        if (len === 126) {
          if (buffer.length < 4) return;
          len = buffer.readUInt16BE(2);
          at = 4;
        } else if (len === 127) {
          if (buffer.length < 10) return;
          len = Number(buffer.readBigUInt64BE(2));
          at = 10;
        }
        if (buffer.length < at + len) return;
        const fin = buffer[0] & 0x80;
        const op = buffer[0] & 15;
        const payload = buffer.slice(at, at + len);
        buffer = buffer.slice(at + len);
        if (op === 1 || op === 0) {
          parts.push(payload);
          if (fin) {
            onMessage(Buffer.concat(parts).toString("utf8"));
            parts = [];
          }
        }
      }
    });
  });
}

class Page {
  constructor(browser, context) {
    this.browser = browser;
    this.context = context;
  }
  async goto(url) {
    await this.browser.send("browsingContext.navigate", { context: this.context, url, wait: "complete" });
  }
  // The value of an expression (a promise is awaited), through JSON.
  async eval(expression) {
    const r = await this.browser.send("script.evaluate", {
      expression: `Promise.resolve((0,eval)(${JSON.stringify(expression)})).then(function(v){return JSON.stringify(v===undefined?null:v);})`,
      target: { context: this.context }, awaitPromise: true, resultOwnership: "none" });
    if (r.type === "exception") throw new Error(r.exceptionDetails.text);
    return JSON.parse(r.result.value);
  }
  pointer(actions) {
    return this.browser.send("input.performActions", { context: this.context,
      actions: [{ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" }, actions }] });
  }
  move(x, y) {
    return this.pointer([{ type: "pointerMove", x: Math.round(x), y: Math.round(y) }]);
  }
  click(x, y) {
    return this.pointer([{ type: "pointerMove", x: Math.round(x), y: Math.round(y) }, { type: "pointerDown", button: 0 },
      { type: "pointerUp", button: 0 }]);
  }
  // The next page load of this tab.
  nextLoad(timeout) {
    return this.browser.waitFor("browsingContext.load", timeout);
  }
}

class Browser {
  constructor(proc, profile, output) {
    this.proc = proc;
    this.profile = profile;
    this.next = 1;
    this.calls = new Map();
    this.waiters = [];
    this.ended = null;  // why the browser is gone, once it is
    const end = (code, signal) => {
      this.ended = new Error(this.overtime || `firefox ended (${signal || "exit code " + code}): ${output().slice(-2000)}`);
      for (const [, c] of this.calls) c.reject(this.ended);
      this.calls.clear();
      for (const w of this.waiters.splice(0)) w.reject(this.ended);
    };
    if (proc.exitCode !== null || proc.signalCode) end(proc.exitCode, proc.signalCode);
    else proc.on("exit", end);
  }

  receive(text) {
    const m = JSON.parse(text);
    if (m.id && this.calls.has(m.id)) {
      const c = this.calls.get(m.id);
      this.calls.delete(m.id);
      clearTimeout(c.timer);
      if (m.type === "error") c.reject(new Error(`${c.method}: ${m.error} ${m.message}`));
      else c.resolve(m.result);
    } else if (m.type === "event") {
      const w = this.waiters.findIndex((x) => x.method === m.method);
      if (w >= 0) this.waiters.splice(w, 1)[0].resolve(m.params);
    }
  }

  // One command; it fails when the browser has ended or gives no answer
  // within `timeout` ms (two minutes when not given).
  send(method, params, timeout) {
    if (this.ended) return Promise.reject(this.ended);
    const id = this.next++;
    return new Promise((resolve, reject) => {
      const ms = timeout || 120000;
      const timer = setTimeout(() => {
        this.calls.delete(id);
        reject(new Error(`firefox gave no answer to ${method} within ${ms / 1000} s`));
      }, ms);
      timer.unref();
      this.calls.set(id, { resolve, reject, method, timer });
      this.socket.send(JSON.stringify({ id, method, params: params || {} }));
    });
  }

  waitFor(method, timeout) {
    if (this.ended) return Promise.reject(this.ended);
    return new Promise((resolve, reject) => {
      const waiter = { method, resolve, reject };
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

  async newPage(width, height) {
    const tree = await this.send("browsingContext.getTree", {});
    const page = new Page(this, tree.contexts[0].context);
    await this.send("browsingContext.setViewport", { context: page.context, viewport: { width, height } });
    return page;
  }

  // Ends the browser at once; whatever waits for it fails.
  kill() {
    if (!this.ended) this.proc.kill("SIGKILL");
  }

  // Ends the browser when it is still open after `seconds`.
  limit(seconds) {
    this.limitTimer = setTimeout(() => {
      this.overtime = `firefox was ended: the test had not finished with it after ${seconds} s`;
      this.kill();
    }, seconds * 1000);
    this.limitTimer.unref();
  }

  close() {
    clearTimeout(this.limitTimer);
    return new Promise((resolve) => {
      const done = () => {
        if (this.socket) this.socket.close();
        fs.rmSync(this.profile, { recursive: true, force: true });
        resolve();
      };
      if (this.proc.exitCode !== null || this.proc.signalCode) return done();
      this.proc.on("exit", done);
      this.send("browser.close", {}, 5000).catch(() => {});
      setTimeout(() => this.proc.kill("SIGKILL"), 5000).unref();
    });
  }
}

const PREFS = [
  ["app.update.auto", false], ["app.normandy.enabled", false], ["browser.shell.checkDefaultBrowser", false],
  ["browser.startup.homepage_override.mstone", "ignore"], ["browser.aboutwelcome.enabled", false],
  ["browser.safebrowsing.malware.enabled", false], ["browser.safebrowsing.phishing.enabled", false],
  ["browser.safebrowsing.downloads.enabled", false], ["browser.safebrowsing.blockedURIs.enabled", false],
  ["datareporting.policy.dataSubmissionEnabled", false], ["datareporting.healthreport.uploadEnabled", false],
  ["toolkit.telemetry.enabled", false], ["network.captive-portal-service.enabled", false],
  ["network.connectivity-service.enabled", false], ["network.dns.disablePrefetch", true],
  ["network.prefetch-next", false], ["extensions.update.enabled", false],
  ["extensions.getAddons.cache.enabled", false], ["services.settings.server", "http://127.0.0.1:9/"],
];

// A headless firefox with a fresh profile, or null when none is installed.
async function launch() {
  const exe = firefoxPath();
  if (!exe) return null;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "olvanta-firefox-"));
  // Nothing of the browser's own reaches the network: no updates, reports,
  // safe-browsing lists, portal checks or first-run pages.
  fs.writeFileSync(path.join(profile, "user.js"), PREFS.map(([k, v]) => `user_pref(${JSON.stringify(k)}, ${JSON.stringify(v)});\n`).join(""));
  const proc = spawn(exe, ["--headless", "--no-remote", "--profile", profile, "--remote-debugging-port=0", "about:blank"],
    { stdio: ["ignore", "pipe", "pipe"] });
  let out = "";
  const browser = new Browser(proc, profile, () => out);
  try {
    // A busy machine takes a minute to start firefox with a fresh profile.
    let timer = null;
    const address = await new Promise((resolve, reject) => {
      timer = setTimeout(() => reject(new Error("firefox did not listen within 120 s: " + out.slice(-2000))), 120000);
      const look = (d) => {
        out += d;
        const m = /WebDriver BiDi listening on (ws:\/\/\S+)/.exec(out);
        if (m) resolve(m[1]);
      };
      proc.stdout.on("data", look);
      proc.stderr.on("data", look);
      proc.on("error", (e) => reject(new Error("firefox did not start: " + e.message)));
      proc.on("exit", () => reject(new Error("firefox ended: " + out.slice(-2000))));
    }).finally(() => clearTimeout(timer));
    browser.socket = await connect(address + "/session", (text) => browser.receive(text));
    await browser.send("session.new", { capabilities: {} });
    await browser.send("session.subscribe", { events: ["browsingContext.load"] });
    return browser;
  } catch (e) {
    browser.kill();
    await browser.close();
    throw e;
  }
}

module.exports = { program: "firefox-esr", launch, firefoxPath };
