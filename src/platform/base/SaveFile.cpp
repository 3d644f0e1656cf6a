#include "platform/base/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>

namespace {

constexpr QLatin1String kMarker(".olvanta-tmp-");
constexpr qsizetype kRandomChars = 6;
// The longest file name the file systems we write to take, in bytes.
constexpr qsizetype kMaxNameBytes = 255;
constexpr qsizetype kTail = kMarker.size() + kRandomChars;

bool IsAsciiLetterOrDigit(QChar c) {
  return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
         (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// `name` as it stands in a temporary name: cut, at a whole character, so
// that the temporary name fits the file system.
QString NamePart(const QString& name) {
  constexpr qsizetype room = kMaxNameBytes - 1 - kTail;
  QString part = name;
  while (!part.isEmpty() && QFile::encodeName(part).size() > room)
    part.chop(part.size() >= 2 && part.back().isLowSurrogate() ? 2 : 1);
  return part;
}

QByteArray Local(const QString& path) { return QFile::encodeName(path); }

}  // namespace

QString TemporaryFileName(const QString& path) {
  static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  const QFileInfo info(path);
  QString name = QLatin1Char('.') + NamePart(info.fileName()) + kMarker;
  for (qsizetype i = 0; i < kRandomChars; ++i)
    name += QLatin1Char(kChars[QRandomGenerator::global()->bounded(int(sizeof kChars - 1))]);
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  return slash < 0 ? name : path.left(slash + 1) + name;
}

bool IsTemporaryFileName(const QString& fileName) {
  if (fileName.size() < 2 + kTail || !fileName.startsWith(QLatin1Char('.'))) return false;
  if (QStringView(fileName).mid(fileName.size() - kTail, kMarker.size()) != kMarker) return false;
  for (const QChar c : QStringView(fileName).right(kRandomChars))
    if (!IsAsciiLetterOrDigit(c)) return false;
  return true;
}

bool IsTemporaryFileNameOf(const QString& fileName, const QString& target) {
  return IsTemporaryFileName(fileName) && !target.isEmpty() &&
         QStringView(fileName).mid(1, fileName.size() - 1 - kTail) == NamePart(target);
}

TSaveFile::TSaveFile(const QString& path) : target_(path) {}

TSaveFile::~TSaveFile() {
  if (isOpen()) Discard();
}

bool TSaveFile::open(OpenMode mode) {
  if (isOpen()) return false;
  unsetError();
  cancelled_ = false;
  synced_ = false;
  if ((mode & (ReadOnly | Append)) || !(mode & WriteOnly)) {
    setErrorString(QStringLiteral("Unsupported open mode"));
    return false;
  }
  // A symbolic link is written through to the file it names.
  QFileInfo info(target_);
  for (int depth = 0; depth < 128 && info.isSymLink(); ++depth) info.setFile(info.symLinkTarget());
  final_ = info.filePath();
  if (info.isDir()) {
    setErrorString(QStringLiteral("Filename refers to a directory"));
    return false;
  }
  struct stat existing {};
  const bool replaces = ::stat(Local(final_).constData(), &existing) == 0;
  if (replaces && !info.isWritable()) {
    setErrorString(QStringLiteral("Existing file %1 is not writable").arg(final_));
    return false;
  }
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QString temporary = TemporaryFileName(final_);
    // Until it has the replaced file's permissions, no one else may read it.
    const int fd = ::open(Local(temporary).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                          replaces ? 0600 : 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      setErrorString(qt_error_string(errno));
      return false;
    }
    if (replaces) ::fchmod(fd, existing.st_mode & 07777);
    temporary_ = temporary;
    setFileName(temporary);
    if (!QFile::open(fd, mode, AutoCloseHandle)) {
      ::close(fd);
      ::unlink(Local(temporary).constData());
      return false;
    }
    return true;
  }
  setErrorString(qt_error_string(EEXIST));
  return false;
}

qint64 TSaveFile::writeData(const char* data, qint64 size) {
  if (cancelled_) return -1;
  synced_ = false;
  return QFile::writeData(data, size);
}

void TSaveFile::cancelWriting() {
  if (!isOpen()) return;
  cancelled_ = true;
  setErrorString(QStringLiteral("Writing canceled by the application"));
}

void TSaveFile::Discard() {
  const QString temporary = temporary_;
  cancelled_ = true;  // what is still buffered is not written
  QFile::close();
  ::unlink(Local(temporary).constData());
}

bool TSaveFile::commit() {
  if (!isOpen()) return false;
  if (cancelled_) {
    const QString reason = errorString();
    Discard();
    setErrorString(reason);
    return false;
  }
  const QString temporary = temporary_;
  bool ok = flush();
  // The data goes to the disk before the rename makes it the file; callers
  // that must know of a failed sync flush and sync first themselves.
  if (ok && !synced_) ::fdatasync(handle());
  QString reason = ok ? QString() : errorString();
  QFile::close();
  if (ok && error() != NoError) {
    ok = false;
    reason = errorString();
  }
  if (ok && ::rename(Local(temporary).constData(), Local(final_).constData()) != 0) {
    ok = false;
    reason = qt_error_string(errno);
  }
  if (!ok) {
    ::unlink(Local(temporary).constData());
    setErrorString(reason);
  }
  return ok;
}
