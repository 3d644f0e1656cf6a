#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/editing/BackgroundImage.h"
#include "support/TestEnv.h"

namespace {

// A project folder with a current background picture, another picture that
// an overlay uses, the project document, and a picture outside the project.
class BgImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    project = testenv::MakeDir(QStringLiteral("project")) + QLatin1Char('/');
    outside = testenv::MakeDir(QStringLiteral("outside")) + QLatin1Char('/');
    Put(project + "files/back.png", "old picture");
    Put(project + "files/logo.png", "overlay picture");
    Put(project + "project.xml", "<zariroviz/>");
    Put(outside + "back.png", "new picture");
    Put(outside + "logo.png", "new logo");
    Put(outside + "secret.txt", "not the project's");
  }
  static void Put(const QString& path, const QByteArray& bytes) { ASSERT_TRUE(testenv::WriteBytes(path, bytes)); }
  QStringList Files() const { return QDir(project + "files").entryList(QDir::Files, QDir::Name); }

  QString project;
  QString outside;
};

TEST_F(BgImageTest, OnlyValuesInsideTheFilesFolderNameAPicture) {
  ASSERT_TRUE(QFile::link(outside + "secret.txt", project + "files/link.png"));
  const struct {
    const char* value;
    const char* file;  // relative to the project; empty: none
  } cases[] = {
      {"files/back.png", "files/back.png"},
      {"files/missing.png", "files/missing.png"},
      {"files/sub/deep.png", "files/sub/deep.png"},
      {"", ""},
      {"files/", ""},
      {"back.png", ""},
      {"icons/back.png", ""},
      {"project.xml", ""},
      {"files/../project.xml", ""},
      {"files/../../outside/secret.txt", ""},
      {"/etc/passwd", ""},
      {"files//etc/passwd", ""},
      {"files\\back.png", ""},
      {"files/C:/x.png", ""},
      {"files/link.png", ""},  // a link leading out of the project
  };
  for (const auto& c : cases) {
    const QString expected = *c.file ? project + QString::fromUtf8(c.file) : QString();
    EXPECT_EQ(BgImageFile(project, QString::fromUtf8(c.value)), expected) << c.value;
  }
  EXPECT_EQ(BgImageFile(QString(), QStringLiteral("files/back.png")), QString());
}

TEST_F(BgImageTest, FreeNamesNeverReplaceAFile) {
  const QString folder = project + "files/";
  Put(folder + "logo_1.png", "x");
  Put(folder + "noext", "x");
  Put(folder + ".hidden", "x");
  const struct {
    const char* name;
    const char* free;
  } cases[] = {
      {"new.png", "new.png"},
      {"back.png", "back_1.png"},
      {"logo.png", "logo_2.png"},
      {"noext", "noext_1"},
      {".hidden", ".hidden_1"},
      {"back.tar.gz", "back.tar.gz"},
  };
  for (const auto& c : cases) EXPECT_EQ(FreeFileName(folder, QString::fromUtf8(c.name)), QString::fromUtf8(c.free)) << c.name;
}

TEST_F(BgImageTest, BrowseCopiesUnderANameThatReplacesNoFile) {
  // Same name as the current picture: the new one gets a name of its own and
  // the current one stays until the caller deletes it.
  TBgImageChange change = CopyBgImage(project, QStringLiteral("files/back.png"), outside + "back.png");
  EXPECT_EQ(change.result, TBgImageChange::Copied);
  EXPECT_EQ(change.value, QStringLiteral("files/back_1.png"));
  EXPECT_EQ(testenv::ReadBytes(project + "files/back_1.png"), "new picture");
  EXPECT_EQ(testenv::ReadBytes(project + "files/back.png"), "old picture");

  // The name of another picture of the project: that picture stays.
  change = CopyBgImage(project, change.value, outside + "logo.png");
  EXPECT_EQ(change.result, TBgImageChange::Copied);
  EXPECT_EQ(change.value, QStringLiteral("files/logo_1.png"));
  EXPECT_EQ(testenv::ReadBytes(project + "files/logo.png"), "overlay picture");
  EXPECT_EQ(testenv::ReadBytes(project + "files/logo_1.png"), "new logo");
  EXPECT_EQ(Files(), (QStringList{"back.png", "back_1.png", "logo.png", "logo_1.png"}));
}

TEST_F(BgImageTest, BrowseForTheCurrentPictureKeepsIt) {
  const TBgImageChange change = CopyBgImage(project, QStringLiteral("files/back.png"), project + "files/back.png");
  EXPECT_EQ(change.result, TBgImageChange::Kept);
  EXPECT_EQ(change.value, QStringLiteral("files/back.png"));
  EXPECT_EQ(testenv::ReadBytes(project + "files/back.png"), "old picture");
  EXPECT_EQ(Files(), (QStringList{"back.png", "logo.png"}));
}

TEST_F(BgImageTest, AFailedCopyKeepsTheOldSetting) {
  // A source that cannot be read, and a files folder that cannot be made.
  TBgImageChange change = CopyBgImage(project, QStringLiteral("files/back.png"), outside + "gone.png");
  EXPECT_EQ(change.result, TBgImageChange::CopyFailed);
  EXPECT_EQ(change.value, QStringLiteral("files/back.png"));
  change = CopyBgImage(project, QStringLiteral("files/back.png"), outside);
  EXPECT_EQ(change.result, TBgImageChange::CopyFailed);
  EXPECT_EQ(Files(), (QStringList{"back.png", "logo.png"}));
  EXPECT_EQ(testenv::ReadBytes(project + "files/back.png"), "old picture");

  const QString bare = testenv::MakeDir(QStringLiteral("bare")) + QLatin1Char('/');
  Put(bare + "files", "a file where the folder should be");
  change = CopyBgImage(bare, QString(), outside + "back.png");
  EXPECT_EQ(change.result, TBgImageChange::CopyFailed);
  EXPECT_EQ(change.value, QString());
}

TEST_F(BgImageTest, BrowseMakesAMissingFilesFolder) {
  const QString fresh = testenv::MakeDir(QStringLiteral("fresh")) + QLatin1Char('/');
  const TBgImageChange change = CopyBgImage(fresh, QString(), outside + "back.png");
  EXPECT_EQ(change.result, TBgImageChange::Copied);
  EXPECT_EQ(change.value, QStringLiteral("files/back.png"));
  EXPECT_EQ(testenv::ReadBytes(fresh + "files/back.png"), "new picture");
}

TEST_F(BgImageTest, ForeignValuesDeleteNothing) {
  for (const char* value : {"files/../project.xml", "/etc/passwd", "project.xml", "files/../../outside/secret.txt",
                            "files\\..\\project.xml", "files/", ""})
    EXPECT_FALSE(DeleteBgImage(project, QString::fromUtf8(value))) << value;
  EXPECT_TRUE(QFile::exists(project + "project.xml"));
  EXPECT_TRUE(QFile::exists(outside + "secret.txt"));
  EXPECT_EQ(Files(), (QStringList{"back.png", "logo.png"}));

  EXPECT_TRUE(DeleteBgImage(project, QStringLiteral("files/back.png")));
  EXPECT_FALSE(DeleteBgImage(project, QStringLiteral("files/back.png")));
  EXPECT_EQ(Files(), QStringList{"logo.png"});
}

TEST_F(BgImageTest, ValueInTheDocument) {
  const QString xml = project + "project.xml";
  Put(xml, "<zariroviz><module><config id=\"bgimage\" value=\"files/back.png\"/></module></zariroviz>");
  EXPECT_EQ(BgImageInFile(xml), QStringLiteral("files/back.png"));
  Put(xml, "<zariroviz><module/></zariroviz>");
  EXPECT_EQ(BgImageInFile(xml), QString());
  for (const QByteArray& broken : {QByteArray("<zariroviz/>"), QByteArray("<zariroviz>")}) {
    Put(xml, broken);
    EXPECT_EQ(BgImageInFile(xml), std::nullopt) << broken.constData();
  }
}

}  // namespace
