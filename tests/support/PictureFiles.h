#pragma once
// Picture files that a user may choose, written by the test: the formats Qt
// writes (PNG, JPEG, BMP, and WebP and TIFF through Debian's
// qt6-image-formats-plugins, which scripts/deps.sh installs), and a GIF of
// two frames, which Qt reads but does not write. And the check that a
// picture the project stored is one publishing takes, its content the
// format its name gives.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QString>

#include "core/page/AllowedFiles.h"
#include "support/RequiredTool.h"
#include "support/TestEnv.h"

namespace picturefiles {

// Whether Qt can write `format` ("webp", "tiff", ...).
inline bool CanWrite(const char* format) { return QImageWriter::supportedImageFormats().contains(format); }

// Writes a picture of `size` in `color` as `format`, whatever the name of
// `path`. A `color` with alpha below 255 gives a picture with transparency.
inline QString Write(const QString& path, const char* format, QSize size = QSize(12, 8),
                     QColor color = QColor(200, 30, 40)) {
  QImage image(size, color.alpha() < 255 ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  image.fill(color);
  EXPECT_TRUE(testenv::WriteBytes(path, QByteArray()));  // makes the folder
  QImageWriter writer(path, format);
  EXPECT_TRUE(writer.write(image)) << path.toStdString() << ": " << writer.errorString().toStdString();
  return path;
}

// A GIF of 1 by 1 pixels and two frames, red and then green, looping.
inline QByteArray AnimatedGif() {
  return QByteArray::fromHex(
      "47494638396101000100800000"  // GIF89a, 1 x 1, a table of two colours
      "ff000000ff00"                // red, green
      "21ff0b4e45545343415045322e300301000000"  // loop for ever
      "21f904000a000000"            // frame 1, 1/10 s
      "2c0000000001000100000202440100"  // colour 0
      "21f904000a000000"            // frame 2
      "2c00000000010001000002024c0100"  // colour 1
      "3b");
}

// A GIF of 1 by 1 pixels whose one pixel is transparent.
inline QByteArray TransparentGif() {
  return QByteArray::fromHex(
      "47494638396101000100800000"  // GIF89a, 1 x 1, a table of two colours
      "0000ffffffff"                // blue, white
      "21f90401000000"  "00"        // colour 0 is transparent
      "2c0000000001000100000202440100"  // colour 0
      "3b");
}

// The format the first bytes of `bytes` begin: "gif", "jpeg", "png" or "".
inline QByteArray ContentOf(const QByteArray& bytes) {
  if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) return "gif";
  if (bytes.startsWith("\xFF\xD8\xFF")) return "jpeg";
  if (bytes.startsWith("\x89PNG\r\n\x1A\n")) return "png";
  return {};
}

// The format a stored picture's name gives; ".swf" is an icon's PNG.
inline QByteArray FormatOfName(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == QLatin1String("gif")) return "gif";
  if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")) return "jpeg";
  if (suffix == QLatin1String("png") || suffix == QLatin1String("swf")) return "png";
  return {};
}

// A picture that publishing takes (CheckMapFile) and whose first bytes are
// of the format its name gives.
inline ::testing::AssertionResult IsPublishedPicture(const QString& path) {
  if (!CheckMapFile(TMapFileKind::Picture, path).Allowed)
    return ::testing::AssertionFailure() << path.toStdString() << " is left out by publishing";
  const QByteArray content = ContentOf(testenv::ReadBytes(path));
  if (content.isEmpty() || content != FormatOfName(path))
    return ::testing::AssertionFailure() << path.toStdString() << " holds " << content.constData();
  return ::testing::AssertionSuccess();
}

}  // namespace picturefiles

// Ends the test when Qt cannot write `format` (its plugin is missing): a
// failure under CI, a skip elsewhere.
#define OLVANTA_REQUIRE_PICTURE_FORMAT(format) \
  OLVANTA_REQUIRE_TOOL(::picturefiles::CanWrite(format), QStringLiteral("qt6-image-formats-plugins (" format ")"))
