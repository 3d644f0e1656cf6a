#pragma once
// "Heat Map Setting - Discrete Range Color": the range limits and the colour
// of every band they make. The caller hands the two lists in as comma texts
// and, after OK, reads the two lists back in their order.

#include <QDialog>

#include "core/heatmap/DiscreteRanges.h"

class QListWidget;
class QPushButton;
class TColorPickerButton;

class TfrmHeatMapDiscrete : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmHeatMapDiscrete(QWidget* parent = nullptr);

  // The comma texts handed in; split when the dialog is shown.
  QString RangeValue;
  QString ColorValue;

  // The lists as the dialog holds them.
  const TDiscreteRanges& Lists() const { return lists_; }

  QListWidget* listboxRange = nullptr;
  QPushButton *bbAdd = nullptr, *bbDelete = nullptr;
  QListWidget* listboxColor = nullptr;
  QPushButton *bbMoveColorUp = nullptr, *bbMoveColorDown = nullptr;
  TColorPickerButton* cpbCurrentColor = nullptr;
  TColorPickerButton *cpbStartColor = nullptr, *cpbEndColor = nullptr;
  QPushButton* bbGenerate = nullptr;
  QPushButton *bbOk = nullptr, *bbCancel = nullptr;

  void TntFormShow();
  void bbAddClick();
  void bbDeleteClick();
  void listboxRangeClick();
  void listboxColorClick();
  void cpbCurrentColorClick();
  void cpbCurrentColorChange();
  void bbMoveColorUpClick();
  void bbMoveColorDownClick();
  void bbGenerateClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildRanges();
  QWidget* BuildColors();
  // The lists shown again from lists_, item `selected` (-1: none) selected.
  void ShowRanges(int selected);
  void ShowColors(int selected);

  TDiscreteRanges lists_;
};
