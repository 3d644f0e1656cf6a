// The map picture: the page grabbed view by view and put together, the width
// rule of the publish width, and the file written in the chosen format.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include "core/page/MapImageFile.h"
#include "core/page/PageCapture.h"
#include "support/FakePageCapture.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnv.h"

namespace {

using TFakePage = FakePageCapture;

// Every pixel differs from its neighbours, so a misplaced view shows.
QImage PatternPage(QSize size) {
  // The remainders keep whole-view shifts visible: moving a piece by 300 columns changes red by
  // 49, because 300 is 49 more than 251.
  QImage page(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) page.setPixel(x, y, qRgb(x % 251, y % 241, (x * 7 + y * 3) % 256));
  return page;
}

// The tests below count on three bands, red, green and blue from the top, each as tall as the
// view. A view of 40 x 20 so gives a page of 40 x 60.
QImage BandPage(QSize view) { return FakePageCapture::BandPage(view); }

TEST(PageCapture, StitchedPageEqualsThePage) {
  const struct {
    const char* label;
    QSize page;
    QSize view;
  } cases[] = {
      {"three views tall", {300, 900}, {300, 300}},
      {"no whole number of views either way", {1000, 700}, {385, 285}},
      {"one pixel more than a view", {386, 286}, {385, 285}},
      {"smaller than the view", {200, 100}, {385, 285}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const QImage page = PatternPage(c.page);
    TFakePage fake(page, c.view);
    // A page of 1000 x 700 in views of 385 x 285 leaves 230 columns and 130 rows after two full
    // views each way, so the last pieces must be placed by what they really show.
    const QImage picture = CaptureWholePage(fake, c.view, c.page);
    ASSERT_EQ(picture.size(), c.page);
    // Both sides are brought to one pixel format, since images of different formats compare as
    // unequal.
    EXPECT_TRUE(picture.convertToFormat(QImage::Format_RGB32) == page);
    EXPECT_EQ(fake.Scroll(), QPoint(0, 0));
    // The last scroll asked for must be the way back to the start. The list may not be empty here,
    // so even a page smaller than the view has to be scrolled once.
    EXPECT_EQ(fake.scrolls.last(), QPoint(0, 0));
  }
}

TEST(PageCapture, NarrowerPictureTakesThePageLeftPart) {
  const QImage page = PatternPage({900, 700});
  TFakePage fake(page, {900, 300});
  // The height of 700 takes two full views of 300 and 100 rows of a third, while the width is cut
  // at 600 and not scaled.
  const QImage picture = CaptureWholePage(fake, {900, 300}, {600, 700});
  ASSERT_EQ(picture.size(), QSize(600, 700));
  EXPECT_TRUE(picture == page.copy(0, 0, 600, 700));
}

TEST(PageCapture, ViewWithoutSizeGivesNoPicture) {
  TFakePage fake(PatternPage({100, 100}), {0, 0});
  EXPECT_TRUE(CaptureWholePage(fake, {0, 0}, {100, 100}).isNull());
  // The size is checked before the page is touched: a view of zero size gives no step to move on
  // by.
  EXPECT_TRUE(fake.scrolls.isEmpty());
}

TEST(PageCapture, WidthRuleOfThePublishWidth) {
  const QSize page(900, 2000);
  const struct {
    const char* width;
    int view;
    int expected;
  } cases[] = {
      {"600", 900, 600},  {"100%", 900, 900}, {"60%", 900, 900}, {"600.9", 900, 600}, {" 600 ", 900, 600},
      {"899", 900, 899},  {"900", 900, 900},  {"1200", 900, 900}, {"abc", 900, 900},  {"", 900, 900},
      {"0", 900, 900},    {"-5", 900, 900},   {"600,5", 900, 900}, {"600px", 900, 900}, {"0.5", 900, 900},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    // The width is trimmed, cut to a whole number and limited to the view: "600.9" gives 600 and
    // "1200" gives 900. Percentages, text that is no plain number and values that come to less
    // than 1 give the view's width. The height stays the page's.
    EXPECT_EQ(ExportImageSize(page, c.view, QLatin1String(c.width)), QSize(c.expected, 2000));
  }
}

TEST(MapImageFile, FilterIndexChoosesTheFormat) {
  const QString folder = testenv::MakeDir(QStringLiteral("kinds")) + QLatin1Char('/');
  const QImage image = BandPage({40, 20});
  const struct {
    int filterIndex;
    TImageKind kind;
    const char* name;  // the name's extension never decides
    QByteArray start;
  } cases[] = {
      {1, TImageKind::Jpeg, "a.bmp", QByteArray("\xFF\xD8", 2)},
      {2, TImageKind::Bmp, "b.jpg", QByteArray("BM")},
      {3, TImageKind::Tiff, "c.jpg", QByteArray("II*\0", 4)},
      {0, TImageKind::Tiff, "d", QByteArray("II*\0", 4)},
      {9, TImageKind::Tiff, "e.tiff", QByteArray("II*\0", 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Index 1 is JPEG and 2 is BMP; any other index tried here, 0 and 9 included, falls back to
    // TIFF.
    EXPECT_EQ(ImageKindOfFilterIndex(c.filterIndex), c.kind);
    const QString file = folder + QLatin1String(c.name);
    QString error;
    ASSERT_TRUE(WriteImageFile(image, file, ImageKindOfFilterIndex(c.filterIndex), &error)) << error.toStdString();
    EXPECT_TRUE(testenv::ReadBytes(file).startsWith(c.start));
    // No format is named, so Qt has to find it from the content where the extension misleads, as
    // with the JPEG in "a.bmp".
    const QImage back(file);
    ASSERT_EQ(back.size(), image.size());
    // JPEG keeps colours only nearly.
    const QColor green = back.pixelColor(20, 30);
    EXPECT_TRUE(green.red() < 8 && green.green() > 247 && green.blue() < 8) << "the green band";
  }
}

// Three plain colour bands would pack to very little, so a size of at least 180,000 bytes can only
// come from unpacked rows.
TEST(MapImageFile, TiffIsUncompressed) {
  const QString file = testenv::MakeDir(QStringLiteral("tiff")) + QStringLiteral("/map.tiff");
  ASSERT_TRUE(WriteImageFile(BandPage({200, 100}), file, TImageKind::Tiff));
  // 200 x 300 pixels of at least three bytes each: nothing was packed.
  EXPECT_GE(testenv::ReadBytes(file).size(), 200 * 300 * 3);
}

// The file chosen in the Save dialog is the user's: a link there stays and
// the picture goes into the file it names.
TEST(MapImageFile, AChosenFileThatIsALinkIsWrittenThrough) {
  const QString folder = testenv::MakeDir(QStringLiteral("linked")) + QLatin1Char('/');
  const QString real = folder + QStringLiteral("real.bmp");
  ASSERT_TRUE(testenv::WriteBytes(real, "the old picture"));
  // The link's target is relative and is resolved from the link's own folder.
  ASSERT_TRUE(QFile::link(QStringLiteral("real.bmp"), folder + QStringLiteral("map.bmp")));
  ASSERT_TRUE(WriteImageFile(BandPage({200, 100}), folder + QStringLiteral("map.bmp"), TImageKind::Bmp));
  // Replacing the chosen path with a finished temporary file would turn the link into a plain
  // file, so both the link and its target are checked.
  EXPECT_TRUE(QFileInfo(folder + QStringLiteral("map.bmp")).isSymLink());
  EXPECT_EQ(QImage(real).size(), BandPage({200, 100}).size());
}

TEST(MapImageFile, FailedWriteKeepsTheOldFile) {
  const QString file = testenv::MakeDir(QStringLiteral("full")) + QStringLiteral("/map.bmp");
  ASSERT_TRUE(testenv::WriteBytes(file, "the old picture"));
  QString error;
  {
    // 64 bytes are far too few for a 200 x 300 bitmap, so the write must fail. The block limits
    // the limiter's life to this one write.
    TFileSizeLimit full(64);
    ASSERT_TRUE(full.Applied());
    EXPECT_FALSE(WriteImageFile(BandPage({200, 100}), file, TImageKind::Bmp, &error));
  }
  EXPECT_FALSE(error.isEmpty());
  EXPECT_EQ(testenv::ReadBytes(file), QByteArray("the old picture"));
}

TEST(MapImageExport, WholePageAtTheWidthRuleIntoTheFile) {
  const QString folder = testenv::MakeDir(QStringLiteral("export")) + QLatin1Char('/');
  const QSize view(900, 300);
  TFakePage fake(BandPage(view), view);
  QString error;
  ASSERT_EQ(ExportMapImage(fake, QStringLiteral("600"), folder + "map.bmp", TImageKind::Bmp, &error),
            TMapExportResult::Ok)
      << error.toStdString();
  const QImage back(folder + "map.bmp");
  ASSERT_EQ(back.size(), QSize(600, 900));
  // The mask drops the alpha byte. The points lie in the middle of the first two bands and in the
  // last corner, so a swapped, missing or shifted view shows.
  EXPECT_EQ(back.pixel(300, 150) & 0xFFFFFFu, 0xFF0000u);
  EXPECT_EQ(back.pixel(300, 450) & 0xFFFFFFu, 0x00FF00u);
  EXPECT_EQ(back.pixel(599, 899) & 0xFFFFFFu, 0x0000FFu);
  EXPECT_EQ(fake.Scroll(), QPoint(0, 0));
}

TEST(MapImageExport, NoPageWritesNothing) {
  const QString file = testenv::MakeDir(QStringLiteral("nopage")) + QStringLiteral("/map.jpg");
  TFakePage none(QImage(), {900, 300});
  // A null image stands for a missing page. It must be noticed before the file is opened, or an
  // empty file would be left behind.
  EXPECT_EQ(ExportMapImage(none, QStringLiteral("100%"), file, TImageKind::Jpeg), TMapExportResult::NoPage);
  EXPECT_FALSE(QFile::exists(file));
}

}  // namespace
