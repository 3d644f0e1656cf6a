#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "core/editing/BackgroundImage.h"
#include "support/PictureFiles.h"
#include "support/TestEnv.h"

namespace {

// A project folder with a current background picture, another picture that
// an overlay uses, the project document, and a picture outside the project.
class BgImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    project = testenv::MakeDir(QStringLiteral("project")) + QLatin1Char('/');
    outside = testenv::MakeDir(QStringLiteral("outside")) + QLatin1Char('/');
    oldPicture = testenv::ReadBytes(picturefiles::Write(project + "files/back.png", "png", QSize(5, 5)));
    Put(project + "files/logo.png", "overlay picture");
    Put(project + "project.xml", "<zariroviz/>");
    newPicture = testenv::ReadBytes(picturefiles::Write(outside + "back.png", "png", QSize(6, 4)));
    newLogo = testenv::ReadBytes(picturefiles::Write(outside + "logo.png", "png", QSize(3, 3)));
    Put(outside + "secret.txt", "not the project's");
  }
  static void Put(const QString& path, const QByteArray& bytes) { ASSERT_TRUE(testenv::WriteBytes(path, bytes)); }
  QStringList Files() const { return QDir(project + "files").entryList(QDir::Files, QDir::Name); }

  QString project;
  QString outside;
  QByteArray oldPicture;  // the current background picture
  QByteArray newPicture;  // the pictures chosen outside the project
  QByteArray newLogo;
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
  EXPECT_EQ(testenv::ReadBytes(project + "files/back_1.png"), newPicture);
  EXPECT_EQ(testenv::ReadBytes(project + "files/back.png"), oldPicture);

  // The name of another picture of the project: that picture stays.
  change = CopyBgImage(project, change.value, outside + "logo.png");
  EXPECT_EQ(change.result, TBgImageChange::Copied);
  EXPECT_EQ(change.value, QStringLiteral("files/logo_1.png"));
  EXPECT_EQ(testenv::ReadBytes(project + "files/logo.png"), "overlay picture");
  EXPECT_EQ(testenv::ReadBytes(project + "files/logo_1.png"), newLogo);
  EXPECT_EQ(Files(), (QStringList{"back.png", "back_1.png", "logo.png", "logo_1.png"}));
}

TEST_F(BgImageTest, BrowseForTheCurrentPictureKeepsIt) {
  const TBgImageChange change = CopyBgImage(project, QStringLiteral("files/back.png"), project + "files/back.png");
  EXPECT_EQ(change.result, TBgImageChange::Kept);
  EXPECT_EQ(change.value, QStringLiteral("files/back.png"));
  EXPECT_EQ(testenv::ReadBytes(project + "files/back.png"), oldPicture);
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
  EXPECT_EQ(testenv::ReadBytes(project + "files/back.png"), oldPicture);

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
  EXPECT_EQ(testenv::ReadBytes(fresh + "files/back.png"), newPicture);
}

// The background picture is published as the editor shows it: a picture of
// another format is stored as the format its name gives (or, for a GIF's
// name, under its own format's); what is no picture is not taken.
TEST_F(BgImageTest, APictureIsStoredAsItsNameSaysAndWhatIsNoPictureIsRefused) {
  OLVANTA_REQUIRE_PICTURE_FORMAT("webp");
  const struct {
    const char* file;
    const char* format;
    const char* value;
  } cases[] = {
      {"ocean.png", "webp", "files/ocean.png"},
      {"back.jpg", "webp", "files/back.jpg"},
      {"tiles.gif", "bmp", "files/tiles.png"},
      {"logo.png", "bmp", "files/logo_1.png"},
  };
  QString current = QStringLiteral("files/back.png");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const QString source = picturefiles::Write(outside + c.format + "/" + c.file, c.format);
    const TBgImageChange change = CopyBgImage(project, current, source);
    EXPECT_EQ(change.result, TBgImageChange::Copied);
    EXPECT_EQ(change.value, QLatin1String(c.value));
    EXPECT_TRUE(picturefiles::IsPublishedPicture(project + change.value));
  }
  const QStringList before = Files();
  for (const char* name : {"secret.txt", "page.png"}) {
    SCOPED_TRACE(name);
    Put(outside + name, "<script>alert(1)</script>");
    const TBgImageChange change = CopyBgImage(project, current, outside + name);
    EXPECT_EQ(change.result, TBgImageChange::NotAPicture);
    EXPECT_FALSE(change.reason.isEmpty());
    EXPECT_EQ(change.value, current);
  }
  EXPECT_EQ(Files(), before);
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
