// Test program entry for windows and dialogs: a widget application object on the
// offscreen platform, with the scripted user interface seam and a password
// store in memory installed.
#include <gmock/gmock.h>

#include <QApplication>

#include "platform/ui/MapScheme.h"
#include "support/FakeUi.h"
#include "support/MemorySecretStore.h"
#include "support/TestEnv.h"
#include "support/TestIsolation.h"

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  testenv::InitProcess();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);  // for the browser engine
  RegisterMapScheme();  // the scheme of the editor's map views
  QApplication app(argc, argv);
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
