// The embed wizard: its four pages, choosing the user's page, the coded
// preview, writing the finished page into the published folder, preview.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QTreeWidget>

#include "core/base/uGlobal.h"
#include "publish/uEmbedWizard.h"
#include "support/FakeUi.h"
#include "support/TestEnv.h"

namespace {

// The fixture drives a real wizard through its widgets and checks what reaches the disk and the
// fake UI. A test writes a source page into `mine`, queues it as the answer to Browse, and clicks
// from page to page. Next on the second page builds the coded preview, Process writes the result
// into `published` under the source's name, and Preview hands that path to FakeUi. FakeUi is one
// shared instance, so SetUp resets it to keep one test's messages and answers out of the next.
class EmbedWizardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    FakeUi::Instance().Reset();
    // The trailing slash matters: the tests append file names directly to both folders.
    published = testenv::MakeDir("published") + "/";
    mine = testenv::MakeDir("mine") + "/";
    // The cast assigns only the TEmbedFields base of the wizard; the window itself, being a
    // widget, cannot be assigned.
    static_cast<TEmbedFields&>(wizard) =
        PublishEmbedFields(published, "project1", "600", "400", FilesDir + "embed_page_nojs.htm");
    wizard.show();
  }

  // Chooses `file` with Browse on page 1.
  void Choose(const QString& file) {
    // The answer must be queued before the click, because the click runs the handler, which asks
    // for the file, before it returns.
    FakeUi::Instance().fileAnswers.enqueue(Chosen(file));
    wizard.TntButton7->click();
  }

  QString Page() const { return wizard.pageCtrl->currentWidget()->objectName(); }

  TfrmEmbedWizard wizard;
  QString published;
  QString mine;
};

TEST_F(EmbedWizardTest, WalksThroughTheFourPages) {
  EXPECT_EQ(wizard.windowTitle(), "Embed Wizard");
  EXPECT_EQ(wizard.size(), QSize(585, 409));
  EXPECT_EQ(Page(), "Preparation");
  EXPECT_EQ(wizard.edEmbedSymbol->text(), "{cartoloom}");
  // isVisible() also depends on the parents, so the check after the copy can only turn true
  // because SetUp shows the wizard.
  EXPECT_FALSE(wizard.lblEmbedCopiedMsg->isVisible());
  wizard.btCopySymbol->click();
  EXPECT_EQ(QApplication::clipboard()->text(), "{cartoloom}");
  EXPECT_TRUE(wizard.lblEmbedCopiedMsg->isVisible());

  wizard.btnP1Next->click();
  EXPECT_EQ(Page(), "Configuration");
  EXPECT_FALSE(wizard.btnP2Next->isEnabled());
  // The symbol is in capitals here although the wizard offers it in lower case, so the search has
  // to ignore case. It also touches the text on both sides, which makes the line breaks added
  // around the code visible.
  const QByteArray page = "<html>\r\n<body>\r\n<h1>My page</h1>{CARTOLOOM}<p>after</p>\r\n</body>\r\n</html>\r\n";
  ASSERT_TRUE(testenv::WriteBytes(mine + "index.html", page));
  Choose(mine + "index.html");
  ASSERT_EQ(FakeUi::Instance().fileRequests.size(), 1);
  EXPECT_EQ(FakeUi::Instance().fileRequests.first().filter,
            "Webpages (*.htm;*.html;*.php;*.asp)|*.htm;*.html;*.php;*.asp|All Files (*.*)|*.*");
  EXPECT_EQ(wizard.TntEdit2->text(), mine + "index.html");
  EXPECT_EQ(wizard.TargetExt, ".html");
  EXPECT_EQ(wizard.TargetFileName, "index.html");
  EXPECT_TRUE(wizard.btnP2Next->isEnabled());

  wizard.btnP2Next->click();
  EXPECT_EQ(Page(), "Process");
  const QString shown = wizard.reCode->toPlainText();
  // toPlainText() separates blocks with a bare \n, so the page's \r\n can only be checked in the
  // written bytes further down.
  EXPECT_TRUE(shown.startsWith("<html>\n<body>\n<h1>My page</h1>\n<!-- Olvanta map starts -->")) << shown.toStdString();
  EXPECT_TRUE(shown.contains("<!-- Olvanta map ends -->\n<p>after</p>"));
  // The code is blue, the page around it is not.
  const QTextDocument* doc = wizard.reCode->document();
  // find() returns a cursor that selects the match, or a null cursor if there is none, hence the
  // assertion before its format is read.
  QTextCursor code = doc->find("olvanta-player.js");
  ASSERT_FALSE(code.isNull());
  EXPECT_EQ(code.charFormat().foreground().color(), QColor(0x00, 0x00, 0xFF));
  QTextCursor own = doc->find("My page");
  EXPECT_NE(own.charFormat().foreground().color(), QColor(0x00, 0x00, 0xFF));

  wizard.btnP3Process->click();
  EXPECT_EQ(Page(), "Finish");
  EXPECT_EQ(wizard.lblFinishFilePath->text(), published + "index.html");
  const QByteArray written = testenv::ReadBytes(published + "index.html");
  // The break between the heading and the start marker is not in the source; it is added as \r\n,
  // like the page's other line ends.
  EXPECT_TRUE(written.startsWith("<html>\r\n<body>\r\n<h1>My page</h1>\r\n<!-- Olvanta map starts -->\r\n"));
  EXPECT_TRUE(written.endsWith("<!-- Olvanta map ends -->\r\n<p>after</p>\r\n</body>\r\n</html>\r\n"));
  EXPECT_TRUE(written.contains("data-movie=\"olvanta/loader.swf\""));
  EXPECT_TRUE(written.contains("<script src=\"olvanta/olvanta-player.js\"></script>"));
  EXPECT_TRUE(written.contains("datasource=project1.xml"));
  EXPECT_FALSE(written.contains("{CARTOLOOM}"));
  // The user's own page is left as it was, and nothing else lies beside the result.
  EXPECT_EQ(testenv::ReadBytes(mine + "index.html"), page);
  // Hidden files are listed too, so a leftover temporary file with a leading dot would fail this.
  EXPECT_EQ(QDir(published).entryList(QDir::Files | QDir::Hidden), QStringList{"index.html"});
  for (QTreeWidget* tree : {wizard.tvSample1, wizard.tvSample2}) {
    QTreeWidgetItem* holder = tree->topLevelItem(0);
    // The second sample tree nests the page one level deeper, under the first child of its top
    // item.
    if (tree == wizard.tvSample2) holder = holder->child(0);
    EXPECT_EQ(holder->child(0)->text(0), "index.html");
    EXPECT_EQ(holder->child(1)->text(0), "olvanta");
    EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
  }

  wizard.btnP4Preview->click();
  EXPECT_EQ(FakeUi::Instance().openedUrls, QStringList{published + "index.html"});
  wizard.btnP4Close->click();
  EXPECT_FALSE(wizard.isVisible());
}

TEST_F(EmbedWizardTest, PageWithoutTheSymbolIsRefused) {
  wizard.btnP1Next->click();
  // A good page is chosen first, so that the refusal has a filled path and an enabled Next button
  // to undo.
  ASSERT_TRUE(testenv::WriteBytes(mine + "with.htm", "{cartoloom}"));
  Choose(mine + "with.htm");
  ASSERT_TRUE(wizard.btnP2Next->isEnabled());
  ASSERT_TRUE(testenv::WriteBytes(mine + "plain.htm", "<p>no symbol</p>"));
  Choose(mine + "plain.htm");
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{"No embed symbol in source file"});
  EXPECT_EQ(FakeUi::Instance().messages.first().type, TMsgDlgType::mtWarning);
  EXPECT_TRUE(wizard.TntEdit2->text().isEmpty());
  EXPECT_FALSE(wizard.btnP2Next->isEnabled());
  EXPECT_EQ(Page(), "Configuration");
  // A cancelled dialog changes nothing.
  FakeUi::Instance().Reset();
  // No answer is queued after the reset, which stands for the user cancelling.
  wizard.TntButton7->click();
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
}

TEST_F(EmbedWizardTest, PreviousNextAndProcessAgain) {
  wizard.btnP1Next->click();
  ASSERT_TRUE(testenv::WriteBytes(mine + "page.php", "a{cartoloom}b"));
  Choose(mine + "page.php");
  wizard.btnP2Next->click();
  wizard.btnP3Previous->click();
  EXPECT_EQ(Page(), "Configuration");
  wizard.btnP2Previous->click();
  EXPECT_EQ(Page(), "Preparation");
  wizard.btnP1Next->click();
  // The parts are built again from the page as it is now.
  ASSERT_TRUE(testenv::WriteBytes(mine + "page.php", "x{cartoloom}y"));
  // The file is not chosen again, so an "x" in the result shows that Next reads it anew instead of
  // reusing the "a" of the first pass.
  wizard.btnP2Next->click();
  wizard.btnP3Process->click();
  // The source has no line break to copy, and the added ones come out as \r\n.
  EXPECT_TRUE(testenv::ReadBytes(published + "page.php").startsWith("x\r\n"));
  // Only .htm and .html pages are previewed.
  wizard.btnP4Preview->click();
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{"Preview function only support for .htm and .html only"});
  EXPECT_TRUE(FakeUi::Instance().openedUrls.isEmpty());
}

TEST_F(EmbedWizardTest, PageThatCannotBeWrittenStaysOnTheProcessPage) {
  wizard.btnP1Next->click();
  ASSERT_TRUE(testenv::WriteBytes(mine + "page.htm", "{cartoloom}"));
  // A folder at the target name makes the write fail whatever rights the account running the tests
  // has.
  ASSERT_TRUE(QDir().mkpath(published + "page.htm"));  // a folder in its place
  Choose(mine + "page.htm");
  wizard.btnP2Next->click();
  wizard.btnP3Process->click();
  EXPECT_EQ(Page(), "Process");
  // This has to be an ASSERT, since first() on an empty list is not allowed.
  ASSERT_EQ(FakeUi::Instance().messages.size(), 1);
  EXPECT_EQ(FakeUi::Instance().messages.first().type, TMsgDlgType::mtError);
  EXPECT_TRUE(QFileInfo(published + "page.htm").isDir());
}

// The finished page is a page of the published folder: a link at its name
// (the user's own source page, or a stranger's file) is replaced by the page,
// and what it named is left as it was.
TEST_F(EmbedWizardTest, ALinkAtTheFinishedPagesNameIsReplacedAndItsTargetKept) {
  struct TCase {
    const char* what;
    bool absolute;
  };
  for (const TCase c : {TCase{"a relative link into the user's folder", false}, TCase{"an absolute link", true}}) {
    SCOPED_TRACE(c.what);
    wizard.btnP1Next->click();
    ASSERT_TRUE(testenv::WriteBytes(mine + "page.htm", "a{cartoloom}b"));
    ASSERT_TRUE(testenv::WriteBytes(mine + "kept.htm", "the page of last time"));
    // QFile::link() fails if the name exists, so the page of the previous pass must go first. On
    // the first pass there is nothing to remove and the result is ignored.
    QFile::remove(published + "page.htm");
    // A relative link is resolved from the folder that holds it, so the path is computed from
    // `published`.
    const QString target = c.absolute ? mine + "kept.htm" : QDir(published).relativeFilePath(mine + "kept.htm");
    ASSERT_TRUE(QFile::link(target, published + "page.htm"));
    Choose(mine + "page.htm");
    wizard.btnP2Next->click();
    wizard.btnP3Process->click();
    EXPECT_EQ(Page(), "Finish");
    // Reading the page follows links, so its content alone could not tell a replaced link from one
    // written through.
    EXPECT_FALSE(QFileInfo(published + "page.htm").isSymLink());
    EXPECT_TRUE(testenv::ReadBytes(published + "page.htm").startsWith("a\r\n"));
    EXPECT_EQ(testenv::ReadBytes(mine + "kept.htm"), "the page of last time");
    // Both cases share one wizard, so it returns to the first page, where the next pass clicks
    // Next.
    wizard.pageCtrl->setCurrentIndex(0);
  }
}

TEST_F(EmbedWizardTest, PageThatIsNotUtf8KeepsItsBytes) {
  wizard.btnP1Next->click();
  // \xE9 and \xFC are each followed by "<", which cannot continue a UTF-8 sequence. Decoding the
  // page as UTF-8 and encoding it again would lose these bytes.
  const QByteArray latin1 = "<p>Caf\xE9</p>\n{cartoloom}\n<p>\xFC</p>\n";
  ASSERT_TRUE(testenv::WriteBytes(mine + "latin.htm", latin1));
  Choose(mine + "latin.htm");
  wizard.btnP2Next->click();
  wizard.btnP3Process->click();
  const QByteArray written = testenv::ReadBytes(published + "latin.htm");
  // Of the two \n before the marker, one is the page's own and one is added. This page ends its
  // lines with \n, so the added break is \n and not \r\n.
  EXPECT_TRUE(written.startsWith("<p>Caf\xE9</p>\n\n<!-- Olvanta map starts -->\n"));
  EXPECT_TRUE(written.endsWith("<!-- Olvanta map ends -->\n\n<p>\xFC</p>\n"));
}

}  // namespace
