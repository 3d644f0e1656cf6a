/*
 * Keeps a copyable text in step with a colour picker. A colour chosen in the dialog or from the
 * palette ends in cpbColorChange, which rewrites the edit from the picker, so the picker alone
 * holds the colour.
 */
#include "import/ColorCodeAid.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>

#include "core/base/uLibrary.h"
#include "mainwindow/DialogParts.h"
#include "platform/ui/ColorPickerButton.h"
#include "platform/ui/Named.h"

TColorCodeAid::TColorCodeAid(QWidget* parent) : QGroupBox(QStringLiteral("Get Color Code"), parent) {
  setObjectName(QStringLiteral("gbColorCode"));
  cpbColor = NewPicker(this, "cpbColor", Qt::white);
  edColorCode = Named(new QLineEdit(ColorCodeText(Qt::white), this), "edColorCode");
  edColorCode->setReadOnly(true);
  edColorCode->setFixedWidth(80);
  auto* row = new QHBoxLayout(this);
  row->addWidget(cpbColor);
  row->addWidget(edColorCode);
  row->addStretch(1);
  edColorCode->installEventFilter(this);
  connect(cpbColor, &QToolButton::clicked, this, &TColorCodeAid::cpbColorClick);
  connect(cpbColor, &TColorPickerButton::Change, this, &TColorCodeAid::cpbColorChange);
}

QString TColorCodeAid::ColorCodeText(const QColor& color) { return QLatin1Char('#') + ColorToHex(color.rgb()); }

void TColorCodeAid::cpbColorClick() {
  ChoosePickerColor(cpbColor);
  // Called without asking how the dialog ended: the text is derived anew, so an unchanged colour
  // gives the same text.
  cpbColorChange();
}

void TColorCodeAid::cpbColorChange() { edColorCode->setText(ColorCodeText(cpbColor->SelectedColor())); }

bool TColorCodeAid::eventFilter(QObject* watched, QEvent* event) {
  // Acts on the release of whichever mouse button; the event is then passed on, so the edit still
  // handles it.
  if (watched == edColorCode && editOpensDialog_ && event->type() == QEvent::MouseButtonRelease) cpbColorClick();
  return QGroupBox::eventFilter(watched, event);
}
