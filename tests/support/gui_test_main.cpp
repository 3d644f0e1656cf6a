// Test program entry for code without widgets: a GUI application object (for
// images and fonts) on the offscreen platform, with the scripted user seam.
#include <gmock/gmock.h>

#include <QGuiApplication>

#include "support/FakeUi.h"
#include "support/TestEnv.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  testenv::InitProcess();
  QGuiApplication app(argc, argv);
  FakeUi ui;
  SetUi(&ui);
  const int rc = RUN_ALL_TESTS();
  SetUi(nullptr);
  return rc;
}
