// The region table command: the table filled from one read of the document,
// shown over the disabled main window, and after Apply its rows written back
// in one load and one save.
#include <QApplication>
#include <QListWidget>

#include "core/editing/RegionTable.h"
#include "mainwindow/uLandEdit.h"
#include "mainwindow/uMain.h"

std::vector<TRegionListItem> TfrmMain::ListedRegions() const {
  std::vector<TRegionListItem> regions;
  regions.reserve(std::size_t(ListBoxLand->count()));
  for (int i = 0; i < ListBoxLand->count(); ++i) {
    const TLandInfo* info = LandInfoAt(i);
    regions.push_back({info ? info->Id : QString(), ListBoxLand->item(i)->text(), QString()});
  }
  return regions;
}

void TfrmMain::bbLandEditClick(QObject*) {
  if (!HasProject()) return;
  // What was typed into the region panel is in the document the table reads.
  CommitSection(QStringLiteral("land"));
  TfrmLandEdit dialog(this);
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TRegionRows rows;
    const TDocStatus loaded = ReadRegionTable(ProjectXmlPath, XmlDoc, ListedRegions(), rows);
    XmlLoaded = loaded != TDocStatus::LoadFailed;
    QApplication::restoreOverrideCursor();
    if (loaded != TDocStatus::Ok) {
      ShowInfo(LocalMessage(0));
      return;
    }
    dialog.SetRegionRows(std::move(rows));
  }
  // The main window stays disabled while the table is up; the table stays
  // usable inside it only when enabled explicitly. Messages come after.
  setEnabled(false);
  dialog.setEnabled(true);
  const int result = dialog.exec();
  setEnabled(true);
  if (result != mrOk) return;
  if (ApplyRegionTableFile(*this, dialog.RegionRows()) != TDocStatus::Ok) return;
  ListBoxLandClick(ListBoxLand);
  RefreshPending = true;
  RefreshPreviewIfPending();
}
