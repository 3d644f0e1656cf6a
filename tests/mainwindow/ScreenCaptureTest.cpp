// The preview page grabbed by the web engine, offscreen: a page three views
// tall comes out whole, each band at its place, and is left at its top.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QWebEnginePage>

#include "core/base/uGlobal.h"
#include "core/page/MapImageFile.h"
#include "mainwindow/uScreenCaptureUtils.h"
#include "platform/ui/WebPreview.h"
#include "support/TestEnv.h"

namespace {

TEST(WebPageCapture, PageThreeViewsTallComesOutWhole) {
  const QString folder = testenv::MakeDir(QStringLiteral("capture")) + QLatin1Char('/');
  // Bands of 250 pixels in a view whose visible part is shorter than that
  // (a scroll bar takes some of it), and wider than the view.
  const QByteArray html =
      "<!DOCTYPE html><html><body style=\"margin:0\">"
      "<div style=\"width:700px;height:250px;background:#ff0000\"></div>"
      "<div style=\"width:700px;height:250px;background:#00ff00\"></div>"
      "<div style=\"width:700px;height:250px;background:#0000ff\"></div>"
      "<div style=\"width:700px;height:250px;background:#ffff00\"></div>"
      "</body></html>";
  ASSERT_TRUE(testenv::WriteBytes(folder + QStringLiteral("page.htm"), html));
  WorkDir = folder;  // the preview shows pages of the work folder only

  TWebPreview view;
  view.resize(400, 340);
  view.show();
  TWebPageCapture capture(&view);
  QSize page;
  QSize visible;
  EXPECT_FALSE(capture.PageSize(page, visible)) << "nothing loaded yet";

  QSignalSpy finished(&view, &QWebEngineView::loadFinished);
  view.Navigate(QUrl::fromLocalFile(folder + QStringLiteral("page.htm")));
  ASSERT_TRUE(finished.wait(60000) || !finished.isEmpty());
  ASSERT_TRUE(capture.PageSize(page, visible));
  EXPECT_EQ(page, QSize(700, 1000));
  EXPECT_LT(visible.height(), 340);
  EXPECT_LT(visible.width(), 400);

  QString error;
  ASSERT_EQ(ExportMapImage(capture, QStringLiteral("100%"), folder + QStringLiteral("map.bmp"), TImageKind::Bmp, &error),
            TMapExportResult::Ok)
      << error.toStdString();
  const QImage picture(folder + QStringLiteral("map.bmp"));
  ASSERT_EQ(picture.size(), QSize(700, 1000));
  const struct {
    int y;
    QRgb color;
  } bands[] = {{5, 0xFF0000}, {245, 0xFF0000}, {255, 0x00FF00}, {495, 0x00FF00},
               {505, 0x0000FF}, {745, 0x0000FF}, {755, 0xFFFF00}, {995, 0xFFFF00}};
  for (const auto& band : bands)
    for (int x : {5, 390, 410, 695})
      EXPECT_EQ(picture.pixel(x, band.y) & 0xFFFFFFu, band.color) << "x " << x << " y " << band.y;

  // Left at its top left.
  const QPoint at = capture.ScrollTo(QPoint(0, 0));
  EXPECT_EQ(at, QPoint(0, 0));
}

TEST(WebPageCapture, BlankPageIsNoPage) {
  TWebPreview view;
  view.resize(300, 200);
  view.show();
  QSignalSpy finished(&view, &QWebEngineView::loadFinished);
  view.Navigate(QUrl(QStringLiteral("about:blank")));
  ASSERT_TRUE(finished.wait(60000) || !finished.isEmpty());
  TWebPageCapture capture(&view);
  QSize page;
  QSize visible;
  EXPECT_FALSE(capture.PageSize(page, visible));
}

}  // namespace
