#include "platform/base/FileWriteFailure.h"

#include <unistd.h>

#include <QByteArray>

#include <cerrno>

namespace {

constexpr qint64 kProbeChunk = qint64(64) << 10;
constexpr qint64 kProbeLimit = qint64(1) << 20;

// Writes zeros until the system refuses; the errno of the refusal, or 0.
int ProbeWrite(int fd) {
  const QByteArray zeros(kProbeChunk, '\0');
  for (qint64 written = 0; written < kProbeLimit;) {
    const ssize_t n = ::write(fd, zeros.constData(), size_t(zeros.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    written += n;
  }
  return 0;
}

}  // namespace

QString WriteFailureReason(QFileDevice& file) {
  const int fd = file.handle();
  const int error = fd >= 0 ? ProbeWrite(fd) : 0;
  if (error) return qt_error_string(error);
  const QString qtText = file.errorString();
  return qtText.isEmpty() ? qt_error_string(EIO) : qtText;
}

bool FlushToDisk(QFileDevice& file, QString* reason) {
  if (!file.flush()) {
    if (reason) *reason = WriteFailureReason(file);
    return false;
  }
  const int fd = file.handle();
  if (fd >= 0 && ::fdatasync(fd) != 0 && errno != EINVAL) {
    // EINVAL: the file cannot be synchronized (a special file); there is
    // nothing more to write then.
    if (reason) *reason = qt_error_string(errno);
    return false;
  }
  return true;
}
