// The startup zoom page of the overlay editor and the major-city command.
#include <QFrame>
#include <QPushButton>

#include "core/base/UiSeam.h"
#include "core/overlays/OverlayTypeTable.h"
#include "core/overlays/StartupZoomFile.h"
#include "overlays/uAdvancedFunction.h"

// Opens the startup zoom page and runs its commands, which pass CurrentZoom to the document's
// startup zoom functions. A pending edit is saved first, and a refused save keeps the page from
// opening. CurrentType and EditMode are then cleared before the panel restarts, so it shows no
// item and a later save finds nothing to write.
void TfrmAdvancedFunction::bbStartupZoomClick() {
  if (!SavePendingEdit()) return;
  RefreshItemLists();
  ShowPage(kPredefinedZoomPageIndex);
  pnlStartupZoomControl->show();
  pnlControlButton->hide();
  SetApplyEnabled(false);
  bbQuickDelete->setEnabled(false);
  CurrentType.clear();
  EditMode = false;
  ExtraFlashVars.clear();
  ReloadEditPanel(false);
}

void TfrmAdvancedFunction::bbSetStartupZoomClick() {
  if (ReportFailure(SetStartupZoomInFile(ProjectXmlPath, CurrentZoom))) return;
  ShowInfo(QStringLiteral("Current position and zoom level will be used as the predefined startup zoom,\r\n"
                          "this will be effective in published map!"));
}

void TfrmAdvancedFunction::bbStartupZoomDefaultClick() {
  if (ReportFailure(SeeAllStartupZoomInFile(ProjectXmlPath, CurrentZoom))) return;
  // The panel gets its zoom only when it is started, so it is restarted to take up CurrentZoom.
  ReloadEditPanel(EditMode);
}

void TfrmAdvancedFunction::bbLoadStartupZoomClick() {
  if (ReportFailure(ReadStartupZoomView(ProjectXmlPath, CurrentZoom))) return;
  ReloadEditPanel(EditMode);
}

void TfrmAdvancedFunction::bbMapCityClick() {
  // The command is optional: with no handler set, a click does nothing.
  if (majorCities_) majorCities_(*this);
}
