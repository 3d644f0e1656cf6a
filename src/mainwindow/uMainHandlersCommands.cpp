// Commands of the menus and the tool bar that open dialogs or other windows:
// publishing and FTP. Still to be written; each is wired to its menu items
// and buttons. Template installation and the map update are in
// uMainTemplates.cpp; the heat map, the region table and the category legend
// have files of their own.
#include <QAction>

#include "core/base/Version.h"
#include "mainwindow/uMain.h"

void TfrmMain::tbPublishClick(QObject*) {}
void TfrmMain::miFTPSetClick(QObject*) {}

void TfrmMain::UpdateUserGuideItem() { miUserGuide->setVisible(CurrentVersion.UserGuideLinkMode != 2); }
