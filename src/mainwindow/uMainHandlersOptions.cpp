// The zoom control's settings dialog. Still to be written; the handler is
// wired to its control. The map options and the feature switches are in
// uMainHandlersMapOptions.cpp and uMainHandlersSwitches.cpp; publish size and
// layout in uMainHandlersPage.cpp; the custom map picture in uMainCustomMap.cpp.
#include "mainwindow/uMain.h"

void TfrmMain::sbZoomSettingClick(QObject*) {}
