/*
 * Registers the curve import dialog at start-up and adds its style panel to the shared
 * latitude/longitude dialog.
 */
#include "import/uImportCurveLongLat.h"

#include "import/ReferencePanel.h"
#include "mainwindow/ImportDialogs.h"

namespace {
const bool registered = (ImportDialogs().CurveLongLat = &RunImportDialog<TfrmImportCurveLongLat>, true);
}

TfrmImportCurveLongLat::TfrmImportCurveLongLat(QWidget* parent)
    : TLongLatImportDialog(TImportKind::Curve, "frmImportCurveLongLat", parent) {
  // Called here because a base constructor would not yet reach this class's BuildStylePanel.
  Build();
  resize(900, 600);
}

QWidget* TfrmImportCurveLongLat::BuildStylePanel(QWidget* parent) {
  return LineReferencePanel(parent, false, ColorAid);
}
