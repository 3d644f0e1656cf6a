#pragma once
// The folders of a publish: the chosen folder, opened once (a link in its
// path is followed: the user chose it), and "olvanta" and every folder below
// it, each opened from its parent without following a link. The checks look
// at names through these folders, and the writes go into the same ones: a
// name changed after the checks (a link put at "olvanta" or at a folder
// below it, a folder renamed away) changes nothing of where the publish
// writes. A folder that is missing when it is checked is made at write time
// (mkdirat) and opened without following a link, so a link put there since
// fails the writes into it rather than leading them elsewhere.

#include <QString>

#include <map>

#include "core/base/OpenFolder.h"

class TTreeCopier;
struct TOpenMapFolder;

class TPublishFolders {
 public:
  // The chosen folder `folder` (without a trailing "/"), opened.
  explicit TPublishFolders(const QString& folder);
  TPublishFolders(const TPublishFolders&) = delete;
  TPublishFolders& operator=(const TPublishFolders&) = delete;

  // The chosen folder's path, ending in "/".
  const QString& Path() const { return path_; }

  // What stands at a folder below the chosen folder, as it was first looked
  // at and opened.
  struct TEntry {
    TOpenFolder Folder;    // open when a folder stood there
    bool Missing = false;  // nothing stood there, or a folder above it is missing
    bool Link = false;     // a symbolic link stood there (never followed)
  };
  // The chosen folder ("") or the folder `relative` below it ("olvanta",
  // "olvanta/icons/set"), looked at and opened the first time it is asked
  // for, the folders above it first.
  const TEntry& Folder(const QString& relative);

  // The map folder "olvanta" as the checks see it, for the twin writer: each
  // folder below it as opened here (none is made).
  TOpenMapFolder MapFolder();

  // For the writes, once the checks passed: the chosen folder, made with
  // the folders above it when it was missing.
  const TOpenFolder& MadeRoot();
  // Gives `copier`, which copies into "olvanta", the folder "olvanta" (made
  // now when it was missing) as its root and every folder below it opened
  // here.
  void GiveTo(TTreeCopier& copier);

 private:
  QString path_;
  std::map<QString, TEntry> entries_;  // "" for the chosen folder
};
