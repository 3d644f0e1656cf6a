#pragma once
// "Add remote image link": asks for the web address of an info-box picture.
// The caller sets ImageLink, runs exec() (mrOk or mrCancel) and reads
// ImageLink after OK; the address is taken as typed.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmRemoteImageLink : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmRemoteImageLink(QWidget* parent = nullptr);

  QString ImageLink;

  QLabel* lbImageLink = nullptr;
  QLineEdit* edImageLink = nullptr;
  QPushButton* bbOk = nullptr;
  QPushButton* bbCancel = nullptr;

  void TntFormShow();
  void bbOkClick();

 public Q_SLOTS:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
};
