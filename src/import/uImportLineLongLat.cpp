/*
 * Registers the line import dialog at start-up and adds its style panel to the shared
 * latitude/longitude dialog.
 */
#include "import/uImportLineLongLat.h"

#include "import/ReferencePanel.h"
#include "mainwindow/ImportDialogs.h"

namespace {
const bool registered = (ImportDialogs().LineLongLat = &RunImportDialog<TfrmImportLineLongLat>, true);
}

TfrmImportLineLongLat::TfrmImportLineLongLat(QWidget* parent)
    : TLongLatImportDialog(TImportKind::Line, "frmImportLineLongLat", parent) {
  // Called here because a base constructor would not yet reach this class's BuildStylePanel.
  Build();
  resize(900, 600);
}

QWidget* TfrmImportLineLongLat::BuildStylePanel(QWidget* parent) {
  return LineReferencePanel(parent, true, ColorAid);
}
