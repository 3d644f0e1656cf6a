// The Help menu's user guide item, shown unless the product names no guide.
#include <QAction>

#include "core/base/Version.h"
#include "mainwindow/uMain.h"

void TfrmMain::UpdateUserGuideItem() { miUserGuide->setVisible(CurrentVersion.UserGuideLinkMode != 2); }
