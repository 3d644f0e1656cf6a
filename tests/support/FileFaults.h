#pragma once
// Failures of the file system on demand, for the writes whose failure a test
// must see handled: a rename that does not happen, a sync that reports that
// the data did not reach the disk, a file system that keeps no access
// control lists.
//
// A test program that uses this header gets its own rename, renameat,
// fdatasync, fsync, getxattr and fsetxattr (SystemCalls.cpp). The dynamic linker binds every call
// of those names, from the program's code and from the libraries it loads
// (Qt, libzip), to these, which make the system call themselves while no
// fault is set. The target of a renameat within an open folder is matched as
// that folder's path (as /proc/self/fd gives it) + "/" + its name. What
// reaches the system another way is not seen: renameat2 (QFile::rename asks
// for it first where the system has it), sync_file_range, syncfs, writes to
// a file opened with O_SYNC, and calls the C library makes inside itself.

#include <QString>

// While it lives, each call of rename() or renameat() whose target, as the
// caller passes it (links not resolved; for renameat, as said above), ends
// in `targetSuffix` fails with `error` and changes nothing. TSaveFile calls
// renameat(), std::filesystem::rename rename().
class TRenameFault {
 public:
  explicit TRenameFault(const QString& targetSuffix, int error);
  ~TRenameFault();
  TRenameFault(const TRenameFault&) = delete;
  TRenameFault& operator=(const TRenameFault&) = delete;
  // How many renames it failed so far.
  int Failed() const;
};

// While it lives, each call of fdatasync() or fsync() on a file whose path
// contains `pathPart` fails with `error` and syncs nothing. The path is the
// one /proc/self/fd gives at the time of the call: links resolved, the name
// the file has then (after a rename, the new one), and " (deleted)" after
// the name of a file removed while open.
class TSyncFault {
 public:
  explicit TSyncFault(const QString& pathPart, int error);
  ~TSyncFault();
  TSyncFault(const TSyncFault&) = delete;
  TSyncFault& operator=(const TSyncFault&) = delete;
  // How many syncs it failed so far.
  int Failed() const;
};

// While it lives, each call of getxattr() (reading) or fsetxattr() (setting),
// as `calls` says, for an extended attribute whose name begins with
// `namePrefix` fails with `error` and reads or changes nothing. libacl reads
// a file's access control list by its path with the one and sets it on an
// open file with the other, so TAttributeFault("system.posix_acl_",
// EOPNOTSUPP) makes every file system one without lists, to TSaveFile.
enum class TAttributeCalls { Reading, Setting, Both };
class TAttributeFault {
 public:
  TAttributeFault(const QString& namePrefix, int error, TAttributeCalls calls = TAttributeCalls::Both);
  ~TAttributeFault();
  TAttributeFault(const TAttributeFault&) = delete;
  TAttributeFault& operator=(const TAttributeFault&) = delete;
  // How many calls it failed so far.
  int Failed() const;
};
