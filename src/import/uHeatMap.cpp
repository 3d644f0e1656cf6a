/*
 * Builds the heat map dialog, with the style choices on the left and a grid of one value per
 * region on the right, and keeps its state in public fields and widgets. The caller sets the
 * fields and region rows before showing; TntFormShow then brings the widgets into line with them.
 * Edits, pastes and imports set DataChanged, which makes bbOKClick press the "on" switch once the
 * values have passed VerifyValues. Some fields change while the dialog is still open, so they
 * count as a result only after it closes with mrOk.
 */
#include "import/uHeatMap.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "core/grid/CellRules.h"
#include "core/grid/GridDataCommands.h"
#include "core/heatmap/DiscreteRanges.h"
#include "core/heatmap/HeatValues.h"
#include "core/localization/Trans.h"
#include "import/GradientPanel.h"
#include "import/GridRowModel.h"
#include "import/ItemGrid.h"
#include "import/TextGridView.h"
#include "import/uHeatMapDiscrete.h"
#include "mainwindow/DialogParts.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/Named.h"
#include "platform/ui/WidgetColors.h"

namespace {

const QString kContinuous = QStringLiteral("continuous");
const QString kDiscrete = QStringLiteral("discrete");

// What discrete colouring looks like: four bands with their captions.
QPixmap DiscretePicture() {
  // Three limits separate four bands, hence four colours. Each band takes 18 pixels, a 14 pixel
  // square and a 4 pixel gap, so the last one (i = 3) starts at y = 56 in a picture 74 high.
  const QStringList limits{QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("20")};
  const QStringList colors = GradientColors(QStringLiteral("FFE0A0"), QStringLiteral("B00000"), 4);
  QPixmap picture(150, 4 * 18 + 2);
  picture.fill(Qt::white);
  QPainter painter(&picture);
  for (int i = 0; i < 4; ++i) {
    painter.fillRect(QRect(2, 2 + i * 18, 14, 14), PickerColor(colors.at(i)));
    painter.setPen(Qt::black);
    painter.drawText(QRect(24, 2 + i * 18, 120, 14), Qt::AlignVCenter, BandCaption(limits, i));
  }
  return picture;
}

}  // namespace

TfrmHeatMap::TfrmHeatMap(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmHeatMap"));
  setWindowTitle(QStringLiteral("Heat Map Data"));
  resize(980, 600);

  bbOK = Named(new QPushButton(QStringLiteral("Apply"), this), "bbOK");
  bbCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "bbCancel");
  bbOK->setDefault(true);
  connect(bbOK, &QPushButton::clicked, this, &TfrmHeatMap::bbOKClick);
  connect(bbCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(BuildStylePanel());
  layout->addWidget(BuildDataPanel(), 1);
}

QWidget* TfrmHeatMap::BuildStylePanel() {
  auto* panel = Named(new QFrame(this), "pnlStyle");
  panel->setFixedWidth(280);
  sbOn = Named(new QToolButton(panel), "sbOn");
  sbOff = Named(new QToolButton(panel), "sbOff");
  sbOn->setText(QStringLiteral("Turn On"));
  sbOff->setText(QStringLiteral("Turn Off"));
  // A QButtonGroup is exclusive by default, so pressing one switch releases the other, also when
  // code calls setChecked.
  auto* switches = new QButtonGroup(panel);
  for (QToolButton* button : {sbOn, sbOff}) {
    button->setCheckable(true);
    switches->addButton(button);
  }
  sbOff->setChecked(true);
  // Only the "off" switch needs a handler, to clear DataChanged. The clicked signal comes from the
  // user's click and not from setChecked, so setting the switches in code leaves DataChanged
  // alone.
  connect(sbOff, &QToolButton::clicked, this, &TfrmHeatMap::sbOffClick);

  rbContinuousType = Named(new QRadioButton(QStringLiteral("Continuous Color"), panel), "rbContinuousType");
  rbDiscreteType = Named(new QRadioButton(QStringLiteral("Discrete Range Color"), panel), "rbDiscreteType");
  connect(rbContinuousType, &QRadioButton::clicked, this, &TfrmHeatMap::rbContinuousTypeClick);
  connect(rbDiscreteType, &QRadioButton::clicked, this, &TfrmHeatMap::rbDiscreteTypeClick);

  ghColorGradient = Named(new TGradientPanel(panel), "ghColorGradient");
  ghColorGradient->setFixedHeight(18);
  cpbStartColor = NewPicker(panel, "cpbStartColor", QColor(0xCC, 0xCC, 0xCC));
  cpbEndColor = NewPicker(panel, "cpbEndColor", QColor(0x99, 0x00, 0x00));
  cpbHoverColor = NewPicker(panel, "cpbHoverColor", QColor(0xFF, 0x00, 0x00));
  // The picker is captured by value because the loop variable is gone by the time a button is
  // clicked.
  for (TColorPickerButton* picker : {cpbStartColor, cpbEndColor, cpbHoverColor})
    connect(picker, &QToolButton::clicked, this, [picker] { ChoosePickerColor(picker); });
  connect(cpbStartColor, &TColorPickerButton::Change, this, &TfrmHeatMap::cpbStartColorChange);
  connect(cpbEndColor, &TColorPickerButton::Change, this, &TfrmHeatMap::cpbEndColorChange);
  // The pickers had their colours before Change was connected, so the gradient gets its first two
  // colours by hand.
  ghColorGradient->SetStartColor(cpbStartColor->SelectedColor());
  ghColorGradient->SetEndColor(cpbEndColor->SelectedColor());

  imgDiscreteType = Named(new QLabel(panel), "imgDiscreteType");
  imgDiscreteType->setPixmap(DiscretePicture());
  bbDiscreteTypeSetting = Named(new QPushButton(QStringLiteral("Range and Color Setting..."), panel), "bbDiscreteTypeSetting");
  connect(bbDiscreteTypeSetting, &QPushButton::clicked, this, &TfrmHeatMap::bbDiscreteTypeSettingClick);

  auto* onOff = new QHBoxLayout;
  onOff->addWidget(sbOn);
  onOff->addWidget(sbOff);
  onOff->addStretch(1);
  auto* minMax = new QHBoxLayout;
  minMax->addWidget(Named(new QLabel(QStringLiteral("Min"), panel), "lblMin"));
  minMax->addWidget(ghColorGradient, 1);
  minMax->addWidget(Named(new QLabel(QStringLiteral("Max"), panel), "lblMax"));
  auto* ends = new QGridLayout;
  ends->addWidget(Named(new QLabel(QStringLiteral("Start Color"), panel), "lblStartColor"), 0, 0);
  ends->addWidget(cpbStartColor, 0, 1);
  ends->addWidget(Named(new QLabel(QStringLiteral("End Color"), panel), "lblEndColor"), 1, 0);
  ends->addWidget(cpbEndColor, 1, 1);
  ends->setColumnStretch(2, 1);
  auto* hover = new QHBoxLayout;
  hover->addWidget(Named(new QLabel(QStringLiteral("Highlight Color"), panel), "lblHoverColor"));
  hover->addWidget(cpbHoverColor);
  hover->addStretch(1);

  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(GradientStrip(panel, "pnlHeader1", QStringLiteral("1. Define Heat Map Style")));
  column->addWidget(Heading(panel, "lblHeatMap", QStringLiteral("Heat Map")));
  column->addLayout(onOff);
  column->addWidget(Heading(panel, "lblHeatMapType", QStringLiteral("Heat Map Type")));
  column->addWidget(rbContinuousType);
  column->addLayout(minMax);
  column->addLayout(ends);
  column->addWidget(rbDiscreteType);
  column->addWidget(imgDiscreteType);
  column->addWidget(bbDiscreteTypeSetting, 0, Qt::AlignLeft);
  column->addWidget(Heading(panel, "lblHighlight", QStringLiteral("Highlight Setting")));
  column->addLayout(hover);
  column->addStretch(1);
  return panel;
}

QWidget* TfrmHeatMap::BuildDataPanel() {
  auto* panel = Named(new QFrame(this), "pnlData");
  bbImport = Named(new QPushButton(QStringLiteral("Import Data File"), panel), "bbImport");
  bbPaste = Named(new QPushButton(QStringLiteral("Paste from clipboard"), panel), "bbPaste");
  connect(bbImport, &QPushButton::clicked, this, &TfrmHeatMap::bbImportClick);
  connect(bbPaste, &QPushButton::clicked, this, &TfrmHeatMap::bbPasteClick);

  // NewItemGrid gets Rows as well as the grid's parent and titles; the row methods below work
  // through Rows, so they need this panel built first.
  SG = NewItemGrid(panel, HeatMapTitles(), ColValue, this, Rows);
  // A value typed into a cell's editor is keyed data too.
  connect(SG->itemDelegate(), &QAbstractItemDelegate::commitData, this, [this] { DataChanged = true; });
  auto* note = Named(new QLabel(QStringLiteral("* heat value - numeric, please use \".\" as the decimal separator."), panel),
                     "lblNote");

  bbVerifyData = Named(new QPushButton(QStringLiteral("Verify Data"), panel), "bbVerifyData");
  bbReset = Named(new QPushButton(QStringLiteral("Reset data to zero"), panel), "bbReset");
  bbCopy = Named(new QPushButton(QStringLiteral("Copy all to clipboard"), panel), "bbCopy");
  bbExport = Named(new QPushButton(QStringLiteral("Export Data File"), panel), "bbExport");
  connect(bbVerifyData, &QPushButton::clicked, this, &TfrmHeatMap::bbVerifyDataClick);
  connect(bbReset, &QPushButton::clicked, this, &TfrmHeatMap::bbResetClick);
  connect(bbCopy, &QPushButton::clicked, this, &TfrmHeatMap::bbCopyClick);
  connect(bbExport, &QPushButton::clicked, this, &TfrmHeatMap::bbExportClick);
  ProgressBar = Named(new QProgressBar(panel), "ProgressBar");
  ProgressBar->hide();
  auto* hint = Named(new QLabel(QStringLiteral("Note: Paste or Import should include the header title and contains "
                                               "the same number of rows/columns and same data with updated Heat values"),
                                panel),
                     "lblHint");
  hint->setWordWrap(true);
  SetTextColor(hint, Qt::red);

  auto* inputs = new QHBoxLayout;
  inputs->addWidget(bbImport);
  inputs->addWidget(bbPaste);
  inputs->addStretch(1);
  auto* tools = new QHBoxLayout;
  for (QPushButton* button : {bbVerifyData, bbReset, bbCopy, bbExport}) tools->addWidget(button);
  tools->addStretch(1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(hint, 1);
  bottom->addWidget(bbOK);
  bottom->addWidget(bbCancel);

  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(GradientStrip(panel, "pnlHeader2",
                                  QStringLiteral("2. Input/Import Heat Map Data using the following methods")));
  column->addLayout(inputs);
  column->addWidget(SG, 1);
  column->addWidget(note);
  column->addLayout(tools);
  column->addWidget(ProgressBar);
  column->addLayout(bottom);
  return panel;
}

void TfrmHeatMap::SetRegionRows(const QList<THeatMapRow>& rows) {
  QList<QStringList> cells;
  cells.reserve(rows.size());
  // The cells must follow the order of ColId, ColName and ColValue, since they are read back by
  // those numbers.
  for (const THeatMapRow& row : rows) cells.append({row.Id, row.Name, row.Value});
  Rows->SetItemRows(std::move(cells));
}

QList<THeatMapRow> TfrmHeatMap::RegionRows() const {
  QList<THeatMapRow> rows;
  const TTextGrid& grid = Rows->Grid();
  rows.reserve(grid.DataRowCount());
  // Row 0 of the grid holds the titles, so the data starts at 1.
  for (int r = 1; r < grid.RowCount(); ++r)
    rows.append({grid.Cell(r, ColId), grid.Cell(r, ColName), grid.Cell(r, ColValue)});
  return rows;
}

QStringList TfrmHeatMap::Values() const {
  QStringList values;
  const TTextGrid& grid = Rows->Grid();
  // Leaving out the title row shifts the numbering: entry 0 of the result is grid row 1.
  for (int r = 1; r < grid.RowCount(); ++r) values << grid.Cell(r, ColValue);
  return values;
}

void TfrmHeatMap::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, such as restoring a minimised window. Running
  // TntFormShow then would clear DataChanged and press the switches again from HeatMapOn, losing
  // what the user had chosen.
  if (!event->spontaneous()) TntFormShow();
}

void TfrmHeatMap::TntFormShow() {
  TranslateForm(this, QStringLiteral("Application."));
  DataChanged = false;
  InitGrid();
  (HeatMapOn ? sbOn : sbOff)->setChecked(true);
  // Anything other than "continuous", an empty string included, opens as discrete, and TypeClick
  // then writes "discrete" into HeatMapType. The click handlers are called directly because
  // setChecked does not emit clicked, and without them the pickers and the range button would keep
  // their old enabled state.
  if (HeatMapType == kContinuous) {
    rbContinuousType->setChecked(true);
    rbContinuousTypeClick();
  } else {
    rbDiscreteType->setChecked(true);
    rbDiscreteTypeClick();
  }
}

void TfrmHeatMap::InitGrid() {
  SG->SetColumnWidths({150, 300, 160});
  // Replaces the view's Interactive mode, so the user cannot drag the columns; widths set by code
  // still apply.
  SG->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
}

void TfrmHeatMap::TypeClick() {
  const bool continuous = rbContinuousType->isChecked();
  cpbStartColor->setEnabled(continuous);
  cpbEndColor->setEnabled(continuous);
  bbDiscreteTypeSetting->setEnabled(!continuous);
  // The field follows the radio buttons at once and is not put back on Cancel.
  HeatMapType = continuous ? kContinuous : kDiscrete;
}

void TfrmHeatMap::rbContinuousTypeClick() { TypeClick(); }
void TfrmHeatMap::rbDiscreteTypeClick() { TypeClick(); }

void TfrmHeatMap::bbDiscreteTypeSettingClick() {
  TfrmHeatMapDiscrete dialog(this);
  // The dialog works on copies of the two lists. Cancelling it leaves both fields as they were;
  // accepting it replaces both together, so limits and colours stay matched, even before this
  // dialog itself is applied.
  dialog.RangeValue = RangeValue;
  dialog.ColorValue = ColorValue;
  if (dialog.exec() != mrOk) return;
  RangeValue = JoinDiscreteList(dialog.Lists().Ranges);
  ColorValue = JoinDiscreteList(dialog.Lists().Colors);
}

void TfrmHeatMap::cpbStartColorChange() { ghColorGradient->SetStartColor(cpbStartColor->SelectedColor()); }
void TfrmHeatMap::cpbEndColorChange() { ghColorGradient->SetEndColor(cpbEndColor->SelectedColor()); }

// Forgets the earlier changes, so Apply respects the "off" choice. A change made after this click
// sets the flag again, and Apply then turns the heat map on.
void TfrmHeatMap::sbOffClick() { DataChanged = false; }

bool TfrmHeatMap::VerifyValues() {
  const int bad = FirstBadHeatValue(Values());
  if (bad < 0) return true;
  // The index counts from 0 without the title row: a bad third value gives 2, which is grid row 3.
  // A negative index means that no bad value was found.
  SG->SelectCell(bad + 1, ColValue);
  return false;
}

void TfrmHeatMap::bbVerifyDataClick() {
  if (VerifyValues())
    ShowInfo(QStringLiteral("Verification completed!"));
  else
    ShowInfo(QStringLiteral("The selected cell is not a valid floating point format!\r\nPlease use \".\" as decimal "
                            "separator:\r\n\r\ne.g 45.12"));
}

void TfrmHeatMap::bbResetClick() {
  if (MessageDlg(QStringLiteral("Are you sure to reset all data to zero?"), TMsgDlgType::mtConfirmation, mbYes | mbNo) !=
      mrYes)
    return;
  // SetItemRows takes data rows only, so the title row is cut off first. The ids and names are
  // kept and only the value cell is overwritten. DataChanged is not set here, so a reset alone
  // does not turn the heat map on.
  QList<QStringList> rows = Rows->Grid().Rows().mid(1);
  for (QStringList& row : rows) row[ColValue] = QStringLiteral("0");
  Rows->SetItemRows(std::move(rows));
}

void TfrmHeatMap::bbOKClick() {
  // A bad value keeps the dialog open, with its cell already selected by VerifyValues.
  if (!VerifyValues()) {
    ShowInfo(QStringLiteral("The selected cell is not a floating point format!\r\nPlease use \".\" as decimal "
                            "separator:\r\n\r\ne.g 45.12"));
    return;
  }
  // Changing the data turns the heat map on.
  if (DataChanged) sbOn->setChecked(true);
  done(mrOk);
}

void TfrmHeatMap::bbCopyClick() { GridCopyToClipboard(HeatMapGridRows(RegionRows())); }

void TfrmHeatMap::bbExportClick() { GridExportToFile(HeatMapGridRows(RegionRows()), QStringLiteral("HeatData.txt")); }

// Read from the grid at each call, so the keys match the region rows loaded at that moment.
TGridKeys TfrmHeatMap::GridKeys() const { return {Rows->Grid().Column(ColId), ColId}; }

// A paste or a chosen file counts as a change of the data, whatever its check
// says, unless it was taken and none of its lines named a region: that
// changes nothing, so it does not turn the heat map on either.
void TfrmHeatMap::bbPasteClick() {
  const std::optional<TGridRows> lines = GridPasteFromClipboard(GridKeys(), ColCount);
  // The lines are looked at only when there are some; without them the flag is set straight away.
  // Taking over 0 rows leaves the flag as it was, so an earlier change still counts.
  if (!lines || TakeOver(*lines, TGridSource::Clipboard) > 0) DataChanged = true;
}

void TfrmHeatMap::bbImportClick() {
  // A missing result alone cannot tell a cancelled file choice from a file that gave no usable
  // lines. With chosen still false nothing happened, and the flag is left alone.
  bool chosen = false;
  const std::optional<TGridRows> lines = GridImportFromFile(GridKeys(), ColCount, QString(), &chosen);
  if (!chosen) return;
  if (!lines || TakeOver(*lines, TGridSource::File) > 0) DataChanged = true;
}

int TfrmHeatMap::TakeOver(const TGridRows& lines, TGridSource source) {
  // The lambda captures by reference, so it has to run during this call. It fills a copy of the
  // rows and puts them back in one go, and only if at least one took a value; otherwise the grid
  // is not touched. The step callback reports progress while the values are matched.
  return TakeOverWithProgress(this, ProgressBar, lines, ColId, [&](const std::function<void(int)>& step) {
    QList<THeatMapRow> rows = RegionRows();
    const int taken = TakeOverHeatValues(rows, lines, source, step);
    if (taken > 0) SetRegionRows(rows);
    return taken;
  });
}

void TfrmHeatMap::GridKey(int key) {
  const int row = SG->CurrentGridRow();
  // Ids and names are not open to the clipboard keys. With no current cell the view reports row 1,
  // column 0, which the column test turns away. Grid rows count from 1, so the last valid row
  // equals rowCount().
  if (SG->CurrentColumn() != ColValue || row < 1 || row > Rows->rowCount()) return;
  if (key == Qt::Key_V) {
    // Text that does not give a heat value leaves the cell as it was and only shows the message.
    if (const std::optional<QString> value = PastedHeatValue(QApplication::clipboard()->text()))
      Rows->SetCell(row, ColValue, *value);
    else
      ShowInfo(QStringLiteral("This is not a valid numeric value!"));
  } else {
    // The event filter passes on just V and C, so this branch is the copy.
    QApplication::clipboard()->setText(CellTrim(Rows->Grid().Cell(row, ColValue)));
  }
}

bool TfrmHeatMap::eventFilter(QObject* watched, QEvent* event) {
  if (watched == SG && event->type() == QEvent::KeyPress) {
    // Each key press that reaches the grid counts as keying, arrow keys and Ctrl+C included.
    // Typing inside an open editor goes to the editor instead, which is why the delegate's
    // commitData signal sets the flag too.
    DataChanged = true;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() == Qt::ControlModifier && (key->key() == Qt::Key_V || key->key() == Qt::Key_C)) {
      GridKey(key->key());
      // The filter runs before the grid's own keyPressEvent. Returning true, even when GridKey
      // turned the cell away, keeps the view's Ctrl+V from writing unchecked clipboard text into
      // an id, a name or a value.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
