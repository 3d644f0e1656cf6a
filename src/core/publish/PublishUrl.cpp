#include "core/publish/PublishUrl.h"

#include <QUrl>

TPublishUrl SetPublishUrl(QString text, bool replaceFileName, const QString& host, const QString& remoteFolder,
                          const QString& pageFile) {
  if (text.isEmpty() || text == QLatin1String("http://")) {
    text = QStringLiteral("http://") + host + remoteFolder + pageFile;
    replaceFileName = true;
  }
  const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
  const bool hasExtension = text.lastIndexOf(QLatin1Char('.')) > slash;
  if (!hasExtension && !text.endsWith(QLatin1Char('/'))) text += QLatin1Char('/');
  if (replaceFileName) text = text.left(text.lastIndexOf(QLatin1Char('/')) + 1) + pageFile;
  TPublishUrl url;
  url.Url = text;
  url.Suggestion = QString(text).remove(QStringLiteral("/public_html")).remove(QStringLiteral("/htdocs"));
  return url;
}

bool IsWebAddress(const QString& text) {
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}
