// The publishing windows drawn offscreen at their design sizes. With
// OLVANTA_SCREENSHOT_DIR set, the pictures are saved there (docs/ is made so).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "core/base/uGlobal.h"
#include "core/publish/PublishProject.h"
#include "publish/PublishTestSupport.h"
#include "publish/fPublishing.h"
#include "publish/uEmbedWizard.h"
#include "publish/uFtpCreateDirectory.h"
#include "publish/uFtpSetting.h"
#include "publish/unitPublishUrl.h"
#include "support/FakeUi.h"
#include "support/TestEnv.h"

namespace {

// Grabs the window and checks that the picture is the window's size times the device pixel ratio:
// at ratio 2, a window of 648 by 505 must give 1296 by 1010 pixels. PixelOf() counts on that
// scale.
QImage Drawn(QWidget& window) {
  const QImage image = window.grab().toImage();
  EXPECT_EQ(image.size(), window.size() * window.devicePixelRatio());
  return image;
}

// Reads the pixel 3 left of the part's right edge and 2 below its top. mapTo() needs `part` to lie
// inside `window`; the point is then scaled because the image counts device pixels, not widget
// units.
QColor PixelOf(const QImage& image, QWidget& window, QWidget* part) {
  return image.pixelColor(part->mapTo(&window, QPoint(part->width() - 3, 2)) * window.devicePixelRatio());
}

TEST(PublishScreenshots, PublishingWindowAndEmbedWizard) {
  testenv::UseShippedProgramFolder();
  const QString folder = testenv::MakeDir("site");
  TfrmPublishing publishing;
  // The cast picks the TEmbedFields part of the window, so the assignment fills those fields and
  // leaves the widget itself alone. It comes before show(), which fills the window from them.
  static_cast<TEmbedFields&>(publishing) =
      PublishEmbedFields(folder, "project1", "100%", "100%", FilesDir + "embed_page_nojs.htm");
  publishing.FullPathEmbedLink = "http://www.example.com/maps";
  publishing.show();
  const QImage page = Drawn(publishing);
  // rgb() carries the alpha in its top byte, so the mask keeps only red, green and blue for the
  // comparison.
  EXPECT_EQ(PixelOf(page, publishing, publishing.pnlEmbedHeader).rgb() & 0xFFFFFF, 0xDDDDDDu);
  publish_test::SaveScreenshot(&publishing, "publishing.png");

  // A publish that left files out, the map picture among them, and could not
  // write one, under a page name that is not the project's: the list beside
  // the files to upload, as the publish gives it.
  TfrmPublishing incomplete;
  static_cast<TEmbedFields&>(incomplete) =
      PublishEmbedFields(folder, "Europe_var", "100%", "100%", FilesDir + "embed_page_nojs.htm");
  incomplete.FullPathEmbedLink = publishing.FullPathEmbedLink;
  TPublishResult result;
  result.Published = true;
  result.PageFile = "Europe_var.htm";
  result.ProjectPageName = "Europe.var";
  // Failed and FailedWhy run in parallel: the reason at an index belongs to the file at the same
  // index.
  result.Failed = {"olvanta/files/sea.jpg"};
  result.FailedWhy = {"No space left on device"};
  const std::pair<const char*, TLeftOutReason> leftOut[] = {
      {"custom.png", TLeftOutReason::NotItsName},   {"files/notes.txt", TLeftOutReason::NotShown},
      {"files/album/", TLeftOutReason::Folder},     {"files/.hidden.png", TLeftOutReason::Hidden},
      {"files/shortcut.png", TLeftOutReason::Link}, {"files/shell.php.png", TLeftOutReason::Name}};
  // LeftOut and LeftOutWhy are parallel lists too, so both grow by one in each pass.
  for (const auto& [name, why] : leftOut) {
    result.LeftOut << name;
    result.LeftOutWhy << why;
  }
  result.MapLeftOut = "custom.png";
  incomplete.NotPublished = NotPublishedLines(result);
  incomplete.PageNameNote = PageNameNote(result);
  // Published is true here, yet the result must not count as complete. The window's own flag is
  // then set by hand to match.
  ASSERT_FALSE(result.Complete());
  incomplete.Complete = false;
  incomplete.show();
  // The picture is dropped; the call is made for its size check.
  Drawn(incomplete);
  EXPECT_GE(incomplete.mmoEmbedScript->height(), 60) << "the embed code keeps room";
  publish_test::SaveScreenshot(&incomplete, "publishing-incomplete.png");

  TfrmEmbedWizard wizard;
  static_cast<TEmbedFields&>(wizard) = publishing;
  wizard.show();
  publish_test::SaveScreenshot(&wizard, "embed-wizard.png");
  const QString mine = testenv::MakeDir("mine") + "/index.htm";
  ASSERT_TRUE(testenv::WriteBytes(mine, "<html>\n<body>\n<h1>Our regions</h1>\n{cartoloom}\n<p>Contact us</p>\n</body>\n</html>\n"));
  // The answer is queued before the clicks, so that it is waiting when the wizard asks for a file.
  FakeUi::Instance().fileAnswers.enqueue(Chosen(mine));
  wizard.btnP1Next->click();
  wizard.TntButton7->click();
  wizard.btnP2Next->click();
  // Pages count from 0, so this is the third one. The assertion ends the test before a picture of
  // the wrong page is saved.
  ASSERT_EQ(wizard.pageCtrl->currentIndex(), 2);
  Drawn(wizard);
  publish_test::SaveScreenshot(&wizard, "embed-wizard-code.png");
}

TEST(PublishScreenshots, FtpSettingsAndTheSmallDialogs) {
  testenv::UseShippedProgramFolder();
  TfrmFtpSetting settings;
  // Secrets() empties the shared store on each call, so entries left by an earlier test cannot
  // show up in this window.
  settings.Secrets = &publish_test::Secrets();
  settings.FtpHost = "ftp.example.com";
  settings.FtpUser = "maps";
  settings.FtpPass = "secret";
  settings.FtpDir = "/public_html";
  settings.show();
  Drawn(settings);
  publish_test::SaveScreenshot(&settings, "ftp-settings.png");

  TfrmPublishUrl url;
  url.edtPublishedUrl->setText("http://www.example.com/maps/project1.htm");
  url.show();
  Drawn(url);
  publish_test::SaveScreenshot(&url, "publish-url.png");

  TfrmFtpCreateDirectory directory;
  directory.edDirectoryName->setText("maps");
  directory.show();
  Drawn(directory);
  publish_test::SaveScreenshot(&directory, "create-directory.png");
}

}  // namespace
