/*
 * Tells web addresses from project files in an overlay source, and resolves the latter to a path
 * that passes IsInsideFolder, or to an empty string.
 */
#include "core/OverlaySrc.h"

#include "core/SafePath.h"

bool OverlaySrcIsWebAddress(const QString& src) {
  return src.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
         src.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

QString OverlaySrcPath(const QString& projectDir, const QString& src) {
  if (OverlaySrcIsWebAddress(src)) return QString();
  const QString path = ConfinedPath(projectDir, src);
  if (path.isEmpty() || !IsInsideFolder(path, projectDir)) return QString();
  return path;
}
