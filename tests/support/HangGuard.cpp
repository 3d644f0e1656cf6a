#include "support/HangGuard.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace hangguard {

namespace {

// Lets one waiting on the pipe at `path` go on: a writer opens it and
// goes away. Nothing else is opened.
void Release(const QString& path) {
  const QByteArray local = QFile::encodeName(path);
  struct stat st {};
  if (::lstat(local.constData(), &st) != 0 || !S_ISFIFO(st.st_mode)) return;
  const int fd = ::open(local.constData(), O_RDWR | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) ::close(fd);
}

}  // namespace

bool EndsWithin(const QStringList& pipes, const std::function<void()>& read, std::chrono::seconds limit) {
  std::mutex mutex;
  std::condition_variable changed;
  bool ended = false;
  bool ranOut = false;
  std::thread watch([&] {
    std::unique_lock<std::mutex> lock(mutex);
    if (changed.wait_for(lock, limit, [&] { return ended; })) return;
    ranOut = true;
    while (!changed.wait_for(lock, std::chrono::milliseconds(100), [&] { return ended; }))
      for (const QString& pipe : pipes) Release(pipe);
  });
  read();
  {
    const std::lock_guard<std::mutex> lock(mutex);
    ended = true;
  }
  changed.notify_all();
  watch.join();
  return !ranOut;
}

}  // namespace hangguard
