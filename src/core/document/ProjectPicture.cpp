#include "core/document/ProjectPicture.h"

#include "core/base/TemplatePaths.h"

QString BgImageFile(const QString& projectDir, const QString& bgImage) {
  const QLatin1String filesFolder("files/");
  if (projectDir.isEmpty() || !bgImage.startsWith(filesFolder)) return QString();
  QString folder = projectDir;
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return ConfinedFile(folder + filesFolder, bgImage.mid(filesFolder.size()));
}
