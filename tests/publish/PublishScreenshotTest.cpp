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
#include "publish/PublishTestSupport.h"
#include "publish/fPublishing.h"
#include "publish/uEmbedWizard.h"
#include "publish/uFtpCreateDirectory.h"
#include "publish/uFtpSetting.h"
#include "publish/unitPublishUrl.h"
#include "support/FakeUi.h"
#include "support/TestEnv.h"

namespace {

QImage Drawn(QWidget& window) {
  const QImage image = window.grab().toImage();
  EXPECT_EQ(image.size(), window.size() * window.devicePixelRatio());
  return image;
}

QColor PixelOf(const QImage& image, QWidget& window, QWidget* part) {
  return image.pixelColor(part->mapTo(&window, QPoint(part->width() - 3, 2)) * window.devicePixelRatio());
}

TEST(PublishScreenshots, PublishingWindowAndEmbedWizard) {
  testenv::UseShippedProgramFolder();
  const QString folder = testenv::MakeDir("site");
  TfrmPublishing publishing;
  static_cast<TEmbedFields&>(publishing) =
      PublishEmbedFields(folder, "project1", "100%", "100%", FilesDir + "embed_page_nojs.htm");
  publishing.FullPathEmbedLink = "http://www.example.com/maps";
  publishing.show();
  const QImage page = Drawn(publishing);
  EXPECT_EQ(PixelOf(page, publishing, publishing.pnlEmbedHeader).rgb() & 0xFFFFFF, 0xDDDDDDu);
  publish_test::SaveScreenshot(&publishing, "publishing.png");

  // A publish that left files out and could not write one: the list beside
  // the files to upload.
  TfrmPublishing incomplete;
  static_cast<TEmbedFields&>(incomplete) = publishing;
  incomplete.NotPublished = {"olvanta/files/sea.jpg could not be written: No space left on device",
                             "files/notes.txt was left out: it is of no kind the map shows",
                             "files/album/ was left out: it is a subfolder",
                             "files/.hidden.png was left out: it is a hidden file",
                             "files/shortcut.png was left out: it is a symbolic link"};
  incomplete.Complete = false;
  incomplete.show();
  Drawn(incomplete);
  EXPECT_GE(incomplete.mmoEmbedScript->height(), 60) << "the embed code keeps room";
  publish_test::SaveScreenshot(&incomplete, "publishing-incomplete.png");

  TfrmEmbedWizard wizard;
  static_cast<TEmbedFields&>(wizard) = publishing;
  wizard.show();
  publish_test::SaveScreenshot(&wizard, "embed-wizard.png");
  const QString mine = testenv::MakeDir("mine") + "/index.htm";
  ASSERT_TRUE(testenv::WriteBytes(mine, "<html>\n<body>\n<h1>Our regions</h1>\n{cartoloom}\n<p>Contact us</p>\n</body>\n</html>\n"));
  FakeUi::Instance().fileAnswers.enqueue(Chosen(mine));
  wizard.btnP1Next->click();
  wizard.TntButton7->click();
  wizard.btnP2Next->click();
  ASSERT_EQ(wizard.pageCtrl->currentIndex(), 2);
  Drawn(wizard);
  publish_test::SaveScreenshot(&wizard, "embed-wizard-code.png");
}

TEST(PublishScreenshots, FtpSettingsAndTheSmallDialogs) {
  testenv::UseShippedProgramFolder();
  TfrmFtpSetting settings;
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
