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
// is written, so nothing lands where a link from someone else leads. The
// chosen folder is opened once and the folders below it from it, never
// through a link (PublishFolders.h): the checks look through those folders
// and every file is made, renamed and removed in them, so a name changed
// after the checks leads no write elsewhere. Each twin is made from the
// file the publish wrote, read through the folder it wrote it in.
//
// The publish is a short list of steps; each job has a file of its own: the
// page's name (PublishPageName.h), the plan of the names it writes
// (PublishPlan.h), the checks before anything is written (PublishChecks.h),
// the copies (PublishCopies.h) and the pictures' thread (PublishPictures.h),
// the script twins (PublishTwins.h), the page with its document
// (PublishPageSet.h), and what the window says of it (PublishTexts.h).

#include <QString>

#include "core/publish/PublishCopies.h"
#include "core/publish/PublishPageName.h"
#include "core/publish/PublishPlan.h"
#include "core/publish/PublishResult.h"
#include "core/publish/PublishTexts.h"
#include "core/publish/PublishTwins.h"

struct TMainState;

// True when `folder` is empty, or when the user answers OK to `question`
// (the "not empty" text with "%s" for the line break).
bool ConfirmPublishFolder(const QString& folder, const QString& question);

// True when `folder` is the work folder (WorkDir) or lies inside it, or its
// "olvanta" folder, which publishing writes, does: links and relative parts
// resolved as far as the folders exist.
bool IsInWorkFolder(const QString& folder);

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
