#pragma once
// Whole-file writes that never leave a damaged file: the bytes go to a
// temporary file beside the target, which replaces it only when everything
// was written and flushed to the disk.

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// A file written in pieces, as a document is serialized, that replaces `path`
// on Commit. Destroyed without a successful Commit, it leaves `path` as it was.
class TAtomicFileWriter {
 public:
  explicit TAtomicFileWriter(const QString& path);
  ~TAtomicFileWriter();
  TAtomicFileWriter(const TAtomicFileWriter&) = delete;
  TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

  bool Open();
  // False once any write failed; later writes are ignored.
  bool Write(const char* data, qint64 size);
  bool Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
  bool Commit();
  // The reason of the first failure, in the system's words where it has them.
  const QString& Error() const { return error_; }

 private:
  bool Fail(const QString& reason);
  QSaveFile file_;
  QString error_;
  bool failed_ = false;
  bool open_ = false;
};

// False when the file cannot be written; `error` (when given) then holds the reason.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// The temporary file that a write of NAME leaves beside it when the program
// is killed while writing on a file system without unnamed temporary files:
// "NAME." followed by six letters of mixed case, next to a file NAME. (Names
// of six letters in one case, such as "notes.backup", are never taken.)
bool IsWriteLeftover(const QString& path);
// Removes the write leftovers in `folder`, and with `recurse` below it; with
// `of` set only those of that file name. Returns how many were removed.
int RemoveWriteLeftovers(const QString& folder, bool recurse, const QString& of = QString());
