#pragma once
// A real FTP server for the upload tests: python3-pyftpdlib on 127.0.0.1 and
// a free port, serving a temporary root folder. Accounts: "olvanta" with the
// password "secret" (full rights) and "reader" with "reader" (read only).
// The server writes its events to a file, which the tests read: "connect",
// "login USER", "cmd VERB ARG" (never the password) and "disconnect". On
// request it misbehaves as TFtpServerOptions says.

#include <QProcess>
#include <QString>
#include <QStringList>

#include "platform/base/FtpClient.h"

struct TFtpServerOptions {
  QStringList ReadOnlyFolders;  // created below the root; the full account may only read there
  int Throttle = 0;             // upload bytes per second, 0 for no limit
  bool NoReplace = false;       // refuses to rename onto an existing file
  bool NoMlsd = false;          // answers MLSD as an unknown command
  QStringList Stall;            // verbs never answered ("CWD")
  // Verbs answered only after Release(); one whose client has hung up by
  // then is not carried out, and the server logs "dropped VERB".
  QStringList Hold;
  QStringList Refuse;           // "VERB=REPLY": VERB answered with REPLY ("RNFR=450 Busy"), not done
  // From the PwdReplyFrom'th PWD of a session on, PWD is answered with this
  // reply (CR and LF allowed); empty for the true one.
  QByteArray PwdReply;
  int PwdReplyFrom = 1;
  bool EndlessListing = false;  // MLSD and LIST send lines for ever
  int ListingRate = 0;          // listing bytes per second, 0 for no limit
  QString PassiveAddress;       // the address its PASV replies name; empty for its own
};

class TFtpTestServer {
 public:
  static constexpr const char* User = "olvanta";
  static constexpr const char* Password = "secret";

  // Starts the server on a fresh root folder; Port() is 0 when it failed,
  // and the test that runs then fails, saying why.
  explicit TFtpTestServer(const TFtpServerOptions& options = {});
  ~TFtpTestServer();
  TFtpTestServer(const TFtpTestServer&) = delete;
  TFtpTestServer& operator=(const TFtpTestServer&) = delete;

  int Port() const { return port_; }
  // The full account on this server, in passive or active mode.
  TFtpLogin Login(bool passive = true) const;
  // The served folder, without a trailing "/".
  const QString& Root() const { return root_; }
  // Every event line so far.
  QStringList Events();
  // The events that start with `prefix`.
  QStringList Events(const QString& prefix);
  // Waits until the server has seen as many sessions end as begin (at most
  // `ms`): whatever the client sent has then been handled.
  bool WaitForSessionsToEnd(int ms = 10000);
  // Lets the commands of TFtpServerOptions::Hold go on, those held now and
  // those to come. False when the release could not be written.
  [[nodiscard]] bool Release();

 private:
  QProcess process_;
  QString root_;
  QString events_;  // the file the server writes its events to
  QString release_;  // made by Release()
  int port_ = 0;
  QByteArray output_;
};
