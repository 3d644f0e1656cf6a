#pragma once
// The movie files of the map pages ("loader.swf", the module movie, the
// preview movies) hold no Flash: each is a short JSON text that tells the
// player what to play, for example
//   {"olvantaMovie": "loader", "player": "olvanta-player.js"}
// The map movie of a template ("map.swf") is an SVG picture instead; the
// player reads it through the project document, never as a movie of its own.

#include <QString>

enum class TMovieKind {
  None,     // no file, or not one of ours: the control stays empty
  Loader,   // the map player over a project document
  Icon,     // one placemark icon, turned and scaled
  Tooltip,  // a sample of the region tooltip in a style
};

struct TMovieFile {
  TMovieKind Kind = TMovieKind::None;
  QString Player;  // script of the player, relative to the movie's folder
};

TMovieFile ReadMovieFile(const QString& path);
// The JSON text of a movie file of that kind.
QByteArray MovieFileText(TMovieKind kind, const QString& player = QString());
