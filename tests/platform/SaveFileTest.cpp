#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <functional>
#include <string>

#include "core/base/AtomicFile.h"
#include "platform/base/SaveFile.h"
#include "support/AsOrdinaryUser.h"
#include "support/FileFaults.h"
#include "support/RequiredTool.h"
#include "support/TestEnv.h"

namespace {

// The names in `folder`, sorted by their characters (whatever the locale).
QStringList Entries(const QString& folder) {
  QStringList names =
      QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
  names.sort();
  return names;
}

TEST(TemporaryFileName, IsHiddenMarkedAndKnownForItsTarget) {
  const QString path = QStringLiteral("/some/folder/Trip.vuv");
  const QString a = TemporaryFileName(path);
  const QString b = TemporaryFileName(path);
  EXPECT_NE(a, b);
  for (const QString& name : {a, b}) {
    EXPECT_TRUE(name.startsWith(QLatin1String("/some/folder/.Trip.vuv.olvanta-tmp-"))) << qPrintable(name);
    EXPECT_EQ(name.size(), QStringLiteral("/some/folder/.Trip.vuv.olvanta-tmp-").size() + 6) << qPrintable(name);
    const QString file = QFileInfo(name).fileName();
    EXPECT_TRUE(IsTemporaryFileName(file)) << qPrintable(file);
    EXPECT_TRUE(IsTemporaryFileNameOf(file, QStringLiteral("Trip.vuv"))) << qPrintable(file);
    EXPECT_FALSE(IsTemporaryFileNameOf(file, QStringLiteral("Trip.vu"))) << qPrintable(file);
    EXPECT_FALSE(IsTemporaryFileNameOf(file, QStringLiteral("rip.vuv"))) << qPrintable(file);
  }
  EXPECT_TRUE(TemporaryFileName(QStringLiteral("bare.xml")).startsWith(QLatin1String(".bare.xml.olvanta-tmp-")));
}

TEST(TemporaryFileName, NamesOfOtherWritersAndUsersAreNotOurs) {
  const struct {
    const char* name;
    bool ours;
  } cases[] = {
      {".Trip.vuv.olvanta-tmp-Ab12Cd", true},
      {".x.olvanta-tmp-000000", true},
      {"Trip.vuv.Backup", false},
      {"Trip.vuv.AbCdEf", false},  // QSaveFile's own
      {"qt_temp.AbCdEf", false},
      {"Trip.vuv.olvanta-tmp-Ab12Cd", false},
      {".Trip.vuv.olvanta-tmp-Ab12C", false},
      {".Trip.vuv.olvanta-tmp-Ab12Cde", false},
      {".Trip.vuv.olvanta-tmp-Ab_2Cd", false},
      {".Trip.vuv.olvanta-tmp-Ab12\xC3\xA9" "d", false},
      {"..olvanta-tmp-Ab12Cd", false},
      {".olvanta-tmp-Ab12Cd", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsTemporaryFileName(QString::fromUtf8(c.name)), c.ours) << c.name;
}

// A long name is cut in the temporary name so that it can be created; the
// leftover is still known as that file's.
TEST(TemporaryFileName, LongNamesStayWithinTheFileSystemLimit) {
  const QString folder = testenv::MakeDir(QStringLiteral("long")) + QLatin1Char('/');
  QString maps;  // U+1F5FA, stored as a surrogate pair: a cut never splits one
  for (int i = 0; i < 60; ++i) maps += QString::fromUcs4(U"\U0001F5FA");
  for (const QString& name : {QString(250, QLatin1Char('n')), QString(120, QChar(0x00FC)), maps}) {
    const QString target = folder + name;
    const QString temporary = TemporaryFileName(target);
    EXPECT_LE(QFile::encodeName(QFileInfo(temporary).fileName()).size(), 255);
    EXPECT_TRUE(IsTemporaryFileNameOf(QFileInfo(temporary).fileName(), QFileInfo(target).fileName()));
    EXPECT_EQ(QFile::decodeName(QFile::encodeName(temporary)), temporary);  // no half character
    TSaveFile file(target, TLinkAtName::Replace);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(file.errorString());
    file.write("long");
    ASSERT_TRUE(file.commit()) << qPrintable(file.errorString());
    EXPECT_EQ(testenv::ReadBytes(target), QByteArray("long"));
  }
}

class SaveFileTest : public testing::Test {
 protected:
  void SetUp() override { folder = testenv::MakeDir(QStringLiteral("save")) + QLatin1Char('/'); }
  QString folder;
};

// While it is written, the data lies in our own temporary file, which the
// clean-up rule takes for a leftover (as it would be if the program were
// killed now); the target is untouched until commit.
TEST_F(SaveFileTest, WritesThroughOurTemporaryFileAndReplacesOnCommit) {
  const QString target = folder + QStringLiteral("doc.xml");
  testenv::WriteBytes(target, "old");
  TSaveFile file(target, TLinkAtName::Replace);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write("new content"), 11);
  ASSERT_TRUE(file.flush());
  const QStringList during = Entries(folder);
  ASSERT_EQ(during.size(), 2) << during.join(' ').toStdString();
  const QString temporary = during.at(0) == QLatin1String("doc.xml") ? during.at(1) : during.at(0);
  EXPECT_TRUE(IsTemporaryFileNameOf(temporary, QStringLiteral("doc.xml"))) << qPrintable(temporary);
  EXPECT_TRUE(IsWriteLeftover(folder + temporary));
  EXPECT_EQ(testenv::ReadBytes(target), QByteArray("old"));
  EXPECT_EQ(file.targetFileName(), target);
  ASSERT_TRUE(file.commit());
  EXPECT_EQ(testenv::ReadBytes(target), QByteArray("new content"));
  EXPECT_EQ(Entries(folder), QStringList{QStringLiteral("doc.xml")});
}

TEST_F(SaveFileTest, CancelOrDestructionLeavesTheTargetAndNoTemporaryFile) {
  const QString target = folder + QStringLiteral("doc.xml");
  testenv::WriteBytes(target, "old");
  {
    TSaveFile file(target, TLinkAtName::Replace);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("half");
    file.cancelWriting();
    EXPECT_EQ(file.write("more"), -1);
    EXPECT_FALSE(file.commit());
  }
  {
    TSaveFile file(target, TLinkAtName::Replace);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("never committed");
  }
  {
    TSaveFile file(folder + QStringLiteral("new.xml"), TLinkAtName::Replace);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("never committed");
  }
  EXPECT_EQ(testenv::ReadBytes(target), QByteArray("old"));
  EXPECT_EQ(Entries(folder), QStringList{QStringLiteral("doc.xml")});
}

// What stands at the name is replaced, never written through: a file keeps
// its permissions, a link (to a private file, or leading nowhere) gives way
// to the new file while what it leads to stays as it was; a link to a folder
// is refused as the folder is.
TEST_F(SaveFileTest, KeepsPermissionsAndReplacesALinkAtItsName) {
  const QString own = folder + QStringLiteral("private.ini");
  testenv::WriteBytes(own, "old");
  ASSERT_TRUE(QFile::setPermissions(own, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  const QString sub = folder + QStringLiteral("sub");
  ASSERT_TRUE(QDir().mkpath(sub));
  const struct {
    const char* name;
    const char* leadsTo;  // null: the name is the private file itself
    bool replaced;
  } cases[] = {
      {"private.ini", nullptr, true},
      {"link.ini", "private.ini", true},
      {"dangling.ini", "nowhere.ini", true},
      {"folder.ini", "sub", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString target = folder + QLatin1String(c.name);
    if (c.leadsTo) {
      ASSERT_TRUE(QFile::link(folder + QLatin1String(c.leadsTo), target));
    }
    TSaveFile file(target, TLinkAtName::Replace);
    if (!c.replaced) {
      EXPECT_FALSE(file.open(QIODevice::WriteOnly));
      EXPECT_TRUE(QFileInfo(target).isSymLink());
      continue;
    }
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(file.errorString());
    file.write(c.name);
    ASSERT_TRUE(file.commit()) << qPrintable(file.errorString());
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    EXPECT_EQ(testenv::ReadBytes(target), QByteArray(c.name));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    if (!c.leadsTo) {
      EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
    // What a link led to is as it was, or still not there.
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("nowhere.ini")));
    EXPECT_EQ(testenv::ReadBytes(own), QByteArray("private.ini"));
  }
  EXPECT_EQ(Entries(folder), (QStringList{QStringLiteral("dangling.ini"), QStringLiteral("folder.ini"),
                                          QStringLiteral("link.ini"), QStringLiteral("private.ini"),
                                          QStringLiteral("sub")}));
  EXPECT_TRUE(Entries(sub).isEmpty());
}

// A link to a file of the user's, replaced on commit: the file it led to
// keeps its bytes and its permissions.
TEST_F(SaveFileTest, ALinkAtTheNameLeavesTheFileItLedTo) {
  const QString theirs = folder + QStringLiteral("theirs.xml");
  testenv::WriteBytes(theirs, "their document");
  ASSERT_TRUE(QFile::setPermissions(theirs, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  const QString link = folder + QStringLiteral("page.htm");
  ASSERT_TRUE(QFile::link(theirs, link));
  ASSERT_TRUE(WriteFileAtomically(link, "<html>", TLinkAtName::Replace));
  EXPECT_FALSE(QFileInfo(link).isSymLink());
  EXPECT_EQ(testenv::ReadBytes(link), QByteArray("<html>"));
  EXPECT_EQ(testenv::ReadBytes(theirs), QByteArray("their document"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(theirs).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

// The umask of the process while it lives.
class TUmask {
 public:
  explicit TUmask(mode_t mask) : saved_(::umask(mask)) {}
  ~TUmask() { ::umask(saved_); }

 private:
  mode_t saved_;
};

mode_t ModeOf(const QString& path) {
  struct stat st {};
  EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0) << qPrintable(path);
  return st.st_mode & 07777;
}

struct stat StatOf(const QString& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << qPrintable(path);
  return st;
}

// Files of other users and groups are made by root alone, as CI runs the
// tests: elsewhere a test that needs them is skipped, under CI it fails.
#define REQUIRE_ROOT()                                                                    \
  do {                                                                                    \
    if (::geteuid() != 0) {                                                               \
      if (testtools::MissingToolFails()) FAIL() << "CI runs the tests as root; this does not"; \
      GTEST_SKIP() << "only root gives files to other users and groups";                  \
    }                                                                                     \
  } while (false)

// A written file takes the permissions of the file it replaces, but never
// the setuid, setgid or sticky bit and never write by others: a stranger's
// file at the name lends none of them to ours. A new file is never
// writable by all either, whatever the umask.
TEST_F(SaveFileTest, AWrittenFileNeverCarriesSpecialBitsOrWriteByAll) {
  const struct {
    mode_t before;  // 0: no file at the name
    mode_t umask;
    mode_t after;
  } cases[] = {
      {06777, 022, 0775}, {01777, 022, 0775}, {04755, 022, 0755}, {02640, 022, 0640}, {0666, 022, 0664},
      {0600, 022, 0600},  {0644, 022, 0644},  {0, 0, 0664},       {0, 022, 0644},     {0, 077, 0600},
  };
  for (const TLinkAtName links : {TLinkAtName::Replace, TLinkAtName::WriteThrough}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << std::oct << "before " << c.before << " umask " << c.umask << " through "
                                      << (links == TLinkAtName::WriteThrough));
      const QString target = folder + QStringLiteral("written.htm");
      QFile::remove(target);
      if (c.before) {
        testenv::WriteBytes(target, "theirs");
        ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), c.before), 0);
      }
      bool ok = false;
      {
        const TUmask mask(c.umask);
        ok = WriteFileAtomically(target, "ours", links);
      }
      ASSERT_TRUE(ok);
      EXPECT_EQ(testenv::ReadBytes(target), QByteArray("ours"));
      EXPECT_EQ(ModeOf(target), c.after);
    }
  }
}

// A file the user names or owns is written through a link at its name, as
// editors do: the link stays, the file it leads to (through relative and
// absolute links, or not yet there) takes the new bytes and keeps its
// permissions, and the temporary file lies beside that file. A loop of
// links or a link to a folder is refused with nothing written.
TEST_F(SaveFileTest, WritingThroughALinkWritesTheFileItNamesAndKeepsTheLink) {
  const TUmask mask(022);
  const QString sync = folder + QStringLiteral("sync/");
  const QString maps = folder + QStringLiteral("maps/");
  ASSERT_TRUE(QDir().mkpath(sync + QStringLiteral("sub")));
  ASSERT_TRUE(QDir().mkpath(maps));
  const QString europe = sync + QStringLiteral("europe.vuv");
  testenv::WriteBytes(europe, "old project");
  ASSERT_TRUE(QFile::setPermissions(europe, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  const auto link = [](const QByteArray& to, const QString& at) {
    ASSERT_EQ(::symlink(to.constData(), QFile::encodeName(at).constData()), 0) << qPrintable(at);
  };
  link(QFile::encodeName(europe), maps + QStringLiteral("absolute.vuv"));
  link("../sync/europe.vuv", maps + QStringLiteral("relative.vuv"));
  link("relative.vuv", maps + QStringLiteral("chain.vuv"));
  link("../sync/new.vuv", maps + QStringLiteral("dangling.vuv"));
  link("loop2.vuv", maps + QStringLiteral("loop1.vuv"));
  link("loop1.vuv", maps + QStringLiteral("loop2.vuv"));
  link("../sync/sub", maps + QStringLiteral("folder.vuv"));
  const struct {
    const char* name;
    const char* writes;  // in sync/, null: refused
  } cases[] = {
      {"absolute.vuv", "europe.vuv"}, {"relative.vuv", "europe.vuv"}, {"chain.vuv", "europe.vuv"},
      {"dangling.vuv", "new.vuv"},    {"loop1.vuv", nullptr},         {"folder.vuv", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString at = maps + QLatin1String(c.name);
    const QString before = QFileInfo(at).symLinkTarget();
    if (c.writes) {
      EXPECT_EQ(QFileInfo(FileWrittenFor(at, TLinkAtName::WriteThrough)).absoluteFilePath(),
                QFileInfo(sync + QLatin1String(c.writes)).absoluteFilePath());
    }
    EXPECT_EQ(FileWrittenFor(at, TLinkAtName::Replace), at);
    QString error;
    EXPECT_EQ(WriteFileAtomically(at, c.name, TLinkAtName::WriteThrough, &error), c.writes != nullptr);
    EXPECT_TRUE(QFileInfo(at).isSymLink());
    EXPECT_EQ(QFileInfo(at).symLinkTarget(), before);
    if (!c.writes) {
      EXPECT_FALSE(error.isEmpty());
      continue;
    }
    const QString written = sync + QLatin1String(c.writes);
    EXPECT_EQ(testenv::ReadBytes(written), QByteArray(c.name));
    EXPECT_FALSE(QFileInfo(written).isSymLink());
    EXPECT_EQ(ModeOf(written), QLatin1String(c.writes) == QLatin1String("europe.vuv") ? 0600u : 0644u);
  }
  EXPECT_EQ(Entries(sync), (QStringList{QStringLiteral("europe.vuv"), QStringLiteral("new.vuv"),
                                        QStringLiteral("sub")}));
  EXPECT_TRUE(Entries(sync + QStringLiteral("sub")).isEmpty());
  EXPECT_EQ(Entries(maps).size(), 7);
}

// Files written in two steps: each finished one waits complete beside its
// target, which keeps its old bytes until it is placed; one not placed
// leaves nothing behind.
TEST_F(SaveFileTest, AFinishedWriteWaitsForItsPlace) {
  const QString page = folder + QStringLiteral("page.htm");
  const QString doc = folder + QStringLiteral("doc.xml");
  testenv::WriteBytes(page, "old page");
  testenv::WriteBytes(doc, "old doc");
  {
    TAtomicFileWriter first(page, TLinkAtName::Replace), second(doc, TLinkAtName::Replace);
    ASSERT_TRUE(first.Open() && first.Write("new page") && first.Finish()) << qPrintable(first.Error());
    ASSERT_TRUE(second.Open() && second.Write("new doc") && second.Finish()) << qPrintable(second.Error());
    EXPECT_EQ(Entries(folder).size(), 4);
    EXPECT_EQ(testenv::ReadBytes(page), QByteArray("old page"));
    EXPECT_EQ(testenv::ReadBytes(doc), QByteArray("old doc"));
    EXPECT_TRUE(first.Place());
    EXPECT_FALSE(first.Place()) << "placed once";
  }
  EXPECT_EQ(testenv::ReadBytes(page), QByteArray("new page"));
  EXPECT_EQ(testenv::ReadBytes(doc), QByteArray("old doc"));
  EXPECT_EQ(Entries(folder), (QStringList{QStringLiteral("doc.xml"), QStringLiteral("page.htm")}));
}

TEST_F(SaveFileTest, RefusesFoldersReadOnlyFilesAndReadingModes) {
  const QString sub = folder + QStringLiteral("sub");
  ASSERT_TRUE(QDir().mkpath(sub));
  TSaveFile onFolder(sub, TLinkAtName::Replace);
  EXPECT_FALSE(onFolder.open(QIODevice::WriteOnly));
  EXPECT_FALSE(onFolder.errorString().isEmpty());
  const QString locked = folder + QStringLiteral("locked.txt");
  testenv::WriteBytes(locked, "keep");
  QFile::setPermissions(locked, QFileDevice::ReadOwner);
  TSaveFile onLocked(locked, TLinkAtName::Replace);
  if (::geteuid() != 0) {
    EXPECT_FALSE(onLocked.open(QIODevice::WriteOnly));  // root may write anyway
  }
  TSaveFile reading(folder + QStringLiteral("r.txt"), TLinkAtName::Replace);
  EXPECT_FALSE(reading.open(QIODevice::ReadWrite));
  TSaveFile missing(folder + QStringLiteral("no/such/folder.txt"), TLinkAtName::Replace);
  EXPECT_FALSE(missing.open(QIODevice::WriteOnly));
  EXPECT_FALSE(missing.errorString().isEmpty());
  EXPECT_EQ(testenv::ReadBytes(locked), QByteArray("keep"));
  QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  EXPECT_EQ(Entries(folder), (QStringList{QStringLiteral("locked.txt"), QStringLiteral("sub")}));
}

// The clean-up takes only our leftovers, and with a file name only those of
// that file's writes.
TEST_F(SaveFileTest, RemoveWriteLeftoversTakesOnlyOurs) {
  for (const char* name : {"a.xml", "a.xml.AbCdEf", "a.xml.Backup", ".a.xml.olvanta-tmp-Ab12Cd",
                           ".b.xml.olvanta-tmp-Ab12Cd", "sub/.c.xml.olvanta-tmp-Ab12Cd"})
    ASSERT_TRUE(testenv::WriteBytes(folder + QLatin1String(name), "x"));
  ASSERT_TRUE(QFile::link(folder + QStringLiteral("a.xml"), folder + QStringLiteral(".d.xml.olvanta-tmp-Ab12Cd")));
  EXPECT_EQ(RemoveWriteLeftovers(folder, false, QStringLiteral("a.xml")), 1);
  EXPECT_EQ(RemoveWriteLeftovers(folder, false), 1);
  EXPECT_EQ(RemoveWriteLeftovers(folder, true), 1);
  EXPECT_EQ(Entries(folder), (QStringList{QStringLiteral(".d.xml.olvanta-tmp-Ab12Cd"), QStringLiteral("a.xml"),
                                          QStringLiteral("a.xml.AbCdEf"), QStringLiteral("a.xml.Backup"),
                                          QStringLiteral("sub")}));
  EXPECT_TRUE(Entries(folder + QStringLiteral("sub")).isEmpty());
}

// The data is on the disk before the file takes the target's name: a sync
// that fails fails the write, whether it ends in one step or in two, the
// target keeps its bytes and no temporary file stays.
TEST_F(SaveFileTest, AFailedSyncFailsTheWriteAndKeepsTheTarget) {
  const QString target = folder + QStringLiteral("doc.xml");
  for (const bool inTwoSteps : {false, true}) {
    SCOPED_TRACE(inTwoSteps ? "finishWriting" : "commit");
    testenv::WriteBytes(target, "old");
    const TSyncFault fault(QStringLiteral("/.doc.xml.olvanta-tmp-"), EIO);
    TSaveFile file(target, TLinkAtName::Replace);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(file.errorString());
    ASSERT_EQ(file.write("new content"), 11);
    if (inTwoSteps) {
      EXPECT_FALSE(file.finishWriting());
      EXPECT_FALSE(file.replaceTarget());
    } else {
      EXPECT_FALSE(file.commit());
    }
    EXPECT_EQ(fault.Failed(), 1);
    EXPECT_EQ(file.errorString(), qt_error_string(EIO));
    EXPECT_EQ(testenv::ReadBytes(target), QByteArray("old"));
    EXPECT_EQ(Entries(folder), QStringList{QStringLiteral("doc.xml")});
  }
}

// A clean-up of leftovers (a save's, a publish's) cannot tell the temporary
// file of a write still running, in this process or another, from one a
// killed write left by its name: the lock the write holds from the file's
// creation to its rename does. At every stage of the write the clean-up
// leaves its file, and the write ends well; the leftover of a killed write,
// which no one holds, goes.
TEST_F(SaveFileTest, ACleanUpLeavesTheTemporaryFileOfAWriteStillRunning) {
  const QString target = folder + QStringLiteral("doc.xml");
  const QString killed = folder + QStringLiteral(".doc.xml.olvanta-tmp-Killed");
  QString running;  // the temporary file of the write, once it is open
  // Runs `cleanUp` in a child process; what it returns comes back as the exit code.
  const auto inAnotherProcess = [](const std::function<int()>& cleanUp) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(cleanUp());
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  const struct {
    const char* label;
    std::function<int()> cleanUp;  // how many it removed
    int removes;                   // the killed write's leftover, when it looks at it
  } cleanUps[] = {
      {"the folder", [&] { return RemoveWriteLeftovers(folder, false); }, 1},
      {"the file's", [&] { return RemoveWriteLeftovers(folder, false, QStringLiteral("doc.xml")); }, 1},
      {"the tree", [&] { return RemoveWriteLeftovers(folder, true); }, 1},
      {"the one file", [&] { return RemoveWriteLeftover(running) ? 1 : 0; }, 0},
      {"the folder, in another process",
       [&] { return inAnotherProcess([&] { return RemoveWriteLeftovers(folder, false); }); }, 1},
  };
  for (const auto& c : cleanUps) {
    for (const bool finished : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.label << (finished ? ", finished" : ", writing"));
      testenv::WriteBytes(target, "old");
      testenv::WriteBytes(killed, "killed");
      TSaveFile file(target, TLinkAtName::Replace);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(file.errorString());
      const QStringList names = Entries(folder).filter(QStringLiteral(".doc.xml.olvanta-tmp-"));
      ASSERT_EQ(names.size(), 2) << names.join(' ').toStdString();
      running = folder + (names.at(0) == QFileInfo(killed).fileName() ? names.at(1) : names.at(0));
      ASSERT_TRUE(IsWriteLeftover(running));
      ASSERT_EQ(file.write("new "), 4);
      ASSERT_TRUE(file.flush());
      if (finished) {
        ASSERT_TRUE(file.finishWriting()) << qPrintable(file.errorString());
      }
      EXPECT_EQ(c.cleanUp(), c.removes);
      EXPECT_TRUE(QFileInfo::exists(running));
      if (!finished) {
        ASSERT_EQ(file.write("content"), 7);
        ASSERT_TRUE(file.finishWriting()) << qPrintable(file.errorString());
      }
      EXPECT_TRUE(file.replaceTarget()) << qPrintable(file.errorString());
      EXPECT_EQ(testenv::ReadBytes(target), finished ? QByteArray("new ") : QByteArray("new content"));
      EXPECT_EQ(QFileInfo::exists(killed), c.removes == 0);
      QFile::remove(killed);
      EXPECT_EQ(Entries(folder), QStringList{QStringLiteral("doc.xml")});
    }
  }
  // Once the write has ended, its file is no one's: what is left of it goes.
  testenv::WriteBytes(killed, "killed");
  EXPECT_TRUE(RemoveWriteLeftover(killed));
  EXPECT_FALSE(QFileInfo::exists(killed));
}

// Who may read a replaced file stays who could. As root (CI): the file keeps
// its group, and when it is the user's own (written through a link at its
// name or not) its owner too; a file replaced at a name in a folder the
// program fills becomes the writer's, in the old file's group.
TEST_F(SaveFileTest, AReplacedFileKeepsItsGroupAndTheUsersOwnFileItsOwner) {
  REQUIRE_ROOT();
  constexpr uid_t kOwner = 4711;
  constexpr gid_t kGroup = 4712;
  const QString real = folder + QStringLiteral("real/");
  ASSERT_TRUE(QDir().mkpath(real));
  const QString target = real + QStringLiteral("team.vuv");
  const QString link = folder + QStringLiteral("link.vuv");
  const struct {
    const char* label;
    TLinkAtName links;
    bool throughLink;
    mode_t before;
    uid_t owner;  // afterwards
    mode_t after;
  } cases[] = {
      {"written through", TLinkAtName::WriteThrough, false, 0640, kOwner, 0640},
      {"written through a link", TLinkAtName::WriteThrough, true, 0640, kOwner, 0640},
      {"replaced", TLinkAtName::Replace, false, 0640, 0, 0640},
      {"replaced, a program", TLinkAtName::Replace, false, 0750, 0, 0750},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    QFile::remove(link);
    testenv::WriteBytes(target, "old");
    ASSERT_EQ(::chown(QFile::encodeName(target).constData(), kOwner, kGroup), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), c.before), 0);
    if (c.throughLink) {
      ASSERT_TRUE(QFile::link(target, link));
    }
    QString error;
    ASSERT_TRUE(WriteFileAtomically(c.throughLink ? link : target, "new", c.links, &error)) << qPrintable(error);
    EXPECT_EQ(testenv::ReadBytes(target), QByteArray("new"));
    const struct stat st = StatOf(target);
    EXPECT_EQ(st.st_uid, c.owner);
    EXPECT_EQ(st.st_gid, kGroup);
    EXPECT_EQ(st.st_mode & 07777, c.after);
    if (c.throughLink) {
      EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
  }
}

// An ordinary user cannot give a file to a group it is not in, nor another
// user's file back to that user: the new file is then its own, in its own
// group, and lets no one do more with it than the old file did. Those of the
// old file's group could read what others could; the writer, as owner, may
// do what the old file let it do.
TEST_F(SaveFileTest, WhatCannotBeKeptGivesNoOneMoreThanTheOldFile) {
  REQUIRE_ROOT();
  using ordinaryuser::kGid;
  using ordinaryuser::kUid;
  constexpr gid_t kTeam = 4712;  // not the ordinary user's
  const QString real = folder + QStringLiteral("real/");
  ASSERT_TRUE(QDir().mkpath(real));
  ordinaryuser::GiveTree(folder);
  const QString target = real + QStringLiteral("team.vuv");
  const QString link = folder + QStringLiteral("link.vuv");
  const struct {
    const char* label;
    TLinkAtName links;
    bool throughLink;
    uid_t owner;  // of the old file
    mode_t before;
    mode_t after;  // the ordinary user's file in its own group
  } cases[] = {
      {"own file written through", TLinkAtName::WriteThrough, false, kUid, 0640, 0600},
      {"own file written through a link", TLinkAtName::WriteThrough, true, kUid, 0640, 0600},
      {"own file replaced", TLinkAtName::Replace, false, kUid, 0660, 0600},
      {"own file that all may read", TLinkAtName::WriteThrough, false, kUid, 0644, 0644},
      {"root's file that all may write", TLinkAtName::WriteThrough, false, 0, 0766, 0644},
      {"root's file written through a link", TLinkAtName::WriteThrough, true, 0, 0766, 0644},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    QFile::remove(link);
    testenv::WriteBytes(target, "old");
    ASSERT_EQ(::chown(QFile::encodeName(target).constData(), c.owner, kTeam), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), c.before), 0);
    if (c.throughLink) {
      ASSERT_TRUE(QFile::link(target, link));
      ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), kUid, kGid), 0);
    }
    const QString at = c.throughLink ? link : target;
    bool ran = false;
    const std::string out = ordinaryuser::Run(
        [&] {
          QString error;
          return WriteFileAtomically(at, "new", c.links, &error) ? std::string("written") : error.toStdString();
        },
        &ran);
    ASSERT_TRUE(ran) << out;
    EXPECT_EQ(out, "written");
    EXPECT_EQ(testenv::ReadBytes(target), QByteArray("new"));
    const struct stat st = StatOf(target);
    EXPECT_EQ(st.st_uid, kUid);
    EXPECT_EQ(st.st_gid, kGid);
    EXPECT_EQ(st.st_mode & 07777, c.after);
    if (c.throughLink) {
      EXPECT_TRUE(QFileInfo(link).isSymLink());
    }
  }
}

}  // namespace
