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

#include <sys/stat.h>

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

// Permission bits a written file may carry: those of the file it replaces,
// less setuid, setgid, sticky and write by others.
constexpr unsigned kWrittenFileModeBits = 0775;
// The permissions a new file is made with (the umask takes its share).
constexpr unsigned kNewFileMode = 0664;

// What a write does with a symbolic link that stands at the name it writes.
enum class TLinkAtName {
  // The link is replaced by the file, never written through: what it leads
  // to stays as it was. For the folders the program fills (the work folder,
  // the published folder, staging, downloads), where a link is a stranger's.
  Replace,
  // The file the link names (through any chain of links) is written, as
  // editors do: the temporary file goes beside that file and is renamed over
  // it, and the link stays. For the files the user names or owns: a project
  // file, the settings, a file chosen in a Save dialog. Only a link the user
  // may have made is followed (LinkIsFollowed): one that another user put in
  // a folder others may write would lead the write into any file of the
  // user's, or of the system's for root.
  WriteThrough,
};

// Where a write of a path goes.
struct TWriteTarget {
  // The file the write replaces (which need not exist yet); empty when there
  // is none: the chain of links does not end (a loop, or too long), or
  // passes a link that is not followed.
  QString file;
  // The link not followed, when that is why `file` is empty.
  QString refusedLink;
  // Why `file` is empty, in English, for a message after the file's name:
  // the system's reason, or whose link was not followed.
  QString why;
};
// Where a write of `path` with `links` goes: `path` itself, or for
// WriteThrough the file its chain of links leads to. Every link of the chain
// is looked at in its own folder.
TWriteTarget WriteTargetFor(const QString& path, TLinkAtName links);
// WriteTargetFor(path, links).file.
QString FileWrittenFor(const QString& path, TLinkAtName links);
// Whether a write of this process follows the link `link` (its status
// `st`): when it is the writer's own, root's, or the owner's of the folder it
// stands in (who may put anything there anyway): the rule the system keeps
// for links in folders that all may write and the sticky bit guards, kept
// in every folder.
bool LinkIsFollowed(const QString& link, const struct stat& st);

// Writes a file through a temporary file named as above, beside the file it
// replaces: open() creates the temporary file, commit() flushes it, syncs its
// data to the disk (fdatasync, unless the caller synced it and said so with
// markSynced()) and renames it over the target; a failed write, flush or sync
// fails the commit and leaves the target as it was. Destroyed
// without a successful commit(), or after cancelWriting(), it removes the
// temporary file and leaves the target as it was. A link at the target is
// replaced or written through as `links` says; a folder, or a link to one, is
// refused. Only the file's data is synced, not the folder's entry: a crash
// right after the rename may still find the old file at the name, never a
// partly written one.
//
// While it lives, from its creation until it is renamed or removed, the
// temporary file is locked (flock, LOCK_EX): the clean-up of leftovers
// (RemoveWriteLeftovers, AtomicFile.h) takes that lock before it removes a
// file, so it never removes the temporary file of a write still running,
// in this process or another.
//
// A replaced file keeps its permissions, its access control list (whose
// named users and groups keep their entries) and the extended attributes
// the writer may set (the user's own, "user.*", and the SELinux label), all
// given to the temporary file before it takes the name; except that a
// written file never carries the setuid, setgid or sticky bit and is never
// writable by all: a stranger's file at the name gives none of these to
// ours. It keeps its group too where the system allows it (the writer's own
// groups, or any for root), and with WriteThrough its owner (root may give a
// file to anyone; with Replace the file is always the writer's own: a
// stranger's file at a name in a folder the program fills must not make ours
// theirs). What cannot be kept is made no wider (KeptAccess.h): after the
// write nobody may do more with the file than with the old one. Where the
// group is not kept, its new members may do no more than anyone could, and
// the old group's members, now among the others, no more than the group
// could; where the owner is not kept, the writer, its new owner, keeps what
// it could do, and no group or other may do more than the old owner, now
// among them, could. Where the file system keeps no access control lists
// the permission bits carry the rule alone, the group's from the list's
// group entry (never its mask) where one was read. A new file gets the
// usual permissions (the umask's, or its folder's default list), never
// writable by all either.
//
// commit() is finishWriting() and then replaceTarget(): a caller that puts
// several files in place together writes each to the end first, and renames
// them only once every one is complete.
class TSaveFile : public QFile {
 public:
  // `links` has no default: whether a link at the name is the user's (and is
  // written through) or a stranger's (and is replaced) is every caller's
  // own choice.
  TSaveFile(const QString& path, TLinkAtName links);
  // The file `name` (one name, no folder) of the open folder `folder`: the
  // temporary file is made, looked at, renamed and removed there by the
  // descriptor (which the writer duplicates), never by a path, so a link
  // that someone puts at a folder's name meanwhile takes nothing elsewhere.
  // A link at `name` is replaced (TLinkAtName::Replace). `shownPath` names
  // the file in messages (targetFileName(), writtenFileName()).
  TSaveFile(int folder, const QString& name, const QString& shownPath);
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
  // The name the file was asked for; with TLinkAtName::WriteThrough, commit()
  // replaces the file its links lead to (FileWrittenFor).
  const QString& targetFileName() const { return target_; }
  // The file commit() replaces: targetFileName(), or with WriteThrough the
  // file its links lead to. Known once open() was called (empty before, and
  // when the chain of links does not end).
  const QString& writtenFileName() const { return written_; }

 protected:
  qint64 writeData(const char* data, qint64 size) override;

 private:
  void Discard();
  // Removes the temporary file (when `remove`) and gives up its lock.
  void DropTemporary(bool remove);
  // Finds the file that the write replaces and opens its folder (folder_,
  // name_); false, with the error string set, when it cannot.
  bool FindWrittenFile();
  QString target_;
  TLinkAtName links_;
  QString written_;    // the file commit() replaces, known once open
  // The folder of the file replaced, open while the write is, and its name
  // there: every step of the write goes through these.
  int folder_ = -1;
  bool byFolder_ = false;  // folder_ was given, not opened by path
  QByteArray name_;
  QByteArray temporary_;  // its name in folder_: while open, and once finished until it replaces the target
  // A second descriptor of the temporary file, which holds its lock while
  // the QFile is closed, between finishWriting() and replaceTarget().
  int lock_ = -1;
  bool finished_ = false;
  bool cancelled_ = false;
  bool synced_ = false;
};
