#include "core/publish/FolderUpload.h"

#include <QDir>
#include <QFileInfo>

#include "core/base/AtomicFile.h"
#include "core/publish/FtpListing.h"
#include "platform/base/FtpClient.h"

namespace {

// Hidden files are uploaded; links and special files (no QDir::System) are
// not, nor what a write of the program's left when it was killed (its
// temporary files, which the next publish removes).
QFileInfoList UploadEntries(const QString& folder) {
  QFileInfoList entries = QDir(folder).entryInfoList(
      QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
  entries.removeIf([](const QFileInfo& entry) { return entry.isFile() && IsWriteLeftover(entry.filePath()); });
  return entries;
}

void ListFiles(const QString& folder, const QString& relative, QStringList& files) {
  for (const QFileInfo& entry : UploadEntries(folder)) {
    const QString name = relative + entry.fileName();
    if (entry.isDir()) ListFiles(entry.filePath(), name + QLatin1Char('/'), files);
    else if (entry.isFile()) files.append(name);
  }
}

}  // namespace

QStringList LocalUploadFiles(const QString& folder) {
  QStringList files;
  ListFiles(folder, QString(), files);
  return files;
}

TFolderUpload::TFolderUpload(TFtpClient& client, const std::atomic<bool>& cancelled)
    : client_(client), cancelled_(cancelled) {}

TFolderUpload::TOutcome TFolderUpload::Upload(const QString& localFolder, int totalFiles, const TProgress& progress) {
  progress_ = progress;
  total_ = totalFiles;
  done_ = 0;
  error_.clear();
  return UploadFolder(localFolder, QString());
}

TFolderUpload::TOutcome TFolderUpload::Fail(const QString& error) {
  error_ = error;
  return cancelled_ ? TOutcome::Cancelled : TOutcome::Failed;
}

TFolderUpload::TOutcome TFolderUpload::UploadFolder(const QString& folder, const QString& relative) {
  for (const QFileInfo& entry : UploadEntries(folder)) {
    if (cancelled_) return TOutcome::Cancelled;
    const QString name = entry.fileName();
    if (entry.isDir()) {
      TFtpListing listing;
      const bool listed = client_.List(listing);
      // A failed listing or MKD shows up as a failed CWD next.
      if (!listed || !RemoteNames(ParseFtpListing(listing.Lines, listing.MachineFormat)).contains(name))
        client_.MakeDir(name);
      const QString parent = client_.CurrentDir();
      if (!client_.ChangeDir(name)) return Fail(client_.ErrorText());
      const TOutcome inner = UploadFolder(entry.filePath(), relative + name + QLatin1Char('/'));
      if (inner != TOutcome::Done) return inner;
      if (!client_.ChangeDir(parent)) return Fail(client_.ErrorText());
    } else if (entry.isFile()) {
      if (progress_) progress_(relative + name, done_ + 1, total_);
      QFile file(entry.filePath());
      if (!file.open(QIODevice::ReadOnly))
        return Fail(QStringLiteral("Cannot open file \"%1\". %2").arg(entry.filePath(), file.errorString()));
      if (!client_.Put(file.handle(), name)) return Fail(client_.ErrorText());
      ++done_;
    }
  }
  return cancelled_ ? TOutcome::Cancelled : TOutcome::Done;
}
