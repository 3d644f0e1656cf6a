/*
 * Writes whole files through a TSaveFile and clears away the temporary files that killed writes
 * left. A writer goes through Open, Write, Finish and Place in that order; its three flags refuse
 * a step out of turn, and a failure is final. The clean-up functions all end in one helper that
 * works on an open folder descriptor and a bare name, and deletes a file only while holding its
 * lock.
 */
#include "core/base/AtomicFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include "platform/base/FaultPoint.h"
#include "platform/base/FileWriteFailure.h"

TAtomicFileWriter::TAtomicFileWriter(const QString& path, TLinkAtName links) : file_(path, links) {}

TAtomicFileWriter::TAtomicFileWriter(int folder, const QString& name, const QString& shownPath)
    : file_(folder, name, shownPath) {}

// After Finish() open_ is false, so a file finished but never placed is left to the destructor of
// file_.
TAtomicFileWriter::~TAtomicFileWriter() {
  if (open_) file_.cancelWriting();
}

// Keeps the first reason, drops the temporary file and returns false, so that a caller can return
// its result directly.
bool TAtomicFileWriter::Fail(const QString& reason) {
  if (!failed_) error_ = reason;
  failed_ = true;
  if (open_) file_.cancelWriting();
  open_ = false;
  return false;
}

bool TAtomicFileWriter::Open() {
  if (!file_.open(QIODevice::WriteOnly)) return Fail(file_.errorString());
  open_ = true;
  return true;
}

bool TAtomicFileWriter::Write(const char* data, qint64 size) {
  if (failed_ || !open_) return false;
  // A short count is a failure too, not something to retry.
  if (file_.write(data, size) != size) return Fail(WriteFailureReason(file_));
  return true;
}

bool TAtomicFileWriter::Commit() { return Finish() && Place(); }

bool TAtomicFileWriter::Finish() {
  if (failed_ || !open_) return false;
  // finishWriting() does not notice a failure of the final flush, so the
  // data is flushed to the disk first: a short write (full disk, size limit)
  // must not replace the old file.
  QString reason;
  if (!FlushToDisk(file_, &reason)) return Fail(reason);
  file_.markSynced();  // one sync is enough
  // Cleared before finishWriting(), so from here on neither the destructor nor a repeated Finish()
  // acts on the file as an open one.
  open_ = false;
  if (!file_.finishWriting()) {
    failed_ = true;
    error_ = file_.errorString();
    return false;
  }
  finished_ = true;
  return true;
}

bool TAtomicFileWriter::Place() {
  if (failed_ || !finished_) return false;
  // Cleared before the rename, so Place() gets one attempt: a second call returns false whether or
  // not the first succeeded.
  finished_ = false;
  if (!file_.replaceTarget()) {
    failed_ = true;
    error_ = file_.errorString();
    return false;
  }
  return true;
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, TLinkAtName links, QString* error) {
  TAtomicFileWriter file(path, links);
  // The chain stops at the first failure, so Commit() is not reached after a short write.
  const bool ok = file.Open() && file.Write(bytes) && file.Commit();
  if (!ok && error) *error = file.Error();
  return ok;
}

bool WriteFileAtomically(int folder, const QString& name, const QString& shownPath, const QByteArray& bytes,
                         QString* error) {
  TAtomicFileWriter file(folder, name, shownPath);
  const bool ok = file.Open() && file.Write(bytes) && file.Commit();
  if (!ok && error) *error = file.Error();
  return ok;
}

bool IsWriteLeftover(const QString& path) {
  const QFileInfo info(path);
  // isFile() follows links and is true for a link to a file, hence the separate isSymLink() test.
  return IsTemporaryFileName(info.fileName()) && info.isFile() && !info.isSymLink();
}

QString WhyNoFileCanTake(const QString& path) {
  const QByteArray local = QFile::encodeName(path);
  struct stat st {};
  // Only ENOENT means the name is free; another error, such as a folder that may not be searched,
  // is itself the answer.
  if (::lstat(local.constData(), &st) != 0) return errno == ENOENT ? QString() : qt_error_string(errno);
  struct stat linked {};
  // A dangling link fails the stat() and falls through to the empty result.
  if (S_ISDIR(st.st_mode) || (S_ISLNK(st.st_mode) && ::stat(local.constData(), &linked) == 0 && S_ISDIR(linked.st_mode)))
    return qt_error_string(EISDIR);
  // Asked of a regular file only: a link to a read-only file passes.
  if (S_ISREG(st.st_mode) && ::access(local.constData(), W_OK) != 0) return qt_error_string(errno);
  return QString();
}

namespace {

// Removes the leftover `name` in the open folder `dir` when its lock can be
// taken at once: a write still running holds it (SaveFile.h). Only the file
// locked goes: when another file has taken the name since, it stays.
bool RemoveLeftoverAt(int dir, const char* name) {
  // O_NOFOLLOW refuses a link, and O_NONBLOCK keeps the open from hanging on a FIFO that bears the
  // name.
  int fd = ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  // A write-only file is locked through a descriptor for writing, which
  // changes nothing in it either.
  if (fd < 0 && errno == EACCES) fd = ::openat(dir, name, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  bool removed = false;
  struct stat locked {}, named {};
  if (::fstat(fd, &locked) == 0 && S_ISREG(locked.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
    ReachFaultPoint(TFaultPoint::LeftoverLocked, QByteArray(name));
    // The name may have passed to another file between the open and the lock, so device and inode
    // must still match those of the locked descriptor.
    if (::fstatat(dir, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == locked.st_dev &&
        named.st_ino == locked.st_ino)
      removed = ::unlinkat(dir, name, 0) == 0;
  }
  ::close(fd);  // and with it the lock
  return removed;
}

// RemoveWriteLeftovers in the open folder `dir`, which it closes.
int RemoveLeftoversIn(int dir, bool recurse, const QString& of) {
  // On success the stream owns `dir` and closedir() closes it, though the *at() calls below may
  // use it until then; on failure it must be closed by hand.
  DIR* listing = ::fdopendir(dir);
  if (!listing) {
    ::close(dir);
    return 0;
  }
  int removed = 0;
  while (const struct dirent* entry = ::readdir(listing)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    struct stat st {};
    if (::fstatat(dir, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      if (!recurse) continue;
      // O_NOFOLLOW again, in case the folder was replaced by a link after the fstatat() above. The
      // recursive call closes `sub`.
      const int sub = ::openat(dir, entry->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (sub >= 0) removed += RemoveLeftoversIn(sub, recurse, of);
      continue;
    }
    const QString name = QFile::decodeName(entry->d_name);
    if (!S_ISREG(st.st_mode) || !IsTemporaryFileName(name)) continue;
    if (!of.isEmpty() && !IsTemporaryFileNameOf(name, of)) continue;
    if (RemoveLeftoverAt(dir, entry->d_name)) ++removed;
  }
  ::closedir(listing);
  return removed;
}

int OpenFolder(const QString& folder) {
  return ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

QString FolderAsWritten(const QString& path) {
  // "a/b.xml" gives "a", "/b.xml" gives "/" and "b.xml" gives ".".
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  if (slash < 0) return QStringLiteral(".");
  return slash == 0 ? QStringLiteral("/") : path.left(slash);
}

bool RemoveWriteLeftover(const QString& path) {
  if (!IsTemporaryFileName(QFileInfo(path).fileName())) return false;
  const int dir = OpenFolder(FolderAsWritten(path));
  if (dir < 0) return false;
  const bool removed = RemoveLeftoverAt(dir, QFile::encodeName(QFileInfo(path).fileName()).constData());
  ::close(dir);
  return removed;
}

int RemoveWriteLeftovers(const QString& folder, bool recurse, const QString& of) {
  const int dir = OpenFolder(folder);
  return dir < 0 ? 0 : RemoveLeftoversIn(dir, recurse, of);
}

int RemoveWriteLeftoversIn(int folder, bool recurse, const QString& of) {
  // Opening "." yields a new descriptor with its own read position, which RemoveLeftoversIn may
  // close while the caller keeps `folder`. Negative values are refused first because AT_FDCWD is
  // negative on Linux and would select the current folder.
  const int dir = folder < 0 ? -1 : ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  return dir < 0 ? 0 : RemoveLeftoversIn(dir, recurse, of);
}
