/*
 * Forks a child that drops to another user where asked, runs the body there and sends the returned
 * text through a pipe. The parent reads that pipe to its end and then reaps the child, whose exit
 * status tells success from failure. Run and RunAs differ in who picks the user and share
 * RunInChild. LetReach and GiveTree change files with the caller's own rights, so they belong
 * before the body runs.
 */
#include "support/AsOrdinaryUser.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <exception>

namespace ordinaryuser {

namespace {

QByteArray Local(const QString& path) { return QFile::encodeName(path); }

// One write may take fewer bytes than given, so the loop goes on from the rest, and an interrupted
// call is repeated. An empty text counts as written.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= std::size_t(n);
  }
  return true;
}

}  // namespace

bool ChildChangesUser() { return ::geteuid() == 0; }

namespace {

// Runs `body` in a child that first takes `user`, when it is given.
std::string RunInChild(const TUser* user, const std::function<std::string()>& body, bool* ok) {
  if (ok) *ok = false;
  int pipeFds[2];
  // Closed on exec, so that a program started by the body does not hold the write end open and
  // keep the parent's read waiting.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return std::string("pipe: ") + std::strerror(errno);
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
    return std::string("fork: ") + std::strerror(errno);
  }
  if (child == 0) {
    ::close(pipeFds[0]);
    const std::vector<gid_t> groups = user ? std::vector<gid_t>(user->groups.begin(), user->groups.end())
                                           : std::vector<gid_t>();
    // The user id goes last: once it is no longer root's, the groups could not be changed. Setting
    // the saved ids too leaves no way back to root.
    if (user && (::setgroups(groups.size(), groups.data()) != 0 || ::setresgid(user->gid, user->gid, user->gid) != 0 ||
                 ::setresuid(user->uid, user->uid, user->uid) != 0)) {
      const std::string why = std::string("cannot take the user: ") + std::strerror(errno);
      WriteAll(pipeFds[1], why.data(), why.size());
      ::_exit(3);
    }
    // Nothing of the test program may run on in the child: an exception
    // that leaves the body ends it too.
    std::string out;
    int code = 0;
    try {
      out = body();
    } catch (const std::exception& e) {
      out = std::string("the body threw: ") + e.what();
      code = 5;
    } catch (...) {
      out = "the body threw";
      code = 5;
    }
    ::_exit(WriteAll(pipeFds[1], out.data(), out.size()) ? code : 4);
  }
  ::close(pipeFds[1]);
  std::string out;
  char buffer[4096];
  // Read to the end before waiting for the child: a text larger than the pipe holds would block
  // the child's write while the parent waited for its exit. The end comes because the parent
  // closed its own write end.
  for (;;) {
    const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    out.append(buffer, std::size_t(n));
  }
  ::close(pipeFds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  // Code 0 means that the body returned and its whole text was written; 3 is a user not taken, 4 a
  // failed write, 5 an exception.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    if (ok) *ok = true;
    return out;
  }
  if (WIFSIGNALED(status)) return out + " (the child died of signal " + std::to_string(WTERMSIG(status)) + ")";
  return out + " (the child ended with " + std::to_string(WEXITSTATUS(status)) + ")";
}

}  // namespace

std::string Run(const std::function<std::string()>& body, bool* ok) {
  const TUser nobody;
  // An ordinary user may not call setgroups, so without root no user is passed and the change is
  // skipped.
  return RunInChild(ChildChangesUser() ? &nobody : nullptr, body, ok);
}

std::string RunAs(const TUser& user, const std::function<std::string()>& body, bool* ok) {
  if (!ChildChangesUser()) {
    if (ok) *ok = false;
    return "only root may run a body as another user";
  }
  return RunInChild(&user, body, ok);
}

void LetReach(const QString& path) {
  QString folder = QFileInfo(path).absolutePath();
  while (!folder.isEmpty() && folder != QLatin1String("/")) {
    struct stat st {};
    const QByteArray local = Local(folder);
    // lstat leaves a link in the path alone, and the mask keeps the sticky and set-id bits: 01700
    // becomes 01701.
    if (::lstat(local.constData(), &st) == 0 && S_ISDIR(st.st_mode) && !(st.st_mode & S_IXOTH))
      ::chmod(local.constData(), (st.st_mode & 07777) | S_IXOTH);
    folder = QFileInfo(folder).absolutePath();
  }
}

void GiveTree(const QString& path) {
  LetReach(path);
  if (!ChildChangesUser()) return;
  ::lchown(Local(path).constData(), kUid, kGid);
  // The iterator lists what lies below the path but not the path itself, hence the separate lchown
  // before it.
  QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) ::lchown(Local(it.next()).constData(), kUid, kGid);
}

}  // namespace ordinaryuser
