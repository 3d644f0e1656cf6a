#pragma once
// The programs some tests drive: a browser, node, Xvfb, python's FTP server.
// Where one is missing, a test skips on a developer's machine (ctest lists it
// as skipped) and fails under CI, where every one must be there: the test
// command sets CI, and scripts/deps.sh installs them all. A tool that is
// installed but does not work is a failure everywhere.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QString>

#include <string>

namespace testtools {

// True where the environment variable CI is set to anything but "", "0" or
// "false": a missing tool then fails the test.
bool MissingToolFails();
// What the test says of a missing `tool`.
std::string MissingText(const QString& tool);
// The full path of `program` on PATH, or empty.
QString Find(const QString& program);
// A failure of the test that runs, saying `text`: for a helper (a test
// server) that could not start. Nothing outside a test (in a benchmark).
void FailRunningTest(const QString& text);

}  // namespace testtools

// Ends the test when `found` is false, naming `tool`: a failure under CI, a
// skip elsewhere.
#define OLVANTA_REQUIRE_TOOL(found, tool)                                         \
  do {                                                                            \
    if (!(found)) {                                                               \
      if (::testtools::MissingToolFails()) FAIL() << ::testtools::MissingText(tool); \
      GTEST_SKIP() << ::testtools::MissingText(tool);                             \
    }                                                                             \
  } while (false)

// Ends the test unless it runs as root, who alone gives files to other users
// and groups and runs a child as any user (AsOrdinaryUser.h): CI runs the
// tests as root, so there it fails, elsewhere it skips.
#define OLVANTA_REQUIRE_ROOT()                                                                     \
  do {                                                                                             \
    if (::geteuid() != 0) {                                                                        \
      if (::testtools::MissingToolFails()) FAIL() << "CI runs the tests as root; this does not";   \
      GTEST_SKIP() << "only root gives files to other users and groups";                          \
    }                                                                                              \
  } while (false)
