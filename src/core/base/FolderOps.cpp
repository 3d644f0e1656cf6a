#include "core/base/FolderOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>

#include <cerrno>
#include <cstdio>

#include "core/base/uLibrary.h"
#include "platform/base/SaveFile.h"

namespace {

constexpr QDir::Filters kAllEntries =
    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks;
constexpr qint64 kCopyChunk = 256 * 1024;

// Copies what is left of `in` to `out`; false on any failed read or write.
bool CopyContent(QFile& in, QFileDevice& out) {
  QByteArray buffer(kCopyChunk, Qt::Uninitialized);
  for (;;) {
    const qint64 n = in.read(buffer.data(), buffer.size());
    if (n < 0) return false;
    if (n == 0) return true;
    if (out.write(buffer.constData(), n) != n) return false;
  }
}

// Creates a new file with the program's temporary name for `path`
// (SaveFile.h) and opens it for writing.
bool OpenSibling(const QString& path, QFile& file) {
  for (int attempt = 0; attempt < 32; ++attempt) {
    const QString name = TemporaryFileName(path);
    file.setFileName(name);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return true;
    if (QFileInfo::exists(name)) continue;  // taken: another name
    return false;
  }
  return false;
}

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
  TSaveFile out(to);
  if (!out.open(QIODevice::WriteOnly)) return false;
  // On a failure the temporary file is discarded. commit() misses a failure
  // of the final flush, so flush first.
  return CopyContent(in, out) && out.flush() && out.commit();
}

bool CopyFileUnsynced(const QString& from, const QString& to) {
  QFile in(from);
  if (!in.open(QIODevice::ReadOnly)) return false;
  const QFileInfo target(to);
  const bool replaces = target.exists() && !target.isSymLink();
  if (target.isDir() || (replaces && !target.isWritable())) return false;
  QFile out;
  if (!OpenSibling(to, out)) return false;
  bool ok = CopyContent(in, out) && out.flush();
  if (ok && replaces) ok = out.setPermissions(target.permissions());
  out.close();
  ok = ok && out.error() == QFileDevice::NoError &&
       std::rename(QFile::encodeName(out.fileName()).constData(), QFile::encodeName(to).constData()) == 0;
  if (!ok) out.remove();
  return ok;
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

bool SwapFolderInto(const QString& staged, const QString& target) {
  const QByteArray from = QFile::encodeName(staged);
  const QByteArray to = QFile::encodeName(target);
  const QFileInfo existing(target);
  if (!existing.exists() && !existing.isSymLink()) return std::rename(from.constData(), to.constData()) == 0;
  if (!existing.isDir() || existing.isSymLink() || !QFileInfo(staged).isDir()) return false;
  if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
  // A file system that cannot exchange: the old folder goes aside first.
  const QByteArray aside = QFile::encodeName(TemporaryFileName(staged));
  if (std::rename(to.constData(), aside.constData()) != 0) return false;
  if (std::rename(from.constData(), to.constData()) != 0) {
    std::rename(aside.constData(), to.constData());
    return false;
  }
  if (std::rename(aside.constData(), from.constData()) != 0) {
    std::rename(to.constData(), from.constData());
    std::rename(aside.constData(), to.constData());
    return false;
  }
  return true;
}
