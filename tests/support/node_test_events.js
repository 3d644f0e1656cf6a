// A reporter for node's test runner (--test-reporter) that writes, one JSON
// object a line, what run_node_tests.js needs of each test's events to judge
// the run: when a test was queued and completed, and how it ended.
"use strict";

const KEPT = new Set(["test:enqueue", "test:complete", "test:pass", "test:fail"]);

module.exports = async function* nodeTestEvents(source) {
  for await (const { type, data } of source) {
    if (!KEPT.has(type)) continue;
    yield JSON.stringify({
      type,
      nesting: data.nesting,
      name: data.name,
      file: data.file,
      line: data.line,
      column: data.column,
      skip: data.skip !== undefined,
      todo: data.todo !== undefined,
    }) + "\n";
  }
};
