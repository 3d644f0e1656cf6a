// The heat map command: the heat map dialog filled from the record and one
// read of every region's value, shown over the disabled main window, and
// after Apply the setting and every value written in one load and one save.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include "core/heatmap/HeatMapCommand.h"
#include "import/GradientPanel.h"
#include "import/uHeatMap.h"
#include "mainwindow/DialogParts.h"
#include "mainwindow/uMain.h"
#include "platform/ui/ColorPickerButton.h"

namespace {

void ShowHeatMap(TfrmMain& w) {
  (w.HeatMap.On ? w.sbHeatMapOn : w.sbHeatMapOff)->setChecked(true);
  w.lbDataSet->setVisible(w.HeatMap.On);
  w.edDataSet->setVisible(w.HeatMap.On);
}

}  // namespace

void TfrmMain::tbHeatMapClick(QObject*) {
  if (!HasProject()) return;
  // What was typed into the region panel is in the document the dialog reads.
  CommitSection(QStringLiteral("land"));
  TfrmHeatMap dialog(this);
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QList<THeatMapRow> rows;
    const TDocStatus loaded = ReadHeatMapRows(ProjectXmlPath, XmlDoc, ListedRegions(), rows);
    XmlLoaded = loaded != TDocStatus::LoadFailed;
    QApplication::restoreOverrideCursor();
    if (loaded != TDocStatus::Ok) {
      ShowInfo(LocalMessage(0));
      return;
    }
    dialog.SetRegionRows(rows);
  }
  dialog.cpbStartColor->SetSelectedColor(PickerColor(HeatMap.StartColor));
  dialog.cpbEndColor->SetSelectedColor(PickerColor(HeatMap.EndColor));
  dialog.cpbHoverColor->SetSelectedColor(PickerColor(HeatMap.HoverColor));
  dialog.ghColorGradient->SetStartColor(PickerColor(HeatMap.StartColor));
  dialog.ghColorGradient->SetEndColor(PickerColor(HeatMap.EndColor));
  dialog.HeatMapOn = HeatMap.On;
  dialog.RangeValue = HeatMap.RangeValue;
  dialog.ColorValue = HeatMap.ColorValue;
  dialog.HeatMapType = HeatMap.HeatMapType;

  // The dialog stays usable inside the disabled main window only when enabled explicitly.
  setEnabled(false);
  dialog.setEnabled(true);
  const int result = dialog.exec();
  setEnabled(true);
  if (result != mrOk) return;

  THeatMapSetting setting;
  setting.On = dialog.sbOn->isChecked();
  setting.StartColor = PickerHex(dialog.cpbStartColor);
  setting.EndColor = PickerHex(dialog.cpbEndColor);
  setting.HoverColor = PickerHex(dialog.cpbHoverColor);
  setting.HeatMapType = dialog.HeatMapType;
  setting.RangeValue = dialog.RangeValue;
  setting.ColorValue = dialog.ColorValue;
  if (ApplyHeatMapFile(*this, setting, dialog.RegionRows()) != TDocStatus::Ok) {
    // Nothing was written: the record and the switches show what the document holds.
    ReadStoredHeatMap(ProjectXmlPath, HeatMap);
    ShowHeatMap(*this);
    return;
  }
  HeatMap = setting;
  ShowHeatMap(*this);
  ListBoxLandClick(ListBoxLand);
  RefreshPending = true;
  RefreshPreviewIfPending();
}
