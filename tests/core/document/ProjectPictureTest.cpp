#include <gtest/gtest.h>

#include <QImage>

#include "core/document/ProjectPicture.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

namespace {

TEST(ProjectPicture, OnlyGifJpegAndPngPicturesUnderTheirOwnNames) {
  const QString dir = testenv::MakeDir(QStringLiteral("pictures")) + QStringLiteral("/");
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(dir + QStringLiteral("a.png"), "PNG"));
  ASSERT_TRUE(image.save(dir + QStringLiteral("b.JPEG"), "JPEG"));
  ASSERT_TRUE(image.save(dir + QStringLiteral("c.jpg"), "PNG"));  // a PNG named .jpg is still a picture
  ASSERT_TRUE(image.save(dir + QStringLiteral("bitmap.png"), "BMP"));
  ASSERT_TRUE(image.save(dir + QStringLiteral("d.bmp"), "BMP"));
  testenv::WriteBytes(dir + QStringLiteral("key.png"), "-----BEGIN OPENSSH PRIVATE KEY-----");
  testenv::WriteBytes(dir + QStringLiteral("cut.png"), QByteArray("\x89PNG\r\n\x1a\n", 8));
  const struct {
    const char* name;
    bool ok;
  } cases[] = {{"a.png", true},       {"b.JPEG", true},    {"c.jpg", true},  {"bitmap.png", false},
               {"d.bmp", false},      {"key.png", false},  {"cut.png", false}, {"none.png", false}};
  for (const auto& c : cases) EXPECT_EQ(IsProjectPictureFile(dir + QLatin1String(c.name)), c.ok) << c.name;
}

TEST(ProjectPicture, FreeNamesCountOnFromOneOrWhereTheyStopped) {
  const QString dir = testenv::MakeDir(QStringLiteral("free")) + QStringLiteral("/");
  EXPECT_EQ(FreePictureName(dir, QStringLiteral("photo.jpg")), QStringLiteral("photo.jpg"));
  for (const char* name : {"photo.jpg", "photo001.jpg", "photo003.jpg", "README"})
    testenv::WriteBytes(dir + QLatin1String(name), "x");
  EXPECT_EQ(FreePictureName(dir, QStringLiteral("photo.jpg")), QStringLiteral("photo002.jpg"));
  EXPECT_EQ(FreePictureName(dir, QStringLiteral("README")), QStringLiteral("README001"));
  int next = 0;
  EXPECT_EQ(FreePictureName(dir, QStringLiteral("photo.jpg"), &next), QStringLiteral("photo002.jpg"));
  EXPECT_EQ(next, 3);
  testenv::WriteBytes(dir + QStringLiteral("photo002.jpg"), "x");
  EXPECT_EQ(FreePictureName(dir, QStringLiteral("photo.jpg"), &next), QStringLiteral("photo004.jpg"));
  EXPECT_EQ(next, 5);
}

}  // namespace
