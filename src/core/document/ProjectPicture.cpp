#include "core/document/ProjectPicture.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QImageReader>

#include "core/base/TemplatePaths.h"

QString BgImageFile(const QString& projectDir, const QString& bgImage) {
  const QLatin1String filesFolder("files/");
  if (projectDir.isEmpty() || !bgImage.startsWith(filesFolder)) return QString();
  QString folder = projectDir;
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return ConfinedFile(folder + filesFolder, bgImage.mid(filesFolder.size()));
}

bool IsProjectPictureFile(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix != QLatin1String("gif") && suffix != QLatin1String("jpg") && suffix != QLatin1String("jpeg") &&
      suffix != QLatin1String("png"))
    return false;
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  const QByteArray format = reader.format();
  if (format != "gif" && format != "jpeg" && format != "png") return false;
  return !reader.read().isNull();
}

namespace {

QString TakenName(const QStringList& names, const QString& fileName) {
  for (const QString& name : names)
    if (name.compare(fileName, Qt::CaseInsensitive) == 0) return name;
  return QString();
}

QStringList FolderNames(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

}  // namespace

QString TakenPictureName(const QString& folder, const QString& fileName) {
  return TakenName(FolderNames(folder), fileName);
}

QString FreePictureName(const QString& folder, const QString& fileName, int* next) {
  const QStringList names = FolderNames(folder);
  if (TakenName(names, fileName).isEmpty()) return fileName;
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  const QString base = dot > 0 ? fileName.left(dot) : fileName;
  const QString extension = dot > 0 ? fileName.mid(dot) : QString();
  for (int n = next ? std::max(*next, 1) : 1;; ++n) {
    const QString candidate = base + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) + extension;
    if (!TakenName(names, candidate).isEmpty()) continue;
    if (next) *next = n + 1;
    return candidate;
  }
}
