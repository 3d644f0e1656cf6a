// The feature switches of the left panel's "Features" group. Each pair of On
// and Off buttons writes its setting at once and reloads the preview whether
// Auto-Refresh is on or not. A switch whose write failed shows the state that
// the document still holds (or, when the document cannot be read, the state it
// showed before the click).
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "core/editing/FeatureSwitches.h"
#include "core/editing/SectionEditor.h"
#include "mainwindow/uMain.h"

namespace {

const QString kModule = QStringLiteral("module");

void Press(QAbstractButton* on, QAbstractButton* off, bool down) { (down ? on : off)->setChecked(true); }

}  // namespace

void TfrmMain::ResetZoomSetting() {
  Zoom = TZoomSetting();
  sbZoomOn->setChecked(true);
}

void TfrmMain::NoteSwitchBeforeClick(QAbstractButton* OnButton) { switchWasOn_ = OnButton->isChecked(); }

bool TfrmMain::ShowStoredSwitch(TFeatureSwitch Feature, QAbstractButton* OnButton, QAbstractButton* OffButton) {
  const bool stored = FeatureSwitchInFile(ProjectXmlPath, Feature).value_or(switchWasOn_);
  Press(OnButton, OffButton, stored);
  return stored;
}

// --- Pan and zoom -----------------------------------------------------------------

void TfrmMain::sbZoomOnClick(QObject*) { ZoomSwitchClick(true); }
void TfrmMain::sbZoomOffClick(QObject*) { ZoomSwitchClick(false); }

void TfrmMain::ZoomSwitchClick(bool On) {
  Zoom.On = On;
  Press(sbZoomOn, sbZoomOff, On);
  if (TSectionEditor* editor = SectionEditor()) editor->WriteZoomingConfig(Zoom);
  // Marked after the writer, which commits what is pending before it writes.
  MarkEditPending(kModule);
  Zoom.On = ShowStoredSwitch(TFeatureSwitch::Zoom, sbZoomOn, sbZoomOff);
  RefreshPending = true;
  RefreshPreviewIfPending();
}

// --- Heat map (its settings dialog is the heat map command) -----------------------

void TfrmMain::sbHeatMapOnClick(QObject*) { HeatMapSwitchClick(true); }

void TfrmMain::sbHeatMapOffClick(QObject*) {
  sbHeatMapHint->hide();
  HeatMapSwitchClick(false);
}

void TfrmMain::HeatMapSwitchClick(bool On) {
  HeatMap.On = On;
  Press(sbHeatMapOn, sbHeatMapOff, On);
  MarkEditPending(kModule);
  SetHeatMapOn(On);
  const bool stored = ShowStoredSwitch(TFeatureSwitch::HeatMap, sbHeatMapOn, sbHeatMapOff);
  if (stored != HeatMap.On) {
    HeatMap.On = stored;
    lbDataSet->setVisible(stored);
    edDataSet->setVisible(stored);
  }
  RefreshPending = true;
  RefreshPreviewIfPending();
}

void TfrmMain::ResetHeatMapSetting() {
  HeatMap = THeatMapSetting();
  sbHeatMapOff->setChecked(true);
}

TDocStatus TfrmMain::SetHeatMapOn(bool On) {
  HeatMap.On = On;
  lbDataSet->setVisible(On);
  edDataSet->setVisible(On);
  return WriteHeatMapSwitch(*this, HeatMap);
}

// --- Group highlight, fade-out effects, click to zoom -----------------------------

TDocStatus TfrmMain::SetGroupHighlight(bool On) { return SetFeatureSwitch(*this, TFeatureSwitch::GroupHighlight, On); }
TDocStatus TfrmMain::SetLandFadeOut(bool On) { return SetFeatureSwitch(*this, TFeatureSwitch::LandFadeOut, On); }
TDocStatus TfrmMain::SetCustomRegionFadeOut(bool On) {
  return SetFeatureSwitch(*this, TFeatureSwitch::CustomRegionFadeOut, On);
}
TDocStatus TfrmMain::SetClickToZoom(bool On) { return SetFeatureSwitch(*this, TFeatureSwitch::ClickToZoom, On); }

// By the time the handler runs the click has pressed its button: the value
// written is the Down state of the pair's On button.
void TfrmMain::PlainSwitchClick(TFeatureSwitch Feature, QAbstractButton* OnButton, QAbstractButton* OffButton) {
  MarkEditPending(kModule);
  SetFeatureSwitch(*this, Feature, OnButton->isChecked());
  ShowStoredSwitch(Feature, OnButton, OffButton);
  RefreshPending = true;
  RefreshPreviewIfPending();
}

void TfrmMain::sbGroupHighlightOnClick(QObject*) {
  PlainSwitchClick(TFeatureSwitch::GroupHighlight, sbGroupHighlightOn, sbGroupHighlightOff);
}
void TfrmMain::sbGroupHighlightOffClick(QObject*) {
  PlainSwitchClick(TFeatureSwitch::GroupHighlight, sbGroupHighlightOn, sbGroupHighlightOff);
}
void TfrmMain::sbLandFadeOutOnClick(QObject*) {
  PlainSwitchClick(TFeatureSwitch::LandFadeOut, sbLandFadeOutOn, sbLandFadeOutOff);
}
void TfrmMain::sbLandFadeOutOffClick(QObject*) {
  PlainSwitchClick(TFeatureSwitch::LandFadeOut, sbLandFadeOutOn, sbLandFadeOutOff);
}
void TfrmMain::sbCustomRegionFadeOutOnClick(QObject*) {
  PlainSwitchClick(TFeatureSwitch::CustomRegionFadeOut, sbCustomRegionFadeOutOn, sbCustomRegionFadeOutOff);
}
void TfrmMain::sbCustomRegionFadeOutOffClick(QObject*) {
  PlainSwitchClick(TFeatureSwitch::CustomRegionFadeOut, sbCustomRegionFadeOutOn, sbCustomRegionFadeOutOff);
}
void TfrmMain::sbClickToZoomOnClick(QObject*) {
  PlainSwitchClick(TFeatureSwitch::ClickToZoom, sbClickToZoomOn, sbClickToZoomOff);
}
void TfrmMain::sbClickToZoomOffClick(QObject*) {
  PlainSwitchClick(TFeatureSwitch::ClickToZoom, sbClickToZoomOn, sbClickToZoomOff);
}
