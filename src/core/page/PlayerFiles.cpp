#include "core/page/PlayerFiles.h"

QStringList MapPlayerFiles() {
  // The loader names the player's first script; that script loads the others.
  return {QStringLiteral("loader.swf"),      QStringLiteral("olvanta-player.js"), QStringLiteral("olvanta-text.js"),
          QStringLiteral("olvanta-safe.js"), QStringLiteral("olvanta-view.js"),   QStringLiteral("olvanta-map.js")};
}
