// Test program entry for windows and dialogs: a widget application object on the
// offscreen platform, with the scripted user interface seam installed.
#include <gmock/gmock.h>

#include <QApplication>

#include "support/FakeUi.h"
#include "support/TestEnv.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  testenv::InitProcess();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);  // for the browser engine
  QApplication app(argc, argv);
  FakeUi ui;
  SetUi(&ui);
  const int rc = RUN_ALL_TESTS();
  SetUi(nullptr);
  return rc;
}
