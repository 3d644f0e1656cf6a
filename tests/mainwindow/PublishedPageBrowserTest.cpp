// A published-style map page (the page and its olvanta/ folder) in Debian's
// chromium, headless: served by a local web server it draws the map with no
// console message; opened from the file system, where chromium will not read
// the files beside the page, and without the script twin of its document
// (the folder is copied by hand and its document renamed), it says so in
// plain words. Each page is looked at once the player has marked its map
// drawn or failed. With
// OLVANTA_SCREENSHOT_PUBLISHED set to a file name the served page's picture
// is kept there (docs/published-page.png). Work documents that browsers and
// pugixml read differently, published by the program, draw the same map
// served and from the disk.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTest>
#include <QUrl>

#include <iterator>
#include <memory>

#include "core/base/FolderOps.h"
#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/page/PageWriter.h"
#include "core/project/NewProject.h"
#include "core/publish/PublishProject.h"
#include "core/xml/XmlDocument.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "support/DevToolsSession.h"
#include "support/FakeUi.h"
#include "support/HeadlessChromium.h"
#include "support/RequiredTool.h"
#include "support/TestEnv.h"

namespace {

TEST(PublishedPageBrowser, ServedPageDrawsTheMapAndAFilePageSaysWhyNot) {
  OLVANTA_REQUIRE_TOOL(headless::ChromiumAvailable(), "chromium");
  headless::TDevToolsSession chromium;
  ASSERT_TRUE(chromium.Started()) << chromium.Error().toStdString();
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

  ASSERT_TRUE(chromium.Go(url)) << chromium.Error().toStdString();
  ASSERT_EQ(chromium.WaitForMaps(), "ready") << chromium.Error().toStdString();
  EXPECT_GE(chromium.Eval("document.querySelectorAll('.olv-land').length").toInt(), 200) << "the world's regions";
  EXPECT_EQ(chromium.ConsoleLines(), QStringList());

  const QImage image = chromium.Screenshot();
  ASSERT_FALSE(image.isNull()) << chromium.Error().toStdString();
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

  ASSERT_TRUE(chromium.Go(QUrl::fromLocalFile(site + "world.htm").toString())) << chromium.Error().toStdString();
  EXPECT_EQ(chromium.WaitForMaps(), "failed") << chromium.Error().toStdString();
  const QString notice = chromium.Eval("document.querySelector('.olvanta-noplayer').textContent").toString();
  EXPECT_TRUE(notice.contains("the page was opened from a file")) << notice.toStdString();
  for (const QString& line : chromium.ConsoleLines()) EXPECT_FALSE(line.startsWith("exception:")) << line.toStdString();
}

// What the page's map box shows: its state and the markup the player made.
constexpr char kDrawnMap[] =
    "(function(){var b=document.querySelector('.olvanta-movie');"
    "return b?b.getAttribute('data-olvanta-state')+'|'+document.querySelectorAll('.olv-land').length+'|'+b.innerHTML:'none';})()";

// Work documents that pugixml reads and a browser's parser or the player's
// reader would not read, or not alike: each published by the program's
// publish operation, its page draws the same map served over HTTP as opened
// from the disk (where it reads the document's script twin).
TEST(PublishedPageBrowser, PublishedDocumentsDrawAlikeServedAndFromTheDisk) {
  OLVANTA_REQUIRE_TOOL(headless::ChromiumAvailable(), "chromium");
  headless::TDevToolsSession chromium;
  ASSERT_TRUE(chromium.Started()) << chromium.Error().toStdString();
  testenv::UseShippedProgramFolder();
  FakeUi::Instance().Reset();
  TMainState state;
  TNewProjectData data;
  ASSERT_TRUE(NewProjectFromTemplate(state, data, MapsDir + "usa/map.xml"));
  state.ProjectFileName = testenv::MakeDir("projects") + "/usa.vuv";
  TXmlDocument work;
  ASSERT_TRUE(work.Load(state.ProjectXmlPath));
  const QByteArray body = work.ToText();
  const qsizetype inside = body.indexOf('>') + 1;  // after the root's start tag
  const QByteArray background = "<config id=\"bgcolor\" value=\"B6DEFC\"/>";
  ASSERT_TRUE(body.contains(background));
  const struct {
    const char* what;
    QByteArray doc;
  } cases[] = {
      {"\"&#0;\" in a text", QByteArray(body).insert(inside, "<data id=\"note\">a&#0;b</data>")},
      {"a document type whose entity gives the background colour",
       "<!DOCTYPE zariroviz [<!ENTITY bg \"FF0000\">]>" +
           QByteArray(body).replace(background, "<config id=\"bgcolor\" value=\"&bg;\"/>")},
      {"a style sheet instruction and text after the root",
       "<?xml-stylesheet type=\"text/xsl\" href=\"files/x.xsl\"?>" + body + "after"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(testenv::WriteBytes(state.ProjectXmlPath, c.doc));
    TPublishRequest request;
    request.Folder = testenv::MakeDir("site");
    const TPublishResult result = PublishProject(state, request);
    ASSERT_TRUE(result.Published);
    ASSERT_TRUE(result.Written.contains("olvanta/usa.xml"));

    auto server = std::make_unique<headless::TWebServer>(request.Folder);
    ASSERT_GT(server->Port(), 0) << server->Error().toStdString();
    ASSERT_TRUE(chromium.Go(server->Url("usa.htm"))) << chromium.Error().toStdString();
    ASSERT_EQ(chromium.WaitForMaps(), "ready") << chromium.Error().toStdString();
    const QString served = chromium.Eval(kDrawnMap).toString();
    server.reset();
    ASSERT_TRUE(chromium.Go(QUrl::fromLocalFile(request.Folder + "/usa.htm").toString())) << chromium.Error().toStdString();
    ASSERT_EQ(chromium.WaitForMaps(), "ready") << chromium.Error().toStdString();
    const QString fromDisk = chromium.Eval(kDrawnMap).toString();
    EXPECT_TRUE(served.startsWith("ready|51|")) << served.left(200).toStdString();
    EXPECT_EQ(served, fromDisk);
  }
  for (const QString& line : chromium.ConsoleLines()) EXPECT_FALSE(line.startsWith("exception:")) << line.toStdString();
}

// A project may be called anything a file may be: each name here, published
// by the program's publish operation, gives a page that draws the map served
// over HTTP and opened from the disk. The characters the player or an
// address reads as something else ("%", "\", blanks at the start) are
// written with "_" in the page's and its document's names; every other name
// is kept as it is.
TEST(PublishedPageBrowser, APageDrawsItsMapWhateverTheProjectIsCalled) {
  OLVANTA_REQUIRE_TOOL(headless::ChromiumAvailable(), "chromium");
  headless::TDevToolsSession chromium;
  ASSERT_TRUE(chromium.Started()) << chromium.Error().toStdString();
  testenv::UseShippedProgramFolder();
  FakeUi::Instance().Reset();
  TMainState state;
  TNewProjectData data;
  ASSERT_TRUE(NewProjectFromTemplate(state, data, MapsDir + "usa/map.xml"));
  const QString projects = testenv::MakeDir("projects");
  const QString site = testenv::MakeDir("site");
  const struct {
    const char* project;
    const char* page;
  } cases[] = {
      {"Growth 50%", "Growth 50_"},
      {"a%zz", "a_zz"},
      {"%E9t%E9", "_E9t_E9"},
      {" map", "_map"},
      {"map ", "map "},
      {"m%61p", "m_61p"},
      {"a\\b", "a_b"},
      {"My Map", "My Map"},
      {"\u00e9", "\u00e9"},
      {"a&b", "a&b"},
      {"a#b", "a#b"},
      {"a?b", "a?b"},
      {"a=b+c", "a=b+c"},
      {"\uff2d\uff41\uff50", "\uff2d\uff41\uff50"},  // fullwidth letters
      {"\u041a\u0430\u0440\u0442\u0430", "\u041a\u0430\u0440\u0442\u0430"},
  };
  // Each published into a folder of its own below one site.
  QStringList pages;
  for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
    SCOPED_TRACE(cases[i].project);
    state.ProjectFileName = projects + "/" + QString::fromUtf8(cases[i].project) + ".vuv";
    TPublishRequest request;
    request.Folder = site + "/" + QString::number(i);
    const TPublishResult result = PublishProject(state, request);
    ASSERT_TRUE(result.Published);
    EXPECT_EQ(result.Failed, QStringList());
    EXPECT_EQ(result.PageName, QString::fromUtf8(cases[i].page));
    pages << QString::number(i) + "/" + result.PageFile;
  }

  auto server = std::make_unique<headless::TWebServer>(site);
  ASSERT_GT(server->Port(), 0) << server->Error().toStdString();
  QStringList served;
  for (qsizetype i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(cases[i].project);
    ASSERT_TRUE(chromium.Go(server->Url(QString::fromUtf8(QUrl::toPercentEncoding(pages[i], "/")))))
        << chromium.Error().toStdString();
    EXPECT_EQ(chromium.WaitForMaps(), "ready") << chromium.Error().toStdString();
    served << chromium.Eval(kDrawnMap).toString();
    EXPECT_TRUE(served.last().startsWith("ready|51|")) << served.last().left(200).toStdString();
  }
  server.reset();
  for (qsizetype i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(cases[i].project);
    ASSERT_TRUE(chromium.Go(QUrl::fromLocalFile(site + "/" + pages[i]).toString(QUrl::FullyEncoded)))
        << chromium.Error().toStdString();
    EXPECT_EQ(chromium.WaitForMaps(), "ready") << chromium.Error().toStdString();
    EXPECT_EQ(chromium.Eval(kDrawnMap).toString(), served[i]);
  }
  for (const QString& line : chromium.ConsoleLines()) EXPECT_FALSE(line.startsWith("exception:")) << line.toStdString();
}

}  // namespace
