/*
 * Provides the text-label variant of the latitude/longitude import dialog, registering a function
 * that runs it and filling the base dialog's style panel with a legend for two 0/1 columns and a
 * colour aid.
 */
#include "import/uImportTxtLabelLongLat.h"

#include <QGridLayout>
#include <QLabel>

#include "import/ColorCodeAid.h"
#include "mainwindow/ImportDialogs.h"
#include "mainwindow/DialogParts.h"

namespace {
// The comma expression stores the runner during static initialisation and yields true for the
// constant.
const bool registered = (ImportDialogs().LabelLongLat = &RunImportDialog<TfrmImportTxtLabelLongLat>, true);
}

TfrmImportTxtLabelLongLat::TfrmImportTxtLabelLongLat(QWidget* parent)
    : TLongLatImportDialog(TImportKind::TextLabel, "frmImportTxtLabelLongLat", parent) {
  // Called in this body because virtual calls made while the base constructor runs would not reach
  // this class's overrides.
  Build();
  resize(900, 560);
}

QWidget* TfrmImportTxtLabelLongLat::BuildStylePanel(QWidget* parent) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QStringLiteral("pnlReference"));
  auto* grid = new QGridLayout(panel);
  grid->addWidget(Heading(panel, "lbWithBackground", QStringLiteral("With Background")), 0, 0);
  grid->addWidget(new QLabel(QStringLiteral("- 0 for disable background color"), panel), 1, 0);
  grid->addWidget(new QLabel(QStringLiteral("- 1 for enable background color"), panel), 2, 0);
  grid->addWidget(Heading(panel, "lbPositionCenter", QStringLiteral("Position Center")), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("- 0 for position from top left"), panel), 1, 1);
  grid->addWidget(new QLabel(QStringLiteral("- 1 for position center"), panel), 2, 1);
  ColorAid = new TColorCodeAid(panel);
  ColorAid->SetEditOpensDialog(true);
  // Spans the three legend rows; the empty column 3 takes the spare width.
  grid->addWidget(ColorAid, 0, 2, 3, 1, Qt::AlignTop);
  grid->setColumnMinimumWidth(0, 220);
  grid->setColumnMinimumWidth(1, 220);
  grid->setColumnStretch(3, 1);
  return panel;
}
