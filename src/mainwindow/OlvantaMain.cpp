// Program entry of the map editor: one instance per user, the main window,
// the event loop.
#include <QApplication>

#include "core/SingleInstance.h"
#include "core/uGlobal.h"
#include "mainwindow/uMain.h"
#include "platform/ui/WidgetTextWriter.h"
#include "platform/ui/WidgetUi.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  InitFolderGlobals();

  // A second start ends at once, showing nothing and leaving the first alone.
  TSingleInstance instance(SingleInstanceLockFile());
  if (!instance.TryAcquire()) return 0;

  QApplication::setApplicationDisplayName(QStringLiteral("Olvanta - Cartoloom"));
  TWidgetUi ui;
  SetUi(&ui);
  InstallWidgetTextWriter();

  TfrmMain window;
  frmMain = &window;
  window.show();
  const int rc = QApplication::exec();
  SetUi(nullptr);
  return rc;
}
