// The main window's publish command and FTP settings command, from the menu
// to the publishing window and the settings file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "core/base/IniFile.h"
#include "core/base/uGlobal.h"
#include "mainwindow/ProjectWindowTestSupport.h"
#include "publish/PublishTestSupport.h"
#include "publish/fPublishing.h"
#include "publish/uFtpSetting.h"
#include "support/FakeUi.h"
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

TEST_F(MainWindowPublishTest, UncopiedFilesAreListedBeforeThePublishingWindow) {
  NewProject("usa");
  ASSERT_TRUE(QFile::remove(WorkProjectDir + w_->MapFileName));
  QStringList seenBeforeWindow;
  Publish(testenv::MakeDir("site"), [&](TfrmPublishing&) { seenBeforeWindow = FakeUi::Instance().MessageTexts(); });
  ASSERT_EQ(seenBeforeWindow.size(), 1);
  EXPECT_EQ(seenBeforeWindow.first(),
            "These files could not be copied into the published folder:\r\nolvanta/" + w_->MapFileName);
  EXPECT_EQ(FakeUi::Instance().messages.first().type, TMsgDlgType::mtWarning);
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
