/*
 * Lets the user edit the default FTP settings, test them against the server and choose whether the
 * password is remembered. EditFtpSettings copies the record into the dialog's string fields,
 * TntFormShow puts those into the widgets, and OK checks the widgets and copies them back. After
 * OK the record is written to the ini file and the password goes to the secret store. The
 * connection test works straight from the widgets, so it neither needs nor changes the stored
 * fields.
 */
#include "publish/uFtpSetting.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

#include "core/base/IniFile.h"
#include "core/base/UiSeam.h"
#include "core/localization/Trans.h"
#include "core/publish/FtpChecks.h"
#include "core/publish/FtpPassword.h"
#include "core/publish/FtpTexts.h"
#include "platform/base/FtpClient.h"
#include "platform/base/SecretStore.h"
#include "platform/ui/Named.h"

namespace {

// The window's size, and the result box's height, as they are made.
constexpr int kWidth = 495;
constexpr int kHeight = 449;
constexpr int kTestResultHeight = 64;

// Makes the small grey hint lines that stand under the input fields.
QLabel* Note(QWidget* parent, const char* name, const QString& text) {
  auto* label = Named(new QLabel(text, parent), name);
  label->setWordWrap(true);
  QPalette grey = label->palette();
  grey.setColor(QPalette::WindowText, QColor(0x55, 0x55, 0x55));
  label->setPalette(grey);
  QFont small = label->font();
  // Sizes are handled as fractions because the result is seldom whole: a 10-point font becomes
  // 8.5.
  small.setPointSizeF(small.pointSizeF() * 0.85);
  label->setFont(small);
  return label;
}

}  // namespace

TfrmFtpSetting::TfrmFtpSetting(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmFtpSetting"));
  setWindowTitle(QStringLiteral("Ftp Setting"));

  gbDefaultSettings = Named(new QGroupBox(QStringLiteral("Default FTP Settings"), this), "gbDefaultSettings");
  lbFtpHost = Named(new QLabel(QStringLiteral("FTP Host"), gbDefaultSettings), "lbFtpHost");
  lbFtpHost->setToolTip(QStringLiteral("These settings are given by your hosting company, e.g. ftp.yourdomain.com"));
  edFtpHost = Named(new QLineEdit(gbDefaultSettings), "edFtpHost");
  lbFtpHostHint = Note(gbDefaultSettings, "lbFtpHostHint",
                       QStringLiteral("(e.g. ftp.yourdomain.com or www.yourdomain.com, "
                                      "\"http://\" or \"ftp://\" is not required)"));
  lbDefHostDir = Named(new QLabel(QStringLiteral("Default Host Directory"), gbDefaultSettings), "lbDefHostDir");
  lbDefHostDir->setToolTip(QStringLiteral("e.g. htdoc, www"));
  edDefHostDir = Named(new QLineEdit(gbDefaultSettings), "edDefHostDir");
  lbDetectHostDirectory = Named(new QLabel(QStringLiteral("(Auto Detected)"), gbDefaultSettings), "lbDetectHostDirectory");
  lbDetectHostDirectory->setVisible(false);
  lbDefHostDirNote = Note(gbDefaultSettings, "lbDefHostDirNote",
                          QStringLiteral("This is to set the initial directory when login, e.g /htdocs , /public_html, "
                                         "if you are not familiar with it, just leave this blank"));
  lbLogin = Named(new QLabel(QStringLiteral("Login"), gbDefaultSettings), "lbLogin");
  edLogin = Named(new QLineEdit(gbDefaultSettings), "edLogin");
  lbPassword = Named(new QLabel(QStringLiteral("Password"), gbDefaultSettings), "lbPassword");
  medPasswd = Named(new QLineEdit(gbDefaultSettings), "medPasswd");
  medPasswd->setEchoMode(QLineEdit::Password);
  // The property takes a character by its Unicode number; 42 is the asterisk.
  medPasswd->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
  cbRememberPassword = Named(new QCheckBox(QStringLiteral("Remember password"), gbDefaultSettings), "cbRememberPassword");
  lbRememberPasswordNote = Note(gbDefaultSettings, "lbRememberPasswordNote",
                                QStringLiteral("No desktop keyring is available: the password is kept only until "
                                               "the program closes."));
  // TntFormShow decides whether this note shows, once it knows if the secret store is available.
  lbRememberPasswordNote->setVisible(false);
  lbFtpPort = Named(new QLabel(QStringLiteral("FTP Port"), gbDefaultSettings), "lbFtpPort");
  edFtpPort = Named(new QLineEdit(gbDefaultSettings), "edFtpPort");
  lbFtpPortHint = Note(gbDefaultSettings, "lbFtpPortHint", QStringLiteral("(Default ftp port 21)"));
  lbTransferMode = Named(new QLabel(QStringLiteral("Transfer Mode"), gbDefaultSettings), "lbTransferMode");
  rbTransferModeActive = Named(new QRadioButton(QStringLiteral("Active"), gbDefaultSettings), "rbTransferModeActive");
  // Both radio buttons have the same parent, so Qt keeps them exclusive: checking one clears the
  // other, and reading one is enough to know the mode.
  rbTransferModeActive->setChecked(true);
  rbTransferModePassive = Named(new QRadioButton(QStringLiteral("Passive"), gbDefaultSettings), "rbTransferModePassive");
  lbTransferModeNote = Note(gbDefaultSettings, "lbTransferModeNote",
                            QStringLiteral("If ftp information is correct, but still fail in connection, try to "
                                           "select different transfer mode (active or passive)."));
  bbTestConnection = Named(new QPushButton(QStringLiteral("Test Connection"), gbDefaultSettings), "bbTestConnection");
  gbTestResult = Named(new QGroupBox(QStringLiteral("Test Connection Result"), this), "gbTestResult");
  lbTestResult = Named(new QLabel(gbTestResult), "lbTestResult");
  lbTestResult->setWordWrap(true);
  // It shows the server's replies: never read as markup.
  lbTestResult->setTextFormat(Qt::PlainText);
  // Lets the user select and copy a server reply.
  lbTestResult->setTextInteractionFlags(Qt::TextSelectableByMouse);
  btnOk = Named(new QPushButton(QStringLiteral("OK"), this), "btnOk");
  btnOk->setDefault(true);
  btnCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "btnCancel");

  auto* grid = new QGridLayout(gbDefaultSettings);
  grid->setColumnStretch(1, 1);
  grid->setVerticalSpacing(3);
  grid->setContentsMargins(8, 4, 8, 4);
  // The counter moves on with the last item of a grid row, so a label and its field share a
  // number. The host label and field take row 0, and the hint below them takes row 1.
  int row = 0;
  grid->addWidget(lbFtpHost, row, 0);
  grid->addWidget(edFtpHost, row++, 1);
  grid->addWidget(lbFtpHostHint, row++, 1);
  auto* dirRow = new QHBoxLayout;
  dirRow->addWidget(edDefHostDir, 1);
  dirRow->addWidget(lbDetectHostDirectory);
  grid->addWidget(lbDefHostDir, row, 0);
  grid->addLayout(dirRow, row++, 1);
  grid->addWidget(lbDefHostDirNote, row++, 1);
  grid->addWidget(lbLogin, row, 0);
  grid->addWidget(edLogin, row++, 1);
  grid->addWidget(lbPassword, row, 0);
  grid->addWidget(medPasswd, row++, 1);
  grid->addWidget(cbRememberPassword, row++, 1);
  grid->addWidget(lbRememberPasswordNote, row++, 1);
  auto* portRow = new QHBoxLayout;
  portRow->addWidget(edFtpPort);
  portRow->addWidget(lbFtpPortHint, 1);
  grid->addWidget(lbFtpPort, row, 0);
  grid->addLayout(portRow, row++, 1);
  auto* modeRow = new QHBoxLayout;
  modeRow->addWidget(rbTransferModeActive);
  modeRow->addWidget(rbTransferModePassive);
  modeRow->addStretch(1);
  grid->addWidget(lbTransferMode, row, 0);
  grid->addLayout(modeRow, row++, 1);
  grid->addWidget(lbTransferModeNote, row++, 1);
  grid->addWidget(bbTestConnection, row++, 1, Qt::AlignRight);
  auto* resultLayout = new QVBoxLayout(gbTestResult);
  resultLayout->addWidget(lbTestResult);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOk);
  buttons->addWidget(btnCancel);
  gbTestResult->setFixedHeight(kTestResultHeight);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 6, 8, 8);
  layout->setSpacing(4);
  layout->addWidget(gbDefaultSettings, 1);
  layout->addWidget(gbTestResult);
  layout->addLayout(buttons);
  setFixedSize(kWidth, kHeight);

  connect(btnOk, &QPushButton::clicked, this, &TfrmFtpSetting::btnOkClick);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmFtpSetting::btnCancelClick);
  connect(bbTestConnection, &QPushButton::clicked, this, &TfrmFtpSetting::bbTestConnectionClick);
}

namespace {

// The dialog's fields and the record's, in their order.
using TFtpField = std::pair<QString TfrmFtpSetting::*, QString TFtpDefaults::*>;
// Defaults and SetDefaults both walk this table, so a new string setting needs one line here to
// travel both ways. RememberPassword is not part of the record and is passed on separately.
const std::array<TFtpField, 6> kFtpFields = {{
    {&TfrmFtpSetting::FtpHost, &TFtpDefaults::DefFtpHost},
    {&TfrmFtpSetting::FtpUser, &TFtpDefaults::DefFtpUser},
    {&TfrmFtpSetting::FtpPass, &TFtpDefaults::DefFtpPass},
    {&TfrmFtpSetting::FtpDir, &TFtpDefaults::DefFtpDir},
    {&TfrmFtpSetting::FtpPort, &TFtpDefaults::DefFtpPort},
    {&TfrmFtpSetting::FtpTransferMode, &TFtpDefaults::DefFtpTransferMode},
}};

}  // namespace

// Builds the record from the dialog's fields, not from the widgets, so text typed but not yet
// confirmed with OK is not in it.
TFtpDefaults TfrmFtpSetting::Defaults() const {
  TFtpDefaults ftp;
  for (const auto& [own, record] : kFtpFields) ftp.*record = this->*own;
  return ftp;
}

void TfrmFtpSetting::SetDefaults(const TFtpDefaults& ftp) {
  for (const auto& [own, record] : kFtpFields) this->*own = ftp.*record;
}

void TfrmFtpSetting::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // TntFormShow reloads the widgets from the fields. Running it when the window system merely
  // restores the window would throw away what the user has typed.
  if (!event->spontaneous()) TntFormShow();
}

// Loads the fields into the widgets, so SetDefaults has to come before the dialog is shown. A
// transfer mode other than exactly "active", an empty one included, selects Passive, even though
// the constructor checks Active.
void TfrmFtpSetting::TntFormShow() {
  TranslateForm(this, QStringLiteral("Application."));
  edFtpHost->setText(FtpHost);
  edLogin->setText(FtpUser);
  medPasswd->setText(FtpPass);
  edDefHostDir->setText(FtpDir);
  edFtpPort->setText(FtpPort);
  (FtpTransferMode == QLatin1String("active") ? rbTransferModeActive : rbTransferModePassive)->setChecked(true);
  // Clears a result from an earlier show and brings the box back to its starting height.
  ShowTestResult(QString());

  // A caller can supply its own store through Secrets, which must then outlive the dialog's use of
  // it; with a null pointer the one from SecretStore() is used.
  TSecretStore& store = Secrets ? *Secrets : SecretStore();
  const bool available = store.Available();
  cbRememberPassword->setEnabled(available);
  lbRememberPasswordNote->setVisible(!available);
  // The store is asked about a kept password only when it is available. The lookup uses the record
  // as it was loaded.
  const bool kept = available && IsFtpPasswordKept(store, Defaults());
  cbRememberPassword->setChecked(kept);
  // A password already in the record wins over the kept one. The kept one goes into the widget and
  // reaches FtpPass when OK is pressed.
  if (kept && FtpPass.isEmpty()) medPasswd->setText(FtpPassword(store, Defaults()));
}

// Shared by OK and the connection test. An empty problem text means the host is fine; otherwise
// the text is shown and the caller must stop.
bool TfrmFtpSetting::CheckHost() {
  const QString problem = FtpHostProblem(edFtpHost->text());
  if (problem.isEmpty()) return true;
  ShowInfo(problem);
  return false;
}

// Both checks come before the first field is assigned, so a refused host or port leaves the fields
// as they were and the dialog open.
void TfrmFtpSetting::btnOkClick() {
  if (!CheckHost()) return;
  const TPortCheck port = CheckFtpPort(edFtpPort->text());
  if (port != TPortCheck::Ok) {
    ShowInfo(FtpPortProblem(port));
    return;
  }
  FtpHost = edFtpHost->text();
  FtpUser = edLogin->text();
  FtpPass = medPasswd->text();
  FtpDir = edDefHostDir->text();
  FtpPort = edFtpPort->text();
  // The mode is kept as one of two words, and TntFormShow compares with exactly "active" when it
  // loads it again.
  FtpTransferMode = rbTransferModeActive->isChecked() ? QStringLiteral("active") : QStringLiteral("passive");
  // Without an available store the box is disabled, and that counts as not remembering.
  RememberPassword = cbRememberPassword->isEnabled() && cbRememberPassword->isChecked();
  // EditFtpSettings compares the result of exec() with mrOk, so this value is what lets the
  // changes be saved.
  done(mrOk);
}

void TfrmFtpSetting::btnCancelClick() { done(mrCancel); }

// Escape and the window's close button arrive here through QDialog, so they end with mrCancel just
// as the Cancel button does. btnCancelClick calls done() and not reject(), which keeps the two
// from calling each other.
void TfrmFtpSetting::reject() { btnCancelClick(); }

// Tries to log in with what is typed now, before anything is confirmed. The host gets the same
// check as for OK, while the port goes through TestPortFromText instead of CheckFtpPort.
void TfrmFtpSetting::bbTestConnectionClick() {
  if (!CheckHost()) return;
  // The previous result and the detection mark are cleared first, so they cannot be taken for the
  // outcome of this attempt.
  ShowTestResult(QString());
  lbDetectHostDirectory->setVisible(false);
  TFtpLogin login;
  login.Host = edFtpHost->text();
  login.Port = TestPortFromText(edFtpPort->text());
  login.User = edLogin->text();
  login.Password = medPasswd->text();
  login.Passive = rbTransferModePassive->isChecked();
  // The connection attempt holds up the window until it returns. Override cursors are stacked, so
  // this call needs its restore, which stands before the failure branch to cover both outcomes.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  TFtpClient client;
  client.SetTexts(FtpClientTexts());
  const bool connected = client.Connect(login);
  QApplication::restoreOverrideCursor();
  if (!connected) {
    ShowTestResult(client.ErrorText());
    return;
  }
  // The login directory fills an empty field only. If the field is blank and the server starts in
  // "/public_html", that is filled in and marked as detected; a typed "www" stays.
  if (edDefHostDir->text().isEmpty()) {
    edDefHostDir->setText(client.LoginDir());
    lbDetectHostDirectory->setVisible(true);
  }
  ShowTestResult(QStringLiteral("Connected to your server successfully!"));
}

// Shows the text and fits the result box and the window to it. An empty text clears the box.
void TfrmFtpSetting::ShowTestResult(const QString& text) {
  lbTestResult->setText(text);
  // The box's width is the window's, which is fixed; its height is what the
  // text needs at that width (a connection failure takes two lines, a
  // server's reply more), never less than it was made.
  layout()->activate();
  // The layout has just been activated so that the box has its real width; the height of wrapped
  // text depends on it.
  const int needed = gbTestResult->layout()->totalHeightForWidth(gbTestResult->width());
  const int height = std::max(kTestResultHeight, needed);
  gbTestResult->setFixedHeight(height);
  // The window grows by what the box gained, so the settings above keep their height. If 90 is
  // needed, the box is 90 high and the window 449 + 90 - 64 = 475; if 50 is needed, they stay at
  // 64 and 449.
  setFixedSize(kWidth, kHeight + height - kTestResultHeight);
}

// Runs the dialog for one edit and saves the outcome. It returns true after OK; on cancel it
// returns before the writes below, and `ftp` keeps its values.
bool EditFtpSettings(QWidget* parent, TFtpDefaults& ftp, TIniFile& ini, TSecretStore& store) {
  TfrmFtpSetting form(parent);
  form.Secrets = &store;
  form.SetDefaults(ftp);
  if (form.exec() != mrOk) return false;
  // The caller's record is updated first because both calls below work from it. RememberPassword
  // is set by OK, so it is read after exec() has returned.
  ftp = form.Defaults();
  WriteFtpDefaults(ini, ftp);
  KeepFtpPassword(store, ftp, form.RememberPassword);
  return true;
}
