#include "support/HeadlessFirefox.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "support/TestEnv.h"

namespace headless {
namespace {

const char kProgram[] = "firefox-esr";

// How long the maps may take once the page has loaded, and the whole run at
// most: a busy machine takes a minute to start firefox with a fresh profile,
// which tests/player/support/firefox.js allows two.
constexpr int kDrawSeconds = 90;
constexpr int kRunMs = 270000;

}  // namespace

bool FirefoxAvailable() { return !QStandardPaths::findExecutable(QString::fromLatin1(kProgram)).isEmpty(); }

// The picture is taken by tests/support/firefox_shot.js, which drives the
// browser over WebDriver BiDi (with the player's tests' client) and waits for
// the player's mark that the map is drawn: firefox's own --screenshot takes
// its picture at the load event, before the player has drawn.
bool FirefoxScreenshot(const QString& url, const QString& png, QString* error) {
  QString failure;
  const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
  QFile::remove(png);
  if (node.isEmpty()) {
    failure = QStringLiteral("node is not installed (not found on PATH)");
  } else {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(node, {testenv::SourceDir() + QStringLiteral("/tests/support/firefox_shot.js"), url, png,
                   QString::number(kDrawSeconds)});
    if (!p.waitForFinished(kRunMs)) {
      p.kill();
      p.waitForFinished();
      failure = QStringLiteral("firefox_shot.js did not end within %1 s").arg(kRunMs / 1000);
    }
    const QString said = QString::fromUtf8(p.readAll()).trimmed();
    if (failure.isEmpty() && (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0))
      failure = QStringLiteral("firefox_shot.js ended with %1").arg(p.exitCode());
    if (failure.isEmpty() && !QFileInfo(png).isFile()) failure = QStringLiteral("no picture was written");
    if (!failure.isEmpty() && !said.isEmpty()) failure += QStringLiteral(": ") + said;
  }
  if (error) *error = failure;
  return failure.isEmpty();
}

}  // namespace headless
