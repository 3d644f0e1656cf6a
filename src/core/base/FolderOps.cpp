#include "core/base/FolderOps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#include "core/base/uLibrary.h"
#include "platform/base/SaveFile.h"

namespace {

constexpr QDir::Filters kAllEntries =
    QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks;
constexpr qint64 kCopyChunk = 256 * 1024;
constexpr qint64 kKernelChunk = qint64(1) << 30;

// Copies what is left of `in` to `out` through a buffer; false on any failed
// read or write.
bool CopyThroughBuffer(QFile& in, QFileDevice& out) {
  QByteArray buffer(kCopyChunk, Qt::Uninitialized);
  for (;;) {
    const qint64 n = in.read(buffer.data(), buffer.size());
    if (n < 0) return false;
    if (n == 0) return true;
    if (out.write(buffer.constData(), n) != n) return false;
  }
}

// Copies what is left of the open file `from` to the open file `to`: inside
// the kernel where the system can (the data never passes through this
// process), else through a buffer. False on any failed read or write.
bool CopyBetween(int from, int to) {
  for (;;) {
    const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, std::size_t(kKernelChunk), 0);
    if (n > 0) continue;
    if (n == 0) return true;
    if (errno == EINTR) continue;
    // Files the kernel cannot copy between go through a buffer, from where
    // the kernel stopped.
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
    break;
  }
  QByteArray buffer(kCopyChunk, Qt::Uninitialized);
  for (;;) {
    const ssize_t n = ::read(from, buffer.data(), std::size_t(buffer.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    for (ssize_t written = 0; written < n;) {
      const ssize_t w = ::write(to, buffer.constData() + written, std::size_t(n - written));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      written += w;
    }
  }
}

// Copies all of `in`, just opened, to `out`, just opened.
bool CopyContent(QFile& in, QFileDevice& out) {
  const int from = in.handle();
  const int to = out.handle();
  if (from < 0 || to < 0) return CopyThroughBuffer(in, out);  // not a file of the system
  return CopyBetween(from, to);
}

enum class TNewFile { Written, Failed, Unsupported };

// Copies `in`, just opened, to the new file `target` as an unnamed file in
// its folder that is linked in under its name once complete: a failed or
// killed copy leaves nothing. Unsupported, with nothing read or written, when
// the file system has no unnamed files or the name cannot be linked.
TNewFile CopyAsNewFile(QFile& in, const QByteArray& target) {
  const int from = in.handle();
  if (from < 0) return TNewFile::Unsupported;
  const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(target)).absolutePath());
  const int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) return TNewFile::Unsupported;
  if (!CopyBetween(from, fd)) {
    ::close(fd);
    return TNewFile::Failed;
  }
  const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
  const bool linked = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, target.constData(), AT_SYMLINK_FOLLOW) == 0;
  if (::close(fd) != 0 && linked) {
    ::unlink(target.constData());
    return TNewFile::Failed;
  }
  if (linked) return TNewFile::Written;
  return ::lseek(from, 0, SEEK_SET) == 0 ? TNewFile::Unsupported : TNewFile::Failed;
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
  const QByteArray target = QFile::encodeName(to);
  struct stat st;
  const bool present = ::lstat(target.constData(), &st) == 0;
  if (!present) {
    const TNewFile copied = CopyAsNewFile(in, target);
    if (copied != TNewFile::Unsupported) return copied == TNewFile::Written;
  }
  // A file replaced, or a file system without unnamed files: through a
  // temporary file renamed over the target.
  const bool link = present && S_ISLNK(st.st_mode);
  // A link is replaced, not written through; one to a folder stands for it.
  struct stat linked;
  if (link && ::stat(target.constData(), &linked) == 0 && S_ISDIR(linked.st_mode)) return false;
  const bool replaces = present && !link;
  if (replaces && (S_ISDIR(st.st_mode) || ::access(target.constData(), W_OK) != 0)) return false;
  QFile out;
  if (!OpenSibling(to, out)) return false;
  bool ok = CopyContent(in, out) && out.flush();
  if (ok && replaces) ok = ::fchmod(out.handle(), st.st_mode & 0777) == 0;
  out.close();
  ok = ok && out.error() == QFileDevice::NoError &&
       std::rename(QFile::encodeName(out.fileName()).constData(), target.constData()) == 0;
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
