#pragma once
// The upload of a published folder into the FTP client's current folder: the
// local tree is walked in name order, a sub-folder completely where it is
// met; each remote sub-folder is made when no entry of exactly that name is
// there, then entered. Symbolic links and special files are neither followed
// nor uploaded, nor are the temporary files (".NAME.olvanta-tmp-XXXXXX")
// that a killed write of the program's left. A set cancel flag ends the walk before the next entry and
// stops a transfer in progress.

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class TFtpClient;

// The files to upload below `folder`, relative to it with "/" separators,
// in upload order.
QStringList LocalUploadFiles(const QString& folder);

class TFolderUpload {
 public:
  enum class TOutcome { Done, Cancelled, Failed };
  // Before each file: its path relative to the local folder, its number
  // (counting from 1) and the total.
  using TProgress = std::function<void(const QString& file, int number, int total)>;

  TFolderUpload(TFtpClient& client, const std::atomic<bool>& cancelled);
  TOutcome Upload(const QString& localFolder, int totalFiles, const TProgress& progress);
  // The reason of a Failed upload.
  const QString& ErrorText() const { return error_; }
  // Files stored so far.
  int FilesDone() const { return done_; }

 private:
  TOutcome UploadFolder(const QString& folder, const QString& relative);
  TOutcome Fail(const QString& error);

  TFtpClient& client_;
  const std::atomic<bool>& cancelled_;
  TProgress progress_;
  int total_ = 0;
  int done_ = 0;
  QString error_;
};
