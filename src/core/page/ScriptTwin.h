#pragma once
// Script twins: a page opened from the disk may not read the files beside it
// (chromium and Firefox refuse), but it may load scripts from there. Beside
// each file that the map player reads (the project document, map.xml, the
// module, the map movie) the page's writers put its twin NAME + ".js",
// holding exactly
//   OlvantaTwin("NAME relative to the map folder","the file's text");
// Both are one JSON string literal in ASCII ("<", controls, every character
// beyond ASCII, U+2028 and U+2029 written as \u escapes), so no text of a
// document can end the script or become code. The player takes a twin only
// for the name it asked for.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

#include "core/page/AllowedFiles.h"

class TOpenFolder;

// `text` as a JSON string literal, quotes included, in ASCII only.
QByteArray JsonStringLiteral(const QString& text);
// The file's bytes as the player's request reads them, decoded as the
// Encoding Standard decodes them and browsers do: UTF-8 unless a UTF-16
// byte-order mark says otherwise; one leading byte-order mark dropped; each
// byte or broken-off part of a sequence that is no UTF-8 (overlong forms and
// surrogates too), and a sequence cut off by the end, as one U+FFFD.
QString TwinFileText(const QByteArray& bytes);
// The whole twin of the file `name` with the bytes `bytes`.
QByteArray ScriptTwinText(const QString& name, const QByteArray& bytes);

// The file name that the player reads for a name of the document or the
// FlashVars, as its rules of the map folder give it: tabs and line breaks
// dropped, blanks at both ends, each "/"-separated part with its percent
// escapes decoded ("?" and "#" are part of the name); empty when the player
// reads no file under that name (broken escapes, "." or "..", an empty part,
// "\", an absolute path, a web address) or when no file of ours can have it
// (":" or a control character).
QString PlayerFileName(const QString& name);

// The files of `mapFolder` (ending in "/") that the player reads for the
// document `datasource`: the document, "map.xml", the module (the `src` of
// the document's module element) and the map movie (the root's `src`, by
// default "map.swf", when it is a movie rather than a picture). A document
// that names several (more module elements, a `src` given twice) gives each,
// as another reader may take another. Names as the player reads them,
// without duplicates; those that would leave the folder are left out.
QStringList PlayerReadFiles(const QString& mapFolder, const QString& datasource);

class TXmlDocument;

// The files but the document `datasource` that the player reads for the
// document `doc` (as loaded, not read again from the disk), without looking
// at any folder: map.xml, the modules and the map movie as PlayerReadFiles
// gives them after the document, as the player reads their names
// (PlayerFileName), without duplicates, whatever stands at those names.
QStringList DocumentNamedFiles(const QString& datasource, const TXmlDocument& doc);

// The largest file of which a twin is made: as large as the largest map
// movie, module or map.xml that is read at all (a twin holds up to six times
// its file's bytes).
constexpr qint64 kLargestTwinnedFile = kLargestCheckedMapFile;

struct TScriptTwins {
  QStringList Written;  // twin paths written or already current
  QStringList Failed;   // twin paths that could not be written
  QStringList Reasons;  // why each of Failed could not be, in the same order
  // The names (as given) of files larger than kLargestTwinnedFile, which
  // get no twin, and of those whose twin would take the name of a file of
  // the map player, which get none either and whose twin's name is left as
  // it is.
  QStringList TooLarge;
  QStringList Taken;
  QString Error;        // "Cannot open file "<path>". <reason>" for the first failure
  bool Ok() const { return Failed.isEmpty(); }
};

// Whether `twin`, the name of a twin relative to its map folder, is the name
// of a file of the map player (MapPlayerFiles()), in any letter case: the
// player is never replaced, nor removed, as a twin.
bool IsPlayerFileName(const QString& twin);

// Whose a map folder is, which says what goes from a twin's name when the
// twin goes.
enum class TTwinFolder {
  // The program's own (the work folder): whatever a page opened from the
  // disk would load under a twin's name (a file a project's archive brought
  // there among them) is a twin written by us, or goes.
  Program,
  // A folder of the user's (a published folder): only a link at a twin's
  // name (never followed) or a file that is a twin of that name
  // (IsScriptTwin) goes; any other file there is the user's and stays.
  User,
};

// Writes the twin of each file of PlayerReadFiles() that exists, each through
// a temporary file (a twin that already holds the same bytes is left as it
// is, unless it carries a permission that a written file never carries:
// setuid, setgid, sticky or write by others; a link at its name is
// replaced), and removes the twin of a file that is
// gone, so no twin outlives its file. A twin that cannot be written is
// removed too: no twin tells of other bytes than its file's. What is removed
// as a twin depends on whose the folder is (TTwinFolder); a file of the map
// player is never written nor removed as a twin. A file larger than
// kLargestTwinnedFile is not read and gets no twin. Why a twin could not be
// written or removed is given in the system's words (Reasons).
TScriptTwins WriteScriptTwins(const QString& mapFolder, const QString& datasource,
                              TTwinFolder whose = TTwinFolder::Program);
// The same for the files `names` of `mapFolder`, as the player reads them.
TScriptTwins WriteTwinsOf(const QString& mapFolder, const QStringList& names,
                          TTwinFolder whose = TTwinFolder::Program);
// The twin of the file `name` of `mapFolder` that RemoveTwinOf removes: a
// link at the twin's name (never followed), or what stands there when it is
// a file of its own that the folder (`whose`) lets go; empty when it removes
// none (nothing there, a folder, a file of the map player, or in a folder of
// the user's a file that is no twin of that name).
QString TwinToRemove(const QString& mapFolder, const QString& name, TTwinFolder whose);
// Removes the twin of the file `name` of `mapFolder` as WriteTwinsOf removes
// one. True when none is left, or what is left is no twin's to remove;
// false when the twin stays, with why in `why` (when given): the system's
// reason in a sentence the publishing window shows after the twin's name.
bool RemoveTwinOf(const QString& mapFolder, const QString& name, TTwinFolder whose = TTwinFolder::Program,
                  QString* why = nullptr);
// True when the file `path` below the map folder `mapFolder` is a twin as
// WriteScriptTwins writes them: named NAME + ".js" for a NAME relative to the
// folder, and beginning as the twin of NAME begins, whether or not it still
// holds what that file holds now.
bool IsScriptTwin(const QString& mapFolder, const QString& path);
// A map folder of the user's (a published folder) opened once, through
// which the twin writer reaches what it reads, writes and removes: each
// folder of it as it was opened (no link followed), never a name looked up
// again from the map folder's path. Names of twins in TScriptTwins are
// `Path` + their name below it.
struct TOpenMapFolder {
  QString Path;  // the map folder's path, ending in "/", for names shown
  // The folder `folder` of the map folder ("" for itself, "modules") as it
  // was opened; one that is not open when it has none there.
  std::function<TOpenFolder(const QString& folder)> Folder;
  // The file a twin is made of, `relative` below the map folder, opened for
  // reading in its open folder `folder`; -1, with `missing` set when no
  // file of its own stands there (its twin then goes), else with why in
  // `why`. Empty: the file that stands at the name, a link not followed.
  std::function<int(const TOpenFolder& folder, const QString& relative, QString& why, bool& missing)> OpenFile;
};
// WriteTwinsOf, TwinToRemove and RemoveTwinOf through the open folders of
// `map`. TwinToRemoveIn gives the twin's name below the map folder.
TScriptTwins WriteTwinsIn(const TOpenMapFolder& map, const QStringList& names, TTwinFolder whose);
QString TwinToRemoveIn(const TOpenMapFolder& map, const QString& name, TTwinFolder whose);
bool RemoveTwinIn(const TOpenMapFolder& map, const QString& name, TTwinFolder whose, QString* why = nullptr);
// The files of the map folder `map` that the player reads for the
// document `datasource`, as PlayerReadFiles gives them, the document read
// through the open folder; names that no file of the map folder can have
// are left out.
QStringList PlayerReadFilesIn(const TOpenMapFolder& map, const QString& datasource);

// The twins for the map page `pagePath` written with the project id
// `projectId`: in the folder "olvanta/" beside the page, for the document
// that the page names (the id's file name without its extension + ".xml").
TScriptTwins WritePageTwins(const QString& pagePath, const QString& projectId,
                            TTwinFolder whose = TTwinFolder::Program);
