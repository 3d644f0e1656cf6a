#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QWebEnginePage>

#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/page/PageWriter.h"
#include "platform/ui/WebPreview.h"
#include "support/FakePreviewBrowser.h"
#include "support/TestEnv.h"

namespace {

TEST(PreviewBrowser, NavigatesOnlyWhenARefreshIsPending) {
  testenv::UseEmptyProgramFolder();
  ASSERT_TRUE(QDir().mkpath(WorkDir));
  FakePreviewBrowser browser;
  bool pending = false;
  EXPECT_FALSE(NavigatePreviewIfPending(pending, browser, PreviewPagePath()));
  EXPECT_TRUE(browser.navigations.isEmpty());

  // The page is not written yet, so this navigation goes to about:blank; it still counts as one
  // and clears the flag.
  pending = true;
  EXPECT_TRUE(NavigatePreviewIfPending(pending, browser, PreviewPagePath()));
  EXPECT_FALSE(pending);
  ASSERT_TRUE(testenv::WriteBytes(PreviewPagePath(), "<p>page</p>"));
  pending = true;
  EXPECT_TRUE(NavigatePreviewIfPending(pending, browser, PreviewPagePath()));
  // The call before cleared the flag, so a second one in a row does nothing.
  EXPECT_FALSE(NavigatePreviewIfPending(pending, browser, PreviewPagePath()));

  // Four calls leave two entries, one for each time the flag was set.
  EXPECT_EQ(browser.navigations,
            (QList<QUrl>{QUrl(QStringLiteral("about:blank")), QUrl::fromLocalFile(WorkDir + "olvanta.htm")}));
  EXPECT_EQ(browser.refreshes, 0);
}

// The web engine loads a page written from a shipped layout, offscreen.
TEST(WebPreview, LoadsAWrittenPreviewPage) {
  testenv::UseShippedProgramFolder();
  ASSERT_TRUE(QDir().mkpath(WorkDir));
  THtmlData html;
  // Holds characters that HTML would read as markup, to be compared with the title the engine
  // reports after loading.
  html.Title = QStringLiteral("Tom & Jerry <%_SWF_PATH_%>");
  ASSERT_TRUE(WritePageFile(FilesDir + "Layout_Center.htm", PreviewPagePath(), "project.vuv",
                            PageContentOf(TMainState(), html, false)));

  TWebPreview view;
  view.resize(640, 480);
  view.show();
  // Attached before the navigation, so that no loadFinished can be missed.
  QSignalSpy finished(&view, &QWebEngineView::loadFinished);
  NavigateToPreviewPage(view, PreviewPagePath());
  // The view goes on reporting the file URL it was given, while its page requests the mapped one.
  EXPECT_EQ(view.Url(), QUrl::fromLocalFile(PreviewPagePath()));
  EXPECT_EQ(view.page()->requestedUrl(), QUrl("olvanta://work/olvanta.htm")) << "shown through the map scheme";
  // wait() sees just the signals that arrive while it runs; the second condition accepts one
  // recorded earlier.
  ASSERT_TRUE(finished.wait(60000) || !finished.isEmpty()) << "no loadFinished from the web engine";
  ASSERT_EQ(finished.size(), 1);
  EXPECT_TRUE(finished.first().first().toBool());
  EXPECT_TRUE(view.IsLoaded());
  // The escaped title reads back as typed: nothing was taken for markup.
  EXPECT_EQ(view.page()->title(), html.Title);

  // Without this, first() below would still be the result of the first load.
  finished.clear();
  view.Refresh();
  ASSERT_TRUE(finished.wait(60000) || !finished.isEmpty());
  EXPECT_TRUE(finished.first().first().toBool());
  EXPECT_EQ(view.Url(), QUrl::fromLocalFile(PreviewPagePath()));
}

// The preview shows the work folder's pages through the map scheme and
// nothing else.
TEST(WebPreview, ShowsOnlyPagesOfTheWorkFolder) {
  testenv::UseEmptyProgramFolder();
  const QString outside = testenv::MakeDir("outside") + "/";
  // A path that begins with WorkDir but climbs out by ".." is refused, and so is an olvanta
  // address passed in directly: the pages accepted here come as file URLs.
  const struct {
    QUrl asked;
    const char* shown;
  } cases[] = {
      {QUrl::fromLocalFile(WorkDir + "olvanta.htm"), "olvanta://work/olvanta.htm"},
      {QUrl::fromLocalFile(WorkDir + "olvanta/page 1.htm"), "olvanta://work/olvanta/page%201.htm"},
      {QUrl::fromLocalFile(outside + "olvanta.htm"), "about:blank"},
      {QUrl::fromLocalFile(WorkDir + "../olvanta.htm"), "about:blank"},
      {QUrl::fromLocalFile("/etc/passwd"), "about:blank"},
      {QUrl("http://example.com/olvanta.htm"), "about:blank"},
      {QUrl("olvanta://work/olvanta.htm"), "about:blank"},
      {QUrl("about:blank"), "about:blank"},
      {QUrl(), "about:blank"},
  };
  // FullyEncoded keeps the space as %20, where the default form of toString would show it decoded.
  for (const auto& c : cases)
    EXPECT_EQ(TWebPreview::ShownUrl(c.asked).toString(QUrl::FullyEncoded), c.shown) << c.asked.toString().toStdString();
}

}  // namespace
