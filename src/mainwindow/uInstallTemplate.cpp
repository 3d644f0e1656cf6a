/*
 * Runs the wizard that installs a template package. bbInstallClick obtains a package file through
 * DownloadPackage or StagePackageFile, according to the radio button, and hands it to
 * InstallTemplatePackage; messages go to lbDownloadStatus. The download runs inside the click
 * handler and keeps the window responsive by processing events, so Cancel and closing only set
 * flags, which the progress callback and the code after the download read. SetInputEnabled keeps
 * other actions out meanwhile.
 */
#include "mainwindow/uInstallTemplate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/base/UiSeam.h"
#include "core/base/uGlobal.h"
#include "core/install/PackageDownload.h"
#include "core/install/PackageInstall.h"
#include "core/localization/Trans.h"
#include "platform/ui/Named.h"

namespace {

// Collects the texts for the install step. It is called for each install, so the texts are the
// ones loaded at that moment.
TPackageInstallTexts InstallTexts() {
  TPackageInstallTexts texts;
  texts.CannotOpenXml = TransMessages[3];
  texts.MapsAndModulesExist = TransMessages[10];
  texts.MapsExist = TransMessages[11];
  texts.ModulesExist = TransMessages[12];
  texts.Installed = TransMessages[13];
  texts.NotInstalled = PackageNotInstalledText();
  texts.Unreadable = LocalText(TMsg::PackageUnreadable);
  texts.NothingToInstall = LocalText(TMsg::PackageEmpty);
  return texts;
}

}  // namespace

TfrmInstallTemplate::TfrmInstallTemplate(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmInstallTemplate"));
  setWindowTitle(QStringLiteral("Install Map Template Wizard"));
  setSizeGripEnabled(true);
  resize(436, 388);
  QFont font(QStringLiteral("Arial"));
  font.setPointSize(8);
  setFont(font);

  lbSelectMethod = Named(new QLabel(QStringLiteral("1. Select the following method to install map template(s)"), this),
                         "lbSelectMethod");
  QFont bold = lbSelectMethod->font();
  bold.setBold(true);
  lbSelectMethod->setFont(bold);
  rbFromServer = Named(new QRadioButton(QStringLiteral("Install map template(s) from server"), this), "rbFromServer");
  rbFromServer->setChecked(true);
  lbDownloadLink = Named(new QLabel(QStringLiteral("Paste the download link here:"), this), "lbDownloadLink");
  edDownloadLink = Named(new QLineEdit(this), "edDownloadLink");
  progressBar = Named(new QProgressBar(this), "progressBar");
  progressBar->setTextVisible(false);
  progressBar->setVisible(false);
  bbCancelDownload = Named(new QPushButton(QStringLiteral("Cancel"), this), "bbCancelDownload");
  bbCancelDownload->setVisible(false);
  rbFromFile = Named(new QRadioButton(QStringLiteral("Install map template(s) from file"), this), "rbFromFile");
  lbSelectFMT = Named(new QLabel(QStringLiteral("Select the map template package file (.fmt) "), this), "lbSelectFMT");
  edTemplatePath = Named(new QLineEdit(this), "edTemplatePath");
  // Matches rbFromServer being checked above: the fields of the method not chosen start disabled,
  // just as rbFromServerClick leaves them.
  edTemplatePath->setEnabled(false);
  bbBrowse = Named(new QToolButton(this), "bbBrowse");
  bbBrowse->setText(QStringLiteral("..."));
  bbBrowse->setEnabled(false);
  lbDownloadStatus = Named(new QLabel(this), "lbDownloadStatus");
  lbDownloadStatus->setWordWrap(true);
  // It may show what a server sent: never read as markup.
  lbDownloadStatus->setTextFormat(Qt::PlainText);
  QPalette red = lbDownloadStatus->palette();
  red.setColor(QPalette::WindowText, QColor(0xFF, 0x00, 0x00));
  lbDownloadStatus->setPalette(red);
  bbInstall = Named(new QPushButton(QStringLiteral("Install"), this), "bbInstall");
  bbInstall->setDefault(true);
  bbClose = Named(new QPushButton(QStringLiteral("Close"), this), "bbClose");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lbSelectMethod);
  layout->addSpacing(6);
  layout->addWidget(rbFromServer);
  auto* server = new QGridLayout;
  server->setContentsMargins(20, 0, 0, 0);
  server->addWidget(lbDownloadLink, 0, 0, 1, 2);
  server->addWidget(edDownloadLink, 1, 0, 1, 2);
  server->addWidget(progressBar, 2, 0);
  server->addWidget(bbCancelDownload, 2, 1);
  layout->addLayout(server);
  layout->addSpacing(10);
  layout->addWidget(rbFromFile);
  auto* file = new QGridLayout;
  file->setContentsMargins(20, 0, 0, 0);
  file->addWidget(lbSelectFMT, 0, 0, 1, 2);
  file->addWidget(edTemplatePath, 1, 0);
  file->addWidget(bbBrowse, 1, 1);
  layout->addLayout(file);
  layout->addSpacing(10);
  layout->addWidget(lbDownloadStatus);
  layout->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(bbInstall);
  buttons->addWidget(bbClose);
  layout->addLayout(buttons);

  connect(rbFromServer, &QRadioButton::clicked, this, &TfrmInstallTemplate::rbFromServerClick);
  connect(rbFromFile, &QRadioButton::clicked, this, &TfrmInstallTemplate::rbFromFileClick);
  connect(bbBrowse, &QToolButton::clicked, this, &TfrmInstallTemplate::bbBrowseClick);
  connect(bbInstall, &QPushButton::clicked, this, &TfrmInstallTemplate::bbInstallClick);
  connect(bbClose, &QPushButton::clicked, this, &TfrmInstallTemplate::bbCloseClick);
  connect(bbCancelDownload, &QPushButton::clicked, this, &TfrmInstallTemplate::bbCancelDownloadClick);
  // QLineEdit has no signal for gaining focus, so eventFilter catches FocusIn and calls the Enter
  // methods.
  edDownloadLink->installEventFilter(this);
  edTemplatePath->installEventFilter(this);
}

bool TfrmInstallTemplate::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    if (watched == edDownloadLink) edDownloadLinkEnter();
    else if (watched == edTemplatePath) edTemplatePathEnter();
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmInstallTemplate::rbFromServerClick() {
  // Needed for calls from code, where no click has checked the button. The two radio buttons share
  // a parent, so checking one unchecks the other. setChecked does not emit clicked, so this method
  // is not entered again.
  rbFromServer->setChecked(true);
  edDownloadLink->setEnabled(true);
  edTemplatePath->setEnabled(false);
  bbBrowse->setEnabled(false);
}

void TfrmInstallTemplate::rbFromFileClick() {
  rbFromFile->setChecked(true);
  edDownloadLink->setEnabled(false);
  edTemplatePath->setEnabled(true);
  bbBrowse->setEnabled(true);
}

void TfrmInstallTemplate::edDownloadLinkEnter() {
  if (!rbFromServer->isChecked()) rbFromServerClick();
}

void TfrmInstallTemplate::edTemplatePathEnter() {
  if (!rbFromFile->isChecked()) rbFromFileClick();
}

void TfrmInstallTemplate::bbBrowseClick() {
  rbFromFileClick();
  TFileDialogRequest request;
  request.kind = TFileDialogRequest::Open;
  request.filter = TransFilters[1];
  const TFileDialogResult chosen = Ui().FileDialog(request);
  // A cancelled dialog keeps the path already entered.
  if (chosen.accepted && !chosen.fileName().isEmpty()) edTemplatePath->setText(chosen.fileName());
}

// QDialog answers close() by calling reject(), so the button takes the same path as the window's
// own close box.
void TfrmInstallTemplate::bbCloseClick() { close(); }

// Only asks for the stop: the progress callback returns false the next time it runs.
void TfrmInstallTemplate::bbCancelDownloadClick() { cancelRequested_ = true; }

void TfrmInstallTemplate::reject() {
  // DownloadPackage is still on the call stack here and goes on using the window's members, so the
  // window must not go away under it.
  if (downloading_) {
    // The download unwinds first; the window closes when it has.
    cancelRequested_ = true;
    closeAfterDownload_ = true;
    return;
  }
  QDialog::reject();
}

void TfrmInstallTemplate::SetInputEnabled(bool enabled) {
  for (QWidget* control : std::initializer_list<QWidget*>{rbFromServer, rbFromFile, edDownloadLink, edTemplatePath,
                                                          bbBrowse, bbInstall, bbClose})
    control->setEnabled(enabled);
  // Enabling everything also enables the fields of the method not chosen, so the handler of the
  // checked button runs last and disables them again: with rbFromFile checked, edDownloadLink ends
  // up disabled.
  if (enabled) {
    if (rbFromServer->isChecked()) rbFromServerClick();
    else rbFromFileClick();
  }
}

QString TfrmInstallTemplate::DownloadPackage(const QString& link, const QString& folder) {
  // Set before the first processEvents, as a close handled there must already find a download
  // running. A cancel request left from an earlier download is cleared too.
  downloading_ = true;
  cancelRequested_ = false;
  SetInputEnabled(false);
  // A range of 0 to 0 makes the bar show a busy state, which lasts until the callback gets a total
  // above 0.
  progressBar->setRange(0, 0);
  progressBar->setValue(0);
  progressBar->setVisible(true);
  bbCancelDownload->setVisible(true);
  bbCancelDownload->setEnabled(true);
  // Lets the disabled fields, the bar and the Cancel button appear before the download starts.
  QCoreApplication::processEvents();

  TPackageDownloadTexts texts;
  texts.Cancelled = DownloadCancelledText();
  texts.TooLarge = LocalText(TMsg::DownloadTooLarge);
  texts.NoSpace = LocalText(TMsg::DownloadNoSpace);
  const TPackageDownload download = ::DownloadPackage(
      link, folder,
      [this](qint64 received, qint64 total) {
        // The bar counts kilobytes, so that large packages stay within its range.
        if (total > 0) {
          // The range is one more than the whole kilobytes, so that only a finished download fills
          // the bar. For 2500 bytes it is 0 to 3: with 2400 received the value is 2, with 2500 it
          // is 2 + 1 = 3. The min keeps the value in range should more than the total arrive.
          progressBar->setRange(0, int(total / 1024) + 1);
          progressBar->setValue(int(std::min(received, total) / 1024) + (received >= total ? 1 : 0));
        }
        // Clicks on Cancel and attempts to close are handled in this call, which is why the flag
        // is read after it.
        QCoreApplication::processEvents();
        return !cancelRequested_;
      },
      texts);

  downloading_ = false;
  bbCancelDownload->setVisible(false);
  SetInputEnabled(true);
  // After a success the bar stays visible until the next install hides it.
  if (!download.Ok()) {
    lbDownloadStatus->setText(download.StatusText);
    progressBar->setVisible(false);
  }
  // Carries out the close that reject() put off. The name is still returned, so the caller has to
  // look at closeAfterDownload_ itself.
  if (closeAfterDownload_) QDialog::reject();
  return download.FileName;
}

void TfrmInstallTemplate::bbInstallClick() {
  lbDownloadStatus->clear();
  progressBar->setVisible(false);
  QString packageFile;
  if (rbFromServer->isChecked()) {
    const QString link = edDownloadLink->text().trimmed();
    if (link.isEmpty()) {
      lbDownloadStatus->setText(QStringLiteral("Please enter the download link"));
      return;
    }
    const QString name = DownloadPackage(link, DownloadDir);
    // An empty name means the status line already holds the reason. With a close pending, even a
    // package that arrived whole is not installed.
    if (name.isEmpty() || closeAfterDownload_) return;
    // Joined without a separator, so DownloadDir has to end in one.
    packageFile = DownloadDir + name;
  } else {
    const QString chosen = edTemplatePath->text();
    // Trimming serves only the test for empty; the path is used as typed. A folder or a missing
    // file fails isFile and gets the same message.
    if (chosen.trimmed().isEmpty() || !QFileInfo(chosen).isFile()) {
      lbDownloadStatus->setText(QStringLiteral("Please select the map template package file (.fmt)"));
      return;
    }
    packageFile = StagePackageFile(chosen, DownloadDir);
    if (packageFile.isEmpty()) {
      lbDownloadStatus->setText(PackageNotInstalledText());
      return;
    }
  }
  const TPackageInstallResult result = InstallTemplatePackage(packageFile, InstallTexts());
  // With no status text the line stays empty, as it was cleared at the start.
  if (!result.StatusText.isEmpty()) lbDownloadStatus->setText(result.StatusText);
}
