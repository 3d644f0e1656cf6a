// The editor's application object as its main() sets it up: each window shows
// the caption it gives itself, with nothing added, and the program's icon.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <functional>
#include <memory>

#include "core/base/Settings.h"
#include "import/uImportWizard.h"
#include "mainwindow/EditorApplication.h"
#include "mainwindow/uAbout.h"
#include "mainwindow/uMain.h"
#include "mainwindow/uPreference.h"
#include "mainwindow/uTextEditor.h"
#include "mainwindow/uZoomSetting.h"
#include "overlays/uFontSize.h"
#include "publish/uFtpSetting.h"
#include "support/TestEnv.h"

namespace {

QImage Picture(const QIcon& icon) { return icon.pixmap(QSize(48, 48)).toImage().convertToFormat(QImage::Format_ARGB32); }

TEST(EditorApplication, WindowsShowTheirOwnCaptionsAndTheProgramsIcon) {
  SetUpEditorApplication();
  // The desktop entry's icon, as the package installs it.
  const QImage icon = Picture(QIcon(testenv::SourceDir() + QStringLiteral("/packaging/olvanta-256.png")));
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(Picture(ProgramIcon()), icon);
  // The window class and the application id the desktop entry names.
  EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Olvanta"));
  EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("olvanta"));
  EXPECT_EQ(qApp->property("Title").toString(), QStringLiteral("Olvanta - Cartoloom"));
  // No display name is set: Qt adds one to the title of every window
  // ("Confirm — Olvanta - Cartoloom").
  EXPECT_EQ(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());

  TPreference preference;
  const struct {
    const char* caption;
    std::function<std::unique_ptr<QWidget>()> make;
  } cases[] = {
      {"Olvanta - Cartoloom", [] { return std::make_unique<TfrmMain>(); }},
      {"About Olvanta",
       [] {
         auto about = std::make_unique<TfrmAbout>();
         about->ShowProgramInfo();
         return about;
       }},
      {"General Settings", [&] { return std::make_unique<TfrmPreference>(preference); }},
      {"Edit", [] { return std::make_unique<TfrmTextEditor>(); }},
      {"Pan and Zoom Control Setting", [] { return std::make_unique<TfrmZoomSetting>(); }},
      {"Change Font Size", [] { return std::make_unique<TfrmFontSize>(); }},
      {"Import Wizard", [] { return std::make_unique<TfrmImportWizard>(); }},
      {"Ftp Setting", [] { return std::make_unique<TfrmFtpSetting>(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    const std::unique_ptr<QWidget> window = c.make();
    EXPECT_EQ(window->windowTitle(), QLatin1String(c.caption));
    EXPECT_EQ(Picture(window->windowIcon()), icon);
  }
}

}  // namespace
