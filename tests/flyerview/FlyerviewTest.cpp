// Flyerview: the address of its arguments, its window, and the page it shows.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>

#include "flyerview/uFlyerview.h"
#include "support/TestEnv.h"

namespace {

TEST(Flyerview, AddressFromTheFirstArgument) {
  const QString dir = testenv::MakeDir("pages");
  ASSERT_TRUE(testenv::WriteBytes(dir + "/offer page.htm", "<p>x</p>"));
  struct Case {
    QStringList arguments;
    QUrl address;
  };
  const Case cases[] = {
      {{"Flyerview"}, QUrl()},
      {{"Flyerview", "http://www.example.com/offer.htm"}, QUrl("http://www.example.com/offer.htm")},
      {{"Flyerview", "https://x.org/a?b=1", "ignored"}, QUrl("https://x.org/a?b=1")},
      {{"Flyerview", "www.example.com"}, QUrl("http://www.example.com")},
      // Unquoted blanks split the address; the shell hands over the first part.
      {{"Flyerview", "http://x.org/my", "page.htm"}, QUrl("http://x.org/my")},
      {{"Flyerview", dir + "/offer page.htm"}, QUrl::fromLocalFile(dir + "/offer page.htm")},
      {{"Flyerview", "offer page.htm"}, QUrl::fromLocalFile(dir + "/offer page.htm")},
      {{"Flyerview", ""}, QUrl()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    EXPECT_EQ(FlyerviewAddress(c.arguments, dir), c.address);
  }
}

TEST(Flyerview, FixedToolWindowCentredOnTheDesktop) {
  TfrmFlyerview window({"Flyerview"});
  EXPECT_EQ(window.windowTitle(), "Olvanta - Flyerview");
  // The program's icon, the desktop entry's picture, whatever the application's icon.
  const auto picture = [](const QIcon& icon) { return icon.pixmap(QSize(48, 48)).toImage(); };
  const QImage icon = picture(QIcon(QStringLiteral(OLVANTA_SOURCE_DIR "/packaging/olvanta-256.png")));
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(picture(window.windowIcon()), icon);
  EXPECT_EQ(window.size(), QSize(612, 600));
  EXPECT_EQ(window.minimumSize(), window.maximumSize());
  EXPECT_EQ(window.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMinMaxButtonsHint);
  const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(window.geometry().center(), desktop.center());
  window.show();
  EXPECT_EQ(window.WB->geometry(), window.rect());
  EXPECT_EQ(window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly), QList<QWidget*>{window.WB});

  // Without an argument the window still opens.
  EXPECT_TRUE(window.isVisible());
  EXPECT_TRUE(window.Address().isEmpty());
  QSignalSpy closed(&window, &TfrmFlyerview::Closed);
  window.close();
  EXPECT_EQ(closed.size(), 1);
}

TEST(Flyerview, ShowsTheLocalPageOnFirstShow) {
  const QString page = testenv::MakeDir("offer") + "/offer.htm";
  ASSERT_TRUE(testenv::WriteBytes(page, "<html><head><title>Spring offer</title></head>"
                                        "<body style='background:#2266aa;color:white;font:24px sans-serif'>"
                                        "<h1>Spring offer</h1><p>Maps for every region.</p></body></html>"));
  TfrmFlyerview window({"Flyerview", page});
  QSignalSpy loaded(window.WB, &QWebEngineView::loadFinished);
  EXPECT_TRUE(window.WB->url().isEmpty());
  window.show();
  ASSERT_TRUE(loaded.wait(60000) || !loaded.isEmpty());
  EXPECT_TRUE(loaded.first().first().toBool());
  EXPECT_EQ(window.WB->url(), QUrl::fromLocalFile(page));
  EXPECT_EQ(window.WB->title(), "Spring offer");
  // A second showing does not load again.
  window.hide();
  window.show();
  QTest::qWait(200);
  EXPECT_EQ(loaded.size(), 1);

  const QString shot = qEnvironmentVariable("OLVANTA_SCREENSHOT_DIR");
  if (!shot.isEmpty()) {
    QTest::qWait(500);
    QDir().mkpath(shot);
    window.grab().save(shot + "/flyerview.png");
  }
}

// The program is its own: none of the editor's code is linked into it.
TEST(Flyerview, ExecutableCarriesNoEditorCode) {
  QFile program(testenv::StagedProgramDir() + "/Flyerview");
  ASSERT_TRUE(program.open(QIODevice::ReadOnly));
  const QByteArray bytes = program.readAll();
  EXPECT_TRUE(bytes.contains("TfrmFlyerview"));
  for (const char* editorName : {"TXmlDocument", "TMainState", "TfrmMain", "TIniFile", "WorkProjectDir"})
    EXPECT_FALSE(bytes.contains(editorName)) << editorName;
}

}  // namespace
