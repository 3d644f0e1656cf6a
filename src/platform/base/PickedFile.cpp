#include "platform/base/PickedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include <algorithm>
#include <cerrno>

#include "platform/base/FaultPoint.h"

namespace {

// The open returns at once whatever the name is: a pipe does not wait for
// its writer, a device for its carrier.
constexpr int kPickedFlags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// What a read adds to the room it has when the file is larger than its size
// said (or, for /proc, than nothing).
constexpr qint64 kLeastGrowth = qint64(64) << 10;

void CloseKeepingErrno(int fd) {
  const int error = errno;
  ::close(fd);
  errno = error;
}

// The open file's descriptor, checked a regular file, its reads blocking;
// `size` what the system says it has.
int OpenChecked(const QByteArray& path, TPickedRead& status, qint64& size) {
  status = TPickedRead::Failed;
  int fd;
  do {
    fd = ::open(path.constData(), kPickedFlags);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  ReachFaultPoint(TFaultPoint::PickedFileOpened, path);
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    CloseKeepingErrno(fd);
    return -1;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    status = TPickedRead::NotAFile;
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    CloseKeepingErrno(fd);
    return -1;
  }
  status = TPickedRead::Read;
  size = qint64(st.st_size);
  return fd;
}

}  // namespace

int OpenPickedFile(const QByteArray& path, TPickedRead* status) {
  TPickedRead why = TPickedRead::Failed;
  qint64 size = 0;
  const int fd = OpenChecked(path, why, size);
  if (status) *status = why;
  return fd;
}

TPickedFile ReadPickedFile(const QString& path, qint64 bound) {
  TPickedFile file;
  bound = std::max<qint64>(bound, 0);
  qint64 size = 0;
  const int fd = OpenChecked(QFile::encodeName(path), file.Status, size);
  if (fd < 0) {
    if (file.Status == TPickedRead::Failed) file.Error = qt_error_string(errno);
    return file;
  }
  const auto done = [&](TPickedRead status) {
    file.Status = status;
    ::close(fd);
    return file;
  };
  if (size > bound) {
    file.Size = size;
    return done(TPickedRead::TooLarge);
  }
  // One byte more than the size tells a file that grew since.
  QByteArray bytes(size + 1, Qt::Uninitialized);
  qint64 got = 0;
  while (got <= bound) {
    if (got == bytes.size()) bytes.resize(std::min(bound + 1, std::max(got * 2, got + kLeastGrowth)));
    const ssize_t n = ::read(fd, bytes.data() + got, std::size_t(bytes.size() - got));
    if (n < 0) {
      if (errno == EINTR) continue;
      file.Error = qt_error_string(errno);
      return done(TPickedRead::Failed);
    }
    if (n == 0) break;
    got += n;
  }
  if (got > bound) {
    struct stat st {};
    file.Size = ::fstat(fd, &st) == 0 ? std::max(got, qint64(st.st_size)) : got;
    return done(TPickedRead::TooLarge);
  }
  bytes.truncate(got);
  file.Bytes = std::move(bytes);
  file.Size = got;
  return done(TPickedRead::Read);
}
