/*
 * Adds the cities picked in a dialog to the project file as point overlays, then shows the last of
 * them in the editor. Pending edits are settled first, and a refusal there, a cancelled dialog or
 * a failed write ends the command early. It is reached through the page registry, not called by
 * name.
 */
#include "overlays/MajorCitiesCommand.h"

#include <QFrame>
#include <QListWidget>
#include <QTabWidget>

#include "core/base/UiSeam.h"
#include "core/overlays/MajorCityTable.h"
#include "core/overlays/OverlayTypeTable.h"
#include "overlays/OverlayPageRegistry.h"
#include "overlays/uAdvancedFunction.h"
#include "overlays/uMapCity.h"

void RunMajorCities(TfrmAdvancedFunction& editor) {
  if (!editor.SavePendingEdit()) return;
  editor.RefreshItemLists();
  editor.pageControlFunction->setCurrentIndex(kInitialPageIndex);
  editor.pnlStartupZoomControl->hide();
  editor.pnlControlButton->show();

  std::vector<TOverlayPoint> points;
  {
    // The block ends the dialog's life before the file is written; the points are taken out while
    // it still exists.
    TfrmMapCity dialog(&editor);
    if (dialog.exec() != mrOk) return;
    points = CityPlacemarks(dialog.Rows(), dialog.PlacemarkStyle());
  }
  const TOverlayFileResult result = OverlayAddAllToFile(editor.ProjectXmlPath, points, TOverlayIndent::Editor());
  if (result != TOverlayFileResult::Saved) {
    ShowInfo(QStringLiteral("Xml Failed"));
    return;
  }
  if (!points.empty()) {
    editor.RefreshItemLists();
    // The row is looked up after the refresh, since the new points are not in the list before it.
    const int row = editor.FindItemIndex(points.back().Id, QStringLiteral("point"));
    if (row >= 0) {
      editor.SelectRow(row);
      editor.listboxAll->item(row)->setSelected(true);
      editor.ShowSelectedItemPage();
    }
  }
  editor.SetItemExists(QStringLiteral("point"), true);
  editor.EditMode = false;
  // Cleared before the reload, so no keys left from an earlier item go along with it.
  editor.ExtraFlashVars.clear();
  editor.ReloadEditPanel(false);
}

namespace {
// The initialiser runs at program start and hooks the command in; the constant itself is never
// read.
[[maybe_unused]] const bool registered = [] {
  OverlayPages().MajorCities = RunMajorCities;
  return true;
}();
}  // namespace
