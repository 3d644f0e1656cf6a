// The FTP settings dialog: what it shows, what OK accepts, the connection
// test against a real server, and where the password goes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDirIterator>
#include <QGroupBox>
#include <QHostAddress>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>

#include "core/base/IniFile.h"
#include "core/base/uGlobal.h"
#include "publish/PublishTestSupport.h"
#include "publish/uFtpSetting.h"
#include "support/FakeUi.h"
#include "support/ModalScript.h"
#include "support/TestEnv.h"

namespace {

using publish_test::Secrets;
using publish_test::ServerAccount;
using publish_test::Type;

// GoogleTest builds a new fixture for each test, so `form` starts unshown every time and is
// constructed before SetUp runs. SetUp clears the recorded messages and attaches the secret store;
// tests then set fields, show the dialog and read its widgets. Tests that need several dialogs, or
// one with other fields, build their own and must attach a store themselves.
class FtpSettingDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    FakeUi::Instance().Reset();
    form.Secrets = &Secrets();
  }

  // Fills the edits as a user would and presses OK; true when it closed with OK.
  bool Accept(const QString& host, const QString& port) {
    // A test may already have shown the form and typed into other edits; showing it again while
    // visible must not refill them, as OkStoresTheEditsAndTheMode relies on.
    form.show();
    Type(form.edFtpHost, host);
    Type(form.edFtpPort, port);
    form.btnOk->click();
    // Both conditions matter: a refused OK leaves the dialog open, while Esc closes it with
    // mrCancel.
    return form.result() == mrOk && !form.isVisible();
  }

  TfrmFtpSetting form;
};

TEST_F(FtpSettingDialogTest, ShowsTheFieldsAndTheTransferMode) {
  struct Case {
    const char* mode;
    bool active;
  };
  // Only the exact text "active" selects the active button. The empty mode and "Active" with a
  // capital both fall to passive, so the match is case-sensitive.
  for (const Case& c : {Case{"active", true}, Case{"passive", false}, Case{"", false}, Case{"Active", false}}) {
    SCOPED_TRACE(c.mode);
    TfrmFtpSetting dialog;
    dialog.Secrets = form.Secrets;
    dialog.FtpHost = "ftp.example.com";
    dialog.FtpUser = "maps";
    dialog.FtpPass = "pw";
    dialog.FtpDir = "/public_html";
    // The port is text, not a number: the leading zeros must reach the edit, so "0021" may not
    // become "21".
    dialog.FtpPort = "0021";
    dialog.FtpTransferMode = c.mode;
    // A leftover result from before must be gone once the dialog shows, which the empty-text check
    // below proves.
    dialog.lbTestResult->setText("old");
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Ftp Setting");
    EXPECT_EQ(dialog.size(), QSize(495, 449));
    EXPECT_EQ(dialog.edFtpHost->text(), "ftp.example.com");
    EXPECT_EQ(dialog.edLogin->text(), "maps");
    EXPECT_EQ(dialog.medPasswd->text(), "pw");
    EXPECT_EQ(dialog.medPasswd->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.edDefHostDir->text(), "/public_html");
    EXPECT_EQ(dialog.edFtpPort->text(), "0021");
    EXPECT_EQ(dialog.rbTransferModeActive->isChecked(), c.active);
    EXPECT_EQ(dialog.rbTransferModePassive->isChecked(), !c.active);
    EXPECT_TRUE(dialog.lbTestResult->text().isEmpty());
    EXPECT_FALSE(dialog.lbDetectHostDirectory->isVisible());
  }
}

TEST_F(FtpSettingDialogTest, OkRefusesBadHostsAndPorts) {
  struct Case {
    const char* host;
    const char* port;
    const char* message;  // empty: accepted
  };
  // The address prefix is refused in upper case and in the middle of the host as well as at its
  // start. The ports sit on the edges of the range: 0 and 65536 are just outside, 65535 is the
  // last one allowed, and text that is no number gets a message of its own.
  const Case cases[] = {
      {"FTP://ftp.example.com", "21", "Please do not fill in any http:// or ftp:// in Ftp Host"},
      {"www.example.com/http://x", "21", "Please do not fill in any http:// or ftp:// in Ftp Host"},
      {"ftp.example.com", "0", "The ftp port should be a number in between 1 - 65535"},
      {"ftp.example.com", "65536", "The ftp port should be a number in between 1 - 65535"},
      {"ftp.example.com", "abc", "This is not a valid ftp port number"},
      {"ftp.example.com", "65535", ""},
      {"ftp.example.com", "0021", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.host) + " " + c.port);
    // Messages pile up across rows, and each refused row expects a list of exactly one.
    FakeUi::Instance().Reset();
    TfrmFtpSetting dialog;
    dialog.Secrets = form.Secrets;
    dialog.show();
    Type(dialog.edFtpHost, c.host);
    Type(dialog.edFtpPort, c.port);
    dialog.btnOk->click();
    if (*c.message) {
      EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{c.message});
      EXPECT_EQ(FakeUi::Instance().messages.first().type, TMsgDlgType::mtInformation);
      EXPECT_TRUE(dialog.isVisible());
      // A refusal keeps what was typed, so the user can correct it in place.
      EXPECT_EQ(dialog.edFtpHost->text(), c.host);
    } else {
      EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
      EXPECT_FALSE(dialog.isVisible());
      EXPECT_EQ(dialog.result(), mrOk);
      // The accepted port is stored as typed: "0021" passes the range check as 21 but stays
      // "0021".
      EXPECT_EQ(dialog.FtpPort, c.port);
    }
  }
}

TEST_F(FtpSettingDialogTest, OkStoresTheEditsAndTheMode) {
  // An unknown mode shows as passive, and OK writes the mode of the checked button, so "other"
  // comes back as "passive" without the user touching the buttons.
  form.FtpTransferMode = "other";
  form.show();
  Type(form.edLogin, "user");
  Type(form.medPasswd, "pass word");
  Type(form.edDefHostDir, "htdocs");
  ASSERT_TRUE(Accept("ftp.example.com", "2121"));
  EXPECT_EQ(form.FtpHost, "ftp.example.com");
  EXPECT_EQ(form.FtpUser, "user");
  EXPECT_EQ(form.FtpPass, "pass word");
  EXPECT_EQ(form.FtpDir, "htdocs");
  EXPECT_EQ(form.FtpPort, "2121");
  EXPECT_EQ(form.FtpTransferMode, "passive");
}

TEST_F(FtpSettingDialogTest, CancelAndEscChangeNothing) {
  form.FtpHost = "kept";
  form.show();
  // The typed host lives only in the edit until OK copies it, so closing with Esc leaves the field
  // at "kept".
  Type(form.edFtpHost, "typed");
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(form.result(), mrCancel);
  EXPECT_EQ(form.FtpHost, "kept");
}

TEST_F(FtpSettingDialogTest, ConnectionTestReportsInTheResultGroup) {
  TFtpTestServer server;
  ASSERT_GT(server.Port(), 0);
  form.SetDefaults(ServerAccount(server));
  // The folder must be empty before the dialog shows, since the test below expects the login
  // folder to fill an empty edit.
  form.FtpDir.clear();
  form.show();
  form.bbTestConnection->click();
  EXPECT_EQ(form.lbTestResult->text(), "Connected to your server successfully!");
  // The login folder fills the empty folder edit, not the field.
  EXPECT_EQ(form.edDefHostDir->text(), "/");
  EXPECT_TRUE(form.lbDetectHostDirectory->isVisible());
  EXPECT_EQ(form.FtpDir, "");

  Type(form.medPasswd, "wrong");
  form.bbTestConnection->click();
  // The note about the detected folder belongs to the last test only: it appears after a success
  // and goes away again after a failure.
  EXPECT_FALSE(form.lbDetectHostDirectory->isVisible());
  EXPECT_TRUE(form.lbTestResult->text().contains("530 Authentication failed")) << form.lbTestResult->text().toStdString();
  // A failed login is reported in the result label alone, without a message box.
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());

  // Port abc: the test tries port 21; OK still refuses it.
  Type(form.edFtpPort, "abc");
  form.bbTestConnection->click();
  // What comes back depends on what, if anything, listens at port 21 of the machine, so only a
  // non-empty text other than success is required.
  EXPECT_FALSE(form.lbTestResult->text().isEmpty());
  EXPECT_NE(form.lbTestResult->text(), "Connected to your server successfully!");
  // The two events come from the first two clicks; the third went to port 21 and never reached
  // this server.
  EXPECT_EQ(server.Events("connect").size(), 2);
  form.btnOk->click();
  // A list of one also shows that the connection test with port "abc" raised no box itself.
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{"This is not a valid ftp port number"});

  Type(form.edFtpHost, "ftp://127.0.0.1");
  // The port message from OK is still recorded and would otherwise be counted with the next one.
  FakeUi::Instance().Reset();
  form.bbTestConnection->click();
  // Unlike a failed connection, a host with a prefix is refused in a message box, by the test
  // button just as by OK.
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{"Please do not fill in any http:// or ftp:// in Ftp Host"});
}

// The result of the connection test shows whole: its box is as tall as the
// text needs at the box's width (whatever the font makes of it), the window
// grows with it and nothing else gives room; a short result gives the box
// and the window back the size they were made with. First the failure to
// connect to a port where nothing listens, then results by hand.
TEST_F(FtpSettingDialogTest, TheWholeTestResultShowsInItsBox) {
  // Listening on port 0 lets the system pick a free port. The number has to be read before
  // close(), after which nothing listens there and a connection is refused.
  QTcpServer closed;
  ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
  const quint16 port = closed.serverPort();
  closed.close();
  TFtpDefaults account;
  account.DefFtpHost = "127.0.0.1";
  account.DefFtpPort = QString::number(port);
  account.DefFtpUser = "maps";
  form.SetDefaults(account);
  form.show();
  // Taken before any result is shown, as the height the settings group must keep while the result
  // box grows.
  const int settingsHeight = form.gbDefaultSettings->height();
  const auto expectWhole = [&](const QString& text) {
    const QLabel* label = form.lbTestResult;
    EXPECT_EQ(label->text(), text);
    EXPECT_TRUE(label->wordWrap());
    EXPECT_TRUE(label->isVisibleTo(&form));
    // The checks run outward: the label is tall enough for its wrapped text, it ends inside its
    // box, the box ends above the OK button, and the button ends inside the window. A text cut off
    // at any level fails one of them.
    EXPECT_GE(label->height(), label->heightForWidth(label->width()));
    EXPECT_LE(label->geometry().bottom(), form.gbTestResult->contentsRect().bottom());
    EXPECT_LE(form.gbTestResult->geometry().bottom(), form.btnOk->geometry().top());
    EXPECT_LE(form.btnOk->geometry().bottom(), form.height());
    EXPECT_EQ(form.gbDefaultSettings->height(), settingsHeight);
    EXPECT_EQ(form.width(), 495);
  };
  {
    SCOPED_TRACE("no server at the port");
    form.bbTestConnection->click();
    const QString failure = form.lbTestResult->text();
    EXPECT_TRUE(failure.startsWith("Failed to connect to 127.0.0.1 port " + QString::number(port)))
        << failure.toStdString();
    // Only the start and the end of the failure are fixed; the whole text, as found, then goes
    // through the layout check.
    EXPECT_TRUE(failure.endsWith("Couldn't connect to server")) << failure.toStdString();
    expectWhole(failure);
  }
  const QString reply = "530 This server is for the maps of the customers of the hosting company only; log in "
                        "with the user name and the password of your contract, or ask for them at the desk.";
  // The rows run in order on the same dialog: a long reply, three replies on separate lines, then
  // a short one. The short row must stay last, because the size checks after the loop prove that
  // the box shrinks back from its tallest.
  const struct {
    const char* what;
    QString text;
  } cases[] = {
      {"a long reply", "Access denied: login denied (" + reply + ")"},
      {"a reply of many lines", "Access denied: login denied (" + reply + "\n" + reply + "\n" + reply + ")"},
      {"one short line", "Connected to your server successfully!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    form.ShowTestResult(c.text);
    expectWhole(c.text);
  }
  // The last, short one: as made.
  EXPECT_EQ(form.size(), QSize(495, 449));
  EXPECT_EQ(form.gbTestResult->height(), 64);
}

TEST_F(FtpSettingDialogTest, RememberPasswordNeedsAKeyring) {
  // This is the store the fixture's form already points to, so switching it off here is what the
  // form sees when it shows.
  MemorySecretStore& store = Secrets();
  store.available = false;
  form.show();
  EXPECT_FALSE(form.cbRememberPassword->isEnabled());
  EXPECT_TRUE(form.lbRememberPasswordNote->isVisible());
  form.hide();

  store.available = true;
  TFtpDefaults ftp;
  ftp.DefFtpHost = "ftp.example.com";
  ftp.DefFtpUser = "maps";
  // Entries are keyed by host, port and user. The record sets no port, yet the dialog must find
  // the entry kept under 21.
  ASSERT_TRUE(store.Store({"ftp.example.com", 21, "maps"}, "kept pw"));
  TfrmFtpSetting dialog;
  dialog.Secrets = &store;
  dialog.SetDefaults(ftp);
  dialog.show();
  EXPECT_TRUE(dialog.cbRememberPassword->isEnabled());
  EXPECT_FALSE(dialog.lbRememberPasswordNote->isVisible());
  EXPECT_TRUE(dialog.cbRememberPassword->isChecked());
  // The record holds no password, so this text can only have come from the store.
  EXPECT_EQ(dialog.medPasswd->text(), "kept pw");
}

// Files below `folder` that hold `secret`.
QStringList FilesHolding(const QString& folder, const QByteArray& secret) {
  QStringList found;
  // Hidden and system files are included, so a password written to a dot file is found too.
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (testenv::ReadBytes(path).contains(secret)) found << path;
  }
  return found;
}

TEST_F(FtpSettingDialogTest, PasswordGoesToTheKeyringOrNowhere) {
  MemorySecretStore& store = Secrets();
  TIniFile ini(IniFileName);
  const QString password = "s3cret-7Hq";
  // The order matters: the first round leaves the password in the store, so the second also proves
  // that OK with the box cleared removes the kept entry.
  for (const bool remember : {true, false}) {
    SCOPED_TRACE(remember);
    TFtpDefaults ftp;
    // The script has to be set up before EditFtpSettings, which does not return until the dialog
    // it opens is closed.
    modalscript::WhenModal<TfrmFtpSetting>([&](TfrmFtpSetting& dialog) {
      Type(dialog.edFtpHost, "ftp.example.com");
      Type(dialog.edLogin, "maps");
      Type(dialog.medPasswd, password);
      dialog.cbRememberPassword->setChecked(remember);
      dialog.btnOk->click();
    });
    ASSERT_TRUE(EditFtpSettings(nullptr, ftp, ini, store));
    // The record gets the password in both rounds; the check box decides only whether the store
    // keeps it.
    EXPECT_EQ(ftp.DefFtpPass, password);
    EXPECT_EQ(ini.ReadString("Settings", "defFtpHost", ""), "ftp.example.com");
    EXPECT_EQ(ini.ReadString("Settings", "defFtpUser", ""), "maps");
    EXPECT_FALSE(ini.ValueExists("Settings", "defFtpPass"));
    EXPECT_EQ(store.Lookup({"ftp.example.com", 21, "maps"}), remember ? std::optional<QString>(password) : std::nullopt);
    // Not in the settings file, the program folder or the per-user folders.
    EXPECT_EQ(FilesHolding(testenv::Root(), password.toUtf8()), QStringList());
    EXPECT_EQ(FilesHolding(AppDir, password.toUtf8()), QStringList());
  }

  // Cancel leaves the record, the file and the store alone.
  TFtpDefaults ftp;
  ftp.DefFtpHost = "untouched";
  modalscript::WhenModal<TfrmFtpSetting>([](TfrmFtpSetting& dialog) { dialog.btnCancel->click(); });
  EXPECT_FALSE(EditFtpSettings(nullptr, ftp, ini, store));
  EXPECT_EQ(ftp.DefFtpHost, "untouched");
  // The host written by the rounds above is still there, so Cancel did not save "untouched"
  // either.
  EXPECT_EQ(ini.ReadString("Settings", "defFtpHost", ""), "ftp.example.com");
}

}  // namespace
