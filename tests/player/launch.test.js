// The browser tests' own launcher (support/browser.js launchFor): a browser
// that is missing skips a test, or fails it where CI is set; one that ends at
// once or never answers fails it with a message rather than hanging. Fake
// browsers on PATH stand in for chromium and firefox.
const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const browser = require("./support/browser.js");
const firefox = require("./support/firefox.js");

// A folder on PATH (alone) holding `name` as a shell script of `body`.
function fakeOnPath(t, name, body) {
  const folder = browser.tempFolder("fake-browser");
  if (body) {
    fs.writeFileSync(path.join(folder.dir, name), `#!/bin/sh\n${body}\n`, { mode: 0o755 });
  }
  const saved = { PATH: process.env.PATH, CI: process.env.CI };
  process.env.PATH = folder.dir;
  t.after(() => {
    for (const [k, v] of Object.entries(saved)) {
      if (v === undefined) delete process.env[k];
      else process.env[k] = v;
    }
    folder.remove();
  });
}

// A stand-in for a test's context that records a skip.
const context = () => ({ skipped: null, skip(text) { this.skipped = text; } });

test("a missing browser skips the test, or fails it where CI is set", async (t) => {
  fakeOnPath(t, "chromium", null);
  for (const [ci, fails] of [[undefined, false], ["", false], ["0", false], ["false", false], ["true", true], ["1", true]]) {
    if (ci === undefined) delete process.env.CI;
    else process.env.CI = ci;
    for (const engine of [browser, firefox]) {
      const c = context();
      if (fails) {
        await assert.rejects(browser.launchFor(c, engine), new RegExp(`^Error: ${engine.program} is not installed.*CI is set`));
      } else {
        assert.equal(await browser.launchFor(c, engine), null);
        assert.match(c.skipped, new RegExp(`^${engine.program} is not installed`), `CI=${ci}`);
      }
    }
  }
});

test("a browser that ends at once fails with its own words", async (t) => {
  fakeOnPath(t, "chromium", "echo 'no display here' >&2; exit 3");
  const running = await browser.launchFor(context(), browser);
  try {
    await assert.rejects(running.newPage(100, 100), /chromium ended \(exit code 3\): no display here/);
  } finally {
    await running.close();
  }
  fakeOnPath(t, "firefox-esr", "echo 'no profile here' >&2; exit 4");
  await assert.rejects(browser.launchFor(context(), firefox), /firefox ended: no profile here/);
});

test("a browser that never answers is ended, and the test says why", async (t) => {
  fakeOnPath(t, "chromium", "exec /bin/sleep 600");
  const running = await browser.launchFor(context(), browser, 1);
  try {
    await assert.rejects(running.newPage(100, 100), /chromium was ended: the test had not finished with it after 1 s/);
  } finally {
    await running.close();
  }
});
