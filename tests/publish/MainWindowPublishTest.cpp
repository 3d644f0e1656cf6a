// The main window's publish command and FTP settings command, from the menu
// to the publishing window and the settings file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

#include "core/base/IniFile.h"
#include "core/base/uGlobal.h"
#include "core/xml/XmlDocument.h"
#include "mainwindow/ProjectWindowTestSupport.h"
#include "publish/PublishTestSupport.h"
#include "publish/fPublishing.h"
#include "publish/uFtpSetting.h"
#include "support/FakeUi.h"
#include "support/FileSizeLimit.h"
#include "support/ModalScript.h"
#include "support/TestEnv.h"

namespace {

using modalscript::WhenModal;
using project_window_test::CancelledDialog;
using publish_test::Type;

class MainWindowPublishTest : public project_window_test::ProjectWindowTest {
 protected:
  // Publishes into `folder` through File > Publish and closes the publishing
  // window after `inWindow`.
  void Publish(const QString& folder, const std::function<void(TfrmPublishing&)>& inWindow = {}) {
    FakeUi::Instance().fileAnswers.enqueue(Chosen(folder));
    WhenModal<TfrmPublishing>([inWindow](TfrmPublishing& form) {
      if (inWindow) inWindow(form);
      form.btnClose->click();
    });
    w_->miPublish->trigger();
  }

  QString Setting(const char* section, const char* key) {
    return TIniFile(IniFileName).ReadString(section, key, "(missing)");
  }
};

TEST_F(MainWindowPublishTest, PublishesAfterCommittingThePendingEditsAndShowsTheWindow) {
  NewProject("usa");
  w_->edTitle->setFocus();
  QTest::keyClicks(w_->edTitle, "Pending title");
  ASSERT_TRUE(w_->EditPending);
  const QString dest = testenv::MakeDir("site");
  bool shown = false;
  Publish(dest, [&](TfrmPublishing& form) {
    shown = true;
    EXPECT_EQ(form.PageFile, "project1.htm");
    EXPECT_EQ(form.FlashVars, "datasource=project1.xml");
    EXPECT_EQ(form.PublishFolder, dest + "/");
    EXPECT_EQ(form.SwfWidth, w_->PublishWidth);
    EXPECT_EQ(form.SwfHeight, w_->PublishHeight);
    EXPECT_EQ(form.EmbedTemplateNoJs, FilesDir + "embed_page_nojs.htm");
    form.cbFullPathEmbed->click();
    Type(form.edFullPathEmbed, "  /maps ");
    form.cbFullPathEmbed->click();
  });
  ASSERT_TRUE(shown);
  ASSERT_EQ(FakeUi::Instance().fileRequests.size(), 1);
  EXPECT_EQ(FakeUi::Instance().fileRequests.first().kind, TFileDialogRequest::Folder);
  EXPECT_EQ(FakeUi::Instance().fileRequests.first().title, "Please choose a folder to publish");
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty()) << FakeUi::Instance().MessageTexts().join('|').toStdString();
  EXPECT_FALSE(w_->EditPending);
  EXPECT_TRUE(testenv::ReadBytes(dest + "/olvanta/project1.xml").contains("Pending title"));
  EXPECT_TRUE(QFileInfo::exists(dest + "/project1.htm"));
  EXPECT_EQ(w_->PublishFolder, dest);
  EXPECT_EQ(w_->Preference.PublishPath, dest);
  // The typed address is kept as typed, though the option was left off.
  EXPECT_EQ(w_->FullPathEmbedLink, "  /maps ");
  // The settings file reads values without their outer blanks.
  EXPECT_TRUE(testenv::ReadBytes(IniFileName).contains("FullPathEmbedLink=  /maps "));
  EXPECT_EQ(Setting("Settings", "FullPathEmbedLink"), "/maps");
}

TEST_F(MainWindowPublishTest, FolderQuestionsAndTheDefaultFolder) {
  NewProject("usa");
  const QString first = testenv::MakeDir("first");
  Publish(first);
  EXPECT_EQ(w_->Preference.PublishPath, first);

  // Cancelled folder dialog: nothing happens.
  FakeUi::Instance().Reset();
  FakeUi::Instance().fileAnswers.enqueue(CancelledDialog());
  w_->miPublish->trigger();
  EXPECT_EQ(FakeUi::Instance().fileRequests.first().initialDir, first);
  EXPECT_TRUE(w_->PublishFolder.isEmpty());
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());

  // The same folder again asks; Cancel stops before anything is written.
  FakeUi::Instance().Reset();
  ASSERT_TRUE(testenv::WriteBytes(first + "/project1.htm", "mine"));
  FakeUi::Instance().answers.enqueue(mrCancel);
  FakeUi::Instance().fileAnswers.enqueue(Chosen(first));
  w_->miPublish->trigger();
  ASSERT_EQ(FakeUi::Instance().MessageTexts(),
            QStringList{"The selected folder is not empty.\r\nAll duplicated files will be overwritten. Continue?"});
  EXPECT_TRUE(w_->PublishFolder.isEmpty());
  EXPECT_EQ(testenv::ReadBytes(first + "/project1.htm"), "mine");

  // OK publishes; a never-saved project takes the next free page name.
  FakeUi::Instance().Reset();
  FakeUi::Instance().answers.enqueue(mrOk);
  QString pageFile;
  Publish(first, [&](TfrmPublishing& form) { pageFile = form.PageFile; });
  EXPECT_EQ(pageFile, "project2.htm");

  // Another folder later keeps the first as the default.
  Publish(testenv::MakeDir("second"));
  EXPECT_EQ(w_->Preference.PublishPath, first);
}

// Files that could not be written (here on a full disk) make one message:
// the count and the system's reason, the files in its details. The window
// then lists them beside what was left out, says the map was not published
// completely, and offers no upload.
TEST_F(MainWindowPublishTest, FilesThatCouldNotBeWrittenAreOneMessageAndListedInTheWindow) {
  NewProject("usa");
  for (int k = 0; k < 80; ++k)
    ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + QStringLiteral("files/photo%1.png").arg(k),
                                    QByteArray("\x89PNG\r\n\x1A\n") + QByteArray(128 * 1024, 'p')));
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "files/notes.txt", "n"));
  QStringList seenBeforeWindow;
  QString heading, listed;
  bool uploadOffered = true;
  {
    const TFileSizeLimit full(64 * 1024);
    ASSERT_TRUE(full.Applied());
    Publish(testenv::MakeDir("site"), [&](TfrmPublishing& form) {
      seenBeforeWindow = FakeUi::Instance().MessageTexts();
      heading = form.lblPublished->text();
      listed = form.mmoNotPublished->toPlainText();
      uploadOffered = form.bbUpload->isEnabled();
    });
  }
  ASSERT_EQ(seenBeforeWindow.size(), 1);
  const TShownMessage& box = FakeUi::Instance().messages.first();
  EXPECT_EQ(box.type, TMsgDlgType::mtError);
  static const QRegularExpression summary(
      "^The map was not published completely: (\\d+) of its files could not be written into the published folder "
      "\\(File too large\\)\\. Where an earlier publish left a copy of such a file, the folder keeps it\\. The files "
      "are listed under Details\\.$");
  const QRegularExpressionMatch m = summary.match(box.text);
  ASSERT_TRUE(m.hasMatch()) << box.text.toStdString();
  const int count = m.captured(1).toInt();
  EXPECT_GE(count, 80);
  const QStringList details = box.details.split('\n');
  EXPECT_EQ(details.size(), count);
  for (int k = 0; k < 80; ++k) {
    const QString line = QStringLiteral("olvanta/files/photo%1.png could not be written: File too large").arg(k);
    EXPECT_TRUE(details.contains(line)) << k;
  }
  EXPECT_EQ(heading, "The map was not published completely");
  EXPECT_FALSE(uploadOffered);
  const QStringList lines = listed.split('\n');
  EXPECT_EQ(lines.filter(" could not be written: File too large").size(), count);
  EXPECT_TRUE(lines.contains("files/notes.txt was left out: it is of no kind the map shows"));
}

// What was left out is named in the window, beside the files to upload; a
// publish that wrote every file says it was published and offers the upload.
TEST_F(MainWindowPublishTest, TheWindowNamesWhatWasLeftOut) {
  NewProject("usa");
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "files/run.js", "alert(1)"));
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "files/album/inner.png", "\x89PNG\r\n\x1A\ninner"));
  bool shown = false;
  Publish(testenv::MakeDir("site"), [&](TfrmPublishing& form) {
    shown = true;
    EXPECT_EQ(form.lblPublished->text(), "The map has been published");
    EXPECT_TRUE(form.bbUpload->isEnabled());
    EXPECT_TRUE(form.mmoNotPublished->isVisible());
    EXPECT_EQ(form.mmoNotPublished->toPlainText(),
              "files/album/ was left out: it is a subfolder\n"
              "files/run.js was left out: it is of no kind the map shows");
    EXPECT_FALSE(form.lbPageNameNote->isVisible());
  });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty()) << FakeUi::Instance().MessageTexts().join('|').toStdString();
}

// A project file whose name has a part a web server acts on publishes its
// page under a safe name, which the window uses and names beside the files
// to upload, apart from the heading of what is not in the folder.
TEST_F(MainWindowPublishTest, APageNameAServerActsOnIsNamedInTheWindow) {
  NewProject("usa");
  w_->ProjectFileName = testenv::MakeDir("projects") + "/Europe.var.vuv";
  const QString dest = testenv::MakeDir("site");
  bool shown = false;
  Publish(dest, [&](TfrmPublishing& form) {
    shown = true;
    EXPECT_EQ(form.PageFile, "Europe_var.htm");
    EXPECT_EQ(form.FlashVars, "datasource=Europe_var.xml");
    EXPECT_EQ(form.lblPublished->text(), "The map has been published");
    // The page is in the folder: its note stands apart from the list of
    // what is not, which has nothing to show.
    EXPECT_TRUE(form.lbPageNameNote->isVisible());
    EXPECT_TRUE(form.lbPageNameNote->text().startsWith(
        "The page was published as Europe_var.htm, not Europe.var.htm: a web server may act on a part of the "
        "project's name"))
        << form.lbPageNameNote->text().toStdString();
    EXPECT_FALSE(form.lbNotPublished->isVisible());
    EXPECT_FALSE(form.mmoNotPublished->isVisible());
    EXPECT_EQ(form.mmoNotPublished->toPlainText(), "");
  });
  EXPECT_TRUE(shown);
  EXPECT_TRUE(QFileInfo::exists(dest + "/Europe_var.htm"));
  EXPECT_FALSE(QFileInfo::exists(dest + "/Europe.var.htm"));
}

// A map picture or movie left out (an older project's map picture that is
// really a WebP, a map movie that is a page) leaves the published page
// without a map: the window says the map was not published completely,
// offers no upload and says what to do, though every file was written.
TEST_F(MainWindowPublishTest, AMapLeftOutIsAnIncompletePublish) {
  const struct {
    const char* map;
    QByteArray content;
    const char* line;
  } cases[] = {
      {"custom.png", QByteArray("RIFF\x24\x00\x00\x00WEBPVP8 ", 16) + QByteArray(28, '\x10'),
       "custom.png, the map's picture, was left out: "},
      {"map.swf", "<html><script>alert(1)</script></html>", "map.swf, the map movie, was left out ("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    NewProject("usa");
    w_->MapFileName = QString::fromUtf8(c.map);
    TXmlDocument doc;
    ASSERT_TRUE(doc.Load(w_->ProjectXmlPath));
    doc.Root().attribute("src").set_value(c.map);
    ASSERT_TRUE(doc.Save(w_->ProjectXmlPath));
    ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + c.map, c.content));
    FakeUi::Instance().Reset();
    bool shown = false;
    Publish(testenv::MakeDir("site"), [&](TfrmPublishing& form) {
      shown = true;
      EXPECT_EQ(form.lblPublished->text(), "The map was not published completely");
      EXPECT_FALSE(form.bbUpload->isEnabled());
      EXPECT_TRUE(form.mmoNotPublished->toPlainText().contains(QString::fromUtf8(c.line)))
          << form.mmoNotPublished->toPlainText().toStdString();
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(FakeUi::Instance().messages.isEmpty()) << "every file was written";
  }
}

// A failed publish opens no window, so offers no upload: a work document
// that cannot be loaded, and the work folder, refused before the question
// whether to overwrite.
TEST_F(MainWindowPublishTest, AFailedPublishOpensNoWindow) {
  NewProject("usa");
  const QByteArray work = testenv::ReadBytes(w_->ProjectXmlPath);
  const struct {
    const char* what;
    QString folder;
    QByteArray document;
    const char* message;
    bool refused;  // the folder is refused: it is not kept as the publish folder
  } cases[] = {
      {"a document that cannot be loaded", testenv::MakeDir("site"), "<zariroviz><broken",
       "Can't open xml file\r\nThe map was not published: its project document cannot be read (", false},
      {"the work folder", QDir::cleanPath(WorkDir), work, "The map cannot be published into ", true},
      {"a folder inside the work folder", WorkProjectDir + "files", work, "The map cannot be published into ", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeUi::Instance().Reset();
    ASSERT_TRUE(testenv::WriteBytes(w_->ProjectXmlPath, c.document));
    int missed = 0;
    modalscript::OnModal<TfrmPublishing>([](TfrmPublishing* form) {
      ADD_FAILURE() << "the publishing window opened";
      form->btnClose->click();
    }, &missed);
    FakeUi::Instance().fileAnswers.enqueue(Chosen(c.folder));
    w_->miPublish->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(missed, 1);
    ASSERT_EQ(FakeUi::Instance().messages.size(), 1) << FakeUi::Instance().MessageTexts().join('|').toStdString();
    EXPECT_EQ(FakeUi::Instance().messages.first().type, TMsgDlgType::mtError);
    EXPECT_TRUE(FakeUi::Instance().messages.first().text.startsWith(c.message))
        << FakeUi::Instance().messages.first().text.toStdString();
    EXPECT_EQ(w_->PublishFolder.isEmpty(), c.refused);
    EXPECT_FALSE(QFileInfo::exists(c.folder + "/project1.htm"));
  }
  EXPECT_EQ(testenv::ReadBytes(w_->ProjectXmlPath), work);
}

TEST_F(MainWindowPublishTest, FtpSettingsCommandKeepsThePasswordOutOfTheFile) {
  MemorySecretStore& store = publish_test::Secrets();
  WhenModal<TfrmFtpSetting>([](TfrmFtpSetting& dialog) {
    Type(dialog.edFtpHost, "ftp.example.com");
    Type(dialog.edLogin, "maps");
    Type(dialog.medPasswd, "pw-9Zk2");
    Type(dialog.edDefHostDir, "/htdocs");
    dialog.rbTransferModePassive->setChecked(true);
    dialog.cbRememberPassword->setChecked(true);
    dialog.btnOk->click();
  });
  w_->miFTPSet->trigger();
  EXPECT_EQ(w_->DefFtpHost, "ftp.example.com");
  EXPECT_EQ(w_->DefFtpUser, "maps");
  EXPECT_EQ(w_->DefFtpPass, "pw-9Zk2");
  EXPECT_EQ(w_->DefFtpDir, "/htdocs");
  EXPECT_EQ(w_->DefFtpTransferMode, "passive");
  EXPECT_EQ(Setting("Settings", "defFtpHost"), "ftp.example.com");
  EXPECT_EQ(Setting("Settings", "defFtpTransferMode"), "passive");
  EXPECT_EQ(Setting("Settings", "defFtpPass"), "(missing)");
  EXPECT_FALSE(testenv::ReadBytes(IniFileName).contains("pw-9Zk2"));
  EXPECT_EQ(store.Lookup({"ftp.example.com", 21, "maps"}), QString("pw-9Zk2"));

  // The panel's button (usable once a project is open) runs the same
  // command; Cancel changes nothing.
  NewProject("usa");
  bool shown = false;
  WhenModal<TfrmFtpSetting>([&shown](TfrmFtpSetting& dialog) {
    shown = true;
    EXPECT_EQ(dialog.edFtpHost->text(), "ftp.example.com");
    Type(dialog.edFtpHost, "other");
    dialog.btnCancel->click();
  });
  w_->bbFtpSetting->click();
  EXPECT_TRUE(shown);
  EXPECT_EQ(w_->DefFtpHost, "ftp.example.com");
}

}  // namespace
