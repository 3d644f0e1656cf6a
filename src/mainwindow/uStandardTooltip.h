#pragma once
// "Standard Tooltip Setting": the style of the box the map shows beside a
// region or overlay under the mouse. The first page shows twelve ready-made
// themes as small live tooltips, the second the single settings with one live
// tooltip. The record handed over (the main window's StandardTooltip) is
// read when the dialog is shown and written only on OK.

#include <QDialog>

#include <vector>

#include "core/document/TStandardTooltip.h"
#include "core/styles/TooltipThemes.h"

class QFrame;
class QGroupBox;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TColorPickerButton;
class TShockwaveFlashEx;

class TfrmStandardToolTip : public QDialog {
  Q_OBJECT
 public:
  using TThemeSetting = tooltipstyle::TThemeSetting;
  using TThemeList = tooltipstyle::TThemeList;

  explicit TfrmStandardToolTip(TStandardTooltip& tooltip, QWidget* parent = nullptr);

  TThemeList Themes;
  // One panel and one live tooltip per theme, built at every showing.
  std::vector<QFrame*> ThumbPanels;
  std::vector<TShockwaveFlashEx*> ThumbPreviews;

  QTabWidget* pageStandardTooltip = nullptr;
  QWidget* tabThemeSelect = nullptr;
  QWidget* tabCustomize = nullptr;
  QFrame* pnlThumbs = nullptr;
  TColorPickerButton* cpbStdTooltipBgColor = nullptr;
  QPushButton* bbStdTooltipBgColor = nullptr;
  QSpinBox* edStdTooltipBgAlpha = nullptr;
  TShockwaveFlashEx* swCustomize = nullptr;
  TColorPickerButton* cpbStdTooltipBorderColor = nullptr;
  QPushButton* bbStdTooltipBorderColor = nullptr;
  QSpinBox* edStdTooltipBorderThick = nullptr;
  TColorPickerButton* cpbStdTooltipTxtColor = nullptr;
  QPushButton* bbStdTooltipTxtColor = nullptr;
  QSpinBox* edStdTooltipMargin = nullptr;
  QSpinBox* edStdTooltipRoundCorner = nullptr;
  QSpinBox* edCustomWidth = nullptr;
  QPushButton* bbOk = nullptr;
  QPushButton* bbCancel = nullptr;

  // The style the controls show.
  TStandardTooltip Shown() const;

  void TntFormShow();
  void InitThemes();
  void BuildThemeThumbnails();
  void ThumbClick(QObject* Sender);
  void UpdatePreview();
  void bbOkClick();
  void bbStdTooltipBgColorClick();
  void bbStdTooltipBorderColorClick();
  void bbStdTooltipTxtColorClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QGroupBox* BuildBackgroundGroup();
  QGroupBox* BuildBorderGroup();
  QGroupBox* BuildOthersGroup();
  // The controls from `tooltip`, their change events quiet; then one preview.
  void ShowTooltip(const TStandardTooltip& tooltip);

  TStandardTooltip& tooltip_;
};

// The tooltip previews: their variables, then the movie, which restarts it.
void ShowTooltipPreview(TShockwaveFlashEx* preview, const TStandardTooltip& tooltip);
