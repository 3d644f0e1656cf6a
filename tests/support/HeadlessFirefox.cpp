#include "support/HeadlessFirefox.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "support/TestEnv.h"

namespace headless {
namespace {

const char kProgram[] = "firefox-esr";

// Nothing of the browser's own reaches the network: no updates, reports,
// safe-browsing lists, portal checks or first-run pages.
const char kPrefs[] =
    "user_pref(\"app.update.auto\", false);\n"
    "user_pref(\"app.normandy.enabled\", false);\n"
    "user_pref(\"browser.shell.checkDefaultBrowser\", false);\n"
    "user_pref(\"browser.startup.homepage_override.mstone\", \"ignore\");\n"
    "user_pref(\"browser.aboutwelcome.enabled\", false);\n"
    "user_pref(\"browser.safebrowsing.malware.enabled\", false);\n"
    "user_pref(\"browser.safebrowsing.phishing.enabled\", false);\n"
    "user_pref(\"browser.safebrowsing.downloads.enabled\", false);\n"
    "user_pref(\"browser.safebrowsing.blockedURIs.enabled\", false);\n"
    "user_pref(\"datareporting.policy.dataSubmissionEnabled\", false);\n"
    "user_pref(\"datareporting.healthreport.uploadEnabled\", false);\n"
    "user_pref(\"toolkit.telemetry.enabled\", false);\n"
    "user_pref(\"network.captive-portal-service.enabled\", false);\n"
    "user_pref(\"network.connectivity-service.enabled\", false);\n"
    "user_pref(\"network.dns.disablePrefetch\", true);\n"
    "user_pref(\"network.prefetch-next\", false);\n"
    "user_pref(\"extensions.update.enabled\", false);\n"
    "user_pref(\"extensions.getAddons.cache.enabled\", false);\n"
    "user_pref(\"services.settings.server\", \"http://127.0.0.1:9/\");\n";

}  // namespace

bool FirefoxAvailable() { return !QStandardPaths::findExecutable(QString::fromLatin1(kProgram)).isEmpty(); }

bool FirefoxScreenshot(const QString& url, const QString& png) {
  const QString profile = testenv::MakeDir(QStringLiteral("firefox-profile"));
  if (!testenv::WriteBytes(profile + QStringLiteral("/user.js"), kPrefs)) return false;
  QFile::remove(png);
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.setStandardOutputFile(QProcess::nullDevice());
  p.start(QString::fromLatin1(kProgram), {"--headless", "--no-remote", "--profile", profile, "--window-size=900,520",
                                          "--screenshot", png, url});
  if (!p.waitForFinished(100000)) {
    p.kill();
    p.waitForFinished();
  }
  return QFileInfo(png).isFile();
}

}  // namespace headless
