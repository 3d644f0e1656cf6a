#pragma once
// A whole-number field with up and down arrows that keeps its value inside
// its range: typing accepts digits only, a number outside the range is not
// taken, and leaving the field puts back the last good value. text() and
// setText() let code read and fill it like the edit it stands for.

#include <QSpinBox>

class TSpinEdit : public QSpinBox {
  Q_OBJECT
 public:
  explicit TSpinEdit(QWidget* parent = nullptr);
  TSpinEdit(int minimum, int maximum, int value, QWidget* parent = nullptr);

  // Takes `text` when it is a whole number, brought into the range; any other
  // text leaves the value as it is.
  void setText(const QString& text);
};
