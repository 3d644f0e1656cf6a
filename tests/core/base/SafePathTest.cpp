/*
 * Checks the rules that keep a path within a given folder, in two steps. Names are first judged as
 * they are spelled, with no files made for them, and a refused name yields an empty path when it
 * is joined to its folder. Whole paths are then judged against real folders and symbolic links,
 * because spelling alone cannot tell where a link leads. The link tests build their folders before
 * asking, since the answers depend on what is on disk.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/base/SafePath.h"
#include "support/TestEnv.h"

namespace {

// A name is refused for its form, even where it would lead to a harmless place: "./map.swf" and
// "a//b" stay in the folder but are not accepted. Backslashes, colons and drive letters are
// refused on every platform, although Linux allows them in file names. In "files/../../x" one step
// down and two up end above the folder.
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
  // A file name is a single part, so a slash that a relative path may contain is refused here.
  EXPECT_TRUE(IsSafeFileName(QStringLiteral("usa")));
  EXPECT_FALSE(IsSafeFileName(QStringLiteral("usa/x")));
  // The folder already ends in a slash and the name is appended to it. A refused name gives an
  // empty string, which callers can test for.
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
  // Neither new nor dir exists, yet the path is judged, so a target can be checked before its
  // folders are made.
  EXPECT_TRUE(IsInsideFolder(work + QStringLiteral("new/dir/file.txt"), work));
  EXPECT_FALSE(IsInsideFolder(work + QStringLiteral("escape/file.txt"), work));
  EXPECT_FALSE(IsInsideFolder(work + QStringLiteral("../file.txt"), work));
  // The folder does not count as inside itself unless the third argument allows it.
  EXPECT_FALSE(IsInsideFolder(work, work));
  EXPECT_TRUE(IsInsideFolder(work, work, true));
  // The names work and workshop begin alike; comparing the text without the closing slash would
  // wrongly take one for the other.
  EXPECT_FALSE(IsInsideFolder(base + QStringLiteral("/workshop/x"), work));
}

// Links anywhere below the folder, or in the folder's own name, are followed
// to where they lead; a path through a file or a dangling link stays where it
// is spelled.
TEST(SafePath, InsideFolderFollowsLinksAtEveryDepth) {
  const QString base = testenv::MakeDir(QStringLiteral("depth")) + QLatin1Char('/');
  const QString outside = testenv::MakeDir(QStringLiteral("depth-outside")) + QLatin1Char('/');
  const QString work = base + QStringLiteral("work/");
  QDir().mkpath(work + QStringLiteral("a/b"));
  testenv::WriteBytes(work + QStringLiteral("a/file.txt"), "x");
  testenv::WriteBytes(outside + QStringLiteral("secret.txt"), "secret");
  ASSERT_TRUE(QFile::link(outside, work + QStringLiteral("a/b/deep-escape")));
  ASSERT_TRUE(QFile::link(outside + QStringLiteral("secret.txt"), work + QStringLiteral("a/file-escape.txt")));
  // Four links lead to folders of this same tree: alias to a/b, self back to work, up to the
  // folder above work, and work-link from beside it. Two of them form loops, so a check that
  // walked the tree instead of the path would not end.
  ASSERT_TRUE(QFile::link(work + QStringLiteral("a/b"), work + QStringLiteral("alias")));
  ASSERT_TRUE(QFile::link(work, work + QStringLiteral("a/self")));
  ASSERT_TRUE(QFile::link(base, work + QStringLiteral("a/up")));
  ASSERT_TRUE(QFile::link(base + QStringLiteral("nowhere"), work + QStringLiteral("a/dangling")));
  ASSERT_TRUE(QFile::link(work, base + QStringLiteral("work-link")));
  // The alias row resolves to work/a/b/new.txt and is inside. The path a/up/work/a/file.txt leaves
  // the folder and comes back, so it is inside, while a/up/outside.txt ends beside work and is
  // not. The work-link rows use the link as the path, as the folder and as both, so the two sides
  // must be resolved before they are compared.
  const struct {
    QString path;
    QString folder;
    bool inside;
  } cases[] = {
      {work + QStringLiteral("a/b/deep-escape/secret.txt"), work, false},
      {work + QStringLiteral("a/b/deep-escape"), work, false},
      {work + QStringLiteral("a/file-escape.txt"), work, false},
      {work + QStringLiteral("alias/new.txt"), work, true},
      {work + QStringLiteral("a/self/a/file.txt"), work, true},
      {work + QStringLiteral("a/self"), work, false},  // the folder itself
      {work + QStringLiteral("a/up/work/a/file.txt"), work, true},
      {work + QStringLiteral("a/up/outside.txt"), work, false},
      {work + QStringLiteral("a/file.txt/below"), work, true},
      {work + QStringLiteral("a/dangling"), work, true},
      {work + QStringLiteral("a/./b/../file.txt"), work, true},
      {base + QStringLiteral("work-link/a/file.txt"), work, true},
      {work + QStringLiteral("a/file.txt"), base + QStringLiteral("work-link"), true},
      {base + QStringLiteral("work-link/a/b/deep-escape/secret.txt"), base + QStringLiteral("work-link"), false},
      {outside + QStringLiteral("secret.txt"), work, false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsInsideFolder(c.path, c.folder), c.inside) << qPrintable(c.path);
}

}  // namespace
