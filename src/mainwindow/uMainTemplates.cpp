// Template packages and the map update: the installer window, the installed
// templates read again after it, and the project's map files brought up to
// date from the program folder.
#include <QUrl>

#include "core/base/ProgramFolder.h"
#include "core/base/uGlobal.h"
#include "core/page/PageWriter.h"
#include "core/project/MapUpdate.h"
#include "core/templates/MapFilterCatalog.h"
#include "mainwindow/uInstallTemplate.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uUpdateMapProject.h"

void TfrmMain::miInstallClick(QObject*) {
  {
    TfrmInstallTemplate installer(this);
    installer.exec();
  }
  LoadInstalledMaps(ProgramFolderFor(QStringLiteral("installed.xml")), MapFilters);
}

void TfrmMain::miFileUpdateMapClick(QObject*) {
  if (!HasProject()) return;
  // The browser lets go of the files it shows while they are replaced.
  PreviewBrowser().Navigate(QUrl(QStringLiteral("about:blank")));
  const TMapUpdate update = UpdateMapInProject(*this);
  {
    TfrmUpdateMapProject result(this);
    result.MapId = update.MapId;
    result.MapUpdated = update.MapUpdated();
    result.ModuleUpdated = update.ModuleUpdated();
    result.IsCustomMap = IsCustomMap();
    result.exec();
  }
  NavigateToPreviewPage(PreviewBrowser(), PreviewPagePath());
}
