#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "core/base/AtomicFile.h"
#include "platform/base/FaultPoint.h"
#include "platform/base/SaveFile.h"
#include "support/AsOrdinaryUser.h"
#include "support/FileFaults.h"
#include "support/RequiredTool.h"
#include "support/TeamUsers.h"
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
  OLVANTA_REQUIRE_ROOT();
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
  OLVANTA_REQUIRE_ROOT();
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

// A clean-up may take the temporary file between its creation and its lock,
// and another file may take its name: the writer then starts over under a
// name of its own, and the other file stays as it is, at its name.
TEST_F(SaveFileTest, AWriterWhoseTemporaryFileWasTakenStartsOver) {
  const QString target = folder + QStringLiteral("doc.xml");
  testenv::WriteBytes(target, "old");
  QByteArray taken;
  SetFaultHandler([&](TFaultPoint point, const QByteArray& name) {
    if (point != TFaultPoint::TemporaryLocked || !taken.isEmpty()) return;
    taken = name;
    const QString path = folder + QFile::decodeName(name);
    QFile::remove(path);
    testenv::WriteBytes(path, "another write's");
  });
  TSaveFile file(target, TLinkAtName::Replace);
  const bool opened = file.open(QIODevice::WriteOnly);
  SetFaultHandler({});
  ASSERT_TRUE(opened) << qPrintable(file.errorString());
  ASSERT_FALSE(taken.isEmpty()) << "the fault point was not reached";
  file.write("new");
  ASSERT_TRUE(file.commit()) << qPrintable(file.errorString());
  EXPECT_EQ(testenv::ReadBytes(target), QByteArray("new"));
  EXPECT_EQ(testenv::ReadBytes(folder + QFile::decodeName(taken)), QByteArray("another write's"));
  EXPECT_EQ(Entries(folder), (QStringList{QFile::decodeName(taken), QStringLiteral("doc.xml")}));
}

// A link at the name of a file the user owns is written through only where
// the user may have made it: the user's own, root's, or the owner's of the
// folder it stands in. Another user's link in a folder that others may
// write (no sticky bit) is refused, naming the link and its owner, and
// nothing is written: not the file it leads to, not the link, no temporary
// file. Every link of a chain is looked at in its own folder. As root, and
// as an ordinary user.
TEST_F(SaveFileTest, OnlyLinksTheUserMayHaveMadeAreWrittenThrough) {
  OLVANTA_REQUIRE_ROOT();
  using teamusers::kStranger;
  const ordinaryuser::TUser& ua = teamusers::kUa;
  const QString shared = folder + QStringLiteral("shared/");
  const QString theirs = folder + QStringLiteral("theirs/");  // a folder of the stranger's
  const QString home = folder + QStringLiteral("home/");      // the writer's
  for (const QString& f : {shared, theirs, home}) ASSERT_TRUE(QDir().mkpath(f));
  // A team folder of uc's that all may write, without the sticky bit.
  ASSERT_EQ(::chown(QFile::encodeName(shared).constData(), teamusers::kUc.uid, teamusers::kUc.gid), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
  ASSERT_EQ(::chown(QFile::encodeName(theirs).constData(), kStranger, kStranger), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(theirs).constData(), 0755), 0);
  ordinaryuser::LetReach(shared);
  const QString at = shared + QStringLiteral("map.vuv");
  const QString hop = theirs + QStringLiteral("hop.vuv");
  const QString own = shared + QStringLiteral("own.vuv");
  struct Case {
    const char* label;
    bool asRoot;       // else as ua
    uid_t linkOwner;   // of the link at the name; 0: root, 1: the writer
    bool throughTheirs;  // the link leads to the stranger's own link in its folder
    bool written;
  };
  const Case cases[] = {
      {"root: its own link", true, 0, false, true},
      {"root: a stranger's link", true, kStranger, false, false},
      {"root: a chain through the stranger's folder", true, 0, true, true},
      {"ua: its own link", false, 1, false, true},
      {"ua: root's link", false, 0, false, true},
      {"ua: a stranger's link", false, kStranger, false, false},
      {"ua: its own link, then a stranger's link in the stranger's folder", false, 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const uid_t writer = c.asRoot ? 0 : ua.uid;
    ASSERT_EQ(::chown(QFile::encodeName(home).constData(), writer, c.asRoot ? 0 : ua.gid), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(home).constData(), 0700), 0);
    const QString secret = home + QStringLiteral("secret.txt");
    testenv::WriteBytes(secret, "private");
    ASSERT_EQ(::chown(QFile::encodeName(secret).constData(), writer, c.asRoot ? 0 : ua.gid), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(secret).constData(), 0600), 0);
    QFile::remove(at);
    QFile::remove(hop);
    ASSERT_TRUE(QFile::link(c.throughTheirs ? hop : secret, at));
    if (c.throughTheirs) {
      ASSERT_TRUE(QFile::link(secret, hop));
      ASSERT_EQ(::lchown(QFile::encodeName(hop).constData(), kStranger, kStranger), 0);
    }
    const uid_t linkOwner = c.linkOwner == 1 ? writer : c.linkOwner;
    ASSERT_EQ(::lchown(QFile::encodeName(at).constData(), linkOwner, linkOwner), 0);
    const auto write = [&] {
      TSaveFile file(at, TLinkAtName::WriteThrough);
      if (!file.open(QIODevice::WriteOnly))
        return "refused " + file.writtenFileName().toStdString() + ": " + file.errorString().toStdString();
      file.write("archive");
      return file.commit() ? std::string("written") : file.errorString().toStdString();
    };
    bool ran = true;
    const std::string out = c.asRoot ? write() : ordinaryuser::RunAs(ua, write, &ran);
    ASSERT_TRUE(ran) << out;
    EXPECT_EQ(testenv::ReadBytes(secret), c.written ? QByteArray("archive") : QByteArray("private"));
    EXPECT_TRUE(QFileInfo(at).isSymLink());
    EXPECT_EQ(Entries(shared), QStringList{QStringLiteral("map.vuv")});
    EXPECT_EQ(Entries(home), QStringList{QStringLiteral("secret.txt")});
    if (c.written) {
      EXPECT_EQ(out, "written");
      continue;
    }
    EXPECT_EQ(out, "refused " + at.toStdString() + ": it is a symbolic link of uid " + std::to_string(kStranger) +
                       ", who is neither you, nor root, nor the owner of its folder, and a file is not written "
                       "through such a link");
    const TWriteTarget target = WriteTargetFor(at, TLinkAtName::WriteThrough);
    EXPECT_TRUE(target.file.isEmpty());
    EXPECT_EQ(target.refusedLink, at);
    EXPECT_EQ(FileWrittenFor(at, TLinkAtName::Replace), at);
  }
  // Nor is a stranger's link that the writer's own link leads to, in a
  // folder of uc's.
  QFile::remove(at);
  ASSERT_TRUE(QFile::link(own, at));
  ASSERT_TRUE(QFile::link(home + QStringLiteral("secret.txt"), own));
  ASSERT_EQ(::lchown(QFile::encodeName(own).constData(), kStranger, kStranger), 0);
  const TWriteTarget chain = WriteTargetFor(at, TLinkAtName::WriteThrough);
  EXPECT_EQ(chain.refusedLink, own);
  EXPECT_TRUE(chain.file.isEmpty());
}

// Who may do what with a replaced file: as the users of a team folder,
// checked by each user before and after. After a write nobody may read or
// write the file who could not before, and the writer keeps the access it
// had. Where the owner or group cannot be kept, the old owner and the old
// group's members land in another class of the new file, which gives them
// no more than they had; an access control list is kept, its named entries
// with it.
TEST_F(SaveFileTest, NoOneMayDoMoreWithAWrittenFileThanWithTheOldOne) {
  OLVANTA_REQUIRE_ROOT();
  using namespace teamusers;
  using ordinaryuser::TUser;
  const QString shared = folder + QStringLiteral("shared/");
  ASSERT_TRUE(QDir().mkpath(shared));
  ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
  ordinaryuser::LetReach(shared);
  const QString ucs = folder + QStringLiteral("ucs/");
  ASSERT_TRUE(QDir().mkpath(ucs));
  ASSERT_EQ(::chown(QFile::encodeName(ucs).constData(), 0, kUc.gid), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(ucs).constData(), 02777), 0);
  const TUser root{0, 0, {}};
  const TUser nobody;  // in no group of the team's
  struct Case {
    const char* label;
    const TUser* owner;
    unsigned group;
    mode_t mode;
    const char* list;  // an access control list over the mode, or null
    const TUser* writer;
    const char* before;
    const char* after;  // null: the write is refused
    // In a folder whose files take its group, uc's: the new file's group
    // is then not the writer's own.
    bool inUcsGroupFolder = false;
  };
  const Case cases[] = {
      {"ua:team 0660 saved by ub", &kUa, kTeam, 0660, nullptr, &kUb, "ua:rw ub:rw uc:-- ud:--",
       "ua:rw ub:rw uc:-- ud:--"},
      {"ua:team 0460 saved by ub", &kUa, kTeam, 0460, nullptr, &kUb, "ua:r- ub:rw uc:-- ud:--",
       "ua:r- ub:rw uc:-- ud:--"},
      {"ua:team 0606 saved by uc", &kUa, kTeam, 0606, nullptr, &kUc, "ua:rw ub:-- uc:rw ud:rw",
       "ua:-- ub:-- uc:rw ud:--"},
      {"ua:team 0066 saved by uc", &kUa, kTeam, 0066, nullptr, &kUc, "ua:-- ub:rw uc:rw ud:rw",
       "ua:-- ub:-- uc:rw ud:--"},
      {"ua:team 0066 saved by ub", &kUa, kTeam, 0066, nullptr, &kUb, "ua:-- ub:rw uc:rw ud:rw",
       "ua:-- ub:rw uc:-- ud:--"},
      {"ua:team 0646 saved by uc", &kUa, kTeam, 0646, nullptr, &kUc, "ua:rw ub:r- uc:rw ud:rw",
       "ua:r- ub:r- uc:rw ud:r-"},
      {"a named user, saved by the owner", &kUa, kTeam, 0660, "u::rw-,u:4803:rw-,g::r--,m::rw-,o::---", &kUa,
       "ua:rw ub:r- uc:rw ud:--", "ua:rw ub:r- uc:rw ud:--"},
      {"a named user, saved by root through a link", &kUa, kTeam, 0660, "u::rw-,u:4803:rw-,g::r--,m::rw-,o::---",
       &root, "ua:rw ub:r- uc:rw ud:--", "ua:rw ub:r- uc:rw ud:--"},
      {"a named user, saved by the team", &kUa, kTeam, 0660, "u::rw-,u:4803:rw-,g::rw-,m::rw-,o::---", &kUb,
       "ua:rw ub:rw uc:rw ud:--", "ua:rw ub:rw uc:rw ud:--"},
      {"a named user, saved by that user", &kUa, kTeam, 0660, "u::rw-,u:4803:rw-,g::r--,m::rw-,o::---", &kUc,
       "ua:rw ub:r- uc:rw ud:--", "ua:-- ub:-- uc:rw ud:--"},
      {"the team named, ua's file in its own group, saved by ub", &kUa, 4801, 0660,
       "u::rw-,g::r--,g:4800:rw-,m::rw-,o::---", &kUb, "ua:rw ub:rw uc:-- ud:--", "ua:rw ub:rw uc:-- ud:--"},
      {"the owner named with more than its own entry, saved by the team", &kUa, kTeam, 0460,
       "u::r--,u:4801:rw-,g::rw-,m::rw-,o::---", &kUb, "ua:r- ub:rw uc:-- ud:--", "ua:r- ub:rw uc:-- ud:--"},
      {"a group named that may do nothing, the new file's group", &kUa, kTeam, 0666,
       "u::rw-,g::rw-,g:4803:---,m::rw-,o::rw-", &nobody, "ua:rw ub:rw uc:-- ud:--", "ua:r- ub:r- uc:-- ud:--",
       true},
      {"a file the writer may not write", &kUa, kTeam, 0664, nullptr, &kUc, "ua:rw ub:rw uc:r- ud:r-", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const QString plan = (c.inUcsGroupFolder ? ucs : shared) + QStringLiteral("plan.vuv");
    QFile::remove(plan);
    QString at = plan;
    testenv::WriteBytes(plan, "old");
    ASSERT_EQ(::chown(QFile::encodeName(plan).constData(), c.owner->uid, c.group), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(plan).constData(), c.mode), 0);
    if (c.list) {
      ASSERT_EQ(SetAccessList(plan, c.list), "");
    }
    const std::string listBefore = AccessListText(plan);
    const std::string before = AccessOfAll(plan);
    ASSERT_EQ(before, c.before);
    const auto write = [&] {
      QString error;
      return WriteFileAtomically(at, "new", TLinkAtName::WriteThrough, &error) ? std::string("written")
                                                                                : error.toStdString();
    };
    bool ran = true;
    std::string out;
    if (c.writer == &root) {
      at = folder + QStringLiteral("link.vuv");
      QFile::remove(at);
      ASSERT_TRUE(QFile::link(plan, at));
      out = write();
    } else {
      out = ordinaryuser::RunAs(*c.writer, write, &ran);
    }
    ASSERT_TRUE(ran) << out;
    if (!c.after) {  // the writer may not write it: nothing changes
      EXPECT_EQ(out, qt_error_string(EACCES).toStdString());
      EXPECT_EQ(testenv::ReadBytes(plan), QByteArray("old"));
      continue;
    }
    ASSERT_EQ(out, "written");
    EXPECT_EQ(testenv::ReadBytes(plan), QByteArray("new"));
    const std::string after = AccessOfAll(plan);
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(Gains(before, after), "");
    // The owner's own saves, and root's, keep the list as it was.
    if (c.list && (c.writer == c.owner || c.writer == &root)) {
      EXPECT_EQ(AccessListText(plan), listBefore);
    }
  }
}

// Where the file system keeps no access control lists the permission bits
// alone carry the rule, the group's taken from the list's group entry where
// one was read, never from its mask; a list that cannot be read leaves the
// group nothing, as its bits may be a mask. A file that had no list of its
// own gets none from its folder's default list either.
TEST_F(SaveFileTest, WithoutAccessListsThePermissionBitsKeepTheRule) {
  OLVANTA_REQUIRE_ROOT();
  const QString target = folder + QStringLiteral("plan.vuv");
  ordinaryuser::LetReach(target);
  const char* kNamed = "u::rw-,u:4803:rw-,g::r--,m::rw-,o::r--";  // 0664 in the bits
  struct Case {
    const char* label;
    mode_t mode;
    const char* list;    // over the mode, or null
    const char* folderDefault;  // the folder's default list, or null
    TAttributeCalls failing;
    int error;  // 0: no fault
    mode_t after;
    bool listAfter;
  };
  const Case cases[] = {
      {"a list kept", 0664, kNamed, nullptr, TAttributeCalls::Both, 0, 0664, true},
      {"no lists anywhere", 0664, nullptr, nullptr, TAttributeCalls::Both, EOPNOTSUPP, 0664, false},
      {"a list read that cannot be set", 0664, kNamed, nullptr, TAttributeCalls::Setting, EOPNOTSUPP, 0644, false},
      {"a list that cannot be read", 0664, kNamed, nullptr, TAttributeCalls::Reading, EIO, 0604, false},
      {"no list, in a folder with a default list", 0640, nullptr, "u::rwx,u:4803:rw-,g::r-x,m::rwx,o::---",
       TAttributeCalls::Both, 0, 0640, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    QFile::remove(target);
    testenv::WriteBytes(target, "old");
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), c.mode), 0);
    if (c.list) {
      ASSERT_EQ(teamusers::SetAccessList(target, c.list), "");
    }
    if (c.folderDefault) {
      ASSERT_EQ(teamusers::SetAccessList(folder, c.folderDefault, true), "");
    }
    bool ok = false;
    int failed = 0;
    {
      std::optional<TAttributeFault> fault;
      if (c.error) fault.emplace(QStringLiteral("system.posix_acl_access"), c.error, c.failing);
      ok = WriteFileAtomically(target, "new", TLinkAtName::WriteThrough);
      if (fault) failed = fault->Failed();
    }
    ::removexattr(QFile::encodeName(folder).constData(), "system.posix_acl_default");
    ASSERT_TRUE(ok);
    EXPECT_EQ(failed > 0, c.error != 0) << "the fault was " << (failed ? "" : "not ") << "met";
    EXPECT_EQ(testenv::ReadBytes(target), QByteArray("new"));
    EXPECT_EQ(ModeOf(target), c.after);
    EXPECT_EQ(teamusers::HasAccessList(target), c.listAfter) << teamusers::AccessListText(target);
    EXPECT_EQ(teamusers::Access(teamusers::kUc, target), c.listAfter ? "rw" : c.after & 04 ? "r-" : "--");
  }
}

// A replaced file keeps the extended attributes of the user's own
// namespace, whether it is written through or replaced.
TEST_F(SaveFileTest, AReplacedFileKeepsTheUsersExtendedAttributes) {
  const QString target = folder + QStringLiteral("plan.vuv");
  for (const TLinkAtName links : {TLinkAtName::Replace, TLinkAtName::WriteThrough}) {
    testenv::WriteBytes(target, "old");
    const QByteArray local = QFile::encodeName(target);
    ASSERT_EQ(::setxattr(local.constData(), "user.origin", "survey 2024", 11, 0), 0) << std::strerror(errno);
    ASSERT_TRUE(WriteFileAtomically(target, "new", links));
    char value[64] = {};
    EXPECT_EQ(::getxattr(local.constData(), "user.origin", value, sizeof value), 11) << std::strerror(errno);
    EXPECT_STREQ(value, "survey 2024");
  }
}

}  // namespace
