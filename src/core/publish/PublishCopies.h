#pragma once
// The copies of a publish: what it writes below the published "olvanta"
// folder from the program folder and the work project (the player, the map
// movie or picture and map.xml, the modules, the user's pictures and the
// placemark icons), each file of the project checked as the player reads it
// (AllowedFiles.h) and each left out named with why, and the lists of what
// was written and what failed, in the order the copies were made.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

#include "core/base/FolderOps.h"
#include "core/page/AllowedFiles.h"
#include "core/publish/PublishResult.h"

struct TMainState;
class TNameSet;

// Why a file at `name` (a path, "/" separated) was not taken as `kind`
// (CheckMapFile refused it or IsMapFilePath its name). `file`, the file
// opened for reading (or -1), tells a file of the kind under a name no such
// file may carry ("shell.php.png", "x.php/pin.png") from one of no kind the
// map shows.
TLeftOutReason WhyLeftOut(TMapFileKind kind, const QString& name, int file = -1);

// The published "olvanta" folder, with the paths below the chosen folder of
// each file written or failed, in the order they were tried, and the files
// of the work project left out.
struct TPublishCopies {
  explicit TPublishCopies(const QString& base) : Into(base) {}
  TTreeCopier Into;
  QStringList Written, Failed, FailedWhy, LeftOut;
  QList<TLeftOutReason> LeftOutWhy;
  // The file each copy of Written below "olvanta" is (its path below it):
  // what a twin is made of is the file the publish wrote, never another put
  // at its name since.
  QHash<QString, TFileId> Made;

  // Copies into the folders that `other` copies into: its root and `folder`
  // ("files"), as opened or made there.
  void UseFoldersOf(TTreeCopier& other, const QString& folder);

  // Notes `relative` (below "olvanta") as written, or as failed for
  // `reason` (by default the copier's).
  void Note(bool ok, const QString& relative, const QString& reason = QString());
  void Leave(const QString& relative, TLeftOutReason why);
  // Copies one file (none when `from` is empty) to `relative` below "olvanta".
  void Copy(const QString& from, const QString& relative);
  // The files of a folder of the work project to copy as of `kind`
  // (AllowedFiles.h) into `relative`, listed; every folder, link and special
  // file in it stays behind and is named here. The copy is made by Work and
  // taken in by TakeFolder.
  std::unique_ptr<TTreeCopier::TFolderCopy> ListFolder(const QString& source, const QString& relative);
  // What the copy of a folder of `kind` takes: a file of that kind (0), or
  // why one is left out (a TLeftOutReason + 1). Called on any thread.
  static TTreeCopier::TFolderCopy::TAdmit Admit(TMapFileKind kind);
  // Takes in the results of the copy of a folder, once it is made: every
  // file not of its kind stays behind and is named.
  void TakeFolder(TTreeCopier::TFolderCopy& copy, const QString& relative);
  // Writes the copy of the file `from` that the allow-list took (`copy`) to
  // `relative`: its own bytes where it was written anew, else the file. Bytes
  // go the way of every copy (unsynced, never through a link).
  void Put(const QString& from, const TMapFileCopy& copy, const QString& relative);
  // Takes in the lists of `other`, a copy made beside this one, at the
  // places `at` (the sizes of this one's lists when `other` began).
  struct TMark {
    qsizetype written, failed, leftOut;
  };
  TMark Mark() const { return {Written.size(), Failed.size(), LeftOut.size()}; }
  void Join(const TPublishCopies& other, const TMark& at);
};

// The files of the work project that the published page needs to know
// before they are copied: the map movie or picture and map.xml, each checked
// (and the movie written anew) once.
struct TMapToPublish {
  QString MapFrom;  // the work project's map file; empty when it lies outside
  QString MapName;  // its name in the published folder
  bool MapThere = false;  // MapFrom is a file
  TMapFileCopy Map;
  QString MapXmlFrom;
  bool MapXmlThere = false;
  TMapFileCopy MapXml;
};

// The map movie is read as a movie, any other map file as a picture, as the player reads them.
TMapFileKind MapFileKind(const QString& name);
// The map files of the state's open project, checked.
TMapToPublish CheckMapFiles(const TMainState& state);

// The player: the program's, every file of it from the program folder and
// the base file joined from the program's parts. The work folder's copies
// are not what is published, whatever the project carried; nor is any other
// script of the project's.
void CopyPlayer(TPublishCopies& copies);
// Writes the map movie as the player draws it, or the map picture, and
// map.xml, which the player reads the map's own size from. A map file of
// neither kind stays behind; the page then shows no map, and the publish is
// not complete.
void CopyMapFiles(const TMainState& state, const TMapToPublish& map, TPublishCopies& copies, TPublishResult& result);
// Copies the modules listed in `list` (by `modules`), their names joining
// `copies` where they are copied.
void CopyModules(TPublishCopies& modules, TTreeCopier::TFolderCopy& list, TPublishCopies& copies);
// Copies the placemark icons `icons` (PlacemarkIconPaths) of the work
// project. An icon among the user's pictures (`pictures`) is published with
// them; one under a name the program publishes itself (`taken`), and one the
// project lacks, is left out.
void CopyPlacemarkIcons(const QStringList& icons, const QSet<QString>& pictures, const TNameSet& taken,
                        TPublishCopies& copies);
// Earlier versions of the program wrote, beside the document copy `name`,
// the tree their player read in its place (`name` + ".json"). Nothing reads
// it now; it is removed, so that nothing can take an older document from
// it. A folder of that name is not ours and stays.
void RemoveOldDocumentTree(const QString& name, TPublishCopies& copies);

// Copies every file of `source` matching the wildcard `mask` (any letter
// case, hidden files too; folders, symbolic links and special files are left
// out) into
// `target`, replacing files of the same names. Appends the path of each copy
// to `written`, or to `failed` when it could not be made.
void CopyFilesOneLevel(const QString& source, const QString& mask, const QString& target,
                       QStringList& written, QStringList& failed);
