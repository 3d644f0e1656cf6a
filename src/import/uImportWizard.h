#pragma once
// "Import Wizard": the chooser behind the main window's Import command. It
// offers the imports the open map allows and returns the choice in
// ImportType; it imports nothing itself. The caller sets IsCustomMap and
// IsGeoSupport, runs exec() and reads ImportType after OK.

#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

class TfrmImportWizard : public QDialog {
  Q_OBJECT

 public:
  explicit TfrmImportWizard(QWidget* parent = nullptr);

  bool IsCustomMap = false;
  bool IsGeoSupport = false;
  // 0 none, 1 region settings, 11 heat-map data, 21-24 placemarks, lines,
  // curves, labels by longitude and latitude, 31 the web-based map editor.
  int ImportType = 0;

  QWidget* pnlImportMain = nullptr;
  QPushButton* bbRegionImport = nullptr;
  QPushButton* bbHeatMapImport = nullptr;
  QRadioButton* rbPlacemarks = nullptr;
  QRadioButton* rbLines = nullptr;
  QRadioButton* rbCurves = nullptr;
  QRadioButton* rbLabels = nullptr;
  QPushButton* bbLongLatImport = nullptr;
  QWidget* pnlPindriftAds = nullptr;
  QLabel* imgGoogleMap = nullptr;
  QPushButton* bbCreateGoogleMap = nullptr;
  QPushButton* bbClose = nullptr;

  void TntFormShow();
  void bbRegionImportClick();
  void bbHeatMapImportClick();
  void bbLongLatImportClick();
  void bbCreateGoogleMapClick();
  void bbCloseClick();

  // The picture of the web-based editor's advertisement: a map with pins.
  static QPixmap EditorPicture();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Choose(int importType);
};
