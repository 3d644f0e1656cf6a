#pragma once
// The gradient header of a dialog's section: a bold title at the left and
// room for buttons at the right. Drawn opaque with its own colours, not the
// parent's background.

#include <QFrame>

class QHBoxLayout;
class QLabel;

class THeaderPanel : public QFrame {
  Q_OBJECT
 public:
  THeaderPanel(const char* name, const QString& title, QWidget* parent = nullptr);
  QLabel* Title() const { return title_; }
  // Puts a widget at the right end of the header.
  void AddButton(QWidget* button);

 private:
  QLabel* title_;
  QHBoxLayout* row_;
};
