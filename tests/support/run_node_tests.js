// node's test runner for ctest, with a deadline:
//   node run_node_tests.js SECONDS PATH...
// Runs `node --test` on the paths, passing its TAP output through, and exits
// 0 when every test passed; 77 when none failed but some were skipped (ctest
// then lists the run as skipped, not passed: SKIP_RETURN_CODE); 1 when one
// failed, or when the runner had not ended after SECONDS: it and everything
// it started (the test files, their browsers and servers) are then ended,
// and the last lines say so.
"use strict";
const { spawn } = require("node:child_process");
const fs = require("node:fs");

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

const runner = spawn(process.execPath, ["--test", "--test-reporter=tap", ...paths],
  { stdio: ["ignore", "pipe", "inherit"] });
const summary = {};
let rest = "";
runner.stdout.on("data", (chunk) => {
  process.stdout.write(chunk);
  const lines = (rest + chunk).split("\n");
  rest = lines.pop();
  for (const line of lines) {
    const m = /^# (pass|fail|cancelled|skipped|todo) (\d+)$/.exec(line);
    if (m) summary[m[1]] = Number(m[2]);
  }
});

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

runner.on("exit", (code, signal) => {
  clearTimeout(timer);
  if (overtime) {
    console.log(`\n# the node tests had not ended after ${limit} s: they, their browsers and their servers ` +
      "were ended; the lines above show how far they came");
    process.exit(1);
  }
  if (code !== 0) {
    console.log(`\n# node's test runner ended with ${signal || "exit code " + code}`);
    process.exit(1);
  }
  if (summary.skipped > 0) {
    console.log(`\n# ${summary.skipped} node tests were skipped (see "# SKIP" above)`);
    process.exit(77);
  }
  process.exit(0);
});
