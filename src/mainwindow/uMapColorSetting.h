#pragma once
// "Map Color Setting": the whole map's colours in one step. The first page
// offers six themes as pictures, the second the five values themselves.
//
// The caller hands over the record to edit (the main window's
// MapColorSetting) with the map's background colour and opacity; the dialog
// shows them with the design's region colours and white border and writes
// all five values back only on OK. RewritesRegionColors() then says whether
// the regions' own colours are to be replaced.

#include <QDialog>

#include <array>

#include "core/styles/MapColorThemes.h"

class QFrame;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TColorPickerButton;
class TThumbPicture;

class TfrmMapColorSetting : public QDialog {
  Q_OBJECT
 public:
  using TThemeSetting = mapcolor::TThemeSetting;
  using TThemeList = mapcolor::TThemeList;

  explicit TfrmMapColorSetting(TMapColorSetting& setting, QWidget* parent = nullptr);

  TThemeList Themes;

  QTabWidget* pageMapColorSetting = nullptr;
  QWidget* tabThemeSelect = nullptr;
  QWidget* tabCustomize = nullptr;
  QFrame* pnlThumbs = nullptr;
  std::array<QFrame*, 6> TntPanel{};
  std::array<TThumbPicture*, 6> TntImage{};
  TColorPickerButton* cpbMapColorSettingBgColor = nullptr;
  QSpinBox* edMapColorSettingBgAlpha = nullptr;
  TColorPickerButton* cpbMapColorSettingNormal = nullptr;
  TColorPickerButton* cpbMapColorSettingHighlight = nullptr;
  TColorPickerButton* cpbMapColorSettingBorder = nullptr;
  QPushButton* bbOk = nullptr;
  QPushButton* bbCancel = nullptr;

  // What the pickers show, as the record would take it.
  TMapColorSetting Shown() const;
  // After OK: a theme was chosen, or the normal or highlight colour changed.
  bool RewritesRegionColors() const;

  void TntFormShow();
  void InitThemes();
  void ThumbClick(QObject* Sender);
  void cpbMapColorSettingBgColorClick();
  void cpbMapColorSettingNormalClick();
  void cpbMapColorSettingHighlightClick();
  void cpbMapColorSettingBorderClick();
  void bbOkClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildThemePage();
  void BuildCustomizePage();
  void ShowSetting(const TMapColorSetting& values);

  TMapColorSetting& setting_;
  TMapColorSetting shownAtStart_;
  bool themeChosen_ = false;
};
