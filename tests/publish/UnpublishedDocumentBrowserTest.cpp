// A published page whose document copy is not beside it (a publish of an
// earlier version that could not write it, or one cut short), opened from
// the disk in headless chromium: the player says that the document was not
// published, not only that the browser keeps the page from its files.
#include <gtest/gtest.h>

#include <QFile>
#include <QUrl>

#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/project/NewProject.h"
#include "core/publish/PublishProject.h"
#include "support/DevToolsSession.h"
#include "support/FakeUi.h"
#include "support/HeadlessChromium.h"
#include "support/RequiredTool.h"
#include "support/TestEnv.h"

namespace {

TEST(UnpublishedDocumentBrowser, APageWithoutItsDocumentSaysItWasNotPublished) {
  OLVANTA_REQUIRE_TOOL(headless::ChromiumAvailable(), "chromium");
  headless::TDevToolsSession chromium;
  ASSERT_TRUE(chromium.Started()) << chromium.Error().toStdString();
  testenv::UseShippedProgramFolder();
  FakeUi::Instance().Reset();
  TMainState state;
  TNewProjectData data;
  ASSERT_TRUE(NewProjectFromTemplate(state, data, MapsDir + "usa/map.xml"));
  TPublishRequest request;
  request.Folder = testenv::MakeDir("site");
  const TPublishResult result = PublishProject(state, request);
  ASSERT_TRUE(result.Published);
  const QString page = QUrl::fromLocalFile(request.Folder + "/" + result.PageFile).toString();

  // Whole, the page draws its map from the disk.
  ASSERT_TRUE(chromium.Go(page)) << chromium.Error().toStdString();
  ASSERT_EQ(chromium.WaitForMaps(), "ready") << chromium.Error().toStdString();

  for (const QString file : {"olvanta/project1.xml", "olvanta/project1.xml.js"})
    ASSERT_TRUE(QFile::remove(request.Folder + "/" + file)) << file.toStdString();
  ASSERT_TRUE(chromium.Go(page)) << chromium.Error().toStdString();
  ASSERT_EQ(chromium.WaitForMaps(), "failed") << chromium.Error().toStdString();
  const QString notice = chromium.Eval("document.querySelector('.olvanta-noplayer').textContent").toString();
  EXPECT_TRUE(notice.contains(QString::fromUtf8("its document \u201Cproject1.xml\u201D was not published")))
      << notice.toStdString();
  for (const QString& line : chromium.ConsoleLines()) EXPECT_FALSE(line.startsWith("exception:")) << line.toStdString();
}

}  // namespace
