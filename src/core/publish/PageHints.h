#pragma once
// The files a published map's player asks for first, announced in the head of
// the page the program writes (<link rel="preload">), so that the browser asks
// for them as soon as it reads the page instead of one after another as the
// player finds their names: the player's base file and the parts of the
// overlay kinds the document holds, the document, the map movie (or the map
// picture and map.xml), the module, the placemark pictures and the
// background picture.
//
// Each hint asks exactly as the player then does, or the browser would fetch
// the file twice: scripts as scripts, the files the player reads by request
// as such requests ("fetch", same-origin credentials), pictures as pictures.
// Only plain names of the map folder are announced (letters, digits, "_",
// "-", "." and "/" between such segments), which the player asks for under
// the same address; anything else the player finds for itself. The files
// come in the order the map needs them, as a browser asks for only a few
// files of one server at a time.

#include <QList>
#include <QString>

#include <functional>

class TXmlDocument;

struct TPageHint {
  QString Href;  // relative to the page: the map folder + the file's name
  QString As;    // "script", "fetch" or "image"
  bool operator==(const TPageHint&) const = default;
};

// At most this many placemark pictures are announced; the player asks for
// the others itself.
constexpr int kMaxHintedPictures = 16;

// Whether `name` is a plain name of the map folder, as the player asks for it
// unchanged.
bool IsPlainMapFolderName(const QString& name);

// The hints of the published document `doc` (the page's data source
// `dataSource`, a file of the map folder `base`, e.g. "olvanta/"), each named
// file announced once and only when `exists(name)` says the map folder holds
// it. The player's scripts first, then the document, the map, the module and
// the pictures.
QList<TPageHint> PlayerPageHints(const TXmlDocument& doc, const QString& base, const QString& dataSource,
                                 const std::function<bool(const QString&)>& exists);

// The hints as markup for the page's head, one <link> a line, each line ending
// in a line break; empty for none.
QString PageHintMarkup(const QList<TPageHint>& hints);
