// How both programs start the web engine for the administrator: the
// engine's sandbox is turned off for root, unless the user has chosen
// already, and kept for everyone else.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

#include <optional>

#include "platform/base/EngineSandbox.h"

namespace {

// The variable as it was, put back when the test ends (the tests set it).
class TSavedVariable {
 public:
  explicit TSavedVariable(const char* name) : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), was_(qgetenv(name)) {}
  ~TSavedVariable() {
    if (wasSet_)
      qputenv(name_, was_);
    else
      qunsetenv(name_);
  }

 private:
  const char* name_;
  bool wasSet_;
  QByteArray was_;
};

TEST(EngineSandbox, TurnedOffForRootUnlessChosenAlready) {
  const TSavedVariable saved(kEngineSandboxVariable);
  const struct {
    const char* what;
    uid_t user;
    std::optional<QByteArray> before;  // none: not set
    std::optional<QByteArray> after;
  } cases[] = {
      {"root, nothing chosen", 0, std::nullopt, QByteArray("1")},
      {"root, turned off already", 0, QByteArray("1"), QByteArray("1")},
      {"root, another value chosen", 0, QByteArray("0"), QByteArray("0")},
      {"root, set empty", 0, QByteArray(""), QByteArray("")},
      {"a user", 1000, std::nullopt, std::nullopt},
      {"a user who turned it off", 1000, QByteArray("1"), QByteArray("1")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.before)
      qputenv(kEngineSandboxVariable, *c.before);
    else
      qunsetenv(kEngineSandboxVariable);
    TurnOffEngineSandboxForRoot(c.user);
    EXPECT_EQ(qEnvironmentVariableIsSet(kEngineSandboxVariable), c.after.has_value());
    if (c.after) {
      EXPECT_EQ(qgetenv(kEngineSandboxVariable), *c.after);
    }
  }
}

}  // namespace
