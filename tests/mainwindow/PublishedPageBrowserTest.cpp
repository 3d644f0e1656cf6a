// A published-style map page (the page and its olvanta/ folder) in Debian's
// chromium, headless: served by a local web server it draws the map with no
// console message; opened from the file system, where chromium will not read
// the files beside the page, and without the script twin of its document
// (the folder is copied by hand and its document renamed), it says so in
// plain words. With
// OLVANTA_SCREENSHOT_PUBLISHED set to a file name the served page's picture
// is kept there (docs/published-page.png).
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTest>

#include <memory>

#include "core/base/FolderOps.h"
#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/page/PageWriter.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "support/FakeUi.h"
#include "support/HeadlessChromium.h"
#include "support/TestEnv.h"

namespace {

using headless::Chromium;
using headless::ConsoleLines;
using headless::TBrowserRun;

TEST(PublishedPageBrowser, ServedPageDrawsTheMapAndAFilePageSaysWhyNot) {
  if (!headless::ChromiumAvailable()) GTEST_SKIP() << "chromium is not installed";
  testenv::UseShippedProgramFolder();
  {
    auto w = mainwindow_test::ShowMainWindow();
    FakeUi::Instance().Reset();
    ASSERT_TRUE(w->NewProjectFromTemplateFile(MapsDir + "worldcountries/map.xml"));
  }
  // The published folder: the page, and the project folder with the document named after it.
  const QString site = testenv::MakeDir("site") + "/";
  ASSERT_TRUE(CopyFolderTree(WorkProjectDir, site + "olvanta"));
  ASSERT_TRUE(QFile::rename(site + "olvanta/project.xml", site + "olvanta/world.xml"));
  TMainState state;
  state.MapWidth = "800";
  state.MapHeight = "386";
  THtmlData html;
  html.Title = "World";
  TPageContent content = PageContentOf(state, html, false);
  content.Publish = {"800", "386"};
  ASSERT_TRUE(WritePageFile(FilesDir + "Layout_Center.htm", site + "world.htm", "world.vuv", content));

  auto server = std::make_unique<headless::TWebServer>(site);
  ASSERT_GT(server->Port(), 0);
  const QString url = server->Url("world.htm");

  const TBrowserRun dom = Chromium({"--dump-dom", url});
  EXPECT_TRUE(dom.out.contains("data-olvanta-state=\"ready\"")) << dom.out.left(2000).toStdString();
  EXPECT_GE(dom.out.count("class=\"olv-land"), 200) << "the world's regions";
  EXPECT_EQ(ConsoleLines(dom.err), QStringList());

  const QString shot = testenv::MakeDir("shot") + "/page.png";
  const TBrowserRun picture = Chromium({"--screenshot=" + shot, url});
  EXPECT_EQ(ConsoleLines(picture.err), QStringList());
  const QImage image(shot);
  ASSERT_FALSE(image.isNull());
  // Brazil (a region of South America's colour) lies at map pixels around (270, 215).
  bool found = false;
  for (int x = 200; x < 420 && !found; x += 4)
    for (int y = 150; y < 330 && !found; y += 4) found = image.pixelColor(x, y) == QColor("#8FBCBB");
  EXPECT_TRUE(found) << "no South American region drawn";
  const QString keep = qEnvironmentVariable("OLVANTA_SCREENSHOT_PUBLISHED");
  if (!keep.isEmpty()) {
    EXPECT_TRUE(image.save(keep));
  }
  server.reset();

  const TBrowserRun local = Chromium({"--dump-dom", QUrl::fromLocalFile(site + "world.htm").toString()});
  EXPECT_TRUE(local.out.contains("the page was opened from a file")) << local.out.left(2000).toStdString();
  for (const QString& line : ConsoleLines(local.err)) EXPECT_FALSE(line.contains("Uncaught")) << line.toStdString();
}

}  // namespace
