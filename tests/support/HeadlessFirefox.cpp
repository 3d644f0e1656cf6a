#include "support/HeadlessFirefox.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace headless {
namespace {

const char kProgram[] = "firefox-esr";

}  // namespace

bool FirefoxAvailable() { return !QStandardPaths::findExecutable(QString::fromLatin1(kProgram)).isEmpty(); }

// The picture is taken by tests/support/firefox_shot.js, which drives the
// browser over WebDriver BiDi (with the player's tests' client): it waits for
// the page's maps to be drawn, as the map may be drawn after the load event
// at which firefox's own --screenshot takes its picture.
bool FirefoxScreenshot(const QString& url, const QString& png) {
  const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
  if (node.isEmpty()) return false;
  QFile::remove(png);
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.setStandardOutputFile(QProcess::nullDevice());
  p.start(node, {QStringLiteral(OLVANTA_SOURCE_DIR "/tests/support/firefox_shot.js"), url, png});
  if (!p.waitForFinished(100000)) {
    p.kill();
    p.waitForFinished();
  }
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && QFileInfo(png).isFile();
}

}  // namespace headless
