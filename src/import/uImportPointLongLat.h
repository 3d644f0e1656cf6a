#pragma once
// "Bulk Input/Import Placemark using Latitude and Longitude": placemarks given
// by latitude and longitude. The style panel gives every placemark written
// one look: the icon preview with "Get Icon Path" and "Apply To All" for the
// icon column, the mouse-over kind (two style tooltips, the standard
// tooltip, two info boxes) and the click kind (an address or two info boxes)
// with their colours and sizes.

#include "import/LongLatImportDialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TClickablePicture;
class TColorPickerButton;
class TPlacemarkIconGroup;

// The colours and sizes of an info box ("Color/Layout Setting:"), named by
// the event: cpbMOInfoBoxBgColor ... or cpbMCInfoBoxBgColor ...
class TInfoBoxStylePanel : public QWidget {
  Q_OBJECT
 public:
  TInfoBoxStylePanel(const QString& event, QWidget* parent);
  TImportInfoBoxStyle Style() const;

  TColorPickerButton* cpbBgColor = nullptr;
  QSpinBox* edBgOpacity = nullptr;
  TColorPickerButton* cpbBorderColor = nullptr;
  TColorPickerButton* cpbSymbolColor = nullptr;
  QCheckBox* cbRoundCorner = nullptr;
  QSpinBox* edImageSizeW = nullptr;
  QSpinBox* edImageSizeH = nullptr;
  QSpinBox* edTextW = nullptr;
  QSpinBox* edTextH = nullptr;
};

class TfrmImportPointLongLat : public TLongLatImportDialog {
  Q_OBJECT
 public:
  explicit TfrmImportPointLongLat(QWidget* parent = nullptr);

  // The icon of "Apply To All", "Get Icon Path" and the preview, with its
  // angle and size; the group holds them (Icon.Path, IconAngle, IconScale).
  TPlacemarkIconGroup* gbGeneralIcon = nullptr;

  QWidget* pnlSetting = nullptr;
  QGroupBox* gbGeneral = nullptr;
  QPushButton* bbGetIconPath = nullptr;
  QPushButton* bbApplyAll = nullptr;

  QGroupBox* gbMouseOver = nullptr;
  QRadioButton* rdStyleTooltips1 = nullptr;
  QRadioButton* rdStyleTooltips2 = nullptr;
  QRadioButton* rdStandardTooltips = nullptr;
  QRadioButton* rdMOInfoBoxH = nullptr;
  QRadioButton* rdMOInfoBoxV = nullptr;
  QLabel* lbTooltipConfig = nullptr;
  QWidget* pnlTooltipConfig = nullptr;
  TColorPickerButton* cpbMouseOverBgColor = nullptr;
  QPushButton* bbMouseOverBgColor = nullptr;
  QSpinBox* edMouseOverBoxOpacity = nullptr;
  QSpinBox* edMouseOverBoxWidth = nullptr;
  QCheckBox* cbMouseOverBoxRoundCorner = nullptr;
  QLabel* lbMouseOverBorderColor = nullptr;
  TColorPickerButton* cpbMouseOverBorderColor = nullptr;
  QPushButton* bbMouseOverBorderColor = nullptr;
  TInfoBoxStylePanel* pnlMOInfoboxConfig = nullptr;

  QGroupBox* gbMouseClick = nullptr;
  QRadioButton* rdMCUrlAddress = nullptr;
  QRadioButton* rdMCInfoBoxH = nullptr;
  QRadioButton* rdMCInfoBoxV = nullptr;
  QLabel* lbMCConfig = nullptr;
  TInfoBoxStylePanel* pnlMCInfoboxConfig = nullptr;

  QLabel* imgAnchor = nullptr;
  QTabWidget* pageImport = nullptr;

  void TntFormShow() override;
  void swfPreviewClick();
  void bbGetIconPathClick();
  void bbApplyAllClick();
  // The radio buttons' handlers: the panels shown for the chosen kinds.
  void MouseOverKindClick();
  void MouseClickKindClick();

  // The icon path as the icon cells hold it (relative to the project folder).
  QString RelativeIconPath() const;
  // The look chosen in the style panel.
  TPlacemarkImportStyle PlacemarkStyle() const override;

 protected:
  QWidget* BuildStylePanel(QWidget* parent) override;
  void PlaceGrid(QVBoxLayout* layout) override;
  TImportCheckContext CheckContext() const override;

 private:
  QGroupBox* BuildGeneral(QWidget* parent);
  QGroupBox* BuildMouseOver(QWidget* parent);
  QGroupBox* BuildMouseClick(QWidget* parent);
  QWidget* BuildAnchorPanel(QWidget* parent);
};

// The picture of the anchor values: the map's nine cells and a placemark.
QPixmap AnchorValuesPicture();
