// The process's own fdatasync, fsync and rename, in place of the C
// library's: each makes the system call itself, after the syncs have been
// recorded for TSyncRecorder and unless a fault of FileFaults.h says it
// fails.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QDir>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "support/FileFaults.h"
#include "support/SyncRecorder.h"

namespace {

std::mutex& Lock() {
  static std::mutex mutex;
  return mutex;
}

QStringList& Recorded() {
  static QStringList files;
  return files;
}

std::atomic<int> recorders{0};

// A fault in place: what the path must hold, the error, how many calls it failed.
struct TFault {
  QByteArray part;
  int error = 0;
  int failed = 0;
};
TFault& RenameFault() {
  static TFault fault;
  return fault;
}
TFault& SyncFault() {
  static TFault fault;
  return fault;
}
TFault& AttributeFault() {
  static TFault fault;
  return fault;
}
std::atomic<bool> renameFaulty{false}, syncFaulty{false}, attributeFaulty{false};
TAttributeCalls attributeCalls = TAttributeCalls::Both;

// The name of the open file `fd` as the system gives it.
QByteArray FileOf(int fd) {
  char link[32];
  std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  char target[PATH_MAX];
  const ssize_t n = ::readlink(link, target, sizeof target - 1);
  return n > 0 ? QByteArray(target, n) : QByteArray();
}

void Record(int fd) {
  if (recorders.load() == 0) return;
  const QByteArray name = FileOf(fd);
  const QString file = !name.isEmpty() ? QString::fromLocal8Bit(name) : QStringLiteral("fd %1").arg(fd);
  std::lock_guard<std::mutex> lock(Lock());
  Recorded().append(file);
}

// The error a sync of `fd` fails with; 0 when it does not.
int SyncError(int fd) {
  if (!syncFaulty.load()) return 0;
  const QByteArray name = FileOf(fd);
  std::lock_guard<std::mutex> lock(Lock());
  TFault& fault = SyncFault();
  if (fault.part.isEmpty() || !name.contains(fault.part)) return 0;
  ++fault.failed;
  return fault.error;
}

// The system call, its result and errno as the C library gives them.
int Syscall(long number, int fd) {
  const long result = ::syscall(number, fd);
  return result < 0 ? -1 : int(result);
}

int Sync(long number, int fd) {
  const int saved = errno;
  Record(fd);
  if (const int error = SyncError(fd)) {
    errno = error;
    return -1;
  }
  errno = saved;
  return Syscall(number, fd);
}

}  // namespace

extern "C" int fdatasync(int fd) { return Sync(SYS_fdatasync, fd); }

extern "C" int fsync(int fd) { return Sync(SYS_fsync, fd); }

namespace {

// The error a rename to `to` fails with; 0 when it does not.
int RenameError(const QByteArray& to) {
  if (!renameFaulty.load()) return 0;
  std::lock_guard<std::mutex> lock(Lock());
  TFault& fault = RenameFault();
  if (fault.part.isEmpty() || !to.endsWith(fault.part)) return 0;
  ++fault.failed;
  return fault.error;
}

}  // namespace

extern "C" int rename(const char* from, const char* to) {
  if (const int error = to ? RenameError(QByteArray(to)) : 0) {
    errno = error;
    return -1;
  }
  const long result = ::syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to);
  return result < 0 ? -1 : 0;
}

// A rename within open folders is matched by the path of its target's
// folder as the system gives it, then its name.
extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to) {
  if (renameFaulty.load() && to) {
    const QByteArray name(to);
    const QByteArray path =
        toFolder == AT_FDCWD || name.startsWith('/') ? name : FileOf(toFolder) + QByteArray("/") + name;
    if (const int error = RenameError(path)) {
      errno = error;
      return -1;
    }
  }
  const long result = ::syscall(SYS_renameat, fromFolder, from, toFolder, to);
  return result < 0 ? -1 : 0;
}

namespace {

// The error a call on the extended attribute `name` fails with; 0 when it does not.
int AttributeError(const char* name, TAttributeCalls call) {
  if (!attributeFaulty.load() || !name) return 0;
  std::lock_guard<std::mutex> lock(Lock());
  TFault& fault = AttributeFault();
  if (attributeCalls != TAttributeCalls::Both && attributeCalls != call) return 0;
  if (fault.part.isEmpty() || !QByteArray(name).startsWith(fault.part)) return 0;
  ++fault.failed;
  return fault.error;
}

}  // namespace

extern "C" ssize_t getxattr(const char* path, const char* name, void* value, size_t size) {
  if (const int error = AttributeError(name, TAttributeCalls::Reading)) {
    errno = error;
    return -1;
  }
  const long result = ::syscall(SYS_getxattr, path, name, value, size);
  return result < 0 ? -1 : ssize_t(result);
}

extern "C" int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) {
  if (const int error = AttributeError(name, TAttributeCalls::Setting)) {
    errno = error;
    return -1;
  }
  const long result = ::syscall(SYS_fsetxattr, fd, name, value, size, flags);
  return result < 0 ? -1 : 0;
}

TSyncRecorder::TSyncRecorder() {
  std::lock_guard<std::mutex> lock(Lock());
  if (recorders++ == 0) Recorded().clear();
}

TSyncRecorder::~TSyncRecorder() { --recorders; }

QStringList TSyncRecorder::Files() const {
  std::lock_guard<std::mutex> lock(Lock());
  return Recorded();
}

QStringList TSyncRecorder::FilesBelow(const QString& folder) const {
  const QString base = QDir::cleanPath(folder) + QLatin1Char('/');
  QStringList below;
  for (const QString& file : Files())
    if (file.startsWith(base)) below.append(file);
  return below;
}

TRenameFault::TRenameFault(const QString& targetSuffix, int error) {
  std::lock_guard<std::mutex> lock(Lock());
  RenameFault() = {QFile::encodeName(targetSuffix), error, 0};
  renameFaulty = true;
}

TRenameFault::~TRenameFault() {
  renameFaulty = false;
  std::lock_guard<std::mutex> lock(Lock());
  RenameFault() = {};
}

int TRenameFault::Failed() const {
  std::lock_guard<std::mutex> lock(Lock());
  return RenameFault().failed;
}

TSyncFault::TSyncFault(const QString& pathPart, int error) {
  std::lock_guard<std::mutex> lock(Lock());
  SyncFault() = {QFile::encodeName(pathPart), error, 0};
  syncFaulty = true;
}

TSyncFault::~TSyncFault() {
  syncFaulty = false;
  std::lock_guard<std::mutex> lock(Lock());
  SyncFault() = {};
}

int TSyncFault::Failed() const {
  std::lock_guard<std::mutex> lock(Lock());
  return SyncFault().failed;
}

TAttributeFault::TAttributeFault(const QString& namePrefix, int error, TAttributeCalls calls) {
  std::lock_guard<std::mutex> lock(Lock());
  AttributeFault() = {QFile::encodeName(namePrefix), error, 0};
  attributeCalls = calls;
  attributeFaulty = true;
}

TAttributeFault::~TAttributeFault() {
  attributeFaulty = false;
  std::lock_guard<std::mutex> lock(Lock());
  AttributeFault() = {};
}

int TAttributeFault::Failed() const {
  std::lock_guard<std::mutex> lock(Lock());
  return AttributeFault().failed;
}
