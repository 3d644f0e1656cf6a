// The permissions of what a publish leaves in the folder: every file it
// names, written or left because it holds the same bytes already, ends
// without setuid, setgid, sticky or write by others, whatever a stranger
// gave the file at its name; the folders it makes are never writable by
// others, whatever the umask, and take the setgid bit of the folder they
// are made in; the folders that are there keep their permissions.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/project/NewProject.h"
#include "core/publish/PublishProject.h"
#include "platform/base/SaveFile.h"
#include "support/FakeUi.h"
#include "support/PublishedFolder.h"
#include "support/ScopedUmask.h"
#include "support/TestEnv.h"

namespace {

using publishfixture::FilesBelow;

unsigned ModeOf(const QString& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << qPrintable(path);
  return unsigned(st.st_mode & 07777);
}

// The permission bits of `path` that a written file never carries, in
// octal, as a failure shows them ("0" when there are none).
QString BitsNeverWritten(const QString& path) { return QString::number(ModeOf(path) & ~kWrittenFileModeBits, 8); }

QString Octal(unsigned mode) { return QString::number(mode, 8); }

void SetMode(const QString& path, unsigned mode) {
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << qPrintable(path);
}

// Every folder below `folder`, relative to it, sorted.
QStringList FoldersBelow(const QString& folder) {
  QStringList folders;
  QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) folders << it.next().mid(folder.size() + 1);
  folders.sort();
  return folders;
}

class PublishModesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    FakeUi::Instance().Reset();
    TNewProjectData data;
    ASSERT_TRUE(NewProjectFromTemplate(state, data, MapsDir + QStringLiteral("usa/map.xml")));
  }

  TMainState state;
};

// A stranger's folder, published from the same project before: every file
// and twin at 6777 or 0777 (or another mode a written file never carries),
// every folder at 0777. Published again, and then its twins written again
// by the publishing window's preview, no file the publish or the preview
// names keeps any of those bits, the twins that already held the same bytes
// among them. The folders keep what they had.
TEST_F(PublishModesTest, AStrangersModesDoNotOutliveARepublishOrThePreview) {
  const unsigned modes[] = {06777, 0777, 04775, 01666};
  int n = 0;
  for (const unsigned mode : modes) {
    SCOPED_TRACE(testing::Message() << std::oct << mode);
    TPublishRequest request;
    request.Folder = testenv::MakeDir(QStringLiteral("stranger-%1").arg(++n));
    const TPublishResult first = PublishProject(state, request);
    ASSERT_TRUE(first.Published);
    ASSERT_EQ(first.Failed, QStringList());
    const auto makeStrangers = [&] {
      for (const QString& file : FilesBelow(request.Folder)) SetMode(request.Folder + "/" + file, mode);
    };
    const QStringList folders = FoldersBelow(request.Folder);
    ASSERT_TRUE(folders.contains("olvanta/modules"));
    for (const QString& folder : folders) SetMode(request.Folder + "/" + folder, 0777);
    makeStrangers();

    const TPublishResult result = PublishProject(state, request);
    ASSERT_TRUE(result.Published);
    EXPECT_EQ(result.Failed, QStringList());
    // The twins that hold their files' bytes already are named too.
    for (const char* twin : {"olvanta/map.xml.js", "olvanta/map.swf.js", "olvanta/modules/standard.swf.js"})
      EXPECT_TRUE(result.Written.contains(twin)) << twin;
    for (const QString& file : result.Written)
      EXPECT_EQ(BitsNeverWritten(request.Folder + "/" + file), QStringLiteral("0")) << qPrintable(file);
    for (const QString& folder : folders)
      EXPECT_EQ(Octal(ModeOf(request.Folder + "/" + folder)), QStringLiteral("777")) << qPrintable(folder);

    // The preview, after the stranger was there again.
    makeStrangers();
    const TScriptTwins twins = RewritePublishedTwins(request.Folder, result.PageFile, result.Written);
    EXPECT_TRUE(twins.Ok()) << twins.Error.toStdString();
    const QString base = request.Folder + "/olvanta/";
    for (const char* twin : {"map.xml.js", "map.swf.js", "modules/standard.swf.js"})
      EXPECT_TRUE(twins.Written.contains(base + twin)) << twin;
    EXPECT_TRUE(twins.Written.contains(base + result.PageName + ".xml.js"));
    for (const QString& twin : twins.Written)
      EXPECT_EQ(BitsNeverWritten(twin), QStringLiteral("0")) << qPrintable(twin);
  }
}

// A publish into a folder that is not there yet makes it, its "olvanta"
// and the folders below: none is writable by others, under an empty umask
// too, and inside a folder that carries the setgid bit (a web folder shared
// by a group) each carries it as well. The files are no more writable than
// a written file is.
TEST_F(PublishModesTest, FoldersThePublishMakesAreNeverWritableByOthers) {
  const struct {
    unsigned parent;  // the folder the chosen one is made in
    mode_t umask;
    unsigned made;  // each folder the publish makes
  } cases[] = {
      {0755, 0, 0775},
      {0777, 0, 0775},
      {02775, 0, 02775},
      {02775, 022, 02755},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::oct << "in " << c.parent << " under umask " << c.umask);
    const QString parent = testenv::MakeDir(QStringLiteral("made-%1").arg(++n));
    SetMode(parent, c.parent);
    TPublishRequest request;
    request.Folder = parent + "/new/site";
    TPublishResult result;
    {
      const TScopedUmask mask(c.umask);
      result = PublishProject(state, request);
    }
    ASSERT_TRUE(result.Published);
    EXPECT_EQ(result.Failed, QStringList());
    EXPECT_EQ(Octal(ModeOf(parent)), Octal(c.parent));
    const QStringList folders = FoldersBelow(parent);
    for (const char* folder : {"new", "new/site", "new/site/olvanta", "new/site/olvanta/files",
                               "new/site/olvanta/modules", "new/site/olvanta/icons"})
      EXPECT_TRUE(folders.contains(folder)) << folder;
    for (const QString& folder : folders)
      EXPECT_EQ(Octal(ModeOf(parent + "/" + folder)), Octal(c.made)) << qPrintable(folder);
    for (const QString& file : FilesBelow(parent))
      EXPECT_EQ(BitsNeverWritten(parent + "/" + file), QStringLiteral("0")) << qPrintable(file);
  }
}

}  // namespace
