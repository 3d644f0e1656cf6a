// The custom map picture as the user meets it: a new custom map from a ".PNG"
// picture, the 2880 limit, a second picture, a picture from a shapefile in
// place of a file picture, a failed copy, and "Update Map Size" with its spin
// boxes. With OLVANTA_SCREENSHOT_DIR set, the "Custom Map Options" page is
// saved as custom-map-options.png.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include "core/base/uGlobal.h"
#include "core/document/ProjectRoot.h"
#include "core/templates/MapFile.h"
#include "core/xml/XmlDocument.h"
#include "import/uShapeFileImport.h"
#include "mainwindow/ProjectWindowTestSupport.h"
#include "support/PictureFiles.h"
#include "support/ShapeFixture.h"

using namespace project_window_test;

namespace {

const QString kTooLarge =
    QStringLiteral("The image size must be within 2880x2880 px, please resize using image editor and import again.");

// Reads the map's file name from the project document on disk. On failure it returns a text that
// can't equal a map file name, so the comparison fails and shows the cause.
QString RootSrc() {
  TXmlDocument doc;
  TProjectRoot root;
  if (!doc.Load(WorkProjectXml()) || !ReadProjectRoot(doc, root)) return QStringLiteral("<unreadable>");
  return root.Src;
}

// Lists files only, so a folder named custom.png does not count as a map.
QStringList MapFiles() { return QDir(WorkProjectDir).entryList({QStringLiteral("custom*")}, QDir::Files, QDir::Name); }

class CustomMapWindowTest : public ProjectWindowTest {
 protected:
  // The pictures lie in a folder of their own, so loading one has to copy it into the project. The
  // slash is added here because names are appended directly.
  void SetUp() override {
    ProjectWindowTest::SetUp();
    pictures_ = testenv::MakeDir(QStringLiteral("pictures")) + QLatin1Char('/');
  }

  // The format is passed explicitly, chosen from the lower-cased ending: jpg gives JPG, anything
  // else PNG. "Holiday.PNG" is therefore a real PNG file under an upper-case name.
  QString Picture(const QString& name, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x33, 0x66, 0x99));
    const QString path = pictures_ + name;
    EXPECT_TRUE(image.save(path, QFileInfo(name).suffix().toLower() == QLatin1String("jpg") ? "JPG" : "PNG"));
    return path;
  }

  // "Load from file" with `path` chosen in the picture dialog.
  void LoadPicture(const QString& path) {
    // The answer must be waiting before the click, since the click opens the picture dialog and
    // runs the whole command.
    FakeUi::Instance().fileAnswers.enqueue(Chosen(path));
    w_->bbCustomMapImage->click();
  }

  // The map's name and size are kept in several places that must agree: the window's fields, the
  // spin boxes, the publishing size, the project document and map.xml. This checks them together,
  // so a command that updates only some of them fails.
  void ExpectMap(const QString& file, int width, int height) {
    EXPECT_EQ(w_->MapFileName, file);
    EXPECT_EQ(RootSrc(), file);
    // Exactly one custom file may remain. After a change from custom.png to custom.jpg, a PNG left
    // behind would make the list two long.
    EXPECT_EQ(MapFiles(), QStringList{file});
    EXPECT_EQ(w_->MapWidth, QString::number(width));
    EXPECT_EQ(w_->MapHeight, QString::number(height));
    EXPECT_EQ(w_->edCustomMapOriginalWidth->value(), width);
    EXPECT_EQ(w_->edCustomMapOriginalHeight->value(), height);
    EXPECT_EQ(w_->PublishWidth, QString::number(width));
    EXPECT_EQ(w_->PublishHeight, QString::number(height));
    const TMapFile map = LoadMapFile(WorkProjectDir + QStringLiteral("map.xml"));
    EXPECT_EQ(map.Width, QString::number(width));
    EXPECT_EQ(map.Height, QString::number(height));
  }

  QString pictures_;
};

}  // namespace

TEST_F(CustomMapWindowTest, ANewCustomMapFromAnUpperCasePngAndASecondPicture) {
  NewCustomProject(Picture(QStringLiteral("Holiday.PNG"), QSize(300, 200)));
  ExpectMap(QStringLiteral("custom.png"), 300, 200);
  EXPECT_FALSE(w_->CustomMapImagePending);
  EXPECT_FALSE(w_->Modified) << "a new project counts as unchanged";
  EXPECT_TRUE(FakeUi::Instance().MessageTexts().isEmpty()) << FakeUi::Instance().MessageTexts().join('|').toStdString();
  ASSERT_EQ(FakeUi::Instance().fileRequests.size(), 1);
  EXPECT_EQ(FakeUi::Instance().fileRequests[0].filterIndex, 4);
  EXPECT_EQ(browser_.Url(), PreviewUrl());

  // The first picture keeps the name custom.png, so only the size shows that it replaced the old
  // one. The second changes the ending, so the name in the document must change and the old file
  // must go.
  LoadPicture(Picture(QStringLiteral("same.png"), QSize(320, 200)));
  ExpectMap(QStringLiteral("custom.png"), 320, 200);
  LoadPicture(Picture(QStringLiteral("other.jpg"), QSize(400, 250)));
  ExpectMap(QStringLiteral("custom.jpg"), 400, 250);
  EXPECT_TRUE(w_->Modified);
}

TEST_F(CustomMapWindowTest, TheSizeLimitIs2880) {
  NewCustomProject(Picture(QStringLiteral("start.png"), QSize(100, 100)));
  struct Case {
    QSize size;
    bool taken;
  };
  // One pixel too many is refused on either side alone, and 2880 on both sides is still taken. The
  // accepted case comes last because the refused ones expect the starting map of 100 by 100 to be
  // in place.
  const Case cases[] = {{{2881, 10}, false}, {{10, 2881}, false}, {{2880, 2880}, true}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
    // Drops the messages of the case before, so the list below holds only this case's. It must
    // come before LoadPicture, which queues the answer for the dialog.
    FakeUi::Instance().Reset();
    LoadPicture(Picture(QStringLiteral("p%1.png").arg(++n), c.size));
    if (c.taken) {
      EXPECT_TRUE(FakeUi::Instance().MessageTexts().isEmpty());
      ExpectMap(QStringLiteral("custom.png"), c.size.width(), c.size.height());
    } else {
      EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{kTooLarge});
      ExpectMap(QStringLiteral("custom.png"), 100, 100);
    }
  }
}

TEST_F(CustomMapWindowTest, AShapefilePictureReplacesAFilePicture) {
  NewCustomProject(Picture(QStringLiteral("start.jpg"), QSize(100, 100)));
  const QString shp = shapefixture::SampleFolder() + QStringLiteral("polygon.shp");
  // The script has to be in place before the button opens the modal dialog. Inside it the
  // shapefile is queued before its own button asks for a file, and the picture is generated before
  // OK is expected to be enabled.
  OnModal<TfrmShapeFileImport>([&](TfrmShapeFileImport* d) {
    FakeUi::Instance().fileAnswers.enqueue(Chosen(shp));
    d->bbMapBgImage->click();
    d->edWidth->setText(QStringLiteral("500"));
    d->edHeight->setText(QStringLiteral("300"));
    d->bbGenerate->click();
    EXPECT_TRUE(d->bbOK->isEnabled());
    d->bbOK->click();
  });
  w_->bbCustomShapefileMapImage->click();
  ExpectMap(QStringLiteral("custom.png"), 500, 300);
  EXPECT_FALSE(QFileInfo::exists(WorkDir + QStringLiteral("ShapeFile.png"))) << "it replaced another picture";
  // ExpectMap compares the recorded numbers; this reads the picture itself and checks that it has
  // that many pixels.
  EXPECT_EQ(QImage(WorkProjectDir + QStringLiteral("custom.png")).size(), QSize(500, 300));

  // Cancel takes nothing.
  OnModal<TfrmShapeFileImport>([](TfrmShapeFileImport* d) { d->bbCancel->click(); });
  // The map from the first run must survive, with its name, size and single file.
  w_->bbCustomShapefileMapImage->click();
  ExpectMap(QStringLiteral("custom.png"), 500, 300);
}

TEST_F(CustomMapWindowTest, AFailedCopyKeepsTheOldMap) {
  NewCustomProject(Picture(QStringLiteral("start.jpg"), QSize(100, 100)));
  // The old map is a JPG and the new picture a PNG, so the two have different target names. The
  // folder blocks only the new name, and the old file can be compared byte for byte afterwards.
  const QByteArray old = testenv::ReadBytes(WorkProjectDir + QStringLiteral("custom.jpg"));
  // A folder where the new picture would go: the copy cannot replace it.
  ASSERT_TRUE(QDir().mkpath(WorkProjectDir + QStringLiteral("custom.png")));
  // Resetting here leaves only the messages of the failed load to be compared.
  FakeUi::Instance().Reset();
  LoadPicture(Picture(QStringLiteral("new.png"), QSize(200, 200)));
  EXPECT_EQ(FakeUi::Instance().MessageTexts(),
            QStringList{QStringLiteral("The map image could not be copied into the project.")});
  EXPECT_EQ(w_->MapFileName, QStringLiteral("custom.jpg"));
  // The document must still name the old picture too: a name written before the copy succeeded
  // would point to a folder.
  EXPECT_EQ(RootSrc(), QStringLiteral("custom.jpg"));
  EXPECT_EQ(testenv::ReadBytes(WorkProjectDir + QStringLiteral("custom.jpg")), old);
  EXPECT_EQ(w_->MapWidth, QStringLiteral("100"));
}

// The map the editor draws is the map publishing publishes: a WebP picture
// named ".png" becomes a PNG picture; a file that is no picture is refused
// with the reason and changes nothing.
TEST_F(CustomMapWindowTest, AWebPPictureBecomesAPngMapAndNoPictureIsRefused) {
  OLVANTA_REQUIRE_PICTURE_FORMAT("webp");
  // The file's content is WebP whatever its name says, so the ending alone would wrongly suggest
  // that a plain copy is enough.
  NewCustomProject(picturefiles::Write(pictures_ + QStringLiteral("mymap.png"), "webp", QSize(300, 200)));
  ExpectMap(QStringLiteral("custom.png"), 300, 200);
  EXPECT_TRUE(picturefiles::IsPublishedPicture(WorkProjectDir + QStringLiteral("custom.png")));
  EXPECT_TRUE(FakeUi::Instance().MessageTexts().isEmpty()) << FakeUi::Instance().MessageTexts().join('|').toStdString();

  // A GIF name with WebP content also ends as custom.png: the map's ending follows the converted
  // picture, not the name chosen.
  LoadPicture(picturefiles::Write(pictures_ + QStringLiteral("drawn.gif"), "webp", QSize(120, 90)));
  ExpectMap(QStringLiteral("custom.png"), 120, 90);
  EXPECT_TRUE(picturefiles::IsPublishedPicture(WorkProjectDir + QStringLiteral("custom.png")));

  // Both files are read after the last good load. Comparing their bytes at the end catches a
  // rewrite that leaves the name and size the same, which ExpectMap would not notice.
  const QByteArray document = testenv::ReadBytes(WorkProjectXml());
  const QByteArray map = testenv::ReadBytes(WorkProjectDir + QStringLiteral("custom.png"));
  ASSERT_TRUE(testenv::WriteBytes(pictures_ + QStringLiteral("notes.png"), "not a picture"));
  LoadPicture(pictures_ + QStringLiteral("notes.png"));
  const QStringList messages = FakeUi::Instance().MessageTexts();
  ASSERT_EQ(messages.size(), 1);
  // Only the start is compared, because the reason that follows is not fixed by this test.
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("The picture cannot be read: "))) << messages[0].toStdString();
  ExpectMap(QStringLiteral("custom.png"), 120, 90);
  EXPECT_EQ(testenv::ReadBytes(WorkProjectXml()), document);
  EXPECT_EQ(testenv::ReadBytes(WorkProjectDir + QStringLiteral("custom.png")), map);
}

TEST_F(CustomMapWindowTest, UpdateMapSizeTakesOneTo2880) {
  NewCustomProject(Picture(QStringLiteral("start.png"), QSize(100, 100)));
  ASSERT_FALSE(w_->Modified);
  EXPECT_EQ(w_->edCustomMapOriginalWidth->minimum(), 1);
  EXPECT_EQ(w_->edCustomMapOriginalWidth->maximum(), 2880);
  EXPECT_EQ(w_->edCustomMapOriginalHeight->maximum(), 2880);
  w_->edCustomMapOriginalWidth->setValue(1000);
  // QSpinBox limits a value to its maximum, so 99999 becomes 2880 and that is what Apply writes to
  // map.xml. The width of 1000 is within the range and passes unchanged.
  w_->edCustomMapOriginalHeight->setValue(99999);
  // Loading the project may already have navigated, so the list is emptied to count only what
  // Apply does.
  browser_.navigations.clear();
  w_->bbCustomMapApply->click();
  const TMapFile map = LoadMapFile(WorkProjectDir + QStringLiteral("map.xml"));
  EXPECT_EQ(map.Width, QStringLiteral("1000"));
  EXPECT_EQ(map.Height, QStringLiteral("2880"));
  EXPECT_EQ(w_->MapWidth, QStringLiteral("1000"));
  EXPECT_TRUE(w_->Modified);
  EXPECT_FALSE(browser_.navigations.isEmpty()) << "the preview is shown again";

  // The hidden From File button switches to the page and runs the command.
  w_->ShowEditorPage(w_->tabMap);
  // Another page is shown first; otherwise the check of the current page would pass even if the
  // button did not switch to it.
  FakeUi::Instance().fileAnswers.enqueue(Chosen(Picture(QStringLiteral("f.png"), QSize(60, 40))));
  w_->bbLoadMapImage->click();
  EXPECT_EQ(w_->pcEditor->currentWidget(), w_->tabCustomMapOptions);
  ExpectMap(QStringLiteral("custom.png"), 60, 40);

  const QString folder = qEnvironmentVariable("OLVANTA_SCREENSHOT_DIR");
  // An unset variable reads as empty, and then no picture is saved. Pending events run first so
  // that the grab shows the page as last laid out.
  if (!folder.isEmpty()) {
    QApplication::processEvents();
    EXPECT_TRUE(w_->grab().toImage().save(folder + QStringLiteral("/custom-map-options.png")));
  }
}
