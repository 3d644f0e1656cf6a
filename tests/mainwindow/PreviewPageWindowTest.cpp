// The preview page commands of the main window: the eight layout buttons,
// the publish size commands and edits, Refresh and Preview in Browser.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "core/page/PlayerFiles.h"
#include "core/xml/XmlDocument.h"
#include "mainwindow/ProjectWindowTestSupport.h"
#include "mainwindow/unitSecureReminder.h"
#include "support/ZipFixture.h"

using namespace project_window_test;

namespace {

// Checks the preview page commands against four places that must agree: the window's fields and
// edits, the stored project document, the generated page and the recorded browser calls.
// StoredSize and PreviewPage read from disk, so a change that stayed in memory is noticed. Layout
// and size commands rewrite document and page and navigate to it, while Refresh reloads without
// writing. The browser tests cover the reminder, a page that cannot be opened and the player files
// put beside the page first.
struct TStored {
  QString width, height;
  bool operator==(const TStored&) const = default;
};

// A document that cannot be loaded gives two empty strings, so a comparison with a size such as
// 800 x 442 fails instead of passing by chance.
TStored StoredSize() {
  TXmlDocument doc;
  if (!doc.Load(WorkProjectXml())) return {};
  return {QString::fromUtf8(doc.Root().attribute("width").value()),
          QString::fromUtf8(doc.Root().attribute("height").value())};
}

QString PreviewPage() { return QString::fromUtf8(testenv::ReadBytes(WorkDir + QStringLiteral("olvanta.htm"))); }

class PreviewPageWindowTest : public ProjectWindowTest {
 protected:
  // The edits and the fields show `width` x `height`, the document stores it.
  void ExpectPublishSize(const QString& width, const QString& height) {
    EXPECT_EQ(w_->PublishWidth, width);
    EXPECT_EQ(w_->PublishHeight, height);
    EXPECT_EQ(w_->edPublishWidth->text(), width);
    EXPECT_EQ(w_->edPublishHeight->text(), height);
    // The edits may show a size the project never received, so the file is compared as well.
    EXPECT_EQ(StoredSize(), (TStored{width, height}));
  }
};

// usa is 800 x 442; a new project starts Full at 100% x 100%.
TEST_F(PreviewPageWindowTest, LayoutButtonsChooseTheLayoutInBothGroups) {
  NewProject(QStringLiteral("usa"));
  // The clicked button may be in either group; toolbar and panel name the two buttons that must
  // both be checked afterwards.
  struct Case {
    const char* button;
    const char* layout;
    const char* toolbar;
    const char* panel;
    const char* width;
    const char* height;
  };
  // The rows build on each other. Left turns the starting 100% into the map's 800 x 442 and Center
  // keeps that. Full returns to 100%, so Right has to fall back to the map's size again.
  const std::vector<Case> cases = {
      {"btnLayoutLeft", "Layout_Left", "btnToolbarLayoutLeft", "btnLayoutLeft", "800", "442"},
      {"btnToolbarLayoutCenter", "Layout_Center", "btnToolbarLayoutCenter", "btnLayoutCenter", "800", "442"},
      {"btnToolbarLayoutFull", "Layout_Full", "btnToolbarLayoutFull", "btnLayoutFull", "100%", "100%"},
      {"btnLayoutRight", "Layout_Right", "btnToolbarLayoutRight", "btnLayoutRight", "800", "442"},
      {"btnLayoutFull", "Layout_Full", "btnToolbarLayoutFull", "btnLayoutFull", "100%", "100%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The previous row's navigation and change mark are cleared, so this click has to produce its
    // own.
    browser_.navigations.clear();
    w_->Modified = false;
    w_->findChild<QToolButton*>(QString::fromLatin1(c.button))->click();
    EXPECT_EQ(w_->LayoutName, QString::fromLatin1(c.layout));
    EXPECT_TRUE(w_->findChild<QToolButton*>(QString::fromLatin1(c.toolbar))->isChecked());
    EXPECT_TRUE(w_->findChild<QToolButton*>(QString::fromLatin1(c.panel))->isChecked());
    // A click checks the buttons but sets no bold face; bold comes from UpdateLayoutButtons,
    // tested further down.
    for (QToolButton* b : {w_->btnLayoutLeft, w_->btnLayoutCenter, w_->btnLayoutRight, w_->btnLayoutFull})
      EXPECT_FALSE(b->font().bold()) << b->objectName().toStdString();
    ExpectPublishSize(QString::fromLatin1(c.width), QString::fromLatin1(c.height));
    const QString page = PreviewPage();
    EXPECT_TRUE(page.contains(QStringLiteral("data-width=\"%1\" data-height=\"%2\"").arg(QString::fromLatin1(c.width), QString::fromLatin1(c.height))));
    EXPECT_TRUE(page.contains(QStringLiteral("datasource=project.xml")));
    // Exactly one navigation: the click must load the page, and not twice.
    EXPECT_EQ(browser_.navigations, QList<QUrl>{PreviewUrl()});
    EXPECT_TRUE(w_->Modified);
  }
}

TEST_F(PreviewPageWindowTest, AFixedLayoutKeepsAPixelSizeAndFullOnACustomMapKeepsItsSize) {
  NewProject(QStringLiteral("usa"));
  w_->edPublishWidth->setText(QStringLiteral("600"));
  w_->edPublishHeight->setText(QStringLiteral("50%"));
  // Setting the text applies nothing by itself. Leaving one edit applies both, so a single call is
  // enough for 600 and 50%.
  w_->edPublishHeightExit(w_->edPublishHeight);
  w_->btnLayoutLeft->click();
  // A relative side counts: the map's own size.
  ExpectPublishSize(QStringLiteral("800"), QStringLiteral("442"));

  // Now both sides are in pixels, so Center has no reason to fall back to 800 x 442.
  w_->edPublishWidth->setText(QStringLiteral("600"));
  w_->edPublishHeight->setText(QStringLiteral("300"));
  w_->edPublishWidthExit(w_->edPublishWidth);
  w_->btnToolbarLayoutCenter->click();
  ExpectPublishSize(QStringLiteral("600"), QStringLiteral("300"));

  NewCustomProject(SamplesDir + QStringLiteral("floorplan_sample.png"));
  // A custom map takes its size from the picture, so the expected values are read from the window
  // instead of being written here.
  const QString width = w_->MapWidth, height = w_->MapHeight;
  // Left comes first, so that Full is a real change of layout and its size is seen to stay in
  // pixels instead of becoming 100%.
  w_->btnLayoutLeft->click();
  w_->btnLayoutFull->click();
  EXPECT_EQ(w_->LayoutName, QStringLiteral("Layout_Full"));
  ExpectPublishSize(width, height);
}

TEST_F(PreviewPageWindowTest, PublishSizeCommands) {
  NewProject(QStringLiteral("usa"));
  // The rows share one project and run in order: the last two expect 500 x 400, which the Enter
  // row leaves behind. Moving a row changes what the next ones must expect.
  struct Case {
    const char* label;
    std::function<void()> act;
    const char* width;
    const char* height;
  };
  // Fills both edits without applying them; the row then leaves an edit or presses Enter. The
  // spaces in " 70% " must be trimmed on the way, giving 70%.
  const auto type = [this](const char* width, const char* height) {
    w_->edPublishWidth->setText(QString::fromLatin1(width));
    w_->edPublishHeight->setText(QString::fromLatin1(height));
  };
  const std::vector<Case> cases = {
      {"Original Size", [&] { w_->bbPublishOriginalSize->click(); }, "800", "442"},
      {"Full Size", [&] { w_->bbPublishFullSize->click(); }, "100%", "100%"},
      {"typed, leaving the width", [&] { type("640", "480"); w_->edPublishWidthExit(w_->edPublishWidth); }, "640", "480"},
      {"typed, leaving the height", [&] { type(" 70% ", "300"); w_->edPublishHeightExit(w_->edPublishHeight); }, "70%", "300"},
      {"Enter in the height", [&] {
         type("500", "400");
         QTest::keyClick(w_->edPublishHeight, Qt::Key_Return);
       }, "500", "400"},
      {"other keys do nothing", [&] {
         type("", "");
         QTest::keyClicks(w_->edPublishWidth, QStringLiteral("12"));
       }, "500", "400"},
      {"text that is no size keeps the value", [&] {
         // The width begins with a valid number but is refused as a whole, not cut down to 12.
         // Both edits go back to 500 and 400.
         type("12\"><script>", "abc");
         w_->edPublishWidthExit(w_->edPublishWidth);
       }, "500", "400"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    c.act();
    EXPECT_EQ(w_->PublishWidth, QString::fromLatin1(c.width));
    EXPECT_EQ(w_->PublishHeight, QString::fromLatin1(c.height));
    EXPECT_EQ(StoredSize(), (TStored{QString::fromLatin1(c.width), QString::fromLatin1(c.height)}));
    // After ordinary keys the edits still hold the unapplied text, 12 and nothing, so they are not
    // compared in that row. The label is made a std::string because comparing two char pointers
    // would compare addresses.
    if (std::string(c.label) != "other keys do nothing") {
      EXPECT_EQ(w_->edPublishWidth->text(), QString::fromLatin1(c.width));
      EXPECT_EQ(w_->edPublishHeight->text(), QString::fromLatin1(c.height));
    }
  }
  // The refused text must not have reached the page either, where the size is written into
  // attributes.
  EXPECT_FALSE(PreviewPage().contains(QStringLiteral("<script>")));
}

TEST_F(PreviewPageWindowTest, LayoutButtonsFollowTheLayoutName) {
  NewProject(QStringLiteral("usa"));
  // Lower case on purpose: the name is matched without regard to case.
  w_->LayoutName = QStringLiteral("layout_center");
  w_->UpdateLayoutButtons();
  EXPECT_TRUE(w_->btnToolbarLayoutCenter->isChecked());
  EXPECT_TRUE(w_->btnLayoutCenter->isChecked());
  EXPECT_TRUE(w_->btnLayoutCenter->font().bold());
  EXPECT_FALSE(w_->btnLayoutFull->font().bold());

  // An unknown name presses nothing and writes nothing.
  const QByteArray document = testenv::ReadBytes(WorkProjectXml());
  w_->LayoutName = QStringLiteral("Layout_Diagonal");
  w_->UpdateLayoutButtons();
  // The check mark stays on the last known layout while the bold face is removed, so after an
  // unknown name the checked button does not tell the layout.
  EXPECT_TRUE(w_->btnToolbarLayoutCenter->isChecked());
  EXPECT_FALSE(w_->btnLayoutCenter->font().bold());
  EXPECT_EQ(testenv::ReadBytes(WorkProjectXml()), document);
}

TEST_F(PreviewPageWindowTest, RefreshReloadsWithoutRewriting) {
  NewProject(QStringLiteral("usa"));
  // Both files are kept as bytes, so even a rewrite that changes just a space would be noticed.
  const QByteArray page = testenv::ReadBytes(WorkDir + QStringLiteral("olvanta.htm"));
  const QByteArray document = testenv::ReadBytes(WorkProjectXml());
  browser_.navigations.clear();
  w_->tbRefresh->click();
  w_->miRefresh->trigger();
  // One refresh from the toolbar button and one from the menu item, counted apart from
  // navigations.
  EXPECT_EQ(browser_.refreshes, 2);
  EXPECT_TRUE(browser_.navigations.isEmpty());
  EXPECT_EQ(testenv::ReadBytes(WorkDir + QStringLiteral("olvanta.htm")), page);
  EXPECT_EQ(testenv::ReadBytes(WorkProjectXml()), document);
  EXPECT_FALSE(w_->Modified);
}

TEST_F(PreviewPageWindowTest, PreviewInTheBrowserAfterTheReminder) {
  NewProject(QStringLiteral("usa"));
  ASSERT_TRUE(w_->ShowSecureReminder);
  // Counts the scripts whose window did not appear, so it can prove that a reminder came as well
  // as that none did.
  int missed = 0;
  OnModal<TfrmSecureReminder>([](TfrmSecureReminder* reminder) {
    // Closing with the box ticked is what switches the reminder off for later previews.
    reminder->cbDisable->setChecked(true);
    reminder->close();
  }, &missed);
  w_->tbPreview->click();
  EXPECT_EQ(missed, 0);
  EXPECT_FALSE(w_->ShowSecureReminder);
  EXPECT_EQ(FakeUi::Instance().openedUrls, QStringList{WorkDir + QStringLiteral("olvanta.htm")});

  // Without the reminder the page opens at once.
  OnModal<TfrmSecureReminder>([](TfrmSecureReminder* reminder) { reminder->close(); }, &missed);
  w_->miPreview->trigger();
  // Lets pending events run before the count is read.
  QCoreApplication::processEvents();
  EXPECT_EQ(missed, 1);
  EXPECT_EQ(FakeUi::Instance().openedUrls.size(), 2);
}

// Without a program to show the page, the user is told so after the reminder.
TEST_F(PreviewPageWindowTest, PreviewInTheBrowserSaysWhenThePageCannotBeOpened) {
  NewProject(QStringLiteral("usa"));
  w_->ShowSecureReminder = false;
  const QString page = WorkDir + QStringLiteral("olvanta.htm");
  const struct {
    bool opens;
    QStringList shown;
  } cases[] = {
      {false, {QStringLiteral("The page could not be opened in the web browser:\r\n") + page}},
      {true, {}},
  };
  for (const auto& c : cases) {
    // Drops the page and the message of the previous row, since both lists are compared whole.
    FakeUi::Instance().Reset();
    FakeUi::Instance().urlsOpen = c.opens;
    w_->tbPreview->click();
    // The attempt is recorded even when opening fails, so both rows expect the page here and
    // differ in the message alone.
    EXPECT_EQ(FakeUi::Instance().openedUrls, QStringList{page}) << c.opens;
    EXPECT_EQ(FakeUi::Instance().MessageTexts(), c.shown) << c.opens;
    // In the row that succeeds there is no message, and messages[0] would reach past the end of
    // the list.
    if (!c.shown.isEmpty()) {
      EXPECT_EQ(FakeUi::Instance().messages[0].type, TMsgDlgType::mtInformation);
    }
  }
}

// The desktop's browser runs the scripts beside the page it opens: Preview in
// Browser puts the program's player there first, whatever stands there, and
// opens nothing when it cannot.
TEST_F(PreviewPageWindowTest, PreviewInTheBrowserRunsTheProgramsPlayerAlone) {
  NewProject(QStringLiteral("usa"));
  w_->ShowSecureReminder = false;
  const QString page = WorkDir + QStringLiteral("olvanta.htm");
  // Puts other player files where the page looks for its scripts, so the comparison below holds
  // only if Preview replaces them.
  zipfixture::PutOlderPlayer(WorkProjectDir);
  w_->tbPreview->click();
  EXPECT_EQ(FakeUi::Instance().openedUrls, QStringList{page});
  EXPECT_TRUE(FakeUi::Instance().MessageTexts().isEmpty()) << FakeUi::Instance().MessageTexts().join('|').toStdString();
  bool ok = false;
  // The base file has no single source to compare with: it must equal the program's parts joined
  // together. The other files must match those in the program's folder byte for byte.
  for (const QString& name : MapPlayerFiles())
    EXPECT_EQ(testenv::ReadBytes(WorkProjectDir + name),
              name == MapPlayerBaseFile() ? JoinedMapPlayerBase(ok) : testenv::ReadBytes(FilesDir + name))
        << name.toStdString();
  // The parts are already inside the joined file, so they must not lie beside the page as well.
  for (const QString& part : MapPlayerBaseParts()) EXPECT_FALSE(QFileInfo::exists(WorkProjectDir + part)) << part.toStdString();
  EXPECT_TRUE(QFileInfo::exists(WorkProjectDir + QStringLiteral("project.xml.js")));

  // Without the program's player nothing is opened, and the user is told why.
  FakeUi::Instance().Reset();
  // One absent script is enough to stop the preview: no page opens, and the single error names the
  // file. The Reset above is needed because the first half did open the page.
  ASSERT_TRUE(QFile::remove(FilesDir + QStringLiteral("olvanta-line.js")));
  w_->tbPreview->click();
  EXPECT_TRUE(FakeUi::Instance().openedUrls.isEmpty());
  ASSERT_EQ(FakeUi::Instance().messages.size(), 1);
  EXPECT_EQ(FakeUi::Instance().messages[0].type, TMsgDlgType::mtError);
  EXPECT_TRUE(FakeUi::Instance().messages[0].text.contains(QStringLiteral("olvanta-line.js")))
      << FakeUi::Instance().messages[0].text.toStdString();
}

}  // namespace
