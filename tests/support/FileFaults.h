#pragma once
// Failures of the file system on demand, for the writes whose failure a test
// must see handled: a rename that does not happen, a sync that reports that
// the data did not reach the disk.
//
// A test program that uses this header gets its own rename, fdatasync and
// fsync (SystemCalls.cpp), which the program's code and the libraries it
// loads call in place of the C library's. While no fault is set they make the
// system call and nothing else.

#include <QString>

// While it lives, each rename to a path that ends in `targetSuffix` fails
// with `error` and changes nothing.
class TRenameFault {
 public:
  explicit TRenameFault(const QString& targetSuffix, int error);
  ~TRenameFault();
  TRenameFault(const TRenameFault&) = delete;
  TRenameFault& operator=(const TRenameFault&) = delete;
  // How many renames it failed so far.
  int Failed() const;
};

// While it lives, each sync of a file whose path (as /proc/self/fd names it)
// contains `pathPart` fails with `error`.
class TSyncFault {
 public:
  explicit TSyncFault(const QString& pathPart, int error);
  ~TSyncFault();
  TSyncFault(const TSyncFault&) = delete;
  TSyncFault& operator=(const TSyncFault&) = delete;
  // How many syncs it failed so far.
  int Failed() const;
};
