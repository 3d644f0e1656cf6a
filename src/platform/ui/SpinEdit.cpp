#include "platform/ui/SpinEdit.h"

TSpinEdit::TSpinEdit(QWidget* parent) : QSpinBox(parent) {
  // A cleared or half-typed field does not fall back to the range's end.
  setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

TSpinEdit::TSpinEdit(int minimum, int maximum, int value, QWidget* parent) : TSpinEdit(parent) {
  setRange(minimum, maximum);
  setValue(value);
}

void TSpinEdit::setText(const QString& text) {
  bool isNumber = false;
  const int number = text.trimmed().toInt(&isNumber);
  if (isNumber) setValue(number);
}
