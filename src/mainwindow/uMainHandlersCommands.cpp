// Commands of the menus and the tool bar that open dialogs or other windows:
// template installation and update, overlay editor and imports, heat map,
// category legend and preview. Still to be written; each is wired to its
// menu items and buttons.
#include <QAction>

#include "core/base/Version.h"
#include "mainwindow/uMain.h"

void TfrmMain::miFileUpdateMapClick(QObject*) {}
void TfrmMain::miInstallClick(QObject*) {}
void TfrmMain::tbHeatMapClick(QObject*) {}
void TfrmMain::bbLandEditClick(QObject*) {}
void TfrmMain::tbCategoryLegendClick(QObject*) {}
void TfrmMain::btAdvancedFunctionClick(QObject*) {}
void TfrmMain::tbImportClick(QObject*) {}
void TfrmMain::miPlacemarkImportClick(QObject*) {}
void TfrmMain::miLineImportClick(QObject*) {}
void TfrmMain::miCurveImportClick(QObject*) {}
void TfrmMain::miLabelImportClick(QObject*) {}
void TfrmMain::bbImportDataFileClick(QObject*) {}

void TfrmMain::UpdateUserGuideItem() { miUserGuide->setVisible(CurrentVersion.UserGuideLinkMode != 2); }
