#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <barrier>
#include <cerrno>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "core/base/FolderOps.h"
#include "support/FileSizeLimit.h"
#include "support/ScopedUmask.h"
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

QStringList EntriesOf(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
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

// Both copies of a tree, the durable one and the one for scratch copies,
// copy every file and folder, replace files and keep what only the target
// has; links in the source are neither followed nor copied.
TEST(FolderOps, CopyFolderTreeReplacesFilesAndKeepsTheTargetsOwn) {
  const QString source = Tree();
  const QString outside = testenv::MakeDir(QStringLiteral("outside"));
  testenv::WriteBytes(outside + QStringLiteral("/secret.txt"), "s");
  ASSERT_TRUE(QFile::link(outside, source + QStringLiteral("linked folder")));
  ASSERT_TRUE(QFile::link(outside + QStringLiteral("/secret.txt"), source + QStringLiteral("a/linked.txt")));
  const struct {
    const char* label;
    bool (*copy)(const QString&, const QString&);
  } cases[] = {{"durable", [](const QString& from, const QString& to) { return CopyFolderTree(from, to); }},
               {"unsynced", CopyFolderTreeUnsynced}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const QString target = testenv::MakeDir(QStringLiteral("target-") + QLatin1String(c.label)) + QLatin1Char('/');
    testenv::WriteBytes(target + QStringLiteral("a/x.swf"), "older x");
    testenv::WriteBytes(target + QStringLiteral("own.txt"), "own");
    EXPECT_TRUE(c.copy(source.chopped(1), target));
    const QMap<QString, QByteArray> expected{{QStringLiteral("a/"), ""},
                                             {QStringLiteral("a/deeper/"), ""},
                                             {QStringLiteral("a/deeper/y.swf"), "y"},
                                             {QStringLiteral("a/x.swf"), "x"},
                                             {QStringLiteral("b.txt"), "b"},
                                             {QStringLiteral("empty/"), ""},
                                             {QStringLiteral("own.txt"), "own"}};
    EXPECT_EQ(zipfixture::Snapshot(target), expected);
    EXPECT_FALSE(c.copy(source + QStringLiteral("missing"), target + QStringLiteral("more")));
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("more")));
  }
}

// The scratch copy of a tree replaces a link standing at a file's name
// rather than writing through it, and copies nothing into a link where a
// folder should be: both lead out of the target.
TEST(FolderOps, CopyFolderTreeUnsyncedNeverWritesThroughALink) {
  const QString source = Tree();
  const QString target = testenv::MakeDir(QStringLiteral("target")) + QLatin1Char('/');
  const QString outside = testenv::MakeDir(QStringLiteral("outside")) + QLatin1Char('/');
  testenv::WriteBytes(outside + QStringLiteral("b.txt"), "outside b");
  ASSERT_TRUE(QFile::link(outside + QStringLiteral("b.txt"), target + QStringLiteral("b.txt")));
  ASSERT_TRUE(QFile::link(outside.chopped(1), target + QStringLiteral("a")));
  EXPECT_FALSE(CopyFolderTreeUnsynced(source, target));
  EXPECT_EQ(testenv::ReadBytes(target + QStringLiteral("b.txt")), QByteArray("b"));
  EXPECT_FALSE(QFileInfo(target + QStringLiteral("b.txt")).isSymLink());
  EXPECT_TRUE(QFileInfo(target + QStringLiteral("a")).isSymLink());
  EXPECT_EQ(zipfixture::Snapshot(outside), (QMap<QString, QByteArray>{{QStringLiteral("b.txt"), "outside b"}}));
  EXPECT_TRUE(QFileInfo(target + QStringLiteral("empty")).isDir());
}

// Bytes written without waiting for the disk replace the file whole or not
// at all, and replace a link at the name rather than writing through it.
TEST(FolderOps, WriteFileUnsyncedReplacesWholeOrNotAtAll) {
  const QString dir = testenv::MakeDir(QStringLiteral("unsynced")) + QLatin1Char('/');
  const QString outside = testenv::MakeDir(QStringLiteral("unsynced-outside")) + QStringLiteral("/kept.txt");
  const QByteArray big(200 * 1024, 'b');
  enum TTarget { kNone, kOld, kFolder, kLink };
  const struct {
    const char* name;
    QByteArray bytes;
    TTarget target;
    qint64 sizeLimit;  // 0: none; else the stand-in for a full disk
    bool written;
  } cases[] = {
      {"new.txt", "new", kNone, 0, true},
      {"replaced.txt", "new", kOld, 0, true},
      {"empty.txt", "", kOld, 0, true},
      {"linked.txt", "new", kLink, 0, true},
      {"folder.txt", "new", kFolder, 0, false},
      {"no-folder/x.txt", "new", kNone, 0, false},
      {"full.bin", big, kOld, 64 * 1024, false},
      {"full-new.bin", big, kNone, 64 * 1024, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString to = dir + QLatin1String(c.name);
    if (c.target == kOld) testenv::WriteBytes(to, "old");
    if (c.target == kFolder) QDir().mkpath(to);
    if (c.target == kLink) {
      testenv::WriteBytes(outside, "outside");
      ASSERT_TRUE(QFile::link(outside, to));
    }
    const QStringList before = EntriesOf(dir);
    QString error;
    {
      std::optional<TFileSizeLimit> limit;
      if (c.sizeLimit) {
        limit.emplace(c.sizeLimit);
        ASSERT_TRUE(limit->Applied());
      }
      EXPECT_EQ(WriteFileUnsynced(to, c.bytes, &error), c.written);
    }
    EXPECT_EQ(error.isEmpty(), c.written) << error.toStdString();
    if (c.written) {
      EXPECT_EQ(testenv::ReadBytes(to), c.bytes);
      EXPECT_FALSE(QFileInfo(to).isSymLink());
    } else if (c.target == kOld) {
      EXPECT_EQ(testenv::ReadBytes(to), QByteArray("old"));
    } else if (c.target == kNone) {
      EXPECT_FALSE(QFileInfo::exists(to));
    }
    if (c.target == kLink) {
      EXPECT_EQ(testenv::ReadBytes(outside), QByteArray("outside"));
    }
    QStringList after = EntriesOf(dir);
    if (c.written && c.target == kNone) after.removeOne(QLatin1String(c.name));
    EXPECT_EQ(after, before);
  }
  EXPECT_FALSE(WriteFileUnsynced(dir, "a folder's name"));
}

// Whatever stood at the name, a copy or write of the program's keeps no
// setuid, setgid or sticky bit and is never writable by all, nor is a new
// file under an empty umask.
TEST(FolderOps, CopiesAndWritesNeverCarrySpecialBitsOrWriteByAll) {
  const QString dir = testenv::MakeDir(QStringLiteral("modes")) + QLatin1Char('/');
  const QString source = dir + QStringLiteral("source/");
  ASSERT_TRUE(testenv::WriteBytes(source + QStringLiteral("f.js"), "ours"));
  const auto modeOf = [](const QString& path) {
    struct stat st {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << qPrintable(path);
    return st.st_mode & 07777;
  };
  const struct {
    const char* label;
    std::function<bool(const QString& folder)> write;  // writes folder/f.js
  } writers[] = {
      {"WriteFileUnsynced", [](const QString& f) { return WriteFileUnsynced(f + QStringLiteral("f.js"), "ours"); }},
      {"CopyFileUnsynced",
       [&](const QString& f) { return CopyFileUnsynced(source + QStringLiteral("f.js"), f + QStringLiteral("f.js")); }},
      {"CopyFileReplacing",
       [&](const QString& f) { return CopyFileReplacing(source + QStringLiteral("f.js"), f + QStringLiteral("f.js")); }},
      {"CopyFolderTreeUnsynced", [&](const QString& f) { return CopyFolderTreeUnsynced(source, f); }},
  };
  const struct {
    unsigned before;  // 0: nothing at the name
    unsigned after;   // under an empty umask
  } modes[] = {{06777, 0775}, {01666, 0664}, {0640, 0640}, {0, 0664}};
  int n = 0;
  for (const auto& w : writers) {
    for (const auto& m : modes) {
      SCOPED_TRACE(testing::Message() << w.label << " " << std::oct << m.before);
      const QString folder = dir + QString::number(++n) + QLatin1Char('/');
      ASSERT_TRUE(QDir().mkpath(folder));
      if (m.before) {
        ASSERT_TRUE(testenv::WriteBytes(folder + QStringLiteral("f.js"), "theirs"));
        ASSERT_EQ(::chmod(QFile::encodeName(folder + QStringLiteral("f.js")).constData(), m.before), 0);
      }
      bool ok = false;
      {
        const TScopedUmask mask(0);
        ok = w.write(folder);
      }
      ASSERT_TRUE(ok);
      EXPECT_EQ(testenv::ReadBytes(folder + QStringLiteral("f.js")), QByteArray("ours"));
      EXPECT_EQ(modeOf(folder + QStringLiteral("f.js")), m.after);
    }
  }
}

// The folders a copy makes, the target with the folders above it among
// them, are never writable by others, whatever the umask; inside a folder
// that carries the setgid bit each carries it too, as the system gives it.
// A folder that was there keeps its permissions, a stranger's 0777 too.
TEST(FolderOps, FoldersMadeAreNeverWritableByOthersAndTakeSetgidFromTheirFolder) {
  const QString source = Tree();
  ASSERT_TRUE(testenv::WriteBytes(source + QStringLiteral("a/deeper/z/last.swf"), "z"));
  // In octal, as a failure shows it.
  const auto modeOf = [](const QString& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << qPrintable(path);
    return QString::number(st.st_mode & 07777, 8);
  };
  const struct {
    const char* label;
    std::function<bool(const QString& target)> copy;  // copies into target, which is missing
  } copies[] = {
      {"CopyFolderTree", [&](const QString& t) { return CopyFolderTree(source, t); }},
      {"CopyFolderTreeUnsynced", [&](const QString& t) { return CopyFolderTreeUnsynced(source, t); }},
      {"TTreeCopier",
       [&](const QString& t) {
         TTreeCopier copier(t);
         return copier.CopyFile(source + QStringLiteral("a/deeper/z/last.swf"),
                                QStringLiteral("a/deeper/z/last.swf")) &&
                copier.MakeFolder(QStringLiteral("empty"));
       }},
  };
  const struct {
    unsigned folder;  // the folder the copy goes into
    unsigned made;    // each folder made below it, under an empty umask
  } modes[] = {{0777, 0775}, {02777, 02775}, {0755, 0775}};
  int n = 0;
  for (const auto& c : copies) {
    for (const auto& m : modes) {
      SCOPED_TRACE(testing::Message() << c.label << " into " << std::oct << m.folder);
      const QString folder = testenv::MakeDir(QStringLiteral("made-%1").arg(++n));
      ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), m.folder), 0);
      bool ok = false;
      {
        const TScopedUmask mask(0);
        ok = c.copy(folder + QStringLiteral("/new/target"));
      }
      ASSERT_TRUE(ok);
      EXPECT_EQ(testenv::ReadBytes(folder + QStringLiteral("/new/target/a/deeper/z/last.swf")), QByteArray("z"));
      EXPECT_EQ(modeOf(folder), QString::number(m.folder, 8));
      QStringList made{folder + QStringLiteral("/new/")};
      ListFolderTree(folder + QStringLiteral("/new"), made, true);
      QStringList folders;
      for (const QString& path : std::as_const(made))
        if (path.endsWith(QLatin1Char('/'))) folders << path.mid(folder.size() + 1);
      EXPECT_EQ(folders, (QStringList{QStringLiteral("new/"), QStringLiteral("new/target/"),
                                      QStringLiteral("new/target/a/"), QStringLiteral("new/target/a/deeper/"),
                                      QStringLiteral("new/target/a/deeper/z/"), QStringLiteral("new/target/empty/")}));
      for (const QString& path : std::as_const(folders))
        EXPECT_EQ(modeOf(folder + QLatin1Char('/') + path), QString::number(m.made, 8)) << qPrintable(path);

      // Copied again into the folders that are there now, made 0777 by a stranger: they stay as they are.
      for (const QString& path : std::as_const(folders))
        ASSERT_EQ(::chmod(QFile::encodeName(folder + QLatin1Char('/') + path).constData(), 0777), 0);
      {
        const TScopedUmask mask(0);
        ok = c.copy(folder + QStringLiteral("/new/target"));
      }
      ASSERT_TRUE(ok);
      for (const QString& path : std::as_const(folders))
        EXPECT_EQ(modeOf(folder + QLatin1Char('/') + path), QStringLiteral("777")) << qPrintable(path);
    }
  }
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

// The tree copier decides from one listing of each folder whether a name is
// new or taken; the listing may be out of date by the time of the copy, and
// whatever stands at a name must be handled as CopyFileUnsynced handles it.
TEST(TreeCopier, CopiesWhateverStandsAtTheNameAfterTheListing) {
  const QString source = testenv::MakeDir(QStringLiteral("tree-source")) + QLatin1Char('/');
  const QString root = testenv::MakeDir(QStringLiteral("tree-root")) + QLatin1Char('/');
  const QString outside = testenv::MakeDir(QStringLiteral("tree-outside")) + QLatin1Char('/');
  const QString from = source + QStringLiteral("new.txt");
  const QString big = source + QStringLiteral("big.bin");
  testenv::WriteBytes(from, "new");
  testenv::WriteBytes(big, QByteArray(200 * 1024, 'b'));
  testenv::WriteBytes(outside + QStringLiteral("kept.txt"), "outside");
  // Made before the copier lists the folders, or after it (the listing is
  // then out of date); "gone.txt" is listed and removed before its copy.
  enum TWhen { kBefore, kAfter };
  enum TTarget { kNone, kOld, kOldPrivate, kGone, kFolder, kLinkToFile, kLinkToFolder };
  const struct {
    const char* relative;
    TTarget target;
    TWhen when;
    QString from;
    qint64 sizeLimit;
    bool copied;
    int why;  // the system's error a failed copy gives as its reason
  } cases[] = {
      {"a.txt", kNone, kBefore, from, 0, true, 0},
      {"old.txt", kOld, kBefore, from, 0, true, 0},
      {"late.txt", kOld, kAfter, from, 0, true, 0},
      {"private.txt", kOldPrivate, kBefore, from, 0, true, 0},
      {"gone.txt", kGone, kBefore, from, 0, true, 0},
      {"folder.txt", kFolder, kBefore, from, 0, false, EISDIR},
      {"late-folder.txt", kFolder, kAfter, from, 0, false, EISDIR},
      {"link.txt", kLinkToFile, kBefore, from, 0, true, 0},
      {"late-link.txt", kLinkToFile, kAfter, from, 0, true, 0},
      {"folder-link.txt", kLinkToFolder, kBefore, from, 0, false, EISDIR},
      {"sub/deeper/made.txt", kNone, kBefore, from, 0, true, 0},
      {"linked/escape.txt", kNone, kBefore, from, 0, false, ENOTDIR},  // "linked" leads outside
      {"missing-source.txt", kOld, kBefore, source + QStringLiteral("missing"), 0, false, ENOENT},
      {"source-folder.txt", kNone, kBefore, source.chopped(1), 0, false, EISDIR},
      {"full-new.bin", kNone, kBefore, big, 64 * 1024, false, EFBIG},
      {"full-old.bin", kOld, kBefore, big, 64 * 1024, false, EFBIG},
      {"../escape.txt", kNone, kBefore, from, 0, false, EINVAL},
      {"sub/", kNone, kBefore, from, 0, false, EINVAL},
  };
  constexpr QFileDevice::Permissions kPrivate = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  const auto make = [&](const QString& to, TTarget target) {
    if (target == kOld || target == kOldPrivate || target == kGone) testenv::WriteBytes(to, "old");
    if (target == kOldPrivate) QFile::setPermissions(to, kPrivate);
    if (target == kFolder) QDir().mkpath(to);
    if (target == kLinkToFile) QFile::link(outside + QStringLiteral("kept.txt"), to);
    if (target == kLinkToFolder) QFile::link(outside, to);
  };
  ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("linked")));
  for (const auto& c : cases)
    if (c.when == kBefore) make(root + QLatin1String(c.relative), c.target);

  TTreeCopier copier(root);
  ASSERT_TRUE(copier.MakeFolder(QString()));  // lists the root
  QFile::remove(root + QStringLiteral("gone.txt"));
  for (const auto& c : cases)
    if (c.when == kAfter) make(root + QLatin1String(c.relative), c.target);
  const QStringList before = EntriesOf(root);
  for (const auto& c : cases) {
    const QString to = root + QLatin1String(c.relative);
    {
      std::optional<TFileSizeLimit> limit;
      if (c.sizeLimit) {
        limit.emplace(c.sizeLimit);
        ASSERT_TRUE(limit->Applied());
      }
      EXPECT_EQ(copier.CopyFile(c.from, QLatin1String(c.relative)), c.copied) << c.relative;
    }
    EXPECT_EQ(copier.FailureOf(QLatin1String(c.relative)), c.copied ? QString() : qt_error_string(c.why))
        << c.relative;
    if (c.copied) {
      EXPECT_EQ(testenv::ReadBytes(to), testenv::ReadBytes(c.from)) << c.relative;
      EXPECT_FALSE(QFileInfo(to).isSymLink()) << c.relative;
    } else if (c.target == kOld) {
      EXPECT_EQ(testenv::ReadBytes(to), QByteArray("old")) << c.relative;
    } else if (c.target == kFolder || c.target == kLinkToFolder) {
      EXPECT_TRUE(QFileInfo(to).isDir()) << c.relative;
    }
    if (c.target == kOldPrivate) {
      EXPECT_EQ(QFile::permissions(to) & 0x7077, kPrivate) << c.relative;
    }
  }
  // Nothing was written outside the root, and no temporary file is left.
  EXPECT_EQ(EntriesOf(outside), QStringList{QStringLiteral("kept.txt")});
  EXPECT_EQ(testenv::ReadBytes(outside + QStringLiteral("kept.txt")), QByteArray("outside"));
  QStringList expected = before;
  expected << QStringLiteral("a.txt") << QStringLiteral("gone.txt") << QStringLiteral("sub");
  expected.sort();
  EXPECT_EQ(EntriesOf(root), expected);
  EXPECT_EQ(EntriesOf(root + QStringLiteral("sub/deeper")), QStringList{QStringLiteral("made.txt")});
}

TEST(TreeCopier, CopiesTheMatchingFilesOfAFolderOnly) {
  const QString source = testenv::MakeDir(QStringLiteral("one-level")) + QLatin1Char('/');
  const QString outside = testenv::MakeDir(QStringLiteral("one-level-outside")) + QLatin1Char('/');
  for (const char* name : {"b.swf", "A.SWF", ".hidden.swf", "notes.txt", "sub/inner.swf"})
    testenv::WriteBytes(source + QLatin1String(name), name);
  testenv::WriteBytes(outside + QStringLiteral("elsewhere.swf"), "x");
  ASSERT_TRUE(QFile::link(outside + QStringLiteral("elsewhere.swf"), source + QStringLiteral("link.swf")));
  ASSERT_EQ(::mkfifo(QFile::encodeName(source + QStringLiteral("pipe.swf")).constData(), 0600), 0);
  QDir().mkpath(source + QStringLiteral("folder.swf"));

  const QString root = testenv::MakeDir(QStringLiteral("one-level-target")) + QLatin1Char('/');
  testenv::WriteBytes(root + QStringLiteral("movies/b.swf"), "older");
  testenv::WriteBytes(root + QStringLiteral("movies/own.txt"), "own");
  ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("linked")));
  TTreeCopier copier(root);
  QStringList copied{QStringLiteral("kept")}, failed, passed;
  copier.CopyFolderFiles(source, QStringLiteral("*.swf"), QStringLiteral("movies"), copied, failed, {}, {},
                         [&](const QString& name, TTreeCopier::TPassedEntry what) {
                           const char* kinds[] = {"folder", "link", "other"};
                           passed << name + QLatin1Char(' ') + QLatin1String(kinds[int(what)]);
                         });
  // What is not copied, matching the mask, is named: folders, links, special files.
  EXPECT_EQ(passed, (QStringList{QStringLiteral("folder.swf folder"), QStringLiteral("link.swf link"),
                                 QStringLiteral("pipe.swf other")}));
  EXPECT_EQ(copied, (QStringList{QStringLiteral("kept"), QStringLiteral("movies/.hidden.swf"),
                                 QStringLiteral("movies/A.SWF"), QStringLiteral("movies/b.swf")}));
  EXPECT_EQ(failed, QStringList());
  EXPECT_EQ(testenv::ReadBytes(root + QStringLiteral("movies/b.swf")), QByteArray("b.swf"));
  EXPECT_EQ(EntriesOf(root + QStringLiteral("movies")),
            (QStringList{QStringLiteral(".hidden.swf"), QStringLiteral("A.SWF"), QStringLiteral("b.swf"),
                         QStringLiteral("own.txt")}));

  // A folder that is a link is not written through: every copy into it fails.
  copied.clear();
  copier.CopyFolderFiles(source, QStringLiteral("*.txt"), QStringLiteral("linked"), copied, failed);
  EXPECT_EQ(copied, QStringList());
  EXPECT_EQ(failed, QStringList{QStringLiteral("linked/notes.txt")});
  EXPECT_EQ(copier.FailureOf(QStringLiteral("linked/notes.txt")), qt_error_string(ENOTDIR));
  EXPECT_EQ(EntriesOf(outside), QStringList{QStringLiteral("elsewhere.swf")});
  // A missing source folder copies nothing and makes no folder.
  failed.clear();
  copier.CopyFolderFiles(source + QStringLiteral("missing"), QStringLiteral("*"), QStringLiteral("none"), copied,
                         failed);
  EXPECT_TRUE(copied.isEmpty() && failed.isEmpty());
  EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("none")));
}

// A folder copied by two threads at once: each file is taken once, one
// thread from the start of the list and the other from its end, and the
// results come back in name order as one thread gives them.
TEST(TreeCopier, ThreadsCopyingOneFolderTakeEachFileOnceAndReportInNameOrder) {
  const QString source = testenv::MakeDir(QStringLiteral("shared-copy")) + QLatin1Char('/');
  QStringList names;
  for (int i = 0; i < 60; ++i) {
    const QString name =
        QStringLiteral("f%1%2.bin").arg(i, 3, 10, QLatin1Char('0')).arg(QLatin1String(i % 7 == 3 ? "-refused" : ""));
    testenv::WriteBytes(source + name, name.toUtf8().repeated(i + 1));
    names << name;
  }
  names.sort();
  const QString root = testenv::MakeDir(QStringLiteral("shared-copy-target")) + QLatin1Char('/');
  testenv::WriteBytes(root + QStringLiteral("out/f005.bin"), "older");
  testenv::WriteBytes(root + QStringLiteral("out/own.txt"), "own");

  TTreeCopier copier(root);
  TTreeCopier::TFolderCopy copy(copier, source, QStringLiteral("*"), QStringLiteral("out"));
  // Each thread's first file waits for the other thread's: both copy at once.
  std::barrier both(2);
  std::mutex lock;
  QStringList fromStart, fromEnd;
  const auto admit = [&](QStringList& taken) {
    return [&](const QString& name, int from) {
      EXPECT_GE(from, 0) << qPrintable(name);
      bool first = false;
      {
        const std::lock_guard<std::mutex> guard(lock);
        first = taken.isEmpty();
        taken << name;
      }
      if (first) both.arrive_and_wait();
      return name.contains(QLatin1String("refused")) ? 7 : 0;
    };
  };
  {
    std::jthread other([&] { copy.Work(admit(fromStart)); });
    copy.Work(admit(fromEnd), true);
  }
  QStringList copied{QStringLiteral("kept")}, failed, refused;
  copy.Finish(copied, failed, [&](const QString& name, int verdict) {
    refused << name + QLatin1Char(' ') + QString::number(verdict);
  });

  // One thread took a first part of the list, the other the rest.
  ASSERT_FALSE(fromStart.isEmpty());
  ASSERT_FALSE(fromEnd.isEmpty());
  std::reverse(fromEnd.begin(), fromEnd.end());
  EXPECT_EQ(fromStart + fromEnd, names);
  QStringList expectedCopied{QStringLiteral("kept")}, expectedRefused;
  for (const QString& name : std::as_const(names)) {
    if (name.contains(QLatin1String("refused")))
      expectedRefused << name + QStringLiteral(" 7");
    else
      expectedCopied << QStringLiteral("out/") + name;
  }
  EXPECT_EQ(copied, expectedCopied);
  EXPECT_EQ(refused, expectedRefused);
  EXPECT_EQ(failed, QStringList());
  for (const QString& path : copied.mid(1))
    EXPECT_EQ(testenv::ReadBytes(root + path), testenv::ReadBytes(source + path.mid(4))) << qPrintable(path);
  // The copies and own.txt, no temporary file.
  EXPECT_EQ(EntriesOf(root + QStringLiteral("out")).size(), expectedCopied.size());
  EXPECT_EQ(testenv::ReadBytes(root + QStringLiteral("out/own.txt")), QByteArray("own"));
}

// A listing writes nothing: the folder is made by the first copy. A folder
// that is a link fails every file of both threads, with its reason.
TEST(TreeCopier, FolderCopyWritesNothingBeforeItsWorkAndNothingThroughALink) {
  const QString source = testenv::MakeDir(QStringLiteral("listed-only")) + QLatin1Char('/');
  for (const char* name : {"a.png", "b.png", "c.png", "d.png"})
    testenv::WriteBytes(source + QLatin1String(name), name);
  const QString root = testenv::MakeDir(QStringLiteral("listed-only-target")) + QLatin1Char('/');
  const QString outside = testenv::MakeDir(QStringLiteral("listed-only-outside")) + QLatin1Char('/');
  ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("linked")));
  TTreeCopier copier(root);
  {
    TTreeCopier::TFolderCopy unused(copier, source, QStringLiteral("*"), QStringLiteral("never"));
  }
  TTreeCopier::TFolderCopy listed(copier, source, QStringLiteral("*.png"), QStringLiteral("later"));
  EXPECT_EQ(EntriesOf(root), QStringList{QStringLiteral("linked")});
  listed.Work();
  QStringList copied, failed;
  listed.Finish(copied, failed);
  EXPECT_EQ(copied.size(), 4);
  EXPECT_EQ(EntriesOf(root + QStringLiteral("later")).size(), 4);

  TTreeCopier::TFolderCopy intoLink(copier, source, QStringLiteral("*"), QStringLiteral("linked"));
  {
    std::jthread other([&] { intoLink.Work(); });
    intoLink.Work({}, true);
  }
  copied.clear();
  intoLink.Finish(copied, failed);
  EXPECT_EQ(copied, QStringList());
  EXPECT_EQ(failed, (QStringList{QStringLiteral("linked/a.png"), QStringLiteral("linked/b.png"),
                                 QStringLiteral("linked/c.png"), QStringLiteral("linked/d.png")}));
  for (const QString& path : std::as_const(failed)) EXPECT_EQ(copier.FailureOf(path), qt_error_string(ENOTDIR));
  EXPECT_EQ(EntriesOf(outside), QStringList());
  EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("never")));
}


// A copier handed folders opened before (as a check looked at them) writes
// into those, whatever stands at their names since: a folder renamed away
// takes the copies with it, a link put in its place leads none elsewhere,
// and a folder handed over not open fails every copy into it with its
// error. It knows each file it wrote, so a file put at one of their names
// since is told from it.
TEST(TreeCopier, WritesIntoTheFoldersItIsGivenAndKnowsTheFilesItWrote) {
  const QString root = testenv::MakeDir(QStringLiteral("given-root")) + QLatin1Char('/');
  const QString outside = testenv::MakeDir(QStringLiteral("given-outside")) + QLatin1Char('/');
  ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("checked")));
  const TOpenFolder top = TOpenFolder::Open(root);
  const TOpenFolder checked = top.Sub(QStringLiteral("checked"));
  ASSERT_TRUE(top.IsOpen() && checked.IsOpen());
  TTreeCopier copier(root);
  copier.UseFolder(QString(), top);
  copier.UseFolder(QStringLiteral("checked"), checked);
  copier.UseFolder(QStringLiteral("linked"), TOpenFolder::Own(-1, root + QStringLiteral("linked"), ENOTDIR));
  ASSERT_TRUE(QFile::rename(root + QStringLiteral("checked"), root + QStringLiteral("checked.moved")));
  ASSERT_TRUE(QFile::link(outside, root + QStringLiteral("checked")));

  EXPECT_TRUE(copier.WriteFile("a", QStringLiteral("checked/a.txt")));
  EXPECT_EQ(testenv::ReadBytes(root + QStringLiteral("checked.moved/a.txt")), QByteArray("a"));
  EXPECT_FALSE(copier.WriteFile("b", QStringLiteral("linked/b.txt")));
  EXPECT_EQ(copier.FailureOf(QStringLiteral("linked/b.txt")), qt_error_string(ENOTDIR));
  EXPECT_TRUE(copier.WriteFile("c", QStringLiteral("new/c.txt")));
  EXPECT_EQ(testenv::ReadBytes(root + QStringLiteral("new/c.txt")), QByteArray("c"));
  EXPECT_EQ(EntriesOf(outside), QStringList());
  EXPECT_TRUE(copier.OpenFolder(QStringLiteral("checked"), false).IsSameAs(checked.Status()));
  EXPECT_EQ(copier.OpenFolder(QStringLiteral("other"), false).Error(), ENOENT);
  EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("other")));

  // The file written is opened as that file, and only as long as it stands there.
  const std::optional<TFileId> written = copier.Written(QStringLiteral("checked/a.txt"));
  ASSERT_TRUE(written.has_value());
  EXPECT_FALSE(copier.Written(QStringLiteral("linked/b.txt")).has_value());
  const int fd = checked.OpenFile(QByteArray("a.txt"), *written);
  EXPECT_GE(fd, 0);
  if (fd >= 0) ::close(fd);
  ASSERT_TRUE(QFile::remove(root + QStringLiteral("checked.moved/a.txt")));
  ASSERT_TRUE(testenv::WriteBytes(root + QStringLiteral("checked.moved/a.txt"), "another"));
  EXPECT_EQ(checked.OpenFile(QByteArray("a.txt"), *written), -1);
  EXPECT_EQ(errno, ESTALE);
}

}  // namespace
