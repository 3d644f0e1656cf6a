#pragma once
// Debian's chromium, headless, for pages served from the loopback: a run of
// the browser with its output, the lines the page wrote to its console, and
// a static web server (python's http.server) on a folder.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace headless {

// False when chromium is not installed (the test then skips).
bool ChromiumAvailable();

struct TBrowserRun {
  QString out;
  QString err;
};
// Runs chromium headless at 900 x 520 with `args` (an address among them).
TBrowserRun Chromium(const QStringList& args);
// The console messages and uncaught errors in a run's log.
QStringList ConsoleLines(const QString& log);

// `folder` served on 127.0.0.1 and a free port while the object lives. With
// `log` set, the server's request log (one line per request, with its status)
// goes to that file.
class TWebServer {
 public:
  explicit TWebServer(const QString& folder, const QString& log = QString());
  ~TWebServer();
  TWebServer(const TWebServer&) = delete;
  TWebServer& operator=(const TWebServer&) = delete;
  // 0 when the server did not start.
  int Port() const { return port_; }
  QString Url(const QString& path) const;

 private:
  QProcess process_;
  int port_ = 0;
};

}  // namespace headless
