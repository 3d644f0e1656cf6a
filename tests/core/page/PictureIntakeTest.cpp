// Pictures taken into the project from the user's disk: which name they are
// stored under and which bytes; pictures of their own format kept byte for
// byte, others converted to the format their name gives or renamed; files
// that are no picture refused; a write that fails leaves nothing.
#include <sys/stat.h>

#include <cstdio>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "core/page/PictureIntake.h"
#include "platform/base/FaultPoint.h"
#include "support/FileSizeLimit.h"
#include "support/HangGuard.h"
#include "support/PictureFiles.h"
#include "support/TestEnv.h"

namespace {

using picturefiles::IsPublishedPicture;

class PictureIntakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    chosen_ = testenv::MakeDir(QStringLiteral("chosen")) + QLatin1Char('/');
    project_ = testenv::MakeDir(QStringLiteral("project")) + QLatin1Char('/');
  }

  struct Case {
    const char* file;    // the user's file
    const char* format;  // what it holds: a format Qt writes, "gif" (two frames) or "text"
    TPictureNames names;
    const char* stored;  // the name it is stored under
    bool sameBytes;      // kept byte for byte
  };

  // Writes each case's file, stores it under its own name and checks what
  // the project then holds.
  void Check(const std::vector<Case>& cases) {
    int n = 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.file);
      const QString folder = chosen_ + QString::number(++n) + QLatin1Char('/');
      const QString source = folder + QString::fromUtf8(c.file);
      if (qstrcmp(c.format, "gif") == 0)
        ASSERT_TRUE(testenv::WriteBytes(source, picturefiles::AnimatedGif()));
      else
        picturefiles::Write(source, c.format, QSize(12, 8), QColor(200, 30, 40));
      const QString into = project_ + QString::number(n) + QLatin1Char('/');
      ASSERT_TRUE(QDir().mkpath(into));
      const TStoredPicture stored = StorePicture(source, into + QString::fromUtf8(c.file), c.names);
      ASSERT_TRUE(stored.Ok) << stored.Reason.toStdString();
      EXPECT_EQ(stored.Path, into + QString::fromUtf8(c.stored));
      EXPECT_EQ(QDir(into).entryList(QDir::Files | QDir::Hidden), QStringList{QString::fromUtf8(c.stored)});
      EXPECT_TRUE(IsPublishedPicture(stored.Path));
      EXPECT_EQ(testenv::ReadBytes(stored.Path) == testenv::ReadBytes(source), c.sameBytes);
      // The same picture, whatever its format now.
      const QImage image(stored.Path, picturefiles::FormatOfName(stored.Path).constData());
      ASSERT_FALSE(image.isNull());
      if (qstrcmp(c.format, "gif") == 0) continue;
      EXPECT_EQ(image.size(), QSize(12, 8));
      const QColor pixel = image.pixelColor(6, 4);
      EXPECT_NEAR(pixel.red(), 200, 12);
      EXPECT_NEAR(pixel.green(), 30, 12);
      EXPECT_NEAR(pixel.blue(), 40, 12);
    }
  }

  QString chosen_, project_;
};

TEST_F(PictureIntakeTest, PicturesAreStoredAsTheFormatTheirNameGives) {
  const auto plain = TPictureNames::Plain;
  const auto icon = TPictureNames::Icon;
  Check({
      // Their own format: the bytes as they are (the GIF keeps its frames).
      {"anim.gif", "gif", plain, "anim.gif", true},
      {"Photo Ä.PNG", "png", plain, "Photo Ä.PNG", true},
      {"shot.jpeg", "jpeg", plain, "shot.jpeg", true},
      {"shot.Jpg", "jpeg", plain, "shot.Jpg", true},
      // Another format under a JPEG's or PNG's name: converted.
      {"mymap.png", "bmp", plain, "mymap.png", false},
      {"photo.jpg", "png", plain, "photo.jpg", false},
      {"photo.jpg", "bmp", plain, "photo.jpg", false},
      // Under a GIF's name, which cannot be written: the content's own name.
      {"a.gif", "png", plain, "a.png", true},
      {"b.gif", "jpeg", plain, "b.jpg", true},
      {"c.gif", "bmp", plain, "c.png", false},
      // Under any other name: the same.
      {"scan.bmp", "bmp", plain, "scan.png", false},
      {"plan", "png", plain, "plan.png", true},
      {"anim.webp", "gif", plain, "anim.gif", true},
      {"map.swf", "png", plain, "map.png", true},
      {"map.js", "jpeg", plain, "map.jpg", true},
      // An icon may be a PNG named ".swf".
      {"pin.swf", "png", icon, "pin.swf", true},
      {"pin.SWF", "bmp", icon, "pin.SWF", false},
      {"pin.swf", "jpeg", icon, "pin.swf", false},
      {"pin.png", "png", icon, "pin.png", true},
      // Names that publishing would leave out.
      {"shell.php.png", "png", plain, "shell_php.png", true},
      {"x.html.gif", "gif", plain, "x_html.gif", true},
      {".hidden.png", "png", plain, "_hidden.png", true},
      {"a;b.png", "png", plain, "a_b.png", true},
      // An inner word may be a server's suffix; digits, one letter and
      // digits, and a part with a space cannot.
      {"my.holiday.jpg", "jpeg", plain, "my_holiday.jpg", true},
      {"a.var.gif", "gif", plain, "a_var.gif", true},
      {"photo.2024.05.png", "png", plain, "photo.2024.05.png", true},
      {"map.v2.png", "png", plain, "map.v2.png", true},
      {"St. Louis.jpg", "jpeg", plain, "St. Louis.jpg", true},
  });
}

TEST_F(PictureIntakeTest, WebPAndTiffPicturesAreConverted) {
  OLVANTA_REQUIRE_PICTURE_FORMAT("webp");
  OLVANTA_REQUIRE_PICTURE_FORMAT("tiff");
  Check({
      {"mymap.png", "webp", TPictureNames::Plain, "mymap.png", false},
      {"overlay.jpg", "webp", TPictureNames::Plain, "overlay.jpg", false},
      {"logo.gif", "webp", TPictureNames::Plain, "logo.png", false},
      {"photo.webp", "webp", TPictureNames::Plain, "photo.png", false},
      {"plan.tif", "tiff", TPictureNames::Plain, "plan.png", false},
      {"plan.png", "tiff", TPictureNames::Plain, "plan.png", false},
      {"pin.swf", "webp", TPictureNames::Icon, "pin.swf", false},
  });
}

TEST_F(PictureIntakeTest, TransparencyIsKeptInPngAndWhiteInJpeg) {
  const QString png = picturefiles::Write(chosen_ + QStringLiteral("glass.png"), "png", QSize(4, 4), QColor(0, 0, 255, 0));
  ASSERT_TRUE(TPictureSource(png).Store(project_ + QStringLiteral("glass.jpg")));
  EXPECT_GT(QImage(project_ + QStringLiteral("glass.jpg")).pixelColor(2, 2).lightness(), 240)
      << "white where it was transparent";
  const QString gif = chosen_ + QStringLiteral("clear.gif");
  ASSERT_TRUE(testenv::WriteBytes(gif, picturefiles::TransparentGif()));
  const TPictureSource picture(gif);
  ASSERT_TRUE(picture.IsPicture()) << picture.Reason().toStdString();
  ASSERT_TRUE(picture.Store(project_ + QStringLiteral("clear.png")));
  EXPECT_EQ(QImage(project_ + QStringLiteral("clear.png")).pixelColor(0, 0).alpha(), 0);
  ASSERT_TRUE(picture.Store(project_ + QStringLiteral("clear.jpg")));
  EXPECT_GT(QImage(project_ + QStringLiteral("clear.jpg")).pixelColor(0, 0).lightness(), 240);
}

TEST_F(PictureIntakeTest, WhatIsNoPictureIsRefusedAndNothingWritten) {
  const struct {
    const char* name;
    QByteArray bytes;  // null: no such file
  } cases[] = {
      {"notes.png", "hello, not a picture"},
      {"page.gif", "<script>alert(1)</script>"},
      {"truncated.png", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)},
      {"truncated.jpg", QByteArray("\xFF\xD8\xFF\xE0", 4)},
      {"empty.png", ""},
      {"flash.swf", "FWS\x09 a Flash movie"},
      {"gone.png", QByteArray()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString source = chosen_ + QLatin1String(c.name);
    if (!c.bytes.isNull()) {
      ASSERT_TRUE(testenv::WriteBytes(source, c.bytes));
    }
    const TPictureSource picture(source);
    EXPECT_FALSE(picture.IsPicture());
    EXPECT_FALSE(picture.Reason().isEmpty());
    QString error;
    EXPECT_FALSE(picture.Store(project_ + QStringLiteral("x.png"), &error));
    EXPECT_EQ(error, picture.Reason());
    const TStoredPicture stored = StorePicture(source, project_ + QLatin1String(c.name), TPictureNames::Icon);
    EXPECT_FALSE(stored.Ok);
    EXPECT_EQ(stored.Reason, picture.Reason());
  }
  EXPECT_FALSE(TPictureSource(chosen_).IsPicture()) << "a folder";
  // A pipe is not read: reading it would wait for a writer.
  const QString pipe = chosen_ + QStringLiteral("pipe.png");
  ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  EXPECT_FALSE(TPictureSource(pipe).IsPicture());
  EXPECT_FALSE(StorePicture(pipe, project_ + QStringLiteral("pipe.png")).Ok);
  EXPECT_TRUE(QDir(project_).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// The picture read is the file that was opened: a pipe put at its name
// between the open and the read, on which an open by the name would wait,
// is neither waited on nor read.
TEST_F(PictureIntakeTest, ThePictureReadIsTheFileThatWasOpened) {
  const QString source = picturefiles::Write(chosen_ + QStringLiteral("map.png"), "png", QSize(12, 8));
  const QByteArray bytes = testenv::ReadBytes(source);
  const QByteArray local = QFile::encodeName(source);
  int reached = 0;
  SetFaultHandler([&](TFaultPoint point, const QByteArray& path) {
    if (point != TFaultPoint::PickedFileOpened || path != local) return;
    ++reached;
    EXPECT_EQ(std::rename(local.constData(), QByteArray(local + ".opened").constData()), 0);
    EXPECT_EQ(::mkfifo(local.constData(), 0600), 0);
  });
  TStoredPicture stored;
  const bool ended = hangguard::EndsWithin({source}, [&] { stored = StorePicture(source, project_ + QStringLiteral("map.png")); });
  SetFaultHandler({});
  EXPECT_TRUE(ended) << "the picture was read from the pipe at its name";
  EXPECT_EQ(reached, 1);
  ASSERT_TRUE(stored.Ok) << stored.Reason.toStdString();
  EXPECT_EQ(testenv::ReadBytes(stored.Path), bytes);
}

TEST_F(PictureIntakeTest, ATargetOfNoPictureNameIsNotWritten) {
  const TPictureSource picture(picturefiles::Write(chosen_ + QStringLiteral("p.png"), "png"));
  const TPictureSource bmp(picturefiles::Write(chosen_ + QStringLiteral("p.bmp"), "bmp"));
  for (const char* target : {"x.bmp", "x.swf", "x", "x.webp"}) {
    SCOPED_TRACE(target);
    QString error;
    EXPECT_FALSE(picture.Store(project_ + QLatin1String(target), &error));
    EXPECT_FALSE(error.isEmpty());
  }
  QString error;
  EXPECT_FALSE(bmp.Store(project_ + QStringLiteral("x.gif"), &error)) << "no GIF is written";
  EXPECT_FALSE(error.isEmpty());
  EXPECT_TRUE(QDir(project_).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST_F(PictureIntakeTest, AWriteThatFailsLeavesNoTargetAndTheOldFileAsItWas) {
  const QString kept = picturefiles::Write(chosen_ + QStringLiteral("big.png"), "png", QSize(300, 300));
  const QString converted = picturefiles::Write(chosen_ + QStringLiteral("big.bmp"), "bmp", QSize(300, 300));
  ASSERT_TRUE(testenv::WriteBytes(project_ + QStringLiteral("old.png"), "the old picture"));
  for (const QString& source : {kept, converted}) {
    SCOPED_TRACE(source.toStdString());
    const TPictureSource picture(source);
    ASSERT_TRUE(picture.IsPicture());
    QString newError, oldError;
    {
      const TFileSizeLimit disk(64);
      ASSERT_TRUE(disk.Applied());
      EXPECT_FALSE(picture.Store(project_ + QStringLiteral("new.png"), &newError));
      EXPECT_FALSE(picture.Store(project_ + QStringLiteral("old.png"), &oldError));
    }
    EXPECT_FALSE(newError.isEmpty());
    EXPECT_FALSE(oldError.isEmpty());
    EXPECT_EQ(QDir(project_).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.png")});
    EXPECT_EQ(testenv::ReadBytes(project_ + QStringLiteral("old.png")), "the old picture");
  }
}

}  // namespace
