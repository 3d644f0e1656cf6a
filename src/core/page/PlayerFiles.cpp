#include "core/page/PlayerFiles.h"

#include <QDir>
#include <QFileInfo>

#include "core/base/FolderOps.h"
#include "core/base/TemplatePaths.h"
#include "core/base/uGlobal.h"

QStringList MapPlayerFiles() {
  // The loader names the player's first script; that script loads the others.
  return {QStringLiteral("loader.swf"),           QStringLiteral("olvanta-player.js"),
          QStringLiteral("olvanta-files.js"),     QStringLiteral("olvanta-text.js"),
          QStringLiteral("olvanta-safe.js"),      QStringLiteral("olvanta-view.js"),
          QStringLiteral("olvanta-xml.js"),       QStringLiteral("olvanta-document.js"),
          QStringLiteral("olvanta-map.js"),       QStringLiteral("olvanta-placemark.js"),
          QStringLiteral("olvanta-line.js"),      QStringLiteral("olvanta-curve.js"),
          QStringLiteral("olvanta-path.js"),      QStringLiteral("olvanta-label.js"),
          QStringLiteral("olvanta-image.js"),     QStringLiteral("olvanta-region.js"),
          QStringLiteral("olvanta-legend.js")};
}

QStringList MapPlayerBaseParts() {
  return {QStringLiteral("olvanta-files.js"), QStringLiteral("olvanta-text.js"),     QStringLiteral("olvanta-safe.js"),
          QStringLiteral("olvanta-view.js"),  QStringLiteral("olvanta-xml.js"),      QStringLiteral("olvanta-document.js"),
          QStringLiteral("olvanta-map.js")};
}

bool CopyMapPlayerFiles(const QString& folder) {
  bool ok = true;
  for (const QString& name : MapPlayerFiles()) {
    const QString from = ConfinedFile(FilesDir, name);
    const QString to = ConfinedFile(folder, name);
    ok = !from.isEmpty() && !to.isEmpty() && QFileInfo(from).isFile() &&
         QDir().mkpath(QFileInfo(to).absolutePath()) && CopyFileReplacing(from, to) && ok;
  }
  return ok;
}
