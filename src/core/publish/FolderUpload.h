#pragma once
// The upload of a published folder into the FTP client's current folder.
//
// The folder chosen is opened once and everything below it is read through
// it (TOpenFolder): each folder below is opened from the one above it and
// each file from its folder, a symbolic link never followed. The upload
// first lists the whole tree, in name order, a sub-folder completely where
// it is met; symbolic links and special files are neither followed nor
// listed, nor are the temporary files (".NAME.olvanta-tmp-XXXXXX") that a
// killed write of the program's left. Then it sends what it listed: each
// remote sub-folder is made when no entry of exactly that name is there,
// then entered; a file is sent from the descriptor it was opened by, only
// when what was opened is a regular file.
//
// What changed since the listing is left out and the upload goes on with the
// others: a name that has become a link, a pipe, a device or a folder is not
// sent, and a folder that has become a link or another folder is not entered
// (the remote folder is then not made either). LeftOut() names each with its
// reason. A set cancel flag ends the walk before the next entry and stops a
// transfer in progress.

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class TFtpClient;
class TOpenFolder;
struct TListedEntry;  // an entry of the upload's listing

// The files to upload below `folder`, relative to it with "/" separators,
// in upload order: what an upload of the folder as it is now would send.
QStringList LocalUploadFiles(const QString& folder);

class TFolderUpload {
 public:
  enum class TOutcome { Done, Cancelled, Failed };
  // Before each file: its path relative to the local folder, its number in
  // the upload's listing (counting from 1) and the number of files listed.
  // The files of a folder that is left out get no call, their numbers are
  // passed over.
  using TProgress = std::function<void(const QString& file, int number, int total)>;

  TFolderUpload(TFtpClient& client, const std::atomic<bool>& cancelled);
  TOutcome Upload(const QString& localFolder, const TProgress& progress);
  // The reason of a Failed upload.
  const QString& ErrorText() const { return error_; }
  // Files stored so far.
  int FilesDone() const { return done_; }
  // What was left out, one line each naming the file or folder (a folder
  // ending in "/") relative to the local folder, and why; empty when
  // everything listed was sent.
  const QStringList& LeftOut() const { return leftOut_; }
  // The message that says what was left out; empty when nothing was.
  QString LeftOutText() const;

 private:
  TOutcome UploadFolder(const TOpenFolder& folder, const TListedEntry& listed, const QString& relative);
  TOutcome Fail(const QString& error);

  TFtpClient& client_;
  const std::atomic<bool>& cancelled_;
  TProgress progress_;
  int total_ = 0;
  int number_ = 0;  // the number of the last file reached, or passed over
  int done_ = 0;
  QString error_;
  QStringList leftOut_;
};
