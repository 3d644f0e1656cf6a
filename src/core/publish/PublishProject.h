#pragma once
// Publishing the open project into a folder of the user's: one page beside a
// folder "olvanta" that holds the map player, the map movie or picture with
// its map.xml, the module movies, the user's files, the placemark icons in
// use, a copy of the project document switched out of test mode, and the
// script twins of the files the player reads (so the page shows the map when
// it is opened straight from the disk). The document copy is written by the
// program from the document it loaded, made well-formed (XmlWellFormed.h),
// never copied byte for byte: a work document that cannot be loaded is not
// published. Nothing is removed from the folder but the document tree that
// earlier versions wrote beside the copy; files of the same names are
// replaced (each through a temporary file, so a failed copy never leaves a
// damaged one). No symbolic
// link below "olvanta" is followed: a linked folder gets none of its files.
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
// published document names (a twin of a file that is not there is removed).

#include <QString>
#include <QStringList>

#include <functional>

struct TMainState;
class TXmlDocument;

struct TPublishRequest {
  QString Folder;  // the chosen folder, without a trailing "/"
  // Writes the edits still pending in the window; false when one could not
  // be written (it has shown why) and publishing must stop. Empty: none.
  std::function<bool()> CommitPending;
  QString CannotOpenXmlText = QStringLiteral("Can't open xml file");
};

struct TPublishResult {
  // False when nothing was published: pending edits could not be written or
  // the page could not be (the reason has been shown).
  bool Published = false;
  QString PageName;  // NAME: the page and the document copy are NAME.htm and NAME.xml
  QString PageFile;  // NAME + ".htm"
  // Files below Folder ("/" separators) that were written, and those that
  // could not be copied, in the order they were tried.
  QStringList Written;
  QStringList Failed;
  // Files of the work project folder ("/" separators, relative to it) that
  // are of no kind the map shows at their place and were left out on purpose.
  QStringList LeftOut;
};

// The page name for a publish into `folder`: the project file's name without
// folder and extension, or for a project never saved "project" + the smallest
// N from 1 for which folder/projectN.htm does not exist.
QString PublishPageName(const QString& projectFileName, const QString& folder);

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

// Commits the pending edits, then writes the published folder for the state's
// open project (steps in the order the page expects them: player, page, map
// and map.xml, modules, files, icons, document copy with test mode off and the
// startup zoom preview on, script twins).
TPublishResult PublishProject(TMainState& state, const TPublishRequest& request);
