// Region panel and the "General Map Color" box. Still to be written; each
// handler is wired to its control.
#include "mainwindow/uMain.h"

void TfrmMain::ListBoxLandClick(QObject*) {}
void TfrmMain::spRegionSearchClick(QObject*) {}
void TfrmMain::edRegionNameChange(QObject*) {}
void TfrmMain::edRegionNameExit(QObject*) {}
void TfrmMain::edRegionUrlExit(QObject*) {}
void TfrmMain::edRegionNameClick(QObject*) {}
void TfrmMain::sbMouseOverTextEditorClick(QObject*) {}
void TfrmMain::bbEditLandLinkClick(QObject*) {}
void TfrmMain::bbDeleteLandLinkClick(QObject*) {}
void TfrmMain::lblNCClick(QObject*) {}
void TfrmMain::lblACClick(QObject*) {}
void TfrmMain::JvOfficeColorPanel1ColorChange(QObject*) {}
void TfrmMain::pnlColorClick(QObject*) {}
void TfrmMain::pnlColorOverClick(QObject*) {}
void TfrmMain::pnlColor1Change(QObject*) {}
void TfrmMain::pnlColorOver1Change(QObject*) {}
void TfrmMain::bbApplyGroupColorClick(QObject*) {}
void TfrmMain::bbApplyAllColorClick(QObject*) {}
void TfrmMain::edDataSetChange(QObject*) {}
void TfrmMain::edDataSetExit(QObject*) {}
void TfrmMain::edLandGroupChange(QObject*) {}
void TfrmMain::edLandGroupExit(QObject*) {}
void TfrmMain::sbLandGroupHintClick(QObject*) {}
void TfrmMain::generalNormalColorClick(QObject*) {}
void TfrmMain::generalHighLightColorClick(QObject*) {}
void TfrmMain::generalMapBorderColorClick(QObject*) {}
void TfrmMain::sbGeneralNormalColorClick(QObject*) {}
void TfrmMain::sbGeneralHighLightColorClick(QObject*) {}
void TfrmMain::sbGeneralMapBorderColorClick(QObject*) {}

// Every key passes on to the control.
void TfrmMain::cbLandFilterKeyPress(QObject*, QChar&) {}
void TfrmMain::edRegionNameKeyPress(QObject*, QChar&) {}
void TfrmMain::edDataSetKeyPress(QObject*, QChar&) {}
void TfrmMain::edLandGroupKeyPress(QObject*, QChar&) {}
