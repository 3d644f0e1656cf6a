/*
 * Tells web addresses from pictures in the project folder; only the latter go on to ProjectFile to
 * become a path.
 */
#include "core/document/OverlaySrc.h"

#include "core/base/TemplatePaths.h"

bool OverlaySrcIsWebAddress(const QString& src) {
  return src.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
         src.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

QString OverlaySrcPath(const QString& projectDir, const QString& src) {
  return OverlaySrcIsWebAddress(src) ? QString() : ProjectFile(projectDir, src);
}
