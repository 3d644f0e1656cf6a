#pragma once
// A file that the user picked anywhere on the disk, read once. Its name is
// opened once, and after that only the opened file is looked at: a file put
// at the name in between is never the one checked or read. A link the user
// picked is followed (what it names is the user's choice). The open waits
// neither for a writer of a pipe nor for a device, and takes no terminal.
// What is read must be a regular file, and it is read up to its reader's
// bound and one byte more, whatever size the system gives for it: a file
// that grows while it is read, or a file of /proc that claims to be empty,
// is not read without end.

#include <QByteArray>
#include <QString>

enum class TPickedRead {
  Read,      // the whole file is in Bytes
  NotAFile,  // a folder, a pipe, a device or a socket: nothing was read
  TooLarge,  // more than the bound: nothing is kept
  Failed,    // it could not be opened or read
};

struct TPickedFile {
  TPickedRead Status = TPickedRead::Failed;
  QByteArray Bytes;
  // Read: the size of Bytes; TooLarge: the size the file has at least.
  qint64 Size = 0;
  // Failed: why, in the system's words.
  QString Error;
};

// Reads the file at `path`, of at most `bound` bytes.
TPickedFile ReadPickedFile(const QString& path, qint64 bound);

// For a reader that reads by itself: the descriptor of the regular file at
// `path` (as QFile::encodeName gives it), opened for reading as above, whose
// reads then wait for their data as reads of a file do. -1 when there is
// none, with `status` NotAFile or Failed (then errno says why). The caller
// closes it.
int OpenPickedFile(const QByteArray& path, TPickedRead* status = nullptr);
