#pragma once
// "Customize Opacity": asks the batch edit of the overlay editor for one
// opacity. The caller creates it, runs exec() (mrOk or mrCancel) and reads
// Opacity() after OK. OK is refused, with a message, until the text is a
// whole number from 0 to 100.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TUpDown;

class TfrmChangeOpacity : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmChangeOpacity(QWidget* parent = nullptr);

  // The accepted opacity as it is written ("55"); empty before OK.
  QString Opacity() const { return opacity_; }

  QLabel* lbOpacity = nullptr;
  QLabel* lbOpacityHint = nullptr;
  QLineEdit* edOpacity = nullptr;
  TUpDown* updownOpacity = nullptr;
  QPushButton* bbOK = nullptr;
  QPushButton* bbCancel = nullptr;

  void bbOKClick();

 public Q_SLOTS:
  void reject() override;

 private:
  QString opacity_;
};
