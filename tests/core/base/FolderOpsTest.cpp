#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

#include "core/base/FolderOps.h"
#include "support/FileSizeLimit.h"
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

TEST(FolderOps, CopyFileUnsyncedReplacesWholeOrNotAtAll) {
  const QString dir = testenv::MakeDir(QStringLiteral("quickcopy")) + QLatin1Char('/');
  const QString outside = testenv::MakeDir(QStringLiteral("quickcopy-outside")) + QStringLiteral("/kept.txt");
  const QByteArray big(200 * 1024, 'b');
  testenv::WriteBytes(dir + QStringLiteral("small.txt"), "new");
  testenv::WriteBytes(dir + QStringLiteral("big.bin"), big);
  const QString small = dir + QStringLiteral("small.txt");
  const QString bigFile = dir + QStringLiteral("big.bin");
  enum TTarget { kNone, kOld, kOldPrivate, kFolder, kLinkOutside, kLinkFolder };
  const struct {
    const char* name;
    QString from;
    TTarget target;
    qint64 sizeLimit;  // 0: none; else the stand-in for a full disk
    bool copied;
  } cases[] = {
      {"new.txt", small, kNone, 0, true},
      {"replaced.txt", small, kOld, 0, true},
      {"private.txt", small, kOldPrivate, 0, true},
      {"linked.txt", small, kLinkOutside, 0, true},
      {"missing-source.txt", dir + QStringLiteral("missing"), kOld, 0, false},
      {"folder.txt", small, kFolder, 0, false},
      {"folder-link.txt", small, kLinkFolder, 0, false},  // a link to a folder stands for it
      {"no-folder/x.txt", small, kNone, 0, false},
      {"full.bin", bigFile, kOld, 64 * 1024, false},
      {"full-new.bin", bigFile, kNone, 64 * 1024, false},
      // The kernel copies only within a file system; this one goes through a buffer.
      {"other-file-system.txt", QStringLiteral("/proc/version"), kOld, 0, true},
  };
  constexpr QFileDevice::Permissions kPrivate = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  for (const auto& c : cases) {
    const QString to = dir + QLatin1String(c.name);
    if (c.target == kOld || c.target == kOldPrivate) testenv::WriteBytes(to, "old");
    if (c.target == kOldPrivate) {
      ASSERT_TRUE(QFile::setPermissions(to, kPrivate));
    }
    if (c.target == kFolder) QDir().mkpath(to);
    if (c.target == kLinkOutside) {
      testenv::WriteBytes(outside, "outside");
      ASSERT_TRUE(QFile::link(outside, to));
    }
    if (c.target == kLinkFolder) {
      ASSERT_TRUE(QFile::link(QFileInfo(outside).absolutePath(), to));
    }
    const QStringList before = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    {
      std::optional<TFileSizeLimit> limit;
      if (c.sizeLimit) {
        limit.emplace(c.sizeLimit);
        ASSERT_TRUE(limit->Applied());
      }
      EXPECT_EQ(CopyFileUnsynced(c.from, to), c.copied) << c.name;
    }
    if (c.copied) {
      EXPECT_FALSE(testenv::ReadBytes(to).isEmpty()) << c.name;
      EXPECT_EQ(testenv::ReadBytes(to), testenv::ReadBytes(c.from)) << c.name;
      EXPECT_FALSE(QFileInfo(to).isSymLink()) << c.name;
    } else if (c.target == kOld) {
      EXPECT_EQ(testenv::ReadBytes(to), QByteArray("old")) << c.name;
    } else if (c.target == kNone) {
      EXPECT_FALSE(QFileInfo::exists(to)) << c.name;
    }
    if (c.target == kOldPrivate) {
      EXPECT_EQ(QFile::permissions(to) & 0x7077, kPrivate) << c.name;
    }
    if (c.target == kLinkOutside) {
      EXPECT_EQ(testenv::ReadBytes(outside), QByteArray("outside")) << c.name;
    }
    if (c.target == kLinkFolder) {
      EXPECT_TRUE(QFileInfo(to).isSymLink()) << c.name;
    }
    // No temporary file is left beside it, whatever the outcome.
    QStringList after = QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (c.copied && c.target == kNone) after.removeOne(QLatin1String(c.name));
    EXPECT_EQ(after, before) << c.name;
  }
}

}  // namespace
