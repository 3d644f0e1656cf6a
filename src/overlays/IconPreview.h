#pragma once
// Shows one icon in a Flash control through the icon preview movie
// "iconloader.swf": turned by `angle` degrees and scaled to `scale` percent,
// at its own size, on `bgColor` (RRGGBB; empty keeps the control's).

#include <QString>

class TShockwaveFlashEx;

void ShowIconPreview(TShockwaveFlashEx* flash, int angle, int scale, const QString& iconPath,
                     const QString& bgColor = QString());
