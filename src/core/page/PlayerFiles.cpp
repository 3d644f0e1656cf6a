/*
 * Lists the files that make up the map player and writes a copy of it into a folder.
 * ReplaceMapPlayer() first runs CopyMapPlayerFiles(), which copies the listed files one by one but
 * builds the base file in memory through JoinedMapPlayerBase(), and then deletes the separate base
 * parts from the folder. A failure does not end either loop: the result turns false, the next name
 * is tried, and NoteFailure() keeps the first message.
 */
#include "core/page/PlayerFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/base/AtomicFile.h"
#include "core/base/FolderOps.h"
#include "core/base/TemplatePaths.h"
#include "core/base/uLibrary.h"

namespace {

// Writes only into an empty string, so the first failure of a run stays. A caller that passes a
// string already holding text keeps that text and learns of a failure from the result alone.
void NoteFailure(QString* error, const QString& path, const QString& reason) {
  if (error && error->isEmpty())
    *error = FormatText(QStringLiteral("Cannot open file \"%s\". %s"), {path, reason});
}

}  // namespace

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
  return {QStringLiteral("olvanta-files.js"),
          QStringLiteral("olvanta-text.js"),
          QStringLiteral("olvanta-safe.js"),
          QStringLiteral("olvanta-css.js"),
          QStringLiteral("olvanta-view.js"),
          QStringLiteral("olvanta-xml.js"),
          QStringLiteral("olvanta-document.js"),
          QStringLiteral("olvanta-map.js"),
          QStringLiteral("olvanta-map-load.js"),
          QStringLiteral("olvanta-map-regions.js"),
          QStringLiteral("olvanta-map-overlays.js"),
          QStringLiteral("olvanta-map-tips.js"),
          QStringLiteral("olvanta-map-controls.js"),
          QStringLiteral("olvanta-map-view.js"),
          QStringLiteral("olvanta-map-edit.js")};
}

// A part "olvanta-text.js" holding "f()" becomes "// olvanta-text.js", "f()" and ";" on lines of
// their own. The line break before ";" matters: a part that ends in a line comment would otherwise
// swallow it.
QByteArray JoinedMapPlayerBase(bool& ok, const QString& filesDir) {
  QByteArray joined;
  for (const QString& part : MapPlayerBaseParts()) {
    const QString path = ConfinedFile(filesDir, part);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
      ok = false;
      return {};
    }
    joined += "// " + part.toUtf8() + "\n" + file.readAll() + "\n;\n";
    // readAll() reports no failure itself and may return part of the file, so the error is asked
    // for afterwards and a cut-off script is never joined.
    if (file.error() != QFileDevice::NoError) {
      ok = false;
      return {};
    }
  }
  ok = true;
  return joined;
}

bool CopyMapPlayerFiles(const QString& folder, const QString& filesDir, QString* error, TPlayerWrite write) {
  const bool durable = write == TPlayerWrite::Durable;
  bool ok = true;
  for (const QString& name : MapPlayerFiles()) {
    const QString to = ConfinedFile(folder, name);
    if (to.isEmpty() || !QDir().mkpath(QFileInfo(to).absolutePath())) {
      NoteFailure(error, folder + name, QStringLiteral("It lies outside its folder."));
      ok = false;
      continue;
    }
    // Handled before the lookup in `filesDir`, since this file is made from its parts and need not
    // lie there.
    if (name == MapPlayerBaseFile()) {
      bool joined = false;
      const QByteArray text = JoinedMapPlayerBase(joined, filesDir);
      // Stands when the join fails, because the write that could replace it is then skipped.
      QString reason = QStringLiteral("A part of the map player cannot be read.");
      if (!joined || !(durable ? WriteFileAtomically(to, text, TLinkAtName::Replace, &reason) : WriteFileUnsynced(to, text, &reason))) {
        NoteFailure(error, to, reason);
        ok = false;
      }
      continue;
    }
    const QString from = ConfinedFile(filesDir, name);
    if (from.isEmpty() || !QFileInfo(from).isFile()) {
      NoteFailure(error, AddTrailingBackslash(filesDir) + name, QStringLiteral("The program's map player lacks it."));
      ok = false;
    } else if (!(durable ? CopyFileReplacing(from, to) : CopyFileUnsynced(from, to))) {
      NoteFailure(error, to, QStringLiteral("It cannot be written."));
      ok = false;
    }
  }
  return ok;
}

bool ReplaceMapPlayer(const QString& folder, QString* error, const QString& filesDir, TPlayerWrite write) {
  bool ok = CopyMapPlayerFiles(folder, filesDir, error, write);
  const QString base = AddTrailingBackslash(folder);
  // Runs even after a failed copy. No base part shares a name with a file of MapPlayerFiles(), so
  // nothing just written is removed here.
  for (const QString& part : MapPlayerBaseParts()) {
    // exists() and isDir() follow links, so a link whose target is gone counts as missing;
    // isSymLink() is asked too so that it is still removed.
    const QFileInfo old(base + part);
    // A folder of that name is no script; a link goes, never what it leads to.
    if ((!old.exists() && !old.isSymLink()) || (old.isDir() && !old.isSymLink())) continue;
    if (QFile file(old.filePath()); !file.remove()) {
      NoteFailure(error, old.filePath(), QStringLiteral("It cannot be removed: %1.").arg(file.errorString()));
      ok = false;
    }
  }
  return ok;
}
