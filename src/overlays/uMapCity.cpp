/*
 * Lets the user tick cities and edit their display names in a table, next to the icon and label
 * options that apply to all of them. Once filled from the city list, the table itself holds the
 * working data: most actions read it with Rows(), change that copy and write it back with
 * SetRows(). The free functions on TCityRow lists do the real work on ticks, names and pasted
 * text, while the methods here move data between them and the widgets. Nothing is written to the
 * map here; the caller reads the rows and the style after mrOk.
 */
#include "overlays/uMapCity.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "core/grid/GridDataCommands.h"
#include "mainwindow/CheckCellDelegate.h"
#include "mainwindow/DialogParts.h"
#include "core/overlays/PlacemarkForm.h"
#include "mainwindow/uMain.h"
#include "overlays/PlacemarkIconGroup.h"
#include "platform/ui/Named.h"

namespace {

const QColor kCellText(0x55, 0x55, 0x55);

QLabel* Header(const QString& text, QWidget* parent) {
  auto* header = new QLabel(text, parent);
  header->setStyleSheet(QStringLiteral(
      "QLabel { color: white; font-weight: bold; padding: 4px;"
      " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #2F5F9F, stop:1 #9FBFE8); }"));
  return header;
}

// The flags are built from nothing, because a new QTableWidgetItem is editable by default. Without
// this the ticks, names and coordinates could be typed over.
QTableWidgetItem* Cell(const QString& text, bool editable) {
  auto* item = new QTableWidgetItem(text);
  Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  if (editable) flags |= Qt::ItemIsEditable;
  item->setFlags(flags);
  item->setForeground(kCellText);
  return item;
}

// The cities' names, against which pasted and imported text is held.
TGridKeys CityKeys(const QList<TCityRow>& rows) {
  TGridKeys keys{{}, 1};
  // value(1) gives an empty string where a row is too short, so the keys stay in step with the
  // rows.
  for (const QStringList& row : CityGridText(rows)) keys.Keys << row.value(1);
  return keys;
}

}  // namespace

TfrmMapCity::TfrmMapCity(QWidget* parent, const TMapCityList* cities, TIconSelectPreference* preference)
    : QDialog(parent) {
  // The list is copied, so the caller's may change or go while the dialog is open. With neither a
  // list nor a main window, cities_ stays empty and the grid has no rows.
  if (cities) cities_ = *cities;
  else if (frmMain) cities_ = frmMain->MapCities;

  setObjectName(QStringLiteral("frmMapCity"));
  setWindowTitle(QStringLiteral("Add Major/Capital Cities to the map"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(QFont(QStringLiteral("Arial"), 8));
  setFixedSize(875, 604);

  // 1. The icon style.
  auto* left = new QWidget(this);
  left->setFixedWidth(285);
  IconGroup = new TPlacemarkIconGroup(QStringLiteral("Angle of rotation"), QStringLiteral("Icon Size"), left);
  if (preference) IconGroup->Preference = preference;
  cbEnablePlacemarkLabel =
      Named(new QCheckBox(QStringLiteral("Show city/captial beside the placemark"), left), "cbEnablePlacemarkLabel");
  cbEnablePlacemarkLabel->setChecked(true);
  cbLabelPosition = Named(new QComboBox(left), "cbLabelPosition");
  cbLabelPosition->addItems({QStringLiteral("Top"), QStringLiteral("Bottom"), QStringLiteral("Left"), QStringLiteral("Right")});
  // PlacemarkStyle() hands on the index and not the text, so the order of the items matters: Top
  // is 0 and Right, the default, is 3.
  cbLabelPosition->setCurrentIndex(3);
  cbEnablePlacemarkTooltips = Named(
      new QCheckBox(QStringLiteral("Show city/captial name as tooltip when mouseover"), left), "cbEnablePlacemarkTooltips");
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->addWidget(Header(QStringLiteral("1. Define the icon style"), left));
  leftLayout->addWidget(new QLabel(QStringLiteral("Icon Properties:"), left));
  leftLayout->addWidget(IconGroup);
  leftLayout->addSpacing(8);
  leftLayout->addWidget(new QLabel(QStringLiteral("Display Properties:"), left));
  leftLayout->addWidget(cbEnablePlacemarkLabel);
  leftLayout->addWidget(cbLabelPosition);
  leftLayout->addWidget(cbEnablePlacemarkTooltips);
  leftLayout->addStretch(1);

  // 2. The cities.
  auto* right = new QWidget(this);
  bbImport = Named(new QPushButton(QStringLiteral("Import Data File"), right), "bbImport");
  bbPaste = Named(new QPushButton(QStringLiteral("Paste from clipboard"), right), "bbPaste");
  SG = Named(new QTableWidget(0, kCityGridColumns, right), "SG");
  SG->setHorizontalHeaderLabels(CityGridTitles());
  // The two name columns share the width the grid has.
  StyleStringGrid(SG, {31, 260, 260, 64, 64});
  SG->horizontalHeader()->setStretchLastSection(true);
  // The coordinates sit in hidden columns because Rows() reads the whole record back from the
  // cells. Without these columns x and y would be lost at the first round trip through SetRows().
  SG->setColumnHidden(3, true);
  SG->setColumnHidden(4, true);
  SG->setItemDelegateForColumn(0, new TCheckCellDelegate(SG));
  SG->setSelectionMode(QAbstractItemView::SingleSelection);
  SG->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                      QAbstractItemView::AnyKeyPressed);
  // AnyKeyPressed lets the table open an editor on a key press, so the filter has to see Space,
  // copy, paste and Enter before the table does.
  SG->installEventFilter(this);
  cbSelectAll = Named(new QCheckBox(QStringLiteral("Select All/Unselect All"), right), "cbSelectAll");
  bbCopy = Named(new QPushButton(QStringLiteral("Copy all to clipboard"), right), "bbCopy");
  bbExport = Named(new QPushButton(QStringLiteral("Export Data File"), right), "bbExport");
  ProgressBar = Named(new QProgressBar(right), "ProgressBar");
  ProgressBar->hide();
  bbOK = Named(new QPushButton(QStringLiteral("Add"), right), "bbOK");
  bbOK->setDefault(true);
  bbCancel = Named(new QPushButton(QStringLiteral("Cancel"), right), "bbCancel");
  auto* reminder = new QLabel(QStringLiteral("Some of the major cities are listed below. For other cities, please add it "
                                             "manually using the point function."),
                              right);
  reminder->setWordWrap(true);
  auto* note = new QLabel(QStringLiteral("Note: Paste or Import should include the header title and with the same "
                                         "number of rows/columns"),
                          right);
  note->setWordWrap(true);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->addWidget(Header(QStringLiteral("2. Select city/capital below:"), right));
  auto* exchange = new QHBoxLayout;
  exchange->addWidget(bbImport);
  exchange->addWidget(bbPaste);
  exchange->addStretch(1);
  rightLayout->addLayout(exchange);
  rightLayout->addWidget(reminder);
  rightLayout->addWidget(SG, 1);
  auto* below = new QHBoxLayout;
  below->addWidget(cbSelectAll);
  below->addStretch(1);
  below->addWidget(bbCopy);
  below->addWidget(bbExport);
  rightLayout->addLayout(below);
  rightLayout->addWidget(ProgressBar);
  rightLayout->addWidget(note);
  rightLayout->addLayout(ButtonStrip(bbOK, bbCancel));

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(left);
  layout->addWidget(right, 1);

  connect(SG, &QTableWidget::cellClicked, this, &TfrmMapCity::SGClick);
  // It listens to clicked and not toggled, since setChecked() does not emit clicked. ToggleRow()
  // can therefore adjust the box without every row being ticked or unticked.
  connect(cbSelectAll, &QCheckBox::clicked, this, &TfrmMapCity::cbSelectAllClick);
  connect(bbCopy, &QPushButton::clicked, this, &TfrmMapCity::bbCopyClick);
  connect(bbExport, &QPushButton::clicked, this, &TfrmMapCity::bbExportClick);
  connect(bbPaste, &QPushButton::clicked, this, &TfrmMapCity::bbPasteClick);
  connect(bbImport, &QPushButton::clicked, this, &TfrmMapCity::bbImportClick);
  connect(bbOK, &QPushButton::clicked, this, &TfrmMapCity::bbOKClick);
  connect(bbCancel, &QPushButton::clicked, this, &TfrmMapCity::reject);
}

void TfrmMapCity::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, for instance when a minimized window is
  // restored. Filling the grid again then would throw away the user's ticks and names.
  if (!event->spontaneous()) TntFormShow();
}

// The grid must be filled first, as the later steps read their rows back from it. Each opening
// starts again from cities_, with the default icon and every city ticked.
void TfrmMapCity::TntFormShow() {
  FillGrid();
  if (SG->rowCount() > 0) SG->setCurrentCell(0, 2);
  SG->scrollToTop();
  SG->horizontalScrollBar()->setValue(0);
  IconGroup->SetIcon(PlacemarkIconOfValue(IconGroup->ProjectDir, TCityPlacemarkStyle().IconValue));
  IconGroup->SetNumbers(0, 25);
  cbSelectAll->setChecked(true);
  // setChecked() does not run the click handler, so it is called here to set the ticks of the
  // rows.
  cbSelectAllClick();
  NormalizeDisplayNames();
}

void TfrmMapCity::FillGrid() { SetRows(CityRowsOf(cities_)); }

QList<TCityRow> TfrmMapCity::Rows() const {
  QList<TCityRow> rows;
  // A cell without an item counts as empty text.
  const auto text = [this](int r, int c) { return SG->item(r, c) ? SG->item(r, c)->text() : QString(); };
  for (int r = 0; r < SG->rowCount(); ++r) rows.append({text(r, 0), text(r, 1), text(r, 2), text(r, 3), text(r, 4)});
  return rows;
}

// Makes the grid match `rows` exactly: surplus rows are dropped, and an empty list clears it.
// Cells that exist only get new text and so keep their flags and colour; new ones are made by
// Cell(), editable in column 2 alone. The order of `texts` must stay the same as the column order
// that Rows() reads.
void TfrmMapCity::SetRows(const QList<TCityRow>& rows) {
  SG->setRowCount(int(rows.size()));
  for (int r = 0; r < rows.size(); ++r) {
    const TCityRow& row = rows.at(r);
    const QString texts[] = {row.Check, row.Name, row.DisplayName, row.X, row.Y};
    for (int c = 0; c < kCityGridColumns; ++c) {
      if (QTableWidgetItem* item = SG->item(r, c)) item->setText(texts[c]);
      else SG->setItem(r, c, Cell(texts[c], c == 2));
    }
  }
}

TCityPlacemarkStyle TfrmMapCity::PlacemarkStyle() const {
  TCityPlacemarkStyle style;
  style.IconValue = IconGroup->Icon.Value;
  style.Angle = IconGroup->IconAngle;
  style.Scale = IconGroup->IconScale;
  style.ShowLabel = cbEnablePlacemarkLabel->isChecked();
  style.LabelPosition = cbLabelPosition->currentIndex();
  style.ShowTooltip = cbEnablePlacemarkTooltips->isChecked();
  return style;
}

// Works out the new tick on a copy of the rows and writes back only that one cell. The changed
// copy then decides whether the select-all box should be ticked. A row outside the grid is
// ignored.
void TfrmMapCity::ToggleRow(int row) {
  QList<TCityRow> rows = Rows();
  if (row < 0 || row >= rows.size()) return;
  ::ToggleTick(rows[row]);
  SG->item(row, 0)->setText(rows[row].Check);
  // Its click handler does not run for this.
  cbSelectAll->setChecked(SelectAllAfterToggle(rows, cbSelectAll->isChecked()));
}

void TfrmMapCity::SGClick(int row, int column) {
  if (column == 0) ToggleRow(row);
}

void TfrmMapCity::SGKeyPress(int key, Qt::KeyboardModifiers modifiers) {
  const int row = SG->currentRow();
  const int column = SG->currentColumn();
  // The current row is -1 when no cell is current, as in an empty grid.
  if (row < 0) return;
  if (key == Qt::Key_Space && column == 0 && modifiers == Qt::NoModifier) {
    ToggleRow(row);
  } else if (key == Qt::Key_V && modifiers == Qt::ControlModifier && column >= 2) {
    SG->item(row, column)->setText(QApplication::clipboard()->text().trimmed());
  } else if (key == Qt::Key_C && modifiers == Qt::ControlModifier && column >= 1) {
    QApplication::clipboard()->setText(SG->item(row, column)->text().trimmed());
  } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && column == 2 && row < SG->rowCount() - 1) {
    // Enter moves down the display names and stops at the end: with 5 rows it goes from row 3 to
    // row 4 and stays there.
    SG->setCurrentCell(row + 1, column);
  }
}

bool TfrmMapCity::eventFilter(QObject* watched, QEvent* event) {
  if (watched == SG && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // Enter in the display name column is consumed even on the last row. Left alone, it would pass
    // on to the dialog and press the default button, bbOK.
    const bool handled = key->key() == Qt::Key_Space || key->matches(QKeySequence::Copy) ||
                         key->matches(QKeySequence::Paste) ||
                         ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && SG->currentColumn() == 2);
    if (handled) {
      // The keypad flag is removed because SGKeyPress() compares the modifiers exactly.
      SGKeyPress(key->key(), key->modifiers() & ~Qt::KeypadModifier);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmMapCity::cbSelectAllClick() {
  QList<TCityRow> rows = Rows();
  SetAllTicks(rows, cbSelectAll->isChecked());
  SetRows(rows);
}

void TfrmMapCity::NormalizeDisplayNames() {
  QList<TCityRow> rows = Rows();
  ::NormalizeDisplayNames(rows);
  SetRows(rows);
}

void TfrmMapCity::bbCopyClick() {
  // Names are normalized in the grid first, so that the copied text and the cells shown agree.
  NormalizeDisplayNames();
  GridCopyToClipboard(CityGridText(Rows()));
}

void TfrmMapCity::bbExportClick() {
  NormalizeDisplayNames();
  GridExportToFile(CityGridText(Rows()), QStringLiteral("CityData.txt"));
}

void TfrmMapCity::TakeOver(const TGridRows& lines, void (*apply)(QList<TCityRow>&, const TGridRows&)) {
  ProgressBar->setRange(0, int(lines.size()) - 1);
  ProgressBar->setValue(0);
  ProgressBar->show();
  QList<TCityRow> rows = Rows();
  for (int i = 1; i < lines.size(); ++i) {
    apply(rows, {lines.at(0), lines.at(i)});
    ProgressBar->setValue(i);
    // Lets the progress bar repaint during the loop while mouse and key input is held back.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  SetRows(rows);
  ProgressBar->hide();
  ShowInfo(GridUpdatedText());
}

void TfrmMapCity::bbPasteClick() {
  // The dialog stays disabled throughout, since TakeOver() writes back a copy of the rows taken at
  // its start and would overwrite an edit made meanwhile. When no lines come back, the grid is
  // left as it was.
  setEnabled(false);
  if (const auto lines = GridPasteFromClipboard(CityKeys(Rows()), kCityTextColumns)) TakeOver(*lines, ApplyPastedCities);
  setEnabled(true);
}

void TfrmMapCity::bbImportClick() {
  setEnabled(false);
  if (const auto lines = GridImportFromFile(CityKeys(Rows()), kCityTextColumns)) TakeOver(*lines, ApplyImportedCities);
  setEnabled(true);
}

void TfrmMapCity::bbOKClick() {
  // This must come before done(), because the caller reads Rows() once exec() has returned.
  NormalizeDisplayNames();
  done(mrOk);
}

// Escape and the window's close button also end up in reject(), so they return mrCancel just as
// the Cancel button does.
void TfrmMapCity::reject() { done(mrCancel); }
