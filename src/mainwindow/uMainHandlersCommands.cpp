// Commands of the menus and the tool bar that open dialogs or other windows:
// heat map, category legend and preview. Still to be written; each is wired to
// its menu items and buttons.
#include <QAction>

#include "core/base/Version.h"
#include "mainwindow/uMain.h"

void TfrmMain::tbHeatMapClick(QObject*) {}
void TfrmMain::bbLandEditClick(QObject*) {}
void TfrmMain::tbCategoryLegendClick(QObject*) {}

void TfrmMain::UpdateUserGuideItem() { miUserGuide->setVisible(CurrentVersion.UserGuideLinkMode != 2); }
