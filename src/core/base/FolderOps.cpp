#include "core/base/FolderOps.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "core/base/SafePath.h"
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

// Copies the first `size` bytes of `from` (read from its start, whatever
// its file position) to the file position of `to`: inside the kernel where
// the system can, else through a buffer. A source that ends early ends the
// copy; a size of 0 copies up to the end (a file of the system's own, such
// as /proc's, says 0 whatever it holds). False on any failed read or write,
// with errno saying why.
bool CopyRange(int from, off_t size, int to) {
  if (size <= 0) size = std::numeric_limits<off_t>::max();
  off_t done = 0;
  while (done < size) {
    const std::size_t chunk = std::size_t(std::min<off_t>(size - done, kKernelChunk));
    const ssize_t n = ::copy_file_range(from, &done, to, nullptr, chunk, 0);
    if (n > 0) continue;
    if (n == 0) return true;
    if (errno == EINTR) continue;
    if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) return false;
    break;
  }
  QByteArray buffer(kCopyChunk, Qt::Uninitialized);
  while (done < size) {
    const std::size_t chunk = std::size_t(std::min<off_t>(size - done, buffer.size()));
    const ssize_t n = ::pread(from, buffer.data(), chunk, done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    for (ssize_t written = 0; written < n;) {
      const ssize_t w = ::write(to, buffer.constData() + written, std::size_t(n - written));
      if (w < 0 && errno == EINTR) continue;
      if (w == 0) errno = ENOSPC;
      if (w <= 0) return false;
      written += w;
    }
    done += n;
  }
  return true;
}

// Copies all of `in`, just opened, to `out`, just opened.
bool CopyContent(QFile& in, QFileDevice& out) {
  const int from = in.handle();
  const int to = out.handle();
  if (from < 0 || to < 0) return CopyThroughBuffer(in, out);  // not a file of the system
  return CopyRange(from, 0, to);
}

// The error of the system call that just failed (never 0).
int SystemError() { return errno ? errno : EIO; }

// What is known of the name a copy goes to before the copy looks.
enum class TTargetName { Unknown, Absent, Present };

enum class TNewFile { Written, Failed, Unsupported, Exists };

// Writes what `fill` puts into an open file (false with errno set when it
// fails).
using TFill = std::function<bool(int fd)>;

// Whether a process may link in an unnamed file of its own by its descriptor
// (systems since Linux 6.10 let it; earlier ones only a privileged process).
std::atomic<bool> linksByDescriptor{true};

// Links the unnamed file `fd` in as `name` of the folder `dir`: by its
// descriptor where the system lets the process, else through its name
// under /proc. False with errno set when it cannot.
bool LinkUnnamedFile(int fd, int dir, const char* name) {
  const bool byDescriptor = linksByDescriptor.load(std::memory_order_relaxed);
  if (byDescriptor) {
    if (::linkat(fd, "", dir, name, AT_EMPTY_PATH) == 0) return true;
    // Refused for want of the privilege (ENOENT), or a flag the system does
    // not know; any other failure is the link's own.
    if (errno != ENOENT && errno != EPERM && errno != EINVAL) return false;
  }
  char self[32];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  const bool linked = ::linkat(AT_FDCWD, self, dir, name, AT_SYMLINK_FOLLOW) == 0;
  // Linked by its name where the descriptor was refused: not asked again.
  if (linked && byDescriptor) linksByDescriptor.store(false, std::memory_order_relaxed);
  return linked;
}

// Writes the new file `name` of the folder `dir` as an unnamed file in that
// folder, filled by `fill`, that is linked in under its name once complete:
// a failed or killed write leaves nothing. Exists when the name is taken;
// Unsupported, with nothing left behind, when the file system has no
// unnamed files or the name cannot be linked. `error` gets the system's
// error of a Failed write, `made` the file written.
TNewFile WriteAsNewFile(const TFill& fill, int dir, const char* name, int& error, TFileId& made) {
  const int fd = ::openat(dir, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, kNewFileMode);
  if (fd < 0) return TNewFile::Unsupported;
  struct stat st;
  if (!fill(fd) || ::fstat(fd, &st) != 0) {
    error = SystemError();
    ::close(fd);
    return TNewFile::Failed;
  }
  made = TFileId::Of(st);
  const bool linked = LinkUnnamedFile(fd, dir, name);
  const int linkError = errno;
  if (::close(fd) != 0 && linked) {
    error = SystemError();
    ::unlinkat(dir, name, 0);
    return TNewFile::Failed;
  }
  if (linked) return TNewFile::Written;
  return linkError == EEXIST ? TNewFile::Exists : TNewFile::Unsupported;
}

// Writes the file `name` in the open folder `dir` with what `fill` puts into
// it, without waiting for the disk (see CopyFileUnsynced). `known` says what
// a listing of the folder found there. 0, or the system's error (errno) that
// the write failed with. `made` (when given) gets the file written.
int WriteToFolder(const TFill& fill, int dir, const char* name, TTargetName known, TFileId* made = nullptr) {
  TFileId id;
  struct stat st;
  bool present = known != TTargetName::Absent && ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
  if (!present) {
    int error = EIO;
    const TNewFile copied = WriteAsNewFile(fill, dir, name, error, id);
    if (copied == TNewFile::Written && made) *made = id;
    if (copied == TNewFile::Written) return 0;
    if (copied == TNewFile::Failed) return error;
    // Taken since the folder was listed: replaced like any file there.
    if (copied == TNewFile::Exists) present = ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
  }
  // A file replaced, or a file system without unnamed files: through a
  // temporary file renamed over the target.
  const bool link = present && S_ISLNK(st.st_mode);
  // A link is replaced, not written through; one to a folder stands for it.
  struct stat linked;
  if (link && ::fstatat(dir, name, &linked, 0) == 0 && S_ISDIR(linked.st_mode)) return EISDIR;
  const bool replaces = present && !link;
  if (replaces && S_ISDIR(st.st_mode)) return EISDIR;
  if (replaces && ::faccessat(dir, name, W_OK, 0) != 0) return SystemError();
  QByteArray temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 32 && fd < 0; ++attempt) {
    temporary = QFile::encodeName(TemporaryFileName(QFile::decodeName(name)));
    fd = ::openat(dir, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (fd < 0 && errno != EEXIST) return SystemError();
  }
  if (fd < 0) return EEXIST;
  int error = fill(fd) ? 0 : SystemError();
  if (!error && replaces && ::fchmod(fd, st.st_mode & kWrittenFileModeBits) != 0) error = SystemError();
  struct stat written;
  if (!error && ::fstat(fd, &written) != 0) error = SystemError();
  if (!error) id = TFileId::Of(written);
  if (::close(fd) != 0 && !error) error = SystemError();
  if (!error && ::renameat(dir, temporary.constData(), dir, name) != 0) error = SystemError();
  if (error) ::unlinkat(dir, temporary.constData(), 0);
  if (!error && made) *made = id;
  return error;
}

// Copies the open file `from` to `name` in the open folder `dir` (see
// CopyFileUnsynced). `known` says what a listing of the folder found there.
// 0, or the system's error (errno) that the copy failed with.
int CopyToFolder(int from, int dir, const char* name, TTargetName known, TFileId* made = nullptr) {
  struct stat source;
  if (::fstat(from, &source) != 0) return SystemError();
  if (!S_ISREG(source.st_mode)) return S_ISDIR(source.st_mode) ? EISDIR : EINVAL;
  return WriteToFolder([from, &source](int fd) { return CopyRange(from, source.st_size, fd); }, dir, name, known,
                       made);
}

// Writes all of `bytes` to the open file `fd`; false with errno set when the
// system refused them.
bool WriteAllBytes(int fd, const QByteArray& bytes) {
  const char* data = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, data, std::size_t(left));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    data += n;
    left -= n;
  }
  return true;
}

// Opens the folder of the file `path` and gives its name in it; -1, with
// errno set, when the path names no file or its folder cannot be opened.
int OpenFolderOf(const QString& path, QByteArray& name) {
  const QByteArray target = QFile::encodeName(path);
  const qsizetype slash = target.lastIndexOf('/');
  const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : target.left(slash);
  name = target.mid(slash + 1);
  if (name.isEmpty()) {
    errno = EISDIR;
    return -1;
  }
  return ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Opens `path` for reading; a special file (a pipe) is opened without
// waiting and then refused by the copy.
int OpenSource(const QByteArray& path, int dir = AT_FDCWD, int flags = 0) {
  return ::openat(dir, path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | flags);
}

// Calls `entry` with the name and type (DT_*) of every entry of the open
// folder `dir` but "." and "..".
template <typename F>
void ListEntries(int dir, F entry) {
  alignas(struct dirent64) char buffer[32 * 1024];
  for (;;) {
    const ssize_t n = ::getdents64(dir, buffer, sizeof buffer);
    if (n <= 0) return;
    for (ssize_t at = 0; at < n;) {
      const auto* d = reinterpret_cast<const struct dirent64*>(buffer + at);
      at += d->d_reclen;
      if (std::strcmp(d->d_name, ".") != 0 && std::strcmp(d->d_name, "..") != 0) entry(d->d_name, d->d_type);
    }
  }
}

// Makes the folder `path` with the folders above it that are missing, each
// as kNewFolderMode says; true when a folder stands there then (links in
// the path are followed: the path is the caller's).
bool MakeFolderPath(const QByteArray& path) {
  if (path.isEmpty()) return false;
  if (::mkdir(path.constData(), kNewFolderMode) == 0) return true;
  if (errno == ENOENT) {
    const qsizetype slash = path.lastIndexOf('/', path.size() - 2);
    if (slash > 0 && !MakeFolderPath(path.left(slash))) return false;
    if (::mkdir(path.constData(), kNewFolderMode) == 0) return true;
  }
  struct stat st {};
  return errno == EEXIST && ::stat(path.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

bool MakeFolderPath(const QString& path) { return MakeFolderPath(QFile::encodeName(QDir::cleanPath(path))); }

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
  TSaveFile out(to, TLinkAtName::Replace);
  if (!out.open(QIODevice::WriteOnly)) return false;
  // On a failure the temporary file is discarded. commit() misses a failure
  // of the final flush, so flush first.
  return CopyContent(in, out) && out.flush() && out.commit();
}

bool CopyFileUnsynced(const QString& from, const QString& to) {
  if (to.isEmpty() || to.endsWith(QLatin1Char('/'))) return false;
  const int in = OpenSource(QFile::encodeName(from));
  if (in < 0) return false;
  QByteArray name;
  const int dir = OpenFolderOf(to, name);
  const bool ok = dir >= 0 && CopyToFolder(in, dir, name.constData(), TTargetName::Unknown) == 0;
  if (dir >= 0) ::close(dir);
  ::close(in);
  return ok;
}

bool WriteFileUnsynced(const QString& path, const QByteArray& bytes, QString* error) {
  QByteArray name;
  const int dir = OpenFolderOf(path, name);
  int failed = dir < 0 ? SystemError() : 0;
  if (dir >= 0) {
    failed = WriteToFolder([&bytes](int fd) { return WriteAllBytes(fd, bytes); }, dir, name.constData(),
                           TTargetName::Unknown);
    ::close(dir);
  }
  if (failed && error) *error = qt_error_string(failed);
  return !failed;
}

bool CopyFolderTree(const QString& source, const QString& target,
                    const std::function<bool(const QString&)>& skip) {
  const QString from = AddTrailingBackslash(source);
  const QString to = AddTrailingBackslash(target);
  if (from.isEmpty() || to.isEmpty() || !QFileInfo(from).isDir()) return false;
  QStringList entries;
  ListFolderTree(from, entries, true);
  bool ok = MakeFolderPath(to);
  for (const QString& entry : std::as_const(entries)) {
    const QString destination = to + entry.mid(from.size());
    if (entry.endsWith(QLatin1Char('/'))) {
      ok = MakeFolderPath(destination) && ok;
      continue;
    }
    if (skip && skip(entry.mid(from.size()))) continue;
    ok = MakeFolderPath(QFileInfo(destination).absolutePath()) && ok;
    ok = CopyFileReplacing(entry, destination) && ok;
  }
  return ok;
}

namespace {

// Copies the tree of the open folder `from` into the open folder `to` (see
// CopyFolderTreeUnsynced); false when anything could not be copied.
bool CopyTreeUnsynced(int from, int to) {
  std::vector<std::pair<QByteArray, unsigned char>> entries;
  ListEntries(from, [&](const char* name, unsigned char type) {
    struct stat st;
    if (type == DT_UNKNOWN && ::fstatat(from, name, &st, AT_SYMLINK_NOFOLLOW) == 0)
      type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : DT_UNKNOWN;
    if (type == DT_REG || type == DT_DIR) entries.emplace_back(QByteArray(name), type);
  });
  bool ok = true;
  for (const auto& [name, type] : entries) {
    if (type == DT_REG) {
      const int in = OpenSource(name, from, O_NOFOLLOW);
      ok = in >= 0 && CopyToFolder(in, to, name.constData(), TTargetName::Unknown) == 0 && ok;
      if (in >= 0) ::close(in);
      continue;
    }
    const int source = ::openat(from, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (::mkdirat(to, name.constData(), kNewFolderMode) != 0 && errno != EEXIST) ok = false;
    // A link where the folder should be is not followed: nothing is copied into it.
    const int target = ::openat(to, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    ok = source >= 0 && target >= 0 && CopyTreeUnsynced(source, target) && ok;
    if (source >= 0) ::close(source);
    if (target >= 0) ::close(target);
  }
  return ok;
}

}  // namespace

bool CopyFolderTreeUnsynced(const QString& source, const QString& target) {
  const QString to = AddTrailingBackslash(target);
  if (source.isEmpty() || to.isEmpty()) return false;
  const int from = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (from < 0) return false;
  const int into =
      MakeFolderPath(to) ? ::open(QFile::encodeName(to).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
  const bool ok = into >= 0 && CopyTreeUnsynced(from, into);
  ::close(from);
  if (into >= 0) ::close(into);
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

struct TTreeCopier::TFolder {
  int fd = -1;  // -1: the folder could not be made or opened
  int error = 0;  // why not (errno)
  bool listed = false;
  QHash<QByteArray, unsigned char> names;  // its entries and their types (DT_*)
  std::map<QString, std::unique_ptr<TFolder>> folders;  // those opened below it

  TFolder() = default;
  TFolder(const TFolder&) = delete;
  TFolder& operator=(const TFolder&) = delete;
  ~TFolder() {
    if (fd >= 0) ::close(fd);
  }

  void List() {
    if (listed) return;
    listed = true;
    // A listing that fails part way only costs a look later: every copy
    // finds out what stands at its name when it makes its file.
    ListEntries(fd, [this](const char* name, unsigned char type) { names.insert(QByteArray(name), type); });
  }

  // Copies the open file `from` to this folder's `name`: 0, or the errno it
  // failed with; `made` gets the file written.
  int CopyInto(int from, const QByteArray& name, TFileId& made) {
    List();
    const int failed = CopyListed(from, name, made);
    if (!failed) names.insert(name, DT_REG);
    return failed;
  }

  // Writes what `fill` puts into a file to this folder's `name`: 0, or the
  // errno it failed with; `made` gets the file written.
  int Write(const TFill& fill, const QByteArray& name, TFileId& made) {
    List();
    const TTargetName known = names.contains(name) ? TTargetName::Present : TTargetName::Absent;
    const int failed = WriteToFolder(fill, fd, name.constData(), known, &made);
    if (!failed) names.insert(name, DT_REG);
    return failed;
  }

  // The same in a folder already listed, without noting the name: several
  // threads may copy into the folder at once, each file to a name of its own.
  int CopyListed(int from, const QByteArray& name, TFileId& made) const {
    const TTargetName known = names.contains(name) ? TTargetName::Present : TTargetName::Absent;
    return CopyToFolder(from, fd, name.constData(), known, &made);
  }

  // The folder `folder` was opened as, with a descriptor of its own; one
  // that is not open, with its error.
  static std::unique_ptr<TFolder> Of(const TOpenFolder& folder) {
    auto taken = std::make_unique<TFolder>();
    taken->fd = folder.IsOpen() ? ::fcntl(folder.Fd(), F_DUPFD_CLOEXEC, 0) : -1;
    if (taken->fd < 0) taken->error = folder.IsOpen() ? SystemError() : folder.Error() ? folder.Error() : EBADF;
    return taken;
  }

  // The folder `name` in this one, made when missing (unless `make` is
  // false: then null with ENOENT); null when it is no folder (a link is not
  // followed), with its error set.
  TFolder* Sub(const QString& name, bool make = true) {
    const auto found = folders.find(name);
    if (found != folders.end()) return found->second.get();
    if (!make) return nullptr;
    auto sub = std::make_unique<TFolder>();
    const QByteArray encoded = QFile::encodeName(name);
    List();
    bool made = false;
    int makeError = 0;
    if (!names.contains(encoded)) {
      made = ::mkdirat(fd, encoded.constData(), kNewFolderMode) == 0;
      if (!made) makeError = errno;
    }
    sub->fd = ::openat(fd, encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // A link where a folder should be is not followed (ELOOP): it is no folder.
    if (sub->fd < 0) sub->error = makeError && makeError != EEXIST ? makeError : errno == ELOOP ? ENOTDIR : errno;
    if (made) {
      names.insert(encoded, DT_DIR);
      sub->listed = true;  // new, so empty
    }
    TFolder* result = sub.get();
    folders.emplace(name, std::move(sub));
    return result;
  }
};

TTreeCopier::TTreeCopier(const QString& root) : rootPath_(root) {
  while (rootPath_.size() > 1 && rootPath_.endsWith(QLatin1Char('/'))) rootPath_.chop(1);
}

TTreeCopier::~TTreeCopier() = default;

TTreeCopier::TFolder* TTreeCopier::Folder(const QString& relative, int& error, bool make) {
  if (const auto given = given_.find(QString()); !root_ && given != given_.end()) root_ = TFolder::Of(given->second);
  if (!root_) {
    if (!make) {
      error = ENOENT;
      return nullptr;
    }
    root_ = std::make_unique<TFolder>();
    const QByteArray path = QFile::encodeName(rootPath_);
    bool made = !path.isEmpty() && ::mkdir(path.constData(), kNewFolderMode) == 0;
    if (!made && errno == ENOENT && MakeFolderPath(QFileInfo(rootPath_).absolutePath()))
      made = ::mkdir(path.constData(), kNewFolderMode) == 0;
    root_->fd = path.isEmpty() ? -1 : ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    root_->error = root_->fd < 0 ? (path.isEmpty() ? ENOENT : errno) : 0;
    root_->listed = made;
  }
  TFolder* folder = root_.get();
  QString below;
  for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    if (folder->fd < 0) break;
    below += (below.isEmpty() ? QString() : QStringLiteral("/")) + part;
    if (const auto given = given_.find(below); given != given_.end() && !folder->folders.count(part))
      folder->folders[part] = TFolder::Of(given->second);
    TFolder* sub = folder->Sub(part, make);
    if (!sub) {
      error = ENOENT;
      return nullptr;
    }
    folder = sub;
  }
  if (folder->fd >= 0) return folder;
  error = folder->error ? folder->error : EIO;
  return nullptr;
}

bool TTreeCopier::Fail(const QString& relative, int error) {
  failures_.insert(relative, qt_error_string(error ? error : EIO));
  return false;
}

QString TTreeCopier::FailureOf(const QString& relative) const { return failures_.value(relative); }

bool TTreeCopier::MakeFolder(const QString& relative) {
  if (!relative.isEmpty() && !IsSafeRelativePath(relative)) return Fail(relative, EINVAL);
  int error = 0;
  return Folder(relative, error) != nullptr || Fail(relative, error);
}

bool TTreeCopier::WriteInto(const QString& relative, const std::function<int(TFolder&, const QByteArray&)>& write) {
  if (!IsSafeRelativePath(relative) || relative.endsWith(QLatin1Char('/'))) return Fail(relative, EINVAL);
  const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
  int error = 0;
  TFolder* folder = Folder(slash < 0 ? QString() : relative.left(slash), error);
  if (!folder) return Fail(relative, error);
  error = write(*folder, QFile::encodeName(relative.mid(slash + 1)));
  return !error || Fail(relative, error);
}

bool TTreeCopier::CopyOpenFile(int from, const QString& relative) {
  TFileId made;
  if (!WriteInto(relative, [from, &made](TFolder& folder, const QByteArray& name) {
        return folder.CopyInto(from, name, made);
      }))
    return false;
  NoteWritten(relative, made);
  return true;
}

bool TTreeCopier::WriteFile(const QByteArray& bytes, const QString& relative) {
  TFileId made;
  if (!WriteInto(relative, [&bytes, &made](TFolder& folder, const QByteArray& name) {
        return folder.Write([&bytes](int fd) { return WriteAllBytes(fd, bytes); }, name, made);
      }))
    return false;
  NoteWritten(relative, made);
  return true;
}

void TTreeCopier::NoteWritten(const QString& relative, const TFileId& id) { written_.insert(relative, id); }

std::optional<TFileId> TTreeCopier::Written(const QString& relative) const {
  const auto found = written_.constFind(relative);
  if (found == written_.constEnd()) return std::nullopt;
  return found.value();
}

void TTreeCopier::UseFolder(const QString& relative, const TOpenFolder& folder) {
  given_.insert_or_assign(relative, folder.Duplicate());
}

TOpenFolder TTreeCopier::OpenFolder(const QString& relative, bool make) {
  int error = 0;
  const TFolder* folder = Folder(relative, error, make);
  const int fd = folder ? ::fcntl(folder->fd, F_DUPFD_CLOEXEC, 0) : -1;
  return TOpenFolder::Own(fd, Path() + relative, fd >= 0 ? 0 : folder ? SystemError() : error ? error : EIO);
}

bool TTreeCopier::CopyFile(const QString& from, const QString& relative) {
  if (from.isEmpty()) return Fail(relative, ENOENT);
  const int in = OpenSource(QFile::encodeName(from));
  if (in < 0) return Fail(relative, errno);
  const bool ok = CopyOpenFile(in, relative);
  ::close(in);
  return ok;
}

void TTreeCopier::CopyFolderFiles(const QString& source, const QString& mask, const QString& relative,
                                  QStringList& copied, QStringList& failed,
                                  const std::function<bool(const QString&)>& skip,
                                  const std::function<bool(const QString&, int)>& admit,
                                  const std::function<void(const QString&, TPassedEntry)>& passed) {
  TFolderCopy copy(*this, source, mask, relative, skip, passed);
  copy.Work(admit ? TFolderCopy::TAdmit([&admit](const QString& name, int from) { return admit(name, from) ? 0 : 1; })
                  : TFolderCopy::TAdmit());
  copy.Finish(copied, failed);
}

struct TTreeCopier::TFolderCopy::TState {
  explicit TState(TTreeCopier& copier) : into(copier) {}
  ~TState() {
    if (dir >= 0) ::close(dir);
  }
  TTreeCopier& into;
  int dir = -1;  // the source folder
  QString relative, prefix;
  struct TFile {
    QString name;
    QByteArray encoded;
    bool taken = false;
    int verdict = 0;  // admit's
    int error = 0;    // why the copy failed (errno)
    TFileId made{};   // the file written
  };
  std::vector<TFile> files;  // in name order
  std::mutex lock;
  // Guarded by `lock`: the files not yet taken, [next, end), and the target
  // folder, opened by the first Work.
  std::size_t next = 0, end = 0;
  bool opened = false;
  TFolder* folder = nullptr;
  int folderError = 0;
};

TTreeCopier::TFolderCopy::TFolderCopy(TTreeCopier& into, const QString& source, const QString& mask,
                                      const QString& relative, const std::function<bool(const QString&)>& skip,
                                      const std::function<void(const QString&, TPassedEntry)>& passed)
    : state_(std::make_unique<TState>(into)) {
  TState& s = *state_;
  s.relative = relative;
  s.prefix = relative.isEmpty() || relative.endsWith(QLatin1Char('/')) ? relative : relative + QLatin1Char('/');
  s.dir = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (s.dir < 0) return;
  const QRegularExpression match(QRegularExpression::wildcardToRegularExpression(mask),
                                 QRegularExpression::CaseInsensitiveOption);
  QList<std::pair<QString, TPassedEntry>> others;
  ListEntries(s.dir, [&](const char* name, unsigned char type) {
    struct stat st;
    if (type == DT_UNKNOWN && ::fstatat(s.dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0)
      type = S_ISREG(st.st_mode) ? DT_REG : S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_UNKNOWN;
    const QString decoded = QFile::decodeName(name);
    if (!match.match(decoded).hasMatch() || (skip && skip(decoded))) return;
    if (type == DT_REG)
      s.files.push_back({decoded, QByteArray(name)});
    else if (passed)
      others.append({decoded, type == DT_DIR ? TPassedEntry::Folder : type == DT_LNK ? TPassedEntry::Link
                                                                                        : TPassedEntry::Other});
  });
  std::sort(s.files.begin(), s.files.end(), [](const TState::TFile& a, const TState::TFile& b) {
    return a.name < b.name || (a.name == b.name && a.encoded < b.encoded);
  });
  std::sort(others.begin(), others.end());
  for (const auto& [name, what] : std::as_const(others)) passed(name, what);
  s.end = s.files.size();
}

TTreeCopier::TFolderCopy::~TFolderCopy() = default;

QStringList TTreeCopier::TFolderCopy::Names() const {
  QStringList names;
  names.reserve(qsizetype(state_->files.size()));
  for (const TState::TFile& file : state_->files) names << file.name;
  return names;
}

void TTreeCopier::TFolderCopy::Work(const TAdmit& admit, bool fromEnd) {
  TState& s = *state_;
  for (;;) {
    std::size_t at = 0;
    {
      const std::lock_guard<std::mutex> guard(s.lock);
      if (s.next >= s.end) return;
      if (!s.opened) {
        // The target folder, made when missing, and listed once, before any
        // thread copies into it.
        s.opened = true;
        const bool confined = s.relative.isEmpty() || IsSafeRelativePath(s.relative);
        s.folderError = confined ? 0 : EINVAL;
        s.folder = confined ? s.into.Folder(s.relative, s.folderError) : nullptr;
        if (s.folder) s.folder->List();
      }
      at = fromEnd ? --s.end : s.next++;
    }
    TState::TFile& file = s.files[at];
    file.taken = true;
    const int in = s.folder || admit ? OpenSource(file.encoded, s.dir, O_NOFOLLOW) : -1;
    const int openError = in < 0 ? SystemError() : 0;
    if (in >= 0 && admit) file.verdict = admit(file.name, in);
    if (!file.verdict)
      file.error = !s.folder ? s.folderError : in < 0 ? openError : s.folder->CopyListed(in, file.encoded, file.made);
    if (in >= 0) ::close(in);
  }
}

void TTreeCopier::TFolderCopy::Finish(QStringList& copied, QStringList& failed,
                                      const std::function<void(const QString&, int)>& refused) {
  TState& s = *state_;
  for (const TState::TFile& file : s.files) {
    if (file.verdict) {
      if (refused) refused(file.name, file.verdict);
      continue;
    }
    const QString path = s.prefix + file.name;
    // A file no Work took was not copied.
    const int error = file.taken ? file.error : ECANCELED;
    if (error) {
      s.into.Fail(path, error);
    } else {
      s.folder->names.insert(file.encoded, DT_REG);
      s.into.NoteWritten(path, file.made);
    }
    (error ? failed : copied).append(path);
  }
}
