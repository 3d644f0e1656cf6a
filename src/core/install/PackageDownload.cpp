/*
 * Downloads a package in two requests that share one HTTP client. The HEAD answer yields the file
 * name and a first expected length, and the limits yield one byte bound that both the declared
 * length and the GET body are held to. Failures return through Failed, which leaves FileName empty
 * so that Ok() is false; the name is set only after the commit.
 */
#include "core/install/PackageDownload.h"

#include <QDir>
#include <QStorageInfo>

#include "core/base/SafePath.h"
#include "core/base/Version.h"
#include "core/base/uLibrary.h"
#include "platform/base/HttpClient.h"
#include "platform/base/SaveFile.h"

namespace {

const QByteArray kPackageContentType = QByteArrayLiteral("application/octet-stream");

TPackageDownload Failed(const QString& text, bool cancelled = false) {
  TPackageDownload result;
  result.StatusText = text;
  result.Cancelled = cancelled;
  return result;
}

TPackageDownload FailedRequest(const THttpResponse& response, const TPackageDownloadTexts& texts) {
  return response.Cancelled ? Failed(texts.Cancelled, true) : Failed(response.Error);
}

}  // namespace

QString PackageFileNameFromDisposition(const QByteArray& value) {
  QString name = QString::fromUtf8(value);
  const qsizetype semicolon = name.indexOf(QLatin1Char(';'));
  if (semicolon >= 0) name = name.mid(semicolon + 1);
  // Without a file name there is nothing to save the package as.
  const qsizetype key = name.indexOf(QStringLiteral("filename="), 0, Qt::CaseInsensitive);
  if (key < 0) return QString();
  // 9 is the length of "filename=". For example, attachment; filename="a/b.zip" has become
  // filename="a/b.zip" here, then a/b.zip without key and quotes, and b.zip after the cut.
  name.remove(key, 9);
  name.remove(QLatin1Char('"'));
  name = name.trimmed();
  const qsizetype cut = std::max(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
  if (cut >= 0) name = name.mid(cut + 1).trimmed();
  return IsSafeFileName(name) ? name : QString();
}

QByteArray PackageDownloadUserAgent() {
  return "Olvanta/" + CurrentVersion.VersionText.toUtf8() + " (template package download)";
}

TPackageDownload DownloadPackage(const QString& link, const QString& targetFolder, const TDownloadProgress& progress,
                                 const TPackageDownloadTexts& texts, const TPackageDownloadLimits& limits) {
  THttpClient http(PackageDownloadUserAgent());
  const THttpResponse head = http.Head(link, progress);
  if (!head.Ok) return FailedRequest(head, texts);
  if (head.ContentType != kPackageContentType || !head.ContentDisposition) return Failed(texts.ExpiredLink);
  const QString name = PackageFileNameFromDisposition(*head.ContentDisposition);
  if (name.isEmpty()) return Failed(texts.ExpiredLink);

  // The bound of the body: the largest package, or less when the folder has
  // less room.
  const qint64 free = limits.FreeSpace ? limits.FreeSpace(targetFolder) : QStorageInfo(targetFolder).bytesAvailable();
  // Negative free space means unknown, so MaxBytes then binds. The flag also picks the refusal
  // text: with 500 MB free and a 2 GB maximum the bound is 500 MB and NoSpace is shown.
  const bool roomBinds = free >= 0 && free < limits.MaxBytes;
  const qint64 bound = roomBinds ? free : limits.MaxBytes;
  const auto tooLarge = [&] {
    return Failed(roomBinds ? FormatText(texts.NoSpace, {ByteSizeText(free), QDir::toNativeSeparators(targetFolder)})
                            : FormatText(texts.TooLarge, {ByteSizeText(limits.MaxBytes)}));
  };
  // An undeclared length is negative and passes here; the bound given to Get covers that case.
  if (head.ContentLength > bound) return tooLarge();

  qint64 expected = head.ContentLength;
  // Updates the expected length the final check uses, and keeps HEAD's figure while GET reports no
  // total.
  const TDownloadProgress step = [&](qint64 received, qint64 total) {
    if (total >= 0) expected = total;
    return !progress || progress(received, expected);
  };
  if (progress && !progress(0, expected)) return Failed(texts.Cancelled, true);

  TSaveFile file(AddTrailingBackslash(targetFolder) + name, TLinkAtName::Replace);
  if (!file.open(QIODevice::WriteOnly)) return Failed(file.errorString());
  const THttpResponse get = http.Get(link, file, step, bound);
  if (!get.Ok) {
    file.cancelWriting();
    // A cancel takes precedence over the size refusal.
    return get.TooLarge && !get.Cancelled ? tooLarge() : FailedRequest(get, texts);
  }
  // GET's own length outranks HEAD's. With 1000 expected and 900 received the file is dropped;
  // with no length known the comparison is skipped.
  if (get.ContentLength >= 0) expected = get.ContentLength;
  if (expected >= 0 && get.Received != expected) {
    file.cancelWriting();
    return Failed(texts.ExpiredLink);
  }
  if (!file.flush() || !file.commit()) return Failed(file.errorString());
  // The file is already in place, so the answer is ignored; an unknown total is reported as the
  // bytes received.
  if (progress) progress(get.Received, expected < 0 ? get.Received : expected);

  TPackageDownload result;
  result.FileName = name;
  return result;
}
