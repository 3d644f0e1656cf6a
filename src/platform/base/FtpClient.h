#pragma once
// An FTP client over libcurl that keeps one logged-in control connection for
// all of its commands and transfers.
//
// - Credentials travel as options, never inside a URL. Every URL is built by
//   libcurl's URL API from an absolute remote path whose names are
//   percent-encoded, and libcurl never changes the server's folder on its
//   own: each command names its full path.
// - The current remote folder is the client's own: ChangeDir checks the
//   target with CWD on the server and takes the folder that PWD reports. A
//   folder the server names with a line break (its PWD reply holds CR or LF,
//   or its quoted name runs into the end of the line) is refused and never
//   sent back; so is such a login folder.
// - Names and paths holding CR, LF or NUL are refused before anything is sent.
// - A failed call leaves ErrorText(): libcurl's error text with the server's
//   last reply, or one of the client's own texts (TFtpTexts).
// - Uploads go to a temporary name beside the target and are renamed over it
//   when complete. A failed or aborted upload deletes the temporary file. The
//   target is deleted only when the server refused the rename for good while
//   the target exists (a server that will not rename over a file); when the
//   rename fails then, or for any other reason, the uploaded temporary file
//   stays and the error names both files. A file is never appended to or
//   resumed.
// - Bounded: a listing larger than TFtpLimits allows is refused; every
//   transfer has a low-speed limit, and connecting and every reply have
//   time-outs.
// - One thread at a time: the client may move between threads, but only the
//   thread that holds it may call it. Its TFtpStop, and SetAbortFlag, let
//   another thread stop whatever it is doing.

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

struct TFtpLogin {
  QString Host;
  int Port = 21;
  QString User;
  QString Password;
  bool Passive = false;  // false: active mode (PORT)
};

struct TFtpListing {
  QStringList Lines;
  bool MachineFormat = false;  // MLSD lines rather than LIST lines
};

struct TFtpLimits {
  // A folder listing beyond either is refused.
  qint64 MaxListingBytes = 16 * 1024 * 1024;
  qint64 MaxListingLines = 200000;
  // A transfer that moves fewer bytes a second than this for LowSpeedSeconds
  // has stalled and fails.
  long LowSpeedBytes = 1024;
  long LowSpeedSeconds = 30;
  long ConnectSeconds = 10;
  // The longest wait for any one reply of the server.
  long ResponseSeconds = 20;
  // After a stop: the whole of the clean-up (the temporary file's removal).
  long CleanupMilliseconds = 1000;
};

// The client's own failure texts; "%s" stands for the values named.
struct TFtpTexts {
  QString Cancelled = QStringLiteral("The transfer was cancelled.");
  // The folder, the size limit, the line limit.
  QString ListingTooLarge =
      QStringLiteral("The server's listing of %s is larger than %s or %s lines, so it was not read.");
  // The server's reply, line breaks shown as \r and \n.
  QString PwdRefused =
      QStringLiteral("The server named its current folder with a line break, so the folder was not used: %s");
  // The temporary file, the target, the server's reply.
  QString RenameRefused = QStringLiteral(
      "The file was uploaded as %s, but the server would not rename it to %s (%s). It is left on the server under "
      "its temporary name.");
  // The target, the temporary file, the server's reply, the temporary file.
  QString RenameRefusedOldDeleted = QStringLiteral(
      "The server would not replace %s, so the old file was deleted, but it then refused to rename %s to it (%s). "
      "The new file is kept on the server as %s.");
  // The target, the system's reason.
  QString FileUnreadable = QStringLiteral("%s was not stored: the local file could not be read (%s).");
};

// Stops a client from any thread, also while or after the client goes: a
// QUIT is sent without waiting for the answer and every connection of the
// client is shut down, so that whatever the client waits for ends at once.
// From then on the client's commands fail without sending anything.
//
// The connections of a clean-up after a stop (the removal of an upload's
// temporary file) are left alone: the client may have seen its abort flag
// and begun the clean-up before the stop got here, and the clean-up ends by
// itself within the client's short clean-up time.
class TFtpStop {
 public:
  void Stop();
  bool Stopped() const { return stopped_; }

  // The client's side: its open sockets, which of them belong to a
  // clean-up, and which one is the control connection.
  void Opened(int socket, bool cleanUp = false);
  int Close(int socket);  // closes it; the result of close()
  void SetControl(int socket);
  // Stop() and the clean-up's connections too: for the client itself when
  // it goes after a stop and does not wait for the goodbye.
  void StopAll();

 private:
  void ShutDown(bool cleanUpToo);

  std::mutex mutex_;
  std::set<int> sockets_;
  std::set<int> cleanUp_;  // the sockets of a clean-up, also in sockets_
  int control_ = -1;
  std::atomic<bool> stopped_{false};
};

class TFtpClient {
 public:
  // Refused: not sent (a name with a line break) or not taken (a folder the
  // server named with one). TimedOut: a transfer below the low-speed limit, or
  // no connection or reply in time.
  enum class TFailure { None, Refused, Cancelled, ListingTooLarge, TimedOut, Other };

  TFtpClient();
  ~TFtpClient();  // disconnects
  TFtpClient(const TFtpClient&) = delete;
  TFtpClient& operator=(const TFtpClient&) = delete;

  void SetLimits(const TFtpLimits& limits);
  void SetTexts(const TFtpTexts& texts);

  // Logs in; the current folder becomes the login folder.
  bool Connect(const TFtpLogin& login);
  // Ends the session with QUIT; once stopped or aborted the QUIT is sent but
  // not waited for. Safe to call more than once.
  void Disconnect();
  bool IsConnected() const;

  // The current remote folder, beginning with "/" (without a trailing "/"
  // except for the root).
  QString CurrentDir() const;
  // The folder the server put the session in after the login.
  QString LoginDir() const;
  // Into a folder by name (relative to the current folder) or absolute path.
  bool ChangeDir(const QString& dir);
  // Into the parent of the current folder (the root stays the root).
  bool ChangeDirUp();
  // MKD of a name in the current folder or of an absolute path.
  bool MakeDir(const QString& dir);
  // The current folder's entries: MLSD when the server accepts it, else LIST.
  bool List(TFtpListing& listing);
  // Stores the open regular file `file` under `remoteName` in the current
  // folder, replacing a file of that name: as many bytes as fstat gives it
  // now, read with pread from its start (its own position is left alone; it
  // is not closed). A file that is no regular one is refused unsent; one
  // that cannot be read to its size (it got shorter) fails, nothing stored.
  bool Put(int file, const QString& remoteName);
  bool Delete(const QString& name);

  // While `*flag` is set, a command or transfer in progress stops at once and
  // every command fails. Not owned; nullptr for none.
  void SetAbortFlag(const std::atomic<bool>* flag);
  // Shared with any thread that may have to stop the client.
  std::shared_ptr<TFtpStop> StopHandle() const;
  // Called with the bytes sent so far of the file that Put is storing.
  void SetUploadProgress(std::function<void(qint64 sent, qint64 total)> progress);

  // The text and the kind of the last failure.
  const QString& ErrorText() const { return error_; }
  TFailure Failure() const { return failure_; }

  // The temporary name under which Put stores `remoteName`.
  static QString TemporaryName(const QString& remoteName);
  // False for names that may not be sent: empty, or holding CR, LF or NUL.
  static bool IsSendableName(const QString& name);

 private:
  // One command on a name of the current folder (or an absolute path).
  bool PathCommand(const char* verb, const QString& name);
  bool Fail(TFailure failure, const QString& text);

  struct TImpl;
  std::unique_ptr<TImpl> d_;
  QString error_;
  TFailure failure_ = TFailure::None;
};
