// Flyerview: shows the web page named by its first argument.
#include <QApplication>

#include "flyerview/uFlyerview.h"

int main(int argc, char** argv) {
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);  // the web engine wants it before the application
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Flyerview"));
  TfrmFlyerview window(QCoreApplication::arguments());
  QObject::connect(&window, &TfrmFlyerview::Closed, &app, &QCoreApplication::quit);
  window.show();
  return app.exec();
}
