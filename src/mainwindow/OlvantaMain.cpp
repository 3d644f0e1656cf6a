// Program entry of the map editor: one instance per user, the main window,
// the event loop.
#include <QApplication>

#include "core/base/SingleInstance.h"
#include "core/base/uGlobal.h"
#include "mainwindow/EditorApplication.h"
#include "mainwindow/uMain.h"
#include "platform/base/EngineSandbox.h"
#include "platform/ui/MapScheme.h"
#include "platform/ui/WidgetTextWriter.h"
#include "platform/ui/WidgetUi.h"

int main(int argc, char** argv) {
  InitFolderGlobals();

  // A second start ends at once, showing nothing and leaving the first alone;
  // it does not even connect to the display.
  TSingleInstance instance(SingleInstanceLockFile());
  if (!instance.TryAcquire()) return 0;

  // The browser engine refuses to start its sandbox for the administrator.
  TurnOffEngineSandboxForRoot();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  RegisterMapScheme();
  QApplication app(argc, argv);

  SetUpEditorApplication();
  TWidgetUi ui;
  SetUi(&ui);
  InstallWidgetTextWriter();

  TfrmMain window;
  frmMain = &window;
  window.ShowAtStart();
  const int rc = QApplication::exec();
  SetUi(nullptr);
  return rc;
}
