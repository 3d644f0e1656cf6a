#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <functional>

#include "core/base/AtomicFile.h"
#include "platform/base/FaultPoint.h"
#include "support/TestEnv.h"

namespace {

// The clean-up of leftovers locks a leftover, then removes it only while it
// is still the file at its name: a write that put its own file there in the
// meantime keeps it. Whether it is asked to remove one file or every
// leftover of a folder.
TEST(WriteLeftovers, TheCleanUpRemovesOnlyTheFileItLocked) {
  const QString folder = testenv::MakeDir(QStringLiteral("leftovers")) + QLatin1Char('/');
  const QString leftover = folder + QStringLiteral(".doc.xml.olvanta-tmp-Killed");
  const QString newer = folder + QStringLiteral("newer");
  const struct {
    const char* label;
    std::function<int()> cleanUp;  // how many it removed
  } cases[] = {
      {"the one file", [&] { return RemoveWriteLeftover(leftover) ? 1 : 0; }},
      {"the folder", [&] { return RemoveWriteLeftovers(folder, false); }},
      {"the file's in the folder", [&] { return RemoveWriteLeftovers(folder, false, QStringLiteral("doc.xml")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(testenv::WriteBytes(leftover, "killed"));
    ASSERT_TRUE(testenv::WriteBytes(newer, "a running write's"));
    int reached = 0;
    SetFaultHandler([&](TFaultPoint point, const QByteArray& name) {
      if (point != TFaultPoint::LeftoverLocked) return;
      ++reached;
      EXPECT_EQ(name, QFile::encodeName(QFileInfo(leftover).fileName()));
      // Another write's file takes the name the clean-up locked.
      EXPECT_EQ(std::rename(QFile::encodeName(newer).constData(), QFile::encodeName(leftover).constData()), 0);
    });
    const int removed = c.cleanUp();
    SetFaultHandler({});
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(testenv::ReadBytes(leftover), QByteArray("a running write's"));
    // Once it is no one's, it goes.
    EXPECT_EQ(c.cleanUp(), 1);
    EXPECT_FALSE(QFileInfo::exists(leftover));
  }
}

}  // namespace
