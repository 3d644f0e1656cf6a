/*
 * Keeps a spin box and a line edit in step, blocking the box's signals where the edit sets the
 * value.
 */
#include "platform/ui/UpDown.h"

#include <QLineEdit>
#include <QSignalBlocker>

TUpDown::TUpDown(QWidget* parent) : QSpinBox(parent) {
  // Only the arrows show; the number is the associated edit's.
  setFixedWidth(18);
  setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  setFrame(false);
  setStyleSheet(QStringLiteral("QSpinBox { color: transparent; background: transparent; selection-color: transparent; selection-background-color: transparent; }"));
}

void TUpDown::Associate(QLineEdit* edit) {
  edit_ = edit;
  if (!edit) return;
  bool ok = false;
  const int start = edit->text().toInt(&ok);
  if (ok) {
    const QSignalBlocker block(this);
    setValue(start);
  }
  // Writes the plain number, without any prefix or suffix of the box.
  connect(this, &QSpinBox::valueChanged, edit, [edit](int value) { edit->setText(QString::number(value)); });
  connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) {
    bool isNumber = false;
    const int value = text.toInt(&isNumber);
    if (!isNumber || value == this->value()) return;
    // Without the block, typing 007 would be rewritten as 7. A number outside the range moves the
    // position to the nearer end and leaves the text alone.
    const QSignalBlocker block(this);
    setValue(value);
  });
}
