// The zoom control's settings dialog, publish size, layout and the custom map
// image. Still to be written; each handler is wired to its control. The map
// options and the feature switches are in uMainHandlersMapOptions.cpp and
// uMainHandlersSwitches.cpp.
#include "mainwindow/uMain.h"

void TfrmMain::sbZoomSettingClick(QObject*) {}
void TfrmMain::bbPublishFullSizeClick(QObject*) {}
void TfrmMain::bbPublishOriginalSizeClick(QObject*) {}
void TfrmMain::edPublishWidthExit(QObject*) {}
void TfrmMain::edPublishHeightExit(QObject*) {}
void TfrmMain::LayoutClick(QObject*) {}
void TfrmMain::bbCustomMapImageClick(QObject*) {}
void TfrmMain::bbCustomShapefileMapImageClick(QObject*) {}
void TfrmMain::bbCustomMapApplyClick(QObject*) {}
void TfrmMain::bbLoadMapImageClick(QObject*) {}
void TfrmMain::bbLoadShapeFileMapImageClick(QObject*) {}

// Every key passes on to the control.
void TfrmMain::edPublishWidthKeyPress(QObject*, QChar&) {}
void TfrmMain::edPublishHeightKeyPress(QObject*, QChar&) {}
