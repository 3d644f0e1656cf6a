#pragma once
// The upload worker: from the click on Upload it owns the FTP client, uploads
// the published folder into the client's current folder, reads the folder's
// new listing, disconnects and releases the client, all on its own thread.
// It reports only through its signals, which the window receives queued.
// An upload that left files out (TFolderUpload: they changed after it listed
// them) sent every other file and ends as one that did not: the listing is
// read, then Failed says what was left out and why, and Complete never comes.
//
// Cancel() may be called from any thread and returns at once: it stops the
// client, so that the command or transfer in progress ends at once (a
// temporary file of the upload is then deleted within the client's short
// clean-up time), and the worker stops before the next entry. A cancelled
// upload reports nothing more. Destroying the thread cancels it and waits
// until the worker has ended and released the client.

#include <QString>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <memory>

class TFtpClient;
class TFtpStop;

class TFtpThread : public QThread {
  Q_OBJECT

 public:
  TFtpThread(std::unique_ptr<TFtpClient> client, const QString& localFolder, QObject* parent = nullptr);
  ~TFtpThread() override;

  void Cancel();
  bool IsCancelled() const { return cancelled_; }
  // The client until the worker has released it (null afterwards).
  bool HoldsClient() const { return holdsClient_; }

 Q_SIGNALS:
  // Before each file: its path relative to the local folder, its number
  // (counting from 1) and the total, as the upload listed them.
  void Progress(const QString& file, int number, int total);
  // The remote folder's listing after the upload.
  void Listed(const QStringList& lines, bool machineFormat);
  void Complete();
  void Failed(const QString& error);
  // The upload went through, but the files and folders `leftOut` names
  // (TFolderUpload::LeftOutText) were not sent: the connection is not to
  // blame.
  void Incomplete(const QString& leftOut);

 protected:
  void run() override;

 private:
  std::unique_ptr<TFtpClient> client_;
  std::shared_ptr<TFtpStop> stop_;
  QString localFolder_;
  std::atomic<bool> cancelled_{false};
  std::atomic<bool> holdsClient_{true};
};
