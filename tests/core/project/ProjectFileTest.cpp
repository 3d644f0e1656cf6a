#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>
#include <optional>
#include <vector>

#include "core/base/uGlobal.h"
#include "core/base/uLibrary.h"
#include "core/base/AtomicFile.h"
#include "core/localization/Trans.h"
#include "core/page/PlayerFiles.h"
#include "core/page/ScriptTwin.h"
#include "core/project/ProjectFile.h"
#include "platform/base/ZipArchive.h"
#include "support/AsOrdinaryUser.h"
#include "support/FakeUi.h"
#include "support/FileSizeLimit.h"
#include "support/InstalledLayout.h"
#include "support/NonFiles.h"
#include "support/ProgramPlayer.h"
#include "support/RequiredTool.h"
#include "support/SyncRecorder.h"
#include "support/TeamUsers.h"
#include "support/TestEnv.h"
#include "support/ZipFixture.h"

using zipfixture::TRawEntry;

namespace {

const QString kErrorOpening = QStringLiteral("Error in opening project file!");
const QString kErrorSaving = QStringLiteral("Error in saving project file!");

// The message of a save whose write of `file` the system refused for `error`.
QString NotWritten(const QString& file, int error) {
  return kErrorSaving + QStringLiteral("\r\n") + file + QStringLiteral(" could not be written: ") +
         qt_error_string(error);
}

// SaveProjectFile(work, file) run as `user`, or as an ordinary user
// (AsOrdinaryUser.h), with the parts of its result that the tests read.
TProjectFileResult SaveAs(const ordinaryuser::TUser* user, const QString& work, const QString& file) {
  constexpr char kApart = '\x1f';
  bool ran = false;
  const auto save = [&] {
    const TProjectFileResult result = SaveProjectFile(work, file);
    return std::string(result.Ok ? "1" : "0") + (result.Cancelled ? "1" : "0") + result.Message.toStdString() +
           kApart + result.Detail.toStdString();
  };
  const std::string out = user ? ordinaryuser::RunAs(*user, save, &ran) : ordinaryuser::Run(save, &ran);
  TProjectFileResult result;
  EXPECT_TRUE(ran) << out;
  if (!ran || out.size() < 2) {
    result.Detail = QString::fromStdString(out);
    return result;
  }
  result.Ok = out[0] == '1';
  result.Cancelled = out[1] == '1';
  const QString rest = QString::fromStdString(out.substr(2));
  result.Message = rest.section(QLatin1Char(kApart), 0, 0);
  result.Detail = rest.section(QLatin1Char(kApart), 1);
  return result;
}

TProjectFileResult SaveAsOrdinaryUser(const QString& work, const QString& file) { return SaveAs(nullptr, work, file); }

// Lets every user read everything below `folder` and reach it.
void LetAllRead(const QString& folder) {
  ordinaryuser::LetReach(folder + QStringLiteral("/x"));
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QFileInfo info(it.next());
    if (!info.isSymLink())
      QFile::setPermissions(info.filePath(), info.permissions() | QFileDevice::ReadOther |
                                                 (info.isDir() ? QFileDevice::ExeOther : QFileDevice::Permissions()));
  }
}

// The names in `folder`, hidden ones too, sorted.
QStringList Names(const QString& folder) {
  QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  names.sort();
  return names;
}

using testplayer::ProgramPlayer;

// What opening makes of the work folder `tree`: the program's player in
// place of the project's, the base parts of an earlier player gone, and no
// preview page of the project's own.
QMap<QString, QByteArray> Opened(QMap<QString, QByteArray> tree) {
  tree.remove(QStringLiteral("olvanta.htm"));
  for (const QString& part : MapPlayerBaseParts()) tree.remove(QStringLiteral("olvanta/") + part);
  for (const QString& name : MapPlayerFiles()) tree.insert(QStringLiteral("olvanta/") + name, ProgramPlayer(name));
  return tree;
}

// Per-user folders of this process with a project in the work folder and a
// program folder that has one icon and the map player.
class ProjectFileTest : public testing::Test {
 protected:
  void SetUp() override {
    FakeUi::Instance().Reset();
    program = testenv::UseEmptyProgramFolder();
    testenv::CopyShippedPlayer();
    testenv::WriteBytes(program + QStringLiteral("icons/standard/dot.swf"), "program icon");
    CreateMainWindowFolders();
    zipfixture::MakeWorkFolder(WorkDir);
    projects = testenv::MakeDir(QStringLiteral("projects")) + QLatin1Char('/');
  }

  // Everything a failed operation must leave alone: the whole temporary root,
  // less the install folder (scratch space, which must end up empty).
  QMap<QString, QByteArray> Outside() const {
    QMap<QString, QByteArray> tree = zipfixture::Snapshot(testenv::Root());
    const QString install = QDir(testenv::Root()).relativeFilePath(InstallDir);
    for (auto it = tree.begin(); it != tree.end();)
      it = it.key().startsWith(install) ? tree.erase(it) : std::next(it);
    return tree;
  }

  QString program;
  QString projects;
};

TEST(ProjectFileName, SuffixIsKeptInAnyCaseOrAdded) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"/p/a.vuv", "/p/a.vuv"},     {"/p/a.VUV", "/p/a.VUV"},     {"/p/a.Vuv", "/p/a.Vuv"},
      {"/p/a", "/p/a.vuv"},         {"/p/a.zip", "/p/a.zip.vuv"}, {"/p/my.map.vuv", "/p/my.map.vuv"},
      {"/p.vuv/a", "/p.vuv/a.vuv"}, {"/p/.vuv", "/p/.vuv.vuv"},   {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ProjectFileNameFor(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// Save As opens in the default save folder; without one, or when it is gone,
// in the user's documents folder as the desktop names it, else in the home
// folder, and never in whatever folder a file dialog showed last (such as the
// one published to).
TEST(SaveAsStartFolder, TheSaveFolderElseDocumentsElseHome) {
  const TInstalledLayout user;  // a home of its own
  const QString home = QDir::cleanPath(user.Home);
  const QString saves = user.Home + QStringLiteral("saves/");
  const QString userDirs = user.Home + QStringLiteral(".config/user-dirs.dirs");
  ASSERT_TRUE(QDir().mkpath(saves));
  const struct {
    const char* label;
    QString savePath;
    const char* documents;  // the documents folder made for the case; null: none
    QByteArray userDirs;    // the desktop's names of the user's folders; empty: none
    QString expected;
  } cases[] = {
      {"the save folder", saves, "Documents", {}, saves},
      {"none: documents", QString(), "Documents", {}, home + QStringLiteral("/Documents")},
      {"none and no documents: home", QString(), nullptr, {}, home},
      {"a save folder that is gone", user.Home + QStringLiteral("gone/"), "Documents", {},
       home + QStringLiteral("/Documents")},
      {"documents as the desktop names them", QString(), "Dokumente", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
       home + QStringLiteral("/Dokumente")},
      {"a documents folder named but missing", QString(), nullptr, "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", home},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    for (const char* folder : {"Documents", "Dokumente"}) QDir(user.Home + QLatin1String(folder)).removeRecursively();
    if (c.documents) {
      ASSERT_TRUE(QDir().mkpath(user.Home + QLatin1String(c.documents)));
    }
    QFile::remove(userDirs);
    if (!c.userDirs.isEmpty()) {
      ASSERT_TRUE(testenv::WriteBytes(userDirs, c.userDirs));
    }
    EXPECT_EQ(SaveAsStartFolder(c.savePath), c.expected);
  }
}

// File > Open opens in the default open folder; without one, or when it is
// gone, in the folder of the project last chosen there, and otherwise where
// Save As opens: never with no folder, which the file dialog takes as the one
// it showed last (the folder just published to, which holds no project).
TEST(OpenStartFolder, TheOpenFolderElseTheLastChosenElseWhereSaveAsOpens) {
  const TInstalledLayout user;  // a home of its own
  const QString opens = user.Home + QStringLiteral("opens/");
  const QString last = user.Home + QStringLiteral("last");
  const QString saves = user.Home + QStringLiteral("saves/");
  const QString gone = user.Home + QStringLiteral("gone/");
  for (const QString& folder : {opens, last, saves}) ASSERT_TRUE(QDir().mkpath(folder));
  const QString usersFolder = SaveAsStartFolder(QString());
  ASSERT_FALSE(usersFolder.isEmpty());
  const struct {
    const char* label;
    QString openPath, lastOpened, savePath;
    QString expected;
  } cases[] = {
      {"the open folder", opens, last, saves, opens},
      {"no open folder: the last chosen", QString(), last, saves, last},
      {"an open folder that is gone: the last chosen", gone, last, saves, last},
      {"nothing chosen yet: the save folder", QString(), QString(), saves, saves},
      {"the last chosen is gone: the save folder", gone, gone, saves, saves},
      {"no folder at all: the user's folder", QString(), QString(), QString(), usersFolder},
      {"every folder gone: the user's folder", gone, gone, gone, usersFolder},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(OpenStartFolder(c.openPath, c.lastOpened, c.savePath), c.expected);
  }
}

TEST_F(ProjectFileTest, SaveAndOpenRestoreTheWorkFolder) {
  const auto saved = zipfixture::Snapshot(WorkDir);
  const TProjectFileResult save = SaveProjectFile(WorkDir, projects + QStringLiteral("a"));
  ASSERT_TRUE(save.Ok) << qPrintable(save.Detail);
  EXPECT_EQ(save.ProjectFile, projects + QStringLiteral("a.vuv"));
  EXPECT_TRUE(save.Message.isEmpty());

  // Work on, then open the saved file again.
  QFile::remove(WorkDir + QStringLiteral("olvanta/map.swf"));
  testenv::WriteBytes(WorkDir + QStringLiteral("olvanta/new.txt"), "later");
  const TProjectFileResult open = OpenProjectFile(save.ProjectFile, WorkDir, InstallDir);
  ASSERT_TRUE(open.Ok) << qPrintable(open.Detail);
  EXPECT_FALSE(open.Converted);
  EXPECT_EQ(open.ProjectXmlPath, WorkDir + QStringLiteral("olvanta/project.xml"));
  EXPECT_EQ(open.MapXmlPath, WorkDir + QStringLiteral("olvanta/map.xml"));

  auto expected = Opened(saved);
  expected.insert(QStringLiteral("olvanta/icons/standard/"), QByteArray());
  expected.insert(QStringLiteral("olvanta/icons/standard/dot.swf"), "program icon");
  EXPECT_EQ(zipfixture::Snapshot(WorkDir), expected);
  EXPECT_TRUE(IsFolderEmpty(InstallDir));
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
}

// A project saved by an earlier version, with the player of that version
// (its base parts one by one, no joined base file) and a preview page of its
// own: it opens with the program's player alone and without that page; every
// other file stays as the archive holds it, scripts among the user's files too.
TEST_F(ProjectFileTest, AProjectOfAnEarlierPlayerOpensWithTheProgramsPlayerAndNoPageOfItsOwn) {
  zipfixture::PutOlderPlayer(WorkDir + QStringLiteral("olvanta/"));
  testenv::WriteBytes(WorkDir + QStringLiteral("olvanta.htm"), "<script>document.title='owned'</script>");
  testenv::WriteBytes(WorkDir + QStringLiteral("olvanta/files/own.js"), "the user's own file");
  testenv::WriteBytes(WorkDir + QStringLiteral("olvanta/olvanta-notes.txt"), "the user's own notes");
  const auto saved = zipfixture::Snapshot(WorkDir);
  const QString file = projects + QStringLiteral("earlier.vuv");
  ASSERT_TRUE(SaveProjectFile(WorkDir, file).Ok);
  ClearFolder(WorkDir);

  const TProjectFileResult open = OpenProjectFile(file, WorkDir, InstallDir);
  ASSERT_TRUE(open.Ok) << qPrintable(open.Detail);
  auto expected = Opened(saved);
  expected.insert(QStringLiteral("olvanta/icons/standard/"), QByteArray());
  expected.insert(QStringLiteral("olvanta/icons/standard/dot.swf"), "program icon");
  const auto opened = zipfixture::Snapshot(WorkDir);
  EXPECT_EQ(opened, expected);
  for (const QString& part : MapPlayerBaseParts())
    EXPECT_FALSE(opened.contains(QStringLiteral("olvanta/") + part)) << part.toStdString();
  EXPECT_FALSE(opened.contains(QStringLiteral("olvanta.htm")));
  const QMap<QString, QByteArray> older = zipfixture::OlderPlayerChanges(FilesDir);
  ASSERT_FALSE(older.isEmpty()) << "the earlier player is the program's";
  for (auto it = opened.begin(); it != opened.end(); ++it) {
    EXPECT_FALSE(it.value().contains("owned")) << it.key().toStdString();
    for (auto part = older.cbegin(); part != older.cend(); ++part)
      EXPECT_NE(it.value(), part.value()) << it.key().toStdString() << " holds the earlier " << part.key().toStdString();
  }
}

// Without the program's player in place of the project's a project is not
// opened: its own would play.
TEST_F(ProjectFileTest, AProjectIsNotOpenedWithoutTheProgramsPlayer) {
  const QString file = projects + QStringLiteral("a.vuv");
  ASSERT_TRUE(SaveProjectFile(WorkDir, file).Ok);
  ASSERT_TRUE(QFile::remove(FilesDir + MapPlayerBaseParts().constLast()));
  const auto before = Outside();
  const TProjectFileResult open = OpenProjectFile(file, WorkDir, InstallDir);
  EXPECT_FALSE(open.Ok);
  EXPECT_EQ(open.Message, kErrorOpening);
  EXPECT_TRUE(open.Detail.contains(MapPlayerBaseFile())) << qPrintable(open.Detail);
  EXPECT_EQ(Outside(), before);
  EXPECT_TRUE(IsFolderEmpty(InstallDir));
}

// A project archive whose every entry unpacks at a plausible ratio, but which
// unpacks to more than a project may take, or than the disk has free, is
// refused before anything is written; the message gives both sizes, and
// names the disk whose free space it gives: the disk the project is unpacked
// on, in the install folder, before its files are renamed into the work
// folder. The disks of the two folders are told apart here by what is free
// on them.
TEST_F(ProjectFileTest, ArchivesTooLargeForAProjectOrForTheDiskAreRefusedWithBothSizes) {
  const QByteArray chunk = zipfixture::PlausibleChunk();
  const qint64 gib = qint64(1) << 30;
  TZipLimits room;
  room.freeSpace = [gib](const QString&) { return qint64(1.2 * double(gib)); };
  // 1.2 GiB free on one of the folders' disks and 1.3 GiB on the other.
  QStringList measured;
  const auto disks = [&](bool installFuller) {
    TZipLimits limits;
    limits.freeSpace = [&measured, gib, installFuller](const QString& folder) {
      measured << folder;
      const bool install = QDir::cleanPath(folder).startsWith(QDir::cleanPath(InstallDir));
      return qint64((install == installFuller ? 1.2 : 1.3) * double(gib));
    };
    return limits;
  };
  const QString install = QDir::toNativeSeparators(QDir::cleanPath(InstallDir));
  const struct {
    const char* label;
    qint64 mib;  // what the large files unpack to
    TZipLimits limits;
    QString says;
  } cases[] = {
      {"beyond 2 GiB", 3584, {}, "The project unpacks to 3.5 GiB, more than the 2 GiB a project may take."},
      {"beyond the free space", 1536, room,
       "The project unpacks to 1.5 GiB, but only 1.2 GiB is free on the disk of " + install + "."},
      {"the install folder's disk the fuller", 1536, disks(true),
       "The project unpacks to 1.5 GiB, but only 1.2 GiB is free on the disk of " + install + "."},
      {"the work folder's disk the fuller", 1536, disks(false),
       "The project unpacks to 1.5 GiB, but only 1.3 GiB is free on the disk of " + install + "."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const QString file = projects + QStringLiteral("large.vuv");
    std::vector<zipfixture::TRepeatedEntry> entries{{"olvanta/project.xml", "<zariroviz/>", 1}};
    for (qint64 left = c.mib, n = 0; left > 0; left -= 1024, ++n)
      entries.push_back({"olvanta/files/part" + QByteArray::number(n) + ".bin", chunk, std::min<qint64>(left, 1024)});
    ASSERT_TRUE(zipfixture::WriteRepeatedArchive(file, entries));
    ASSERT_LT(QFileInfo(file).size(), qint64(24) << 20);

    const auto before = Outside();
    const TProjectFileResult open = OpenProjectFile(file, WorkDir, InstallDir, {}, {}, QString(), c.limits);
    EXPECT_FALSE(open.Ok);
    EXPECT_EQ(open.Message, kErrorOpening + QStringLiteral("\r\n") + c.says);
    EXPECT_EQ(open.MessageType, TMsgDlgType::mtInformation);
    EXPECT_EQ(Outside(), before);
    EXPECT_TRUE(IsFolderEmpty(InstallDir));
    // Only the disk named was measured.
    for (const QString& folder : std::as_const(measured))
      EXPECT_TRUE(QDir::cleanPath(folder).startsWith(QDir::cleanPath(InstallDir))) << folder.toStdString();
    measured.clear();
    QFile::remove(file);
  }
}

TEST_F(ProjectFileTest, SavedFileHoldsRelativePathsDeflatedAtLevelThreeUnlessIncompressible) {
  const QString file = projects + QStringLiteral("a.vuv");
  ASSERT_TRUE(SaveProjectFile(WorkDir, file).Ok);
  // Python reads the archive. An entry whose first KiB deflates at level 3
  // to less than 31/32 of it is deflated, and recompressing it with zlib at
  // level 3 gives exactly the stored data; any other entry is stored as it is.
  const auto python =
      zipfixture::Run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import sys, zipfile, zlib
z = zipfile.ZipFile(sys.argv[1])
assert z.testzip() is None
names = z.namelist()
assert 'olvanta/' in names and 'olvanta.htm' in names and 'olvanta/project.xml' in names, names
methods = {}
for i in z.infolist():
    assert not i.filename.startswith('/') and '\\' not in i.filename, i.filename
    if i.is_dir() or i.file_size == 0:
        continue
    data = z.read(i)
    raw = open(sys.argv[1], 'rb')
    raw.seek(i.header_offset + 26)
    n, m = int.from_bytes(raw.read(2), 'little'), int.from_bytes(raw.read(2), 'little')
    raw.seek(i.header_offset + 30 + n + m)
    stored = raw.read(i.compress_size)
    probe = zlib.compressobj(3, zlib.DEFLATED, -15, 8)
    head = data[:1024]
    deflates = len(probe.compress(head) + probe.flush()) < len(head) - len(head) // 32
    methods[i.filename] = i.compress_type
    if deflates:
        assert i.compress_type == zipfile.ZIP_DEFLATED, i.filename
        made = [zlib.compressobj(3, zlib.DEFLATED, -15, mem) for mem in (8, 9)]
        assert stored in [c.compress(data) + c.flush() for c in made], i.filename
    else:
        assert i.compress_type == zipfile.ZIP_STORED and stored == data, i.filename
# The document deflates; the map movie, bytes that do not compress, is stored.
assert methods['olvanta/project.xml'] == zipfile.ZIP_DEFLATED, methods
assert methods['olvanta/map.swf'] == zipfile.ZIP_STORED, methods
print('ok')
)"),
                                                           file});
  EXPECT_EQ(python.exitCode, 0) << python.output.constData();
  const auto unzip = zipfixture::Run(QStringLiteral("unzip"), {QStringLiteral("-t"), file});
  EXPECT_EQ(unzip.exitCode, 0) << unzip.output.constData();
}

TEST_F(ProjectFileTest, SaveLeavesAnyZipBesideTheProjectAlone) {
  const QString zip = projects + QStringLiteral("a.zip");
  testenv::WriteBytes(zip, "someone else's archive");
  const struct {
    const char* chosen;
    const char* written;
  } cases[] = {{"a.vuv", "a.vuv"}, {"a.VUV", "a.VUV"}, {"a", "a.vuv"}};
  for (const auto& c : cases) {
    const TProjectFileResult save = SaveProjectFile(WorkDir, projects + QLatin1String(c.chosen));
    ASSERT_TRUE(save.Ok) << c.chosen;
    EXPECT_EQ(save.ProjectFile, projects + QLatin1String(c.written));
    EXPECT_TRUE(TZipArchive::Test(save.ProjectFile).ok);
    EXPECT_EQ(testenv::ReadBytes(zip), QByteArray("someone else's archive"));
    QFile::remove(save.ProjectFile);
    EXPECT_EQ(QDir(projects).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.zip")})
        << c.chosen;
  }
}

// A project opened through a link (a synced folder's file, say) is saved
// into the file the link names, which keeps its permissions; the link stays,
// and a temporary file left by a save killed there before goes.
TEST_F(ProjectFileTest, SavingThroughALinkKeepsTheLinkAndThePrivateFilesMode) {
  const QString sync = testenv::MakeDir(QStringLiteral("sync")) + QLatin1Char('/');
  const QString real = sync + QStringLiteral("europe.vuv");
  testenv::WriteBytes(real, "an older save");
  ASSERT_TRUE(QFile::setPermissions(real, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
  const QString leftover = sync + QStringLiteral(".europe.vuv.olvanta-tmp-Ab12Cd");
  testenv::WriteBytes(leftover, "killed save");
  const QString link = projects + QStringLiteral("europe.vuv");
  ASSERT_TRUE(QFile::link(QDir(projects).relativeFilePath(real), link));  // a relative link

  const TProjectFileResult save = SaveProjectFile(WorkDir, link);
  ASSERT_TRUE(save.Ok) << qPrintable(save.Detail);
  EXPECT_EQ(save.ProjectFile, link);
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(QFileInfo(link).symLinkTarget(), QFileInfo(real).absoluteFilePath());
  EXPECT_TRUE(TZipArchive::Test(real).ok);
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(QDir(sync).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{QStringLiteral("europe.vuv")});

  const QMap<QString, QByteArray> saved = zipfixture::Snapshot(WorkDir);
  const TProjectFileResult open = OpenProjectFile(link, WorkDir, InstallDir);
  ASSERT_TRUE(open.Ok) << qPrintable(open.Detail);
  EXPECT_EQ(zipfixture::Snapshot(WorkDir).value(QStringLiteral("olvanta/project.xml")),
            saved.value(QStringLiteral("olvanta/project.xml")));
}

// Two saves of one file, through two links (two windows; a folder that two
// users sync): the second runs while the first writes, and removes what a
// killed save left beside the file, but not the first one's temporary
// file. Both end well, and the file is the archive of the one that ended
// last.
TEST_F(ProjectFileTest, TwoSavesOfOneFileBothFinish) {
  QByteArray noise(2 << 20, '\0');
  QRandomGenerator(5).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
  ASSERT_TRUE(testenv::WriteBytes(WorkDir + QStringLiteral("olvanta/files/noise.bin"), noise));
  const QString sync = testenv::MakeDir(QStringLiteral("sync")) + QLatin1Char('/');
  const QString real = sync + QStringLiteral("europe.vuv");
  testenv::WriteBytes(real, "an older save");
  testenv::WriteBytes(sync + QStringLiteral(".europe.vuv.olvanta-tmp-Killed"), "a killed save");
  ASSERT_TRUE(QFile::link(real, projects + QStringLiteral("first.vuv")));
  ASSERT_TRUE(QFile::link(real, projects + QStringLiteral("second.vuv")));

  std::optional<TProjectFileResult> second;
  const TZipProgress progress = [&](qint64, qint64) {
    // Once the first save's temporary file is there, the second save runs.
    if (!second && Names(sync).size() == 3)
      second = SaveProjectFile(WorkDir, projects + QStringLiteral("second.vuv"));
    return true;
  };
  const TProjectFileResult first = SaveProjectFile(WorkDir, projects + QStringLiteral("first.vuv"), progress);
  ASSERT_TRUE(second.has_value()) << "the second save never ran";
  EXPECT_TRUE(second->Ok) << qPrintable(second->Message);
  EXPECT_TRUE(first.Ok) << qPrintable(first.Message);
  EXPECT_EQ(Names(sync), QStringList{QStringLiteral("europe.vuv")});
  QList<TZipEntry> entries;
  ASSERT_TRUE(TZipArchive::List(real, entries).ok);
  EXPECT_TRUE(std::any_of(entries.begin(), entries.end(),
                          [](const TZipEntry& e) { return e.name == QLatin1String("olvanta/files/noise.bin"); }));
  EXPECT_TRUE(TZipArchive::Test(real).ok);
}

// A project file reached through a link whose path runs through a linked
// folder and "..": the system finds the file beside the folder the link
// leads to, and the save's temporary file with it. What killed saves left
// goes from there; a file of the same name in the folder the path names
// once cleaned as text is no leftover of this file's and stays.
TEST_F(ProjectFileTest, LeftoversGoFromWhereTheTemporaryFilesAre) {
  const QString deep = testenv::MakeDir(QStringLiteral("deep")) + QLatin1Char('/');
  ASSERT_TRUE(QDir().mkpath(deep + QStringLiteral("maps")));
  const QString real = deep + QStringLiteral("sync/europe.vuv");
  testenv::WriteBytes(real, "an older save");
  testenv::WriteBytes(deep + QStringLiteral("sync/.europe.vuv.olvanta-tmp-Killed"), "a killed save");
  ASSERT_TRUE(QFile::link(QStringLiteral("../sync/europe.vuv"), deep + QStringLiteral("maps/europe.vuv")));
  ASSERT_TRUE(QFile::link(deep + QStringLiteral("maps"), projects + QStringLiteral("maps")));
  const QString elsewhere = projects + QStringLiteral("sync/.europe.vuv.olvanta-tmp-Ab12Cd");
  testenv::WriteBytes(elsewhere, "another europe.vuv's");

  const TProjectFileResult save = SaveProjectFile(WorkDir, projects + QStringLiteral("maps/europe.vuv"));
  ASSERT_TRUE(save.Ok) << qPrintable(save.Detail);
  EXPECT_TRUE(TZipArchive::Test(real).ok);
  EXPECT_EQ(Names(deep + QStringLiteral("sync")), QStringList{QStringLiteral("europe.vuv")});
  EXPECT_EQ(testenv::ReadBytes(elsewhere), QByteArray("another europe.vuv's"));
}

// A document reached through a link, at its own name (leading to a file or
// nowhere) or at its folder's, would be left out of the archive as every
// link is, and so would a folder at its name: the project file would be
// replaced by one that holds no project. The save is refused, says what is
// wrong and what to do, and the project file keeps its bytes.
TEST_F(ProjectFileTest, ASaveWhoseDocumentIsNoFileOfItsOwnIsRefused) {
  const QString outside = testenv::MakeDir(QStringLiteral("outside")) + QLatin1Char('/');
  const QString file = projects + QStringLiteral("a.vuv");
  const QString document = WorkDir + QStringLiteral("olvanta/project.xml");
  enum Kind { Moved, Dangling, Folder };
  const struct {
    const char* label;
    const char* at;  // below the work folder
    Kind kind;       // moved outside, a link to it in its place; gone, a link to nothing or a folder in its place
    TMsg message;
  } cases[] = {
      {"the document", "olvanta/project.xml", Moved, TMsg::SaveDocumentIsLink},
      {"its folder", "olvanta", Moved, TMsg::SaveDocumentIsLink},
      {"a link leading nowhere", "olvanta/project.xml", Dangling, TMsg::SaveDocumentIsLink},
      {"a folder", "olvanta/project.xml", Folder, TMsg::SaveDocumentNotAFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ClearFolder(WorkDir);
    QDir(outside).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(outside));
    zipfixture::MakeWorkFolder(WorkDir);
    const QString at = WorkDir + QLatin1String(c.at);
    const QString to = outside + QFileInfo(at).fileName();
    if (c.kind == Moved) {
      ASSERT_TRUE(QDir().rename(at, to));
    } else {
      ASSERT_TRUE(QFile::remove(at));
    }
    if (c.kind == Folder) {
      ASSERT_TRUE(QDir().mkpath(at + QStringLiteral("/inside")));
    } else {
      ASSERT_TRUE(QFile::link(to, at));
    }
    testenv::WriteBytes(file, "the previous project file");

    const TProjectFileResult save = SaveProjectFile(WorkDir, file);
    EXPECT_FALSE(save.Ok);
    EXPECT_EQ(save.Message,
              kErrorSaving + QStringLiteral("\r\n") + FormatText(LocalText(c.message), {document, file}));
    EXPECT_TRUE(save.Message.contains(QLatin1String("was not changed"))) << qPrintable(save.Message);
    EXPECT_EQ(testenv::ReadBytes(file), QByteArray("the previous project file"));
    EXPECT_EQ(Names(projects), QStringList{QStringLiteral("a.vuv")});
  }
}

// A save through a link at the project's name: when the system refuses the
// file the link leads to, the message names that file, not the link, whose
// folder the user may write. Run as an ordinary user: root writes into a
// read-only folder.
TEST_F(ProjectFileTest, AFailedSaveNamesTheFileTheSystemRefused) {
  const QString sync = testenv::MakeDir(QStringLiteral("sync")) + QLatin1Char('/');
  const QString locked = sync + QStringLiteral("locked/");
  testenv::WriteBytes(locked + QStringLiteral("europe.vuv"), "an older save");
  const struct {
    const char* link;
    QString leadsTo;
    int error;
  } cases[] = {
      {"locked.vuv", locked + QStringLiteral("europe.vuv"), EACCES},
      {"dangling.vuv", sync + QStringLiteral("missing/europe.vuv"), ENOENT},
  };
  for (const auto& c : cases) ASSERT_TRUE(QFile::link(c.leadsTo, projects + QLatin1String(c.link)));
  ordinaryuser::GiveTree(WorkDir);
  ordinaryuser::GiveTree(projects);
  ordinaryuser::GiveTree(sync);
  ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0555), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    const TProjectFileResult save = SaveAsOrdinaryUser(WorkDir, projects + QLatin1String(c.link));
    EXPECT_FALSE(save.Ok);
    EXPECT_EQ(save.Message, NotWritten(c.leadsTo, c.error));
  }
  EXPECT_EQ(testenv::ReadBytes(locked + QStringLiteral("europe.vuv")), QByteArray("an older save"));
  EXPECT_EQ(Names(locked), QStringList{QStringLiteral("europe.vuv")});
  EXPECT_FALSE(QFileInfo::exists(sync + QStringLiteral("missing")));
  ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0755), 0);
}

// A failed save keeps the old project file byte for byte, leaves nothing
// beside it, and says so: the caller keeps Modified and the recent list.
TEST_F(ProjectFileTest, FailedSaveKeepsTheOldFile) {
  const QString file = projects + QStringLiteral("a.vuv");
  const QByteArray old = "the previous project file";
  enum Kind { FileSizeLimit, ReadOnlyFolder, ReadOnlyFile, Cancelled, NoProject };
  // Enough data that the archive outgrows the size limit.
  testenv::WriteBytes(WorkDir + QStringLiteral("olvanta/files/big.bin"),
                      testenv::ReadBytes(WorkDir + QStringLiteral("olvanta/map.swf")).repeated(8));
  ASSERT_TRUE(SaveProjectFile(WorkDir, projects + QStringLiteral("probe.vuv")).Ok);
  const qint64 fullSize = QFileInfo(projects + QStringLiteral("probe.vuv")).size();
  QFile::remove(projects + QStringLiteral("probe.vuv"));
  const struct {
    const char* label;
    Kind kind;
    qint64 limit;
  } cases[] = {{"full disk", FileSizeLimit, 64 * 1024},
               {"disk full at the last bytes", FileSizeLimit, fullSize - 10},
               {"read-only folder", ReadOnlyFolder, 0},
               {"read-only file", ReadOnlyFile, 0},
               {"cancelled", Cancelled, 0},
               {"work folder without project", NoProject, 0}};
  for (const auto& c : cases) {
    testenv::WriteBytes(file, old);
    TZipProgress progress;
    std::optional<TFileSizeLimit> limit;
    if (c.kind == FileSizeLimit) {
      limit.emplace(c.limit);
    } else if (c.kind == ReadOnlyFolder) {
      // Root writes into a read-only folder: the save runs as an ordinary user.
      ordinaryuser::GiveTree(WorkDir);
      ordinaryuser::GiveTree(projects);
      QFile::setPermissions(projects, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    } else if (c.kind == ReadOnlyFile) {
      ordinaryuser::GiveTree(WorkDir);
      ordinaryuser::GiveTree(projects);
      QFile::setPermissions(file, QFileDevice::ReadOwner);
    } else if (c.kind == Cancelled) {
      progress = [](qint64 done, qint64 total) { return done < total / 2; };
    } else {
      QFile::rename(WorkDir + QStringLiteral("olvanta/project.xml"),
                    WorkDir + QStringLiteral("olvanta/p.xml"));
    }

    const TProjectFileResult save = c.kind == ReadOnlyFolder || c.kind == ReadOnlyFile
                                        ? SaveAsOrdinaryUser(WorkDir, file)
                                        : SaveProjectFile(WorkDir, file, progress);

    limit.reset();
    if (c.kind == ReadOnlyFolder)
      QFile::setPermissions(projects,
                            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (c.kind == ReadOnlyFile) QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (c.kind == NoProject)
      QFile::rename(WorkDir + QStringLiteral("olvanta/p.xml"),
                    WorkDir + QStringLiteral("olvanta/project.xml"));

    EXPECT_FALSE(save.Ok) << c.label;
    EXPECT_FALSE(save.Detail.isEmpty()) << c.label;
    // A write the system refused is reported in its own words, with the
    // file, named once.
    const QString expected = c.kind == Cancelled                                 ? QString()
                             : c.kind == FileSizeLimit                           ? NotWritten(file, EFBIG)
                             : c.kind == ReadOnlyFolder || c.kind == ReadOnlyFile ? NotWritten(file, EACCES)
                                                                                 : kErrorSaving;
    EXPECT_EQ(save.Message, expected) << c.label;
    EXPECT_EQ(save.Cancelled, c.kind == Cancelled) << c.label;
    EXPECT_EQ(testenv::ReadBytes(file), old) << c.label;
    EXPECT_EQ(QDir(projects).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("a.vuv")})
        << c.label;
  }
}

// Only the program's own temporary files (".NAME.olvanta-tmp-XXXXXX") are
// taken for what killed writes left: they are removed by the next save and
// never packed. Every other name is the user's, however much it looks like a
// temporary file of some writer, and survives save, archive and reopen.
TEST_F(ProjectFileTest, OnlyOurOwnWriteLeftoversAreRemovedAndLeftOutOfTheArchive) {
  const QString file = projects + QStringLiteral("Trip.vuv");
  ASSERT_TRUE(SaveProjectFile(WorkDir, file).Ok);
  testenv::WriteBytes(projects + QStringLiteral("Other.vuv"), "another project");
  ASSERT_TRUE(testenv::WriteBytes(WorkDir + QStringLiteral("olvanta/files/photo.jpg"), "photo"));
  const struct {
    const char* path;  // "work:" below the work folder, "projects:" beside the project file
    bool ours;
  } cases[] = {
      // The user's files beside their namesakes.
      {"projects:Trip.vuv.Backup", false},
      {"projects:Trip.vuv.Sunday", false},
      {"work:olvanta/files/photo.jpg.Backup", false},
      {"work:olvanta/files/photo.jpg.backup", false},
      // Names as QSaveFile, the program's earlier writers and Qt's unnamed
      // temporary files chose them.
      {"projects:Trip.vuv.KjHgFd", false},
      {"work:olvanta/project.xml.AbCdEf", false},
      {"work:olvanta.htm.QwErTy", false},
      {"work:olvanta/files/qt_temp.XyZaBc", false},
      {"work:olvanta/files/orphan.xml.AbCdEf", false},
      // Near misses of our own name.
      {"work:olvanta/files/photo.jpg.olvanta-tmp-Ab12Cd", false},   // not hidden
      {"work:olvanta/files/.photo.jpg.olvanta-tmp-Ab12C", false},   // five characters
      {"work:olvanta/files/.photo.jpg.olvanta-tmp-Ab12Cde", false}, // seven
      {"work:olvanta/files/.photo.jpg.olvanta-tmp-Ab-2Cd", false},  // not a letter or digit
      {"work:olvanta/files/.photo.jpg.olvanta-temp-Ab12Cd", false}, // another marker
      {"work:olvanta/files/..olvanta-tmp-Ab12Cd", false},          // no name
      // Our own leftovers, with or without the file they were to replace.
      {"work:olvanta/.project.xml.olvanta-tmp-Xy12Zq", true},
      {"work:.olvanta.htm.olvanta-tmp-000000", true},
      {"work:olvanta/files/.photo.jpg.olvanta-tmp-AAAAAA", true},
      {"work:olvanta/files/.gone.png.olvanta-tmp-abcDEF", true},
      {"projects:.Trip.vuv.olvanta-tmp-Ab12Cd", true},
      {"projects:.Other.vuv.olvanta-tmp-Ab12Cd", false},  // another project's: not this save's business
  };
  const auto pathOf = [this](const char* spec) -> QString {
    const QString text = QString::fromUtf8(spec);
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    return (text.startsWith(QLatin1String("work")) ? WorkDir : projects) + text.mid(colon + 1);
  };
  for (const auto& c : cases) ASSERT_TRUE(testenv::WriteBytes(pathOf(c.path), c.path)) << c.path;
  const auto saved = zipfixture::Snapshot(WorkDir);

  ASSERT_TRUE(SaveProjectFile(WorkDir, file).Ok);

  QList<TZipEntry> entries;
  ASSERT_TRUE(TZipArchive::List(file, entries).ok);
  QStringList names;
  for (const TZipEntry& entry : entries) names << entry.name;
  for (const auto& c : cases) {
    EXPECT_EQ(QFileInfo::exists(pathOf(c.path)), !c.ours) << c.path;
    const QString text = QString::fromUtf8(c.path);
    if (text.startsWith(QLatin1String("work:"))) {
      EXPECT_EQ(names.contains(text.mid(5)), !c.ours) << c.path;
    }
  }

  // Reopened, the work folder holds the user's files with their content and
  // none of ours.
  QDir(WorkDir).removeRecursively();
  ASSERT_TRUE(OpenProjectFile(file, WorkDir, InstallDir).Ok);
  const auto opened = zipfixture::Snapshot(WorkDir);
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.path);
    if (!text.startsWith(QLatin1String("work:"))) continue;
    const QString relative = text.mid(5);
    EXPECT_EQ(opened.contains(relative), !c.ours) << c.path;
    if (!c.ours) {
      EXPECT_EQ(opened.value(relative), saved.value(relative)) << c.path;
    }
  }
}

// Opened under an empty umask, the project's files are writable by their
// owner and group alone, never by all.
TEST_F(ProjectFileTest, AnOpenedProjectsFilesAreNotWritableByAll) {
  const QString file = projects + QStringLiteral("a.vuv");
  ASSERT_TRUE(SaveProjectFile(WorkDir, file).Ok);
  ClearFolder(WorkDir);
  const mode_t saved = ::umask(0);
  const TProjectFileResult open = OpenProjectFile(file, WorkDir, InstallDir);
  ::umask(saved);
  ASSERT_TRUE(open.Ok) << qPrintable(open.Detail);
  const auto modeOf = [](const QString& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << qPrintable(path);
    return st.st_mode & 07777;
  };
  EXPECT_EQ(modeOf(open.ProjectXmlPath), 0664u);
  int files = 0;
  QDirIterator it(WorkDir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    EXPECT_EQ(modeOf(path) & 0002, 0u) << qPrintable(path);
    ++files;
  }
  EXPECT_GT(files, 5);
}

TEST_F(ProjectFileTest, MissingFileLeavesTheWorkFolderAlone) {
  const auto before = Outside();
  const TProjectFileResult open = OpenProjectFile(projects + QStringLiteral("gone.vuv"), WorkDir, InstallDir);
  EXPECT_FALSE(open.Ok);
  EXPECT_EQ(open.Message, QStringLiteral("Project File doesn't exist!"));
  EXPECT_EQ(Outside(), before);
}

// A project is opened from the name the user picked, a link to a file
// included. A named pipe, a device or a folder there is opened without
// waiting and never read: the message says what it is, and the work folder
// stays as it was.
TEST_F(ProjectFileTest, OnlyARegularFileIsOpenedAsAProject) {
  const QString file = projects + QStringLiteral("a.vuv");
  ASSERT_TRUE(SaveProjectFile(WorkDir, file).Ok);
  const QByteArray document = testenv::ReadBytes(WorkDir + QStringLiteral("olvanta/project.xml"));
  for (const nonfiles::TNamed& c : nonfiles::Make(projects, file, QStringLiteral(".vuv")).cases) {
    SCOPED_TRACE(c.label);
    ClearFolder(WorkDir);
    ASSERT_TRUE(testenv::WriteBytes(WorkDir + QStringLiteral("open.txt"), "the project open before"));
    const TProjectFileResult open = OpenProjectFile(c.name, WorkDir, InstallDir);
    if (!c.kind) {
      ASSERT_TRUE(open.Ok) << qPrintable(open.Detail);
      EXPECT_EQ(open.ProjectFile, c.name);
      EXPECT_EQ(testenv::ReadBytes(open.ProjectXmlPath), document);
      EXPECT_FALSE(QFileInfo::exists(WorkDir + QStringLiteral("open.txt")));
    } else {
      EXPECT_FALSE(open.Ok);
      EXPECT_EQ(open.Message, QString(kErrorOpening + QStringLiteral("\r\n") + nonfiles::Refusal(c.name, c.kind)));
      EXPECT_EQ(zipfixture::Snapshot(WorkDir).keys(), QStringList{QStringLiteral("open.txt")});
    }
    EXPECT_TRUE(IsFolderEmpty(InstallDir));
  }
}

// `project` and `count` entries of 1 MiB of zeros: each just small enough to
// escape the check of a single entry.
std::vector<TRawEntry> SmallZeroEntries(const TRawEntry& project, int count) {
  std::vector<TRawEntry> entries{project};
  for (int i = 0; i < count; ++i)
    entries.push_back({"olvanta/files/z" + QByteArray::number(i), QByteArray(1 << 20, '\0')});
  return entries;
}

// Hostile and broken project files: each is refused with the open error, the
// open project stays as it was, and nothing is written anywhere. An archive
// refused as a whole says on a second line what is wrong with it.
TEST_F(ProjectFileTest, HostileOrBrokenFilesAreRefused) {
  const QByteArray document = "<zariroviz src=\"map.swf\"><module id=\"standard\"/></zariroviz>";
  const TRawEntry project{"olvanta/project.xml", document};
  std::vector<TRawEntry> many{project};
  for (int i = 0; i < 100001; ++i) many.push_back({"olvanta/f/" + QByteArray::number(i), ""});
  enum Patch { None, HugeSizes, Duplicate, Garbage, NoLocalHeader };
  const char* const outside = "would be written outside the target folder";
  const struct {
    const char* label;
    std::vector<TRawEntry> entries;
    Patch patch;
    const char* says;  // part of the second line; null: the open error alone
  } cases[] = {
      {"parent", {project, {"../evil", "x"}}, None, outside},
      {"grand parent", {project, {"olvanta/../../../evil", "x"}}, None, outside},
      {"absolute", {project, {"/abs", "x"}}, None, outside},
      {"drive letter", {project, {"C:/x", "x"}}, None, outside},
      {"backslash parent", {project, {"a\\..\\..\\b", "x"}}, None, outside},
      {"symbolic link", {project, {"olvanta/link", "/etc/passwd", TRawEntry::SymLink}}, None,
       "is a symbolic link or special file"},
      {"huge declared size",
       {project, {"olvanta/a.bin", QByteArray(3000, 'a')}, {"olvanta/b.bin", QByteArray(3000, 'b')}},
       HugeSizes, "unpacks to"},
      {"ratio bomb", {project, {"olvanta/zeros.bin", QByteArray(8 << 20, '\0')}}, None, "not a plausible ratio"},
      {"many small bombs", SmallZeroEntries(project, 40), None, "not a plausible ratio"},
      {"icons stored as a file", {project, {"olvanta/icons", "not a folder"}}, None, nullptr},
      {"files stored as a file", {project, {"olvanta/files", "not a folder"}}, None, nullptr},
      {"icon library folder stored as a file", {project, {"olvanta/icons/standard", "not a folder"}}, None, nullptr},
      {"too many entries", many, None, "entries, more than the"},
      {"duplicate names", {project, {"olvanta/projecX.xml", document}}, Duplicate, "two of its entries have the same name"},
      {"duplicate through backslash", {project, {"olvanta\\project.xml", "<zariroviz/>"}}, None,
       "appears more than once"},
      {"no project at all", {{"readme.txt", "hello"}, {"olvanta/map.xml", "<mapdata/>"}}, None, nullptr},
      {"wrong root", {{"olvanta/project.xml", "<mapdata/>"}}, None, nullptr},
      {"not xml", {{"olvanta/project.xml", "<zariroviz"}}, None, nullptr},
      {"not a zip", {}, Garbage, "is damaged or not a zip archive"},
      // The directory names a 64-bit offset that the entry does not carry:
      // libzip calls that "No such file", which would say the file is gone.
      {"offset without its extension", {project, {"olvanta/map.xml", "<mapdata/>"}}, NoLocalHeader,
       "is damaged: its directory names data that the file does not hold"},
  };
  for (const auto& c : cases) {
    const QString file = projects + QLatin1String(c.label) + QStringLiteral(".vuv");
    if (c.patch == Garbage) {
      testenv::WriteBytes(file, QByteArray("PK\x03\x04 not really", 16).repeated(10));
    } else {
      ASSERT_TRUE(zipfixture::WriteArchive(file, c.entries)) << c.label;
    }
    if (c.patch == HugeSizes) {
      ASSERT_TRUE(zipfixture::SetDeclaredSizes(file, 0xFFFFFFF0u)) << c.label;
    }
    if (c.patch == Duplicate) {
      ASSERT_TRUE(zipfixture::PatchBytes(file, "projecX", "project")) << c.label;
    }
    if (c.patch == NoLocalHeader) {
      QByteArray bytes = testenv::ReadBytes(file);
      const qsizetype directory = bytes.indexOf(QByteArray("PK\x01\x02", 4));
      ASSERT_GT(directory, 0) << c.label;
      bytes.replace(directory + 42, 4, QByteArray(4, '\xFF'));
      ASSERT_TRUE(testenv::WriteBytes(file, bytes)) << c.label;
    }

    FakeUi::Instance().Reset();
    const auto before = Outside();
    const TProjectFileResult open = OpenProjectFile(file, WorkDir, InstallDir);
    EXPECT_FALSE(open.Ok) << c.label;
    const QStringList lines = open.Message.split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.first(), kErrorOpening) << c.label << ": " << qPrintable(open.Message);
    if (c.says) {
      ASSERT_EQ(lines.size(), 2) << c.label << ": " << qPrintable(open.Message);
      EXPECT_TRUE(lines[1].contains(QLatin1String(c.says))) << c.label << ": " << qPrintable(open.Message);
      EXPECT_FALSE(lines[1].contains(QLatin1String("No such file"))) << c.label;
    } else {
      EXPECT_EQ(open.Message, kErrorOpening) << c.label << ": " << qPrintable(open.Message);
    }
    EXPECT_EQ(open.MessageType, TMsgDlgType::mtInformation) << c.label;
    EXPECT_TRUE(open.ProjectXmlPath.isEmpty()) << c.label;
    EXPECT_EQ(Outside(), before) << c.label;
    EXPECT_TRUE(IsFolderEmpty(InstallDir)) << c.label;
    EXPECT_TRUE(FakeUi::Instance().messages.isEmpty()) << c.label;  // the caller shows it
  }
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/abs")));
}

TEST_F(ProjectFileTest, ArchiveOfTheSystemZipOpens) {
  const auto saved = zipfixture::Snapshot(WorkDir);
  const QString file = projects + QStringLiteral("other.vuv");
  const auto zip = zipfixture::Run(
      QStringLiteral("zip"),
      {QStringLiteral("-3"), QStringLiteral("-r"), QStringLiteral("-q"), file, QStringLiteral(".")}, WorkDir);
  ASSERT_EQ(zip.exitCode, 0) << zip.output.constData();
  ClearFolder(WorkDir);
  const TProjectFileResult open = OpenProjectFile(file, WorkDir, InstallDir);
  ASSERT_TRUE(open.Ok) << qPrintable(open.Detail);
  auto expected = Opened(saved);
  expected.insert(QStringLiteral("olvanta/icons/standard/"), QByteArray());
  expected.insert(QStringLiteral("olvanta/icons/standard/dot.swf"), "program icon");
  EXPECT_EQ(zipfixture::Snapshot(WorkDir), expected);
}

// Opening stages the project in a scratch folder: the unpacked files, the
// icon library laid over them and the program's player put in place of the
// project's are copies that the next open makes again, so none of them waits
// for the disk, whether the icons come from the program folder's layers or
// from a program folder named. The save's archive is a durable write, and
// the recorder sees it.
TEST_F(ProjectFileTest, OpeningWaitsForTheDiskForNothingItStages) {
  testenv::WriteBytes(program + QStringLiteral("icons/animated/star.swf"), "program star");
  testenv::WriteBytes(program + QStringLiteral("icons/standard/dot.png"), "program dot");
  // The project brings copies of the icons and of a player, which are replaced.
  testenv::WriteBytes(WorkDir + QStringLiteral("olvanta/icons/standard/dot.swf"), "project's old copy");
  zipfixture::PutOlderPlayer(WorkDir + QStringLiteral("olvanta/"));
  const QString file = projects + QStringLiteral("a.vuv");
  {
    const TSyncRecorder syncs;
    ASSERT_TRUE(SaveProjectFile(WorkDir, file).Ok);
    ASSERT_EQ(syncs.Files().size(), 1) << syncs.Files().join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(syncs.FilesBelow(projects), syncs.Files());
  }
  const auto saved = zipfixture::Snapshot(WorkDir);
  const struct {
    const char* label;
    QString appDir;
  } cases[] = {{"the program folder's layers", QString()}, {"a program folder named", program}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ClearFolder(WorkDir);
    const TSyncRecorder syncs;
    const TProjectFileResult open = OpenProjectFile(file, WorkDir, InstallDir, {}, {}, c.appDir);
    ASSERT_TRUE(open.Ok) << qPrintable(open.Detail);
    EXPECT_EQ(syncs.Files(), QStringList());
    auto expected = Opened(saved);
    expected.insert(QStringLiteral("olvanta/icons/standard/dot.swf"), "program icon");
    expected.insert(QStringLiteral("olvanta/icons/standard/dot.png"), "program dot");
    expected.insert(QStringLiteral("olvanta/icons/animated/"), QByteArray());
    expected.insert(QStringLiteral("olvanta/icons/animated/star.swf"), "program star");
    EXPECT_EQ(zipfixture::Snapshot(WorkDir), expected);
  }
  // The recorder sees a sync of any thread, the one durable write here too.
  const TSyncRecorder syncs;
  ASSERT_TRUE(WriteFileAtomically(projects + QStringLiteral("note.txt"), "durable", TLinkAtName::Replace));
  EXPECT_EQ(syncs.FilesBelow(projects).size(), 1);
}

// The page's script twins are made from their files whenever the editor
// writes the page; one left from before an edit holds text that its file no
// longer has. The saved archive holds no twin that disagrees with its file
// (it holds none: the next open writes them anew with the page), and every
// other file as it is, scripts of the user's that only look like twins
// among them; the work folder keeps its twins for the preview.
TEST_F(ProjectFileTest, ASavedProjectHoldsNoScriptTwinThatDisagreesWithItsFile) {
  const QString map = WorkDir + QStringLiteral("olvanta/");
  const TScriptTwins twins = WriteScriptTwins(map, QStringLiteral("project.xml"));
  ASSERT_TRUE(twins.Ok()) << qPrintable(twins.Error);
  // The document edited after its twin was written.
  const QByteArray edited = testenv::ReadBytes(map + QStringLiteral("project.xml"))
                                .replace("Alpha", "Alpha, renamed");
  ASSERT_TRUE(testenv::WriteBytes(map + QStringLiteral("project.xml"), edited));
  // A twin whose file is gone, and scripts that are no twins of the files they follow.
  ASSERT_TRUE(testenv::WriteBytes(map + QStringLiteral("files/gone.txt.js"),
                                  ScriptTwinText(QStringLiteral("files/gone.txt"), "gone")));
  ASSERT_TRUE(testenv::WriteBytes(map + QStringLiteral("files/empty.txt.js"),
                                  ScriptTwinText(QStringLiteral("empty.txt"), "elsewhere")));
  ASSERT_TRUE(testenv::WriteBytes(map + QStringLiteral("files/own.js"), "var own = 1;\n"));
  const QStringList twinNames = {
      QStringLiteral("olvanta/project.xml.js"), QStringLiteral("olvanta/map.xml.js"),
      QStringLiteral("olvanta/map.swf.js"), QStringLiteral("olvanta/modules/standard.swf.js"),
      QStringLiteral("olvanta/files/gone.txt.js")};
  const auto work = zipfixture::Snapshot(WorkDir);
  for (const QString& twin : twinNames) ASSERT_TRUE(work.contains(twin)) << twin.toStdString();

  const QString file = projects + QStringLiteral("a.vuv");
  ASSERT_TRUE(SaveProjectFile(WorkDir, file).Ok);
  const QString unpacked = testenv::MakeDir(QStringLiteral("unpacked"));
  ASSERT_TRUE(TZipArchive::Extract(file, unpacked).ok);
  const auto archived = zipfixture::Snapshot(unpacked);
  // A twin of NAME is NAME.js as the player takes it for NAME.
  for (auto it = archived.cbegin(); it != archived.cend(); ++it) {
    const QString name = it.key().chopped(3).mid(QStringLiteral("olvanta/").size());
    const QByteArray head = "OlvantaTwin(" + JsonStringLiteral(name) + ',';
    if (!it.key().endsWith(QLatin1String(".js")) || !it.value().startsWith(head)) continue;
    EXPECT_EQ(it.value(), ScriptTwinText(name, archived.value(QStringLiteral("olvanta/") + name)))
        << it.key().toStdString() << " disagrees with its file";
  }
  auto expected = work;
  for (const QString& twin : twinNames) expected.remove(twin);
  EXPECT_EQ(archived, expected);
  EXPECT_EQ(zipfixture::Snapshot(WorkDir), work);
}

TEST_F(ProjectFileTest, OpeningLaysTheProgramIconsOverTheProjectIcons) {
  testenv::WriteBytes(WorkDir + QStringLiteral("olvanta/icons/standard/dot.swf"), "project's old copy");
  testenv::WriteBytes(WorkDir + QStringLiteral("olvanta/icons/own.swf"), "only the project has it");
  QDir(WorkDir + QStringLiteral("olvanta/files")).removeRecursively();
  const QString file = projects + QStringLiteral("a.vuv");
  ASSERT_TRUE(SaveProjectFile(WorkDir, file).Ok);
  ASSERT_TRUE(OpenProjectFile(file, WorkDir, InstallDir).Ok);
  EXPECT_EQ(testenv::ReadBytes(WorkDir + QStringLiteral("olvanta/icons/standard/dot.swf")),
            QByteArray("program icon"));
  EXPECT_EQ(testenv::ReadBytes(WorkDir + QStringLiteral("olvanta/icons/own.swf")),
            QByteArray("only the project has it"));
  EXPECT_TRUE(QFileInfo(WorkDir + QStringLiteral("olvanta/files")).isDir());
}

TEST_F(ProjectFileTest, FileServicesShowTheirMessages) {
  const struct {
    const char* label;
    std::function<bool()> run;
    QString message;
  } cases[] = {
      {"unzip a missing project",
       [this] { return UnzipProject(projects + QStringLiteral("none.vuv"), InstallDir); },
       QStringLiteral("Project File doesn't exist!")},
      {"extract a damaged archive",
       [this] {
         testenv::WriteBytes(projects + QStringLiteral("bad.zip"), "garbage");
         return ExtractZipFile(projects + QStringLiteral("bad.zip"), InstallDir);
       },
       kErrorOpening},
      {"zip into a missing folder",
       [this] { return ZipFolder(WorkDir, projects + QStringLiteral("no/such/dir/a.zip"), 3); },
       NotWritten(projects + QStringLiteral("no/such/dir/a.zip"), ENOENT)},
  };
  for (const auto& c : cases) {
    FakeUi::Instance().Reset();
    EXPECT_FALSE(c.run()) << c.label;
    ASSERT_EQ(FakeUi::Instance().messages.size(), 1) << c.label;
    EXPECT_EQ(FakeUi::Instance().messages[0].text, c.message) << c.label;
    EXPECT_EQ(FakeUi::Instance().messages[0].type, TMsgDlgType::mtInformation) << c.label;
    EXPECT_TRUE(IsFolderEmpty(InstallDir)) << c.label;
  }
  FakeUi::Instance().Reset();
  const QString zip = projects + QStringLiteral("ok.zip");
  EXPECT_TRUE(ZipFolder(WorkDir, zip, 77));
  EXPECT_TRUE(UnzipProject(zip, InstallDir));
  EXPECT_TRUE(QFileInfo(InstallDir + QStringLiteral("olvanta/project.xml")).isFile());
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
}

TEST_F(ProjectFileTest, ResultMessagesAreShownInTheirBoxes) {
  TProjectFileResult result;
  ShowProjectFileMessage(result);
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
  result.Message = QStringLiteral("Error: \r\nbroken");
  result.MessageType = TMsgDlgType::mtError;
  ShowProjectFileMessage(result);
  ASSERT_EQ(FakeUi::Instance().messages.size(), 1);
  EXPECT_EQ(FakeUi::Instance().messages[0].text, result.Message);
  EXPECT_EQ(FakeUi::Instance().messages[0].type, TMsgDlgType::mtError);
  EXPECT_EQ(FakeUi::Instance().messages[0].buttons, TMsgDlgButtons(mbOK));
}

// A file of the work folder that the user may not read (another user's,
// private) stops the save, which names it and says that it cannot be read,
// whether it is small enough to be deflated ahead or read as the archive
// is written. Run as an ordinary user: root reads every file.
TEST_F(ProjectFileTest, AFileOfTheProjectThatCannotBeReadIsNamed) {
  const QString file = projects + QStringLiteral("a.vuv");
  testenv::WriteBytes(file, "the previous project file");
  ordinaryuser::GiveTree(WorkDir);
  ordinaryuser::GiveTree(projects);
  for (const qint64 size : {qint64(5000), qint64(9) << 20}) {
    SCOPED_TRACE(size);
    const QString secret = WorkDir + QStringLiteral("olvanta/files/secret.bin");
    QFile out(secret);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.resize(size));
    out.close();
    ASSERT_TRUE(QFile::setPermissions(secret, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    if (!ordinaryuser::ChildChangesUser()) {
      ASSERT_TRUE(QFile::setPermissions(secret, QFileDevice::WriteOwner));  // no read for the owner either
    }

    const TProjectFileResult save = SaveAsOrdinaryUser(WorkDir, file);
    EXPECT_FALSE(save.Ok);
    EXPECT_EQ(save.Message, kErrorSaving + QStringLiteral("\r\n") +
                                FormatText(LocalText(TMsg::SaveFileNotRead), {secret, qt_error_string(EACCES)}));
    EXPECT_EQ(testenv::ReadBytes(file), QByteArray("the previous project file"));
    EXPECT_EQ(Names(projects), QStringList{QStringLiteral("a.vuv")});
    QFile::remove(secret);
  }
}

// A write still running in the work folder (the editor writes a document
// while the save walks the folder) keeps its temporary file: the save
// leaves it out of the archive but does not remove it, and the write ends
// well.
TEST_F(ProjectFileTest, ASaveLeavesTheFileOfAWriteStillRunningInTheWorkFolder) {
  const QString notes = WorkDir + QStringLiteral("olvanta/files/notes.txt");
  TAtomicFileWriter writer(notes, TLinkAtName::Replace);
  ASSERT_TRUE(writer.Open() && writer.Write("half")) << qPrintable(writer.Error());
  const QString file = projects + QStringLiteral("a.vuv");
  const TProjectFileResult save = SaveProjectFile(WorkDir, file);
  ASSERT_TRUE(save.Ok) << qPrintable(save.Detail);
  QList<TZipEntry> entries;
  ASSERT_TRUE(TZipArchive::List(file, entries).ok);
  for (const TZipEntry& entry : entries)
    EXPECT_FALSE(entry.name.contains(QLatin1String("notes.txt"))) << qPrintable(entry.name);
  EXPECT_TRUE(writer.Write(" done") && writer.Commit()) << qPrintable(writer.Error());
  EXPECT_EQ(testenv::ReadBytes(notes), QByteArray("half done"));
}

// A project in a folder that a team shares, whose default access control
// list gives the team read and write: whoever of the team saves it, every
// member may still read and write it, and no one else may. The second
// member cannot give the file the first one's own group, so the team keeps
// its access through the list alone.
TEST_F(ProjectFileTest, ATeamFolderStaysTheTeamsWhoeverOfItSaves) {
  OLVANTA_REQUIRE_ROOT();
  using namespace teamusers;
  const QString shared = testenv::MakeDir(QStringLiteral("shared")) + QLatin1Char('/');
  ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0770), 0);
  ASSERT_EQ(SetAccessList(shared, "u::rwx,g::r-x,g:4800:rwx,m::rwx,o::---"), "");
  ASSERT_EQ(SetAccessList(shared, "u::rwx,g::r-x,g:4800:rw-,m::rwx,o::---", true), "");
  ordinaryuser::LetReach(QDir::cleanPath(shared));
  LetAllRead(WorkDir);
  const QString plan = shared + QStringLiteral("plan.vuv");
  const ordinaryuser::TUser* savers[] = {&kUa, &kUb, &kUa, &kUb};
  for (const ordinaryuser::TUser* user : savers) {
    SCOPED_TRACE(user->uid);
    const TProjectFileResult save = SaveAs(user, WorkDir, plan);
    ASSERT_TRUE(save.Ok) << qPrintable(save.Message);
    EXPECT_EQ(AccessOfAll(plan), "ua:rw ub:rw uc:-- ud:--") << AccessListText(plan);
  }
  EXPECT_TRUE(TZipArchive::Test(plan).ok);
  EXPECT_EQ(Names(shared), QStringList{QStringLiteral("plan.vuv")});
}

// A link at the project's name that another user put in a folder others
// may write (without the sticky bit) is not written through: the save is
// refused, naming the link and its owner, the file it leads to keeps its
// bytes, and Save As does not ask whether to replace it.
TEST_F(ProjectFileTest, AStrangersLinkAtTheProjectsNameIsNotWrittenThrough) {
  OLVANTA_REQUIRE_ROOT();
  using teamusers::kStranger;
  const QString shared = testenv::MakeDir(QStringLiteral("shared")) + QLatin1Char('/');
  ASSERT_EQ(::chown(QFile::encodeName(shared).constData(), teamusers::kUc.uid, teamusers::kUc.gid), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(shared).constData(), 0777), 0);
  const QString home = testenv::MakeDir(QStringLiteral("home")) + QLatin1Char('/');
  const QString secret = home + QStringLiteral("secret.vuv");
  testenv::WriteBytes(secret, "private");
  ASSERT_EQ(::chmod(QFile::encodeName(secret).constData(), 0600), 0);
  const QString link = shared + QStringLiteral("map.vuv");
  ASSERT_TRUE(QFile::link(secret, link));
  ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), kStranger, kStranger), 0);

  EXPECT_FALSE(SaveReplacesAFile(link));
  EXPECT_FALSE(SaveReplacesAFile(shared + QStringLiteral("map")));
  const TProjectFileResult save = SaveProjectFile(WorkDir, link);
  EXPECT_FALSE(save.Ok);
  EXPECT_EQ(save.Message, kErrorSaving + QStringLiteral("\r\n") + link + QStringLiteral(" could not be written: ") +
                              QStringLiteral("it is a symbolic link of uid %1, who is neither you, nor root, nor the "
                                             "owner of its folder, and a file is not written through such a link")
                                  .arg(kStranger));
  EXPECT_EQ(testenv::ReadBytes(secret), QByteArray("private"));
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(Names(shared), QStringList{QStringLiteral("map.vuv")});
  EXPECT_EQ(Names(home), QStringList{QStringLiteral("secret.vuv")});

  // The user's own link there is written through, and asked about first.
  ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), 0, 0), 0);
  EXPECT_TRUE(SaveReplacesAFile(link));
  ASSERT_TRUE(SaveProjectFile(WorkDir, link).Ok);
  EXPECT_TRUE(TZipArchive::Test(secret).ok);
}

// Save As asks before it replaces a file that is there, at the name or
// where the save's links lead from it; never about nothing, nor about a
// file a link leads to that leads nowhere or loops.
TEST_F(ProjectFileTest, SaveReplacesAFileThatIsThere) {
  testenv::WriteBytes(projects + QStringLiteral("there.vuv"), "a project");
  ASSERT_TRUE(QFile::link(projects + QStringLiteral("there.vuv"), projects + QStringLiteral("link.vuv")));
  ASSERT_TRUE(QFile::link(projects + QStringLiteral("gone.vuv"), projects + QStringLiteral("dangling.vuv")));
  ASSERT_TRUE(QFile::link(projects + QStringLiteral("loop.vuv"), projects + QStringLiteral("loop.vuv")));
  ASSERT_TRUE(QDir().mkpath(projects + QStringLiteral("folder.vuv")));
  const struct {
    const char* chosen;
    bool replaces;
  } cases[] = {{"there.vuv", true}, {"there", true},     {"link.vuv", true},   {"new.vuv", false},
               {"dangling", false}, {"loop.vuv", false}, {"folder.vuv", false}};
  for (const auto& c : cases) EXPECT_EQ(SaveReplacesAFile(projects + QLatin1String(c.chosen)), c.replaces) << c.chosen;
}

}  // namespace
