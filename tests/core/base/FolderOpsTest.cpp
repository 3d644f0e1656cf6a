#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/base/FolderOps.h"
#include "support/TestEnv.h"
#include "support/ZipFixture.h"

namespace {

QString Tree() {
  const QString root = testenv::MakeDir(QStringLiteral("tree")) + QLatin1Char('/');
  testenv::WriteBytes(root + QStringLiteral("b.txt"), "b");
  testenv::WriteBytes(root + QStringLiteral("a/x.swf"), "x");
  testenv::WriteBytes(root + QStringLiteral("a/deeper/y.swf"), "y");
  QDir().mkpath(root + QStringLiteral("empty"));
  return root;
}

TEST(FolderOps, ListFolderTreeMarksFoldersAndRecursesOnRequest) {
  const QString root = Tree();
  const QString outside = testenv::MakeDir(QStringLiteral("outside"));
  testenv::WriteBytes(outside + QStringLiteral("/secret.txt"), "s");
  QFile::link(outside, root + QStringLiteral("link"));
  QStringList flat{QStringLiteral("kept")};
  ListFolderTree(root, flat, false);
  EXPECT_EQ(flat, (QStringList{QStringLiteral("kept"), root + QStringLiteral("a/"),
                               root + QStringLiteral("b.txt"), root + QStringLiteral("empty/")}));
  QStringList deep;
  ListFolderTree(root.chopped(1), deep, true);
  EXPECT_EQ(deep, (QStringList{root + QStringLiteral("a/"), root + QStringLiteral("a/deeper/"),
                               root + QStringLiteral("a/deeper/y.swf"), root + QStringLiteral("a/x.swf"),
                               root + QStringLiteral("b.txt"), root + QStringLiteral("empty/")}));
}

TEST(FolderOps, CopyFolderTreeReplacesFilesAndKeepsTheTargetsOwn) {
  const QString source = Tree();
  const QString target = testenv::MakeDir(QStringLiteral("target")) + QLatin1Char('/');
  testenv::WriteBytes(target + QStringLiteral("a/x.swf"), "older x");
  testenv::WriteBytes(target + QStringLiteral("own.txt"), "own");
  EXPECT_TRUE(CopyFolderTree(source.chopped(1), target));
  const QMap<QString, QByteArray> expected{{QStringLiteral("a/"), ""},
                                           {QStringLiteral("a/deeper/"), ""},
                                           {QStringLiteral("a/deeper/y.swf"), "y"},
                                           {QStringLiteral("a/x.swf"), "x"},
                                           {QStringLiteral("b.txt"), "b"},
                                           {QStringLiteral("empty/"), ""},
                                           {QStringLiteral("own.txt"), "own"}};
  EXPECT_EQ(zipfixture::Snapshot(target), expected);
  EXPECT_FALSE(CopyFolderTree(source + QStringLiteral("missing"), target));
}

TEST(FolderOps, FindFileInFolderIgnoresLetterCasePreferringTheExactName) {
  const QString root = Tree();
  testenv::WriteBytes(root + QStringLiteral("Project.XML"), "p");
  const struct {
    const char* pattern;
    QString found;
  } cases[] = {
      {"b.txt", root + QStringLiteral("b.txt")},
      {"project.xml", root + QStringLiteral("Project.XML")},
      {"*.txt", root + QStringLiteral("b.txt")},
      {"a", root + QStringLiteral("a")},
      {"missing.xml", QString()},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FindFileInFolder(root, QLatin1String(c.pattern)), c.found) << c.pattern;
  testenv::WriteBytes(root + QStringLiteral("project.xml"), "exact");
  EXPECT_EQ(FindFileInFolder(root, QStringLiteral("project.xml")), root + QStringLiteral("project.xml"));
  EXPECT_EQ(FindFileInFolder(root + QStringLiteral("nowhere/"), QStringLiteral("*")), QString());
}

TEST(FolderOps, CopyFileReplacingLeavesTheTargetWholeOnFailure) {
  const QString dir = testenv::MakeDir(QStringLiteral("copy")) + QLatin1Char('/');
  testenv::WriteBytes(dir + QStringLiteral("to.txt"), "old");
  EXPECT_FALSE(CopyFileReplacing(dir + QStringLiteral("missing.txt"), dir + QStringLiteral("to.txt")));
  EXPECT_EQ(testenv::ReadBytes(dir + QStringLiteral("to.txt")), QByteArray("old"));
  testenv::WriteBytes(dir + QStringLiteral("from.txt"), "new");
  EXPECT_TRUE(CopyFileReplacing(dir + QStringLiteral("from.txt"), dir + QStringLiteral("to.txt")));
  EXPECT_EQ(testenv::ReadBytes(dir + QStringLiteral("to.txt")), QByteArray("new"));
  EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden),
            (QStringList{QStringLiteral("from.txt"), QStringLiteral("to.txt")}));
}

}  // namespace
