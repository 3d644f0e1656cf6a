// The recent-project menus of the File menu and of the Open tool button.
#include <QAction>

#include "core/IniFile.h"
#include "mainwindow/uMain.h"

void TfrmMain::UpdateRecentMenu() {
  if (IniFile) ReadRecentProjects(*IniFile, Preference);
  else Preference.RecentProjects.fill(QString());

  for (auto* items : {&RecentMenuItems, &RecentPopupItems}) {
    (*items)[0]->setVisible(true);
    for (std::size_t i = 1; i < items->size(); ++i) (*items)[i]->setVisible(false);
  }
  // Newest first: the last entry of the file order goes to the first item.
  int used = 0;
  for (const QString& path : Preference.RecentProjects)
    if (!path.isEmpty()) ++used;
  if (used == 0) return;
  for (auto* items : {&RecentMenuItems, &RecentPopupItems}) {
    (*items)[0]->setVisible(false);
    for (int n = 1; n <= used; ++n) {
      QAction* item = (*items)[n];
      const QString& path = Preference.RecentProjects[used - n];
      // The caption is the path itself; "&" must not become a mnemonic.
      item->setText(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
      item->setData(path);
      item->setVisible(true);
    }
  }
}
