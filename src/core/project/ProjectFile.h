#pragma once
// The project file (*.vuv): a zip archive of the whole work folder, paths
// relative to it ("olvanta.htm", "olvanta/project.xml", ...), deflated at
// level 3 (files that do not deflate, such as pictures, stored as they are),
// folders stored as entries of their own.
//
// Saving writes a temporary archive beside the project file and renames it over
// the file only when complete. Opening checks and unpacks the archive into a
// staging folder in the install folder, converts a project of the older
// layout there, checks the project document, puts the program's own map
// player in place of the one the project carried, and only then puts the
// result in place of the work folder's content. A failure leaves the project
// file (on save) or the work folder (on open) exactly as it was.
//
// An archive is opened only when what it unpacks to fits: at most
// kZipMaxUnpackedSize (2 GiB, ZipArchive.h), and no more than the disk of the
// work folder has free, with a margin; the refusal says both sizes.

#include <QString>

#include "core/base/ClearFolder.h"
#include "core/base/FolderOps.h"
#include "core/base/UiSeam.h"
#include "core/localization/Trans.h"
#include "platform/base/ZipArchive.h"

// The texts these operations show, English by default. The main window passes
// its localized copies.
struct TProjectFileTexts {
  QString ErrorOpening = QStringLiteral("Error in opening project file!");
  QString ErrorSaving = QStringLiteral("Error in saving project file!");
  QString FileMissing = QStringLiteral("Project File doesn't exist!");
  QString ErrorFormat = QStringLiteral("Error: %s%s");  // CR LF, then the reason
  // Below ErrorOpening for an archive refused for its size. %s: what it
  // unpacks to, then the largest a project may be.
  QString TooLarge = QStringLiteral("The project unpacks to %s, more than the %s a project may take.");
  // %s: what it unpacks to, the bytes free, the folder.
  QString NoSpace = QStringLiteral("The project unpacks to %s, but only %s is free on the disk of %s.");
  // Below ErrorSaving for a write the system refused. %s: the file the save
  // went to (where a link at the project file's name leads), the system's
  // reason.
  QString NotWritten = LocalText(TMsg::SaveFileNotWritten);
  // Below ErrorSaving for a file of the work folder that cannot be read.
  // %s: the file, the system's reason.
  QString NotRead = LocalText(TMsg::SaveFileNotRead);
  // Below ErrorSaving for a work folder whose document the archive would
  // leave out: a link at its name (leading anywhere or nowhere) or at its
  // folder's, or a folder or other entry that is no file. %s: the
  // document, the project file.
  QString DocumentIsLink = LocalText(TMsg::SaveDocumentIsLink);
  QString DocumentNotAFile = LocalText(TMsg::SaveDocumentNotAFile);
};

// --- File services that show their own message --------------------------------

// Zips the tree below `folder` into `zipFile` (level outside 0 to 9: 3). On
// failure shows ErrorSaving (information box; a write the system refused
// below it, with the file it went to) and returns false; an existing
// `zipFile` is then unchanged.
bool ZipFolder(const QString& folder, const QString& zipFile, int level, const TZipProgress& progress = {},
               const TProjectFileTexts& texts = {});
// Unpacks `zipFile` into `folder`, replacing files of the same name. A refused
// or damaged archive shows ErrorOpening, writes nothing and returns false.
bool ExtractZipFile(const QString& zipFile, const QString& folder, const TZipProgress& progress = {},
                    const TProjectFileTexts& texts = {});
// ExtractZipFile when something stands at `projectFile` (a named pipe, a
// device or a folder is refused there); otherwise shows FileMissing.
bool UnzipProject(const QString& projectFile, const QString& folder, const TZipProgress& progress = {},
                  const TProjectFileTexts& texts = {});

// --- Save and open --------------------------------------------------------------

// The file a project chosen as `path` is saved to: `path` itself when its name
// ends in ".vuv" in any letter case, otherwise `path` + ".vuv".
QString ProjectFileNameFor(const QString& path);

// The folder the Save As dialog opens in: `savePath` (the default save folder
// of the preferences) when it is set and exists; otherwise the user's
// documents folder, as the desktop names it, when it exists, else the home
// folder. Never empty: with no folder the file dialog opens in the one it
// showed last, which may be the folder last published to, and a project
// saved there would be uploaded with the site.
QString SaveAsStartFolder(const QString& savePath);

// The folder the Open dialog opens in: `openPath` (the default open folder of
// the preferences) when it is set and exists; else `lastOpened`, the folder
// of the project last chosen in that dialog in this session, while it exists;
// else where Save As opens. Never empty, for the reason given above: the
// folder a file dialog showed last is often the one just published to, which
// holds no project.
QString OpenStartFolder(const QString& openPath, const QString& lastOpened, const QString& savePath);

struct TProjectFileResult {
  bool Ok = false;
  bool Cancelled = false;  // stopped through the progress callback; nothing to show
  // The box to show (OK button); empty when there is nothing to show.
  QString Message;
  TMsgDlgType MessageType = TMsgDlgType::mtInformation;
  QString Detail;  // the English reason of a failure, for diagnostics

  QString ProjectFile;     // the file written (save) or read (open)
  QString ProjectXmlPath;  // open: the work copy of project.xml
  QString MapXmlPath;      // open: the work copy of map.xml, empty when missing
  bool Converted = false;  // open: the project had the older layout
};

// Saves the work folder into the project file ProjectFileNameFor(projectFile).
// Temporary files that killed writes left in the work folder are removed and
// never packed; those of the project file beside it go once it is saved.
// On success the caller adds result.ProjectFile to the recent projects and
// clears Modified. On failure the old project file is byte for byte unchanged,
// no temporary file is left, and the caller shows result.Message and keeps
// Modified set and the recent list as they are; a write the system refused
// is named there with the file it went to (NotWritten), a file of the work
// folder that cannot be read with its reason (NotRead). A work folder
// without "olvanta/project.xml" is not saved, nor one whose document the
// archive would leave out: for a link on the way to it (DocumentIsLink), or
// for not being a file (DocumentNotAFile). A link at the project file's
// name, or on its way, that another user made is not written through
// (SaveFile.h): the save is refused, naming the link and its owner.
// The temporary files of killed saves beside the file written are removed
// once it is saved, but not those of saves still running (AtomicFile.h).
TProjectFileResult SaveProjectFile(const QString& workDir, const QString& projectFile,
                                   const TZipProgress& progress = {}, const TProjectFileTexts& texts = {});

// Whether saving the project as `path` (ProjectFileNameFor) replaces a file
// that is there, which Save As asks about first: the file at that name, or
// where the links the save follows lead from there. False when nothing is
// there to replace, or when the save would refuse a link on the way.
bool SaveReplacesAFile(const QString& path);

// Opens `projectFile` into `workDir`, staging in `installDir` (emptied first
// with ClearFolder, as opening always did). The program's icon library of
// `appDir` (when empty: of the program folder, the installed icons first and
// the user's over them) is laid over the project's "olvanta/icons/" and
// "olvanta/files/" is created. The project's own code never stays: the map
// player's files are the program's (of `appDir` + "Files/", when empty of
// FilesDir; ReplaceMapPlayer, the separate base parts of an earlier player
// removed), and the project's preview page "olvanta.htm" is left out, as the
// editor writes its own from the program's layout. Every other file is kept
// as the archive holds it. On success the work folder holds the project and
// the result names its documents; the caller loads it into the editor, writes
// the preview page and adds result.ProjectFile to the recent projects. On
// failure (missing, damaged, refused, too large, not a project, or the
// program's player cannot be put in) the work folder is untouched and the
// caller shows result.Message; for a name that holds no regular file (a
// named pipe, a device, a folder) it says what is there, below ErrorOpening,
// and nothing is read from it. `limits` are the archive's (tests pass
// smaller ones, or the free space of a disk).
TProjectFileResult OpenProjectFile(const QString& projectFile, const QString& workDir,
                                   const QString& installDir, const TZipProgress& progress = {},
                                   const TProjectFileTexts& texts = {}, const QString& appDir = QString(),
                                   const TZipLimits& limits = {});

// Shows result.Message, when there is one, in a box of result.MessageType.
void ShowProjectFileMessage(const TProjectFileResult& result);
