// The custom map image. Still to be written; each handler is wired to its
// control. The map options and the
// feature switches are in uMainHandlersMapOptions.cpp and
// uMainHandlersSwitches.cpp; publish size and layout in uMainHandlersPage.cpp.
#include "mainwindow/uMain.h"

void TfrmMain::bbCustomMapImageClick(QObject*) {}
void TfrmMain::bbCustomShapefileMapImageClick(QObject*) {}
void TfrmMain::bbCustomMapApplyClick(QObject*) {}
void TfrmMain::bbLoadMapImageClick(QObject*) {}
void TfrmMain::bbLoadShapeFileMapImageClick(QObject*) {}
