// The flat-colour PNG writer: every pixel comes back as drawn (transparency
// and half-covered edges included) whatever the picture's format, the file is
// about as small as Qt's own writer makes it for a map picture, and a device
// that refuses the data fails with a reason instead of a truncated file
// reported as written.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include "platform/base/FlatPng.h"

namespace {

QImage MapLikePicture(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(QColor(0x10, 0x20, 0x30), 1.0));
  painter.setBrush(QColor(0x9F, 0xC6, 0x06));
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 5; ++j)
      painter.drawEllipse(QPointF(20 + i * width / 6.0, 20 + j * height / 5.0), width / 14.0, height / 12.0);
  painter.setBrush(QColor(0x20, 0x40, 0xF0, 0x80));  // a half-transparent overlap
  painter.drawRect(QRectF(width / 3.0, height / 3.0, width / 4.0, height / 4.0));
  return image;
}

QByteArray Written(const QImage& image) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QString error;
  EXPECT_TRUE(WriteFlatPng(image, buffer, error)) << error.toStdString();
  return buffer.data();
}

TEST(FlatPng, EveryPixelComesBackAsDrawn) {
  struct {
    int width, height;
  } sizes[] = {{1, 1}, {3, 1}, {1, 4}, {97, 61}, {400, 300}};
  for (const auto& size : sizes) {
    const QImage drawn = MapLikePicture(size.width, size.height);
    const QImage read = QImage::fromData(Written(drawn), "png");
    ASSERT_FALSE(read.isNull()) << size.width << "x" << size.height;
    EXPECT_EQ(read.size(), drawn.size());
    EXPECT_TRUE(read.hasAlphaChannel());
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGBA8888), drawn.convertToFormat(QImage::Format_RGBA8888))
        << size.width << "x" << size.height;
  }
  // Colours of every value in one row, above a row of their complements:
  // both filters see wrapping differences.
  QImage ramp(256, 2, QImage::Format_ARGB32);
  for (int x = 0; x < 256; ++x) {
    ramp.setPixel(x, 0, qRgba(x, 255 - x, (x * 7) & 255, x));
    ramp.setPixel(x, 1, qRgba(255 - x, x, (x * 13) & 255, 255 - x));
  }
  EXPECT_EQ(QImage::fromData(Written(ramp), "png").convertToFormat(QImage::Format_ARGB32), ramp);
}

TEST(FlatPng, EveryFormatIsWrittenAsQtConvertsIt) {
  // Rows converted one at a time: with a colour table, padded rows, the
  // writer's own format and formats without alpha.
  const QImage::Format formats[] = {QImage::Format_Indexed8, QImage::Format_Mono,      QImage::Format_MonoLSB,
                                    QImage::Format_RGB888,   QImage::Format_RGBA8888,  QImage::Format_RGB32,
                                    QImage::Format_ARGB32,   QImage::Format_RGB16,     QImage::Format_Grayscale8,
                                    QImage::Format_RGBA8888_Premultiplied};
  for (const QImage::Format format : formats) {
    const QImage drawn = MapLikePicture(97, 61).convertToFormat(format);
    ASSERT_EQ(drawn.format(), format);
    const QImage read = QImage::fromData(Written(drawn), "png");
    ASSERT_FALSE(read.isNull()) << format;
    EXPECT_EQ(read.convertToFormat(QImage::Format_RGBA8888), drawn.convertToFormat(QImage::Format_RGBA8888))
        << format;
  }
}

TEST(FlatPng, AboutAsSmallAsQtsWriterForAMapPicture) {
  const QImage picture = MapLikePicture(1200, 900);
  QBuffer qt;
  qt.open(QIODevice::WriteOnly);
  QImageWriter writer(&qt, "png");  // at its default settings
  ASSERT_TRUE(writer.write(picture));
  const QByteArray ours = Written(picture);
  EXPECT_LE(double(ours.size()), 1.2 * double(qt.data().size())) << ours.size() << " vs " << qt.data().size();
}

TEST(FlatPng, RefusalsFailWithAReason) {
  QString error;
  QBuffer closed;  // never opened: every write fails
  EXPECT_FALSE(WriteFlatPng(MapLikePicture(50, 40), closed, error));
  EXPECT_FALSE(error.isEmpty());
  error.clear();
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  EXPECT_FALSE(WriteFlatPng(QImage(), buffer, error));
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace
