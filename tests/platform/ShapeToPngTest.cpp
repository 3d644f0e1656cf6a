// The shapefile renderer: every shape type of a packaged sample set, a square
// with a hole checked at known pixels, and damaged files that must fail with
// a message, never crash, and never report 100.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <shapefil.h>

#include <cmath>
#include <limits>

#include "platform/base/ShapeToPng.h"
#include "support/AsOrdinaryUser.h"
#include "support/ShapeFixture.h"
#include "support/TestEnv.h"

using namespace shapefixture;

namespace {

// Tests ConvertShapeToPng by rendering shapefiles to PNG and checking the result code, the
// progress reports and the picture read back from disk. Render makes the call and gathers the code
// and a TReport per callback into a TRun, which the tests then ask for its messages and its count
// of 100s. Good renders are checked at pixels whose map position can be worked out, failing ones
// by code, message and what is left on disk. Inputs are mostly written by the tests into a folder
// from Folder, and must be there before Render is called.
struct TReport {
  int percent;
  QString message;  // empty for none
  // Tells a null message from an empty one, which the text alone cannot do since both give an
  // empty string.
  bool hasMessage;
};

struct TRun {
  int result = -1;
  std::vector<TReport> reports;
  // Counts reports at 100 with or without a message. Tests want exactly one from a good sample
  // render and none from a failed one.
  int Hundreds() const {
    return int(std::count_if(reports.begin(), reports.end(), [](const TReport& r) { return r.percent == 100; }));
  }
  // Keeps the order of arrival and skips reports without a message, so last() is the final thing
  // the converter said.
  QStringList Messages() const {
    QStringList texts;
    for (const TReport& r : reports)
      if (r.hasMessage) texts << r.message;
    return texts;
  }
};

// Colours are 0xRRGGBB, as Near takes them apart: this one is 159, 198, 6 and the border 16, 32,
// 48. The channels lie much further apart than Near's tolerance, so no pixel can pass for both.
constexpr quint32 kRegion = 0x9FC606;
constexpr quint32 kBorder = 0x102030;

TRun Render(const QString& shp, const QString& png, int width, int height, quint32 region = kRegion,
            quint32 border = kBorder) {
  TRun run;
  // The encoded names are temporaries that live until the call has returned, so the pointers hold
  // for the whole conversion. The callback writes into the local run and copies the message text,
  // so nothing in the returned TRun points into the converter's memory.
  run.result = ConvertShapeToPng(QFile::encodeName(shp).constData(), QFile::encodeName(png).constData(), width,
                                 height, region, border, [&run](int percent, const char* message) {
                                   run.reports.push_back({percent, message ? QString::fromLocal8Bit(message) : QString(),
                                                          message != nullptr});
                                 });
  return run;
}

// Percentages without a message never repeat and never fall.
void ExpectThrottled(const TRun& run) {
  // Starts below 0 so that a first report of 0 passes.
  int last = -1;
  for (const TReport& r : run.reports) {
    EXPECT_GE(r.percent, last);
    if (!r.hasMessage) {
      EXPECT_NE(r.percent, last);
    }
    // Reports with a message move the mark too. Plain 10 followed by 10 with a message passes, but
    // another plain 10 after that fails, and so does a drop to 9 of either kind.
    last = r.percent;
  }
}

// Ends in a slash so that callers can append a bare file name.
QString Folder(const char* name) { return testenv::MakeDir(QString::fromUtf8(name)) + QLatin1Char('/'); }

// A square of 10 map units with a square hole in its upper left quarter.
QString SquareWithHole(const QString& folder) {
  const QString base = folder + QStringLiteral("square");
  TShapeSpec square;
  square.parts = {Rectangle(0, 0, 10, 10), Hole(2, 6, 4, 8)};
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value. After a failed write the path is still returned and the render fails as well.
  EXPECT_TRUE(WriteShapefile(base, SHPT_POLYGON, {square}));
  return base + QStringLiteral(".shp");
}

QRgb Pixel(const QImage& image, int x, int y) { return image.pixel(x, y); }

bool Near(QRgb a, quint32 rgb, int alpha = 255) {
  // Allows 3 steps per channel for rounding. With an expected alpha of 0 the colour is ignored, as
  // a transparent pixel has none that can be seen.
  const auto close = [](int x, int y) { return std::abs(x - y) <= 3; };
  return close(qAlpha(a), alpha) && (alpha == 0 || (close(qRed(a), int(rgb >> 16 & 0xFF)) &&
                                                    close(qGreen(a), int(rgb >> 8 & 0xFF)) &&
                                                    close(qBlue(a), int(rgb & 0xFF))));
}

}  // namespace

TEST(ShapeToPng, EverySampleTypeGivesAPictureOfTheRequestedSize) {
  const QString out = Folder("samples");
  for (const QString& name : SampleNames()) {
    SCOPED_TRACE(name.toStdString());
    const QString shp = SampleFolder() + name + QStringLiteral(".shp");
    // Fatal, so one sample that is not installed ends the whole test instead of showing up as a
    // render failure.
    ASSERT_TRUE(QFileInfo::exists(shp)) << "scripts/deps.sh installs the sample shapefiles";
    const QString png = out + name + QStringLiteral(".png");
    const TRun run = Render(shp, png, 320, 200);
    EXPECT_EQ(run.result, kShapeToPngOk) << run.Messages().join('|').toStdString();
    ASSERT_FALSE(run.reports.empty());
    // The two checks together say that 100 comes once and as the very last report.
    EXPECT_EQ(run.Hundreds(), 1);
    EXPECT_EQ(run.reports.back().percent, 100);
    ExpectThrottled(run);
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(320, 200));
    EXPECT_TRUE(image.hasAlphaChannel());
    // Something was drawn, and the background stays transparent somewhere.
    int drawn = 0;
    int clear = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) (qAlpha(image.pixel(x, y)) > 0 ? drawn : clear)++;
    EXPECT_GT(drawn, 0);
    EXPECT_GT(clear, 0);
  }
}

TEST(ShapeToPng, SquareWithHoleIsFilledOutlinedAndHollowNorthUp) {
  const QString folder = Folder("hole");
  const QString png = folder + QStringLiteral("square.png");
  const TRun run = Render(SquareWithHole(folder), png, 101, 101);
  ASSERT_EQ(run.result, kShapeToPngOk) << run.Messages().join('|').toStdString();
  const QImage image(png);
  ASSERT_EQ(image.size(), QSize(101, 101));
  // 10 pixels to the map unit, pixel centres on the map's whole numbers.
  struct Case {
    int x, y;
    quint32 rgb;
    int alpha;
    const char* what;
  };
  // Map (x, y) lands on pixel (10x, 100 - 10y), as rows count down from the north. The hole, x 2
  // to 4 and y 6 to 8, therefore covers columns 20 to 40 and rows 20 to 40. Pixel (30, 70) is map
  // (3, 3), where the hole would fall in an upside-down picture.
  const Case cases[] = {
      {50, 50, kRegion, 255, "inside the square"},
      {30, 70, kRegion, 255, "below the hole: the hole is not mirrored"},
      {30, 30, 0, 0, "inside the hole, upper left"},
      {0, 50, kBorder, 255, "left edge"},
      {100, 50, kBorder, 255, "right edge"},
      {50, 0, kBorder, 255, "top edge"},
      {20, 30, kBorder, 255, "the hole's left edge"},
      {40, 30, kBorder, 255, "the hole's right edge"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QRgb p = Pixel(image, c.x, c.y);
    EXPECT_TRUE(Near(p, c.rgb, c.alpha)) << std::hex << p;
  }
}

TEST(ShapeToPng, WideFrameKeepsTheAspectAndCentres) {
  const QString folder = Folder("wide");
  const QString png = folder + QStringLiteral("wide.png");
  // The height decides the scale: 100 steps for 10 units give 10 pixels a unit, while the width
  // would allow 20. Of the 200 steps across, 100 are spare, 50 on either side. The hole moves
  // along to columns 70 to 90, so (80, 30) lies inside it.
  ASSERT_EQ(Render(SquareWithHole(folder), png, 201, 101).result, kShapeToPngOk);
  const QImage image(png);
  ASSERT_EQ(image.size(), QSize(201, 101));
  // The square is 100 pixels wide, from x 50 to 150.
  EXPECT_TRUE(Near(Pixel(image, 20, 50), 0, 0));
  EXPECT_TRUE(Near(Pixel(image, 180, 50), 0, 0));
  EXPECT_TRUE(Near(Pixel(image, 50, 50), kBorder));
  EXPECT_TRUE(Near(Pixel(image, 150, 50), kBorder));
  EXPECT_TRUE(Near(Pixel(image, 100, 50), kRegion));
  EXPECT_TRUE(Near(Pixel(image, 80, 30), 0, 0)) << "the hole";
}

TEST(ShapeToPng, LinesUseTheBorderColourAndPointsAreDots) {
  const QString folder = Folder("kinds");
  TShapeSpec line;
  // Two parts along the south and north edges, which land on rows 100 and 0. Filling between them
  // or joining them through the middle would colour (50, 50).
  line.parts = {{{0, 0}, {10, 0}}, {{0, 10}, {10, 10}}};
  ASSERT_TRUE(WriteShapefile(folder + QStringLiteral("lines"), SHPT_ARC, {line}));
  ASSERT_EQ(Render(folder + QStringLiteral("lines.shp"), folder + QStringLiteral("lines.png"), 101, 101).result,
            kShapeToPngOk);
  const QImage lines(folder + QStringLiteral("lines.png"));
  EXPECT_TRUE(Near(Pixel(lines, 50, 0), kBorder));
  EXPECT_TRUE(Near(Pixel(lines, 50, 100), kBorder));
  EXPECT_TRUE(Near(Pixel(lines, 50, 50), 0, 0)) << "a line is not filled";

  std::vector<TShapeSpec> points;
  for (const QPointF& p : {QPointF(0, 0), QPointF(10, 10)}) points.push_back(TShapeSpec{{{p}}, {}});
  ASSERT_TRUE(WriteShapefile(folder + QStringLiteral("points"), SHPT_POINT, points));
  ASSERT_EQ(Render(folder + QStringLiteral("points.shp"), folder + QStringLiteral("points.png"), 101, 101).result,
            kShapeToPngOk);
  const QImage dots(folder + QStringLiteral("points.png"));
  // The points fall on the corner pixels (0, 100) and (100, 0). Looking one pixel further in shows
  // that a dot is larger than a single pixel.
  EXPECT_GT(qAlpha(Pixel(dots, 1, 99)), 0) << "the south-west point, bottom left";
  EXPECT_GT(qAlpha(Pixel(dots, 99, 1)), 0) << "the north-east point, top right";
  EXPECT_EQ(qAlpha(Pixel(dots, 50, 50)), 0);
  // This corner would be lit if north and south were swapped.
  EXPECT_EQ(qAlpha(Pixel(dots, 1, 1)), 0);
}

TEST(ShapeToPng, DamagedFilesFailWithAMessageAndWriteNothing) {
  const QString folder = Folder("damaged");
  struct Case {
    const char* name;
    std::function<QString(const QString& base)> make;  // returns the .shp to render
    int expected;
    const char* says = "";  // part of the last message
  };
  const auto square = [](const QString& base) -> QString {
    TShapeSpec s;
    s.parts = {Rectangle(0, 0, 10, 10), Hole(2, 6, 4, 8)};
    EXPECT_TRUE(WriteShapefile(base, SHPT_POLYGON, {s}));
    return base + QStringLiteral(".shp");
  };
  const auto coordinate = [](double bad) {
    // Captures the value by copy, as the returned function runs long after this call has ended.
    return [bad](const QString& base) -> QString {
      TShapeSpec s;
      s.parts = {{{0, 0}, {0, 10}, {bad, 10}, {10, 0}, {0, 0}}};
      EXPECT_TRUE(WriteShapefile(base, SHPT_POLYGON, {s}));
      return base + QStringLiteral(".shp");
    };
  };
  const std::vector<Case> cases = {
      {"missing shp", [](const QString& base) -> QString { return base + QStringLiteral(".shp"); }, kShapeToPngCannotOpen,
       ".shp: the file does not exist."},
      {"missing shx",
       [&](const QString& base) -> QString {
         const QString shp = square(base);
         QFile::remove(base + QStringLiteral(".shx"));
         return shp;
       },
       kShapeToPngCannotOpen, ".shx is missing."},
      {"truncated shp",
       [&](const QString& base) -> QString {
         const QString shp = square(base);
         // Only the end of the vertex data goes. Both headers and the index stay whole, so the
         // file is expected to open and to fail when the record is read.
         EXPECT_TRUE(Truncate(shp, QFileInfo(shp).size() - 40));
         return shp;
       },
       kShapeToPngDamaged},
      {"truncated shx",
       [&](const QString& base) -> QString {
         const QString shp = square(base);
         // Cuts into the index's own 100-byte header, so this one must already fail on opening.
         EXPECT_TRUE(Truncate(base + QStringLiteral(".shx"), 50));
         return shp;
       },
       kShapeToPngCannotOpen, ": the file or its index file (.shx) is damaged or not a shapefile."},
      {"not a shapefile",
       [](const QString& base) -> QString {
         // Longer than a 100-byte header, so it is the content and not a short file that has to be
         // refused.
         EXPECT_TRUE(testenv::WriteBytes(base + QStringLiteral(".shp"), QByteArray(300, 'x')));
         EXPECT_TRUE(testenv::WriteBytes(base + QStringLiteral(".shx"), QByteArray(300, 'x')));
         return base + QStringLiteral(".shp");
       },
       kShapeToPngCannotOpen, ": the file or its index file (.shx) is damaged or not a shapefile."},
      {"part index beyond the vertices",
       [&](const QString& base) -> QString {
         const QString shp = square(base);
         // File header 100, record header 8, type 4, box 32, counts 8: the second part start.
         EXPECT_TRUE(PatchAt(shp, 100 + 8 + 4 + 32 + 8 + 4, LittleEndian32(99)));
         return shp;
       },
       kShapeToPngDamaged},
      {"negative part index",
       [&](const QString& base) -> QString {
         const QString shp = square(base);
         // Four bytes before the previous case's offset: 152, the first part start.
         EXPECT_TRUE(PatchAt(shp, 100 + 8 + 4 + 32 + 8, LittleEndian32(-7)));
         return shp;
       },
       kShapeToPngDamaged},
      {"NaN coordinate", coordinate(std::numeric_limits<double>::quiet_NaN()), kShapeToPngDamaged},
      {"infinite coordinate", coordinate(std::numeric_limits<double>::infinity()), kShapeToPngDamaged},
      {"zero extent",
       [](const QString& base) -> QString {
         // Three points on one spot give an extent of zero both ways, although there are shapes to
         // draw.
         std::vector<TShapeSpec> points(3, TShapeSpec{{{QPointF(4, 4)}}, {}});
         EXPECT_TRUE(WriteShapefile(base, SHPT_POINT, points));
         return base + QStringLiteral(".shp");
       },
       kShapeToPngNoExtent},
      // An extent so small that scaling it to pixels overflows a double.
      {"tiny extent",
       [](const QString& base) -> QString {
         TShapeSpec s;
         // At 200 by 100 pixels the scale would be about 99 / 1e-307 = 9.9e308, above the largest
         // double of about 1.8e308.
         s.parts = {Rectangle(0, 0, 1e-307, 1e-307)};
         EXPECT_TRUE(WriteShapefile(base, SHPT_POLYGON, {s}));
         return base + QStringLiteral(".shp");
       },
       kShapeToPngNoExtent, "too close together"},
      {"tiny extent on one side",
       [](const QString& base) -> QString {
         TShapeSpec s;
         // The line has no height, so only its width can give a scale, and 199 / 1e-320 overflows
         // as well.
         s.parts = {{QPointF(0, 5), QPointF(1e-320, 5)}};
         EXPECT_TRUE(WriteShapefile(base, SHPT_ARC, {s}));
         return base + QStringLiteral(".shp");
       },
       kShapeToPngNoExtent, "too close together"},
      {"no shapes",
       [](const QString& base) -> QString {
         EXPECT_TRUE(WriteShapefile(base, SHPT_POLYGON, {}));
         return base + QStringLiteral(".shp");
       },
       kShapeToPngNoExtent},
      {"unsupported file type",
       [&](const QString& base) -> QString {
         const QString shp = square(base);
         // The type stands in both headers; shapelib reads the index's.
         EXPECT_TRUE(PatchAt(shp, 32, LittleEndian32(7)));
         EXPECT_TRUE(PatchAt(base + QStringLiteral(".shx"), 32, LittleEndian32(7)));
         return shp;
       },
       kShapeToPngUnsupported},
      {"unsupported record type",
       [&](const QString& base) -> QString {
         const QString shp = square(base);
         // Changes the type inside the record, at offset 108, while both file headers still say
         // polygon.
         EXPECT_TRUE(PatchAt(shp, 100 + 8, LittleEndian32(9)));
         return shp;
       },
       kShapeToPngUnsupported},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case gets its own base name, so no .shx or .png of an earlier case can affect a later
    // one.
    const QString base = folder + QStringLiteral("case%1").arg(++n);
    const QString shp = c.make(base);
    const QString png = base + QStringLiteral(".png");
    const TRun run = Render(shp, png, 200, 100);
    EXPECT_NE(run.result, kShapeToPngOk);
    EXPECT_EQ(run.result, c.expected);
    EXPECT_EQ(run.Hundreds(), 0);
    // Fatal because last() below must not be called on an empty list.
    ASSERT_FALSE(run.Messages().isEmpty());
    EXPECT_TRUE(run.Messages().last().contains(QString::fromUtf8(c.says))) << run.Messages().join('|').toStdString();
    EXPECT_FALSE(QFileInfo::exists(png));
  }
}

TEST(ShapeToPng, BadSizesAndAnUnwritableOutputFailAndKeepTheOldPicture) {
  const QString folder = Folder("sizes");
  const QString shp = SquareWithHole(folder);
  const QString png = folder + QStringLiteral("kept.png");
  ASSERT_TRUE(testenv::WriteBytes(png, "old picture"));
  // 2881 is one above the largest accepted side, tried on each side in turn; 2880 is drawn further
  // down.
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 10}, {10, 0}, {2881, 10}, {10, 2881}, {-5, 10}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    const TRun run = Render(shp, png, w, h);
    EXPECT_EQ(run.result, kShapeToPngBadArguments);
    EXPECT_EQ(run.Hundreds(), 0);
  }
  const TRun run = Render(shp, folder + QStringLiteral("no/such/folder/out.png"), 10, 10);
  EXPECT_EQ(run.result, kShapeToPngCannotWrite);
  EXPECT_EQ(run.Hundreds(), 0);
  // The refused sizes all named this file as their output, so they must not have touched it.
  EXPECT_EQ(testenv::ReadBytes(png), QByteArray("old picture"));
  // The extremes of the size are drawn.
  EXPECT_EQ(Render(shp, png, 2880, 1).result, kShapeToPngOk);
  EXPECT_EQ(QImage(png).size(), QSize(2880, 1));
  // A side of one pixel has no distance between pixel centres to scale by, yet it must still give
  // a picture.
  EXPECT_EQ(Render(shp, png, 1, 1).result, kShapeToPngOk);
}

TEST(ShapeToPng, NamesOutsideAsciiWork) {
  // Mixes a space, German letters and Chinese characters, which no Latin code page can hold
  // together.
  const QString folder = Folder("Kartenbilder \u00fc\u00df \u5730\u56f3");
  const QString png = folder + QStringLiteral("Karte \u00e4.png");
  const TRun run = Render(SquareWithHole(folder), png, 50, 50);
  EXPECT_EQ(run.result, kShapeToPngOk) << run.Messages().join('|').toStdString();
  EXPECT_EQ(QImage(png).size(), QSize(50, 50));
}

// A file of the shapefile that is there but may not be read is named with
// the system's reason, not taken for missing or damaged.
TEST(ShapeToPng, AFileThatMayNotBeReadIsNamed) {
  const QString folder = Folder("unreadable");
  for (const char* part : {".shp", ".shx"}) {
    SCOPED_TRACE(part);
    const QString shp = SquareWithHole(folder);
    // Swaps the four characters of ".shp" for the part under test, so either the main file or its
    // index is locked.
    const QString locked = shp.chopped(4) + QLatin1String(part);
    ordinaryuser::GiveTree(folder);
    // Write permission alone: the file is still there, but opening it for reading is refused with
    // EACCES.
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0200), 0);
    bool ran = false;
    // Permission bits do not stop root, so the render has to run as an ordinary user. Code and
    // message are joined into one string, the form in which Run hands back its outcome.
    const std::string out = ordinaryuser::Run(
        [&] {
          const TRun run = Render(shp, folder + QStringLiteral("out.png"), 20, 20);
          return std::to_string(run.result) + " " + run.Messages().last().toStdString();
        },
        &ran);
    ASSERT_TRUE(ran) << out;
    // The three texts go in with one arg call, so a percent sign in a path is not taken for a
    // placeholder.
    EXPECT_EQ(QString::fromStdString(out), QStringLiteral("%1 Cannot open the shapefile %2: %3 cannot be read: %4.")
                                               .arg(kShapeToPngCannotOpen)
                                               .arg(shp, locked, qt_error_string(EACCES)));
    // The next round writes the same square files again and needs a readable .shp for the .shx to
    // be the one that is named.
    ASSERT_EQ(::chmod(QFile::encodeName(locked).constData(), 0600), 0);
  }
}
