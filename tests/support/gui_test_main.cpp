// Test program entry for code without widgets: a GUI application object (for
// images and fonts) on the offscreen platform, with the scripted user seam and
// a password store in memory.
#include <gmock/gmock.h>

#include <QGuiApplication>

#include "support/FakeUi.h"
#include "support/MemorySecretStore.h"
#include "support/TestEnv.h"
#include "support/TestIsolation.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  testenv::InitProcess();
  QGuiApplication app(argc, argv);
  FakeUi ui;
  SetUi(&ui);
  testisolation::Install();
  // Tests never reach the desktop keyring.
  MemorySecretStore secrets;
  SetSecretStore(&secrets);
  const int rc = RUN_ALL_TESTS();
  SetSecretStore(nullptr);
  SetUi(nullptr);
  return rc;
}
