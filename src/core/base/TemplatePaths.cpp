/*
 * Turns names from templates and projects into file paths. ConfinedFile checks the name as text
 * and then where the path really leads; template and module lookups reach it through LayeredFile,
 * project lookups directly. A refused name gives an empty text, which callers must test before
 * use.
 */
#include "core/base/TemplatePaths.h"

#include <QFileInfo>

#include "core/base/ProgramFolder.h"
#include "core/base/SafePath.h"
#include "core/base/uGlobal.h"
#include "core/base/uLibrary.h"

namespace {

const QString kModulesFolder = QStringLiteral("modules");

// `relative` confined to the first layer of the program folder `folder`
// ("Maps/") that has it, else to the layer the editor writes.
QString LayeredFile(const QString& folder, const QString& relative) {
  const QStringList layers = ProgramFolderLayers(folder);
  for (const QString& layer : layers) {
    const QString path = ConfinedFile(layer, relative);
    if (!path.isEmpty() && QFileInfo::exists(path)) return path;
  }
  // Reached when no layer has the file, so a path returned here need not exist.
  return ConfinedFile(layers.first(), relative);
}

}  // namespace

QString ConfinedFile(const QString& folder, const QString& relative) {
  // An empty folder would make the result relative to the current directory.
  if (folder.isEmpty() || relative.endsWith(QLatin1Char('/'))) return QString();
  const QString base = AddTrailingBackslash(folder);
  const QString path = ConfinedPath(base, relative);
  // A name that is harmless as text can still lead out through a symbolic link, hence the second
  // test on the resolved path.
  if (path.isEmpty() || !IsInsideFolder(path, base)) return QString();
  return path;
}

QString TemplateFolder(const QString& mapId) {
  if (!IsSafeFileName(mapId)) return QString();
  // The "/" is added only afterwards, because ConfinedFile refuses names that end in one.
  const QString path = LayeredFile(QStringLiteral("Maps/"), mapId);
  return path.isEmpty() ? QString() : path + QLatin1Char('/');
}

QString TemplateMapFile(const QString& mapId) {
  const QString folder = TemplateFolder(mapId);
  return folder.isEmpty() ? QString() : folder + QStringLiteral("map.xml");
}

QString TemplateBgImageFile(const QString& templateFolder, const QString& bgImage) {
  return ConfinedFile(templateFolder, bgImage);
}

QString TemplateThumbnailFile(const QString& mapFile, const QString& languageId) {
  // qMin keeps the cut within a text shorter than four characters; "a/map.xml" gives "a/map.jpg".
  const QString thumbnail = mapFile.chopped(qMin<qsizetype>(4, mapFile.size())) + QStringLiteral(".jpg");
  if (!mapFile.isEmpty() && QFileInfo::exists(thumbnail)) return thumbnail;
  if (!IsSafeFileName(languageId)) return QString();
  return LanguagesDir + languageId + QStringLiteral("/NoImage.jpg");
}

bool IsSafeModuleSrc(const QString& src) {
  if (!IsSafeRelativePath(src)) return false;
  const qsizetype cut = src.indexOf(QLatin1Char('/'));
  // Something must follow the slash: "modules/" fails, "Modules/a.swf" passes.
  return cut > 0 && cut + 1 < src.size() &&
         src.left(cut).compare(kModulesFolder, Qt::CaseInsensitive) == 0;
}

QString ModuleSourceFile(const QString& src) {
  if (!IsSafeModuleSrc(src)) return QString();
  // The first folder is dropped since its letter case may differ from the real "Modules/" folder.
  return LayeredFile(QStringLiteral("Modules/"), src.mid(src.indexOf(QLatin1Char('/')) + 1));
}

QString ModuleTargetFile(const QString& projectFolder, const QString& src) {
  if (!IsSafeModuleSrc(src)) return QString();
  return ConfinedFile(projectFolder, src);
}

QString ProjectFile(const QString& projectFolder, const QString& src) {
  return ConfinedFile(projectFolder, src);
}
