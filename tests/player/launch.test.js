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

// ctest's runner of these tests (tests/support/run_node_tests.js), on a
// folder of test files: its exit code tells ctest passed (0), skipped (77)
// or failed (1). A run in which no test ran, a file ended before its tests
// did or otherwise than by running out of work, or a test marked todo
// failed, fails; where CI is set, so does one with a skipped or todo test. A
// run that hangs is ended at its deadline with everything it started, saying
// so.
test("the runner of the node tests tells ctest passed, skipped or failed, and ends a run that hangs", async (t) => {
  const { spawn } = require("node:child_process");
  const runner = path.join(__dirname, "..", "support", "run_node_tests.js");
  // The hung test's child sleeps a time of this run's own, to be told from others.
  const nap = `600.${process.pid}`;
  const one = (body) => ({ "a.test.js": body });
  const cases = [
    { name: "passes", files: one('test("x", () => {});'), code: 0, says: /# pass 1/ },
    { name: "passes where CI is set", ci: true, files: one('test("x", () => {});'), code: 0, says: /# pass 1/ },
    { name: "skips", files: one('test("x", (t) => t.skip("no tool"));'), code: 77, says: /# 1 node tests were skipped/ },
    { name: "skips where CI is set", ci: true, files: one('test("x", (t) => t.skip("no tool"));'), code: 1,
      says: /# 1 node tests were skipped and 0 marked todo; CI is set/ },
    { name: "marks todo", files: one('test("x", { todo: "later" }, () => {});'), code: 77,
      says: /# 1 node tests are marked todo/ },
    { name: "marks todo where CI is set", ci: true, files: one('test("x", { todo: "later" }, () => {});'), code: 1,
      says: /# 0 node tests were skipped and 1 marked todo; CI is set/ },
    { name: "fails a todo test", files: one('test("x", { todo: true }, () => { throw new Error("wrong"); });'), code: 1,
      says: /# 1 node tests marked todo failed/ },
    { name: "fails", files: one('test("x", () => { throw new Error("wrong"); });'), code: 1, says: /ended with exit code 1/ },
    { name: "runs no test", files: {}, code: 1, says: /# no test ran/ },
    { name: "has a file without tests",
      files: { "a.test.js": 'test("x", () => {});', "b.test.js": "process.exit(0);" }, code: 1,
      says: /# .*b\.test\.js ran no test/ },
    { name: "ends before its failing test",
      files: one('test("first", () => {});\n' +
        'test("later", async () => { await new Promise((r) => setTimeout(r, 2000)); throw new Error("wrong"); });\n' +
        "setTimeout(() => process.exit(0), 100);"),
      code: 1, says: /# 1 node tests did not finish: their file ended before them:\n#\s+later \(.*a\.test\.js:3\)/ },
    // A test registered from a timer runs when its file waits for it; a file
    // that ends before it, however, fails the run, though node never heard
    // of the test.
    { name: "registers a test from a timer",
      files: one('test("first", () => {});\nsetTimeout(() => test("later", () => {}), 200);'),
      code: 0, says: /# pass 2/ },
    { name: "ends from a timer before a test is registered",
      files: one('test("first", () => {});\nsetTimeout(() => process.exit(0), 100);\n' +
        'setTimeout(() => test("later", () => { throw new Error("wrong"); }), 2000);'),
      code: 1, says: /# .*a\.test\.js ended before it ran out of work/ },
    { name: "ends by process.exit(0) once its work seemed done",
      files: one('test("first", () => {});\nprocess.on("beforeExit", () => { setTimeout(() => process.exit(0), 10); });'),
      code: 1, says: /# .*a\.test\.js ended before it ran out of work/ },
    { name: "ends by the call beneath process.exit",
      files: one('test("first", () => {});\nsetTimeout(() => process.reallyExit(0), 100);'),
      code: 1, says: /# .*a\.test\.js ended before it ran out of work/ },
    // A test that starts a child which never ends, and never ends itself.
    { name: "hangs", seconds: 3,
      files: one(`test("x", () => { require("node:child_process").spawn("/bin/sleep", ["${nap}"], { stdio: "ignore" }); ` +
        'return new Promise(() => { setInterval(() => {}, 1000); }); });'),
      code: 1, says: /had not ended after 3 s: they, their browsers and their servers were ended/ },
  ];
  for (const c of cases) {
    const folder = browser.tempFolder("runner");
    t.after(folder.remove);
    for (const [file, body] of Object.entries(c.files)) {
      fs.writeFileSync(path.join(folder.dir, file), `const test = require("node:test");\n${body}\n`);
    }
    // Run as ctest runs it, not as a test of this run, with CI set or not
    // as the case says.
    const env = { ...process.env };
    delete env.NODE_TEST_CONTEXT;
    if (c.ci) env.CI = "true";
    else delete env.CI;
    const child = spawn(process.execPath, [runner, String(c.seconds || 120), folder.dir],
      { stdio: ["ignore", "pipe", "pipe"], env });
    let out = "";
    child.stdout.on("data", (d) => { out += d; });
    child.stderr.on("data", (d) => { out += d; });
    const code = await new Promise((r) => child.on("exit", r));
    assert.equal(code, c.code, `${c.name}: ${out}`);
    assert.match(out, c.says, `${c.name}: ${out}`);
    if (c.name === "hangs") {
      // No sleep of the ended test is left running.
      const left = fs.readdirSync("/proc").filter((p) => /^\d+$/.test(p)).filter((p) => {
        try {
          return fs.readFileSync(`/proc/${p}/cmdline`, "utf8") === `/bin/sleep\u0000${nap}\u0000`;
        } catch (e) {
          return false;
        }
      });
      assert.deepEqual(left, [], "the hung test's child was ended");
    }
  }
});
