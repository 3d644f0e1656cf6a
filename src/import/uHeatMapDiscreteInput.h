#pragma once
// "Heat Map Setting - Discrete Range Limit": one or more range limits typed
// as a comma list. OK closes only when every entry is a number.

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPushButton;

class TfrmHeatMapDiscreteInput : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmHeatMapDiscreteInput(QWidget* parent = nullptr);

  // The entries typed, trimmed; made when OK is pressed.
  QStringList RangeLimits;

  QLineEdit* edNewValue = nullptr;
  QPushButton *bbOK = nullptr, *bbCancel = nullptr;

  void bbOKClick();

 protected:
  void showEvent(QShowEvent* event) override;
};
