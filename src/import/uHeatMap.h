#pragma once
// "Heat Map Data": whether the heat map is shown, how values are coloured (a
// gradient between two colours, or discrete ranges), the highlight colour,
// and one heat value per region. The caller fills it from its heat map
// record and the document, and after Apply reads everything back; the
// dialog itself never touches the project.

#include <QDialog>

#include "core/grid/DataFileHints.h"
#include "core/heatmap/HeatMapCommand.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QToolButton;
class TColorPickerButton;
class TGradientPanel;
class TGridRowModel;
class TTextGridView;

class TfrmHeatMap : public QDialog {
  Q_OBJECT
 public:
  // Grid columns.
  enum { ColId = 0, ColName, ColValue, ColCount };

  explicit TfrmHeatMap(QWidget* parent = nullptr);

  // Set before showing, read after Apply.
  bool HeatMapOn = false;   // which switch is down when the dialog opens
  QString HeatMapType;      // "continuous" or "discrete"
  QString RangeValue;       // comma-joined range limits
  QString ColorValue;       // comma-joined RRGGBB colours
  // The grid was keyed, pasted or imported since the dialog was shown.
  bool DataChanged = false;

  // One row per region, in the region list's order; read back with the
  // values exactly as the grid holds them.
  void SetRegionRows(const QList<THeatMapRow>& rows);
  QList<THeatMapRow> RegionRows() const;

  QToolButton *sbOn = nullptr, *sbOff = nullptr;
  QRadioButton *rbContinuousType = nullptr, *rbDiscreteType = nullptr;
  TGradientPanel* ghColorGradient = nullptr;
  TColorPickerButton *cpbStartColor = nullptr, *cpbEndColor = nullptr, *cpbHoverColor = nullptr;
  QLabel* imgDiscreteType = nullptr;
  QPushButton* bbDiscreteTypeSetting = nullptr;
  QPushButton *bbImport = nullptr, *bbPaste = nullptr;
  TGridRowModel* Rows = nullptr;
  TTextGridView* SG = nullptr;
  QPushButton *bbVerifyData = nullptr, *bbReset = nullptr, *bbCopy = nullptr, *bbExport = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QPushButton *bbOK = nullptr, *bbCancel = nullptr;

  void TntFormShow();
  void InitGrid();
  void rbContinuousTypeClick();
  void rbDiscreteTypeClick();
  void bbDiscreteTypeSettingClick();
  void cpbStartColorChange();
  void cpbEndColorChange();
  void sbOffClick();
  // The first heat value that is not a number is selected and false returned.
  bool VerifyValues();
  void bbVerifyDataClick();
  void bbResetClick();
  void bbOKClick();
  void bbCopyClick();
  void bbExportClick();
  void bbPasteClick();
  void bbImportClick();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildStylePanel();
  QWidget* BuildDataPanel();
  void TypeClick();
  // The rows' region ids, against which pasted and imported text is held.
  TGridKeys GridKeys() const;
  // Takes checked text over; returns how many rows took a value.
  int TakeOver(const TGridRows& lines, TGridSource source);
  // Ctrl+V and Ctrl+C on a heat value; other cells take neither.
  void GridKey(int key);
  QStringList Values() const;
};
