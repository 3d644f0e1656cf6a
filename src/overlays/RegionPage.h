#pragma once
// The page of custom regions "tsRegions", one page for rectangles, circles
// and polygons: "Region Setting" (name, category, fill and highlight colours
// with their opacities, the border, "Set as Transparent Region"), "Mouse
// Over Event" and "Mouse Click Event" (TMouseOverEditor and TMouseClickEditor
// with the region's names). The shape comes from the edit panel as one
// coordinates text (the editor's hidden edRegionCoords), kept as it came.
//
// A new region keeps the name's neighbours of the region shown last (see
// RegionForm.h); its contents start at their defaults. Info-box pictures are
// copied at once and deleted only after Apply.

#include "core/overlays/InfoBoxPictures.h"
#include "core/overlays/RegionForm.h"
#include "overlays/OverlayPage.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TColorPickerButton;
class TMouseClickEditor;
class TPictureCombo;
class TMouseOverEditor;

class TRegionPage : public TOverlayPageOf<TOverlayRegion> {
  Q_OBJECT
 public:
  explicit TRegionPage(TfrmAdvancedFunction& editor);

  QStringList TypeWords() const override {
    return {QStringLiteral("region_rect"), QStringLiteral("region_circle"), QStringLiteral("region_poly")};
  }
  void ClearForm(const QString& typeWord) override;
  void SetItemName(const QString& name) override;
  bool CheckPosition() override;
  TFlashVarList EditKeys(const QString& itemId) const override;
  void NewStarted(const QString& typeWord) override;
  TDescriptionEditor DescriptionEditor() const override;
  void RecordWritten(const TOverlayRecord& rec) override;

  TRegionForm Form() const;
  void SetForm(const TRegionForm& form);

  void bbRegionSetTransparentClick();
  void pageControlRegionsChange();

  QTabWidget* pageControlRegions = nullptr;
  QWidget* tsRegionGeneral = nullptr;
  QLineEdit* edRegionName = nullptr;
  QComboBox* cbRegionCategory = nullptr;
  TColorPickerButton* cpbRegionNormalColor = nullptr;
  QSpinBox* edRegionBgOpacity = nullptr;
  TColorPickerButton* cpbRegionHighlightColor = nullptr;
  QSpinBox* edRegionBgOverOpacity = nullptr;
  TColorPickerButton* cpbRegionBorderColor = nullptr;
  TPictureCombo* cbRegionBorderThickness = nullptr;
  QSpinBox* edRegionBorderOpacity = nullptr;
  QPushButton* bbRegionSetTransparent = nullptr;
  TMouseOverEditor* tsRegionMouseOverEvent = nullptr;
  TMouseClickEditor* tsRegionMouseClickEvent = nullptr;

 protected:
  void ShowRecord(const TOverlayRegion& rec) override;
  bool RecordFromForm(TOverlayRegion& rec) override;

 private:
  TInfoBoxPictures pictures_;
};
