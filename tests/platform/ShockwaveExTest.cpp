/*
 * Drives TShockwaveFlashEx as a window does: sets variables, movie, scale and colour, lets the
 * pending start run, then reads back what the control shows. Icon and tooltip movies are drawn by
 * a TMoviePainter child, which the tests find, grab and click; a loader movie from the work folder
 * runs in a web view, which they question by script. The start comes on a later turn of the event
 * loop, so a test either waits for MovieReady, whose argument says whether the movie plays, or
 * forces the start with StartPendingMovie.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "SmallMapProject.h"
#include "core/page/MovieFile.h"
#include "platform/ui/MoviePainter.h"
#include "platform/ui/ShockwaveEx.h"
#include "support/PlayerPage.h"
#include "support/TestEnv.h"

namespace {

using playerpage::RunJs;

QString WriteMovie(const QString& dir, const QString& name, const QByteArray& content) {
  const QString path = dir + "/" + name;
  EXPECT_TRUE(testenv::WriteBytes(path, content));
  return path;
}

// A red 8x4 picture under an icon's ".swf" name, as the shipped icons are.
QString WriteIcon(const QString& dir) {
  QImage image(8, 4, QImage::Format_ARGB32);
  image.fill(Qt::red);
  const QString path = dir + "/dot.swf";
  // The format is named because QImage::save would otherwise choose one by the suffix, and ".swf"
  // stands for no image format.
  EXPECT_TRUE(image.save(path, "PNG"));
  return path;
}

TEST(ShockwaveFlashEx, MovieStartsWithTheVariablesSetBeforeIt) {
  const QString dir = testenv::MakeDir("flash");
  const QString icon = WriteIcon(dir);
  const QString movie = WriteMovie(dir, "iconloader.swf", MovieFileText(TMovieKind::Icon));
  TShockwaveFlashEx flash;
  flash.resize(72, 72);
  flash.show();
  QSignalSpy ready(&flash, &TShockwaveFlashEx::MovieReady);

  // As the previews restart it: a movie that does not exist, the variables, the movie.
  flash.SetMovie(dir + "/nosubmovie.swf");
  flash.SetFlashVars("iconrotate=45&iconscale=200&icontype=" + icon);
  flash.SetMovie(movie);
  flash.SetScale("noScale");
  flash.SetBGColor("BBBBBB");
  EXPECT_EQ(flash.MovieKind(), TMovieKind::None) << "starts on the next turn of the event loop";
  ASSERT_TRUE(ready.wait(5000));
  // The first report has to be the icon movie's success: the missing movie set before it must not
  // have reported a failure of its own.
  EXPECT_TRUE(ready.first().first().toBool());
  EXPECT_EQ(flash.MovieKind(), TMovieKind::Icon);
  EXPECT_EQ(flash.WebView(), nullptr) << "icon previews start no browser";
  auto* painter = flash.findChild<TMoviePainter*>();
  ASSERT_NE(painter, nullptr);
  EXPECT_EQ(painter->IconAngle(), 45);
  EXPECT_EQ(painter->IconScale(), 200);
  // At twice its size the 8 x 4 icon is 16 x 8, with half a diagonal of about 9 pixels. Centred at
  // (36, 36) it covers that pixel at any angle and cannot reach (2, 2).
  const QImage shot = flash.grab().toImage();
  EXPECT_EQ(shot.pixelColor(36, 36), QColor(Qt::red)) << "the icon in the middle";
  EXPECT_EQ(shot.pixelColor(2, 2), QColor("#BBBBBB")) << "the background colour around it";

  // Setting the movie to a file that does not exist leaves the control empty.
  flash.SetMovie(dir + "/noswf.swf");
  flash.StartPendingMovie();
  EXPECT_EQ(flash.MovieKind(), TMovieKind::None);
  // findChild would still find a painter that is hidden or waiting for deleteLater, so the old one
  // has to be gone as soon as the pending start has run.
  EXPECT_EQ(flash.findChild<TMoviePainter*>(), nullptr);
}

// What the icon movie shows: a picture found by its encoded path, a fixed mark
// for a Flash icon that holds no picture, nothing for anything else.
TEST(ShockwaveFlashEx, IconPreviewsOfEveryKindOfFile) {
  const QString dir = testenv::MakeDir("flash");
  const QString movie = WriteMovie(dir, "iconloader.swf", MovieFileText(TMovieKind::Icon));
  QImage picture(8, 8, QImage::Format_ARGB32);
  picture.fill(Qt::blue);
  // The name holds three characters with a meaning in a variables string. The table below writes
  // them as %26, %3D and %25, so the file is found only if the value is decoded after the string
  // is split.
  ASSERT_TRUE(picture.save(dir + "/a&b=c%d.png", "PNG"));
  ASSERT_TRUE(testenv::WriteBytes(dir + "/movie.SWF", "a Flash movie, no picture"));
  ASSERT_TRUE(testenv::WriteBytes(dir + "/broken.png", "no picture"));
  // This pixel is compared with (36, 39) of the control. Both coordinates differ by 28, the offset
  // of a 16 pixel picture centred in 72.
  const QColor mark = FlashIconMark().pixelColor(8, 11);
  const struct {
    const char* vars;  // after "icontype="
    bool shown;
    QColor middle;
  } cases[] = {
      {"a%26b%3Dc%25d.png", true, Qt::blue},
      {"movie.SWF", true, mark},
      {"broken.png", false, QColor("#BBBBBB")},
      {"missing.swf", false, QColor("#BBBBBB")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.vars);
    TShockwaveFlashEx flash;
    flash.resize(72, 72);
    flash.show();
    flash.SetFlashVars("iconrotate=0&iconscale=100&icontype=" + dir + "/" + c.vars);
    flash.SetMovie(movie);
    flash.SetScale("noScale");
    flash.SetBGColor("BBBBBB");
    flash.StartPendingMovie();
    auto* painter = flash.findChild<TMoviePainter*>();
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter->IsShown(), c.shown);
    // The 8 x 8 picture centred in 72 pixels covers 32 to 39 each way, so row 39 is its last one.
    EXPECT_EQ(flash.grab().toImage().pixelColor(36, 39), c.middle);
  }
}

TEST(ShockwaveFlashEx, MouseEventsOfAPreview) {
  const QString dir = testenv::MakeDir("flash");
  TShockwaveFlashEx flash;
  flash.resize(104, 50);
  flash.show();
  flash.SetFlashVars("bgcolor=CA0B0B&bgalpha=100&margin=10");
  flash.SetMovie(WriteMovie(dir, "tooltiploader.swf", MovieFileText(TMovieKind::Tooltip)));
  flash.StartPendingMovie();
  auto* painter = flash.findChild<TMoviePainter*>();
  ASSERT_NE(painter, nullptr);
  EXPECT_EQ(flash.grab().toImage().pixelColor(52, 9), QColor("#CA0B0B")) << "the sample's background above its text";

  QSignalSpy down(&flash, &TShockwaveFlashEx::OnMouseDown);
  QSignalSpy up(&flash, &TShockwaveFlashEx::OnMouseUp);
  QSignalSpy clicks(&flash, &TShockwaveFlashEx::OnClick);
  QSignalSpy doubles(&flash, &TShockwaveFlashEx::OnDBLClick);
  // Shift is held here, yet the expected arguments below carry empty modifiers: the control has to
  // leave the key out of its report.
  QTest::mouseClick(painter, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
  ASSERT_EQ(down.size(), 1);
  EXPECT_EQ(down.first(), (QVariantList{QVariant::fromValue(Qt::LeftButton),
                                        QVariant::fromValue(Qt::KeyboardModifiers()), 10, 20}))
      << "left button, no modifier keys, control coordinates";
  EXPECT_EQ(up.size(), 1);
  EXPECT_EQ(clicks.size(), 1);

  // A double click as Qt delivers it: press, release, press, double click, release.
  QTest::mouseClick(painter, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
  QTest::mousePress(painter, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
  QMouseEvent dbl(QEvent::MouseButtonDblClick, QPointF(10, 20), painter->mapToGlobal(QPointF(10, 20)),
                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(painter, &dbl);
  QTest::mouseRelease(painter, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
  // Counted since the spies were made: the Shift click, the plain click and the last press give
  // three downs. The double click event adds no fourth, and the second press and release of the
  // pair still count as a click.
  EXPECT_EQ(doubles.size(), 1);
  EXPECT_EQ(down.size(), 3);
  EXPECT_EQ(clicks.size(), 3);

  QTest::mouseClick(painter, Qt::RightButton, Qt::NoModifier, QPoint(10, 20));
  EXPECT_EQ(down.size(), 3) << "the right button raises no mouse event";

  QMenu menu;
  menu.addAction("Item");
  flash.SetPopupMenu(&menu);
  QTest::mouseClick(painter, Qt::RightButton, Qt::NoModifier, QPoint(10, 20));
  // mouseClick has already returned here, so the control must open the menu without blocking, as
  // QMenu::popup does and exec does not.
  EXPECT_TRUE(menu.isVisible());
  menu.hide();
}

// A loader of the work folder plays with the program's map player, whatever
// script it names: the variables reach the page as they were set, and a
// locked click never lets the page see the release.
TEST(ShockwaveFlashEx, WorkLoaderPlaysTheProgramsPlayerAndWithholdsReleases) {
  testenv::UseShippedProgramFolder();
  const QString folder = smallmap::WriteProject("probe.js");
  ASSERT_TRUE(testenv::WriteBytes(folder + "probe.js", "document.documentElement.setAttribute('data-probe','ran');"));
  TShockwaveFlashEx flash;
  flash.resize(200, 120);
  flash.show();
  QSignalSpy ready(&flash, &TShockwaveFlashEx::MovieReady);
  flash.SetFlashVars("datasource=project.xml&a=1&b=x%26y");
  flash.SetMovie(folder + "loader.swf");
  // The second condition accepts a report that came before the wait began, which wait itself would
  // not count.
  ASSERT_TRUE(ready.wait(60000) || !ready.isEmpty()) << "the page never reported";
  EXPECT_TRUE(ready.first().first().toBool()) << "the program's player drew the map";
  ASSERT_NE(flash.WebView(), nullptr);
  QWebEnginePage* page = flash.WebView()->page();
  EXPECT_EQ(RunJs(page, "document.querySelector('.olvanta-movie').getAttribute('data-flashvars')").toString(),
            "datasource=project.xml&a=1&b=x%26y");
  // String() turns the null of a missing attribute into the text "null", which a script that
  // failed to evaluate would not give.
  EXPECT_EQ(RunJs(page, "String(document.documentElement.getAttribute('data-probe'))").toString(), "null")
      << "the script the movie names never runs";

  // slice(5) cuts "mouse" off the event type, so a left press is recorded as down0 and a right
  // release as up2.
  RunJs(page, "window.seen=[];['mousedown','mouseup'].forEach(function(t){window.addEventListener(t,"
              "function(e){seen.push(t.slice(5)+e.button);},true);});");
  // The web view takes its input through a child widget, its focus proxy; mouse events sent to the
  // view itself would not reach the page.
  QWidget* input = flash.WebView()->focusProxy();
  ASSERT_NE(input, nullptr);
  QSignalSpy clicks(&flash, &TShockwaveFlashEx::OnClick);
  QTest::mouseClick(input, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
  flash.SetLockMouseClick(true);
  QTest::mouseClick(input, Qt::LeftButton, Qt::NoModifier, QPoint(60, 50));
  flash.SetLockMouseClick(false);
  flash.SetMenu(false);
  QTest::mouseClick(input, Qt::RightButton, Qt::NoModifier, QPoint(60, 50));
  EXPECT_EQ(clicks.size(), 2) << "a locked click still clicks";
  // Input events reach the page on their own channel: ask until it settles.
  QString seen;
  // The plain click gives down0 and up0, the locked one down0, the right one up2. The right
  // release was sent last, so once it is recorded the locked release is known to be withheld and
  // not merely late.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] {
        seen = RunJs(page, "seen.join(',')").toString();
        return seen == QLatin1String("down0,up0,down0,up2");
      },
      20000))
      << seen.toStdString() << ": the locked release and the right press without menu stay with the control";
}

// The map plays only from the work folder: a loader elsewhere leaves the
// control empty and says so, and no browser starts.
TEST(ShockwaveFlashEx, LoaderOutsideTheWorkFolderPlaysNothing) {
  testenv::UseShippedProgramFolder();
  const QString inside = smallmap::WriteProject();
  const QString elsewhere = testenv::MakeDir("elsewhere") + "/";
  ASSERT_TRUE(QFile::copy(inside + "loader.swf", elsewhere + "loader.swf"));
  TShockwaveFlashEx flash;
  flash.resize(200, 120);
  flash.show();
  QSignalSpy ready(&flash, &TShockwaveFlashEx::MovieReady);
  flash.SetMovie(elsewhere + "loader.swf");
  ASSERT_TRUE(ready.wait(5000));
  EXPECT_FALSE(ready.first().first().toBool());
  EXPECT_EQ(flash.MovieKind(), TMovieKind::None);
  EXPECT_EQ(flash.WebView(), nullptr);
  EXPECT_EQ(flash.findChild<QWebEngineView*>(), nullptr);
}

}  // namespace
