// The template installer as the user meets it: Install Map Package... from a
// file and from a link (a local test server), the status line, Cancel during
// a download, and the main window offering the new template afterwards. With
// OLVANTA_SCREENSHOT_DIR set, the wizard is saved as install-template.png.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrl>

#include "core/base/uGlobal.h"
#include "core/localization/Trans.h"
#include "core/templates/MapFilterCatalog.h"
#include "core/templates/TemplateList.h"
#include "mainwindow/ProjectWindowTestSupport.h"
#include "mainwindow/uInstallTemplate.h"
#include "support/HttpTestServer.h"
#include "support/PackageFixture.h"

using namespace project_window_test;
using namespace packagefixture;

namespace {

const TItems kMaps = {{QStringLiteral("asia"), QStringLiteral("Asia")}};
const TItems kNoModules;

// Each test starts with asia.fmt in a folder of its own, to be picked by path in the file dialog
// or fetched through a THttpTestServer on that folder. InstalledTemplates then reads the result
// back from the main window's filters.
class TemplateInstallWindowTest : public ProjectWindowTest {
 protected:
  void SetUp() override {
    ProjectWindowTest::SetUp();
    // File names are appended straight to this path, so it has to end in a slash.
    served_ = testenv::MakeDir(QStringLiteral("served")) + QLatin1Char('/');
    ASSERT_TRUE(WritePackage(served_ + QStringLiteral("asia.fmt"), Manifest("asia", nullptr, &kMaps), kMaps, kNoModules));
  }

  // Looks the category up afresh on each call, so the state before and after an install can be
  // compared. A missing category counts as an empty list.
  QStringList InstalledTemplates() const {
    const TMapFilter* installed = FindMapFilter(w_->MapFilters, kInstalledCategory);
    return installed ? installed->Templates : QStringList();
  }

  QString served_;
};

}  // namespace

// The script given to OnModal runs while the menu action holds the dialog open, so it is set up
// before the trigger and ends by closing the dialog. The main window is checked after that.
TEST_F(TemplateInstallWindowTest, FromAFileThenTheChooserOffersIt) {
  ASSERT_FALSE(InstalledTemplates().contains(QStringLiteral("asia")));
  QString status;
  OnModal<TfrmInstallTemplate>([&](TfrmInstallTemplate* d) {
    EXPECT_TRUE(d->rbFromServer->isChecked());
    EXPECT_FALSE(d->edTemplatePath->isEnabled());
    EXPECT_FALSE(d->progressBar->isVisible());
    // Install with nothing chosen says what is missing.
    d->rbFromFile->click();
    EXPECT_TRUE(d->edTemplatePath->isEnabled());
    EXPECT_FALSE(d->edDownloadLink->isEnabled());
    d->bbInstall->click();
    EXPECT_EQ(d->lbDownloadStatus->text(), QStringLiteral("Please select the map template package file (.fmt)"));
    // The answer must be queued before the click, because the file request is answered from this
    // queue while the click is handled.
    FakeUi::Instance().fileAnswers.enqueue(Chosen(served_ + QStringLiteral("asia.fmt")));
    d->bbBrowse->click();
    ASSERT_EQ(FakeUi::Instance().fileRequests.size(), 1);
    EXPECT_EQ(FakeUi::Instance().fileRequests[0].filter,
              QStringLiteral("Olvanta Template Package Files (*.fmt, *.fmt.zip)|*.fmt;*.fmt.zip"));
    EXPECT_EQ(d->edTemplatePath->text(), served_ + QStringLiteral("asia.fmt"));
    d->bbInstall->click();
    // The earlier prompt must be gone: success leaves the status line empty and is told in a
    // message box instead.
    status = d->lbDownloadStatus->text();
    d->bbClose->click();
  });
  w_->miInstall->trigger();

  EXPECT_TRUE(status.isEmpty());
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{QStringLiteral("Template package installed successfully")});
  EXPECT_TRUE(QFileInfo(DownloadDir + QStringLiteral("asia.fmt")).isFile()) << "the package file is kept";
  EXPECT_TRUE(InstalledTemplates().contains(QStringLiteral("asia")));
  TTemplateCatalogs catalogs;
  catalogs.MapFilters = w_->MapFilters;
  TTemplateList list(catalogs);
  // The entry number is one more than the index in Filters: a category at index 0 is entry 1, one
  // at index 3 is entry 4.
  const int installedEntry = int(std::find_if(w_->MapFilters.Filters.begin(), w_->MapFilters.Filters.end(),
                                              [](const TMapFilter& f) { return f.Id == kInstalledCategory; }) -
                                 w_->MapFilters.Filters.begin()) + 1;
  EXPECT_TRUE(list.OfferedIds(installedEntry, TTemplateView::List).contains(QStringLiteral("asia")));
}

// The fake is reset for each case, so the message check after the loop concerns the last case
// alone. The package must therefore stay last in the table.
TEST_F(TemplateInstallWindowTest, FromALinkWithProgressAndWithoutWhatTheServerRefuses) {
  THttpTestServer server(served_);
  ASSERT_TRUE(server.Started());
  struct Case {
    const char* label;
    QString link;
    QString status;  // empty: installed
  };
  // A link of blanks counts as no link. The second link names a .fmt file but asks the server for
  // the type text/html, and that is enough to refuse it.
  const std::vector<Case> cases = {
      {"no link", QStringLiteral("   "), QStringLiteral("Please enter the download link")},
      {"a web page", server.Url(QStringLiteral("/type/asia.fmt?ct=text%2Fhtml")),
       QStringLiteral("The link is expired or incomplete, please get the latest download link")},
      {"the package", server.Url(QStringLiteral("/files/asia.fmt")), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FakeUi::Instance().Reset();
    QString status;
    bool barShown = false;
    OnModal<TfrmInstallTemplate>([&](TfrmInstallTemplate* d) {
      d->edDownloadLink->setText(c.link);
      d->bbInstall->click();
      status = d->lbDownloadStatus->text();
      barShown = d->progressBar->isVisible();
      if (barShown) {
        EXPECT_EQ(d->progressBar->value(), d->progressBar->maximum()) << "the bar reaches the length";
      }
      EXPECT_TRUE(d->bbInstall->isEnabled());
      d->bbClose->click();
    });
    w_->miInstall->trigger();
    EXPECT_EQ(status, c.status);
    // The bar shows up for the real package only; both refusals leave it hidden.
    EXPECT_EQ(barShown, c.status.isEmpty());
  }
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{QStringLiteral("Template package installed successfully")});
  EXPECT_TRUE(InstalledTemplates().contains(QStringLiteral("asia")));
}

// The dialog is driven without the menu here. bbInstallClick returns when the download has ended,
// so the cancel has to come from a timer that fires while the call is still running.
TEST_F(TemplateInstallWindowTest, CancelStopsTheDownloadAndKeepsNothing) {
  ASSERT_TRUE(testenv::WriteBytes(served_ + QStringLiteral("big.fmt"), QByteArray(400000, 'x')));
  THttpTestServer server(served_);
  ASSERT_TRUE(server.Started());
  InitGlobalStrings();
  TfrmInstallTemplate d;
  d.show();
  d.edDownloadLink->setText(server.Url(QStringLiteral("/slow/big.fmt")));
  bool disabledWhileLoading = false;
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // Waits until some bytes have arrived, so that the cancel hits a transfer under way and not
    // one about to begin.
    if (!d.Downloading() || d.progressBar->value() <= 0) return;
    // Recorded before the click, since cancelling enables the controls again.
    disabledWhileLoading = !d.bbInstall->isEnabled() && !d.edDownloadLink->isEnabled() && d.bbCancelDownload->isEnabled();
    QTest::mouseClick(d.bbCancelDownload, Qt::LeftButton);
    poll.stop();
  });
  poll.start();
  d.bbInstallClick();
  EXPECT_TRUE(disabledWhileLoading);
  EXPECT_EQ(d.lbDownloadStatus->text(), QStringLiteral("The download was cancelled."));
  EXPECT_FALSE(d.Downloading());
  EXPECT_TRUE(d.bbInstall->isEnabled());
  // Hidden files are listed too, so a partial download left under a dot name would also fail the
  // test.
  EXPECT_TRUE(QDir(DownloadDir).entryList(QDir::Files | QDir::Hidden).isEmpty());
  EXPECT_TRUE(QDir(InstallDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(TemplateInstallWindowTest, Screenshot) {
  InitGlobalStrings();
  TfrmInstallTemplate d;
  d.edDownloadLink->setText(QStringLiteral("https://example.org/templates/asia.fmt"));
  d.lbDownloadStatus->setText(QStringLiteral("The link is expired or incomplete, please get the latest download link"));
  d.show();
  QApplication::processEvents();
  const QImage image = d.grab().toImage();
  // The grab is in device pixels: at a ratio of 2, a dialog of 400 by 300 gives a picture of 800
  // by 600.
  ASSERT_EQ(image.size(), d.size() * d.devicePixelRatio());
  const QString folder = qEnvironmentVariable("OLVANTA_SCREENSHOT_DIR");
  if (!folder.isEmpty()) {
    EXPECT_TRUE(image.save(folder + QStringLiteral("/install-template.png")));
  }
}
