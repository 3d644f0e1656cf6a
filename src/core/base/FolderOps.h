#pragma once
// Folder trees of the work folder, the install folder and the program folder:
// finding, listing and copying. Symbolic links are never followed: a link
// found in a tree is neither listed nor copied. (Emptying a folder and asking
// whether it is empty are ClearFolder and IsFolderEmpty, core/ClearFolder.h.)

#include <QString>
#include <QStringList>

// `folder` + the name of the first entry matching the wildcard `pattern`
// ("project.xml", "*.swf"), compared without letter case, an exact match of
// the name preferred; empty when nothing matches. `folder` ends in "/".
QString FindFileInFolder(const QString& folder, const QString& pattern);

// Appends the entries below `folder` to `list` in name order: files as full
// paths, folders as full paths with a trailing "/" followed, when `recurse`
// is set, by their own entries.
void ListFolderTree(const QString& folder, QStringList& list, bool recurse);

// Copies every file below `source` to the same place below `target`, creating
// folders and replacing files of the same name; files only `target` has stay.
// A file that cannot be copied is skipped. Returns false when any was.
bool CopyFolderTree(const QString& source, const QString& target);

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

// Puts the folder `staged` in the place of `target` by renames on one file
// system. A `target` that exists changes places with `staged` (in one step
// where the file system can), so `staged` then holds the old folder and the
// same call again undoes the swap; a `target` that did not exist is undone by
// the call with the two swapped. False, with both as they were, when a rename
// fails or `target` is not a folder.
bool SwapFolderInto(const QString& staged, const QString& target);
