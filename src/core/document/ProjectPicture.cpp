/*
 * Resolves picture values to files, checks pictures by decoding them, and picks names for copies;
 * it only looks at the disk, so a returned name is not reserved.
 */
#include "core/document/ProjectPicture.h"

#include <QFileInfo>
#include <QImageReader>

#include "core/base/TemplatePaths.h"

QString BgImageFile(const QString& projectDir, const QString& bgImage) {
  const QLatin1String filesFolder("files/");
  if (projectDir.isEmpty() || !bgImage.startsWith(filesFolder)) return QString();
  QString folder = projectDir;
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  // With "/p" and "files/a.png" this passes "/p/files/" and "a.png".
  return ConfinedFile(folder + filesFolder, bgImage.mid(filesFolder.size()));
}

bool IsProjectPictureFile(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix != QLatin1String("gif") && suffix != QLatin1String("jpg") && suffix != QLatin1String("jpeg") &&
      suffix != QLatin1String("png"))
    return false;
  QImageReader reader(path);
  // The content decides, so a PNG named .jpg passes.
  reader.setDecideFormatFromContent(true);
  const QByteArray format = reader.format();
  if (format != "gif" && format != "jpeg" && format != "png") return false;
  return !reader.read().isNull();
}

QString FreePictureName(const QString& folder, const QString& fileName, int* next) {
  if (!QFileInfo::exists(folder + fileName)) return fileName;
  // A leading dot starts no extension: a taken ".png" becomes ".png001".
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  const QString base = dot > 0 ? fileName.left(dot) : fileName;
  const QString extension = dot > 0 ? fileName.mid(dot) : QString();
  // Three digits are a minimum: 999 is followed by 1000. A `*next` below 1 starts at 1.
  for (int n = next ? std::max(*next, 1) : 1;; ++n) {
    const QString candidate = base + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) + extension;
    if (QFileInfo::exists(folder + candidate)) continue;
    if (next) *next = n + 1;
    return candidate;
  }
}
