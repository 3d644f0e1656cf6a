#pragma once
// "Change Font Size": asks the tag tool bar for a font size. The caller creates
// it, runs exec() (mrOk or mrCancel) and reads edFontSize's text after OK.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TUpDown;

class TfrmFontSize : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmFontSize(QWidget* parent = nullptr);

  QLabel* lbFontSize = nullptr;
  QLineEdit* edFontSize = nullptr;
  TUpDown* updownFontSize = nullptr;
  QPushButton* bbOk = nullptr;
  QPushButton* bbCancel = nullptr;

 public Q_SLOTS:
  void reject() override;
};
