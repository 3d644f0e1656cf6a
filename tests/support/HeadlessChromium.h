#pragma once
// Debian's chromium for pages served from the loopback: whether it is
// installed (a page is driven by TDevToolsSession), and a static web server
// (python's http.server) on a folder.

#include <QProcess>
#include <QString>

namespace headless {

// False when chromium is not on PATH (see OLVANTA_REQUIRE_TOOL).
bool ChromiumAvailable();

// `folder` served on 127.0.0.1 and a free port while the object lives. With
// `log` set, the server's request log (one line per request, with its status)
// goes to that file. A server that does not start fails the test that runs,
// saying why.
class TWebServer {
 public:
  explicit TWebServer(const QString& folder, const QString& log = QString());
  ~TWebServer();
  TWebServer(const TWebServer&) = delete;
  TWebServer& operator=(const TWebServer&) = delete;
  // 0 when the server did not start; Error() then says why.
  int Port() const { return port_; }
  QString Error() const { return error_; }
  QString Url(const QString& path) const;

 private:
  QProcess process_;
  int port_ = 0;
  QString error_;
};

}  // namespace headless
