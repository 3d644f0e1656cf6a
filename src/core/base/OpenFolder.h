#pragma once
// A folder opened once, through which every name in it is looked at, opened,
// made, renamed and removed (openat and its kin). What a check found at a
// name is then what the act that follows finds, as far as the folder is
// concerned: whoever may write the folder can still change a name in it, but
// can no longer change which folder a name is looked up in. A folder below
// it is opened from it, never through a symbolic link, and is known by its
// device and inode, so a folder looked at by a check can be told from one
// put at its name since.
//
// For folders that others may write (a published folder the user chose):
// a name of a file is opened without following a link and without waiting
// (a pipe put at a name does not hang a read), and what was opened is looked
// at (fstat) before it is used.

#include <sys/stat.h>
#include <sys/types.h>

#include <cerrno>

#include <QByteArray>
#include <QString>

#include <vector>

// A file as the file system knows it, whatever its name: a file put at a
// name since is another. Its device and inode, with its size and the time
// its content was last written, so that a file made since under the inode
// of one removed is told from it too.
struct TFileId {
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  struct timespec written {};
  bool operator==(const TFileId& other) const {
    return dev == other.dev && ino == other.ino && size == other.size && written.tv_sec == other.written.tv_sec &&
           written.tv_nsec == other.written.tv_nsec;
  }
  static TFileId Of(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim}; }
};

class TOpenFolder {
 public:
  TOpenFolder() = default;  // none: IsOpen() is false
  ~TOpenFolder();
  TOpenFolder(TOpenFolder&& other) noexcept;
  TOpenFolder& operator=(TOpenFolder&& other) noexcept;
  TOpenFolder(const TOpenFolder&) = delete;
  TOpenFolder& operator=(const TOpenFolder&) = delete;

  // The folder `path`, as the user chose it: links in its path and at its
  // name are followed. Not open, with Error(), when no folder can be opened
  // there.
  static TOpenFolder Open(const QString& path);
  // The same, made first with the folders above it when missing (links in
  // its path followed).
  static TOpenFolder Make(const QString& path);
  // The folder open as `fd` (a descriptor of a folder, which it closes),
  // known by `path`; not open, with `error`, when `fd` is -1.
  static TOpenFolder Own(int fd, const QString& path, int error);
  // The folder `relative` ("a" or "a/b") below this one, each part opened
  // from the folder above it. A symbolic link at any part is not followed
  // (Error() ENOTDIR), nor is a part "." or ".." taken (EINVAL). Nothing is
  // made.
  TOpenFolder Sub(const QString& relative) const;
  // The same, each part that is missing made as a folder (kNewFolderMode,
  // FolderOps.h) first. `made`, when given, is set when the last one was
  // made here (it is then empty).
  TOpenFolder MakeSub(const QString& relative, bool* made = nullptr) const;
  // Another descriptor of the same folder, for a thread or an object of
  // its own.
  TOpenFolder Duplicate() const;

  bool IsOpen() const { return fd_ >= 0; }
  // The descriptor, for the *at calls; -1 when none is open.
  int Fd() const { return fd_; }
  // The system's error (errno) of an open or make that failed; 0 when open.
  int Error() const { return error_; }
  // The path it was opened by (ending in "/"), for messages and for the
  // names of files shown to the user; never opened again by it.
  const QString& Path() const { return path_; }
  // Whether the folder opened is the one `st` describes (same device and
  // inode): a folder a check looked at by its name, then opened.
  bool IsSameAs(const struct stat& st) const;
  // The folder's own status, as opened.
  const struct stat& Status() const { return status_; }

  // What stands at `name` (one part) in the folder, a link not followed
  // (fstatat with AT_SYMLINK_NOFOLLOW). False, with errno, when nothing
  // does or it cannot be looked at.
  bool Look(const QByteArray& name, struct stat& st) const;
  bool Look(const QString& name, struct stat& st) const;
  // Opens the file `name` (one part) for reading: a link at the name is not
  // followed (ELOOP), a special file is opened without waiting and then
  // refused (EINVAL), a folder refused (EISDIR). The descriptor of a
  // regular file, or -1 with errno.
  int OpenFile(const QByteArray& name) const;
  int OpenFile(const QString& name) const;
  // The same, only when the file at the name is `same` (the file a write
  // made there): another put there since is refused (ESTALE).
  int OpenFile(const QByteArray& name, const TFileId& same) const;
  // Why a file written whole (a temporary file renamed over the name)
  // cannot take the name `name` (one part), in the system's words, as
  // WhyNoFileCanTake (AtomicFile.h) says of a path: a folder stands there
  // (or a link to one, which stands for it), or a file that may not be
  // written. Empty when it can: nothing is there, a file, or a link to a
  // file, which the write replaces.
  QString WhyNoFileCanTake(const QByteArray& name) const;
  // Removes the entry `name` (one part, not a folder; a link itself, never
  // what it leads to). False with errno; a name already gone counts as
  // removed.
  bool Remove(const QByteArray& name) const;

  struct TEntry {
    QByteArray encoded;  // the name as the folder holds it
    QString name;        // the same as text
    unsigned char type;  // DT_REG, DT_DIR, DT_LNK, or DT_UNKNOWN for anything else
  };
  // The entries of the folder but "." and "..", in the order the folder
  // gives them, each with its type as fstatat gives it where the listing
  // does not. Listed afresh at each call.
  std::vector<TEntry> List() const;

 private:
  TOpenFolder(int fd, const QString& path);
  // The folder `name` (one part) of this one; with `make` made first when
  // missing.
  TOpenFolder Part(const QByteArray& name, bool make, bool* made) const;
  void Close();

  int fd_ = -1;
  int error_ = EBADF;
  QString path_;
  struct stat status_ {};
};
