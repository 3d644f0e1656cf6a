/*
 * Checks which folders ClearFolder agrees to empty and what it leaves alone. Each test starts from
 * the folders CreateMainWindowFolders makes, plus a separate folder holding keep.txt, whose
 * survival shows that nothing beyond the cleared folder was touched. The work and install folders
 * are accepted; others are refused with false and keep their files.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/base/ClearFolder.h"
#include "core/base/uGlobal.h"
#include "support/TestEnv.h"

namespace {

bool Empty(const QString& dir) {
  // Hidden and System are needed to see dot files and broken links; without them a leftover of
  // either kind would pass as empty.
  return QDir(dir).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

class ClearFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    CreateMainWindowFolders();
    outside = testenv::MakeDir(QStringLiteral("outside"));
    ASSERT_TRUE(testenv::WriteBytes(outside + QStringLiteral("/keep.txt"), "mine"));
  }
  QString outside;
};

TEST_F(ClearFolderTest, EmptiesTheWorkFolderButKeepsIt) {
  ASSERT_TRUE(testenv::WriteBytes(WorkDir + QStringLiteral("olvanta.htm"), "page"));
  ASSERT_TRUE(testenv::WriteBytes(WorkDir + QStringLiteral(".hidden"), "x"));
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + QStringLiteral("files/deep/a.png"), "png"));
  ASSERT_TRUE(QDir().mkpath(WorkProjectDir + QStringLiteral("empty")));
  EXPECT_TRUE(ClearFolder(WorkDir));
  EXPECT_TRUE(QFileInfo(WorkDir).isDir());
  EXPECT_TRUE(Empty(WorkDir));
}

TEST_F(ClearFolderTest, RemovesLinksButNotWhatTheyPointAt) {
  ASSERT_TRUE(QFile::link(outside, WorkDir + QStringLiteral("dirlink")));
  ASSERT_TRUE(QFile::link(outside + QStringLiteral("/keep.txt"), WorkProjectDir + QStringLiteral("filelink")));
  // The target never existed, so a check that follows the link would report nothing there and
  // could leave the link behind.
  ASSERT_TRUE(QFile::link(outside + QStringLiteral("/gone"), WorkDir + QStringLiteral("broken")));
  EXPECT_TRUE(ClearFolder(WorkDir));
  EXPECT_TRUE(Empty(WorkDir));
  EXPECT_EQ(testenv::ReadBytes(outside + QStringLiteral("/keep.txt")), QByteArray("mine"));
}

TEST_F(ClearFolderTest, InstallFolderCanBeEmptiedToo) {
  ASSERT_TRUE(testenv::WriteBytes(InstallDir + QStringLiteral("Maps/x/map.xml"), "<mapdata/>"));
  EXPECT_TRUE(ClearFolder(InstallDir));
  EXPECT_TRUE(Empty(InstallDir));
  // Spelled without the trailing separator it is the same folder.
  ASSERT_TRUE(testenv::WriteBytes(WorkDir + QStringLiteral("a"), "a"));
  // chopped(1) drops the trailing separator.
  EXPECT_TRUE(ClearFolder(WorkDir.chopped(1)));
  EXPECT_TRUE(Empty(WorkDir));
}

TEST_F(ClearFolderTest, RefusesEveryOtherFolder) {
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + QStringLiteral("project.xml"), "<zariroviz/>"));
  ASSERT_TRUE(testenv::WriteBytes(DownloadDir + QStringLiteral("pack.fmt"), "zip"));
  // The last two spellings begin with the work folder's path but resolve to its parent:
  // "olvanta/.." returns to the work folder and the next ".." climbs out. Comparing prefixes alone
  // would accept them.
  for (const QString& folder : QStringList{UserDataDir, WorkProjectDir, DownloadDir, outside, QString(), QStringLiteral("/"),
                                WorkDir + QStringLiteral("../"), WorkDir + QStringLiteral("olvanta/../..")}) {
    EXPECT_FALSE(ClearFolder(folder)) << folder.toStdString();
  }
  // False alone would not rule out a partial deletion, so the files are checked too.
  EXPECT_TRUE(QFile::exists(WorkProjectDir + QStringLiteral("project.xml")));
  EXPECT_TRUE(QFile::exists(DownloadDir + QStringLiteral("pack.fmt")));
  EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/keep.txt")));
}

TEST_F(ClearFolderTest, RefusesAWorkFolderThatIsALinkElsewhere) {
  // The real folder has to go first, as QFile::link does not replace an existing name.
  ASSERT_TRUE(QDir(WorkDir).removeRecursively());
  ASSERT_TRUE(QFile::link(outside, WorkDir.chopped(1)));
  EXPECT_FALSE(ClearFolder(WorkDir));
  EXPECT_EQ(testenv::ReadBytes(outside + QStringLiteral("/keep.txt")), QByteArray("mine"));
}

TEST_F(ClearFolderTest, IsFolderEmptyCountsHiddenEntries) {
  EXPECT_TRUE(ClearFolder(WorkDir));
  EXPECT_TRUE(IsFolderEmpty(WorkDir));
  ASSERT_TRUE(testenv::WriteBytes(WorkDir + QStringLiteral(".x"), "x"));
  EXPECT_FALSE(IsFolderEmpty(WorkDir));
}

}  // namespace
