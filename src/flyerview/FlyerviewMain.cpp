// Flyerview: shows the web page named by its first argument.
#include <QApplication>

#include "flyerview/uFlyerview.h"
#include "platform/base/EngineSandbox.h"

int main(int argc, char** argv) {
  // As the editor: the engine's sandbox does not run for the administrator.
  TurnOffEngineSandboxForRoot();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);  // the web engine wants it before the application
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Flyerview"));
  TfrmFlyerview window(QCoreApplication::arguments());
  QObject::connect(&window, &TfrmFlyerview::Closed, &app, &QCoreApplication::quit);
  window.show();
  return app.exec();
}
