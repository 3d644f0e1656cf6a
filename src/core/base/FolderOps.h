#pragma once
// Folder trees of the work folder, the install folder and the program folder:
// finding, listing and copying. Symbolic links are never followed: a link
// found in a tree is neither listed nor copied. (Emptying a folder and asking
// whether it is empty are ClearFolder and IsFolderEmpty, core/ClearFolder.h.)

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "core/base/OpenFolder.h"

// The permissions a folder is made with (the umask takes its share): never
// writable by others, whatever the umask. In a folder that carries the
// setgid bit the system adds it, as such a folder asks.
constexpr unsigned kNewFolderMode = 0775;

// `folder` + the name of the first entry matching the wildcard `pattern`
// ("project.xml", "*.swf"), compared without letter case, an exact match of
// the name preferred; empty when nothing matches. `folder` ends in "/".
QString FindFileInFolder(const QString& folder, const QString& pattern);

// Makes the folder `path` with the folders above it that are missing, each
// as kNewFolderMode says; true when a folder stands there then (links in
// the path are followed: the path is the caller's).
bool MakeFolderPath(const QString& path);

// Appends the entries below `folder` to `list` in name order: files as full
// paths, folders as full paths with a trailing "/" followed, when `recurse`
// is set, by their own entries.
void ListFolderTree(const QString& folder, QStringList& list, bool recurse);

// Copies every file below `source` to the same place below `target`, creating
// folders (as kNewFolderMode says) and replacing files of the same name;
// files only `target` has stay. A file that cannot be copied is skipped. Returns false when any was. A file
// for which `skip` is true (given its path relative to `source`, "/"
// separated) is left out on purpose: neither copied nor a failure.
bool CopyFolderTree(const QString& source, const QString& target,
                    const std::function<bool(const QString& relative)>& skip = {});

// CopyFolderTree without waiting for the disk, for a scratch copy that is
// made again when lost (a project being opened): each file written as
// CopyFileUnsynced writes it, whole or not at all, replacing a link at its
// name rather than writing through it. A link in `target` where a folder
// should be is not followed: nothing is copied into it, which counts as a
// failure. Links and special files in `source` are neither followed nor
// copied.
bool CopyFolderTreeUnsynced(const QString& source, const QString& target);

// Copies one file, replacing `to` through a temporary file and a rename.
bool CopyFileReplacing(const QString& from, const QString& to);
// The same without waiting for the disk: for copies that can be made again
// from files that stay where they are (a published folder). A failed copy
// still leaves `to` as it was and no temporary file. A new file is written
// unnamed and linked in under its name when complete, where the file system
// allows; otherwise, and for a file replaced, the temporary file has the
// program's temporary name (SaveFile.h). The kernel copies the data where it
// can. A read-only or missing source, a read-only `to` or a folder in its
// place fail; a replaced file keeps its permissions; a symbolic link at `to`
// is replaced, never written through.
bool CopyFileUnsynced(const QString& from, const QString& to);
// Writes `bytes` to `path` the way CopyFileUnsynced copies a file. False,
// with the system's reason in `error` when given, when it could not.
bool WriteFileUnsynced(const QString& path, const QByteArray& bytes, QString* error = nullptr);

// Copies into one folder tree (a published folder) by names relative to its
// root. Each folder is opened once and its entries are listed once (a folder
// made here is known to be empty); files are made and linked in relative to
// the open folders, the way CopyFileUnsynced makes them. Folders are made as
// kNewFolderMode says; those already there keep their permissions. No
// symbolic link below the root is followed: a link where a folder should be
// fails every copy into it, a link where a file should be is replaced by the
// copy. Folders opened before (and looked at by a check) may be handed to
// it (UseFolder): it then writes into those, never into a folder put at
// their names since.
class TTreeCopier {
 public:
  // The folder `root`, made with its parents when missing (links in its own
  // path are followed), unless UseFolder gives it.
  explicit TTreeCopier(const QString& root);
  ~TTreeCopier();
  TTreeCopier(const TTreeCopier&) = delete;
  TTreeCopier& operator=(const TTreeCopier&) = delete;

  // The root, ending in "/".
  QString Path() const { return rootPath_ + QLatin1Char('/'); }
  // Makes the folder `relative` ("a/b", "" for the root) with the folders
  // above it; false when one is no folder or cannot be made.
  bool MakeFolder(const QString& relative);
  // Copies the file `from` to `relative` ("a/b/c.png"), making its folders.
  // False for a name that would leave the root, a source that is no regular
  // file, or a copy that could not be made.
  bool CopyFile(const QString& from, const QString& relative);
  // The same for a source already open for reading (left open).
  bool CopyOpenFile(int from, const QString& relative);
  // Writes `bytes` to `relative` as a copy is written.
  bool WriteFile(const QByteArray& bytes, const QString& relative);
  // What CopyFolderFiles passes by without copying.
  enum class TPassedEntry { Folder, Link, Other };
  // Copies every regular file of the folder `source` whose name matches the
  // wildcard `mask` (any letter case, hidden files too; folders, links and
  // special files are left out) into the folder `relative`, in name order.
  // Appends `relative` + "/" + name of each to `copied` or `failed`. A name
  // for which `skip` is true is neither copied nor listed, nor is a file for
  // which `admit`, given its name and the file opened for reading, is false.
  // Each other entry whose name matches is given to `passed`, first, in name
  // order.
  void CopyFolderFiles(const QString& source, const QString& mask, const QString& relative, QStringList& copied,
                       QStringList& failed, const std::function<bool(const QString& name)>& skip = {},
                       const std::function<bool(const QString& name, int from)>& admit = {},
                       const std::function<void(const QString& name, TPassedEntry what)>& passed = {});
  // Why the copy to `relative` (or the folder `relative`) failed, in the
  // system's words ("No space left on device"); empty when it did not.
  QString FailureOf(const QString& relative) const;

  // Copies into `folder` (a descriptor of its own is kept) as the folder
  // `relative` ("" for the root, "a/b"), from now on, rather than opening
  // or making a folder by that name. A folder that is not open (a link was
  // at its name) fails every copy into it with its error. Give a folder
  // before the folders below it, and before any copy into it.
  void UseFolder(const QString& relative, const TOpenFolder& folder);
  // The folder `relative` ("" for the root) as the copies use it, opened
  // anew from the one they use (a descriptor of its own); with `make` made
  // as a copy into it makes it, else only one it has opened or was given
  // (not open otherwise, ENOENT).
  TOpenFolder OpenFolder(const QString& relative, bool make = true);
  // The file the copier wrote at `relative` (its latest copy there); none
  // when it wrote none there.
  std::optional<TFileId> Written(const QString& relative) const;

  // CopyFolderFiles made by several threads at once. Made on one thread,
  // it lists the folder (calling `passed` there); then each thread calls
  // Work, which copies the files not yet taken, and once all have returned
  // Finish gives the results on one thread, in name order, as
  // CopyFolderFiles does. Nothing is written before the first Work: a
  // listing may be made before it is known that anything may be written.
  // The copier is not used otherwise from its making to Finish.
  class TFolderCopy;

 private:
  struct TFolder;
  // The open folder `relative`, made when missing (with `make`; else null
  // with ENOENT when none is open); null, with the system's `error`, when
  // it cannot be.
  TFolder* Folder(const QString& relative, int& error, bool make = true);
  // Writes the file `relative` by `write` (given its folder and its name
  // there, giving 0 or the errno it failed with), making its folders.
  bool WriteInto(const QString& relative, const std::function<int(TFolder&, const QByteArray& name)>& write);
  // Records why the copy to `relative` failed; false.
  bool Fail(const QString& relative, int error);
  // Notes the file `id` written at `relative`.
  void NoteWritten(const QString& relative, const TFileId& id);
  QString rootPath_;
  std::unique_ptr<TFolder> root_;  // opened at the first copy
  QHash<QString, QString> failures_;  // relative path -> reason
  std::map<QString, TOpenFolder> given_;  // relative path -> the folder UseFolder gave
  QHash<QString, TFileId> written_;    // relative path -> the file written there
};

class TTreeCopier::TFolderCopy {
 public:
  // What `admit` says of a file, given its name and the file opened for
  // reading: 0 copies it; any other value leaves it out, and Finish gives
  // that value back with its name.
  using TAdmit = std::function<int(const QString& name, int from)>;
  // Lists the files of `source` to copy into `relative` of `into` (the
  // arguments as CopyFolderFiles takes them).
  TFolderCopy(TTreeCopier& into, const QString& source, const QString& mask, const QString& relative,
              const std::function<bool(const QString& name)>& skip = {},
              const std::function<void(const QString& name, TPassedEntry what)>& passed = {});
  ~TFolderCopy();
  TFolderCopy(const TFolderCopy&) = delete;
  TFolderCopy& operator=(const TFolderCopy&) = delete;

  // The names of the files listed to copy, in name order.
  QStringList Names() const;
  // Copies the files not yet taken, the first of them each time, or with
  // `fromEnd` the last (two threads in one folder then meet in the middle
  // rather than take its files in turn), until none is left. `admit` (when
  // given) is called on the calling thread.
  void Work(const TAdmit& admit = {}, bool fromEnd = false);
  // Appends `relative` + "/" + name of each file copied to `copied`, of each
  // that could not be to `failed`, and gives each left out by `admit` to
  // `refused` with what `admit` said, in name order.
  void Finish(QStringList& copied, QStringList& failed,
              const std::function<void(const QString& name, int verdict)>& refused = {});

 private:
  struct TState;
  std::unique_ptr<TState> state_;
};

// Puts the folder `staged` in the place of `target` by renames on one file
// system. A `target` that exists changes places with `staged` (in one step
// where the file system can), so `staged` then holds the old folder and the
// same call again undoes the swap; a `target` that did not exist is undone by
// the call with the two swapped. False, with both as they were, when a rename
// fails or `target` is not a folder.
bool SwapFolderInto(const QString& staged, const QString& target);
