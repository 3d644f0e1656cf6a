// The import windows drawn as a user sees them. With OLVANTA_SCREENSHOT_DIR
// set, the pictures are saved as import-wizard.png (docs/ holds the ones
// made so).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QRadioButton>

#include "import/uImportWizard.h"
#include "mainwindow/ScreenshotSupport.h"
#include "platform/ui/WidgetTextWriter.h"
#include "support/TestEnv.h"

using screenshot::PixelAt;
using screenshot::SaveShot;

namespace {

QImage Shot(QWidget& window) {
  QApplication::processEvents();
  return window.grab().toImage();
}

TEST(ImportScreenshot, ImportWizard) {
  testenv::UseShippedProgramFolder();
  InstallWidgetTextWriter();
  TfrmImportWizard wizard;
  wizard.IsGeoSupport = true;
  wizard.show();
  wizard.rbCurves->setChecked(true);
  const QImage image = Shot(wizard);
  // The picture's sea at its top right, its land at the bottom left.
  EXPECT_EQ(PixelAt(image, &wizard, wizard.imgGoogleMap, QPoint(110, 4)), 0xAAD3F0u);
  EXPECT_EQ(PixelAt(image, &wizard, wizard.imgGoogleMap, QPoint(4, 76)), 0xE8E4D8u);
  SaveShot(image, "import-wizard.png");
}

}  // namespace
