#include "overlays/IconPreview.h"

#include "core/base/uGlobal.h"
#include "core/overlays/IconCatalog.h"
#include "platform/ui/ShockwaveEx.h"

void ShowIconPreview(TShockwaveFlashEx* flash, int angle, int scale, const QString& iconPath, const QString& bgColor) {
  // A movie that does not exist first, so that the real one restarts with the new variables.
  flash->SetMovie(QStringLiteral("nosubmovie.swf"));
  flash->SetFlashVars(IconPreviewFlashVars(angle, scale, iconPath));
  flash->SetMovie(FilesDir + QStringLiteral("iconloader.swf"));
  flash->SetScale(QStringLiteral("noScale"));
  if (!bgColor.isEmpty()) flash->SetBGColor(bgColor);
  flash->update();
}
