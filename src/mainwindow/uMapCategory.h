#pragma once
// "Add Category Legend to the map": the legend on or off, its look, its
// anchor on the map, and the names and flags of the 20 categories. The
// dialog shows the record it is given and writes it back on OK only.

#include <QDialog>

#include <array>

#include "core/document/TMapCategory.h"
#include "core/editing/CategoryLegendForm.h"

class QCheckBox;
class QFrame;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class TColorPickerButton;
class TUpDown;

class TfrmMapCategory : public QDialog {
  Q_OBJECT
 public:
  // Grid columns.
  enum { ColId = 0, ColName, ColVisible, ColCheck, ColItems, ColCount };

  explicit TfrmMapCategory(TMapCategory& category, QWidget* parent = nullptr);

  // The number of categories, and the ticked rows of the two flag columns.
  int UsableCount = CategoryCount;
  int VisibleCount = 0;
  int CheckedCount = 0;

  QToolButton *sbOn = nullptr, *sbOff = nullptr;
  TColorPickerButton *cpbLegendBgColor = nullptr, *cpbLegendBorderColor = nullptr,
                     *cpbLegendTextColor = nullptr;
  QLineEdit *edLegendBgAlpha = nullptr, *edLegendMargin = nullptr, *edLegendSpacing = nullptr,
            *edLegendMaxCol = nullptr, *edLegendTextSize = nullptr;
  TUpDown *updownLegendBgAlpha = nullptr, *updownLegendMargin = nullptr, *updownLegendSpacing = nullptr,
          *updownLegendMaxCol = nullptr, *updownLegendTextSize = nullptr;
  QCheckBox* cbLegendBorderEnabled = nullptr;
  std::array<QFrame*, 9> sbLegend{};  // sbLegend1 ... sbLegend9
  QTableWidget* SG = nullptr;
  QCheckBox *cbAllVisible = nullptr, *cbAllCheck = nullptr;
  QPushButton *bbOK = nullptr, *bbCancel = nullptr;

  // Marks anchor n (1 to 9) alone; the marked one, 0 when none is.
  void SelectLegendPosition(int n);
  int GetLegendPosition() const;
  void ResetLegendPositions();
  void FillCategoryGrid();

  // The controls as values, and the values into the controls.
  TCategoryLegendView ShownView() const;
  void ShowView(const TCategoryLegendView& view);

  // Whether row `row` (1 to 20) has its Visible / Check cell ticked.
  bool Ticked(int row, int column) const;
  // A click or Space on a flag cell: "1" and "0" swap, the count and its
  // "All" box follow.
  void ToggleCell(int row, int column);

  void TntFormShow();
  void bbOKClick();
  void cbAllVisibleClick();
  void cbAllCheckClick();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildSwitchAndLayout(QWidget* page);
  void BuildAnchors(QWidget* page);
  void BuildGrid();
  void SetAllFlags(int column, bool on);
  void UpdateAllBoxes();
  QTableWidget* grid() const { return SG; }

  TMapCategory& category_;
};
