/*
 * Checks the logo form's logic on plain values: the size caption for an image path within a
 * project folder, the keys made from a form's size and position, and the way between a stored logo
 * record and the form. The caption test needs real files, so it builds a small project in a
 * temporary directory. The other tests work in memory and compare whole forms or key lists, so an
 * extra key fails them too.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "core/localization/Trans.h"
#include "core/overlays/LogoForm.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

namespace {

QByteArray Png(int w, int h) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::red);
  image.save(&buffer, "PNG");
  return bytes;
}

TEST(LogoForm, SizeCaption) {
  InitGlobalStrings();
  QTemporaryDir dir;
  const QString project = dir.path() + "/";
  ASSERT_TRUE(QDir().mkpath(project + "files/sub"));
  ASSERT_TRUE(testenv::WriteBytes(project + "files/flag.png", Png(120, 80)));
  // The picture's data cut short: the size is read from the header alone.
  const QByteArray big = Png(640, 480);
  // The cut keeps the four letters of IDAT and eight bytes after them, so the header with 640 x
  // 480 is whole but nearly all pixel data is gone.
  ASSERT_TRUE(testenv::WriteBytes(project + "files/head.png", big.left(big.indexOf("IDAT") + 12)));
  ASSERT_TRUE(testenv::WriteBytes(project + "files/text.png", "not a picture"));
  ASSERT_TRUE(testenv::WriteBytes(project + "files/sub/x.png", Png(3, 4)));
  ASSERT_TRUE(testenv::WriteBytes(project + "outside.png", Png(5, 5)));
  // This file lies beside the temporary directory, which does not clean it up, so the test removes
  // it at the end. It exists on purpose: the refusal must come from where it lies, not from its
  // absence.
  ASSERT_TRUE(testenv::WriteBytes(dir.path() + "/../olvanta-logo-outside.png", Png(6, 6)));
  const struct {
    const char* image;
    const char* caption;
  } cases[] = {
      {"", "No image seleceted!"},
      {"files/flag.png", "Original Size: 120 x 80px"},
      {"files/head.png", "Original Size: 640 x 480px"},
      {"files/sub/x.png", "Original Size: 3 x 4px"},
      {"files/missing.png", "Image does not exist!"},
      {"outside.png", "Image does not exist!"},
      {"files/../outside.png", "Image does not exist!"},
      {"files/../../olvanta-logo-outside.png", "Image does not exist!"},
      {"../olvanta-logo-outside.png", "Image does not exist!"},
      {"http://example.com/a.png", "Image does not exist!"},
      {"files/sub", "Image does not exist!"},
  };
  for (const auto& c : cases) EXPECT_EQ(LogoSizeCaption(project, c.image), c.caption) << c.image;
  EXPECT_TRUE(LogoSizeCaption(project, "files/text.png").startsWith("The picture cannot be read: "));
  QFile::remove(dir.path() + "/../olvanta-logo-outside.png");
}

TEST(LogoForm, KeysOfNewStoredAndResizedImages) {
  TLogoForm form;
  EXPECT_EQ(LogoKeys(form), (TFlashVarList{{"logoSize", "50,50"}}));
  form.MaxW = 80;
  form.MaxH = 40;
  form.X = "10.00";
  EXPECT_EQ(LogoKeys(form), (TFlashVarList{{"logoSize", "80,40"}})) << "no position yet";
  form.Y = "20.00";
  EXPECT_EQ(LogoKeys(form), (TFlashVarList{{"logoCoord", "10.00,20.00"}, {"logoSize", "80,40"}}));
}

TEST(LogoForm, RecordsAndStoredImages) {
  TLogoForm shown;
  shown.Category = 4;
  // 70 differs from a new form's 50, so finding it in the result proves that it came from the
  // shown form.
  shown.MaxW = 70;
  TOverlayLogo rec;
  rec.Name = "Flag";
  rec.CategoryId = 2;
  rec.Src = "files/flag.png";
  rec.MaxW = "abc";
  rec.MaxH = "0";
  rec.X = "1.00";
  rec.Y = "2.00";
  rec.Click = {"http://example.com", "myframe"};
  const TLogoForm f = LogoFormOf(rec, shown);
  EXPECT_EQ(f.MaxW, 70) << "unreadable: the page's";
  EXPECT_EQ(f.MaxH, 1) << "whole pixels from 1";
  EXPECT_EQ(f.Image, "files/flag.png");
  EXPECT_EQ(f.Category, 2);
  EXPECT_EQ(f.Click, (TOverlayUrl{"http://example.com", "myframe"}));
  const TOverlayLogo back = LogoRecord(f);
  EXPECT_EQ(back.MaxW, "70");
  EXPECT_EQ(back.MaxH, "1");
  EXPECT_EQ(back.Src, "files/flag.png");
  EXPECT_EQ(back.Name, "Flag");
  EXPECT_EQ(back.X, "1.00");
  EXPECT_TRUE(back.HasCategoryId);

  TLogoForm cleared = f;
  ClearLogoForm(cleared);
  TLogoForm expected;
  // Clearing keeps the category and returns everything else to a new form's values.
  expected.Category = 2;
  EXPECT_EQ(cleared, expected);
  EXPECT_EQ(cleared.Click.Target, "_blank");
  EXPECT_FALSE(LogoPictureSet(cleared));
  EXPECT_FALSE(LogoPositionSet(cleared));
}

}  // namespace
