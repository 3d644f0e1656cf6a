// The pages the editor writes, opened where a user opens them: Preview in
// Browser's page and a published folder straight from the disk (file://) in
// chromium and Firefox, and the published folder served over HTTP. Each
// picture, taken once the player has marked its map drawn, must show France
// in the colour the editor gave it and the placemark's icon; after an edit,
// Preview in Browser again shows the edit; the served page asks for nothing
// the folder lacks.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QUrl>

#include <memory>

#include "core/xml/XmlDocument.h"
#include "mainwindow/ProjectWindowTestSupport.h"
#include "platform/base/ZipArchive.h"
#include "publish/fPublishing.h"
#include "support/DevToolsSession.h"
#include "support/HeadlessChromium.h"
#include "support/HeadlessFirefox.h"
#include "support/PublishedFolder.h"
#include "support/RequiredTool.h"
#include "support/ZipFixture.h"

using namespace project_window_test;
using modalscript::WhenModal;

namespace {

const QColor kFrance(0x12, 0xAB, 0x34);
const QColor kEdited(0x9C, 0x27, 0xB0);
const QColor kMark(0xFF, 0x00, 0xFF);
// France is drawn some 20 pixels wide, the 12-pixel icon at about its size.
constexpr int kSeen = 20;

// What a picture of the page shows: pixels of exactly each colour.
struct TSeen {
  int france = 0;
  int edited = 0;
  int mark = 0;
};

TSeen Look(const QImage& image) {
  EXPECT_FALSE(image.isNull()) << "no picture";
  TSeen seen;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      seen.france += c == kFrance;
      seen.edited += c == kEdited;
      seen.mark += c == kMark;
    }
  return seen;
}

TSeen InFirefox(const QString& url) {
  const QString png = testenv::MakeDir("firefox-shot") + "/page.png";
  QString error;
  EXPECT_TRUE(headless::FirefoxScreenshot(url, png, &error)) << error.toStdString();
  return Look(QImage(png));
}

QString FileUrl(const QString& path) { return QUrl::fromLocalFile(path).toString(); }

class MapFromDiskBrowserTest : public ProjectWindowTest {
 protected:
  // A world project: France in kFrance, one placemark in the South Atlantic
  // whose icon is a square of kMark.
  void WorldProject() {
    NewProject(QStringLiteral("worldcountries"));
    w_->ShowSecureReminder = false;
    QImage icon(12, 12, QImage::Format_ARGB32);
    icon.fill(kMark);
    ASSERT_TRUE(QDir().mkpath(WorkProjectDir + "icons/userdefined"));
    ASSERT_TRUE(icon.save(WorkProjectDir + "icons/userdefined/mark.png"));
    TXmlDocument doc;
    ASSERT_TRUE(doc.Load(WorkProjectXml()));
    const char point[] =
        "<point id=\"1\" x=\"330\" y=\"280\" categoryid=\"0\"><data id=\"name\"><![CDATA[Mark]]></data>"
        "<data id=\"labeltxt\" position=\"3\"><![CDATA[]]></data>"
        "<data id=\"pointtype\" value=\"icons/userdefined/mark.png\"/><data id=\"angle\" value=\"0\"/>"
        "<data id=\"scale\" value=\"100\"/></point>";
    ASSERT_TRUE(doc.Root().append_buffer(point, sizeof(point) - 1));
    ASSERT_TRUE(doc.Save(WorkProjectXml()));
    ColourFrance(kFrance);
  }

  // France's normal colour, chosen in the region panel's colour dialog.
  void ColourFrance(const QColor& colour) {
    const QList<QListWidgetItem*> items = w_->ListBoxLand->findItems(QStringLiteral("France"), Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    w_->SelectLandRow(w_->ListBoxLand->row(items.first()));
    FakeUi::Instance().colorAnswers.enqueue(colour);
    QTest::mouseClick(w_->pnlColor, Qt::LeftButton);
    ASSERT_TRUE(testenv::ReadBytes(WorkProjectXml()).contains(colour.name().mid(1).toUpper().toUtf8()));
  }

  // View > Preview in Browser: the page it hands to the desktop's browser.
  QString PreviewInBrowser() {
    FakeUi::Instance().openedUrls.clear();
    w_->miPreview->trigger();
    EXPECT_EQ(FakeUi::Instance().openedUrls.size(), 1);
    return FakeUi::Instance().openedUrls.value(0);
  }

  // Saves the project as `project`.vuv and publishes it into a new folder;
  // the publishing window's Preview writes the twins again (one is taken
  // away first) and names the page, `page`.htm, whose player reads
  // `datasource`. Returns the published folder ("/" at the end).
  QString PublishAs(const QString& project, const QString& page, const QByteArray& datasource) {
    SaveAs(Project(project));
    const QString dest = testenv::MakeDir(QStringLiteral("site")) + "/";
    FakeUi::Instance().fileAnswers.enqueue(Chosen(dest));
    FakeUi::Instance().openedUrls.clear();
    WhenModal<TfrmPublishing>([&](TfrmPublishing& publishing) {
      EXPECT_TRUE(QFile::remove(dest + "olvanta/" + page + ".xml.js"));
      publishing.bbPreview->click();
      publishing.btnClose->click();
    });
    w_->miPublish->trigger();
    EXPECT_EQ(FakeUi::Instance().openedUrls, QStringList{dest + page + ".htm"});
    EXPECT_TRUE(QFile::exists(dest + "olvanta/" + page + ".xml.js"));
    const QByteArray flashVars = QByteArray("data-flashvars=\"datasource=") + datasource + '"';
    EXPECT_TRUE(testenv::ReadBytes(dest + page + ".htm").contains(flashVars)) << flashVars.toStdString();
    return dest;
  }
  QString PublishRAndD() { return PublishAs(QStringLiteral("R&D"), QStringLiteral("R&D"), "R%26D.xml"); }

  // The page in chromium once its map is drawn: one browser for the test,
  // which reads every file again for each page.
  TSeen InChromium(const QString& url) {
    if (!chromium_) {
      chromium_ = std::make_unique<headless::TDevToolsSession>();
      chromium_->Send("Network.enable");
      chromium_->Send("Network.setCacheDisabled", {{"cacheDisabled", true}});
    }
    EXPECT_TRUE(chromium_->Started()) << chromium_->Error().toStdString();
    EXPECT_TRUE(chromium_->Go(url)) << chromium_->Error().toStdString();
    EXPECT_EQ(chromium_->WaitForMaps(), "ready") << url.toStdString() << ": " << chromium_->Error().toStdString();
    return Look(chromium_->Screenshot());
  }

  std::unique_ptr<headless::TDevToolsSession> chromium_;
};

TEST_F(MapFromDiskBrowserTest, PreviewInBrowserShowsTheCurrentMapFromTheDisk) {
  OLVANTA_REQUIRE_TOOL(headless::ChromiumAvailable(), "chromium");
  WorldProject();
  const QString page = PreviewInBrowser();
  EXPECT_EQ(page, WorkDir + "olvanta.htm");
  const TSeen first = InChromium(FileUrl(page));
  EXPECT_GE(first.france, kSeen);
  EXPECT_GE(first.mark, kSeen);

  // An edit, then Preview in Browser again: the browser shows the edit.
  ColourFrance(kEdited);
  EXPECT_EQ(PreviewInBrowser(), page);
  const TSeen edited = InChromium(FileUrl(page));
  EXPECT_GE(edited.edited, kSeen);
  EXPECT_EQ(edited.france, 0);
  EXPECT_GE(edited.mark, kSeen);
}

// A project saved with an earlier player (its base parts one by one) opens,
// draws and publishes with the program's player: no file of the earlier
// player that differs from the program's stays in the work folder or reaches
// the published folder.
TEST_F(MapFromDiskBrowserTest, AProjectOfAnEarlierPlayerDrawsAndPublishesWithTheProgramsPlayer) {
  OLVANTA_REQUIRE_TOOL(headless::ChromiumAvailable(), "chromium");
  WorldProject();
  zipfixture::PutOlderPlayer(WorkProjectDir);
  const QString earlier = Project(QStringLiteral("earlier"));
  SaveAs(earlier);
  QList<TZipEntry> entries;
  ASSERT_TRUE(TZipArchive::List(earlier, entries).ok);
  QStringList names;
  for (const TZipEntry& entry : entries) names << entry.name;
  ASSERT_TRUE(names.contains("olvanta/olvanta-map.js"));
  ASSERT_FALSE(names.contains("olvanta/olvanta-base.js"));
  w_->miClose->trigger();

  Open(earlier);
  ASSERT_EQ(w_->ProjectFileName, earlier);
  const TSeen opened = InChromium(FileUrl(PreviewInBrowser()));
  EXPECT_GE(opened.france, kSeen);
  EXPECT_GE(opened.mark, kSeen);

  const QString dest = PublishRAndD();
  const TSeen published = InChromium(FileUrl(dest + "R&D.htm"));
  EXPECT_GE(published.france, kSeen);
  EXPECT_GE(published.mark, kSeen);
  const QMap<QString, QByteArray> older = zipfixture::OlderPlayerChanges(FilesDir);
  ASSERT_FALSE(older.isEmpty()) << "the earlier player is the program's";
  for (const QString& folder : {WorkDir, dest})
    for (const QString& file : publishfixture::FilesBelow(folder)) {
      const QByteArray bytes = testenv::ReadBytes(folder + file);
      for (auto part = older.cbegin(); part != older.cend(); ++part)
        EXPECT_NE(bytes, part.value()) << QString(folder + file).toStdString() << " holds the earlier " << part.key().toStdString();
    }
}

TEST_F(MapFromDiskBrowserTest, PublishedFolderShowsTheMapFromTheDiskAndServedWithoutMissingFiles) {
  OLVANTA_REQUIRE_TOOL(headless::ChromiumAvailable(), "chromium");
  WorldProject();
  const QString dest = PublishRAndD();

  const TSeen local = InChromium(FileUrl(dest + "R&D.htm"));
  EXPECT_GE(local.france, kSeen);
  EXPECT_GE(local.mark, kSeen);

  const QString log = testenv::MakeDir(QStringLiteral("server")) + "/requests.log";
  {
    headless::TWebServer server(dest, log);
    ASSERT_GT(server.Port(), 0);
    const TSeen served = InChromium(server.Url(QStringLiteral("R%26D.htm")));
    EXPECT_GE(served.france, kSeen);
    EXPECT_GE(served.mark, kSeen);
  }
  const QString requests = QString::fromUtf8(testenv::ReadBytes(log));
  EXPECT_TRUE(requests.contains("\"GET /olvanta/R%26D.xml HTTP/1.1\" 200")) << requests.toStdString();
  // The map movie gives its own size: map.xml is read for a map picture alone.
  EXPECT_FALSE(requests.contains("GET /olvanta/map.xml ")) << requests.toStdString();
  // Every request of the page finds its file; the browser's own look for
  // /favicon.ico is not the page's.
  for (const QString& line : requests.split('\n')) {
    if (!line.contains("/favicon.ico")) {
      EXPECT_FALSE(line.contains("\" 404 ")) << line.toStdString();
    }
  }
  EXPECT_FALSE(requests.contains(".js.js")) << "a served page reads no twin";
}

// The project's name holds what an address reads as something else ("%" is
// written as "_", "#" and a blank stay): Firefox reads the page's document
// copy by the name it was written under.
TEST_F(MapFromDiskBrowserTest, FirefoxShowsThePublishedFolderFromTheDisk) {
  OLVANTA_REQUIRE_TOOL(headless::FirefoxAvailable(), "firefox-esr");
  OLVANTA_REQUIRE_TOOL(!testtools::Find("node").isEmpty(), "node");
  WorldProject();
  const QString dest = PublishAs(QStringLiteral("Growth 50% #1"), QStringLiteral("Growth 50_ #1"), "Growth 50_ #1.xml");
  const TSeen local = InFirefox(FileUrl(dest + "Growth 50_ #1.htm"));
  EXPECT_GE(local.france, kSeen);
  EXPECT_GE(local.mark, kSeen);
}

TEST_F(MapFromDiskBrowserTest, FirefoxShowsPreviewInBrowsersPageFromTheDisk) {
  OLVANTA_REQUIRE_TOOL(headless::FirefoxAvailable(), "firefox-esr");
  OLVANTA_REQUIRE_TOOL(!testtools::Find("node").isEmpty(), "node");
  WorldProject();
  const TSeen local = InFirefox(FileUrl(PreviewInBrowser()));
  EXPECT_GE(local.france, kSeen);
  EXPECT_GE(local.mark, kSeen);
}

}  // namespace
