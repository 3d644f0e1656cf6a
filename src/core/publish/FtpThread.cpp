/*
 * Runs one upload on a worker thread and reports it by signals. The cancel flag is checked before
 * each signal but Failed, which depends on the upload's outcome instead.
 */
#include "core/publish/FtpThread.h"

#include "core/publish/FolderUpload.h"
#include "platform/base/FtpClient.h"

// `stop_` reads the member `client_`, so `client_` must stay declared before it.
TFtpThread::TFtpThread(std::unique_ptr<TFtpClient> client, const QString& localFolder, QObject* parent)
    : QThread(parent), client_(std::move(client)), stop_(client_->StopHandle()), localFolder_(localFolder) {}

TFtpThread::~TFtpThread() {
  Cancel();
  wait();
}

void TFtpThread::Cancel() {
  // Set before the stop, so that a worker woken by it already finds the flag.
  cancelled_ = true;
  stop_->Stop();
}

void TFtpThread::run() {
  client_->SetAbortFlag(&cancelled_);
  TFolderUpload upload(*client_, cancelled_);
  const TFolderUpload::TOutcome outcome =
      upload.Upload(localFolder_, [this](const QString& file, int number, int total) {
        if (!cancelled_) Q_EMIT Progress(file, number, total);
      });
  if (outcome == TFolderUpload::TOutcome::Failed) {
    Q_EMIT Failed(upload.ErrorText());
  } else if (outcome == TFolderUpload::TOutcome::Done && !cancelled_) {
    // The files are on the server: a listing that fails only leaves the list empty.
    TFtpListing listing;
    client_->List(listing);
    if (!cancelled_) Q_EMIT Listed(listing.Lines, listing.MachineFormat);
    client_->Disconnect();
    if (!cancelled_) {
      if (upload.LeftOut().isEmpty()) Q_EMIT Complete();
      else Q_EMIT Incomplete(upload.LeftOutText());
    }
  }
  // Destroyed on this thread before the flag falls: once HoldsClient() is false, the client is
  // gone.
  client_.reset();
  holdsClient_ = false;
}
