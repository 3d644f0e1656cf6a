#pragma once
// "Edit the Region Settings": every region of the map in one table, so that
// display names, colours, links, link targets and group numbers of many
// regions can be edited at once, copied to a spreadsheet and back, or taken
// from a data file. The caller fills the rows, and after Apply reads them
// back and writes them into the project.

#include <QDialog>

#include "core/editing/RegionTable.h"
#include "core/grid/DataFileHints.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TColorPickerButton;
class TGridRowModel;
class TTextGridView;

class TfrmLandEdit : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmLandEdit(QWidget* parent = nullptr);

  // The rows, one per region in the region list's order.
  void SetRegionRows(TRegionRows rows);
  TRegionRows RegionRows() const;

  TColorPickerButton* cpbColor = nullptr;
  QLineEdit* edColorCode = nullptr;
  QPushButton *bbApplyNormalColor = nullptr, *bbApplyHighlightColor = nullptr;
  QPushButton *bbImport = nullptr, *bbPaste = nullptr;
  TGridRowModel* Rows = nullptr;
  TTextGridView* SG = nullptr;
  QPushButton *bbCopy = nullptr, *bbExport = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QPushButton *bbOK = nullptr, *bbCancel = nullptr;

  void TntFormShow();
  // Runs once the dialog is on screen: the cells cleaned as Apply cleans them.
  void NormalizeCells();
  void cpbColorClick();
  void cpbColorChange();
  void bbApplyNormalColorClick();
  void bbApplyHighlightColorClick();
  void bbOKClick();
  void bbCopyClick();
  void bbExportClick();
  void bbPasteClick();
  void bbImportClick();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetColumn(int column, const QString& text);
  // The rows' region ids, against which pasted and imported text is held.
  TGridKeys GridKeys() const;
  void TakeOver(const TGridRows& lines, TGridSource source);
  // Ctrl+V into a cell from column 2 on, Ctrl+C from a cell from column 1 on,
  // in data rows; any other Ctrl+V or Ctrl+C does nothing.
  bool GridKey(int key);
};
