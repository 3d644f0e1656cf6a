/*
 * Manages the background picture file in a project's files folder and the setting value that names
 * it. A chosen picture is checked, compared with the current one, given a free name and stored;
 * only then does the returned value change. Nothing here writes the setting or deletes the old
 * picture during a copy, so the caller must do both.
 */
#include "core/editing/BackgroundImage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/document/ModuleConfig.h"
#include "core/page/PictureIntake.h"
#include "core/xml/XmlDocument.h"

namespace {

// Serves both as the start of the setting's value and as the folder below the project.
const QLatin1String kFilesFolder("files/");

QString FilesFolder(const QString& projectDir) {
  QString folder = projectDir;
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder + kFilesFolder;
}

// The canonical path is empty for a file that does not exist, so without the emptiness test two
// missing files would count as the same. Links are resolved before comparing.
bool SameFile(const QString& a, const QString& b) {
  const QString ca = QFileInfo(a).canonicalFilePath();
  return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

}  // namespace

QString FreeFileName(const QString& folder, const QString& fileName) {
  const QDir dir(folder);
  if (!QFileInfo::exists(dir.filePath(fileName))) return fileName;
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  // A leading dot starts a hidden name, not an extension.
  const QString base = dot > 0 ? fileName.left(dot) : fileName;
  // The extension keeps its dot: "map.png" gives "map_1.png", and "a.tar.gz" gives "a.tar_1.gz". A
  // name like ".hidden" has none and becomes ".hidden_1".
  const QString extension = dot > 0 ? fileName.mid(dot) : QString();
  for (int n = 1;; ++n) {
    const QString candidate = base + QLatin1Char('_') + QString::number(n) + extension;
    if (!QFileInfo::exists(dir.filePath(candidate))) return candidate;
  }
}

TBgImageChange CopyBgImage(const QString& projectDir, const QString& current,
                           const QString& source) {
  TBgImageChange change;
  change.value = current;
  // The change starts out as CopyFailed with the current value, so an early return needs no
  // further setup; here the reason stays empty.
  if (!QFileInfo(source).isFile()) return change;
  const TPictureSource picture(source);
  if (!picture.IsPicture()) {
    change.result = TBgImageChange::NotAPicture;
    change.reason = picture.Reason();
    return change;
  }
  const QString name = picture.StoredName(QFileInfo(source).fileName());
  const QString old = BgImageFile(projectDir, current);
  // The current picture itself, stored as its name says, is kept.
  if (!old.isEmpty() && SameFile(old, source) && picture.IsStoredAs(QFileInfo(old).fileName())) {
    change.result = TBgImageChange::Kept;
    return change;
  }
  const QString folder = FilesFolder(projectDir);
  if (!QDir().mkpath(folder)) return change;
  // The folder must exist and the final name be known before storing, since the stored name may
  // differ from the source's.
  const QString target = FreeFileName(folder, name);
  if (!picture.Store(folder + target, &change.reason)) return change;
  change.result = TBgImageChange::Copied;
  change.value = kFilesFolder + target;
  return change;
}

bool DeleteBgImage(const QString& projectDir, const QString& bgImage) {
  const QString file = BgImageFile(projectDir, bgImage);
  // An empty path means the value named no usable file, so the removal is not tried.
  return !file.isEmpty() && QFile::remove(file);
}

std::optional<QString> BgImageInFile(const QString& projectXml) {
  TXmlDocument doc;
  if (!doc.Load(projectXml)) return std::nullopt;
  const pugi::xml_node module = FindModuleElement(doc);
  if (!module) return std::nullopt;
  return ConfigValue(module, "bgimage");
}
