// Project file commands: new, open, recent, save, close and the start wizard.
// Still to be written; each is wired to its menu items and buttons.
#include "mainwindow/uMain.h"

void TfrmMain::miNewClick(QObject*) {}
void TfrmMain::tbOpenClick(QObject*) {}
void TfrmMain::N81Click(QObject*) {}
void TfrmMain::miOMClick(QObject*) {}
void TfrmMain::tbSaveClick(QObject*) {}
void TfrmMain::miSaveAsClick(QObject*) {}
void TfrmMain::btnSaveAs(QObject*) {}
void TfrmMain::miCloseClick(QObject*) {}
void TfrmMain::miWizardClick(QObject*) {}

void TfrmMain::RefreshPreviewIfPending() {}

void TfrmMain::LoadHtmlData(const QString&) {}
