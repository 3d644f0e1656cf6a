// Test program entry for Flyerview: a widget application object on the
// offscreen platform, set up as the program sets itself up (FlyerviewMain):
// none of the editor's map scheme or web engine switches, the web engine
// started as the program starts it for a page from the disk (the engine is
// one per process, and most tests show such pages) once tests are to run
// (listing them starts no engine).
#include <gmock/gmock.h>

#include <QApplication>
#include <QDir>
#include <QUrl>

#include "flyerview/uFlyerview.h"
#include "support/FakeUi.h"
#include "support/TestEnv.h"
#include "support/TestIsolation.h"

namespace {

class TLocalPageEngine : public testing::Environment {
 public:
  void SetUp() override { StartFlyerviewEngine(QUrl::fromLocalFile(QDir::rootPath())); }
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleMock(&argc, argv);
  testenv::InitProcess();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);  // for the browser engine
  QApplication app(argc, argv);
  testing::AddGlobalTestEnvironment(new TLocalPageEngine);
  FakeUi ui;
  SetUi(&ui);
  testisolation::Install();
  const int rc = RUN_ALL_TESTS();
  SetUi(nullptr);
  return rc;
}
