/*
 * Runs the dialog that collects new legend entries or the choice of an import. Each showing first
 * empties the result lists; choosing a colour or entering a description ticks its row, and OK
 * copies the ticked rows into ItemColors and ItemTexts before closing with mrOk. The row arrays
 * share one index, so a check box, colour panel and description with the same index form one row.
 * For an import the lists stay empty and the caller goes by the radio buttons.
 */
#include "overlays/uAddLegendItem.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "core/localization/Trans.h"
#include "overlays/PageParts.h"
#include "platform/ui/Named.h"

namespace {

// The panels start red, lime, blue, yellow and fuchsia.
const std::array<QColor, TfrmAddLegendItem::kRows> kStartColors = {
    QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 255, 0), QColor(255, 0, 255)};

// Rows count from 0 in the code and from 1 in the object names: prefix "cbItem" with row 0 gives
// "cbItem1".
QByteArray RowName(const char* prefix, int row) { return QByteArray(prefix) + QByteArray::number(row + 1); }

}  // namespace

TfrmAddLegendItem::TfrmAddLegendItem(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAddLegendItem"));
  setWindowTitle(QStringLiteral("Add Legend Item"));
  setFont(QFont(QStringLiteral("Arial"), 8));
  setFixedSize(420, 330);

  // The four radio buttons have the dialog as their common parent, which makes them exclusive in
  // Qt without a button group, although the rows stand between them in the layout.
  rbAddNewLegendItem = Named(new QRadioButton(QStringLiteral("Add Legend Item"), this), "rbAddNewLegendItem");
  rbImportRegionColorList = Named(new QRadioButton(QStringLiteral("Import Country/State/Region Color List"), this),
                                  "rbImportRegionColorList");
  rbImportLineColorList =
      Named(new QRadioButton(QStringLiteral("Import Lines/Curve/Path Color List"), this), "rbImportLineColorList");
  rbImportDiscreteHeatMapColorList =
      Named(new QRadioButton(QStringLiteral("Import Heat Map Color List (Discrete Range Color Type only)"), this),
            "rbImportDiscreteHeatMapColorList");
  rbAddNewLegendItem->setChecked(true);

  auto* rows = new QGridLayout;
  rows->setContentsMargins(24, 0, 0, 0);
  rows->setHorizontalSpacing(8);
  rows->addWidget(Caption(this, "lbColor", QStringLiteral("Color")), 0, 1);
  rows->addWidget(Caption(this, "lbDescription", QStringLiteral("Description")), 0, 2);
  for (int i = 0; i < kRows; ++i) {
    // The array returned by RowName is a temporary that lives until the end of the statement, so
    // its constData() is valid only within this call.
    cbItem[std::size_t(i)] = Named(new QCheckBox(this), RowName("cbItem", i).constData());
    auto* panel = Named(new TColorPanel(this), RowName("pnlLegendColor", i).constData());
    panel->setFixedSize(40, 20);
    panel->SetColor(kStartColors[std::size_t(i)]);
    // The row is captured by value, because the loop variable is gone by the time the panel is
    // clicked.
    connect(panel, &TColorPanel::Clicked, this, [this, i] { pnlLegendColorClick(i); });
    pnlLegendColor[std::size_t(i)] = panel;
    auto* edit = Named(new QLineEdit(this), RowName("edLegendDescription", i).constData());
    // QLineEdit has no signal for gaining the focus, so the dialog watches the focus events in
    // eventFilter.
    edit->installEventFilter(this);
    edLegendDescription[std::size_t(i)] = edit;
    // Grid row 0 holds the headings, hence i + 1.
    rows->addWidget(cbItem[std::size_t(i)], i + 1, 0);
    rows->addWidget(panel, i + 1, 1);
    rows->addWidget(edit, i + 1, 2);
  }
  rows->setColumnStretch(2, 1);

  bbOk = Named(new QPushButton(QStringLiteral("OK"), this), "bbOk");
  bbOk->setDefault(true);
  bbCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "bbCancel");
  connect(bbOk, &QPushButton::clicked, this, [this] { bbOkClick(); });
  connect(bbCancel, &QPushButton::clicked, this, &TfrmAddLegendItem::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(bbOk);
  buttons->addWidget(bbCancel);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->addWidget(rbAddNewLegendItem);
  layout->addLayout(rows);
  layout->addSpacing(6);
  layout->addWidget(rbImportRegionColorList);
  layout->addWidget(rbImportLineColorList);
  layout->addWidget(rbImportDiscreteHeatMapColorList);
  layout->addStretch(1);
  layout->addLayout(buttons);
  // Comes last, when all the captions that it may translate exist.
  TranslateForm(this, QStringLiteral("Application."));
}

void TfrmAddLegendItem::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Centres the dialog over the parent's top-level window; without a parent the position is left
  // alone.
  if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr)
    move(owner->geometry().center() - rect().center());
  TntFormShow();
}

// Runs at each showing, so a dialog used twice does not add to its earlier results. IsCustomMap is
// read here and must be set before exec(). Ticks, colours and descriptions of the rows are not
// reset.
void TfrmAddLegendItem::TntFormShow() {
  ItemColors.clear();
  ItemTexts.clear();
  rbImportRegionColorList->setEnabled(!IsCustomMap);
}

void TfrmAddLegendItem::pnlLegendColorClick(int row) {
  pnlLegendColor[std::size_t(row)]->ChooseColor();
  // Confirmed or not, the row now counts.
  cbItem[std::size_t(row)]->setChecked(true);
}

// Merely entering the field is enough, by mouse or Tab key, even if nothing is typed.
void TfrmAddLegendItem::edLegendDescriptionEnter(int row) { cbItem[std::size_t(row)]->setChecked(true); }

bool TfrmAddLegendItem::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn)
    for (int i = 0; i < kRows; ++i)
      if (watched == edLegendDescription[std::size_t(i)]) edLegendDescriptionEnter(i);
  // The event is passed on and not swallowed, so the line edit still receives its focus.
  return QDialog::eventFilter(watched, event);
}

// Both lists grow together, so entry n of one belongs to entry n of the other. Unticked rows leave
// no gap: with the first and third rows ticked, index 1 holds the third row. A ticked row with an
// empty description is included.
void TfrmAddLegendItem::bbOkClick() {
  if (rbAddNewLegendItem->isChecked()) {
    for (int i = 0; i < kRows; ++i) {
      if (!cbItem[std::size_t(i)]->isChecked()) continue;
      ItemColors << pnlLegendColor[std::size_t(i)]->Color();
      ItemTexts << edLegendDescription[std::size_t(i)]->text();
    }
  }
  done(mrOk);
}

// Qt calls reject() for the Escape key and the window's close button too, so these end with
// mrCancel just like the Cancel button.
void TfrmAddLegendItem::reject() { done(mrCancel); }
