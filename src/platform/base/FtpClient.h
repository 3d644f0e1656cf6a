#pragma once
// An FTP client over libcurl that keeps one logged-in control connection for
// all of its commands and transfers.
//
// - Credentials travel as options, never inside a URL. Every URL is built by
//   libcurl's URL API from an absolute remote path whose names are
//   percent-encoded, and libcurl never changes the server's folder on its
//   own: each command names its full path.
// - The current remote folder is the client's own: ChangeDir checks the
//   target with CWD on the server and takes the folder that PWD reports.
// - Names and paths holding CR, LF or NUL are refused before anything is sent.
// - A failed call leaves ErrorText(): libcurl's error text with the server's
//   last reply.
// - Uploads go to a temporary name beside the target and are renamed over it
//   when complete; an aborted or failed upload deletes the temporary file.
//   A file is always replaced, never appended to or resumed.
// - One thread at a time: the client may move between threads, but only the
//   thread that holds it may call it. SetAbortFlag lets another thread stop a
//   transfer in progress.

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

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

class TFtpClient {
 public:
  TFtpClient();
  ~TFtpClient();  // disconnects
  TFtpClient(const TFtpClient&) = delete;
  TFtpClient& operator=(const TFtpClient&) = delete;

  // Logs in; the current folder becomes the login folder.
  bool Connect(const TFtpLogin& login);
  // Ends the session (QUIT). Safe to call more than once.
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
  // Stores a local file under `remoteName` in the current folder, replacing
  // a file of that name.
  bool Put(const QString& localFile, const QString& remoteName);
  bool Delete(const QString& name);

  // While `*flag` is set, a transfer in progress stops at once (and Put
  // fails). Not owned; nullptr for none.
  void SetAbortFlag(const std::atomic<bool>* flag);
  // Called with the bytes sent so far of the file that Put is storing.
  void SetUploadProgress(std::function<void(qint64 sent, qint64 total)> progress);

  // The text of the last failure.
  const QString& ErrorText() const { return error_; }

  // The temporary name under which Put stores `remoteName`.
  static QString TemporaryName(const QString& remoteName);
  // False for names that may not be sent: empty, or holding CR, LF or NUL.
  static bool IsSendableName(const QString& name);

 private:
  // One command on a name of the current folder (or an absolute path).
  bool PathCommand(const char* verb, const QString& name);

  struct TImpl;
  std::unique_ptr<TImpl> d_;
  QString error_;
};
