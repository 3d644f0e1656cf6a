#pragma once
// Downloading a template package from a link: HEAD first, which must answer
// with the content type "application/octet-stream" and name the file in its
// Content-Disposition header; then GET into a temporary file in the target
// folder, renamed to that name only when the body is complete (as long as the
// server declared). A refused link, an error, a short body or Cancel leaves
// no file behind.
//
// A download is bounded: by the largest package the program takes and by the
// free space of the target folder. A package declared larger is refused
// before its body comes; one that turns out larger (no length declared, or a
// server that sends more) is stopped as soon as it passes the bound.
//
// The file name comes from the server: it is reduced to its last path part
// and must then be one plain file name, or the link is refused.

#include <QByteArray>
#include <QString>

#include <functional>

#include "core/base/NumberText.h"  // ByteSizeText

struct TPackageDownloadTexts {
  QString ExpiredLink = QStringLiteral("The link is expired or incomplete, please get the latest download link");
  QString Cancelled = QStringLiteral("The download was cancelled.");
  // %s: the size limit.
  QString TooLarge =
      QStringLiteral("The download was stopped: the package is larger than %s, the largest package that can be installed.");
  // %s: the free space, the folder.
  QString NoSpace = QStringLiteral("The download was stopped: the package is larger than the %s free in %s.");
};

struct TPackageDownloadLimits {
  // The largest package the program takes.
  qint64 MaxBytes = qint64(2) * 1024 * 1024 * 1024;
  // The bytes free in a folder, negative when unknown; the file system's
  // figure when not set.
  std::function<qint64(const QString& folder)> FreeSpace;
};

// Bytes received and the expected total (-1 while unknown); called about
// every 50 ms while a request runs. Returning false cancels the download.
using TDownloadProgress = std::function<bool(qint64 received, qint64 total)>;

struct TPackageDownload {
  QString FileName;  // the file written into the target folder; empty on failure
  // The text for the window's status line on failure: the refusal, the HTTP
  // client's own error, or the cancel note.
  QString StatusText;
  bool Cancelled = false;
  bool Ok() const { return !FileName.isEmpty(); }
};

// The file name a Content-Disposition value gives: what follows its first
// ";" (all of it without one), without the first "filename=" (any letter
// case), without double quotes, trimmed, and reduced to the part after the
// last "/" or "\". Empty without "filename=" or when that is not one plain
// file name.
QString PackageFileNameFromDisposition(const QByteArray& value);

// The user agent the downloads send: the program's name and version.
QByteArray PackageDownloadUserAgent();

TPackageDownload DownloadPackage(const QString& link, const QString& targetFolder,
                                 const TDownloadProgress& progress = {}, const TPackageDownloadTexts& texts = {},
                                 const TPackageDownloadLimits& limits = {});
