#pragma once
// The program's own temporary files, and the file that writes through one.
//
// A file is replaced whole: its new content goes to a temporary file beside
// it, which is renamed over it only when complete. Every such temporary file
// is named ".NAME.olvanta-tmp-XXXXXX": hidden, with a fixed marker and six
// random letters or digits. What a killed write leaves behind is therefore
// told apart from the user's own files by its name alone; a name such as
// "Trip.vuv.Backup", or one that QSaveFile would choose ("NAME.AbCdEf"),
// is never taken for one of ours.

#include <QFile>
#include <QString>

// A fresh temporary name for a write of `path`, in the same folder. A long
// file name is shortened in the temporary name so that it stays within the
// file system's limit.
QString TemporaryFileName(const QString& path);
// True when `fileName` (a name without folder) is one of our temporary names.
bool IsTemporaryFileName(const QString& fileName);
// True when `fileName` is our temporary name for a write of the file named
// `target` (both names without folder).
bool IsTemporaryFileNameOf(const QString& fileName, const QString& target);

// Writes a file the way QSaveFile does, through a temporary file named as
// above: open() creates the temporary file, commit() flushes it and renames it
// over the target. Destroyed without a successful commit(), or after
// cancelWriting(), it removes the temporary file and leaves the target as it
// was. A symbolic link at the target is replaced by the file, never written
// through: what it leads to stays as it was (a link to a folder is refused,
// as the folder would be). A replaced file keeps its permissions.
//
// commit() is finishWriting() and then replaceTarget(): a caller that puts
// several files in place together writes each to the end first, and renames
// them only once every one is complete.
class TSaveFile : public QFile {
 public:
  explicit TSaveFile(const QString& path);
  ~TSaveFile() override;
  TSaveFile(const TSaveFile&) = delete;
  TSaveFile& operator=(const TSaveFile&) = delete;

  // Only QIODevice::WriteOnly (with Truncate or Text) is allowed.
  bool open(OpenMode mode) override;
  bool commit();
  // Flushes, syncs and closes the temporary file, which then waits, complete,
  // for replaceTarget(); false (and the temporary file gone) when any write,
  // the flush or the sync failed.
  bool finishWriting();
  // Renames the finished temporary file over the target.
  bool replaceTarget();
  // Says that everything written so far is on the disk (the caller flushed
  // and synced it): commit() then syncs again only if more was written.
  void markSynced() { synced_ = true; }
  // Makes commit() fail and drops what was written.
  void cancelWriting();
  // The file that commit() replaces.
  const QString& targetFileName() const { return target_; }

 protected:
  qint64 writeData(const char* data, qint64 size) override;

 private:
  void Discard();
  QString target_;
  QString temporary_;  // while open, and once finished until it replaces the target
  bool finished_ = false;
  bool cancelled_ = false;
  bool synced_ = false;
};
