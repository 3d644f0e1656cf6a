// The browser tests' own tools (tests/support): when CI makes a missing tool
// a failure, a chromium that ends at once is no session and says why, and
// WaitForMaps returns only once the maps are marked drawn, their pictures
// decoded and their opening effects ended, or says how far they came.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QUrl>

#include <optional>

#include "support/DevToolsSession.h"
#include "support/HeadlessChromium.h"
#include "support/RequiredTool.h"
#include "support/TestEnv.h"

namespace {

// Sets an environment variable (or unsets it, for nullopt) for the scope.
class TScopedEnv {
 public:
  TScopedEnv(const char* name, std::optional<QByteArray> value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    if (value) qputenv(name, *value);
    else qunsetenv(name);
  }
  ~TScopedEnv() {
    if (had_) qputenv(name_, old_);
    else qunsetenv(name_);
  }

 private:
  const char* name_;
  bool had_;
  QByteArray old_;
};

TEST(BrowserTools, AMissingToolFailsWhereCiIsSet) {
  const struct {
    std::optional<QByteArray> ci;
    bool fails;
  } cases[] = {{std::nullopt, false}, {"", false}, {"0", false}, {"false", false}, {"False", false},
               {"true", true},        {"1", true}, {"yes", true}};
  for (const auto& c : cases) {
    TScopedEnv ci("CI", c.ci);
    EXPECT_EQ(testtools::MissingToolFails(), c.fails) << (c.ci ? c.ci->constData() : "unset");
    EXPECT_EQ(QString::fromStdString(testtools::MissingText("chromium")).contains("CI is set"), c.fails);
  }
}

// A folder alone on PATH, holding `chromium` as a shell script of `body`
// (none when empty).
QString FakeChromium(const QByteArray& body) {
  const QString folder = testenv::MakeDir("fake-browser");
  if (!body.isEmpty()) {
    const QString script = folder + "/chromium";
    EXPECT_TRUE(testenv::WriteBytes(script, "#!/bin/sh\n" + body + "\n"));
    EXPECT_TRUE(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  }
  return folder;
}

TEST(BrowserTools, AChromiumThatIsMissingOrEndsAtOnceIsNoSessionAndSaysWhy) {
  {
    TScopedEnv path("PATH", FakeChromium("").toUtf8());
    EXPECT_FALSE(headless::ChromiumAvailable());
    headless::TDevToolsSession chromium;
    EXPECT_FALSE(chromium.Started());
    EXPECT_EQ(chromium.Error(), "chromium is not installed (not found on PATH)");
  }
  TScopedEnv path("PATH", FakeChromium("echo 'no display here' >&2; exit 3").toUtf8());
  EXPECT_TRUE(headless::ChromiumAvailable());
  headless::TDevToolsSession chromium;
  EXPECT_FALSE(chromium.Started());
  EXPECT_TRUE(chromium.Error().contains("chromium ended (exit code 3)")) << chromium.Error().toStdString();
  EXPECT_TRUE(chromium.Error().contains("no display here")) << chromium.Error().toStdString();
}

// A page whose map box is marked drawn after `markMs` (never for -1), then
// draws a picture and fades in over 600 ms, as the player does.
QString MapPage(int markMs) {
  const QString folder = testenv::MakeDir("page");
  QImage picture(16, 16, QImage::Format_RGB32);
  picture.fill(Qt::red);
  EXPECT_TRUE(picture.save(folder + "/mark.png"));
  const QString page = folder + "/index.htm";
  EXPECT_TRUE(testenv::WriteBytes(
      page, QStringLiteral(
                "<!DOCTYPE html><html><body><div class=\"olvanta-movie\" data-olvanta-state=\"loading\"></div><script>"
                "var box=document.querySelector('.olvanta-movie');"
                "if(%1>=0)setTimeout(function(){"
                "box.innerHTML='<svg width=\"50\" height=\"50\"><image href=\"mark.png\" width=\"16\" height=\"16\"/></svg>';"
                "box.animate([{opacity:0},{opacity:1}],600);"
                "window.markedAt=performance.now();box.setAttribute('data-olvanta-state','ready');},%1);"
                "</script></body></html>")
                .arg(markMs)
                .toUtf8()));
  return QUrl::fromLocalFile(page).toString();
}

TEST(BrowserTools, WaitForMapsWaitsForTheMarkAndTheEffectOrSaysHowFarTheMapsCame) {
  OLVANTA_REQUIRE_TOOL(headless::ChromiumAvailable(), "chromium");
  headless::TDevToolsSession chromium;
  ASSERT_TRUE(chromium.Started()) << chromium.Error().toStdString();

  ASSERT_TRUE(chromium.Go(MapPage(400))) << chromium.Error().toStdString();
  EXPECT_EQ(chromium.WaitForMaps(), "ready") << chromium.Error().toStdString();
  EXPECT_TRUE(chromium.Eval("window.markedAt>0").toBool()) << "not before the mark";
  EXPECT_TRUE(chromium.Eval("document.getAnimations().length===0").toBool()) << "not before the effect's end";
  EXPECT_EQ(chromium.Screenshot().pixelColor(12, 12), QColor(Qt::red)) << "the picture drawn";

  ASSERT_TRUE(chromium.Go(MapPage(-1))) << chromium.Error().toStdString();
  EXPECT_EQ(chromium.WaitForMaps(2000), "");
  EXPECT_EQ(chromium.Error(), "the page's maps were not drawn within 2 s (loading)");
}

}  // namespace
