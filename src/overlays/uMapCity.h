#pragma once
// "Add Major/Capital Cities to the map": the open template's major cities in
// a grid with a tick column, display names that can be edited, one icon with
// angle and size for all of them, the label and tooltip options, and the
// exchange of ticks and display names with the clipboard and data files.
// The caller runs exec(); after "Add" (mrOk) it writes one placemark per
// ticked city from Rows() and PlacemarkStyle() (MajorCityTable.h).

#include <QDialog>

#include "core/base/Settings.h"
#include "core/overlays/MajorCityTable.h"
#include "core/templates/MapCityCatalog.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTableWidget;
class TPlacemarkIconGroup;

class TfrmMapCity : public QDialog {
  Q_OBJECT
 public:
  // The cities and the recent icons are the main window's unless given.
  explicit TfrmMapCity(QWidget* parent = nullptr, const TMapCityList* cities = nullptr,
                       TIconSelectPreference* preference = nullptr);

  // The icon for all cities with its angle and size.
  TPlacemarkIconGroup* IconGroup = nullptr;

  // The grid as rows (tick, name, display name, x, y) and the style chosen.
  QList<TCityRow> Rows() const;
  void SetRows(const QList<TCityRow>& rows);
  TCityPlacemarkStyle PlacemarkStyle() const;

  QCheckBox* cbEnablePlacemarkLabel = nullptr;
  QComboBox* cbLabelPosition = nullptr;
  QCheckBox* cbEnablePlacemarkTooltips = nullptr;
  QPushButton* bbImport = nullptr;
  QPushButton* bbPaste = nullptr;
  QTableWidget* SG = nullptr;
  QCheckBox* cbSelectAll = nullptr;
  QPushButton* bbCopy = nullptr;
  QPushButton* bbExport = nullptr;
  QProgressBar* ProgressBar = nullptr;
  QPushButton* bbOK = nullptr;
  QPushButton* bbCancel = nullptr;

  void TntFormShow();
  void FillGrid();
  void SGClick(int row, int column);
  void SGKeyPress(int key, Qt::KeyboardModifiers modifiers);
  void cbSelectAllClick();
  void NormalizeDisplayNames();
  void bbCopyClick();
  void bbExportClick();
  void bbPasteClick();
  void bbImportClick();
  void bbOKClick();

 public Q_SLOTS:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ToggleRow(int row);
  // Takes the lines over one by one with the progress bar showing.
  void TakeOver(const TGridRows& lines, void (*apply)(QList<TCityRow>&, const TGridRows&));
  TMapCityList cities_;
};
