#include "platform/base/SaveFile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdio>

#include "platform/base/FaultPoint.h"
#include "platform/base/KeptAccess.h"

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

// As many links as the system itself follows in one path before it gives up.
constexpr int kMaxLinkHops = 40;

// Locks the temporary file `fd`, just created as `name` in the folder `dir`,
// for its write. A clean-up of leftovers may have taken the file before the
// lock: it then removes it, so the file is ours only when, once locked, it is
// still the one at `name`. False when it is not (the write starts over under
// another name). Where the file system takes no locks, the file is kept
// unlocked, and no clean-up can lock it to remove it either.
bool LockAsOurs(int fd, int dir, const QByteArray& name) {
  int locked;
  do {
    locked = ::flock(fd, LOCK_EX);
  } while (locked != 0 && errno == EINTR);
  ReachFaultPoint(TFaultPoint::TemporaryLocked, name);
  struct stat own {}, named {};
  if (::fstat(fd, &own) != 0 || ::fstatat(dir, name.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0) return false;
  return own.st_dev == named.st_dev && own.st_ino == named.st_ino;
}

// What the writer of this process may do with the file `name` of the folder
// `dir`, as permission bits of one class (4 read, 2 write, 1 execute).
mode_t AccessOf(int dir, const QByteArray& name) {
  mode_t bits = 0;
  if (::faccessat(dir, name.constData(), R_OK, AT_EACCESS) == 0) bits |= 4;
  if (::faccessat(dir, name.constData(), W_OK, AT_EACCESS) == 0) bits |= 2;
  if (::faccessat(dir, name.constData(), X_OK, AT_EACCESS) == 0) bits |= 1;
  return bits;
}

// Gives the temporary file `fd`, still empty, the owner, group, access and
// extended attributes of the file `existing`, `name` in the folder `dir`,
// that it is to replace, as far as the system allows and `links` wants
// (SaveFile.h); what cannot be kept is made no wider (KeptAccess.h).
void TakeOverOwnership(int fd, const struct stat& existing, int dir, const QByteArray& name, TLinkAtName links) {
  TKeptOwners kept;
  kept.owner = existing.st_uid == ::geteuid();
  if (!kept.owner && links == TLinkAtName::WriteThrough && ::fchown(fd, existing.st_uid, existing.st_gid) == 0)
    kept.owner = kept.group = true;
  // The file's own group is always allowed, and any group of the writer's.
  if (!kept.group) kept.group = ::fchown(fd, uid_t(-1), existing.st_gid) == 0;
  // The old file, looked at through a descriptor of its own: only while it
  // is still the one whose status was read.
  int old = ::openat(dir, name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  struct stat opened {};
  if (old >= 0 &&
      (::fstat(old, &opened) != 0 || opened.st_dev != existing.st_dev || opened.st_ino != existing.st_ino)) {
    ::close(old);
    old = -1;
  }
  TakeOverAccess(fd, old, existing, kept, kept.owner ? 0 : AccessOf(dir, name));
  if (old >= 0) ::close(old);
}

// The folder of `path` as the system takes it.
QByteArray FolderOf(const QByteArray& path) {
  const qsizetype slash = path.lastIndexOf('/');
  return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

// The user `uid` as a message names it: by the account's name and number,
// or by the number alone when it has no account.
QString UserText(uid_t uid) {
  struct passwd account {};
  struct passwd* found = nullptr;
  char buffer[4096];
  if (::getpwuid_r(uid, &account, buffer, sizeof buffer, &found) == 0 && found)
    return QStringLiteral("%1 (uid %2)").arg(QFile::decodeName(found->pw_name)).arg(uid);
  return QStringLiteral("uid %1").arg(uid);
}

}  // namespace

bool LinkIsFollowed(const QString& link, const struct stat& st) {
  if (st.st_uid == ::geteuid() || st.st_uid == 0) return true;
  struct stat folder {};
  return ::stat(FolderOf(Local(link)).constData(), &folder) == 0 && folder.st_uid == st.st_uid;
}

TWriteTarget WriteTargetFor(const QString& path, TLinkAtName links) {
  TWriteTarget target;
  if (links == TLinkAtName::Replace) {
    target.file = path;
    return target;
  }
  QByteArray at = Local(path);
  for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
    struct stat st {};
    if (::lstat(at.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) {
      target.file = QFile::decodeName(at);
      return target;
    }
    if (!LinkIsFollowed(QFile::decodeName(at), st)) {
      target.refusedLink = QFile::decodeName(at);
      target.why = QStringLiteral("it is a symbolic link of %1, who is neither you, nor root, nor the owner of "
                                  "its folder, and a file is not written through such a link")
                       .arg(UserText(st.st_uid));
      return target;
    }
    QByteArray to(PATH_MAX, '\0');
    const ssize_t size = ::readlink(at.constData(), to.data(), std::size_t(to.size()));
    if (size <= 0 || size >= to.size()) break;
    to.truncate(size);
    // A relative link names a file beside the link.
    const qsizetype slash = at.lastIndexOf('/');
    at = to.startsWith('/') || slash < 0 ? to : at.left(slash + 1) + to;
  }
  target.why = qt_error_string(ELOOP);
  return target;
}

QString FileWrittenFor(const QString& path, TLinkAtName links) { return WriteTargetFor(path, links).file; }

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

TSaveFile::TSaveFile(const QString& path, TLinkAtName links) : target_(path), links_(links) {}

TSaveFile::TSaveFile(int folder, const QString& name, const QString& shownPath)
    : target_(shownPath), links_(TLinkAtName::Replace), byFolder_(true), name_(Local(name)) {
  folder_ = folder < 0 ? -1 : ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
}

TSaveFile::~TSaveFile() {
  if (isOpen())
    Discard();
  else if (finished_)
    DropTemporary(true);
  if (folder_ >= 0) ::close(folder_);
}

void TSaveFile::DropTemporary(bool remove) {
  if (remove && !temporary_.isEmpty()) ::unlinkat(folder_, temporary_.constData(), 0);
  temporary_.clear();
  if (lock_ >= 0) ::close(lock_);
  lock_ = -1;
}

bool TSaveFile::FindWrittenFile() {
  if (byFolder_) {
    written_ = target_;
    if (folder_ >= 0 && !name_.isEmpty() && !name_.contains('/') && name_ != "." && name_ != "..") return true;
    setErrorString(qt_error_string(folder_ < 0 ? EBADF : EINVAL));
    return false;
  }
  // What stands at the name itself: with TLinkAtName::Replace a symbolic
  // link is replaced, never written through, so no write of ours lands in a
  // file the link names; with WriteThrough the file it names is written.
  const TWriteTarget target = WriteTargetFor(target_, links_);
  if (target.file.isEmpty()) {
    // A link not followed is named as the file that could not be written.
    written_ = target.refusedLink;
    setErrorString(target.why);
    return false;
  }
  written_ = target.file;
  const QByteArray written = Local(written_);
  const QByteArray folder = FolderOf(written);
  name_ = written.mid(written.lastIndexOf('/') + 1);
  if (name_.isEmpty()) {
    setErrorString(QStringLiteral("Filename refers to a directory"));
    return false;
  }
  // The folder is opened once (only to be searched: a folder the user may
  // write but not read takes files as well), and every step of the write
  // goes through it.
  if (folder_ >= 0) ::close(folder_);
  folder_ = ::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) {
    setErrorString(qt_error_string(errno));
    return false;
  }
  return true;
}

bool TSaveFile::open(OpenMode mode) {
  if (isOpen() || finished_) return false;
  unsetError();
  cancelled_ = false;
  synced_ = false;
  if ((mode & (ReadOnly | Append)) || !(mode & WriteOnly)) {
    setErrorString(QStringLiteral("Unsupported open mode"));
    return false;
  }
  if (!FindWrittenFile()) return false;
  const char* name = name_.constData();
  struct stat existing {};
  const bool present = ::fstatat(folder_, name, &existing, AT_SYMLINK_NOFOLLOW) == 0;
  struct stat linked {};
  const bool linkToFolder =
      present && S_ISLNK(existing.st_mode) && ::fstatat(folder_, name, &linked, 0) == 0 && S_ISDIR(linked.st_mode);
  if ((present && S_ISDIR(existing.st_mode)) || linkToFolder) {
    setErrorString(QStringLiteral("Filename refers to a directory"));
    return false;
  }
  const bool replaces = present && S_ISREG(existing.st_mode);
  if (replaces && ::faccessat(folder_, name, W_OK, 0) != 0) {
    setErrorString(qt_error_string(errno));
    return false;
  }
  const qsizetype slash = written_.lastIndexOf(QLatin1Char('/'));
  const QString shownFolder = slash < 0 ? QString() : written_.left(slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const QByteArray temporary = Local(TemporaryFileName(QFile::decodeName(name_)));
    // Until it has the replaced file's owner and permissions, no one else
    // may read it.
    const int fd = ::openat(folder_, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            replaces ? 0600 : kNewFileMode);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      setErrorString(qt_error_string(errno));
      return false;
    }
    if (!LockAsOurs(fd, folder_, temporary)) {
      ::close(fd);  // a clean-up took it: what is at the name is not ours
      continue;
    }
    temporary_ = temporary;
    lock_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (lock_ < 0) {
      setErrorString(qt_error_string(errno));
      ::close(fd);
      DropTemporary(true);
      return false;
    }
    if (replaces) TakeOverOwnership(fd, existing, folder_, name_, links_);
    setFileName(shownFolder + QFile::decodeName(temporary));
    if (!QFile::open(fd, mode, AutoCloseHandle)) {
      ::close(fd);
      DropTemporary(true);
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
  cancelled_ = true;  // what is still buffered is not written
  QFile::close();
  DropTemporary(true);
}

bool TSaveFile::commit() { return finishWriting() && replaceTarget(); }

bool TSaveFile::finishWriting() {
  if (!isOpen()) return false;
  if (cancelled_) {
    const QString reason = errorString();
    Discard();
    setErrorString(reason);
    return false;
  }
  bool ok = flush();
  QString reason = ok ? QString() : errorString();
  // The data goes to the disk before the rename makes it the file: a sync
  // that fails fails the write, and the old file stays.
  if (ok && !synced_ && ::fdatasync(handle()) != 0) {
    ok = false;
    reason = qt_error_string(errno);
  }
  QFile::close();
  if (ok && error() != NoError) {
    ok = false;
    reason = errorString();
  }
  if (!ok) {
    DropTemporary(true);
    setErrorString(reason);
    return false;
  }
  // The closed file stays locked, through the second descriptor, until it
  // replaces the target.
  finished_ = true;
  return true;
}

bool TSaveFile::replaceTarget() {
  if (!finished_) return false;
  finished_ = false;
  // rename() replaces whatever file or link stands at the name, in one step.
  if (::renameat(folder_, temporary_.constData(), folder_, name_.constData()) == 0) {
    DropTemporary(false);
    return true;
  }
  const int error = errno;
  DropTemporary(true);
  setErrorString(qt_error_string(error));
  return false;
}
