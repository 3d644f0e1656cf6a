// The whole road of a user: publish the open project, put the map into an own
// page with the embed wizard, upload the folder by FTP, open the proposed
// address. The FTP server's folder, served over HTTP on the loopback, shows
// the map in headless chromium, in the published page and in the user's own
// page, with no console message, once the player has marked it drawn. With OLVANTA_SCREENSHOT_DIR set the user's
// page is kept there as uploaded-page.png.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

#include "core/base/uGlobal.h"
#include "mainwindow/ProjectWindowTestSupport.h"
#include "platform/ui/LinkLabel.h"
#include "publish/PublishTestSupport.h"
#include "publish/fPublishing.h"
#include "publish/uEmbedWizard.h"
#include "publish/unitFtp.h"
#include "support/DevToolsSession.h"
#include "support/FakeUi.h"
#include "support/HeadlessChromium.h"
#include "support/ModalScript.h"
#include "support/PublishedFolder.h"
#include "support/RequiredTool.h"
#include "support/TestEnv.h"

namespace {

using modalscript::WhenModal;

class UploadedPageBrowserTest : public project_window_test::ProjectWindowTest {};

TEST_F(UploadedPageBrowserTest, PublishEmbedUploadAndOpen) {
  OLVANTA_REQUIRE_TOOL(headless::ChromiumAvailable(), "chromium");
  TFtpTestServer server;
  ASSERT_GT(server.Port(), 0);
  NewProject("usa");
  // A page of the user's own holds the map at the map's size.
  w_->btnLayoutCenter->click();
  ASSERT_FALSE(w_->PublishWidth.endsWith('%'));
  const TFtpDefaults account = publish_test::ServerAccount(server);
  w_->DefFtpHost = account.DefFtpHost;
  w_->DefFtpPort = account.DefFtpPort;
  w_->DefFtpUser = account.DefFtpUser;
  w_->DefFtpPass = account.DefFtpPass;
  w_->DefFtpTransferMode = account.DefFtpTransferMode;

  const QString mine = testenv::MakeDir("mine") + "/regions.htm";
  ASSERT_TRUE(testenv::WriteBytes(mine, "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Our regions</title></head>\n"
                                        "<body style=\"font:16px sans-serif\">\n<h1>Where we work</h1>\n{cartoloom}\n"
                                        "<p>Call us for an offer.</p>\n</body></html>\n"));
  const QString dest = testenv::MakeDir("site");
  FakeUi::Instance().fileAnswers.enqueue(Chosen(dest));
  QString proposed;
  WhenModal<TfrmPublishing>([&](TfrmPublishing& publishing) {
    WhenModal<TfrmEmbedWizard>([&](TfrmEmbedWizard& wizard) {
      FakeUi::Instance().fileAnswers.enqueue(Chosen(mine));
      wizard.btnP1Next->click();
      wizard.TntButton7->click();
      wizard.btnP2Next->click();
      wizard.btnP3Process->click();
      EXPECT_EQ(wizard.pageCtrl->currentIndex(), 3);
      wizard.btnP4Close->click();
    });
    publishing.btnEmbedWizard->click();

    WhenModal<TfrmFtpModule>([&](TfrmFtpModule& upload) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return upload.StatusPage() == "Initial"; }, 30000))
          << upload.lblF_Error->text().toStdString();
      upload.btnStart->click();
      EXPECT_TRUE(QTest::qWaitFor([&] { return upload.StatusPage() == "Complete"; }, 60000))
          << upload.lblF_Error->text().toStdString();
      QTest::mouseClick(upload.lblC_Url, Qt::LeftButton);
      proposed = upload.lblC_Url->text();
      upload.btnClose->click();
    });
    publishing.bbUpload->click();
    publishing.btnClose->click();
  });
  w_->miPublish->trigger();

  // The upload window offered the page's address and opened it.
  EXPECT_EQ(proposed, "http://127.0.0.1/project1.htm");
  EXPECT_EQ(FakeUi::Instance().openedUrls, QStringList{proposed});
  EXPECT_EQ(publishfixture::FilesBelow(server.Root()), publishfixture::FilesBelow(dest));
  EXPECT_TRUE(publishfixture::FilesBelow(server.Root()).contains("regions.htm"));

  headless::TWebServer web(server.Root());
  ASSERT_GT(web.Port(), 0);
  headless::TDevToolsSession chromium;
  ASSERT_TRUE(chromium.Started()) << chromium.Error().toStdString();
  for (const QString& page : {QStringLiteral("project1.htm"), QStringLiteral("regions.htm")}) {
    SCOPED_TRACE(page.toStdString());
    ASSERT_TRUE(chromium.Go(web.Url(page))) << chromium.Error().toStdString();
    EXPECT_EQ(chromium.WaitForMaps(), "ready") << chromium.Error().toStdString();
    EXPECT_GE(chromium.Eval("document.querySelectorAll('.olv-land').length").toInt(), 50) << "the states of the map";
  }
  EXPECT_EQ(chromium.ConsoleLines(), QStringList());
  // The user's page, the last one shown.
  const QImage image = chromium.Screenshot();
  ASSERT_FALSE(image.isNull()) << chromium.Error().toStdString();
  // The map's coloured states below the heading.
  int coloured = 0;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2) coloured += image.pixelColor(x, y).hsvSaturation() > 60;
  EXPECT_GT(coloured, 5000);
  const QString keep = qEnvironmentVariable("OLVANTA_SCREENSHOT_DIR");
  if (!keep.isEmpty()) {
    EXPECT_TRUE(image.save(keep + "/uploaded-page.png"));
  }
}

}  // namespace
