/*
 * Checks and converts the texts of the FTP settings. Port texts all pass through one parser, and
 * what happens to a refused one is left to each caller: a verdict, a message or a fallback number.
 */
#include "core/publish/FtpChecks.h"

namespace {

// Blanks around the number are accepted. On failure `number` becomes 0, so callers must go by the
// result; a value too large for an int fails as well.
bool ToNumber(const QString& text, int& number) {
  bool ok = false;
  number = text.trimmed().toInt(&ok, 10);
  return ok;
}

}  // namespace

QString FtpHostProblem(const QString& host) {
  const QString lower = host.toLower();
  if (lower.contains(QStringLiteral("http://")) || lower.contains(QStringLiteral("ftp://")))
    return QStringLiteral("Please do not fill in any http:// or ftp:// in Ftp Host");
  return QString();
}

TPortCheck CheckFtpPort(const QString& port) {
  int number = 0;
  if (!ToNumber(port, number)) return TPortCheck::NotANumber;
  return number < 1 || number > 65535 ? TPortCheck::OutOfRange : TPortCheck::Ok;
}

QString FtpPortProblem(TPortCheck check) {
  switch (check) {
    case TPortCheck::NotANumber: return QStringLiteral("This is not a valid ftp port number");
    case TPortCheck::OutOfRange: return QStringLiteral("The ftp port should be a number in between 1 - 65535");
    case TPortCheck::Ok: break;
  }
  return QString();
}

int PortFromText(const QString& port) {
  int number = 0;
  // The range check comes first: "70000" gives 21 here, while TestPortFromText passes 70000 on.
  return CheckFtpPort(port) == TPortCheck::Ok && ToNumber(port, number) ? number : 21;
}

int TestPortFromText(const QString& port) {
  int number = 0;
  return ToNumber(port, number) ? number : 21;
}

QString MaskPassword(const QString& password) { return QString(password.size(), QLatin1Char('*')); }

QString RemoteFolderOf(const QString& folder) {
  QString remote = folder;
  // Turned before the slash tests, so "\www" gets no second slash in front: "www\site" becomes
  // "/www/site/".
  remote.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (!remote.startsWith(QLatin1Char('/'))) remote.prepend(QLatin1Char('/'));
  if (!remote.endsWith(QLatin1Char('/'))) remote += QLatin1Char('/');
  return remote;
}
