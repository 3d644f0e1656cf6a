/*
 * Builds and styles the small controls that dialogs put together. The widget builders hand their
 * result to a parent, which owns it, and set its start values before returning, so a caller that
 * connects signals afterwards hears only later changes. Colours go from stored text through
 * PickerColor into a picker and come back through PickerHex.
 */
#include "mainwindow/DialogParts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include "core/base/UiSeam.h"
#include "core/base/uLibrary.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/Named.h"
#include "platform/ui/UpDown.h"
#include "platform/ui/WidgetColors.h"

TColorPickerButton* NewPicker(QWidget* parent, const char* name, const QColor& color) {
  auto* picker = Named(new TColorPickerButton(parent), name);
  picker->SetSelectedColor(color);
  return picker;
}

QSpinBox* NewNumberBox(QWidget* parent, const char* name, int min, int max, int value) {
  auto* box = Named(new QSpinBox(parent), name);
  // The range goes first: a new QSpinBox allows 0 to 99, so a value of 150 set before it would be
  // cut to 99.
  box->setRange(min, max);
  box->setValue(value);
  box->setMinimumWidth(64);
  return box;
}

QLabel* Heading(QWidget* parent, const char* name, const QString& text) {
  auto* label = Named(new QLabel(text, parent), name);
  QFont font = label->font();
  font.setBold(true);
  label->setFont(font);
  return label;
}

TUpDown* NewUpDown(QWidget* parent, const char* name, QLineEdit* edit, int min, int max) {
  auto* upDown = Named(new TUpDown(parent), name);
  upDown->setRange(min, max);
  upDown->Associate(edit);
  return upDown;
}

QWidget* EditWithUpDown(QWidget* parent, QLineEdit* edit, TUpDown* upDown) {
  auto* box = new QWidget(parent);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  edit->setParent(box);
  upDown->setParent(box);
  row->addWidget(edit);
  row->addWidget(upDown);
  // The stretch takes the spare width, which keeps the arrows against the edit.
  row->addStretch(1);
  return box;
}

void StyleStringGrid(QTableWidget* grid, const QList<int>& widths) {
  QFont bold = grid->horizontalHeader()->font();
  bold.setBold(true);
  grid->horizontalHeader()->setFont(bold);
  grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setDefaultSectionSize(17);
  grid->verticalHeader()->setMinimumSectionSize(17);
  // The grid needs its columns by now, since a width for a column that does not exist is ignored;
  // columns beyond the list keep their width.
  for (int c = 0; c < widths.size(); ++c) grid->setColumnWidth(c, widths.at(c));
}

QLabel* GradientStrip(QWidget* parent, const char* name, const QString& text) {
  auto* strip = Named(new QLabel(text, parent), name);
  strip->setFixedHeight(24);
  strip->setContentsMargins(6, 0, 6, 0);
  // The rule selects by object name, so it styles this one label and not others.
  strip->setStyleSheet(QStringLiteral("QLabel#%1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
                                      " stop:0 #CCCCCC, stop:1 palette(button)); font-weight: bold; }")
                           .arg(QLatin1String(name)));
  return strip;
}

QLabel* RangeHint(QWidget* parent, const char* name, const QString& text) {
  auto* label = Named(new QLabel(text, parent), name);
  SetTextColor(label, Qt::red);
  return label;
}

// The strip has no parent yet: the caller must put it into a layout, which then owns it.
QHBoxLayout* ButtonStrip(QPushButton* ok, QPushButton* cancel) {
  auto* strip = new QHBoxLayout;
  strip->addStretch(1);
  strip->addWidget(ok);
  strip->addWidget(cancel);
  return strip;
}

// fromRgb ignores the alpha bits, so the colour comes out opaque.
QColor PickerColor(const QString& hex) { return QColor::fromRgb(HexToColor(hex)); }
QString PickerHex(const TColorPickerButton* picker) { return ColorToHex(picker->SelectedColor().rgb()); }

void ChoosePickerColor(TColorPickerButton* picker) {
  QColor chosen = picker->SelectedColor();
  // A cancelled dialog or an invalid colour leaves the picker as it was.
  if (Ui().ColorDialog(chosen) && chosen.isValid()) picker->SetSelectedColor(chosen);
}
