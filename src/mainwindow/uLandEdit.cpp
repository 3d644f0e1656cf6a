/*
 * Edits the table of regions in a grid. Rows holds the titles as grid row 0 and the regions from
 * row 1. Column changes, pasted or imported lines and cell cleaning work on a copy from RegionRows
 * and go back in one piece through SetItemRows; only GridKey writes a single cell directly. Cells
 * are normalized shortly after the dialog appears and again before Apply closes it and before a
 * copy or export.
 */
#include "mainwindow/uLandEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "core/grid/CellRules.h"
#include "core/grid/GridDataCommands.h"
#include "core/localization/Trans.h"
#include "import/GridRowModel.h"
#include "import/ItemGrid.h"
#include "import/TextGridView.h"
#include "mainwindow/DialogParts.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/Named.h"
#include "platform/ui/WidgetColors.h"

TfrmLandEdit::TfrmLandEdit(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmLandEdit"));
  setWindowTitle(QStringLiteral("Edit the Region Settings"));
  resize(954, 556);

  cpbColor = NewPicker(this, "cpbColor", Qt::white);
  edColorCode = Named(new QLineEdit(QStringLiteral("#FFFFFF"), this), "edColorCode");
  edColorCode->setReadOnly(true);
  edColorCode->setFixedWidth(80);
  bbApplyNormalColor = Named(new QPushButton(QStringLiteral("Apply All to Normal Color"), this), "bbApplyNormalColor");
  bbApplyHighlightColor =
      Named(new QPushButton(QStringLiteral("Apply All To Highlight Color"), this), "bbApplyHighlightColor");
  connect(cpbColor, &QToolButton::clicked, this, &TfrmLandEdit::cpbColorClick);
  connect(cpbColor, &TColorPickerButton::Change, this, &TfrmLandEdit::cpbColorChange);
  connect(bbApplyNormalColor, &QPushButton::clicked, this, &TfrmLandEdit::bbApplyNormalColorClick);
  connect(bbApplyHighlightColor, &QPushButton::clicked, this, &TfrmLandEdit::bbApplyHighlightColorClick);

  bbImport = Named(new QPushButton(QStringLiteral("Import Data File"), this), "bbImport");
  bbPaste = Named(new QPushButton(QStringLiteral("Paste from clipboard"), this), "bbPaste");
  connect(bbImport, &QPushButton::clicked, this, &TfrmLandEdit::bbImportClick);
  connect(bbPaste, &QPushButton::clicked, this, &TfrmLandEdit::bbPasteClick);

  SG = NewItemGrid(this, RegionTableTitles(), rcDisplayName, this, Rows);

  bbCopy = Named(new QPushButton(QStringLiteral("Copy all to clipboard"), this), "bbCopy");
  bbExport = Named(new QPushButton(QStringLiteral("Export Data File"), this), "bbExport");
  connect(bbCopy, &QPushButton::clicked, this, &TfrmLandEdit::bbCopyClick);
  connect(bbExport, &QPushButton::clicked, this, &TfrmLandEdit::bbExportClick);
  ProgressBar = Named(new QProgressBar(this), "ProgressBar");
  ProgressBar->hide();
  auto* hint = Named(new QLabel(QStringLiteral("Note: Paste or Import should include the header title and with the "
                                               "same number of rows/columns"),
                                this),
                     "lblHint");
  SetTextColor(hint, Qt::red);
  bbOK = Named(new QPushButton(QStringLiteral("Apply"), this), "bbOK");
  bbCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "bbCancel");
  bbOK->setDefault(true);
  connect(bbOK, &QPushButton::clicked, this, &TfrmLandEdit::bbOKClick);
  // Nothing is rolled back here: edits stay in the model, and only the result code tells the
  // caller not to use them.
  connect(bbCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

  auto* colors = new QHBoxLayout;
  colors->addWidget(Named(new QLabel(QStringLiteral("Get Color Code:"), this), "lblGetColorCode"));
  colors->addSpacing(12);
  colors->addWidget(Named(new QLabel(QStringLiteral("Color:"), this), "lblColor"));
  colors->addWidget(cpbColor);
  colors->addSpacing(12);
  colors->addWidget(Named(new QLabel(QStringLiteral("Color Code:"), this), "lblColorCode"));
  colors->addWidget(edColorCode);
  colors->addSpacing(24);
  colors->addWidget(bbApplyNormalColor);
  colors->addWidget(bbApplyHighlightColor);
  colors->addStretch(1);

  auto* inputs = new QHBoxLayout;
  inputs->addWidget(bbImport);
  inputs->addWidget(bbPaste);
  inputs->addStretch(1);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(bbCopy);
  bottom->addWidget(bbExport);
  bottom->addWidget(ProgressBar, 1);
  bottom->addWidget(hint, 2);
  bottom->addWidget(bbOK);
  bottom->addWidget(bbCancel);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(GradientStrip(this, "JvGradientHeaderPanel1", QStringLiteral("1. Color Settings:")));
  layout->addLayout(colors);
  layout->addWidget(GradientStrip(this, "JvGradientHeaderPanel2",
                                  QStringLiteral("2. Input/Import Regions Data using the following methods")));
  layout->addLayout(inputs);
  layout->addWidget(SG, 1);
  layout->addLayout(bottom);
}

void TfrmLandEdit::SetRegionRows(TRegionRows rows) { Rows->SetItemRows(std::move(rows)); }

// Skips the title row at index 0: titles and three regions give three rows, numbered 0 to 2. Grid
// row n is therefore row n - 1 in this list.
TRegionRows TfrmLandEdit::RegionRows() const { return Rows->Grid().Rows().mid(1); }

void TfrmLandEdit::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Shows that come from the window system, such as a restore after minimizing, are left out;
  // otherwise they would move the current cell back to the first region.
  if (!event->spontaneous()) TntFormShow();
}

void TfrmLandEdit::TntFormShow() {
  TranslateForm(this, QStringLiteral("Application."));
  SG->SetColumnWidths({100, 160, 160, 80, 80, 150, 80, 80});
  // Row 1 is the first region, so an empty table has no cell to select.
  if (Rows->rowCount() > 0) SG->setCurrentIndex(Rows->CellIndex(1, rcDisplayName));
  // Cleaned once the dialog is on screen.
  QMetaObject::invokeMethod(
      this,
      [this] {
        // The first pass lets the dialog paint before the cells are cleaned, the second shows the
        // result. The queued call is bound to this dialog and is dropped if the dialog is
        // destroyed before it runs.
        QCoreApplication::processEvents();
        NormalizeCells();
        QCoreApplication::processEvents();
      },
      Qt::QueuedConnection);
}

void TfrmLandEdit::NormalizeCells() {
  TRegionRows rows = RegionRows();
  // NormalizeRegionCells works on the copy in place, and the copy replaces the model's rows only
  // when the call returns something; otherwise the grid is left alone.
  if (!NormalizeRegionCells(rows).isEmpty()) Rows->SetItemRows(std::move(rows));
}

void TfrmLandEdit::cpbColorClick() { ChoosePickerColor(cpbColor); }

// PickerHex gives the digits without the sign, so white becomes #FFFFFF, the text the field starts
// with.
void TfrmLandEdit::cpbColorChange() { edColorCode->setText(QStringLiteral("#") + PickerHex(cpbColor)); }

// Writes to every region, whatever is selected in the grid. Each row must reach as far as
// `column`.
void TfrmLandEdit::SetColumn(int column, const QString& text) {
  TRegionRows rows = RegionRows();
  for (QStringList& row : rows) row[column] = text;
  Rows->SetItemRows(std::move(rows));
}

void TfrmLandEdit::bbApplyNormalColorClick() { SetColumn(rcColor, edColorCode->text()); }
void TfrmLandEdit::bbApplyHighlightColorClick() { SetColumn(rcColorOver, edColorCode->text()); }

void TfrmLandEdit::bbOKClick() {
  // Checked before the cells are normalized: a failed check leaves them as typed and keeps the
  // dialog open at the cell concerned.
  const TRegionTableCheck check = ValidateRegionTable(RegionRows());
  if (!check.Passed()) {
    // The check counts regions from 0 while the grid counts the titles as row 0, hence the + 1: a
    // problem in the first region, Row 0, selects grid row 1.
    SG->SelectCell(check.Row + 1, check.Column);
    ShowInfo(check.Message);
    return;
  }
  NormalizeCells();
  done(mrOk);
}

void TfrmLandEdit::bbCopyClick() {
  NormalizeCells();
  // The title row goes along, unlike in RegionRows, because a later paste should include the
  // header.
  GridCopyToClipboard(Rows->Grid().Rows());
}

void TfrmLandEdit::bbExportClick() {
  NormalizeCells();
  GridExportToFile(Rows->Grid().Rows(), QStringLiteral("LandData.txt"));
}

// The id column as it stands in the grid, with its index. It is read anew for each paste or
// import, so it reflects the current table.
TGridKeys TfrmLandEdit::GridKeys() const { return {Rows->Grid().Column(rcId), rcId}; }

void TfrmLandEdit::bbPasteClick() {
  // No value means there is nothing to take over, and the table is not touched.
  if (const std::optional<TGridRows> lines = GridPasteFromClipboard(GridKeys(), rcColumnCount))
    TakeOver(*lines, TGridSource::Clipboard);
}

void TfrmLandEdit::bbImportClick() {
  if (const std::optional<TGridRows> lines = GridImportFromFile(GridKeys(), rcColumnCount))
    TakeOver(*lines, TGridSource::File);
}

void TfrmLandEdit::TakeOver(const TGridRows& lines, TGridSource source) {
  // The lambda refers to the parameters of this call, so it has to run before TakeOver returns. It
  // changes a copy of the rows and hands back the number taken; `step` is passed through so that
  // the bar can follow the work.
  TakeOverWithProgress(this, ProgressBar, lines, rcId, [&](const std::function<void(int)>& step) {
    TRegionRows rows = RegionRows();
    const int taken = TakeOverRegionRows(rows, lines, source, step);
    // Lines that name no region leave the table exactly as it was.
    if (taken > 0) Rows->SetItemRows(std::move(rows));
    return taken;
  });
}

// Carries out Ctrl+V and Ctrl+C on the current cell alone. Pasting works from column rcDisplayName
// on and copying from rcName on; in earlier columns nothing happens. The result is true in each
// case, so the grid does not act on these keys itself.
bool TfrmLandEdit::GridKey(int key) {
  const int row = SG->CurrentGridRow();
  const int column = SG->CurrentColumn();
  // Regions are grid rows 1 to rowCount(): with three regions, rows 0 and 4 are turned away.
  if (row < 1 || row > Rows->rowCount()) return true;
  if (key == Qt::Key_V && column >= rcDisplayName)
    Rows->SetCell(row, column, CellTrim(QApplication::clipboard()->text()));
  else if (key == Qt::Key_C && column >= rcName)
    QApplication::clipboard()->setText(CellTrim(Rows->Grid().Cell(row, column)));
  return true;
}

bool TfrmLandEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == SG && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The modifiers must be exactly Ctrl, so Ctrl+Shift+V is not taken here and goes on to the
    // base class.
    if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_V || key->key() == Qt::Key_C))
      return GridKey(key->key());
  }
  return QDialog::eventFilter(watched, event);
}
