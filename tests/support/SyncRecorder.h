#pragma once
// Counts the process's calls that wait for a file's data to reach the disk
// (fdatasync and fsync), from any thread, with the file each was made for.
//
// A test program that uses this header gets its own fdatasync and fsync
// (SystemCalls.cpp), which the program's code and the libraries it loads
// (Qt's QSaveFile) call in place of the C library's: each records the file,
// by the name of its descriptor in /proc/self/fd, and makes the system call
// itself. No tool has to trace the process, and nothing changes in what the
// calls do.

#include <QString>
#include <QStringList>

// Records the syncs made while it lives.
class TSyncRecorder {
 public:
  TSyncRecorder();
  ~TSyncRecorder();
  TSyncRecorder(const TSyncRecorder&) = delete;
  TSyncRecorder& operator=(const TSyncRecorder&) = delete;

  // The files synced so far, one entry per call, in the order of the calls
  // (an unnamed file as the system names it, "/dir/#123 (deleted)").
  QStringList Files() const;
  // Those of them below `folder`.
  QStringList FilesBelow(const QString& folder) const;
};
