/*
 * Edits one legend: its settings sit in plain widgets, while the entries live in items_, which is
 * the real list, and the list widget is only a view of it. A command changes items_ first and then
 * calls ShowItemList, which rebuilds the view, the colour and description fields and the button
 * states. Selection runs the other way, from the list widget into items_.Selected, and filling_
 * blocks that path during a rebuild. Form and SetForm carry the whole state, entries and selection
 * included, and the record conversions go through them.
 */
#include "overlays/LegendPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "mainwindow/DialogParts.h"
#include "overlays/AnchorGrid.h"
#include "overlays/MouseEventParts.h"
#include "overlays/OverlayPageRegistry.h"
#include "overlays/PageParts.h"
#include "overlays/uAddLegendItem.h"
#include "overlays/uAdvancedFunction.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/Named.h"

OLVANTA_OVERLAY_PAGE(TLegendPage)

namespace {

// FillItemList stores the colour under this role and the delegate's paint reads it back, so both
// must use the same one.
constexpr int kKeyRole = Qt::UserRole + 1;  // the entry's key colour (BBGGRR)
// Leaves room for the key box: in a row with pixels 0 to 20 its outline runs from 2 to 19 with the
// one-pixel pen.
constexpr int kEntryHeight = 21;

// An entry: its key colour in a small box at the left, the text beside it.
class TLegendEntryDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Only the width comes from the base class. The fixed height fits the fixed offsets in paint and
  // the uniform item sizes set on the list.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), kEntryHeight};
  }
  // The base class isn't called, so background, selection colours and text are all drawn here.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    const QRect r = option.rect;
    painter->fillRect(r, selected ? option.palette.highlight() : option.palette.base());
    // The same painter goes on to draw other rows, so the clip, pen and brush set below must be
    // undone by restore().
    painter->save();
    painter->setClipRect(r);
    painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
    // The text starts 25 pixels in, clear of the key box, whose outline ends at 17.
    painter->drawText(r.adjusted(25, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->setPen(Qt::black);
    painter->setBrush(LegendKeyColor(index.data(kKeyRole).toString()));
    // A QRect made from two points includes both corners, so this one is 15 wide and 17 high: from
    // 2 to 16 across and from 2 to 18 down.
    painter->drawRect(QRect(QPoint(r.left() + 2, r.top() + 2), QPoint(r.left() + 16, r.top() + 18)));
    painter->restore();
  }
};

quint32 RgbOf(const TColorPickerButton* button) { return RgbOfColor(button->SelectedColor()); }

// Takes the limits as one TLegendRange, so a minimum can't be paired with the maximum of another
// field.
QSpinBox* Spin(QWidget* parent, const char* name, TLegendRange range, int value) {
  return NewNumberBox(parent, name, range.Min, range.Max, value);
}

}  // namespace

// Body() supplies the parent for the widgets. The order is widgets, connections, layout, then
// SetForm, which needs the whole set of them.
TLegendPage::TLegendPage(TfrmAdvancedFunction& editor) : TOverlayPageOf<TOverlayLegend>(editor) {
  QWidget* body = Body();
  // The one source of the starting values: it initialises the controls as they are made and is
  // written in full by SetForm at the end.
  const TLegendForm initial;
  edLegendName = Named(new QLineEdit(body), "edLegendName");
  cbLegendCategory = NewCategoryCombo(body, "cbLegendCategory");
  cpbLegendBgColor = NewEditorColorButton(body, "cpbLegendBgColor", initial.BgColor);
  edLegendBgAlpha = Spin(body, "edLegendBgAlpha", kLegendOpacityRange, initial.BgOpacity);
  cpbLegendBorderColor = NewEditorColorButton(body, "cpbLegendBorderColor", initial.BorderColor);
  cbLegendBorderEnabled = Named(new QCheckBox(QStringLiteral("Show Border"), body), "cbLegendBorderEnabled");
  edLegendMargin = Spin(body, "edLegendMargin", kLegendMarginRange, initial.Margin);
  edLegendSpacing = Spin(body, "edLegendSpacing", kLegendSpacingRange, initial.Spacing);
  edLegendMaxCol = Spin(body, "edLegendMaxCol", kLegendColumnsRange, initial.MaxColumn);
  AnchorGrid = new TAnchorGrid(QStringLiteral("legend"), QStringLiteral("sbLegend"), 1, QString(), body);
  // The two radio buttons exclude each other because they share a parent, so SetForm only has to
  // check one of them and Form only has to ask about one.
  rbLegendKeyTypeRect = Named(new QRadioButton(QStringLiteral("Rectangle"), body), "rbLegendKeyTypeRect");
  rbLegendKeyTypeLine = Named(new QRadioButton(QStringLiteral("Line"), body), "rbLegendKeyTypeLine");
  edLegendKeySize = Spin(body, "edLegendKeySize", kLegendKeySizeRange, initial.KeySize);
  cpbLegendTextColor = NewEditorColorButton(body, "cpbLegendTextColor", initial.TextColor);
  edLegendTextSize = Spin(body, "edLegendTextSize", kLegendTextSizeRange, initial.TextSize);

  listboxLegendItems = Named(new QListWidget(body), "listboxLegendItems");
  // A view doesn't take ownership of its delegate; passing the list as parent is what gets it
  // deleted.
  listboxLegendItems->setItemDelegate(new TLegendEntryDelegate(listboxLegendItems));
  listboxLegendItems->setUniformItemSizes(true);
  // Follows the mouse and the keyboard alike. While FillItemList runs, the widget reports rows
  // that nobody chose, among them -1 when it is cleared; taking that over would lose
  // items_.Selected before it is used to restore the row.
  connect(listboxLegendItems, &QListWidget::currentRowChanged, this, [this](int row) {
    if (filling_) return;
    items_.Selected = row;
    listboxLegendItemsClick();
  });
  pnlLegendColor = Named(new TColorPanel(body), "pnlLegendColor");
  pnlLegendColor->setFixedSize(40, 20);
  connect(pnlLegendColor, &TColorPanel::Clicked, this, [this] { pnlLegendColorClick(); });
  edLegendDescription = Named(new QLineEdit(body), "edLegendDescription");
  bbLegendItemPopup = Named(new QPushButton(QStringLiteral("Add"), body), "bbLegendItemPopup");
  bbLegendItemUpdate = Named(new QPushButton(QStringLiteral("Update"), body), "bbLegendItemUpdate");
  bbLegendItemDelete = Named(new QPushButton(QStringLiteral("Delete"), body), "bbLegendItemDelete");
  for (QPushButton* button : {bbLegendItemPopup, bbLegendItemUpdate, bbLegendItemDelete}) button->setFixedWidth(64);
  sbLegendItemsUp = Named(new QToolButton(body), "sbLegendItemsUp");
  sbLegendItemsUp->setArrowType(Qt::UpArrow);
  sbLegendItemsDown = Named(new QToolButton(body), "sbLegendItemsDown");
  sbLegendItemsDown->setArrowType(Qt::DownArrow);
  connect(bbLegendItemPopup, &QPushButton::clicked, this, [this] { bbLegendItemPopupClick(); });
  connect(bbLegendItemUpdate, &QPushButton::clicked, this, [this] { bbLegendItemUpdateClick(); });
  connect(bbLegendItemDelete, &QPushButton::clicked, this, [this] { bbLegendItemDeleteClick(); });
  connect(sbLegendItemsUp, &QToolButton::clicked, this, [this] { sbLegendItemsUpClick(); });
  connect(sbLegendItemsDown, &QToolButton::clicked, this, [this] { sbLegendItemsDownClick(); });

  // Caption and field pairs, two to a row where they fit.
  auto* settings = new QGridLayout;
  settings->setHorizontalSpacing(6);
  settings->setVerticalSpacing(3);
  // The caption goes into the given column and the field into the next, so at(2, 2, ...) fills
  // columns 2 and 3. The span widens the field only.
  const auto at = [&](int row, int column, const char* name, const QString& caption, QWidget* field, int span = 1) {
    settings->addWidget(Caption(body, name, caption), row, column);
    settings->addWidget(field, row, column + 1, 1, span);
  };
  // A span of 3 carries the name over columns 1 to 3, the full width of the two pairs in the rows
  // below.
  at(0, 0, "lbLegendName", QStringLiteral("Name"), edLegendName, 3);
  at(1, 0, "lbLegendCategory", QStringLiteral("Category ID"), cbLegendCategory);
  settings->addWidget(Note(body, "lbLegendCategoryNote", QStringLiteral("(0 - Unassigned)")), 1, 2, 1, 2);
  at(2, 0, "lbLegendBackground", QStringLiteral("Background"), cpbLegendBgColor);
  at(2, 2, "lbLegendBgAlpha", QStringLiteral("Opacity"), edLegendBgAlpha);
  at(3, 0, "lbLegendBorder", QStringLiteral("Border"), cpbLegendBorderColor);
  settings->addWidget(cbLegendBorderEnabled, 3, 2, 1, 2);
  at(4, 0, "lbLegendMargin", QStringLiteral("Margin"), edLegendMargin);
  at(4, 2, "lbLegendSpacing", QStringLiteral("Spacing"), edLegendSpacing);
  at(5, 0, "lbLegendMaxCol", QStringLiteral("Columns"), edLegendMaxCol);
  auto* keys = new QHBoxLayout;
  keys->addWidget(rbLegendKeyTypeRect);
  keys->addWidget(rbLegendKeyTypeLine);
  // This row doesn't fit the caption and field pattern: the two radio buttons take columns 1 and 2
  // together, which moves the size caption to column 3 and its field to column 4.
  settings->addWidget(Caption(body, "lbLegendKey", QStringLiteral("Key")), 6, 0);
  settings->addLayout(keys, 6, 1, 1, 2);
  settings->addWidget(Caption(body, "lbLegendKeySize", QStringLiteral("Size")), 6, 3);
  settings->addWidget(edLegendKeySize, 6, 4);
  for (QSpinBox* spin : {edLegendBgAlpha, edLegendMargin, edLegendSpacing, edLegendMaxCol, edLegendKeySize,
                         edLegendTextSize})
    spin->setMinimumWidth(56);
  at(7, 0, "lbLegendText", QStringLiteral("Text"), cpbLegendTextColor);
  at(7, 2, "lbLegendTextSize", QStringLiteral("Size"), edLegendTextSize);
  settings->setRowStretch(8, 1);

  auto* position = new QVBoxLayout;
  position->setSpacing(4);
  position->addWidget(Caption(body, "lbLegendPosition", QStringLiteral("Position")));
  position->addWidget(AnchorGrid);
  position->addStretch(1);
  // Column 5, rows 3 to 7: to the right of the key size, the widest row of the settings.
  settings->addLayout(position, 3, 5, 5, 1);

  auto* list = new QGridLayout;
  list->setHorizontalSpacing(4);
  list->setVerticalSpacing(3);
  list->addWidget(Caption(body, "lbLegendItems", QStringLiteral("Legend Items")), 0, 0, 1, 4);
  // The list covers rows 1 to 3. The arrows take rows 1 and 2 beside it, and since row 3 gets the
  // stretch, they stay together at the top when the list grows.
  list->addWidget(listboxLegendItems, 1, 0, 3, 4);
  list->addWidget(sbLegendItemsUp, 1, 4);
  list->addWidget(sbLegendItemsDown, 2, 4);
  list->addWidget(Caption(body, "lbLegendColor", QStringLiteral("Color")), 4, 0);
  list->addWidget(pnlLegendColor, 4, 1);
  list->addWidget(Caption(body, "lbLegendDescription", QStringLiteral("Description")), 4, 2);
  list->addWidget(edLegendDescription, 4, 3);
  auto* commands = new QHBoxLayout;
  commands->addStretch(1);
  commands->addWidget(bbLegendItemPopup);
  commands->addWidget(bbLegendItemUpdate);
  commands->addWidget(bbLegendItemDelete);
  list->addLayout(commands, 5, 0, 1, 5);
  list->setColumnStretch(3, 1);
  list->setRowStretch(3, 1);

  auto* columns = new QHBoxLayout;
  columns->setSpacing(16);
  columns->addLayout(settings);
  columns->addLayout(list, 1);
  BodyLayout()->addWidget(PageHeading(body, "lbLegendHeading", QStringLiteral("Edit Legend")));
  BodyLayout()->addLayout(columns, 1);
  AddCloseButton("bbLegendClose");
  // Has to come last: it ends in ShowItemList, which reaches the list, the colour panel, the
  // description and the command buttons.
  SetForm(initial);
}

// Reads the widgets, except for the entries, which are copied from items_ with their selection. A
// colour or description typed beside the list but not yet sent with "Update" or "Add" is therefore
// not in the result.
TLegendForm TLegendPage::Form() const {
  TLegendForm form;
  form.Name = edLegendName->text();
  // A combo box without a current row reports -1, which becomes category 0, unassigned.
  form.Category = std::max(0, cbLegendCategory->currentIndex());
  form.BgColor = RgbOf(cpbLegendBgColor);
  form.BgOpacity = edLegendBgAlpha->value();
  form.BorderColor = RgbOf(cpbLegendBorderColor);
  form.Border = cbLegendBorderEnabled->isChecked();
  form.Margin = edLegendMargin->value();
  form.Spacing = edLegendSpacing->value();
  form.MaxColumn = edLegendMaxCol->value();
  form.Orientation = AnchorGrid->GetAnchorCell();
  form.KeyIsLine = rbLegendKeyTypeLine->isChecked();
  form.KeySize = edLegendKeySize->value();
  form.TextColor = RgbOf(cpbLegendTextColor);
  form.TextSize = edLegendTextSize->value();
  form.Items = items_;
  return form;
}

// items_ must be replaced before ShowItemList, which rebuilds the list from it. This discards the
// previous entries and selection.
void TLegendPage::SetForm(const TLegendForm& form) {
  edLegendName->setText(form.Name);
  cbLegendCategory->setCurrentIndex(form.Category);
  cpbLegendBgColor->SetSelectedColor(ColorOfRgb(form.BgColor));
  edLegendBgAlpha->setValue(form.BgOpacity);
  cpbLegendBorderColor->SetSelectedColor(ColorOfRgb(form.BorderColor));
  cbLegendBorderEnabled->setChecked(form.Border);
  edLegendMargin->setValue(form.Margin);
  edLegendSpacing->setValue(form.Spacing);
  edLegendMaxCol->setValue(form.MaxColumn);
  AnchorGrid->SetAnchorCell(form.Orientation);
  (form.KeyIsLine ? rbLegendKeyTypeLine : rbLegendKeyTypeRect)->setChecked(true);
  edLegendKeySize->setValue(form.KeySize);
  cpbLegendTextColor->SetSelectedColor(ColorOfRgb(form.TextColor));
  edLegendTextSize->setValue(form.TextSize);
  items_ = form.Items;
  ShowItemList();
}

// Starts from the present values, so anything ClearLegendForm leaves alone stays on the page. The
// type word is ignored because this page handles a single one.
void TLegendPage::ClearForm(const QString&) {
  TLegendForm form = Form();
  ClearLegendForm(form);
  SetForm(form);
}

void TLegendPage::SetItemName(const QString& name) { edLegendName->setText(name); }

void TLegendPage::ShowRecord(const TOverlayLegend& rec) { SetForm(LegendFormOf(rec)); }

// rec is replaced as a whole by a record built from the form. No step here can refuse, so the
// answer is always true.
bool TLegendPage::RecordFromForm(TOverlayLegend& rec) {
  rec = LegendRecord(Form());
  return true;
}

// Touches the list widget only. Callers that also need the fields and buttons brought up to date
// use ShowItemList.
void TLegendPage::FillItemList() {
  // Must cover both clear() and setCurrentRow(), since either one can raise currentRowChanged.
  filling_ = true;
  listboxLegendItems->clear();
  for (const TLegendKey& key : items_.Keys) {
    // Giving the list to the constructor appends the item and makes the list its owner, so no
    // addItem follows and clear() deletes it.
    auto* entry = new QListWidgetItem(key.Description, listboxLegendItems);
    entry->setData(kKeyRole, key.Color);
  }
  if (items_.HasSelection()) listboxLegendItems->setCurrentRow(items_.Selected);
  filling_ = false;
}

// Since the signal is blocked during the refill, the fields beside the list have to be set here.
// Both ways out run AfterListChange, the first one inside listboxLegendItemsClick.
void TLegendPage::ShowItemList() {
  FillItemList();
  if (items_.HasSelection()) {
    listboxLegendItemsClick();
    return;
  }
  pnlLegendColor->SetColor(Qt::black);
  edLegendDescription->clear();
  AfterListChange();
}

// The button states come from items_, not from the widget, so items_ has to be up to date first.
// "Add" is left out because it needs no selection.
void TLegendPage::AfterListChange() {
  sbLegendItemsUp->setEnabled(items_.CanMoveUp());
  sbLegendItemsDown->setEnabled(items_.CanMoveDown());
  bbLegendItemUpdate->setEnabled(items_.HasSelection());
  bbLegendItemDelete->setEnabled(items_.HasSelection());
}

// Sets the buttons before the early return, so that losing the selection (row -1) still disables
// them. In that case the colour and description keep what they showed.
void TLegendPage::listboxLegendItemsClick() {
  AfterListChange();
  if (!items_.HasSelection()) return;
  const TLegendKey& key = items_.Keys[std::size_t(items_.Selected)];
  pnlLegendColor->SetColor(LegendKeyColor(key.Color));
  edLegendDescription->setText(key.Description);
}

// Changes only the panel beside the list. The entry gets the colour when "Update" is pressed;
// cancelling keeps the old one.
void TLegendPage::pnlLegendColorClick() {
  QColor color = pnlLegendColor->Color();
  if (ChooseDialogColor(color)) pnlLegendColor->SetColor(color);
}

// Sends the description and the panel's colour, turned into the text form that entries store, to
// the selected entry. If items_ refuses, nothing has changed and the list isn't rebuilt.
void TLegendPage::bbLegendItemUpdateClick() {
  if (!items_.Update({edLegendDescription->text(), LegendKeyText(pnlLegendColor->Color())})) return;
  ShowItemList();
}

// items_ also decides which entry is selected after the removal; ShowItemList then shows that one,
// or black and empty if there is none.
void TLegendPage::bbLegendItemDeleteClick() {
  if (!items_.Delete()) return;
  ShowItemList();
}

// The selection is kept in items_, so the rebuild highlights whatever entry MoveUp left selected
// and sets both arrows again for its new place.
void TLegendPage::sbLegendItemsUpClick() {
  if (!items_.MoveUp()) return;
  ShowItemList();
}

void TLegendPage::sbLegendItemsDownClick() {
  if (!items_.MoveDown()) return;
  ShowItemList();
}

// One dialog serves four actions. Nothing happens unless it is accepted; then its radio buttons
// decide between adding entries and one of the three imports.
void TLegendPage::bbLegendItemPopupClick() {
  TfrmAddLegendItem dialog(this);
  // Has to be set before exec(), while the dialog can still make use of it.
  dialog.IsCustomMap = Editor().IsCustomMap;
  if (dialog.exec() != mrOk) return;
  if (dialog.rbAddNewLegendItem->isChecked()) {
    // Colours and texts are parallel lists, read up to the end of the shorter one: 3 colours with
    // 2 texts give 2 entries.
    for (qsizetype i = 0; i < dialog.ItemColors.size() && i < dialog.ItemTexts.size(); ++i)
      items_.Append({dialog.ItemTexts[i], LegendKeyText(dialog.ItemColors[i])});
    // Without colours the loop added nothing, so there is nothing to show again.
    if (dialog.ItemColors.isEmpty()) return;
    ShowItemList();
  } else if (dialog.rbImportRegionColorList->isChecked()) {
    bbLegendGetRegionListClick();
  } else if (dialog.rbImportLineColorList->isChecked()) {
    bbLegendGetLineListClick();
  } else if (dialog.rbImportDiscreteHeatMapColorList->isChecked()) {
    bbLegendGetDiscreteHeatMapListClick();
  }
}

// Reads the keys from the file at the editor's ProjectXmlPath. Both failures are reported and
// return before items_ is touched, so the present entries survive a failed import.
void TLegendPage::Import(TLegendImportKind kind) {
  const TLegendImport found = LegendImportFromFile(Editor().ProjectXmlPath, kind);
  if (found.Result == TLegendImport::LoadFailed) {
    ShowInfo(QStringLiteral("Xml Failed"));
    return;
  }
  if (found.Result == TLegendImport::NoHeatMapData) {
    ShowInfo(LegendNoHeatMapDataText());
    return;
  }
  // Comes before the question, so the user isn't asked about replacing entries when there is
  // nothing to put in their place.
  if (found.Keys.empty()) return;
  // The question appears only if the list already has entries; for an empty list the && skips it
  // and replace is false. With entries present, any answer other than Yes gives false too.
  const bool replace = !items_.Keys.empty() && MessageDlg(LegendImportQuestion(kind), TMsgDlgType::mtInformation,
                                                          mbYes | mbNo) == mrYes;
  AddLegendImport(items_, found.Keys, replace);
  ShowItemList();
}
