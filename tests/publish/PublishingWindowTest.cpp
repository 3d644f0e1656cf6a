// The publishing window: the folder and page, the embed code with and
// without the full-path prefix, preview, clipboard, and the buttons that open
// the FTP settings, the upload and the embed wizard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/base/IniFile.h"
#include "core/base/uGlobal.h"
#include "platform/ui/LinkLabel.h"
#include "publish/PublishTestSupport.h"
#include "publish/fPublishing.h"
#include "publish/uEmbedWizard.h"
#include "publish/uFtpSetting.h"
#include "publish/unitFtp.h"
#include "support/FakeUi.h"
#include "support/ModalScript.h"
#include "support/TestEnv.h"

namespace {

using modalscript::WhenModal;
using publish_test::Type;

// Gives each test a filled but not yet shown window with its own FTP account and settings file.
// GoogleTest builds a new fixture object for each test, so what one test changes in `form` or
// `ftp` does not reach the next.
class PublishingWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    // The fake is one shared instance. Tests compare its whole list of opened addresses and its
    // message count, so records of earlier tests must go first.
    FakeUi::Instance().Reset();
    folder = testenv::MakeDir("site");
    // The blank in the project name is carried through to "My Map.htm" and "My Map.xml", which the
    // tests expect unchanged.
    static_cast<TEmbedFields&>(form) =
        PublishEmbedFields(folder, "My Map", "600", "100%", FilesDir + "embed_page_nojs.htm");
    // The blanks around the address are deliberate: the edit shows them as given, while the embed
    // code must come out without them.
    form.FullPathEmbedLink = "  http://www.example.com/maps  ";
    ini = std::make_unique<TIniFile>(IniFileName);
    // The window gets plain pointers and the fixture keeps the objects. Tests can therefore change
    // `ftp` after show() and find the window's own changes in it.
    form.Ftp = &ftp;
    form.IniFile = ini.get();
    form.Secrets = &publish_test::Secrets();
  }

  QString Code() const { return form.mmoEmbedScript->toPlainText(); }

  TfrmPublishing form;
  QString folder;
  TFtpDefaults ftp;
  std::unique_ptr<TIniFile> ini;
};

TEST_F(PublishingWindowTest, ShowsTheFolderThePageAndTheRelativeCode) {
  form.show();
  EXPECT_EQ(form.windowTitle(), "Publishing");
  EXPECT_EQ(form.size(), QSize(648, 505));
  EXPECT_EQ(form.lbPublishFolder->text(), folder + "/");
  EXPECT_EQ(form.lbUploadHtmFileName->text(), "- My Map.htm");
  EXPECT_EQ(form.pnlPreviewHeader->palette().color(QPalette::Window), QColor(0xDD, 0xDD, 0xDD));
  EXPECT_TRUE(form.pnlPreviewHeader->autoFillBackground());
  EXPECT_FALSE(form.cbFullPathEmbed->isChecked());
  EXPECT_FALSE(form.edFullPathEmbed->isEnabled());
  EXPECT_EQ(form.edFullPathEmbed->text(), "  http://www.example.com/maps  ");
  // With the option unticked the field is emptied, although the edit still holds the address. The
  // two must not be taken for the same value.
  EXPECT_TRUE(form.FullPathEmbedLink.isEmpty());
  EXPECT_TRUE(Code().contains("data-movie=\"olvanta/loader.swf\""));
  EXPECT_TRUE(Code().contains("data-base=\"olvanta/\""));
  EXPECT_TRUE(Code().contains("data-flashvars=\"datasource=My Map.xml\""));
  EXPECT_TRUE(Code().contains("data-width=\"600\" data-height=\"100%\""));
  // No marker that starts this way may remain, or a part of the template was left unfilled.
  EXPECT_FALSE(Code().contains("%_SWF_"));
  // With the cursor at 0 the code is shown from its beginning, not scrolled to its end.
  EXPECT_EQ(form.mmoEmbedScript->textCursor().position(), 0);
}

// Beside the files to upload the window lists what the publish did not put
// in the folder; with nothing to list, the list is not shown and takes no
// room: the files to upload have the row's whole width, and the embed code
// as many lines as in a window with nothing to say. The note that the page
// has another name than the project's stands apart, under the window's
// heading and above the files to upload and the list. A publish whose files
// could not all be written says so and offers no upload.
TEST_F(PublishingWindowTest, ListsWhatIsNotInTheFolderBesideTheFilesToUpload) {
  const QString renamed =
      "The page was published as Europe_var.htm, not Europe.var.htm: a web server may act on a part of the "
      "project's name, so that part was written with \"_\". Link to the page under its published name.";
  // The cases combine list, note and completeness. Files merely left out keep `complete` true;
  // only the case with a file that could not be written sets it to false.
  const struct {
    const char* what;
    QString note;
    QStringList lines;
    bool complete;
  } cases[] = {
      {"everything published", {}, {}, true},
      {"files left out",
       {},
       {"files/notes.txt was left out: it is of no kind the map shows", "files/album/ was left out: it is a subfolder"},
       true},
      {"files not written",
       {},
       {"olvanta/files/a.png could not be written: No space left on device",
        "files/notes.txt was left out: it is of no kind the map shows"},
       false},
      {"the page renamed", renamed, {}, true},
      {"the page renamed, a file left out", renamed, {"files/notes.txt was left out: it is of no kind the map shows"},
       true},
  };
  // The window with nothing to list and no note, as a measure.
  TfrmPublishing plain;
  static_cast<TEmbedFields&>(plain) = form;
  plain.show();
  // The height is read while the window is shown, once the layout has shared out the room. Cases
  // with no list must match it, even where a note makes the window taller.
  const int plainCode = plain.mmoEmbedScript->height();
  plain.close();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new window for each case, so no list or note of the case before can linger.
    TfrmPublishing window;
    static_cast<TEmbedFields&>(window) = form;
    window.NotPublished = c.lines;
    window.PageNameNote = c.note;
    window.Complete = c.complete;
    window.show();
    // As made; a note makes it taller by the note's room, the rest keeps its own.
    EXPECT_EQ(window.width(), 648);
    if (c.note.isEmpty()) {
      EXPECT_EQ(window.height(), 505);
    } else {
      EXPECT_GE(window.height(), 505 + window.lbPageNameNote->height());
    }
    // isVisible() is true only when the widget and its parents are shown, so these checks have to
    // come after show().
    EXPECT_EQ(window.pnlNotPublished->isVisible(), !c.lines.isEmpty());
    EXPECT_EQ(window.mmoNotPublished->isVisible(), !c.lines.isEmpty());
    EXPECT_EQ(window.lbNotPublished->isVisible(), !c.lines.isEmpty());
    EXPECT_EQ(window.lbNotPublished->text(), "Not in the published folder:");
    EXPECT_EQ(window.mmoNotPublished->toPlainText(), c.lines.join('\n'));
    EXPECT_TRUE(window.mmoNotPublished->isReadOnly());
    EXPECT_EQ(window.lbPageNameNote->isVisible(), !c.note.isEmpty());
    EXPECT_EQ(window.lbPageNameNote->text(), c.note);
    // Plain text keeps Qt from reading anything in a page name as markup.
    EXPECT_EQ(window.lbPageNameNote->textFormat(), Qt::PlainText);
    EXPECT_EQ(window.lblPublished->text(),
              c.complete ? "The map has been published" : "The map was not published completely");
    EXPECT_EQ(window.bbUpload->isEnabled(), c.complete);
    EXPECT_TRUE(window.lbUploadHtmFileName->isVisible());
    // Gives a widget's top left corner in window coordinates, so that widgets with different
    // parents can be compared.
    const auto at = [&](const QWidget* widget) { return widget->mapTo(&window, QPoint(0, 0)); };
    if (!c.lines.isEmpty()) {
      // Beside the files to upload, not in their place.
      EXPECT_GT(at(window.mmoNotPublished).x(), at(window.lbUploadHtmFileName).x());
      EXPECT_GE(window.mmoNotPublished->height(), 40);
    } else {
      // The files to upload and their note across the row, as wide as its heading.
      EXPECT_EQ(window.lbUploadNote->width(), window.pnlUploadHeader->width());
      EXPECT_EQ(window.lbUploadNote->height(), plain.lbUploadNote->height());
      EXPECT_EQ(window.mmoEmbedScript->height(), plainCode);
    }
    if (!c.note.isEmpty()) {
      // The whole note, under the window's heading and above the parts below it.
      EXPECT_GE(window.lbPageNameNote->height(), window.lbPageNameNote->heightForWidth(window.lbPageNameNote->width()));
      EXPECT_GE(at(window.lbPageNameNote).y(), at(window.lblPublished).y() + window.lblPublished->height());
      EXPECT_LE(at(window.lbPageNameNote).y() + window.lbPageNameNote->height(), at(window.pnlPreviewHeader).y());
      // If the note were inside the list's panel it would vanish with it in the case that has a
      // note but no lines.
      EXPECT_FALSE(window.pnlNotPublished->isAncestorOf(window.lbPageNameNote));
    }
    // Nothing of the window's lower half is pushed out of it.
    EXPECT_LE(at(window.btnClose).y() + window.btnClose->height(), window.height());
    EXPECT_GE(window.mmoEmbedScript->height(), 40);
    window.close();
  }
}

// The steps run in order on one window, each starting from the state the last one left, so they
// cannot be reordered freely. The prefix is trimmed, escaped for HTML and joined to "olvanta/"
// with a slash: " /maps " gives "/maps/olvanta/", and an empty edit still gives "/olvanta/".
TEST_F(PublishingWindowTest, FullPathOptionPrefixesBaseAndMovieOnly) {
  form.show();
  struct Step {
    const char* name;
    std::function<void()> act;
    const char* base;
    bool editEnabled;
  };
  const Step steps[] = {
      {"ticked", [&] { form.cbFullPathEmbed->click(); }, "http://www.example.com/maps/olvanta/", true},
      {"typed /maps with blanks", [&] { Type(form.edFullPathEmbed, " /maps "); }, "/maps/olvanta/", true},
      {"emptied", [&] { Type(form.edFullPathEmbed, ""); }, "/olvanta/", true},
      {"typed markup", [&] { Type(form.edFullPathEmbed, "/a\"b<"); }, "/a&quot;b&lt;/olvanta/", true},
      {"unticked", [&] { form.cbFullPathEmbed->click(); }, "olvanta/", false},
      {"typed while off", [&] { form.edFullPathEmbed->setText("/ignored"); }, "olvanta/", false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    EXPECT_TRUE(Code().contains(QString("data-base=\"%1\"").arg(step.base))) << Code().toStdString();
    // The movie address is the same base with the file name added, for example
    // "/maps/olvanta/loader.swf".
    EXPECT_TRUE(Code().contains(QString("data-movie=\"%1loader.swf\"").arg(step.base)));
    // The data source stays unprefixed in every step.
    EXPECT_TRUE(Code().contains("data-flashvars=\"datasource=My Map.xml\""));
    EXPECT_EQ(form.edFullPathEmbed->isEnabled(), step.editEnabled);
  }
  // The last steps leave the option off, so the field is empty while the edit keeps what was
  // typed.
  EXPECT_EQ(form.FullPathEmbedLink, "");
  EXPECT_EQ(form.edFullPathEmbed->text(), "/ignored");
}

TEST_F(PublishingWindowTest, CopyPreviewAndFolderLinks) {
  form.show();
  form.btnCopyClipboard->click();
  EXPECT_EQ(QApplication::clipboard()->text(), Code());
  form.bbPreview->click();
  QTest::mouseClick(form.lbPreviewLink, Qt::LeftButton);
  QTest::mouseClick(form.lbPublishFolder, Qt::LeftButton);
  // The preview button and the preview link open the same page, hence the address twice, followed
  // by the folder. The comparison covers order and number.
  EXPECT_EQ(FakeUi::Instance().openedUrls,
            (QStringList{folder + "/My Map.htm", folder + "/My Map.htm", folder + "/"}));
}

TEST_F(PublishingWindowTest, MissingTemplateIsReportedAndLeavesNoCode) {
  // Set before show(), because the template is read and the error reported while the window is
  // being shown.
  form.EmbedTemplateNoJs = folder + "/missing.htm";
  form.show();
  ASSERT_EQ(FakeUi::Instance().messages.size(), 1);
  EXPECT_EQ(FakeUi::Instance().messages.first().type, TMsgDlgType::mtError);
  EXPECT_TRUE(FakeUi::Instance().messages.first().text.contains("missing.htm"));
  EXPECT_TRUE(Code().isEmpty());
}

TEST_F(PublishingWindowTest, UploadWithoutHostOrUserOpensTheSettingsInstead) {
  form.show();
  // One pass lacks the host, the other has a user of two blanks, which must count as missing too.
  for (const auto& [host, user] : {std::pair<QString, QString>{"", "maps"}, {"ftp.example.com", "  "}}) {
    ftp.DefFtpHost = host;
    ftp.DefFtpUser = user;
    int settings = 0;
    // The handler is registered before the click, since a modal dialog holds up the click until it
    // closes. Counting the calls proves that the dialog opened once in each pass.
    WhenModal<TfrmFtpSetting>([&](TfrmFtpSetting& dialog) {
      ++settings;
      EXPECT_EQ(dialog.FtpHost, host);
      dialog.btnCancel->click();
    });
    form.bbUpload->click();
    EXPECT_EQ(settings, 1);
  }
}

// Accepting the dialog must change both the account in memory, through the pointer the window
// holds, and the settings file.
TEST_F(PublishingWindowTest, SettingsButtonChangesTheAccountAndTheFile) {
  form.show();
  WhenModal<TfrmFtpSetting>([](TfrmFtpSetting& dialog) {
    Type(dialog.edFtpHost, "ftp.example.com");
    Type(dialog.edLogin, "maps");
    dialog.btnOk->click();
  });
  form.bbFtpSetting->click();
  EXPECT_EQ(ftp.DefFtpHost, "ftp.example.com");
  EXPECT_EQ(ftp.DefFtpUser, "maps");
  EXPECT_EQ(ini->ReadString("Settings", "defFtpHost", ""), "ftp.example.com");
}

TEST_F(PublishingWindowTest, UploadOpensTheUploadWindowForThePublishedFolder) {
  TFtpTestServer server;
  ASSERT_GT(server.Port(), 0);
  ftp = publish_test::ServerAccount(server);
  // The C++ literal is \maps; the upload window must get it as "/maps/", with forward slashes and
  // one at the end.
  ftp.DefFtpDir = "\\maps";
  // With no password in the account, the one the upload window gets can only come from the store.
  ftp.DefFtpPass.clear();
  // The entry is found by host, port and user, so these must equal the account's. Another call to
  // Secrets() before the click would empty the store again.
  publish_test::Secrets().Store({"127.0.0.1", server.Port(), "olvanta"}, "secret");
  form.show();
  bool shown = false;
  WhenModal<TfrmFtpModule>([&](TfrmFtpModule& upload) {
    shown = true;
    EXPECT_EQ(upload.Host, "127.0.0.1");
    EXPECT_EQ(upload.Password, "secret");
    EXPECT_EQ(upload.LocalFolder, folder + "/");
    EXPECT_EQ(upload.RemoteFolder, "/maps/");
    EXPECT_EQ(upload.PageFile, "My Map.htm");
    upload.btnClose->click();
  });
  form.bbUpload->click();
  // The checks inside the handler run only if the window opens; without this flag a missing window
  // would pass unnoticed.
  EXPECT_TRUE(shown);
  // The password found in the store is also written back to the account.
  EXPECT_EQ(ftp.DefFtpPass, "secret");
}

TEST_F(PublishingWindowTest, EmbedWizardGetsTheFieldsWithoutThePrefix) {
  form.show();
  // Ticking the option puts the prefix into the window's own code. Only then do the checks below
  // show that the wizard gets the unprefixed "olvanta/".
  form.cbFullPathEmbed->click();
  bool shown = false;
  WhenModal<TfrmEmbedWizard>([&](TfrmEmbedWizard& wizard) {
    shown = true;
    EXPECT_EQ(wizard.SwfBase, "olvanta/");
    EXPECT_EQ(wizard.SwfPath, "olvanta/loader.swf");
    EXPECT_EQ(wizard.FlashVars, "datasource=My Map.xml");
    EXPECT_EQ(wizard.PublishFolder, folder + "/");
    EXPECT_EQ(wizard.EmbedSymbol, "{cartoloom}");
    EXPECT_EQ(wizard.EmbedTemplateNoJs, FilesDir + "embed_page_nojs.htm");
    wizard.btnP1Close->click();
  });
  form.btnEmbedWizard->click();
  EXPECT_TRUE(shown);
}

}  // namespace
