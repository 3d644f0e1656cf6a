#include "core/base/FolderOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "core/base/uLibrary.h"

namespace {

constexpr QDir::Filters kAllEntries =
    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks;

}  // namespace

QString FindFileInFolder(const QString& folder, const QString& pattern) {
  const QString base = AddTrailingBackslash(folder);
  if (base.isEmpty() || pattern.isEmpty()) return QString();
  const QStringList names =
      QDir(base).entryList(QStringList{pattern},
                           QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
  if (names.isEmpty()) return QString();
  return base + (names.contains(pattern) ? pattern : names.first());
}

void ListFolderTree(const QString& folder, QStringList& list, bool recurse) {
  const QString base = AddTrailingBackslash(folder);
  if (base.isEmpty()) return;
  const QFileInfoList infos = QDir(base).entryInfoList(kAllEntries, QDir::Name);
  for (const QFileInfo& info : infos) {
    if (info.isSymLink()) continue;
    if (info.isDir()) {
      const QString sub = base + info.fileName() + QLatin1Char('/');
      list.append(sub);
      if (recurse) ListFolderTree(sub, list, true);
    } else if (info.isFile()) {
      list.append(base + info.fileName());
    }
  }
}

bool CopyFileReplacing(const QString& from, const QString& to) {
  QFile in(from);
  if (!in.open(QIODevice::ReadOnly)) return false;
  QSaveFile out(to);
  if (!out.open(QIODevice::WriteOnly)) return false;
  QByteArray buffer(256 * 1024, Qt::Uninitialized);
  for (;;) {
    const qint64 n = in.read(buffer.data(), buffer.size());
    if (n < 0) return false;  // the temporary file is discarded
    if (n == 0) break;
    if (out.write(buffer.constData(), n) != n) return false;
  }
  // commit() misses a failure of the final flush, so flush first.
  return out.flush() && out.commit();
}

bool CopyFolderTree(const QString& source, const QString& target) {
  const QString from = AddTrailingBackslash(source);
  const QString to = AddTrailingBackslash(target);
  if (from.isEmpty() || to.isEmpty() || !QFileInfo(from).isDir()) return false;
  QStringList entries;
  ListFolderTree(from, entries, true);
  bool ok = QDir().mkpath(to);
  for (const QString& entry : std::as_const(entries)) {
    const QString destination = to + entry.mid(from.size());
    if (entry.endsWith(QLatin1Char('/'))) {
      ok = QDir().mkpath(destination) && ok;
      continue;
    }
    ok = QDir().mkpath(QFileInfo(destination).absolutePath()) && ok;
    ok = CopyFileReplacing(entry, destination) && ok;
  }
  return ok;
}
