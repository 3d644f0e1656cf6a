/*
 * Edits a category legend in a dialog: an on/off switch, the legend's style, one of nine positions
 * on the map and a grid of categories. The constructor only builds the controls; showing the
 * dialog translates them and fills them from category_ by way of a view. Until OK the edits live
 * in the controls alone: flag cells hold "1" or "0" as text, the chosen position is a "tag"
 * property, and two running counts drive the All boxes. OK reads the controls back into a view and
 * makes the new category_ from it, while Cancel leaves category_ as it was.
 */
#include "mainwindow/uMapCategory.h"

#include <QAbstractItemDelegate>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/base/UiSeam.h"
#include "core/localization/Trans.h"
#include "mainwindow/CheckCellDelegate.h"
#include "mainwindow/DialogParts.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/Named.h"
#include "platform/ui/UpDown.h"
#include "platform/ui/WidgetColors.h"

namespace {

const QColor kMarked(0x00, 0x00, 0xFF);

// Sets no limits of its own; the range of each number is given to the up-down that
// BuildSwitchAndLayout pairs with the edit.
QLineEdit* NumberEdit(QWidget* parent, const char* name) {
  auto* edit = Named(new QLineEdit(parent), name);
  edit->setFixedWidth(48);
  return edit;
}

}  // namespace

TfrmMapCategory::TfrmMapCategory(TMapCategory& category, QWidget* parent) : QDialog(parent), category_(category) {
  setObjectName(QStringLiteral("frmMapCategory"));
  setWindowTitle(QStringLiteral("Add Category Legend to the map"));
  resize(800, 600);

  auto* top = new QWidget(this);
  BuildSwitchAndLayout(top);
  // The grid must exist before the row of All boxes is laid out, since that row takes its widths
  // from the grid's columns.
  BuildGrid();

  bbOK = Named(new QPushButton(QStringLiteral("OK"), this), "bbOK");
  bbCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "bbCancel");
  bbOK->setDefault(true);
  connect(bbOK, &QPushButton::clicked, this, &TfrmMapCategory::bbOKClick);
  connect(bbCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

  cbAllVisible = Named(new QCheckBox(QStringLiteral("All"), this), "cbAllVisible");
  cbAllCheck = Named(new QCheckBox(QStringLiteral("All"), this), "cbAllCheck");
  // clicked comes only from the user, whereas toggled would also fire when UpdateAllBoxes sets the
  // boxes from code and would then overwrite the whole column.
  connect(cbAllVisible, &QCheckBox::clicked, this, &TfrmMapCategory::cbAllVisibleClick);
  connect(cbAllCheck, &QCheckBox::clicked, this, &TfrmMapCategory::cbAllCheckClick);
  // The two boxes stand above the Visible and Check columns.
  auto* allRow = new QHBoxLayout;
  allRow->setSpacing(0);
  QLabel* heading = Heading(this, "lblCategories", QStringLiteral("Categories"));
  // The heading spans everything left of the Visible column: with the widths 31 and 367 given in
  // BuildGrid, that is 398 plus the frame.
  heading->setFixedWidth(SG->frameWidth() + SG->columnWidth(ColId) + SG->columnWidth(ColName));
  allRow->addWidget(heading);
  for (QCheckBox* box : {cbAllVisible, cbAllCheck}) {
    // The Visible width serves both boxes because both flag columns are given the same width, 50.
    // Widths that differ would need one lookup for each box.
    box->setFixedWidth(SG->columnWidth(ColVisible));
    allRow->addWidget(box);
  }
  allRow->addStretch(1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(top);
  layout->addLayout(allRow);
  // The stretch gives the grid the height that is left over when the dialog grows.
  layout->addWidget(SG, 1);
  layout->addLayout(ButtonStrip(bbOK, bbCancel));
}

void TfrmMapCategory::BuildSwitchAndLayout(QWidget* page) {
  sbOn = Named(new QToolButton(page), "sbOn");
  sbOff = Named(new QToolButton(page), "sbOff");
  sbOn->setText(QStringLiteral("Turn On"));
  sbOff->setText(QStringLiteral("Turn Off"));
  // A button group is exclusive by default, so checking one of the two buttons releases the other.
  // ShowView relies on this and checks only one.
  auto* group = new QButtonGroup(page);
  for (QToolButton* button : {sbOn, sbOff}) {
    button->setCheckable(true);
    button->setAutoRaise(false);
    group->addButton(button);
  }
  sbOff->setChecked(true);

  cpbLegendBgColor = NewPicker(page, "cpbLegendBgColor", Qt::white);
  cpbLegendBorderColor = NewPicker(page, "cpbLegendBorderColor", QColor(0xCC, 0xCC, 0xCC));
  cpbLegendTextColor = NewPicker(page, "cpbLegendTextColor", Qt::black);
  for (TColorPickerButton* picker : {cpbLegendBgColor, cpbLegendBorderColor, cpbLegendTextColor})
    connect(picker, &QToolButton::clicked, this, [picker] { ChoosePickerColor(picker); });

  edLegendBgAlpha = NumberEdit(page, "edLegendBgAlpha");
  edLegendMargin = NumberEdit(page, "edLegendMargin");
  edLegendSpacing = NumberEdit(page, "edLegendSpacing");
  edLegendMaxCol = NumberEdit(page, "edLegendMaxCol");
  edLegendTextSize = NumberEdit(page, "edLegendTextSize");
  // These texts stand only until ShowView replaces them. Each lies within the range of its up-down
  // below, such as 10 for a text size from 8 to 72.
  edLegendBgAlpha->setText(QStringLiteral("100"));
  edLegendMargin->setText(QStringLiteral("5"));
  edLegendSpacing->setText(QStringLiteral("10"));
  edLegendMaxCol->setText(QStringLiteral("1"));
  edLegendTextSize->setText(QStringLiteral("10"));
  updownLegendBgAlpha = NewUpDown(page, "updownLegendBgAlpha", edLegendBgAlpha, 0, 100);
  updownLegendMargin = NewUpDown(page, "updownLegendMargin", edLegendMargin, 0, 100);
  updownLegendSpacing = NewUpDown(page, "updownLegendSpacing", edLegendSpacing, 0, 100);
  updownLegendMaxCol = NewUpDown(page, "updownLegendMaxCol", edLegendMaxCol, 1, 10);
  updownLegendTextSize = NewUpDown(page, "updownLegendTextSize", edLegendTextSize, 8, 72);
  cbLegendBorderEnabled = Named(new QCheckBox(QStringLiteral("Show Border"), page), "cbLegendBorderEnabled");

  auto* grid = new QGridLayout;
  // The row number moves on only with the last widget of a line, where row++ stands. The heading
  // takes row 0, background colour and opacity share row 1, and the border controls share row 2. A
  // widget added to the end of a line has to take over the row++.
  int row = 0;
  const auto label = [&](const char* name, const QString& text) { return Named(new QLabel(text, page), name); };
  grid->addWidget(Heading(page, "lblLegendLook", QStringLiteral("Legend Style")), row++, 0, 1, 4);
  grid->addWidget(label("lblLegendBgColor", QStringLiteral("Background Color:")), row, 0);
  grid->addWidget(cpbLegendBgColor, row, 1);
  grid->addWidget(label("lblLegendBgAlpha", QStringLiteral("Background Opacity:")), row, 2);
  grid->addWidget(EditWithUpDown(page, edLegendBgAlpha, updownLegendBgAlpha), row++, 3);
  grid->addWidget(label("lblLegendBorderColor", QStringLiteral("Border Color:")), row, 0);
  grid->addWidget(cpbLegendBorderColor, row, 1);
  grid->addWidget(cbLegendBorderEnabled, row++, 2, 1, 2);
  grid->addWidget(label("lblLegendMargin", QStringLiteral("Margin:")), row, 0);
  grid->addWidget(EditWithUpDown(page, edLegendMargin, updownLegendMargin), row, 1);
  grid->addWidget(label("lblLegendSpacing", QStringLiteral("Spacing:")), row, 2);
  grid->addWidget(EditWithUpDown(page, edLegendSpacing, updownLegendSpacing), row++, 3);
  grid->addWidget(label("lblLegendMaxCol", QStringLiteral("Columns:")), row, 0);
  grid->addWidget(EditWithUpDown(page, edLegendMaxCol, updownLegendMaxCol), row++, 1);
  grid->addWidget(label("lblLegendTextColor", QStringLiteral("Text Color:")), row, 0);
  grid->addWidget(cpbLegendTextColor, row, 1);
  grid->addWidget(label("lblLegendTextSize", QStringLiteral("Text Size:")), row, 2);
  grid->addWidget(EditWithUpDown(page, edLegendTextSize, updownLegendTextSize), row++, 3);

  auto* switchRow = new QHBoxLayout;
  switchRow->addWidget(Heading(page, "lblCategoryLegend", QStringLiteral("Category Legend")));
  switchRow->addWidget(sbOn);
  switchRow->addWidget(sbOff);
  switchRow->addStretch(1);

  auto* anchors = new QWidget(page);
  BuildAnchors(anchors);

  auto* body = new QHBoxLayout;
  body->addLayout(grid, 1);
  body->addSpacing(24);
  body->addWidget(anchors, 0, Qt::AlignTop);

  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->addLayout(switchRow);
  column->addLayout(body);
}

void TfrmMapCategory::BuildAnchors(QWidget* page) {
  // The order is that of the position numbers, row by row from the top left, so hint n - 1 belongs
  // to position n.
  static const char* const kHints[] = {"Top Left",    "Top Center",    "Top Right",
                                       "Middle Left", "Middle Center", "Middle Right",
                                       "Bottom Left", "Bottom Center", "Bottom Right"};
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(Heading(page, "lblLegendPosition", QStringLiteral("Position on the Map")));
  auto* box = Named(new QFrame(page), "pnlLegendPosition");
  box->setFrameShape(QFrame::Box);
  auto* grid = new QGridLayout(box);
  grid->setSpacing(4);
  for (int n = 1; n <= 9; ++n) {
    // Position 6 lands in row (6 - 1) / 3 = 1 and column (6 - 1) % 3 = 2, which is "Middle Right".
    auto* panel = new QFrame(box);
    panel->setObjectName(QStringLiteral("sbLegend%1").arg(n));
    panel->setToolTip(QString::fromLatin1(kHints[n - 1]));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setFixedSize(28, 20);
    panel->setAutoFillBackground(true);
    panel->setCursor(Qt::PointingHandCursor);
    // A QFrame has no clicked signal, so eventFilter watches for the mouse release on the panels.
    panel->installEventFilter(this);
    sbLegend[std::size_t(n - 1)] = panel;
    grid->addWidget(panel, (n - 1) / 3, (n - 1) % 3);
  }
  column->addWidget(box);
  // This goes through all of sbLegend, so it must wait until the loop has filled the array.
  ResetLegendPositions();
}

// Builds the grid with an item in each cell. The other methods use SG->item() mostly without a
// null check and depend on that.
void TfrmMapCategory::BuildGrid() {
  SG = Named(new QTableWidget(CategoryCount, ColCount, this), "SG");
  SG->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Category Name"), QStringLiteral("Visible"),
                                 QStringLiteral("Check"), QStringLiteral("Items Count")});
  StyleStringGrid(SG, {31, 367, 50, 50, 82});
  SG->setSelectionMode(QAbstractItemView::SingleSelection);
  SG->setSelectionBehavior(QAbstractItemView::SelectItems);
  SG->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                      QAbstractItemView::AnyKeyPressed);
  // The table does not take ownership of a column delegate; SG as parent is what deletes it.
  for (int column : {int(ColVisible), int(ColCheck)}) SG->setItemDelegateForColumn(column, new TCheckCellDelegate(SG));
  for (int r = 0; r < CategoryCount; ++r)
    for (int c = 0; c < ColCount; ++c) {
      auto* item = new QTableWidgetItem;
      Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
      // Only names can be edited as text. The flag cells change through ToggleCell and
      // SetAllFlags, which keep the counts in step.
      if (c == ColName) flags |= Qt::ItemIsEditable;
      item->setFlags(flags);
      SG->setItem(r, c, item);
    }
  // A mouse click on a flag cell toggles it; moving the selection by keys or
  // the wheel raises no click.
  connect(SG, &QTableWidget::cellClicked, this, [this](int r, int c) { ToggleCell(r + 1, c); });
  // Enter that closes a name's editor goes on to the next row.
  connect(SG->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
          [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
            // Enter closes an editor with this hint. Escape and Tab give other hints, and the
            // selection is then left to the table's own handling.
            if (hint != QAbstractItemDelegate::SubmitModelCache) return;
            const int r = SG->currentRow();
            // On the last row the selection stays where it is.
            if (r >= 0 && r + 1 < SG->rowCount()) SG->setCurrentCell(r + 1, SG->currentColumn());
          });
  // The filter lets eventFilter see Space and Enter before the table handles them.
  SG->installEventFilter(this);
}

void TfrmMapCategory::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, for example when a minimized window is
  // restored. Loading then would throw away what the user has changed so far.
  if (!event->spontaneous()) TntFormShow();
}

void TfrmMapCategory::TntFormShow() {
  TranslateForm(this, QStringLiteral("Application."));
  // This replaces whatever the controls held, so showing the dialog again starts from category_
  // once more.
  ShowView(CategoryLegendViewOf(category_));
  SG->setCurrentCell(0, ColName);
}

// Puts a view into the controls; ShownView is its counterpart and must read back whatever is
// written here. The counts are not touched while the cells are filled, which is why
// FillCategoryGrid comes at the end.
void TfrmMapCategory::ShowView(const TCategoryLegendView& view) {
  (view.On ? sbOn : sbOff)->setChecked(true);
  cpbLegendBgColor->SetSelectedColor(PickerColor(view.Color));
  edLegendBgAlpha->setText(view.Alpha);
  cpbLegendBorderColor->SetSelectedColor(PickerColor(view.BorderColor));
  cbLegendBorderEnabled->setChecked(view.Border);
  edLegendMargin->setText(view.Margin);
  edLegendSpacing->setText(view.Spacing);
  edLegendMaxCol->setText(view.MaxColumn);
  cpbLegendTextColor->SetSelectedColor(PickerColor(view.TextColor));
  edLegendTextSize->setText(view.TextSize);
  SelectLegendPosition(view.Orientation);
  for (int r = 0; r < CategoryCount; ++r) {
    const TCategoryRowView& row = view.Rows[std::size_t(r)];
    // The ID shown is the 1-based row, the same numbering that Ticked and ToggleCell take.
    SG->item(r, ColId)->setText(QString::number(r + 1));
    SG->item(r, ColName)->setText(row.Name);
    SG->item(r, ColVisible)->setText(row.Visible ? QStringLiteral("1") : QStringLiteral("0"));
    SG->item(r, ColCheck)->setText(row.Check ? QStringLiteral("1") : QStringLiteral("0"));
    SG->item(r, ColItems)->setText(QString::number(row.UsedCount));
  }
  FillCategoryGrid();
}

// Counts from what the controls now hold, not from the view that was put in, so the counts start
// out in agreement with the cells.
void TfrmMapCategory::FillCategoryGrid() {
  const TCategoryLegendView view = ShownView();
  VisibleCount = VisibleCountOf(view);
  CheckedCount = CheckedCountOf(view);
  UpdateAllBoxes();
}

// A box is ticked only when its count equals UsableCount; one unticked category less than that
// clears it. The signals are blocked so that this update is not reported as a change.
void TfrmMapCategory::UpdateAllBoxes() {
  const QSignalBlocker visible(cbAllVisible);
  const QSignalBlocker check(cbAllCheck);
  cbAllVisible->setChecked(VisibleCount == UsableCount);
  cbAllCheck->setChecked(CheckedCount == UsableCount);
}

// The number edits are passed on as text, just as typed; nothing is checked or converted here.
TCategoryLegendView TfrmMapCategory::ShownView() const {
  TCategoryLegendView view;
  view.On = sbOn->isChecked();
  view.Color = PickerHex(cpbLegendBgColor);
  view.Alpha = edLegendBgAlpha->text();
  view.BorderColor = PickerHex(cpbLegendBorderColor);
  view.Border = cbLegendBorderEnabled->isChecked();
  view.Margin = edLegendMargin->text();
  view.Spacing = edLegendSpacing->text();
  view.MaxColumn = edLegendMaxCol->text();
  view.TextColor = PickerHex(cpbLegendTextColor);
  view.TextSize = edLegendTextSize->text();
  view.Orientation = GetLegendPosition();
  for (int r = 0; r < CategoryCount; ++r) {
    TCategoryRowView& row = view.Rows[std::size_t(r)];
    row.Name = SG->item(r, ColName)->text();
    row.Visible = Ticked(r + 1, ColVisible);
    row.Check = Ticked(r + 1, ColCheck);
    // The count makes the round trip through the cell's text, and toInt gives 0 for text that is
    // not a number.
    row.UsedCount = SG->item(r, ColItems)->text().toInt();
  }
  return view;
}

// Rows count from 1 here, so row 1 reads grid row 0. A cell without an item counts as not ticked.
bool TfrmMapCategory::Ticked(int row, int column) const {
  const QTableWidgetItem* item = SG->item(row - 1, column);
  return item && item->text() == QLatin1String("1");
}

// Clicks in other columns arrive here as well and are ignored. The count moves by one with the
// cell instead of being taken anew: ticking a "0" cell at a count of 4 gives "1" and 5.
void TfrmMapCategory::ToggleCell(int row, int column) {
  if (column != ColVisible && column != ColCheck) return;
  QTableWidgetItem* item = SG->item(row - 1, column);
  if (!item) return;
  const bool on = !Ticked(row, column);
  item->setText(on ? QStringLiteral("1") : QStringLiteral("0"));
  int& count = column == ColVisible ? VisibleCount : CheckedCount;
  count += on ? 1 : -1;
  UpdateAllBoxes();
}

void TfrmMapCategory::SetAllFlags(int column, bool on) {
  for (int r = 0; r < CategoryCount; ++r) SG->item(r, column)->setText(on ? QStringLiteral("1") : QStringLiteral("0"));
  (column == ColVisible ? VisibleCount : CheckedCount) = on ? UsableCount : 0;
}

// By the time clicked arrives the box has already flipped, so isChecked is the state the whole
// column should take.
void TfrmMapCategory::cbAllVisibleClick() { SetAllFlags(ColVisible, cbAllVisible->isChecked()); }
void TfrmMapCategory::cbAllCheckClick() { SetAllFlags(ColCheck, cbAllCheck->isChecked()); }

void TfrmMapCategory::ResetLegendPositions() {
  for (QFrame* panel : sbLegend) {
    panel->setProperty("tag", 0);
    SetBackgroundColor(panel, palette().color(QPalette::Button));
  }
}

// Clearing all panels first keeps at most one of them marked. A number outside 1 to 9 leaves none
// marked, and GetLegendPosition then answers 0.
void TfrmMapCategory::SelectLegendPosition(int n) {
  ResetLegendPositions();
  if (n < 1 || n > 9) return;
  QFrame* panel = sbLegend[std::size_t(n - 1)];
  panel->setProperty("tag", 1);
  SetBackgroundColor(panel, kMarked);
}

int TfrmMapCategory::GetLegendPosition() const {
  for (int n = 9; n >= 1; --n)
    if (sbLegend[std::size_t(n - 1)]->property("tag").toInt() == 1) return n;
  return 0;
}

// Serves two kinds of watched objects, the grid for its keys and the position panels for the
// mouse. Returning true keeps an event from the watched object; whatever is not handled goes on to
// QDialog.
bool TfrmMapCategory::eventFilter(QObject* watched, QEvent* event) {
  if (watched == SG && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const int r = SG->currentRow();
    const int c = SG->currentColumn();
    // Without this the table would handle Space in its own way and the flag would stay as it is.
    if (key->key() == Qt::Key_Space && (c == ColVisible || c == ColCheck) && r >= 0) {
      ToggleCell(r + 1, c);
      return true;
    }
    // While a name is edited its keys go to the editor, not to the grid.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && c == ColName && r >= 0) {
      // Enter moves down one name. It is swallowed on the last row too, so it does not reach the
      // dialog and press the default OK button.
      if (r + 1 < SG->rowCount()) SG->setCurrentCell(r + 1, c);
      return true;
    }
  }
  if (event->type() == QEvent::MouseButtonRelease) {
    const auto it = std::find(sbLegend.begin(), sbLegend.end(), watched);
    // Only a left release on one of the panels counts. The cast is valid because the event type
    // was tested before it. The panel at index 4 gives position 5.
    if (it != sbLegend.end() && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      SelectLegendPosition(int(it - sbLegend.begin()) + 1);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmMapCategory::bbOKClick() {
  // The previous category_ goes in along with the view, which holds only what the dialog shows.
  // The result must be stored before done() ends the dialog.
  category_ = CategoryLegendFromView(ShownView(), category_);
  done(mrOk);
}
