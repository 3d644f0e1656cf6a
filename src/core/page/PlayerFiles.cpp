#include "core/page/PlayerFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/base/AtomicFile.h"
#include "core/base/FolderOps.h"
#include "core/base/TemplatePaths.h"
#include "core/base/uGlobal.h"

QStringList MapPlayerFiles() {
  // The loader names the player's first script; that script loads the others.
  return {QStringLiteral("loader.swf"),
          QStringLiteral("olvanta-player.js"),
          MapPlayerBaseFile(),
          QStringLiteral("olvanta-placemark.js"),
          QStringLiteral("olvanta-line.js"),
          QStringLiteral("olvanta-curve.js"),
          QStringLiteral("olvanta-path.js"),
          QStringLiteral("olvanta-label.js"),
          QStringLiteral("olvanta-image.js"),
          QStringLiteral("olvanta-region.js"),
          QStringLiteral("olvanta-legend.js")};
}

QString MapPlayerBaseFile() { return QStringLiteral("olvanta-base.js"); }

QStringList MapPlayerBaseParts() {
  return {QStringLiteral("olvanta-files.js"), QStringLiteral("olvanta-text.js"),     QStringLiteral("olvanta-safe.js"),
          QStringLiteral("olvanta-view.js"),  QStringLiteral("olvanta-xml.js"),      QStringLiteral("olvanta-document.js"),
          QStringLiteral("olvanta-map.js")};
}

QByteArray JoinedMapPlayerBase(bool& ok) {
  QByteArray joined;
  for (const QString& part : MapPlayerBaseParts()) {
    const QString path = ConfinedFile(FilesDir, part);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
      ok = false;
      return {};
    }
    joined += "// " + part.toUtf8() + "\n" + file.readAll() + "\n;\n";
    if (file.error() != QFileDevice::NoError) {
      ok = false;
      return {};
    }
  }
  ok = true;
  return joined;
}

bool CopyMapPlayerFiles(const QString& folder) {
  bool ok = true;
  for (const QString& name : MapPlayerFiles()) {
    const QString to = ConfinedFile(folder, name);
    if (to.isEmpty() || !QDir().mkpath(QFileInfo(to).absolutePath())) {
      ok = false;
      continue;
    }
    if (name == MapPlayerBaseFile()) {
      bool joined = false;
      const QByteArray text = JoinedMapPlayerBase(joined);
      ok = joined && WriteFileAtomically(to, text) && ok;
      continue;
    }
    const QString from = ConfinedFile(FilesDir, name);
    ok = !from.isEmpty() && QFileInfo(from).isFile() && CopyFileReplacing(from, to) && ok;
  }
  return ok;
}
