#pragma once
// The download tests' HTTP server (support/http_test_server.py), started with
// /usr/bin/python3 on 127.0.0.1 and a free port, serving the files of one
// folder under the routes that script lists. Ended when the object goes, or
// after `lifetimeS` seconds.

#include <QProcess>
#include <QString>

class THttpTestServer {
 public:
  explicit THttpTestServer(const QString& folder, int lifetimeS = 120);
  ~THttpTestServer();
  THttpTestServer(const THttpTestServer&) = delete;
  THttpTestServer& operator=(const THttpTestServer&) = delete;

  bool Started() const { return port_ > 0; }
  // "http://127.0.0.1:PORT" + path.
  QString Url(const QString& path) const;

 private:
  QProcess process_;
  int port_ = 0;
};
