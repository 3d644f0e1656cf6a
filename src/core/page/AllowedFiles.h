#pragma once
// The files a map folder takes from elsewhere: what publishing copies from
// the work project into the published folder (and so onto the user's web
// site), what a template package installs into the program folder, and what
// Update Map copies from the program folder into the project. Only the kinds
// of file the map shows are taken, each checked as the map player reads it,
// whatever its name promises; everything else stays behind and is named by
// the caller: scripts, pages, server programs, files of the web server
// (".htaccess"), hidden files, and files of any kind not listed here.
//
// - Pictures: GIF, JPEG and PNG, told by their first bytes, under a
//   picture's name: ".gif", ".jpg", ".jpeg", ".png", or ".swf", the name the
//   placemark icons of this program carry. A hidden name, a name with ";" or
//   ":" in it, and a name with an inner part that a web server might act on
//   is no picture's: Apache applies every suffix of a name, not only the
//   last ("a.var.gif" goes through its type-map handler, "shell.php.png"
//   may run), so of the parts between the first dot and the suffix only
//   those that cannot be a suffix are taken: digits ("photo.2024.05.png"),
//   one letter and digits ("map.v2.png"), and parts that hold a space
//   ("St. Louis.png").
// - The map movie: an SVG of the regions' outlines, named ".swf". Its copy is
//   written anew from what the player takes of it, read as the player reads
//   it (the browser's XML parser, entities of its document type expanded,
//   elements known by their local names): the map's size from the root's
//   view box and, of each "path" child of the root, its region id, its
//   outline and a fill that is a colour; a path whose outline the player
//   would not draw is left out as the player leaves it out. A movie that
//   browsers do not read alike (one whose document type declares attribute
//   lists, entities within entities, parameter or external entities) or do
//   not read at all is not taken, and so left out, with the reason.
// - A module: the module's style sheet, named ".swf": UTF-8 text without "<"
//   and without control characters but tabs, line breaks and form feeds.
//   The player keeps only the parts of a style that may be kept.
// - map.xml: a template's map file (root "mapdata"), written anew by the
//   program's XML writer and made well-formed as the published project
//   document is (XmlWellFormed.h): no declaration, document type,
//   processing instruction or comment is carried over, and nothing of a
//   namespace (a prefixed element goes with what is inside it).
//
// A folder below a map folder (a template's "files/2024") is named by the
// same rules as a file, without a suffix of its kind, every part after its
// first dot looked at: IIS ran every file in a folder "x.asp" as a script.
//
// None of these copies is a page that runs script when a browser opens it,
// whether the web server names its type by its suffix or sends none and the
// browser guesses it from the first bytes: pictures start as pictures, the
// written SVG and map.xml hold nothing that runs, a module holds no "<".

#include <QByteArray>
#include <QString>

#include <functional>

enum class TMapFileKind {
  Picture,
  MapMovie,
  Module,
  MapXml,
};

// A file as the allow-list takes it.
struct TMapFileCopy {
  bool Allowed = false;
  // True when the copy is written from Bytes (the map movie, map.xml);
  // otherwise an allowed file is copied as it stands.
  bool Rewritten = false;
  QByteArray Bytes;
  // Why a map movie is not taken (in English, for a detail of the message
  // that names it); empty otherwise.
  QString Why;
};

// The largest map movie, module or map.xml that is read for its check.
constexpr qint64 kLargestCheckedMapFile = qint64(64) * 1024 * 1024;

// Whether `name` (a file name, or a path with "/" separators whose last part
// counts) is a name a file of `kind` may carry: not hidden, no ";", ":" or
// control character, no inner part a server might act on (above), and the
// suffix of its kind (any ASCII letter case).
bool IsMapFileName(TMapFileKind kind, const QString& name);
// Whether `name` is a name a folder below a map folder may carry: as a
// file's, with every part after its first dot one no server acts on.
bool IsMapFolderName(const QString& name);
// Whether `relative`, a path below a map folder with "/" separators, names
// a file of `kind` in folders whose names IsMapFolderName takes.
bool IsMapFilePath(TMapFileKind kind, const QString& relative);
// `base`, a file's name without its suffix (or a folder's name), as a file
// below a map folder may carry it: unchanged when IsMapFolderName takes it,
// else with each ".", ";", ":" and control character as "_" ("my.holiday"
// becomes "my_holiday", ".hidden" "_hidden"); an empty name stays empty.
// The pictures taken into a project and the published page are named so.
QString MapFileBaseName(const QString& base);
// Whether `head`, the first bytes of a file, begins a GIF, JPEG or PNG picture.
bool IsPictureContent(const QByteArray& head);
// The copy of the map movie `movie` as the player takes it; a null text when
// `movie` is no SVG (root "svg") that the program reads alike with the
// player, and then the reason in `why` (when given).
QByteArray MapMovieCopy(const QByteArray& movie, QString* why = nullptr);
// Whether `text` is a module's style sheet as described above.
bool IsModuleStyleSheet(const QByteArray& text);
// The copy of a template's map file `xml`; a null text when it is no map file.
QByteArray MapXmlCopy(const QByteArray& xml);

// What a file of `kind` named `name` with the content of the open file
// `file` is taken as (read from its start, whatever its position; left open).
TMapFileCopy CheckMapFile(TMapFileKind kind, const QString& name, int file);
// The same for the file at `path` (a link is followed).
TMapFileCopy CheckMapFile(TMapFileKind kind, const QString& path);

// The kind a file of a template's folder must be, by its place relative to
// the folder: "map.xml" the map file, "map.swf" the map movie, anything else
// a picture (the thumbnail, a custom map's picture, a background picture).
TMapFileKind TemplateFileKind(const QString& relative);
// The kind a file of a module's folder must be: a ".swf" is a module (a
// style sheet), anything else a picture.
TMapFileKind ModuleFolderFileKind(const QString& relative);

enum class TMapFileCopyResult { Copied, LeftOut, Failed };

// Copies `from` to `to` as `kind` (its name is `to`'s), replacing `to`
// through a temporary file, when the allow-list takes it. A file it does not
// take is left out and `to` is left as it was. Failed when `from` cannot be
// read or `to` written.
TMapFileCopyResult CopyMapFile(TMapFileKind kind, const QString& from, const QString& to);

// CopyFolderTree (FolderOps.h) through the allow-list: every file below
// `source` that it takes as kindAt(path relative to `source`), in folders
// whose names it takes (IsMapFilePath), is copied to the same place below
// `target`, making folders and replacing files; the others are left out
// and given to `leftOut` (when set), relative to `source`. Links are
// neither followed nor copied. False when a file taken could not be copied
// or a folder not made.
bool CopyMapFolderTree(const QString& source, const QString& target,
                       const std::function<TMapFileKind(const QString& relative)>& kindAt,
                       const std::function<void(const QString& relative)>& leftOut = {});
