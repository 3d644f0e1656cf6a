// The main window's publish and FTP settings commands, and its FTP defaults.
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

#include <array>
#include <utility>

#include "core/base/IniFile.h"
#include "core/base/UiSeam.h"
#include "core/base/uGlobal.h"
#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"
#include "core/publish/EmbedCode.h"
#include "core/publish/PublishProject.h"
#include "mainwindow/uMain.h"
#include "platform/base/SecretStore.h"
#include "publish/fPublishing.h"
#include "publish/uFtpSetting.h"

namespace {

// The main window's fields and the record's, in their order.
using TFtpField = std::pair<QString TfrmMain::*, QString TFtpDefaults::*>;
// FtpDefaults and SetFtpDefaults both walk this table, so one row serves both directions. The
// count must match the rows: a spare slot would hold null member pointers, which the loops would
// dereference.
const std::array<TFtpField, 6> kFtpFields = {{
    {&TfrmMain::DefFtpHost, &TFtpDefaults::DefFtpHost},
    {&TfrmMain::DefFtpUser, &TFtpDefaults::DefFtpUser},
    {&TfrmMain::DefFtpPass, &TFtpDefaults::DefFtpPass},
    {&TfrmMain::DefFtpDir, &TFtpDefaults::DefFtpDir},
    {&TfrmMain::DefFtpPort, &TFtpDefaults::DefFtpPort},
    {&TfrmMain::DefFtpTransferMode, &TFtpDefaults::DefFtpTransferMode},
}};

}  // namespace

TFtpDefaults TfrmMain::FtpDefaults() const {
  TFtpDefaults ftp;
  for (const auto& [own, record] : kFtpFields) ftp.*record = this->*own;
  return ftp;
}

void TfrmMain::SetFtpDefaults(const TFtpDefaults& Ftp) {
  for (const auto& [own, record] : kFtpFields) this->*own = Ftp.*record;
}

// A cancelled or refused choice leaves PublishFolder empty and ends the command before
// PublishProject runs. The publishing dialog opens only for a result marked Published.
void TfrmMain::tbPublishClick(QObject*) {
  if (!HasProject()) return;
  PublishFolder.clear();
  QDir().mkpath(PublishDir);

  TFileDialogRequest request;
  request.kind = TFileDialogRequest::Folder;
  request.title = QStringLiteral("Please choose a folder to publish");
  // A remembered path that no longer exists, or is not a folder, is not offered as the starting
  // point.
  if (!Preference.PublishPath.isEmpty() && QFileInfo(Preference.PublishPath).isDir())
    request.initialDir = Preference.PublishPath;
  const TFileDialogResult chosen = Ui().FileDialog(request);
  if (chosen.accepted && !chosen.fileName().isEmpty()) {
    PublishFolder = QDir::cleanPath(chosen.fileName());
    // Fills only an empty preference: with /maps/a remembered, choosing /maps/b leaves /maps/a in
    // place.
    if (Preference.PublishPath.isEmpty()) Preference.PublishPath = PublishFolder;
  }
  if (PublishFolder.isEmpty()) return;
  // Never into the project's own work folder, before any question.
  if (IsInWorkFolder(PublishFolder)) {
    ShowError(WorkFolderRefusalText(PublishFolder));
    PublishFolder.clear();
    return;
  }
  if (!ConfirmPublishFolder(PublishFolder, LocalMessage(4))) {
    PublishFolder.clear();
    return;
  }

  TPublishRequest publish;
  publish.Folder = PublishFolder;
  publish.CommitPending = [this] { return SectionEditor()->CommitAllPending(); };
  publish.CannotOpenXmlText = LocalMessage(0);
  const TPublishResult result = PublishProject(*this, publish);
  if (!result.Published) return;
  // A published result can still carry a failure text, so it is reported here and the dialog opens
  // all the same.
  const TPublishFailureMessage failure = PublishFailureMessage(result);
  if (!failure.Text.isEmpty()) ShowErrorWithDetails(failure.Text, failure.Details);

  FullPathEmbedLink = ReadFullPathEmbedLink(*IniFile);
  TFtpDefaults ftp = FtpDefaults();
  TfrmPublishing form(this);
  // The cast limits the assignment to the form's TEmbedFields part; the form's other members are
  // set one by one below.
  static_cast<TEmbedFields&>(form) = PublishEmbedFields(PublishFolder, result.PageName, PublishWidth, PublishHeight,
                                                        FilesDir + QStringLiteral("embed_page_nojs.htm"));
  form.FullPathEmbedLink = FullPathEmbedLink;
  form.NotPublished = NotPublishedLines(result);
  form.PageNameNote = PageNameNote(result);
  form.Complete = result.Complete();
  form.PublishedFiles = result.Written;
  // The form works on this local record through a pointer, so the record must outlive exec(). It
  // is copied back afterwards whatever the dialog returned.
  form.Ftp = &ftp;
  form.IniFile = IniFile.get();
  form.Secrets = &SecretStore();
  form.exec();
  SetFtpDefaults(ftp);
  FullPathEmbedLink = form.edFullPathEmbed->text();
  WriteFullPathEmbedLink(*IniFile, FullPathEmbedLink);
}

void TfrmMain::miFTPSetClick(QObject*) {
  // The edit works on a copy, so the window's own defaults change only after OK.
  TFtpDefaults ftp = FtpDefaults();
  if (EditFtpSettings(this, ftp, *IniFile, SecretStore())) SetFtpDefaults(ftp);
}
