#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/base/AtomicFile.h"
#include "platform/base/SaveFile.h"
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

}  // namespace
