// Loaded (--require) by run_node_tests.js into every test file's process: it
// writes to the file named by OLVANTA_NODE_TEST_EXITS, one JSON object a
// line, that the file started and, when it did, that it ended by running out
// of work. A file that ends any other way (process.exit(), even exit code 0,
// a signal, process.reallyExit) writes no end: tests it would still have
// registered, from a timer say, never ran, and no report of node's shows it.
"use strict";
const fs = require("node:fs");

const log = process.env.OLVANTA_NODE_TEST_EXITS;
// Only in the processes node's runner starts for the test files, not in the
// runner itself nor in the programs a test starts.
if (log && /^child/.test(process.env.NODE_TEST_CONTEXT || "")) {
  const file = process.argv[1];
  const write = (what) => fs.appendFileSync(log, JSON.stringify({ file, ...what }) + "\n");
  write({ started: true });

  // "beforeExit" comes only when the event loop has run dry; an exit asked
  // for comes without it, or after it when a listener gave the loop more.
  let drained = false;
  let exitAsked = false;
  process.on("beforeExit", () => {
    drained = true;
  });
  const exit = process.exit;
  process.exit = function (...args) {
    exitAsked = true;
    return exit.apply(this, args);
  };
  process.on("exit", (code) => {
    if (drained && !exitAsked) write({ ended: true, code });
  });
}
