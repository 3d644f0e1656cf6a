// The About box with its installed templates, and the Help menu's pages.
#include <gtest/gtest.h>

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "core/base/Version.h"
#include "core/base/uGlobal.h"
#include "core/xml/XmlDocument.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/uAbout.h"
#include "support/FakeUi.h"
#include "support/ModalScript.h"
#include "support/TestEnv.h"

using namespace mainwindow_test;
using modalscript::WhenModal;

namespace {

// Opens the About box against prepared program folders and compares its labels and template table
// with the version data and the catalog, then triggers the Help menu and records what it opens.
// The catalog, installed.xml, has to be in the program folder before the box is created. Opened
// pages go to the shared FakeUi, which is reset before each check so that exact lists can be
// compared. The table is read as plain lists of strings, where a cell without an item counts as
// empty text.
QStringList Column(const QTableWidget* grid, int column) {
  QStringList cells;
  for (int row = 0; row < grid->rowCount(); ++row) cells << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
  return cells;
}

// Expects at least two columns with header items set; horizontalHeaderItem returns null otherwise.
QStringList Header(const QTableWidget* grid) {
  return {grid->horizontalHeaderItem(0)->text(), grid->horizontalHeaderItem(1)->text()};
}

TEST(AboutBox, ProductInformation) {
  testenv::UseEmptyProgramFolder();
  TfrmAbout box;
  box.show();
  EXPECT_EQ(box.windowTitle(), QStringLiteral("About Olvanta"));
  EXPECT_EQ(box.lblProgram->text(), QStringLiteral("Olvanta"));
  EXPECT_EQ(box.TntLabel2->text(), QStringLiteral("Cartoloom"));
  EXPECT_EQ(box.lblVersion->text(), QStringLiteral("7.00"));
  EXPECT_EQ(box.lblPublisher->text(), CurrentVersion.PublisherName);
  EXPECT_EQ(box.lblCopyright->text(), CurrentVersion.CopyrightText);
  EXPECT_EQ(box.lblWebsite->text(), CurrentVersion.HomePage);
  // The comparisons above would also pass if both sides were empty, so the texts are checked for
  // content as well.
  EXPECT_FALSE(box.lblPublisher->text().isEmpty());
  EXPECT_FALSE(box.lblCopyright->text().isEmpty());
}

TEST(AboutBox, MissingCatalogIsCreatedAndTheGridHidden) {
  const QString app = testenv::UseEmptyProgramFolder();
  // Makes sure the file found below was created by the box and was not there before.
  ASSERT_FALSE(QFile::exists(app + QStringLiteral("installed.xml")));
  TfrmAbout box;
  box.show();
  TXmlDocument doc;
  // Reads the file back from disk, so the catalog must have been written by now and be
  // well-formed, with both lists present.
  ASSERT_TRUE(doc.Load(app + QStringLiteral("installed.xml")));
  EXPECT_TRUE(doc.Select("/installed/modules"));
  EXPECT_TRUE(doc.Select("/installed/maps"));
  EXPECT_FALSE(box.HasInstalledTemplates);
  EXPECT_FALSE(OwnVisible(box.pnlInstallTemplateHeader));
  EXPECT_FALSE(OwnVisible(box.sgInstallTemplate));
  EXPECT_EQ(box.sgInstallTemplate->rowCount(), 0);
}

TEST(AboutBox, InstalledTemplatesTable) {
  // Each case pairs a catalog with the expected columns. The first also has an entry under
  // modules, which must not appear: only the items under maps become rows.
  const struct {
    const char* label;
    QByteArray catalog;
    QStringList names;
    QStringList ids;
  } cases[] = {
      {"two templates, in catalog order",
       "<installed><modules><item id=\"standard\"><title>Module</title></item></modules><maps>"
       "<item id=\"usa\"><title><![CDATA[United States]]></title></item>"
       "<item id=\"brazil\"><title>Brazil</title></item></maps></installed>",
       {"United States", "Brazil"}, {"usa", "brazil"}},
      {"an item without a title shows no name",
       "<installed><maps><item id=\"a\"><title>First</title></item><item id=\"b\"/></maps></installed>",
       {"First", ""}, {"a", "b"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A new empty folder for each case keeps the catalogs apart.
    const QString app = testenv::UseEmptyProgramFolder();
    ASSERT_TRUE(testenv::WriteBytes(app + QStringLiteral("installed.xml"), c.catalog));
    TfrmAbout box;
    box.show();
    EXPECT_TRUE(box.HasInstalledTemplates);
    EXPECT_TRUE(OwnVisible(box.pnlInstallTemplateHeader));
    EXPECT_TRUE(OwnVisible(box.sgInstallTemplate));
    EXPECT_EQ(box.pnlInstallTemplateHeader->x(), 25);
    EXPECT_EQ(box.lbInstallTemplate->text(), QStringLiteral("Installed Template(s)"));
    // The header row and one row per template.
    EXPECT_EQ(Header(box.sgInstallTemplate), (QStringList{"Name", "Map ID"}));
    // Comparing whole lists checks the number of rows and their order too. For the item without a
    // title, an empty cell and a missing one both read as "".
    EXPECT_EQ(Column(box.sgInstallTemplate, 0), c.names);
    EXPECT_EQ(Column(box.sgInstallTemplate, 1), c.ids);
  }
}

TEST(AboutBox, LinksAndButtons) {
  testenv::UseEmptyProgramFolder();
  FakeUi& ui = FakeUi::Instance();
  ui.Reset();
  TfrmAbout box;
  box.show();
  // Sends a real press and release to the widget, since a QLabel has no click() to call.
  QTest::mouseClick(box.lblWebsite, Qt::LeftButton);
  QTest::mouseClick(box.bbHelp, Qt::LeftButton);
  // The order matters: the website label is clicked first, then the help button, which opens the
  // contact page.
  EXPECT_EQ(ui.openedUrls, (QStringList{CurrentVersion.WebsiteLink(), CurrentVersion.ContactPage}));
  EXPECT_TRUE(CurrentVersion.WebsiteLink().endsWith(QStringLiteral("?olvanta")));
  QTest::mouseClick(box.btnClose, Qt::LeftButton);
  EXPECT_FALSE(box.isVisible());
}

class HelpMenu : public testing::Test {
 protected:
  // The reset comes last, so anything FakeUi recorded while the main window started is dropped.
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    w = ShowMainWindow();
    FakeUi::Instance().Reset();
  }
  std::unique_ptr<TfrmMain> w;
};

TEST_F(HelpMenu, ItemsOpenTheProductPages) {
  const struct {
    // A pointer to member names the action without needing a window, so the table can be written
    // once and applied to w below.
    QAction* TfrmMain::*item;
    QString opened;
  } cases[] = {
      {&TfrmMain::miUserGuide, CurrentVersion.UserGuidePage},
      {&TfrmMain::miSupport, CurrentVersion.ContactPage},
      {&TfrmMain::miForum, CurrentVersion.Links.ForumPage},
      {&TfrmMain::miTemplatesGallery, CurrentVersion.TemplatesPage()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opened.toStdString());
    FakeUi::Instance().Reset();
    // Guards the comparison: an empty address in the version data would leave the check below
    // without meaning.
    ASSERT_FALSE(c.opened.isEmpty());
    (w.get()->*c.item)->trigger();
    EXPECT_EQ(FakeUi::Instance().openedUrls, QStringList{c.opened});
  }
  EXPECT_TRUE(OwnVisible(w->miUserGuide));
}

TEST_F(HelpMenu, AboutOpensModallyFromMenuAndToolBar) {
  for (const bool fromToolBar : {false, true}) {
    SCOPED_TRACE(fromToolBar);
    bool shown = false;
    // Must be registered before the command is triggered, as the box is modal and holds up the
    // test until it is closed. The callback closes it through its own button; if no box appears,
    // shown stays false.
    WhenModal<TfrmAbout>([&shown](TfrmAbout& box) {
      // While the box is open the global frmAbout points to it; once it has closed the pointer
      // must be null again, on the second round as well.
      shown = frmAbout == &box && box.windowTitle() == QStringLiteral("About Olvanta");
      box.btnClose->click();
    });
    if (fromToolBar) w->tbAbout->click();
    else w->miAbout->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(frmAbout, nullptr);
  }
}

}  // namespace
