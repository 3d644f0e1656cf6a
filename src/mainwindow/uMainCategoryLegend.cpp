// The category legend: reading it when a project is loaded, its switch pair
// in the "Features" group and the command that opens its dialog. Every
// change writes the whole legend at once and reloads the preview.
#include <QToolButton>

#include "core/editing/CategoryLegendFile.h"
#include "core/editing/FeatureSwitches.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uMapCategory.h"

namespace {

void Press(QAbstractButton* on, QAbstractButton* off, bool down) { (down ? on : off)->setChecked(true); }

}  // namespace

void TfrmMain::LoadCategoryLegend() {
  if (!LoadCategoryLegendFile(ProjectXmlPath, MapCategory)) return;
  Press(sbCategoryLegendOn, sbCategoryLegendOff, MapCategory.On);
}

TDocStatus TfrmMain::WriteCategoryLegend() { return WriteCategoryLegendFile(*this, MapCategory); }

void TfrmMain::CountCategoryUsage() { CountCategoryUsageFile(ProjectXmlPath, MapCategory); }

void TfrmMain::sbCategoryLegendOnClick(QObject*) { CategoryLegendSwitchClick(true); }
void TfrmMain::sbCategoryLegendOffClick(QObject*) { CategoryLegendSwitchClick(false); }

void TfrmMain::CategoryLegendSwitchClick(bool On) {
  MapCategory.On = On;
  Press(sbCategoryLegendOn, sbCategoryLegendOff, On);
  // Unlike the other switches no edit is marked pending.
  if (WriteCategoryLegend() != TDocStatus::Ok)
    MapCategory.On = ShowStoredSwitch(TFeatureSwitch::CategoryLegend, sbCategoryLegendOn, sbCategoryLegendOff);
  RefreshPending = true;
  RefreshPreviewIfPending();
}

void TfrmMain::tbCategoryLegendClick(QObject*) {
  if (!HasProject()) return;
  CountCategoryUsage();
  TfrmMapCategory dialog(MapCategory, this);
  if (dialog.exec() != mrOk) return;
  WriteCategoryLegend();
  RefreshPending = true;
  RefreshPreviewIfPending();
  Press(sbCategoryLegendOn, sbCategoryLegendOff, MapCategory.On);
}
