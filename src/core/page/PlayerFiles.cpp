#include "core/page/PlayerFiles.h"

#include <QDir>
#include <QFileInfo>

#include "core/base/FolderOps.h"
#include "core/base/TemplatePaths.h"
#include "core/base/uGlobal.h"

QStringList MapPlayerFiles() { return {QStringLiteral("loader.swf")}; }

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
