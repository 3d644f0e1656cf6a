#pragma once
// Debian's Apache (package apache2) serving one folder on 127.0.0.1 and a
// free port, as a plain web site: the modules Debian's apache2 package
// enables, each with its stock settings (/etc/apache2/mods-available: the
// types of /etc/mime.types, languages and character sets by suffix, the
// type-map handler of ".var", directory listings, ...), and the settings
// Debian gives /var/www, under a configuration of the test's own in a
// temporary folder. It runs as the current user, writes nothing outside that
// folder, and ends when the object goes. (Run as root, Apache must hand its
// workers to another user: it then serves a copy of the folder that any user
// may read, in the same temporary folder.)

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

class TApacheTestServer {
 public:
  explicit TApacheTestServer(const QString& folder);
  ~TApacheTestServer();
  TApacheTestServer(const TApacheTestServer&) = delete;
  TApacheTestServer& operator=(const TApacheTestServer&) = delete;

  // The Apache program with Debian's module settings, or empty when the
  // package is not installed.
  static QString Program();

  bool Started() const { return port_ > 0; }
  // Why it did not start (its error log among it).
  QString Error() const { return error_; }
  // "http://127.0.0.1:PORT" + path.
  QString Url(const QString& path) const;

 private:
  bool Start(const QString& root, int port);
  void Stop();

  QTemporaryDir dir_;
  QProcess process_;
  int port_ = 0;
  QString error_;
};
