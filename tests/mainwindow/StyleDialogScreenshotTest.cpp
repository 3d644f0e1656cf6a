// The settings dialogs drawn as a user sees them. With OLVANTA_SCREENSHOT_DIR
// set, the pictures are saved as colour-themes.png, tooltip-style.png,
// zoom-control.png, preferences.png and about-box.png (docs/ holds the ones
// made so).
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QTableWidget>

#include "core/base/uGlobal.h"
#include "mainwindow/ScreenshotSupport.h"
#include "mainwindow/ThemeThumbs.h"
#include "mainwindow/uAbout.h"
#include "mainwindow/uMapColorSetting.h"
#include "mainwindow/uPreference.h"
#include "mainwindow/uStandardTooltip.h"
#include "mainwindow/uZoomSetting.h"
#include "core/base/Settings.h"
#include "platform/ui/ShockwaveEx.h"
#include "platform/ui/WidgetTextWriter.h"
#include "support/TestEnv.h"

using screenshot::PixelAt;
using screenshot::SaveShot;
using screenshot::Shot;

namespace {

TEST(StyleDialogScreenshot, ColourThemes) {
  testenv::UseShippedProgramFolder();
  InstallWidgetTextWriter();
  // Nothing is set on the record, so the picture shows the dialog on its default colours plus the
  // one theme clicked below.
  TMapColorSetting setting;
  TfrmMapColorSetting d(setting);
  d.show();
  d.ThumbClick(d.TntImage[5]);
  // Taken after the click, so the blue frame is in it; the pixel checks and the saved file use
  // this same image.
  const QImage image = Shot(d);
  // The chosen theme's blue frame and its picture's dark background.
  EXPECT_EQ(PixelAt(image, &d, d.TntPanel[5], QPoint(1, 1)), 0x0000FFu);
  // A point two pixels from the corner lies on the thumbnail's background. Theme 1 is checked as
  // well, still EEEEEE, to show that choosing theme 6 does not recolour its neighbours.
  EXPECT_EQ(PixelAt(image, &d, d.TntImage[5], QPoint(2, 2)), 0x555555u);
  EXPECT_EQ(PixelAt(image, &d, d.TntImage[0], QPoint(2, 2)), 0xEEEEEEu);
  SaveShot(image, "colour-themes.png");
}

TEST(StyleDialogScreenshot, TooltipStyleThemes) {
  testenv::UseShippedProgramFolder();
  InstallWidgetTextWriter();
  TStandardTooltip tooltip;
  TfrmStandardToolTip d(tooltip);
  d.show();
  // The pending movies are started by hand, so the picture does not depend on when the dialog
  // would start them itself.
  for (TShockwaveFlashEx* preview : d.ThumbPreviews) preview->StartPendingMovie();
  // Emitting the signal runs the directly connected slots before the next line, so the frame is
  // already blue in the shot. Index 3 is theme 4.
  Q_EMIT d.ThumbPreviews[3]->OnClick();
  const QImage image = Shot(d);
  EXPECT_EQ(PixelAt(image, &d, d.ThumbPanels[3], QPoint(1, 1)), 0x0000FFu);
  // Each live tooltip on its grey ground: theme 4 is red, theme 12 dark.
  EXPECT_EQ(PixelAt(image, &d, d.ThumbPreviews[0], QPoint(1, 1)), 0xDDDDDDu);
  EXPECT_EQ(d.ThumbPreviews[3]->MovieKind(), TMovieKind::Tooltip);
  SaveShot(image, "tooltip-style.png");
}

TEST(StyleDialogScreenshot, ZoomControl) {
  testenv::UseShippedProgramFolder();
  InstallWidgetTextWriter();
  TfrmZoomSetting d;
  d.show();
  d.ThumbClick(d.TntImage[4]);
  const QImage image = Shot(d);
  // The corner pixel (1, 1) falls on the panel's frame, because the thumbnail inside starts at (4,
  // 4).
  EXPECT_EQ(PixelAt(image, &d, d.TntPanel[4], QPoint(1, 1)), 0x0000FFu);
  // The middle of the fifth control's pan pad is its blue background.
  EXPECT_EQ(PixelAt(image, &d, d.TntImage[4], QPoint(35, 33)), 0x034FC0u);
  SaveShot(image, "zoom-control.png");
}

TEST(StyleDialogScreenshot, Preferences) {
  testenv::UseShippedProgramFolder();
  InstallWidgetTextWriter();
  TPreference preference;
  // Fixed paths keep the picture the same whatever the machine's own folders are.
  preference.OpenPath = QStringLiteral("/home/user/Maps/");
  preference.SavePath = QStringLiteral("/home/user/Maps/Saved/");
  preference.PublishPath = QStringLiteral("/var/www/maps/");
  preference.RecentProjects[0] = QStringLiteral("/home/user/Maps/Sales regions.vuv");
  preference.RecentProjects[1] = QStringLiteral("/home/user/Maps/Tour 2024.vuv");
  TfrmPreference d(preference);
  d.show();
  d.listboxRecentProjectList->setCurrentRow(0);
  const QImage image = Shot(d);
  // The shot is measured in device pixels: at a ratio of 2 the 413 x 379 dialog gives an image of
  // 826 x 758.
  EXPECT_EQ(image.size(), QSize(413, 379) * d.devicePixelRatio());
  SaveShot(image, "preferences.png");
}

TEST(StyleDialogScreenshot, AboutBox) {
  testenv::UseShippedProgramFolder();
  InstallWidgetTextWriter();
  // Written before the dialog is made, so the list of installed maps is there whenever the dialog
  // reads it. Two maps and no modules are enough to fill the table.
  ASSERT_TRUE(testenv::WriteBytes(
      AppDir + QStringLiteral("installed.xml"),
      "<installed><modules/><maps><item id=\"usa\"><title>United States</title></item>"
      "<item id=\"worldcountries\"><title>World Countries</title></item></maps></installed>"));
  TfrmAbout d;
  d.show();
  const QImage image = Shot(d);
  // Qt reports a child as visible only once its window is shown, so this check has to follow
  // show().
  EXPECT_TRUE(d.sgInstallTemplate->isVisible());
  EXPECT_EQ(PixelAt(image, &d, d.pnlInstallTemplateHeader, QPoint(1, 1)), 0xF0F0F0u);
  SaveShot(image, "about-box.png");
}

}  // namespace
