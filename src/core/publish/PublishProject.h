#pragma once
// Publishing the open project into a folder of the user's: one page beside a
// folder "olvanta" that holds the map player, the map movie or picture with
// its map.xml, the module movies, the user's files, the placemark icons in
// use, a copy of the project document switched out of test mode, and the
// script twins of the files the player reads (so the page shows the map when
// it is opened straight from the disk). The document copy is written by the
// program from the document it loaded, made well-formed (XmlWellFormed.h),
// never copied byte for byte: a work document that cannot be loaded is not
// published, and then nothing is: the folder stays as an earlier publish
// left it. Nor is anything published into the work folder or a folder
// inside it. Nothing is removed from the folder but the document tree that
// earlier versions wrote beside the copy and the temporary files that a
// write of the program's left there when it was killed; files of the same
// names are replaced (each through a temporary file, so a failed copy never
// leaves a damaged one, and a symbolic link at a name is replaced, never
// written through). No symbolic link below "olvanta" is followed: a linked
// folder gets none of its files.
//
// The page names the document copy, so the two are of one publish: the
// page, the copy and the copy's twin take their names together, last, and
// only when all three could be written; otherwise the earlier three stay.
//
// The copies are not synced to the disk (they can be made again from the
// work folder); the page, the document copy and the script twins are, each
// before it takes its name.
//
// Names that come from the project document (icon paths) are confined: an
// icon is copied only when it lies inside the work project folder and its
// copy inside the published "olvanta" folder.
//
// No code of the project's own is published: the map player is the
// program's (never the work folder's copy, whatever version the project
// came with), and of the project's files only the kinds the map shows are
// copied, each checked at its place as the player reads it (AllowedFiles.h):
// pictures among the user's files and the icons, the map movie (written anew
// from the region outlines the player takes) or the map picture, map.xml
// (written anew by the program's XML writer), the modules' style sheets.
// Every other file (scripts, pages, server programs, hidden files, anything
// else) is left out and named. So the only scripts of the published
// "olvanta" folder are the program's player and the script twins that
// publishing writes, each holding data only, for exactly the files the
// published document names that this publish wrote (a twin of any other file
// is removed, and only a twin: a file at a twin's name that is no twin
// stays). No name is published twice: a placemark icon that is one of the
// user's pictures is copied with them, and a file whose name (or whose
// twin's name) is that of a file the program publishes itself is left out.
//
// The folder "olvanta" is a folder of the chosen folder, never a link: the
// chosen folder may itself be a link (the user chose it), but a link at
// "olvanta", or at a folder below it, refuses the publish before anything
// is written, so nothing lands where a link from someone else leads.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

#include "core/page/ScriptTwin.h"

struct TMainState;
class TXmlDocument;

// Why a file or folder of the work project was left out of the published folder.
enum class TLeftOutReason {
  NotShown,    // of no kind the map shows (a script, a page, any other file)
  NotItsName,  // named as a kind the map shows, but its content is of no such kind
  Hidden,      // a hidden file (its name begins with ".")
  Folder,      // a folder inside a folder of which only the files are published
  Link,        // a symbolic link, never followed
  Name,        // of a kind the map shows, under a name (or in a folder) a web server may act on
  Taken,       // under the name of a file the program publishes itself (the player, the map, the document copy)
  // A file the published document names (relative to the published
  // "olvanta" folder) that gets no script twin: its twin would take the name
  // of a file the program publishes, or it is larger than a twin is made of.
  TwinTaken,
  TwinTooLarge,
  // A placemark icon the project document names that the project lacks.
  Missing,
};

struct TPublishRequest {
  QString Folder;  // the chosen folder, without a trailing "/"
  // Writes the edits still pending in the window; false when one could not
  // be written (it has shown why) and publishing must stop. Empty: none.
  std::function<bool()> CommitPending;
  QString CannotOpenXmlText = QStringLiteral("Can't open xml file");
};

struct TPublishResult {
  // False when nothing was published: the folder is the work folder or lies
  // inside it, pending edits could not be written, the work document cannot
  // be loaded, or the page, the document copy or its twin cannot be written
  // there, as seen before anything was written (the reason has been shown).
  bool Published = false;
  QString PageName;  // NAME: the page and the document copy are NAME.htm and NAME.xml
  QString PageFile;  // NAME + ".htm"
  // The name the project file gives the page when PageName is another (the
  // parts of it that a web server may act on or the map player would read
  // as something else replaced, or "_" added as its document copy would take
  // a name the program publishes); empty otherwise.
  QString ProjectPageName;
  // The name below "olvanta" that the project's own page name would have
  // taken (PublishedNameTakenBy), when that is why PageName is another.
  QString PageNameTaken;
  // True when PageName is another as the player would read a character of
  // the project's name as something else ("%", "\", a blank at its start).
  bool PageNameMisread = false;
  // Files below Folder ("/" separators) that were written, and those that
  // could not be copied, in the order they were tried.
  QStringList Written;
  QStringList Failed;
  // Why each of Failed could not be, in the system's words ("No space left
  // on device"), in the same order.
  QStringList FailedWhy;
  // Files of the work project folder ("/" separators, relative to it) that
  // are of no kind the map shows at their place and were left out on
  // purpose, and the folders and links of the folders whose files are
  // published (a folder named with a trailing "/").
  QStringList LeftOut;
  // Why each of LeftOut was left out, in the same order.
  QList<TLeftOutReason> LeftOutWhy;
  // The map picture or movie (as the project names it, one of LeftOut) when
  // it was left out: the published page then shows no map. For a movie, why
  // its copy could not be made (in English).
  QString MapLeftOut;
  QString MapLeftOutWhy;

  // Whether the map was published whole: every file written, the map
  // picture or movie among them. The publishing window offers the upload
  // only then.
  bool Complete() const { return Published && Failed.isEmpty() && MapLeftOut.isEmpty(); }
};

// The page name for a publish into `folder`: the project file's name without
// folder and extension, as a file of the published folder may carry it
// (MapFileBaseName: "Europe.var.vuv" gives "Europe_var", "St. Louis.vuv"
// "St. Louis"), with each character that the map player or an address reads
// as something else written as "_" ("%", "\", blanks and controls at its
// start: "Growth 50%.vuv" gives "Growth 50_", " map.vuv" "_map"), and with "_"
// added while its document copy would take a name the program publishes
// (PublishedNameTakenBy: "map.vuv" gives "map_"). The player reads the
// document copy under the name it is written as, from the FlashVars the page
// carries (PlayerFileName); a name it would not is not used. A project never
// saved, or of a name that gives none, is "project" + the smallest N from 1
// for which folder/projectN.htm does not exist.
QString PublishPageName(const QString& projectFileName, const QString& folder);
// The file of the map that the program publishes in the folder "olvanta"
// (the map player's files, map.xml and its twin) whose name the document
// copy of the page `pageName` (pageName + ".xml") or that copy's twin would
// take as the player reads them (PlayerFileName: " map" and "m%61p" take
// map.xml), names compared without regard to letter case, as many web
// servers and FTP hosts compare them; empty when they take none.
QString PublishedNameTakenBy(const QString& pageName);

// The distinct icon paths of the placemarks (`pointtype` values), in
// document order; placemarks without one are skipped.
QStringList PlacemarkIconPaths(const TXmlDocument& doc);

// Copies every file of `source` matching the wildcard `mask` (any letter
// case, hidden files too; folders, symbolic links and special files are left
// out) into
// `target`, replacing files of the same names. Appends the path of each copy
// to `written`, or to `failed` when it could not be made.
void CopyFilesOneLevel(const QString& source, const QString& mask, const QString& target,
                       QStringList& written, QStringList& failed);

// True when `folder` is empty, or when the user answers OK to `question`
// (the "not empty" text with "%s" for the line break).
bool ConfirmPublishFolder(const QString& folder, const QString& question);

// True when `folder` is the work folder (WorkDir) or lies inside it, or its
// "olvanta" folder, which publishing writes, does: links and relative parts
// resolved as far as the folders exist.
bool IsInWorkFolder(const QString& folder);
// The message that refuses to publish into `folder`, the work folder or a
// folder inside it.
QString WorkFolderRefusalText(const QString& folder);

// Writes again, right before a browser opens the published page `pageFile`
// of `folder` from the disk, the twins that its publish wrote: of the
// document copy and of each file the document names that the publish wrote
// (`written`, TPublishResult::Written), each only when it no longer holds
// its file's bytes; a file that is not among them, a stranger's left in the
// folder among them, gets none. Only twins go from a twin's name there.
TScriptTwins RewritePublishedTwins(const QString& folder, const QString& pageFile, const QStringList& written);

// What the publishing window says of the page's name when it is not the
// project's: under which name the page was published instead, and why.
// Empty when the page has the project's name.
QString PageNameNote(const TPublishResult& result);

// What the publishing window lists beside the files to upload as not in the
// published folder: each file that could not be written with the reason,
// then each file and folder left out with the reason (the map picture or
// movie with what to do about it), one a line; a file left out whose name
// the folder holds from the program (a script twin it writes) is not
// listed. The page's name is no such file: PageNameNote() tells of it.
QStringList NotPublishedLines(const TPublishResult& result);

// The message of a publish whose files could not all be written: how many
// failed and the system's reason (the one most of them failed for), with
// every such file and its reason in `Details`. Empty when none failed.
struct TPublishFailureMessage {
  QString Text;
  QString Details;
};
TPublishFailureMessage PublishFailureMessage(const TPublishResult& result);

// Commits the pending edits, then writes the published folder for the state's
// open project: player, map and map.xml, modules, then the user's files on a
// thread of their own while the icons, the document copy (test mode off, the
// startup zoom preview on) and its twin are written, then the twins of the
// files the document names that this publish wrote, and last the page, which
// takes its name with the document copy and its twin. Refuses, with a
// message and before anything is written, the work folder, a work document
// that cannot be loaded, a map file the project lacks or that has the name
// of a file of the player, and a folder where any name the publish writes
// or removes cannot be: a symbolic link stands at "olvanta" or at a folder
// below it (what a link leads to is never written), a folder stands at a
// file's name or a file at a folder's, a file or folder may not be written,
// an entry may not be replaced or removed (a folder we may not write, a
// sticky folder where neither the folder nor the file is ours, an
// append-only or immutable file or folder), or a name is longer than the
// file system holds. A placemark icon the project lacks is left out.
TPublishResult PublishProject(TMainState& state, const TPublishRequest& request);
