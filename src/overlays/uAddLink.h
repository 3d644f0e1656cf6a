#pragma once
// "Add Link": asks the tag tool bar for a link address and its target window.
// The caller creates it, runs exec() (mrOk or mrCancel) and after OK reads
// edLink, the checked target radio, edTargetOther and cbApplyLinkStyle.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TfrmAddLink : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmAddLink(QWidget* parent = nullptr);

  QLabel* lbLink = nullptr;
  QLineEdit* edLink = nullptr;
  QLabel* lbLinkExample = nullptr;
  QRadioButton* rbSame = nullptr;
  QRadioButton* rbPopup = nullptr;
  QRadioButton* rbOther = nullptr;
  QLineEdit* edTargetOther = nullptr;
  QCheckBox* cbApplyLinkStyle = nullptr;
  QPushButton* bbOk = nullptr;
  QPushButton* bbCancel = nullptr;

 public Q_SLOTS:
  void reject() override;
};
