// node's test runner for ctest, with a deadline:
//   node run_node_tests.js SECONDS PATH...
// Runs `node --test` on the paths, passing its TAP output through, and exits
// 0 when every test ran and passed; 77 when none failed but some were skipped
// or are marked todo (ctest then lists the run as skipped, not passed:
// SKIP_RETURN_CODE); 1 when one failed, and when the run proved nothing:
// no test ran, a test file ran none, a file ended (process.exit(0), say)
// before tests it had begun had finished, a file ended otherwise than by
// running out of work (process.exit() at any time, even with exit code 0, or
// a signal: a test it would have registered later never ran), or a test
// marked todo failed.
// Where the environment variable CI is set (to anything but "", "0" or
// "false"), a skipped or todo test fails the run too: there every tool is
// installed, and every test must run. After SECONDS a runner that has not
// ended is ended with everything it started (the test files, their browsers
// and servers), and the last lines say so.
//
// What each test did is read from node_test_events.js, a reporter that
// writes the events of the run to a file of ours, rather than from the TAP
// text, which a test's own output could imitate; how each test file ended,
// from node_test_exits.js, loaded into each test file's process.
"use strict";
const { spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

const [seconds, ...paths] = process.argv.slice(2);
const limit = Number(seconds);
if (!(limit > 0) || !paths.length) {
  console.error("usage: node run_node_tests.js SECONDS PATH...");
  process.exit(2);
}

// Every process below `root`, read from /proc; those that started others
// come before them.
function descendants(root) {
  const children = new Map();
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${entry}/stat`, "utf8");
    } catch (e) {
      continue;  // ended meanwhile
    }
    // "pid (name) state ppid ...": the name may hold spaces and brackets.
    const ppid = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
    if (!children.has(ppid)) children.set(ppid, []);
    children.get(ppid).push(Number(entry));
  }
  const found = [];
  for (let i = -1, at = root; i < found.length; at = found[++i]) {
    for (const c of children.get(at) || []) found.push(c);
  }
  return found;
}

// Set as browser.js's missingToolFails() reads it.
function ciSet() {
  const ci = (process.env.CI || "").trim().toLowerCase();
  return ci !== "" && ci !== "0" && ci !== "false";
}

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "olvanta-node-tests-"));
const eventsFile = path.join(scratch, "events.jsonl");
const exitsFile = path.join(scratch, "exits.jsonl");
const runner = spawn(process.execPath, [
  // node hands --require on to the processes of the test files.
  "--require", path.join(__dirname, "node_test_exits.js"),
  "--test",
  "--test-reporter=tap", "--test-reporter-destination=stdout",
  `--test-reporter=${path.join(__dirname, "node_test_events.js")}`, `--test-reporter-destination=${eventsFile}`,
  ...paths,
], { stdio: ["ignore", "inherit", "inherit"], env: { ...process.env, OLVANTA_NODE_TEST_EXITS: exitsFile } });

let overtime = false;
const timer = setTimeout(() => {
  overtime = true;
  // Found before any is ended: an ended parent's children would move away.
  const all = [runner.pid, ...descendants(runner.pid)];
  for (const pid of all) {
    try {
      process.kill(pid, "SIGKILL");
    } catch (e) {
      // ended meanwhile
    }
  }
}, limit * 1000);

// The lines of JSON written to `file`: as many as were written whole.
function readLines(file) {
  let text = "";
  try {
    text = fs.readFileSync(file, "utf8");
  } catch (e) {
    // none written
  }
  const lines = [];
  for (const line of text.split("\n")) {
    try {
      if (line) lines.push(JSON.parse(line));
    } catch (e) {
      // the last line, cut short by an ended run
    }
  }
  return lines;
}

// What the run's events and the test files' ends say: lines for each fault
// that fails the run, and the numbers of skipped and todo tests.
function judge(events, exits) {
  const key = (e) => JSON.stringify([e.nesting, e.file, e.line, e.column, e.name]);
  // node reports each test file as a test of the run, named by its path,
  // at its first line (the file being that path resolved): one that passes
  // is reported only when none of its own tests were.
  const isFile = (e) => e.nesting === 0 && e.line === 1 && e.column === 1 && typeof e.name === "string" &&
    path.resolve(e.name) === e.file;
  const fileKeys = new Set();
  // Tests queued and not yet completed, each with how many of it.
  const open = new Map();
  let ran = 0, skipped = 0, todo = 0, todoFailed = 0;
  const empty = [];
  for (const e of events) {
    const k = key(e);
    if (e.type === "test:enqueue") {
      if (isFile(e)) fileKeys.add(k);
      open.set(k, (open.get(k) || 0) + 1);
    } else if (e.type === "test:complete") {
      if (open.get(k) > 1) open.set(k, open.get(k) - 1);
      else open.delete(k);
    } else if (fileKeys.has(k)) {
      if (e.type === "test:pass") empty.push(e.file);
    } else {
      ran++;
      if (e.skip) skipped++;
      if (e.todo) todo++;
      if (e.todo && e.type === "test:fail") todoFailed++;
    }
  }
  const faults = [];
  if (!ran) faults.push("no test ran");
  for (const file of empty) faults.push(`${file} ran no test`);
  const unfinished = [...open.keys()].filter((k) => !fileKeys.has(k)).map((k) => JSON.parse(k));
  if (unfinished.length) {
    faults.push(`${unfinished.length} node tests did not finish: their file ended before them:\n` +
      unfinished.map(([, file, line, , name]) => `#   ${name} (${file}:${line})`).join("\n"));
  }
  // Every test file the events name started with the exit watch loaded,
  // and every one that started ran out of work.
  const started = new Set(exits.filter((x) => x.started).map((x) => x.file));
  const ended = new Set(exits.filter((x) => x.ended).map((x) => x.file));
  const named = new Set(events.map((e) => e.file).filter((f) => typeof f === "string"));
  for (const file of [...named].filter((f) => !started.has(f)).sort()) {
    faults.push(`${file} did not say how it ended: node_test_exits.js was not loaded into it`);
  }
  for (const file of [...started].filter((f) => !ended.has(f)).sort()) {
    faults.push(`${file} ended before it ran out of work (a process.exit(), even with exit code 0, or a signal): ` +
      "a test it would have registered later never ran");
  }
  if (todoFailed) faults.push(`${todoFailed} node tests marked todo failed (see "# TODO" above)`);
  return { faults, skipped, todo };
}

function end(code) {
  fs.rmSync(scratch, { recursive: true, force: true });
  process.exit(code);
}

runner.on("exit", (code, signal) => {
  clearTimeout(timer);
  if (overtime) {
    console.log(`\n# the node tests had not ended after ${limit} s: they, their browsers and their servers ` +
      "were ended; the lines above show how far they came");
    end(1);
  }
  const { faults, skipped, todo } = judge(readLines(eventsFile), readLines(exitsFile));
  if (code !== 0) faults.unshift(`node's test runner ended with ${signal || "exit code " + code}`);
  if (faults.length) {
    console.log("\n" + faults.map((f) => `# ${f}`).join("\n"));
    end(1);
  }
  if ((skipped || todo) && ciSet()) {
    console.log(`\n# ${skipped} node tests were skipped and ${todo} marked todo; CI is set: every test ` +
      'must run and pass (see "# SKIP" and "# TODO" above)');
    end(1);
  }
  if (skipped || todo) {
    const parts = [];
    if (skipped) parts.push(`# ${skipped} node tests were skipped (see "# SKIP" above)`);
    if (todo) parts.push(`# ${todo} node tests are marked todo (see "# TODO" above)`);
    console.log("\n" + parts.join("\n"));
    end(77);
  }
  end(0);
});
