#include "core/project/MapUpdate.h"

#include <QFileInfo>

#include "core/base/TemplatePaths.h"
#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/page/AllowedFiles.h"
#include "core/page/PlayerFiles.h"
#include "core/project/NewProject.h"
#include "core/project/ProjectLoader.h"

namespace {

const QString kMapMovie = QStringLiteral("map.swf");

// The template's map movie, written anew from what the player takes of it
// (AllowedFiles.h); a file that is no map movie copies nothing.
bool CopyMapMovie(const QString& mapId) {
  const QString folder = TemplateFolder(mapId);
  const QString from = folder.isEmpty() ? QString() : ConfinedFile(folder, kMapMovie);
  const QString to = ConfinedFile(WorkProjectDir, kMapMovie);
  return !from.isEmpty() && !to.isEmpty() && QFileInfo(from).isFile() &&
         CopyMapFile(TMapFileKind::MapMovie, from, to) == TMapFileCopyResult::Copied;
}

}  // namespace

TMapUpdate UpdateMapInProject(TMainState& state) {
  TMapUpdate update;
  update.MapId = ReadMapId(WorkProjectDir + QStringLiteral("map.xml"));
  update.ModuleCopied = RefreshModuleFile(state);
  update.MapCopied = CopyMapMovie(update.MapId);
  update.PlayerCopied = ReplaceMapPlayer(WorkProjectDir);
  if (update.AnyCopied()) state.Modified = true;
  return update;
}
