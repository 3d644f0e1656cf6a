#pragma once
// The page of legends: name and category, the box (background, border,
// margin, spacing, columns, anchor cell), the keys (shape and size), the
// text (colour and size) and the list of entries with its commands: "Add"
// (the dialog "Add Legend Item", which also starts the three imports),
// "Update", "Delete", up and down. Legends have no position on the map.

#include "core/overlays/LegendForm.h"
#include "core/overlays/LegendImport.h"
#include "overlays/OverlayPage.h"

class QComboBox;
class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TAnchorGrid;
class TColorPanel;
class TColorPickerButton;

class TLegendPage : public TOverlayPageOf<TOverlayLegend> {
  Q_OBJECT
 public:
  explicit TLegendPage(TfrmAdvancedFunction& editor);

  QStringList TypeWords() const override { return {QStringLiteral("legend")}; }
  void ClearForm(const QString& typeWord) override;
  void SetItemName(const QString& name) override;
  // A legend is always written.
  bool CheckPosition() override { return true; }

  TLegendForm Form() const;
  void SetForm(const TLegendForm& form);
  const TLegendItems& Items() const { return items_; }

  // The entry list.
  void listboxLegendItemsClick();
  void bbLegendItemPopupClick();
  void bbLegendItemUpdateClick();
  void bbLegendItemDeleteClick();
  void sbLegendItemsUpClick();
  void sbLegendItemsDownClick();
  void pnlLegendColorClick();
  // The imports, reached from the dialog.
  void bbLegendGetRegionListClick() { Import(TLegendImportKind::RegionColors); }
  void bbLegendGetLineListClick() { Import(TLegendImportKind::LineColors); }
  void bbLegendGetDiscreteHeatMapListClick() { Import(TLegendImportKind::DiscreteHeatMap); }

  QLineEdit* edLegendName = nullptr;
  QComboBox* cbLegendCategory = nullptr;
  TColorPickerButton* cpbLegendBgColor = nullptr;
  QSpinBox* edLegendBgAlpha = nullptr;
  TColorPickerButton* cpbLegendBorderColor = nullptr;
  QCheckBox* cbLegendBorderEnabled = nullptr;
  QSpinBox* edLegendMargin = nullptr;
  QSpinBox* edLegendSpacing = nullptr;
  QSpinBox* edLegendMaxCol = nullptr;
  // The anchor cell, sbLegend1 (top left) to sbLegend9 (bottom right).
  TAnchorGrid* AnchorGrid = nullptr;
  QRadioButton* rbLegendKeyTypeRect = nullptr;
  QRadioButton* rbLegendKeyTypeLine = nullptr;
  QSpinBox* edLegendKeySize = nullptr;
  TColorPickerButton* cpbLegendTextColor = nullptr;
  QSpinBox* edLegendTextSize = nullptr;
  QListWidget* listboxLegendItems = nullptr;
  TColorPanel* pnlLegendColor = nullptr;
  QLineEdit* edLegendDescription = nullptr;
  QPushButton* bbLegendItemPopup = nullptr;
  QPushButton* bbLegendItemUpdate = nullptr;
  QPushButton* bbLegendItemDelete = nullptr;
  QToolButton* sbLegendItemsUp = nullptr;
  QToolButton* sbLegendItemsDown = nullptr;

 protected:
  void ShowRecord(const TOverlayLegend& rec) override;
  bool RecordFromForm(TOverlayLegend& rec) override;

 private:
  void Import(TLegendImportKind kind);
  // The list widget shows items_ again, with its selected entry.
  void FillItemList();
  // ... and the colour and description of that entry (black and empty
  // without one).
  void ShowItemList();
  void AfterListChange();

  TLegendItems items_;
  bool filling_ = false;
};
