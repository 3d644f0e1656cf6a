// Map options, feature switches, page settings, publish size, layout and the
// custom map image. Still to be written; each handler is wired to its control.
#include "mainwindow/uMain.h"

void TfrmMain::edTitleChange(QObject*) {}
void TfrmMain::edTitleExit(QObject*) {}
void TfrmMain::bbMapTitleFontClick(QObject*) {}
void TfrmMain::bbMapTitleColorClick(QObject*) {}
void TfrmMain::UpdateTitleAlign(QObject*) {}
void TfrmMain::cpbBgColorClick(QObject*) {}
void TfrmMain::cpbBgColorChange(QObject*) {}
void TfrmMain::edBgAlphaChange(QObject*) {}
void TfrmMain::bbMapBgImageClick(QObject*) {}
void TfrmMain::bbMapBgImageDeleteClick(QObject*) {}
void TfrmMain::edBgImageChange(QObject*) {}
void TfrmMain::edBgImageExit(QObject*) {}
void TfrmMain::cbShowToolTipClick(QObject*) {}
void TfrmMain::rbLandEffectDropShadowClick(QObject*) {}
void TfrmMain::rbLandEffectGlowClick(QObject*) {}
void TfrmMain::cpbLandEffectColorClick(QObject*) {}
void TfrmMain::cpbBgPatternColorClick(QObject*) {}
void TfrmMain::sbLandEffectApplyClick(QObject*) {}
void TfrmMain::cbBgPatternChange(QObject*) {}
void TfrmMain::sbBgPatternApplyClick(QObject*) {}
void TfrmMain::cbMapFXTypeChange(QObject*) {}
void TfrmMain::cbMapFXDirectionChange(QObject*) {}
void TfrmMain::cbMapFXEditDisableClick(QObject*) {}
void TfrmMain::sbMapFXApplyClick(QObject*) {}
void TfrmMain::sbMapFxEditDisableHintClick(QObject*) {}
void TfrmMain::sbZoomOnClick(QObject*) {}
void TfrmMain::sbZoomOffClick(QObject*) {}
void TfrmMain::sbHeatMapOnClick(QObject*) {}
void TfrmMain::sbHeatMapOffClick(QObject*) {}
void TfrmMain::sbGroupHighlightOnClick(QObject*) {}
void TfrmMain::sbGroupHighlightOffClick(QObject*) {}
void TfrmMain::sbLandFadeOutOnClick(QObject*) {}
void TfrmMain::sbLandFadeOutOffClick(QObject*) {}
void TfrmMain::sbCustomRegionFadeOutOnClick(QObject*) {}
void TfrmMain::sbCustomRegionFadeOutOffClick(QObject*) {}
void TfrmMain::sbClickToZoomOnClick(QObject*) {}
void TfrmMain::sbClickToZoomOffClick(QObject*) {}
void TfrmMain::sbCategoryLegendOnClick(QObject*) {}
void TfrmMain::sbCategoryLegendOffClick(QObject*) {}
void TfrmMain::sbZoomSettingClick(QObject*) {}
void TfrmMain::edHtmlTitleChange(QObject*) {}
void TfrmMain::edHtmlTitleExit(QObject*) {}
void TfrmMain::btnHtmlBgcolorClick(QObject*) {}
void TfrmMain::cbDefValClick(QObject*) {}
void TfrmMain::bbPublishFullSizeClick(QObject*) {}
void TfrmMain::bbPublishOriginalSizeClick(QObject*) {}
void TfrmMain::edPublishWidthExit(QObject*) {}
void TfrmMain::edPublishHeightExit(QObject*) {}
void TfrmMain::LayoutClick(QObject*) {}
void TfrmMain::bbCustomMapImageClick(QObject*) {}
void TfrmMain::bbCustomShapefileMapImageClick(QObject*) {}
void TfrmMain::bbCustomMapApplyClick(QObject*) {}
void TfrmMain::bbLoadMapImageClick(QObject*) {}
void TfrmMain::bbLoadShapeFileMapImageClick(QObject*) {}

// Every key passes on to the control.
void TfrmMain::edTitleKeyPress(QObject*, QChar&) {}
void TfrmMain::edHtmlTitleKeyPress(QObject*, QChar&) {}
void TfrmMain::edPublishWidthKeyPress(QObject*, QChar&) {}
void TfrmMain::edPublishHeightKeyPress(QObject*, QChar&) {}
