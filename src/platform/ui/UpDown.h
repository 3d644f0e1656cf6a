#pragma once
// A pair of up and down arrows bound to an edit beside it: each step writes
// the new position into the edit; typing a number in the edit moves the
// position without writing back.

#include <QSpinBox>

class QLineEdit;

class TUpDown : public QSpinBox {
  Q_OBJECT
 public:
  explicit TUpDown(QWidget* parent = nullptr);
  void Associate(QLineEdit* edit);
  QLineEdit* Associated() const { return edit_; }

 private:
  QLineEdit* edit_ = nullptr;
};
