#include "import/uImportLineLongLat.h"

#include <QHBoxLayout>

#include "import/ColorCodeAid.h"
#include "import/ReferencePanel.h"
#include "mainwindow/ImportDialogs.h"

namespace {
const bool registered = (ImportDialogs().LineLongLat = &RunImportDialog<TfrmImportLineLongLat>, true);
}

TfrmImportLineLongLat::TfrmImportLineLongLat(QWidget* parent)
    : TLongLatImportDialog(TImportKind::Line, "frmImportLineLongLat", parent) {
  Build();
  resize(900, 600);
}

QWidget* TfrmImportLineLongLat::BuildStylePanel(QWidget* parent) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QStringLiteral("pnlReference"));
  auto* row = new QHBoxLayout(panel);
  imgLineStyle = AddReferencePicture(panel, row, "imgLineStyle", QStringLiteral("Line Style (1-5):"));
  imgLineThickness = AddReferencePicture(panel, row, "imgLineThickness", QStringLiteral("Line Thickness (1-6):"));
  imgLineSymbol = AddReferencePicture(panel, row, "imgLineSymbol", QStringLiteral("Line Symbol (1-4):"));
  ColorAid = new TColorCodeAid(panel);
  row->addWidget(ColorAid, 0, Qt::AlignTop);
  row->addStretch(1);
  return panel;
}
