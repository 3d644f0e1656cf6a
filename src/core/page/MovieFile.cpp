/*
 * Turns the short JSON text of a movie file into a kind and a player name and back; both
 * directions share one table of kind names.
 */
#include "core/page/MovieFile.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/base/SafePath.h"

namespace {

// Indexed by the value of TMovieKind, so the order must follow the enum; a new kind needs its name
// here and a higher bound in the loop of ReadMovieFile.
const char* const kKindNames[] = {"", "loader", "icon", "tooltip"};
constexpr qint64 kLargestMovieFile = 64 * 1024;

}  // namespace

TMovieFile ReadMovieFile(const QString& path) {
  TMovieFile movie;
  QFile file(path);
  // A missing file reports size 0 and then fails to open, so it also ends as None.
  if (path.isEmpty() || file.size() > kLargestMovieFile || !file.open(QIODevice::ReadOnly)) return movie;
  const QJsonObject json = QJsonDocument::fromJson(file.readAll()).object();
  const QString kind = json.value(QStringLiteral("olvantaMovie")).toString();
  for (int k = 1; k < 4; ++k)
    if (kind == QLatin1String(kKindNames[k])) movie.Kind = static_cast<TMovieKind>(k);
  const QString player = json.value(QStringLiteral("player")).toString();
  // The player lies beside the movie: a name that leaves the folder is not taken.
  if (IsSafeRelativePath(player)) movie.Player = player;
  // A loader cannot play without its player script; Icon and Tooltip keep their kind with an empty
  // Player.
  if (movie.Kind == TMovieKind::Loader && movie.Player.isEmpty()) movie.Kind = TMovieKind::None;
  return movie;
}

QByteArray MovieFileText(TMovieKind kind, const QString& player) {
  QJsonObject json;
  json.insert(QStringLiteral("olvantaMovie"), QLatin1String(kKindNames[static_cast<int>(kind)]));
  if (!player.isEmpty()) json.insert(QStringLiteral("player"), player);
  return QJsonDocument(json).toJson(QJsonDocument::Compact) + '\n';
}
