// Test program entry for Flyerview: a widget application object on the
// offscreen platform, set up as the program sets itself up (FlyerviewMain):
// none of the editor's map scheme or web engine switches.
#include <gmock/gmock.h>

#include <QApplication>

#include "support/FakeUi.h"
#include "support/TestEnv.h"
#include "support/TestIsolation.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  testenv::InitProcess();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);  // for the browser engine
  QApplication app(argc, argv);
  FakeUi ui;
  SetUi(&ui);
  testisolation::Install();
  const int rc = RUN_ALL_TESTS();
  SetUi(nullptr);
  return rc;
}
