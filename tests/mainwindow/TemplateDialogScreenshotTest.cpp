// The template chooser and the start wizard drawn at their fixed sizes. With
// OLVANTA_SCREENSHOT_DIR set to a folder, the pictures are saved there as
// template-chooser.png and start-wizard.png (docs/ holds the ones made so).
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <memory>

#include "core/base/IniFile.h"
#include "mainwindow/ScreenshotSupport.h"
#include "mainwindow/TemplateDialogTestSupport.h"
#include "mainwindow/uSelMap.h"
#include "mainwindow/uWizard.h"
#include "platform/ui/WidgetTextWriter.h"

using namespace template_dialog_test;

namespace {

using screenshot::PixelAt;
using screenshot::SaveShot;

TEST(TemplateDialogScreenshot, ChooserDrawsItsPanelsAndThumbnails) {
  testenv::UseShippedProgramFolder();
  InstallWidgetTextWriter();
  TfrmSelMap d;
  d.Catalogs = ProgramCatalogs();
  d.show();
  QApplication::processEvents();
  const QImage image = d.grab().toImage();
  ASSERT_EQ(image.size(), d.size() * d.devicePixelRatio());
  EXPECT_EQ(PixelAt(image, &d, d.pnlMapsBottom, QPoint(300, 4)), 0xCCCCCCu);
  EXPECT_EQ(PixelAt(image, &d, d.pnlCustomMapHeader, QPoint(220, 3)), 0x737373u);
  EXPECT_EQ(PixelAt(image, &d, d.pnlCustom, QPoint(220, 370)), 0xEEEEEEu);
  // The selected thumbnail's panel is blue.
  ASSERT_FALSE(d.ThumbPanels.empty());
  EXPECT_EQ(PixelAt(image, &d, d.ThumbPanels[0], QPoint(1, 135)), 0x0000FFu);
  SaveShot(image, "template-chooser.png");
}

TEST(TemplateDialogScreenshot, WizardDrawsItsGroups) {
  testenv::UseShippedProgramFolder();
  InstallWidgetTextWriter();
  TIniFile ini(IniFileName);
  ini.WriteString(QStringLiteral("Projects"), QStringLiteral("0"), QStringLiteral("/home/user/Maps/Sales regions.vuv"));
  ini.WriteString(QStringLiteral("Projects"), QStringLiteral("1"), QStringLiteral("/home/user/Maps/Tour 2024.vuv"));
  TfrmWizard w;
  w.IniFile = &ini;
  w.show();
  QApplication::processEvents();
  EXPECT_EQ(w.listboxMapProject->count(), 2);
  const QImage image = w.grab().toImage();
  ASSERT_EQ(image.size(), w.size() * w.devicePixelRatio());
  // The framed groups are white on the light background.
  EXPECT_EQ(PixelAt(image, &w, w.imgCreateFrame, QPoint(250, 80)), 0xFFFFFFu);
  EXPECT_EQ(PixelAt(image, &w, w.imgOpenFrame, QPoint(250, 150)), 0xFFFFFFu);
  EXPECT_NE(PixelAt(image, &w, w.imgBackground, QPoint(268, 4)), 0xFFFFFFu);
  SaveShot(image, "start-wizard.png");
}

}  // namespace
