/*
 * Resolves names relative to the program folder over one or two layers, as IsProgramFolderPerUser
 * decides at each call. Single look-ups try AppDir first and fall back on InstalledAppDir; work on
 * whole folders goes through ProgramFolderLayers, which lists them in that same order.
 */
#include "core/base/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "core/base/FolderOps.h"
#include "core/base/uGlobal.h"

QStringList ProgramFolderLayers(const QString& relative) {
  QStringList layers{AppDir + relative};
  if (IsProgramFolderPerUser()) layers << InstalledAppDir + relative;
  return layers;
}

QString ProgramFolderFor(const QString& relative) {
  if (IsProgramFolderPerUser() && !QFileInfo::exists(AppDir + relative)) return InstalledAppDir;
  return AppDir;
}

QString ProgramFile(const QString& relative) { return ProgramFolderFor(relative) + relative; }

bool SeedProgramFile(const QString& relative) {
  if (!IsProgramFolderPerUser()) return true;
  const QString target = AppDir + relative;
  const QString shipped = InstalledAppDir + relative;
  if (QFileInfo::exists(target) || !QFileInfo(shipped).isFile()) return true;
  return QDir().mkpath(QFileInfo(target).absolutePath()) && CopyFileReplacing(shipped, target);
}

QStringList ProgramSubfolderNames(const QString& relative) {
  QStringList names;
  for (const QString& layer : ProgramFolderLayers(relative)) {
    // QDir takes an empty path for the current directory, whose folders do not belong here.
    if (layer.isEmpty()) continue;
    names << QDir(layer).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  }
  // std::unique drops only neighbours, so equal names from two layers must be brought together
  // first.
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

bool CopyProgramFolderTree(const QString& relative, const QString& target) {
  QStringList layers = ProgramFolderLayers(relative);
  std::reverse(layers.begin(), layers.end());
  // The copy below stands before "&& ok", so a layer that failed does not keep the next from being
  // copied.
  bool ok = true;
  for (const QString& layer : layers)
    if (QFileInfo(layer).isDir()) ok = CopyFolderTree(layer, target) && ok;
  return ok;
}
