#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/base/SafePath.h"
#include "support/TestEnv.h"

namespace {

TEST(SafePath, RefusesNamesThatLeaveTheirFolder) {
  const struct {
    const char* name;
    bool safe;
  } cases[] = {
      {"map.swf", true},
      {"modules/standard.swf", true},
      {"files/my picture.png", true},
      {"icons/standard/dot_red.swf", true},
      {"worldcountries", true},
      {"", false},
      {"/etc/passwd", false},
      {"../../etc/passwd", false},
      {"files/../../x", false},
      {"..", false},
      {".", false},
      {"./map.swf", false},
      {"C:\\Windows\\x", false},
      {"C:x", false},
      {"c:/x", false},
      {"files\\..\\..\\x", false},
      {"\\\\server\\share", false},
      {"//host/x", false},
      {"a//b", false},
      {"files/a:b", false},
      {"line\nbreak", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsSafeRelativePath(QString::fromUtf8(c.name)), c.safe) << c.name;
  EXPECT_TRUE(IsSafeFileName(QStringLiteral("usa")));
  EXPECT_FALSE(IsSafeFileName(QStringLiteral("usa/x")));
  EXPECT_EQ(ConfinedPath(QStringLiteral("/p/"), QStringLiteral("a/b")), QStringLiteral("/p/a/b"));
  EXPECT_EQ(ConfinedPath(QStringLiteral("/p/"), QStringLiteral("../b")), QString());
}

TEST(SafePath, InsideFolderResolvesSymbolicLinks) {
  const QString base = testenv::MakeDir(QStringLiteral("inside"));
  const QString outside = testenv::MakeDir(QStringLiteral("outside"));
  QDir().mkpath(base + QStringLiteral("/work/sub"));
  ASSERT_TRUE(QFile::link(outside, base + QStringLiteral("/work/escape")));
  const QString work = base + QStringLiteral("/work/");
  EXPECT_TRUE(IsInsideFolder(work + QStringLiteral("sub/file.txt"), work));
  EXPECT_TRUE(IsInsideFolder(work + QStringLiteral("new/dir/file.txt"), work));
  EXPECT_FALSE(IsInsideFolder(work + QStringLiteral("escape/file.txt"), work));
  EXPECT_FALSE(IsInsideFolder(work + QStringLiteral("../file.txt"), work));
  EXPECT_FALSE(IsInsideFolder(work, work));
  EXPECT_TRUE(IsInsideFolder(work, work, true));
  EXPECT_FALSE(IsInsideFolder(base + QStringLiteral("/workshop/x"), work));
}

}  // namespace
