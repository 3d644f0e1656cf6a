/*
 * Creates the entries on disk and pairs each name with the wording its refusal should use; a link
 * carries the kind of its target, not of the link.
 */
#include "support/NonFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>

namespace nonfiles {

TNames Make(const QString& folder, const QString& file, const QString& suffix) {
  TNames names;
  names.pipe = folder + QStringLiteral("pipe") + suffix;
  // Neither mkfifo nor QFile::link replaces an existing name, so a second call with the same
  // folder and suffix fails the test.
  EXPECT_EQ(::mkfifo(QFile::encodeName(names.pipe).constData(), 0600), 0) << qPrintable(names.pipe);
  const QString inner = folder + QStringLiteral("folder") + suffix;
  EXPECT_TRUE(QDir().mkpath(inner)) << qPrintable(inner);
  const QString device = QStringLiteral("/dev/zero");
  const auto link = [&](const char* name, const QString& target) {
    const QString path = folder + QLatin1String(name) + suffix;
    EXPECT_TRUE(QFile::link(target, path)) << qPrintable(path);
    return path;
  };
  names.cases = {
      {"named pipe", names.pipe, "a named pipe"},
      {"device", device, "a device"},
      {"folder", inner, "a folder"},
      {"link to a file", link("to-file", file), nullptr},
      {"link to a named pipe", link("to-pipe", names.pipe), "a named pipe"},
      {"link to a device", link("to-device", device), "a device"},
  };
  return names;
}

QString Refusal(const QString& name, const char* kind) {
  // Both values go in at one pass, so a "%2" inside the name stays as it is.
  return QStringLiteral("The archive %1 is %2, not a file").arg(name, QLatin1String(kind));
}

}  // namespace nonfiles
