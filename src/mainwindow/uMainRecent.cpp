// The recent-project menus of the File menu and of the Open tool button.
#include <QAction>

#include "core/base/IniFile.h"
#include "core/project/RecentProjects.h"
#include "mainwindow/uMain.h"

void TfrmMain::UpdateRecentMenu() {
  QStringList captions;
  if (IniFile) captions = ::UpdateRecentMenu(*IniFile, Preference);
  else Preference.RecentProjects.fill(QString());

  for (auto* items : {&RecentMenuItems, &RecentPopupItems}) {
    (*items)[0]->setVisible(captions.isEmpty());
    for (std::size_t n = 1; n < items->size(); ++n) {
      QAction* item = (*items)[n];
      const qsizetype index = qsizetype(n) - 1;
      if (index >= captions.size()) {
        item->setVisible(false);
        continue;
      }
      const QString& path = captions[index];
      // The caption is the path itself; "&" must not become a mnemonic.
      item->setText(QString(path).replace(QLatin1Char('&'), QStringLiteral("&&")));
      item->setData(path);
      item->setVisible(true);
    }
  }
}
