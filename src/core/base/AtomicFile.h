#pragma once
// Whole-file writes that never leave a damaged file: the bytes go to a
// temporary file beside the target (named as the program's own, SaveFile.h),
// which replaces it only when everything was written and flushed to the disk.
// A symbolic link standing at the target's name is replaced, never written
// through, unless the write is of a file the user names or owns
// (TLinkAtName::WriteThrough): the file the link names is then written and
// the link kept.

#include <QByteArray>
#include <QString>

#include "platform/base/SaveFile.h"

// A file written in pieces, as a document is serialized, that replaces `path`
// on Commit. Destroyed without a successful Commit, it leaves `path` as it was.
class TAtomicFileWriter {
 public:
  // `links`: what a link at `path` is (SaveFile.h); every writer says.
  TAtomicFileWriter(const QString& path, TLinkAtName links);
  // The file `name` of the open folder `folder`, written through the
  // descriptor alone (SaveFile.h); a link at the name is replaced.
  // `shownPath` names it in messages (Path(), WrittenPath()).
  TAtomicFileWriter(int folder, const QString& name, const QString& shownPath);
  ~TAtomicFileWriter();
  TAtomicFileWriter(const TAtomicFileWriter&) = delete;
  TAtomicFileWriter& operator=(const TAtomicFileWriter&) = delete;

  bool Open();
  // False once any write failed; later writes are ignored.
  bool Write(const char* data, qint64 size);
  bool Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
  bool Commit();
  // Commit in two steps, for files that take their names together: Finish()
  // writes everything to the disk and keeps it beside the target; Place()
  // then renames it over the target. Destroyed in between, it leaves the
  // target as it was and no temporary file.
  bool Finish();
  bool Place();
  // The name it was asked to write.
  const QString& Path() const { return file_.targetFileName(); }
  // The file it replaces: Path(), or with TLinkAtName::WriteThrough the file
  // a link there leads to. Known once Open() was called.
  const QString& WrittenPath() const { return file_.writtenFileName(); }
  // The reason of the first failure, in the system's words where it has them.
  const QString& Error() const { return error_; }

 private:
  bool Fail(const QString& reason);
  TSaveFile file_;
  QString error_;
  bool failed_ = false;
  bool open_ = false;
  bool finished_ = false;
};

// False when the file cannot be written; `error` (when given) then holds the
// reason. `links` says what a link at `path` is (SaveFile.h).
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, TLinkAtName links, QString* error = nullptr);
// The same for the file `name` of the open folder `folder` (a link at the
// name replaced); `shownPath` names it in `error`.
bool WriteFileAtomically(int folder, const QString& name, const QString& shownPath, const QByteArray& bytes,
                         QString* error = nullptr);
// Why a file written whole cannot take the name `path`, in the system's
// words: a folder stands there (or a link to one, which stands for it), or a
// file that may not be written. Empty when it can: nothing is there, a file,
// or a link to a file, which the write replaces. What the folder allows is
// the caller's to look at.
QString WhyNoFileCanTake(const QString& path);

// A temporary file that one of the program's writes left when it was killed:
// a regular file (not a link) with the program's temporary name
// (".NAME.olvanta-tmp-XXXXXX", SaveFile.h). Whatever else lies beside a
// file, "NAME.Backup" or "NAME.AbCdEf" included, is the user's and is kept.
// A write still running has a file of that name too: only the lock it holds
// tells it apart, which RemoveWriteLeftover takes.
bool IsWriteLeftover(const QString& path);
// Removes the write leftover `path` when no write holds its lock (SaveFile.h):
// the lock is taken without waiting, and only the file locked is removed.
// A file that cannot be opened to be locked (another user's) is kept. True
// when it was removed.
bool RemoveWriteLeftover(const QString& path);
// Removes the write leftovers in `folder`, and with `recurse` below it (links
// not followed); with `of` set only those of writes of that file name. Like
// RemoveWriteLeftover, it leaves those of writes still running. `folder` is
// taken as the system takes it, as the temporary files were made: a ".."
// after a linked folder leads to the parent of the folder the link names,
// not back (so pass the folder of a path as it stands, not cleaned). Returns
// how many were removed.
int RemoveWriteLeftovers(const QString& folder, bool recurse, const QString& of = QString());
// The same in the open folder `folder` (the descriptor stays the caller's),
// the folders below it opened from it, links not followed.
int RemoveWriteLeftoversIn(int folder, bool recurse, const QString& of = QString());
// The folder of `path` as it stands, for RemoveWriteLeftovers: what comes
// before its last "/" ("/" for a file at the top, "." without a folder).
QString FolderAsWritten(const QString& path);
