/*
 * Wraps a folder's descriptor in a move-only object and works on the names in that folder through
 * it. Open, Make and Own start from a path or a descriptor; Sub and MakeSub walk down from there
 * one part at a time through Part, each step yielding a new object. A failure is kept rather than
 * thrown: the object is then not open and holds an errno value, which further steps hand on. Look,
 * OpenFile and Remove report through errno instead.
 */
#include "core/base/OpenFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>

#include <cstring>
#include <utility>

#include "core/base/FolderOps.h"

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// The error of the system call that just failed (never 0).
int SystemError() { return errno ? errno : EIO; }

}  // namespace

TOpenFolder::TOpenFolder(int fd, const QString& path) : fd_(fd), error_(0), path_(path) {
  if (!path_.endsWith(QLatin1Char('/'))) path_ += QLatin1Char('/');
  if (::fstat(fd_, &status_) != 0) {
    // Saved before Close, since close may change errno.
    error_ = SystemError();
    Close();
  }
}

TOpenFolder::~TOpenFolder() { Close(); }

// The source is left not open, with EBADF, so its destructor closes nothing and the descriptor
// keeps a single owner.
TOpenFolder::TOpenFolder(TOpenFolder&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      error_(std::exchange(other.error_, EBADF)),
      path_(std::move(other.path_)),
      status_(other.status_) {}

TOpenFolder& TOpenFolder::operator=(TOpenFolder&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = std::exchange(other.fd_, -1);
    error_ = std::exchange(other.error_, EBADF);
    path_ = std::move(other.path_);
    status_ = other.status_;
  }
  return *this;
}

void TOpenFolder::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

TOpenFolder TOpenFolder::Open(const QString& path) {
  const QByteArray local = QFile::encodeName(path);
  const int fd = local.isEmpty() ? -1 : ::open(local.constData(), kFolderFlags);
  if (fd >= 0) return TOpenFolder(fd, path);
  TOpenFolder none;
  none.error_ = local.isEmpty() ? ENOENT : SystemError();
  none.path_ = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
  return none;
}

TOpenFolder TOpenFolder::Make(const QString& path) {
  // Nothing is checked here: if the folder is still missing afterwards, Open fails and its error
  // is the one reported.
  MakeFolderPath(path);
  return Open(path);
}

TOpenFolder TOpenFolder::Own(int fd, const QString& path, int error) {
  if (fd >= 0) return TOpenFolder(fd, path);
  TOpenFolder none;
  none.error_ = error ? error : EBADF;
  none.path_ = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
  return none;
}

TOpenFolder TOpenFolder::Part(const QByteArray& name, bool make, bool* made) const {
  TOpenFolder none;
  none.path_ = path_ + QFile::decodeName(name) + QLatin1Char('/');
  if (fd_ < 0) {
    none.error_ = error_ ? error_ : EBADF;
    return none;
  }
  // Only a single name may pass: openat would follow a slash or ".." out of this folder, and
  // O_NOFOLLOW guards just the last part of a path.
  if (name.isEmpty() || name == "." || name == ".." || name.contains('/')) {
    none.error_ = EINVAL;
    return none;
  }
  bool madeHere = false;
  if (make) {
    madeHere = ::mkdirat(fd_, name.constData(), kNewFolderMode) == 0;
    // EEXIST is no failure, as the folder may be there already; if a file has the name,
    // O_DIRECTORY makes the openat below fail.
    if (!madeHere && errno != EEXIST) {
      none.error_ = SystemError();
      return none;
    }
  }
  const int fd = ::openat(fd_, name.constData(), kFolderFlags | O_NOFOLLOW);
  if (fd < 0) {
    // A link where a folder should be is no folder of this one.
    none.error_ = errno == ELOOP ? ENOTDIR : SystemError();
    return none;
  }
  if (made) *made = madeHere;
  return TOpenFolder(fd, none.path_);
}

TOpenFolder TOpenFolder::Sub(const QString& relative) const {
  TOpenFolder folder = Duplicate();
  // Part opens the next folder before the assignment closes the current one. After a failed part
  // the rest are still walked, but each only passes the first error on and lengthens the path.
  for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    folder = folder.Part(QFile::encodeName(part), false, nullptr);
  return folder;
}

TOpenFolder TOpenFolder::MakeSub(const QString& relative, bool* made) const {
  if (made) *made = false;
  TOpenFolder folder = Duplicate();
  // Each part opened overwrites made: for "a/b" with "a" present and "b" missing it goes from
  // false to true. An empty relative leaves it false.
  for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    folder = folder.Part(QFile::encodeName(part), true, made);
  return folder;
}

TOpenFolder TOpenFolder::Duplicate() const {
  if (fd_ < 0) {
    TOpenFolder none;
    none.error_ = error_ ? error_ : EBADF;
    none.path_ = path_;
    return none;
  }
  // The new descriptor shares its file offset with this one, so a listing read through a duplicate
  // would move both; List opens "." instead.
  const int fd = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) {
    TOpenFolder none;
    none.error_ = SystemError();
    none.path_ = path_;
    return none;
  }
  TOpenFolder copy;
  copy.fd_ = fd;
  copy.error_ = 0;
  copy.path_ = path_;
  copy.status_ = status_;
  return copy;
}

bool TOpenFolder::IsSameAs(const struct stat& st) const {
  return fd_ >= 0 && status_.st_dev == st.st_dev && status_.st_ino == st.st_ino;
}

bool TOpenFolder::Look(const QByteArray& name, struct stat& st) const {
  if (fd_ < 0) {
    errno = EBADF;
    return false;
  }
  return ::fstatat(fd_, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool TOpenFolder::Look(const QString& name, struct stat& st) const { return Look(QFile::encodeName(name), st); }

int TOpenFolder::OpenFile(const QByteArray& name) const {
  if (fd_ < 0) {
    errno = EBADF;
    return -1;
  }
  const int fd = ::openat(fd_, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  int error = 0;
  // The test is on the descriptor, so a change of the name after openat cannot alter what is
  // judged.
  if (::fstat(fd, &st) != 0)
    error = SystemError();
  else if (!S_ISREG(st.st_mode))
    error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
  if (error) {
    ::close(fd);
    // Set after close, which may itself change errno.
    errno = error;
    return -1;
  }
  // Reads of a regular file wait for the disk as usual.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

int TOpenFolder::OpenFile(const QString& name) const { return OpenFile(QFile::encodeName(name)); }

int TOpenFolder::OpenFile(const QByteArray& name, const TFileId& same) const {
  const int fd = OpenFile(name);
  if (fd < 0) return -1;
  struct stat st {};
  // Compares the file that was opened, not what the name leads to by now. A failing fstat is
  // reported as ESTALE too.
  if (::fstat(fd, &st) == 0 && TFileId::Of(st) == same) return fd;
  ::close(fd);
  errno = ESTALE;
  return -1;
}

QString TOpenFolder::WhyNoFileCanTake(const QByteArray& name) const {
  struct stat st {};
  if (!Look(name, st)) return errno == ENOENT ? QString() : qt_error_string(errno);
  struct stat linked {};
  // The second fstatat follows the link. For a link that leads nowhere it fails, so the link is
  // not taken for a folder and ends in the empty answer.
  if (S_ISDIR(st.st_mode) ||
      (S_ISLNK(st.st_mode) && ::fstatat(fd_, name.constData(), &linked, 0) == 0 && S_ISDIR(linked.st_mode)))
    return qt_error_string(EISDIR);
  if (S_ISREG(st.st_mode) && ::faccessat(fd_, name.constData(), W_OK, 0) != 0) return qt_error_string(errno);
  return QString();
}

bool TOpenFolder::Remove(const QByteArray& name) const {
  if (fd_ < 0) {
    errno = EBADF;
    return false;
  }
  return ::unlinkat(fd_, name.constData(), 0) == 0 || errno == ENOENT;
}

std::vector<TOpenFolder::TEntry> TOpenFolder::List() const {
  std::vector<TEntry> entries;
  // An empty list can also mean that the folder is not open or could not be opened for listing;
  // the caller is not told which.
  if (fd_ < 0) return entries;
  // A descriptor of its own, so that the listing starts at the beginning
  // and leaves this one's position alone.
  const int dir = ::openat(fd_, ".", kFolderFlags);
  if (dir < 0) return entries;
  DIR* listing = ::fdopendir(dir);
  // A successful fdopendir takes over dir, and closedir then closes it; only on failure is it
  // closed by hand.
  if (!listing) {
    ::close(dir);
    return entries;
  }
  while (const struct dirent* entry = ::readdir(listing)) {
    if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
    unsigned char type = entry->d_type;
    if (type == DT_UNKNOWN) {
      struct stat st {};
      if (::fstatat(dir, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0)
        type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_UNKNOWN;
    }
    // Pipes, sockets and devices become DT_UNKNOWN here, whether the type came from readdir or
    // from fstatat.
    if (type != DT_REG && type != DT_DIR && type != DT_LNK) type = DT_UNKNOWN;
    const QByteArray encoded(entry->d_name);
    entries.push_back({encoded, QFile::decodeName(encoded), type});
  }
  ::closedir(listing);
  return entries;
}
