// The shapefile dialog: its start state, the size checks, the colours handed
// to the renderer, progress and messages while it works, a failed rendering,
// Generate twice and Cancel. With OLVANTA_SCREENSHOT_DIR set, the dialog with
// its preview is saved as shapefile-dialog.png.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <QToolButton>

#include "core/base/uGlobal.h"
#include "import/uShapeFileImport.h"
#include "platform/ui/ColorPickerButton.h"
#include "support/FakeUi.h"
#include "support/ShapeFixture.h"
#include "support/TestEnv.h"

namespace {

// Two islands, the larger with a lake, for a picture worth looking at.
QString IslandsShapefile() {
  // Builds one closed ring of points + 1 vertices around (cx, cy). The sign of the angle sets the
  // winding: an outer ring runs clockwise with y upwards and a hole counterclockwise, which is how
  // the shapefile format tells land from lake.
  const auto island = [](double cx, double cy, double r, int points, bool hole) {
    std::vector<QPointF> ring;
    for (int i = 0; i <= points; ++i) {
      // The modulo makes the last vertex equal the first exactly: with 120 points, i = 120 gives
      // the same angle as i = 0. Without it the sine of a full turn would leave a tiny gap in the
      // ring.
      const double a = (hole ? 1 : -1) * 2 * M_PI * (i % points) / points;
      // The two waves keep the radius between 0.74 r and 1.26 r. The lake therefore reaches at
      // most about 2.24 + 3.15 = 5.39 from the origin, inside the 7.4 that is the least radius of
      // its island.
      const double k = r * (1 + 0.18 * std::sin(5 * a) + 0.08 * std::cos(11 * a));
      ring.emplace_back(cx + k * std::cos(a), cy + k * std::sin(a));
    }
    return ring;
  };
  shapefixture::TShapeSpec main;
  // Ring and hole are parts of one record, so the hole is cut out of this island; the small island
  // is a record of its own.
  main.parts = {island(0, 0, 10, 120, false), island(2, 1, 2.5, 40, true)};
  shapefixture::TShapeSpec small;
  small.parts = {island(18, -4, 3.5, 60, false)};
  const QString base = testenv::MakeDir(QStringLiteral("islands")) + QStringLiteral("/islands");
  // EXPECT rather than ASSERT, because an ASSERT returns without a value and would not compile in
  // a function that returns a QString.
  EXPECT_TRUE(shapefixture::WriteShapefile(base, 5 /* polygon */, {main, small}));
  return base + QStringLiteral(".shp");
}

// Holds a fresh dialog for each test. GoogleTest constructs the fixture, and d_ with it, before
// SetUp runs, so the dialog's constructor cannot count on the folders prepared there.
class ShapeFileImportTest : public ::testing::Test {
 protected:
  // FakeUi is one shared instance for the whole test program; without the reset, messages and file
  // requests of an earlier test would be counted in this one.
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    CreateMainWindowFolders();
    FakeUi::Instance().Reset();
  }

  // Chooses `shp` through the browse button.
  void Choose(const QString& shp) {
    // The answer must be queued before the click, because the file request is answered while
    // click() runs.
    FakeUi::Instance().fileAnswers.enqueue(Chosen(shp));
    d_.bbMapBgImage->click();
  }

  // The name is appended directly, so SampleFolder() has to end with a slash.
  QString Polygon() const { return shapefixture::SampleFolder() + QStringLiteral("polygon.shp"); }

  TfrmShapeFileImport d_;
};

}  // namespace

TEST_F(ShapeFileImportTest, StartsWithOnlyTheBrowseButton) {
  for (QWidget* control : std::initializer_list<QWidget*>{d_.cpbRegionColor, d_.cpbBorderColor, d_.edWidth,
                                                          d_.edHeight, d_.bbGenerate, d_.bbOK}) {
    SCOPED_TRACE(control->objectName().toStdString());
    EXPECT_FALSE(control->isEnabled());
  }
  EXPECT_TRUE(d_.bbMapBgImage->isEnabled());
  EXPECT_TRUE(d_.bbCancel->isEnabled());
  EXPECT_EQ(d_.edWidth->text(), QStringLiteral("640"));
  EXPECT_EQ(d_.edHeight->text(), QStringLiteral("480"));
  EXPECT_EQ(d_.windowTitle(), QStringLiteral("Create Custom Map Image from Shapefile"));

  Choose(Polygon());
  // ASSERT, because the next line indexes the first request.
  ASSERT_EQ(FakeUi::Instance().fileRequests.size(), 1);
  EXPECT_EQ(FakeUi::Instance().fileRequests[0].filter, QStringLiteral("Shapefile  (*.shp)|*.shp"));
  EXPECT_EQ(d_.edShapefile->text(), Polygon());
  EXPECT_EQ(d_.lbShapeFileName->text(), QStringLiteral("polygon.shp"));
  for (QWidget* control : std::initializer_list<QWidget*>{d_.cpbRegionColor, d_.cpbBorderColor, d_.edWidth,
                                                          d_.edHeight, d_.bbGenerate})
    EXPECT_TRUE(control->isEnabled());
  // A chosen file is not enough for OK; it becomes enabled only after a rendering has succeeded.
  EXPECT_FALSE(d_.bbOK->isEnabled());
}

// Tries both ends of the range and the values just outside it, then negative, empty and
// non-numeric text. Each refused row has just one bad value, so the table does not settle which
// message would come first if both were wrong.
TEST_F(ShapeFileImportTest, WidthAndHeightMustBeOneTo2880) {
  const QString width = QStringLiteral("The width parameter is invalid, please specific an integer value between 1 and 2880!");
  const QString height = QStringLiteral("The height parameter is invalid, please specific an integer value between 1 and 2880!");
  struct Case {
    const char* width;
    const char* height;
    QString message;  // empty: rendered
  };
  const std::vector<Case> cases = {
      {"2880", "1", {}},   {"1", "2880", {}},    {"0", "480", width},  {"2881", "480", width},
      {"-5", "480", width}, {"", "480", width},  {"640", "0", height}, {"640", "2881", height},
      {"640", "-5", height}, {"640", "", height}, {"12px", "480", width},
  };
  Choose(Polygon());
  int renders = 0;
  // Stands in for the real renderer: it counts its calls and returns 0, which means success. It
  // writes no picture, so the ImageWidth and ImageHeight checked below must come from the edits.
  d_.Renderer = [&](const char*, const char*, int, int, quint32, quint32, const TShapeToPngProgress& progress) {
    ++renders;
    progress(100, nullptr);
    return 0;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    // Cleared for every row, so that the single message expected below belongs to this row and not
    // to an earlier one.
    FakeUi::Instance().Reset();
    const int before = renders;
    d_.edWidth->setText(QString::fromUtf8(c.width));
    d_.edHeight->setText(QString::fromUtf8(c.height));
    d_.bbGenerate->click();
    if (c.message.isEmpty()) {
      EXPECT_TRUE(FakeUi::Instance().MessageTexts().isEmpty());
      EXPECT_EQ(renders, before + 1);
      EXPECT_EQ(d_.ImageWidth, QString::fromUtf8(c.width).toInt());
      EXPECT_EQ(d_.ImageHeight, QString::fromUtf8(c.height).toInt());
    } else {
      ASSERT_EQ(FakeUi::Instance().messages.size(), 1);
      EXPECT_EQ(FakeUi::Instance().messages[0].text, c.message);
      EXPECT_EQ(FakeUi::Instance().messages[0].type, TMsgDlgType::mtWarning);
      // An unchanged count shows that the size is checked before the renderer is called.
      EXPECT_EQ(renders, before);
      EXPECT_EQ(d_.edWidth->text(), QString::fromUtf8(c.width)) << "the edit keeps its text";
    }
  }
}

TEST_F(ShapeFileImportTest, NoShapefileIsAWarning) {
  // Calls the handler directly, since the button is still disabled and click() on a disabled
  // button does nothing.
  d_.bbGenerateClick();
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{QStringLiteral("Please specific the Shapefile!")});
  // The path ends in polygon.shp.gone, a file that does not exist. Choosing it still enables the
  // button, so Generate itself has to find out, and it gives the same warning as for an empty
  // path.
  Choose(Polygon() + QStringLiteral(".gone"));
  FakeUi::Instance().Reset();
  d_.bbGenerate->click();
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{QStringLiteral("Please specific the Shapefile!")});
}

TEST_F(ShapeFileImportTest, TheRendererGetsTheColoursAndTheDialogWaits) {
  Choose(Polygon());
  // The renderer receives plain char pointers; assigning them to QByteArray copies the text, so it
  // can still be compared after the call has ended.
  QByteArray shp, out;
  quint32 region = 0, border = 0;
  bool disabledWhileRendering = false;
  std::vector<int> bar;
  d_.Renderer = [&](const char* s, const char* o, int, int, quint32 r, quint32 b, const TShapeToPngProgress& progress) {
    shp = s;
    out = o;
    region = r;
    border = b;
    // Has to be sampled inside the callback, because the dialog is enabled again by the time
    // click() returns. Disabling a parent widget in Qt also disables its children, buttons
    // included.
    disabledWhileRendering = !d_.isEnabled() && !d_.bbGenerate->isEnabled() && !d_.bbCancel->isEnabled();
    progress(40, "half way");
    bar.push_back(d_.ProgressBar->value());
    // A null message moves only the bar: the memo must still hold just "half way" afterwards.
    progress(41, nullptr);
    bar.push_back(d_.ProgressBar->value());
    // Any result other than 0 stands for failure here.
    return 3;  // a failure after messages
  };
  d_.bbGenerate->click();
  EXPECT_EQ(region, 0x9FC606u);
  EXPECT_EQ(border, 0xFFFFFFu);
  // The paths arrive as bytes in the file name encoding, which decodeName turns back into a
  // QString.
  EXPECT_EQ(QFile::decodeName(shp), Polygon());
  EXPECT_EQ(QFile::decodeName(out), WorkDir + QStringLiteral("ShapeFile.png"));
  EXPECT_TRUE(disabledWhileRendering);
  EXPECT_EQ(bar, (std::vector<int>{40, 41}));
  EXPECT_EQ(d_.mmoResult->toPlainText(), QStringLiteral("half way"));
  // The failure: nothing to take, the dialog usable again, OK still off.
  EXPECT_TRUE(d_.OutputFile.isEmpty());
  EXPECT_EQ(d_.ImageWidth, 0);
  EXPECT_EQ(d_.ImageHeight, 0);
  EXPECT_TRUE(d_.isEnabled());
  EXPECT_TRUE(d_.bbGenerate->isEnabled());
  EXPECT_TRUE(d_.bbCancel->isEnabled());
  EXPECT_FALSE(d_.bbOK->isEnabled());

  // Colours the user picks reach the renderer as red-green-blue.
  FakeUi::Instance().colorAnswers.enqueue(QColor(0x12, 0x34, 0x56));
  // The renderer set above is still in place and overwrites border on the second run. The red byte
  // comes highest, so 12, 34, 56 must give 0x123456; the reverse order would give 0x563412.
  d_.cpbBorderColor->click();
  d_.bbGenerate->click();
  EXPECT_EQ(border, 0x123456u);
  EXPECT_EQ(TfrmShapeFileImport::ColorToRGB(QColor(0x9F, 0xC6, 0x06)), 0x9FC606u);
}

// Sets no Renderer, so the dialog's default one runs and writes real files. Two sample files with
// different sizes follow each other, so a stale picture or preview would show up as a wrong size.
TEST_F(ShapeFileImportTest, GenerateTwiceWithTheRealRendererThenCancel) {
  Choose(shapefixture::SampleFolder() + QStringLiteral("multipatch.shp"));
  d_.edWidth->setText(QStringLiteral("300"));
  d_.edHeight->setText(QStringLiteral("200"));
  d_.bbGenerate->click();
  // Stops the test on failure, as the checks below need the picture, and prints the memo to show
  // what the renderer reported.
  ASSERT_EQ(d_.OutputFile, WorkDir + QStringLiteral("ShapeFile.png")) << d_.mmoResult->toPlainText().toStdString();
  EXPECT_TRUE(d_.bbOK->isEnabled());
  EXPECT_EQ(d_.ProgressBar->value(), 100);
  EXPECT_EQ(QImage(d_.OutputFile).size(), QSize(300, 200));
  // The preview has the same size as the file, so it is shown unscaled.
  EXPECT_EQ(d_.imgPreview->pixmap().size(), QSize(300, 200));
  EXPECT_FALSE(d_.mmoResult->toPlainText().isEmpty());

  Choose(shapefixture::SampleFolder() + QStringLiteral("polylinez.shp"));
  d_.edWidth->setText(QStringLiteral("120"));
  d_.edHeight->setText(QStringLiteral("90"));
  d_.bbGenerate->click();
  EXPECT_EQ(d_.ImageWidth, 120);
  EXPECT_EQ(QImage(d_.OutputFile).size(), QSize(120, 90)) << "the second picture replaces the first";
  EXPECT_EQ(d_.imgPreview->pixmap().size(), QSize(120, 90));

  const QString folder = qEnvironmentVariable("OLVANTA_SCREENSHOT_DIR");
  if (!folder.isEmpty()) {
    Choose(IslandsShapefile());
    d_.edWidth->setText(QStringLiteral("560"));
    d_.edHeight->setText(QStringLiteral("150"));
    d_.bbGenerate->click();
    d_.show();
    // Lets the pending show and layout events run before the dialog is grabbed.
    QApplication::processEvents();
    EXPECT_TRUE(d_.grab().toImage().save(folder + QStringLiteral("/shapefile-dialog.png")));
  }

  // exec() blocks until the dialog closes, so the click is queued first and fires from the event
  // loop that exec() starts.
  QTimer::singleShot(0, [this] { d_.bbCancel->click(); });
  EXPECT_EQ(d_.exec(), int(QDialog::Rejected));
  EXPECT_TRUE(QFileInfo::exists(WorkDir + QStringLiteral("ShapeFile.png"))) << "Cancel leaves the picture where it is";
}
