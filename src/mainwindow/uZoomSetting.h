#pragma once
// "Pan and Zoom Control Setting": the colours and the side of the map's pan
// and zoom control. The first page offers six colour themes as pictures,
// the second the three colour pickers and the side.
//
// The dialog neither reads nor writes the record: the caller fills its
// pickers and side before exec() and reads them back after OK.

#include <QDialog>

#include <array>

#include "core/document/TZoomSetting.h"
#include "core/styles/ZoomThemes.h"

class QComboBox;
class QFrame;
class QPushButton;
class QTabWidget;
class TColorPickerButton;
class TThumbPicture;

class TfrmZoomSetting : public QDialog {
  Q_OBJECT
 public:
  using TThemeSetting = zoomstyle::TThemeSetting;
  using TThemeList = zoomstyle::TThemeList;

  explicit TfrmZoomSetting(QWidget* parent = nullptr);

  TThemeList Themes;

  QTabWidget* pageZoomColorSetting = nullptr;
  QWidget* tabThemeSelect = nullptr;
  QWidget* tabCustomize = nullptr;
  QFrame* pnlThumbs = nullptr;
  std::array<QFrame*, 6> TntPanel{};
  std::array<TThumbPicture*, 6> TntImage{};
  TColorPickerButton* cpbBgColor = nullptr;
  TColorPickerButton* cpbBorderColor = nullptr;
  TColorPickerButton* cpbSymbolColor = nullptr;
  QComboBox* cbOrientation = nullptr;
  QPushButton* bbOK = nullptr;
  QPushButton* bbCancel = nullptr;

  // The controls from a record, and the record with the controls' colours
  // and side (`On` as `zoom` has it).
  void ShowZoom(const TZoomSetting& zoom);
  TZoomSetting ShownZoom(TZoomSetting zoom) const;

  void TntFormShow();
  void InitThemes();
  void ThumbClick(QObject* Sender);
  void cpbBgColorClick();
  void cpbBorderColorClick();
  void cpbSymbolColorClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildThemePage();
  void BuildCustomizePage();
};
