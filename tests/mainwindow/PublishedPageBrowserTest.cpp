// A published-style map page (the page and its olvanta/ folder) in Debian's
// chromium, headless: served by a local web server it draws the map with no
// console message; opened from the file system, where chromium will not read
// the files beside the page, it says so in plain words. With
// OLVANTA_SCREENSHOT_PUBLISHED set to a file name the served page's picture
// is kept there (docs/published-page.png).
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include "core/base/FolderOps.h"
#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/page/PageWriter.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "support/FakeUi.h"
#include "support/TestEnv.h"

namespace {

struct TBrowserRun {
  QString out;
  QString err;
};

TBrowserRun Chromium(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral("chromium"),
          QStringList{"--headless=new", "--no-sandbox", "--disable-gpu", "--hide-scrollbars", "--no-first-run",
                      "--user-data-dir=" + testenv::MakeDir("chromium-profile"), "--enable-logging=stderr",
                      "--v=0", "--window-size=900,520", "--virtual-time-budget=15000"} +
              args);
  EXPECT_TRUE(p.waitForFinished(90000));
  return {QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// The browser's report of what the page wrote to its console.
QStringList ConsoleLines(const QString& log) {
  QStringList lines;
  for (const QString& line : log.split('\n'))
    if (line.contains("CONSOLE") || line.contains("Uncaught")) lines << line;
  return lines;
}

int FreePort() {
  QTcpServer probe;
  EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
  return probe.serverPort();
}

TEST(PublishedPageBrowser, ServedPageDrawsTheMapAndAFilePageSaysWhyNot) {
  if (QStandardPaths::findExecutable("chromium").isEmpty()) GTEST_SKIP() << "chromium is not installed";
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

  const int port = FreePort();
  QProcess server;
  server.setWorkingDirectory(site);
  server.start("/usr/bin/python3", {"-m", "http.server", QString::number(port), "--bind", "127.0.0.1"});
  ASSERT_TRUE(server.waitForStarted());
  ASSERT_TRUE(QTest::qWaitFor([&] {
    QTcpSocket s;
    s.connectToHost(QHostAddress::LocalHost, quint16(port));
    return s.waitForConnected(200);
  }, 20000));
  const QString url = QStringLiteral("http://127.0.0.1:%1/world.htm").arg(port);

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
  server.kill();
  server.waitForFinished();

  const TBrowserRun local = Chromium({"--dump-dom", QUrl::fromLocalFile(site + "world.htm").toString()});
  EXPECT_TRUE(local.out.contains("the page was opened from a file")) << local.out.left(2000).toStdString();
  for (const QString& line : ConsoleLines(local.err)) EXPECT_FALSE(line.contains("Uncaught")) << line.toStdString();
}

}  // namespace
