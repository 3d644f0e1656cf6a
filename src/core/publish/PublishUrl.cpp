#include "core/publish/PublishUrl.h"

#include <QUrl>

namespace {

// `path`, a folder or file name as the server's disk has it, as it goes into
// an address: a space, "#", "?", "%" and letters beyond ASCII escaped (as
// UTF-8), "/" kept.
QString EncodedPath(const QString& path) {
  QUrl url;
  url.setPath(path, QUrl::DecodedMode);
  return url.path(QUrl::FullyEncoded);
}

// An address the user typed, as a browser would send it: what is escaped
// already stays so, a space, a lone "%" or a letter beyond ASCII is escaped.
// A text that is no address at all stays as it is.
QString EncodedAddress(const QString& text) {
  const QUrl url(text, QUrl::TolerantMode);
  return url.isValid() ? url.toString(QUrl::FullyEncoded) : text;
}

}  // namespace

TPublishUrl SetPublishUrl(QString text, bool replaceFileName, const QString& host, const QString& remoteFolder,
                          const QString& pageFile) {
  if (text.isEmpty() || text == QLatin1String("http://")) {
    // The names on the server are names, not parts of an address.
    text = QStringLiteral("http://") + host + EncodedPath(remoteFolder + pageFile);
    replaceFileName = false;
  } else {
    text = EncodedAddress(text);
  }
  const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
  const bool hasExtension = text.lastIndexOf(QLatin1Char('.')) > slash;
  if (!hasExtension && !text.endsWith(QLatin1Char('/'))) text += QLatin1Char('/');
  if (replaceFileName) text = text.left(text.lastIndexOf(QLatin1Char('/')) + 1) + EncodedPath(pageFile);
  TPublishUrl url;
  url.Url = text;
  url.Suggestion = QString(text).remove(QStringLiteral("/public_html")).remove(QStringLiteral("/htdocs"));
  // One address is offered once.
  if (url.Suggestion == url.Url) url.Suggestion.clear();
  return url;
}

bool IsWebAddress(const QString& text) {
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}
