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

// The files of `mapFolder` but the document `datasource` itself that the
// player reads for the document `doc` (as loaded, not read again from the
// disk): those of PlayerReadFiles after the document.
QStringList DocumentReadFiles(const QString& mapFolder, const QString& datasource, const TXmlDocument& doc);

struct TScriptTwins {
  QStringList Written;  // twin paths written or already current
  QStringList Failed;   // twin paths that could not be written
  QStringList Reasons;  // why each of Failed could not be, in the same order
  QString Error;        // "Cannot open file "<path>". <reason>" for the first failure
  bool Ok() const { return Failed.isEmpty(); }
};

// Writes the twin of each file of PlayerReadFiles() that exists, each through
// a temporary file (a twin that already holds the same bytes is left as it
// is, a link at its name is replaced), and removes the twin of a file that is
// gone, so no twin outlives its file. A twin that cannot be written is
// removed too: no twin tells of other bytes than its file's.
TScriptTwins WriteScriptTwins(const QString& mapFolder, const QString& datasource);
// The same for the files `names` of `mapFolder`, as the player reads them.
TScriptTwins WriteTwinsOf(const QString& mapFolder, const QStringList& names);
// True when the file `path` below the map folder `mapFolder` is a twin as
// WriteScriptTwins writes them: named NAME + ".js" for a NAME relative to the
// folder, and beginning as the twin of NAME begins, whether or not it still
// holds what that file holds now.
bool IsScriptTwin(const QString& mapFolder, const QString& path);
// The twins for the map page `pagePath` written with the project id
// `projectId`: in the folder "olvanta/" beside the page, for the document
// that the page names (the id's file name without its extension + ".xml").
TScriptTwins WritePageTwins(const QString& pagePath, const QString& projectId);
