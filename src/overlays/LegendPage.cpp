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
#include "overlays/OverlayPageRegistry.h"
#include "overlays/PageParts.h"
#include "overlays/uAddLegendItem.h"
#include "overlays/uAdvancedFunction.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/Named.h"

OLVANTA_OVERLAY_PAGE(TLegendPage)

namespace {

constexpr int kKeyRole = Qt::UserRole + 1;  // the entry's key colour (BBGGRR)
constexpr int kEntryHeight = 21;

// An entry: its key colour in a small box at the left, the text beside it.
class TLegendEntryDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), kEntryHeight};
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    const QRect r = option.rect;
    painter->fillRect(r, selected ? option.palette.highlight() : option.palette.base());
    painter->save();
    painter->setClipRect(r);
    painter->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
    painter->drawText(r.adjusted(25, 4, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                      index.data(Qt::DisplayRole).toString());
    painter->setPen(Qt::black);
    painter->setBrush(LegendKeyColor(index.data(kKeyRole).toString()));
    painter->drawRect(QRect(QPoint(r.left() + 2, r.top() + 2), QPoint(r.left() + 16, r.top() + 18)));
    painter->restore();
  }
};

QColor ColorOf(quint32 rgb) { return QColor::fromRgb(QRgb(rgb)); }
quint32 RgbOf(const TColorPickerButton* picker) { return picker->SelectedColor().rgb() & 0xFFFFFF; }

QSpinBox* Spin(QWidget* parent, const char* name, TLegendRange range, int value) {
  return NewNumberBox(parent, name, range.Min, range.Max, value);
}

}  // namespace

TLegendPage::TLegendPage(TfrmAdvancedFunction& editor) : TOverlayPageOf<TOverlayLegend>(editor) {
  QWidget* body = Body();
  const TLegendForm initial;
  edLegendName = Named(new QLineEdit(body), "edLegendName");
  cbLegendCategory = NewCategoryCombo(body, "cbLegendCategory");
  cpbLegendBgColor = NewPicker(body, "cpbLegendBgColor", ColorOf(initial.BgColor));
  edLegendBgAlpha = Spin(body, "edLegendBgAlpha", kLegendOpacityRange, initial.BgOpacity);
  cpbLegendBorderColor = NewPicker(body, "cpbLegendBorderColor", ColorOf(initial.BorderColor));
  cbLegendBorderEnabled = Named(new QCheckBox(QStringLiteral("Show Border"), body), "cbLegendBorderEnabled");
  edLegendMargin = Spin(body, "edLegendMargin", kLegendMarginRange, initial.Margin);
  edLegendSpacing = Spin(body, "edLegendSpacing", kLegendSpacingRange, initial.Spacing);
  edLegendMaxCol = Spin(body, "edLegendMaxCol", kLegendColumnsRange, initial.MaxColumn);
  rbLegendKeyTypeRect = Named(new QRadioButton(QStringLiteral("Rectangle"), body), "rbLegendKeyTypeRect");
  rbLegendKeyTypeLine = Named(new QRadioButton(QStringLiteral("Line"), body), "rbLegendKeyTypeLine");
  edLegendKeySize = Spin(body, "edLegendKeySize", kLegendKeySizeRange, initial.KeySize);
  cpbLegendTextColor = NewPicker(body, "cpbLegendTextColor", ColorOf(initial.TextColor));
  edLegendTextSize = Spin(body, "edLegendTextSize", kLegendTextSizeRange, initial.TextSize);
  for (TColorPickerButton* picker : {cpbLegendBgColor, cpbLegendBorderColor, cpbLegendTextColor})
    connect(picker, &QToolButton::clicked, this, [picker] { ChoosePickerColor(picker); });

  listboxLegendItems = Named(new QListWidget(body), "listboxLegendItems");
  listboxLegendItems->setItemDelegate(new TLegendEntryDelegate(listboxLegendItems));
  listboxLegendItems->setUniformItemSizes(true);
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
  sbLegendItemsUp = Named(new QToolButton(body), "sbLegendItemsUp");
  sbLegendItemsUp->setArrowType(Qt::UpArrow);
  sbLegendItemsDown = Named(new QToolButton(body), "sbLegendItemsDown");
  sbLegendItemsDown->setArrowType(Qt::DownArrow);
  connect(bbLegendItemPopup, &QPushButton::clicked, this, [this] { bbLegendItemPopupClick(); });
  connect(bbLegendItemUpdate, &QPushButton::clicked, this, [this] { bbLegendItemUpdateClick(); });
  connect(bbLegendItemDelete, &QPushButton::clicked, this, [this] { bbLegendItemDeleteClick(); });
  connect(sbLegendItemsUp, &QToolButton::clicked, this, [this] { sbLegendItemsUpClick(); });
  connect(sbLegendItemsDown, &QToolButton::clicked, this, [this] { sbLegendItemsDownClick(); });

  auto* settings = new QGridLayout;
  settings->setHorizontalSpacing(6);
  settings->setVerticalSpacing(3);
  int row = 0;
  const auto line = [&](const char* name, const QString& caption, std::initializer_list<QWidget*> widgets) {
    settings->addWidget(Caption(body, name, caption), row, 0);
    auto* box = new QHBoxLayout;
    for (QWidget* w : widgets) box->addWidget(w);
    box->addStretch(1);
    settings->addLayout(box, row++, 1);
  };
  line("lbLegendName", QStringLiteral("Name"), {edLegendName});
  line("lbLegendCategory", QStringLiteral("Category ID"),
       {cbLegendCategory, Note(body, "lbLegendCategoryNote", QStringLiteral("(0 - Unassigned)"))});
  line("lbLegendBackground", QStringLiteral("Background"),
       {cpbLegendBgColor, Caption(body, "lbLegendBgAlpha", QStringLiteral("Opacity")), edLegendBgAlpha,
        Note(body, "lbLegendBgAlphaNote", QStringLiteral("( 0 - 100 )"))});
  line("lbLegendBorder", QStringLiteral("Border"), {cpbLegendBorderColor, cbLegendBorderEnabled});
  line("lbLegendMargin", QStringLiteral("Margin"),
       {edLegendMargin, Caption(body, "lbLegendSpacing", QStringLiteral("Spacing")), edLegendSpacing,
        Caption(body, "lbLegendMaxCol", QStringLiteral("Columns")), edLegendMaxCol});
  line("lbLegendKey", QStringLiteral("Key"),
       {rbLegendKeyTypeRect, rbLegendKeyTypeLine, Caption(body, "lbLegendKeySize", QStringLiteral("Size")),
        edLegendKeySize});
  line("lbLegendText", QStringLiteral("Text"),
       {cpbLegendTextColor, Caption(body, "lbLegendTextSize", QStringLiteral("Size")), edLegendTextSize});
  settings->setRowStretch(row, 1);
  edLegendName->setMinimumWidth(180);

  auto* list = new QGridLayout;
  list->setHorizontalSpacing(4);
  list->setVerticalSpacing(3);
  list->addWidget(Caption(body, "lbLegendItems", QStringLiteral("Legend Items")), 0, 0, 1, 4);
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
  SetForm(initial);
}

TLegendForm TLegendPage::Form() const {
  TLegendForm form;
  form.Name = edLegendName->text();
  form.Category = std::max(0, cbLegendCategory->currentIndex());
  form.BgColor = RgbOf(cpbLegendBgColor);
  form.BgOpacity = edLegendBgAlpha->value();
  form.BorderColor = RgbOf(cpbLegendBorderColor);
  form.Border = cbLegendBorderEnabled->isChecked();
  form.Margin = edLegendMargin->value();
  form.Spacing = edLegendSpacing->value();
  form.MaxColumn = edLegendMaxCol->value();
  form.Orientation = orientation_;
  form.KeyIsLine = rbLegendKeyTypeLine->isChecked();
  form.KeySize = edLegendKeySize->value();
  form.TextColor = RgbOf(cpbLegendTextColor);
  form.TextSize = edLegendTextSize->value();
  form.Items = items_;
  return form;
}

void TLegendPage::SetForm(const TLegendForm& form) {
  edLegendName->setText(form.Name);
  cbLegendCategory->setCurrentIndex(form.Category);
  cpbLegendBgColor->SetSelectedColor(ColorOf(form.BgColor));
  edLegendBgAlpha->setValue(form.BgOpacity);
  cpbLegendBorderColor->SetSelectedColor(ColorOf(form.BorderColor));
  cbLegendBorderEnabled->setChecked(form.Border);
  edLegendMargin->setValue(form.Margin);
  edLegendSpacing->setValue(form.Spacing);
  edLegendMaxCol->setValue(form.MaxColumn);
  orientation_ = form.Orientation;
  (form.KeyIsLine ? rbLegendKeyTypeLine : rbLegendKeyTypeRect)->setChecked(true);
  edLegendKeySize->setValue(form.KeySize);
  cpbLegendTextColor->SetSelectedColor(ColorOf(form.TextColor));
  edLegendTextSize->setValue(form.TextSize);
  items_ = form.Items;
  FillItemList();
  if (items_.HasSelection()) {
    listboxLegendItemsClick();
  } else {
    pnlLegendColor->SetColor(Qt::black);
    edLegendDescription->clear();
    AfterListChange();
  }
}

void TLegendPage::ClearForm(const QString&) {
  TLegendForm form = Form();
  ClearLegendForm(form);
  SetForm(form);
}

void TLegendPage::SetItemName(const QString& name) { edLegendName->setText(name); }

void TLegendPage::ShowRecord(const TOverlayLegend& rec) { SetForm(LegendFormOf(rec)); }

bool TLegendPage::RecordFromForm(TOverlayLegend& rec) {
  rec = LegendRecord(Form());
  return true;
}

void TLegendPage::FillItemList() {
  filling_ = true;
  listboxLegendItems->clear();
  for (const TLegendKey& key : items_.Keys) {
    auto* entry = new QListWidgetItem(key.Description, listboxLegendItems);
    entry->setData(kKeyRole, key.Color);
  }
  if (items_.HasSelection()) listboxLegendItems->setCurrentRow(items_.Selected);
  filling_ = false;
}

void TLegendPage::AfterListChange() {
  sbLegendItemsUp->setEnabled(items_.CanMoveUp());
  sbLegendItemsDown->setEnabled(items_.CanMoveDown());
  bbLegendItemUpdate->setEnabled(items_.HasSelection());
  bbLegendItemDelete->setEnabled(items_.HasSelection());
}

void TLegendPage::listboxLegendItemsClick() {
  AfterListChange();
  if (!items_.HasSelection()) return;
  const TLegendKey& key = items_.Keys[std::size_t(items_.Selected)];
  pnlLegendColor->SetColor(LegendKeyColor(key.Color));
  edLegendDescription->setText(key.Description);
}

void TLegendPage::pnlLegendColorClick() { pnlLegendColor->ChooseColor(); }

void TLegendPage::bbLegendItemUpdateClick() {
  if (!items_.Update({edLegendDescription->text(), LegendKeyText(pnlLegendColor->Color())})) return;
  FillItemList();
  AfterListChange();
}

void TLegendPage::bbLegendItemDeleteClick() {
  if (!items_.Delete()) return;
  FillItemList();
  if (items_.HasSelection()) {
    listboxLegendItemsClick();
  } else {
    pnlLegendColor->SetColor(Qt::black);
    edLegendDescription->clear();
    AfterListChange();
  }
}

void TLegendPage::sbLegendItemsUpClick() {
  if (!items_.MoveUp()) return;
  FillItemList();
  listboxLegendItemsClick();
}

void TLegendPage::sbLegendItemsDownClick() {
  if (!items_.MoveDown()) return;
  FillItemList();
  listboxLegendItemsClick();
}

void TLegendPage::bbLegendItemPopupClick() {
  TfrmAddLegendItem dialog(this);
  dialog.IsCustomMap = Editor().IsCustomMap;
  if (dialog.exec() != mrOk) return;
  if (dialog.rbAddNewLegendItem->isChecked()) {
    for (qsizetype i = 0; i < dialog.ItemColors.size() && i < dialog.ItemTexts.size(); ++i)
      items_.Append({dialog.ItemTexts[i], LegendKeyText(dialog.ItemColors[i])});
    if (dialog.ItemColors.isEmpty()) return;
    FillItemList();
    listboxLegendItemsClick();
  } else if (dialog.rbImportRegionColorList->isChecked()) {
    bbLegendGetRegionListClick();
  } else if (dialog.rbImportLineColorList->isChecked()) {
    bbLegendGetLineListClick();
  } else if (dialog.rbImportDiscreteHeatMapColorList->isChecked()) {
    bbLegendGetDiscreteHeatMapListClick();
  }
}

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
  if (found.Keys.empty()) return;
  const bool replace = !items_.Keys.empty() && MessageDlg(LegendImportQuestion(kind), TMsgDlgType::mtInformation,
                                                          mbYes | mbNo) == mrYes;
  AddLegendImport(items_, found.Keys, replace);
  FillItemList();
  listboxLegendItemsClick();
}
