/*
 * Lets the user edit range limits and the colours of the bands between them, with lists_ as the
 * one state that both list boxes are drawn from. Each showing splits RangeValue and ColorValue
 * into lists_; every edit then changes lists_ first, and ShowRanges or ShowColors or a direct item
 * update brings the widgets after it. Adding or deleting a limit refills both boxes, while colour
 * edits touch the colour box alone. Refills run with signals blocked, so the button states are set
 * by hand afterwards. Cancel does not restore lists_, so the caller must go by the result of
 * exec().
 */
#include "import/uHeatMapDiscrete.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "core/localization/Trans.h"
#include "import/uHeatMapDiscreteInput.h"
#include "mainwindow/DialogParts.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/Named.h"

namespace {

// Tied to the swatch in paint(), which covers rows 2 to 16 of the item: 19 leaves two rows free
// above it and two below. Change the two together.
constexpr int kColorItemHeight = 19;

// A colour item: its swatch, then the caption of the band it colours.
class TBandDelegate : public QStyledItemDelegate {
 public:
  // Keeps a reference, not a copy, so new limits show up in the captions without telling the
  // delegate. The lists must therefore outlive every paint; here they are a member of the dialog
  // that owns the list box.
  TBandDelegate(const TDiscreteRanges& lists, QObject* parent) : QStyledItemDelegate(parent), lists_(lists) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), kColorItemHeight};
  }

  // Draws the whole item without the base class, so the item's text is never seen: it holds the
  // colour value and only fills the swatch. The caption comes from the row number and the range
  // limits, which means that row i of the colour box must stay entry i of lists_.Colors.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    painter->fillRect(option.rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
    const QRect r = option.rect;
    // A QRect made from two points includes both corners, so this swatch is 13 pixels wide (2 to
    // 14) and 15 high (2 to 16).
    painter->fillRect(QRect(QPoint(r.left() + 2, r.top() + 2), QPoint(r.left() + 14, r.top() + 16)),
                      PickerColor(index.data().toString()));
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect text(r.left() + 25, r.top() + 4, r.width() - 25, r.height() - 4);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignTop, BandCaption(lists_.Ranges, index.row()));
  }

 private:
  const TDiscreteRanges& lists_;
};

// Puts all the lines into one label, separated by newlines, so the block takes a single layout
// cell and has a single object name.
QLabel* Lines(QWidget* parent, const char* name, const QStringList& lines) {
  return Named(new QLabel(lines.join(QLatin1Char('\n')), parent), name);
}

}  // namespace

TfrmHeatMapDiscrete::TfrmHeatMapDiscrete(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmHeatMapDiscrete"));
  setWindowTitle(QStringLiteral("Heat Map Setting - Discrete Range Color"));
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

  bbOk = Named(new QPushButton(QStringLiteral("OK"), this), "bbOk");
  bbCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "bbCancel");
  bbOk->setDefault(true);
  // The result codes are what exec() returns; bbAddClick tests its own input dialog for the same
  // mrOk.
  connect(bbOk, &QPushButton::clicked, this, [this] { done(mrOk); });
  connect(bbCancel, &QPushButton::clicked, this, [this] { done(mrCancel); });

  auto* body = new QHBoxLayout;
  body->addWidget(BuildRanges());
  body->addSpacing(16);
  body->addWidget(BuildColors());
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body);
  layout->addLayout(ButtonStrip(bbOk, bbCancel));
  // Must come after the layouts are filled, since the size hint is computed from them.
  setFixedSize(sizeHint());
}

QWidget* TfrmHeatMapDiscrete::BuildRanges() {
  auto* page = new QWidget(this);
  listboxRange = Named(new QListWidget(page), "listboxRange");
  listboxRange->setSortingEnabled(false);
  listboxRange->setFixedSize(140, 200);
  bbAdd = Named(new QPushButton(QStringLiteral("Add"), page), "bbAdd");
  bbAdd->setToolTip(QStringLiteral("Add Data Range"));
  bbDelete = Named(new QPushButton(QStringLiteral("Delete"), page), "bbDelete");
  bbDelete->setToolTip(QStringLiteral("Delete Data Range"));
  bbDelete->setEnabled(false);
  connect(bbAdd, &QPushButton::clicked, this, &TfrmHeatMapDiscrete::bbAddClick);
  connect(bbDelete, &QPushButton::clicked, this, &TfrmHeatMapDiscrete::bbDeleteClick);
  connect(listboxRange, &QListWidget::itemSelectionChanged, this, &TfrmHeatMapDiscrete::listboxRangeClick);

  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(Heading(page, "lblDefineRanges", QStringLiteral("1. Define Range Limits:")), 0, 0, 1, 3);
  grid->addWidget(listboxRange, 1, 0, 1, 2);
  grid->addWidget(bbAdd, 2, 0);
  grid->addWidget(bbDelete, 2, 1);
  // Five limits make six bands: -10, 0, 10, 20 and 30 give the four bands between neighbours plus
  // the open one at each end.
  grid->addWidget(Lines(page, "lblSampleRanges",
                        {QStringLiteral("Sample Ranges:"), QStringLiteral("30 or above"), QStringLiteral("20 to 30"),
                         QStringLiteral("10 to 20"), QStringLiteral("0 to 10"), QStringLiteral("-10 to 0"),
                         QStringLiteral("below -10"), QString(), QStringLiteral("Range limits will be:"),
                         QStringLiteral("-10"), QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("20"),
                         QStringLiteral("30")}),
                  1, 2, 2, 1, Qt::AlignTop);
  grid->setRowStretch(3, 1);
  return page;
}

QWidget* TfrmHeatMapDiscrete::BuildColors() {
  auto* page = new QWidget(this);
  listboxColor = Named(new QListWidget(page), "listboxColor");
  // BuildColors runs before lists_ has content; the delegate's reference picks up what TntFormShow
  // puts there later.
  listboxColor->setItemDelegate(new TBandDelegate(lists_, listboxColor));
  listboxColor->setUniformItemSizes(true);
  listboxColor->setFixedSize(170, 200);
  bbMoveColorUp = Named(new QPushButton(QStringLiteral("▲"), page), "bbMoveColorUp");
  bbMoveColorUp->setToolTip(QStringLiteral("Move Up Selected Item Color "));
  bbMoveColorDown = Named(new QPushButton(QStringLiteral("▼"), page), "bbMoveColorDown");
  bbMoveColorDown->setToolTip(QStringLiteral("Move Down Selected Item Color "));
  for (QPushButton* button : {bbMoveColorUp, bbMoveColorDown}) {
    button->setEnabled(false);
    button->setFixedWidth(28);
  }
  cpbCurrentColor = NewPicker(page, "cpbCurrentColor", Qt::black);
  // Stays hidden until listboxColorClick finds a selected colour for it to edit.
  cpbCurrentColor->hide();
  cpbStartColor = NewPicker(page, "cpbStartColor", QColor(0xC0, 0xC0, 0xC0));
  cpbEndColor = NewPicker(page, "cpbEndColor", QColor(0x80, 0x00, 0x00));
  bbGenerate = Named(new QPushButton(QStringLiteral("Generate"), page), "bbGenerate");
  bbGenerate->setEnabled(false);
  connect(listboxColor, &QListWidget::itemSelectionChanged, this, &TfrmHeatMapDiscrete::listboxColorClick);
  connect(bbMoveColorUp, &QPushButton::clicked, this, &TfrmHeatMapDiscrete::bbMoveColorUpClick);
  connect(bbMoveColorDown, &QPushButton::clicked, this, &TfrmHeatMapDiscrete::bbMoveColorDownClick);
  connect(cpbCurrentColor, &QToolButton::clicked, this, &TfrmHeatMapDiscrete::cpbCurrentColorClick);
  // Two signals with separate jobs: a click opens the colour choice, and Change writes the
  // picker's colour into the selected band.
  connect(cpbCurrentColor, &TColorPickerButton::Change, this, &TfrmHeatMapDiscrete::cpbCurrentColorChange);
  // The gradient's end pickers have no Change handler: their colours are read only when Generate
  // is pressed.
  connect(cpbStartColor, &QToolButton::clicked, this, [this] { ChoosePickerColor(cpbStartColor); });
  connect(cpbEndColor, &QToolButton::clicked, this, [this] { ChoosePickerColor(cpbEndColor); });
  connect(bbGenerate, &QPushButton::clicked, this, &TfrmHeatMapDiscrete::bbGenerateClick);

  auto* moves = new QVBoxLayout;
  moves->addWidget(bbMoveColorUp);
  moves->addWidget(bbMoveColorDown);
  moves->addStretch(1);
  auto* side = new QVBoxLayout;
  side->addWidget(Heading(page, "lblManually", QStringLiteral("Manually Assign:")));
  side->addWidget(Lines(page, "lblManuallyHelp",
                        {QStringLiteral("Simply select the item in "), QStringLiteral("the list and change the "),
                         QStringLiteral("color below:")}));
  side->addWidget(cpbCurrentColor, 0, Qt::AlignLeft);
  side->addSpacing(12);
  side->addWidget(Heading(page, "lblGenerate", QStringLiteral("Generate Gradient Color:")));
  auto* ends = new QGridLayout;
  ends->addWidget(Named(new QLabel(QStringLiteral("Lowest Range:"), page), "lblLowest"), 0, 0);
  ends->addWidget(cpbStartColor, 0, 1);
  ends->addWidget(Named(new QLabel(QStringLiteral("Highest Range:"), page), "lblHighest"), 1, 0);
  ends->addWidget(cpbEndColor, 1, 1);
  side->addLayout(ends);
  side->addWidget(bbGenerate, 0, Qt::AlignLeft);
  side->addStretch(1);

  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->addWidget(Heading(page, "lblDefineColors", QStringLiteral("2. Define Range Colors:")), 0, 0, 1, 3);
  grid->addWidget(listboxColor, 1, 0);
  grid->addLayout(moves, 1, 1);
  grid->addLayout(side, 1, 2);
  return page;
}

// A spontaneous show comes from the window system, for instance when a minimized window is
// restored. Reloading then would throw away the edits made so far, so only shows made by the
// program count.
void TfrmHeatMapDiscrete::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) TntFormShow();
}

// Replaces lists_ with what the two comma texts hold, dropping edits from an earlier showing. The
// caller must set RangeValue and ColorValue before the dialog is shown.
void TfrmHeatMapDiscrete::TntFormShow() {
  TranslateForm(this, QStringLiteral("Application."));
  lists_ = SplitDiscreteRanges(RangeValue, ColorValue);
  ShowRanges(-1);
  ShowColors(-1);
}

void TfrmHeatMapDiscrete::ShowRanges(int selected) {
  // clear() and setCurrentRow() would otherwise fire itemSelectionChanged and run
  // listboxRangeClick in the middle of the refill. With the signal held back, the Delete button
  // has to be set at the end of this method.
  const QSignalBlocker block(listboxRange);
  listboxRange->setUpdatesEnabled(false);
  listboxRange->clear();
  listboxRange->addItems(lists_.Ranges);
  if (selected >= 0) listboxRange->setCurrentRow(selected);
  listboxRange->setUpdatesEnabled(true);
  bbDelete->setEnabled(selected >= 0);
}

// The inner block ends the signal blocking before the closing call to listboxColorClick, which
// brings the move buttons and the picker in line with the new selection. That call is needed even
// for -1, because the old selection's picker may still be showing.
void TfrmHeatMapDiscrete::ShowColors(int selected) {
  {
    const QSignalBlocker block(listboxColor);
    listboxColor->clear();
    listboxColor->addItems(lists_.Colors);
    if (selected >= 0) listboxColor->setCurrentRow(selected);
  }
  // A gradient is made for as many colours as there are now, so with none there is nothing to
  // generate.
  bbGenerate->setEnabled(!lists_.Colors.isEmpty());
  listboxColorClick();
}

// Nothing changes unless the input dialog ends with mrOk. New limits alter the bands, so both
// boxes are refilled, without a selection since earlier row numbers may no longer mean the same
// entry.
void TfrmHeatMapDiscrete::bbAddClick() {
  TfrmHeatMapDiscreteInput input(this);
  if (input.exec() != mrOk) return;
  AddRangeLimits(lists_, input.RangeLimits);
  ShowRanges(-1);
  ShowColors(-1);
}

void TfrmHeatMapDiscrete::listboxRangeClick() { bbDelete->setEnabled(listboxRange->currentRow() >= 0); }

void TfrmHeatMapDiscrete::bbDeleteClick() {
  // The current row has to be read before ShowRanges clears the box. DeleteRangeLimit returns the
  // row to select next, with a negative value selecting none and disabling Delete.
  const int selected = DeleteRangeLimit(lists_, listboxRange->currentRow());
  ShowRanges(selected);
  ShowColors(-1);
}

// Goes by the selected items rather than currentRow(), because in Qt a row can be current without
// being selected. Runs both on user selection and at the end of ShowColors.
void TfrmHeatMapDiscrete::listboxColorClick() {
  const QList<QListWidgetItem*> chosen = listboxColor->selectedItems();
  const int selected = chosen.isEmpty() ? -1 : listboxColor->row(chosen.first());
  const TColorSelection state = ColorSelectionOf(selected, int(lists_.Colors.size()));
  bbMoveColorUp->setEnabled(state.MoveUp);
  bbMoveColorDown->setEnabled(state.MoveDown);
  // Has to return before the colour is looked up below: at() requires a valid index, and selected
  // is -1 when nothing is chosen.
  if (!state.PickerShown) {
    cpbCurrentColor->hide();
    return;
  }
  {
    // Loading the picker is not an edit; blocking its signals keeps Change from writing the same
    // colour back through cpbCurrentColorChange.
    const QSignalBlocker block(cpbCurrentColor);
    cpbCurrentColor->SetSelectedColor(PickerColor(lists_.Colors.at(selected)));
  }
  cpbCurrentColor->show();
}

void TfrmHeatMapDiscrete::cpbCurrentColorClick() { ChoosePickerColor(cpbCurrentColor); }

// Updates lists_ first and then the item's text from it, so the two stay equal. Setting the text
// is also what makes the delegate repaint the swatch. The range check covers a Change that arrives
// with no current row.
void TfrmHeatMapDiscrete::cpbCurrentColorChange() {
  const int selected = listboxColor->currentRow();
  if (selected < 0 || selected >= lists_.Colors.size()) return;
  lists_.Colors[selected] = PickerHex(cpbCurrentColor);
  listboxColor->item(selected)->setText(lists_.Colors.at(selected));
}

// Only the colour moves; the captions follow the row number and stand still. MoveColor returns the
// row to select, so the selection can follow the colour and the button can be pressed repeatedly.
void TfrmHeatMapDiscrete::bbMoveColorUpClick() { ShowColors(MoveColor(lists_.Colors, listboxColor->currentRow(), true)); }

void TfrmHeatMapDiscrete::bbMoveColorDownClick() {
  ShowColors(MoveColor(lists_.Colors, listboxColor->currentRow(), false));
}

// Overwrites every colour, including those assigned by hand, but keeps their number, so each band
// still has one. The current row is read before ShowColors clears the box, which keeps the same
// band selected.
void TfrmHeatMapDiscrete::bbGenerateClick() {
  lists_.Colors = GradientColors(PickerHex(cpbStartColor), PickerHex(cpbEndColor), int(lists_.Colors.size()));
  ShowColors(listboxColor->currentRow());
}
