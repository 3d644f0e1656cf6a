// The main window drawn at its design size. With OLVANTA_SCREENSHOT set to a
// file name the picture is saved there (docs/main-window.png is made so).
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QSet>

#include "mainwindow/MainWindowTestSupport.h"

using namespace mainwindow_test;

namespace {

TEST(MainWindowScreenshot, WindowDrawsItsRegions) {
  auto w = ShowMainWindow();
  const QImage image = w->grab().toImage();
  ASSERT_EQ(image.size(), w->size() * w->devicePixelRatio());
  // The info bar's grey strip is drawn across the window under the tool bar.
  const QPoint infoBar = w->pnlInfoBar->mapTo(w.get(), QPoint(w->pnlInfoBar->width() - 4, 2));
  EXPECT_EQ(image.pixelColor(infoBar * w->devicePixelRatio()).rgb() & 0xFFFFFF, 0xCCCCCCu);
  // The preview stand-in is white.
  const QPoint preview = w->WebBrowser->mapTo(w.get(), QPoint(w->WebBrowser->width() / 2, w->WebBrowser->height() / 2));
  EXPECT_EQ(image.pixelColor(preview * w->devicePixelRatio()).rgb() & 0xFFFFFF, 0xFFFFFFu);

  const QString target = qEnvironmentVariable("OLVANTA_SCREENSHOT");
  if (!target.isEmpty()) {
    EXPECT_TRUE(image.save(target));
  }
}

}  // namespace
