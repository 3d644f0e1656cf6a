/*
 * Puts its own fdatasync and fsync before the C library's and notes the file of each call while a
 * TSyncRecorder lives. The list is shared by the whole process: the mutex guards it, and the
 * atomic count of recorders switches the noting on and off.
 */
#include "support/SyncRecorder.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <mutex>

namespace {

// Made at the first call, so a sync during the start of the program finds a ready mutex.
std::mutex& Lock() {
  static std::mutex mutex;
  return mutex;
}

QStringList& Recorded() {
  static QStringList files;
  return files;
}

std::atomic<int> recorders{0};

void Record(int fd) {
  if (recorders.load() == 0) return;
  char link[32];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[PATH_MAX];
  // readlink() adds no terminating zero, so the name is built from its length n.
  const ssize_t n = ::readlink(link, target, sizeof target - 1);
  const QString file = n > 0 ? QString::fromLocal8Bit(target, n) : QStringLiteral("fd %1").arg(fd);
  std::lock_guard<std::mutex> lock(Lock());
  Recorded().append(file);
}

// The system call, its result and errno as the C library gives them.
int Syscall(long number, int fd) {
  const long result = ::syscall(number, fd);
  return result < 0 ? -1 : int(result);
}

}  // namespace

extern "C" int fdatasync(int fd) {
  // Recording may change errno; the caller must see only what the system call does to it.
  const int saved = errno;
  Record(fd);
  errno = saved;
  return Syscall(SYS_fdatasync, fd);
}

extern "C" int fsync(int fd) {
  const int saved = errno;
  Record(fd);
  errno = saved;
  return Syscall(SYS_fsync, fd);
}

TSyncRecorder::TSyncRecorder() {
  std::lock_guard<std::mutex> lock(Lock());
  // Only the first of several overlapping recorders clears the list; an inner one also sees the
  // earlier entries.
  if (recorders++ == 0) Recorded().clear();
}

TSyncRecorder::~TSyncRecorder() { --recorders; }

QStringList TSyncRecorder::Files() const {
  std::lock_guard<std::mutex> lock(Lock());
  return Recorded();
}

QStringList TSyncRecorder::FilesBelow(const QString& folder) const {
  // The slash keeps "/a/bc" out of the files below "/a/b".
  const QString base = QDir::cleanPath(folder) + QLatin1Char('/');
  QStringList below;
  for (const QString& file : Files())
    if (file.startsWith(base)) below.append(file);
  return below;
}
