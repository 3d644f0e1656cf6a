// The custom map picture: the size read before decoding and the 2880 limit,
// the picture's name, putting a picture in place (a second one, another
// extension, a shapefile picture after a file picture, a failed copy) and the
// map size written into map.xml.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/document/ProjectRoot.h"
#include "core/project/CustomMapImage.h"
#include "core/project/NewProject.h"
#include "core/templates/MapFile.h"
#include "core/xml/XmlDocument.h"
#include "support/FakeUi.h"
#include "support/PictureFiles.h"
#include "support/TestEnv.h"

namespace {

// The data follows the format argument and not the extension in path, so a caller can give a file
// a name that disagrees with its content. A failed save marks the test as failed but doesn't stop
// it, and path comes back either way, so the call can initialise a variable.
QString WritePicture(const QString& path, QSize size, const char* format) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::darkGreen);
  EXPECT_TRUE(image.save(path, format)) << path.toStdString();
  return path;
}

// Parses the project file from disk with a document of its own, so the answer shows what was saved
// and not what doc_ holds in memory. The marker for a failed load can't be confused with an empty
// source or a file name.
QString RootSrc(const QString& projectXml) {
  TXmlDocument doc;
  TProjectRoot root;
  if (!doc.Load(projectXml) || !ReadProjectRoot(doc, root)) return QStringLiteral("<unreadable>");
  return root.Src;
}

// Gives each test a fresh project made from the custom template, with custom.jpg as its map. The
// tests then change that map through state_ and doc_ and compare three places that have to agree:
// the state, the project file and the project folder.
class CustomMapImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    CreateMainWindowFolders();
    // The slash is added here because the tests append bare file names to pictures_.
    pictures_ = testenv::MakeDir(QStringLiteral("pictures")) + QLatin1Char('/');
    TNewProjectData data;
    ASSERT_TRUE(NewProjectFromTemplate(state_, data, MapsDir + QStringLiteral("custom/map.xml")));
    // The later tests take custom.jpg as their starting point. These are fatal assertions, so a
    // template with another map stops the test here instead of giving misleading failures further
    // on.
    ASSERT_EQ(state_.MapFileName, QStringLiteral("custom.jpg"));
    ASSERT_TRUE(QFileInfo(WorkProjectDir + QStringLiteral("custom.jpg")).isFile());
    // Comes last, so that messages shown while the project was being created don't count in tests
    // that compare the whole message list.
    FakeUi::Instance().Reset();
  }

  // Comparing this list with a single name proves two things at once: the new picture has arrived
  // and the one before it is gone.
  QStringList MapFiles() const {
    return QDir(WorkProjectDir).entryList({QStringLiteral("custom*")}, QDir::Files, QDir::Name);
  }

  TMainState state_;
  TXmlDocument doc_;
  QString pictures_;
};

}  // namespace

TEST(CustomMapPicture, SizeLimitAndNames) {
  const QString folder = testenv::MakeDir(QStringLiteral("sizes")) + QLatin1Char('/');
  struct Case {
    QSize size;
    const char* format;
    TPictureCheck::Status status;
  };
  // Both sides at 2880 still pass, while one side at 2881 is enough to fail even when the other is
  // 10. So the limit holds for each side by itself and not for the area.
  const Case cases[] = {
      {{2880, 2880}, "PNG", TPictureCheck::Ok},
      {{2881, 10}, "PNG", TPictureCheck::TooLarge},
      {{10, 2881}, "JPG", TPictureCheck::TooLarge},
      {{1, 1}, "GIF", TPictureCheck::Ok},
      {{640, 480}, "JPG", TPictureCheck::Ok},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height() << " " << c.format);
    const QString path = folder + QStringLiteral("p%1.").arg(++n) + QString::fromLatin1(c.format).toLower();
    if (QString::fromLatin1(c.format) == QLatin1String("GIF")) {
      // Qt writes no GIF: the smallest one there is, 1 by 1.
      ASSERT_TRUE(testenv::WriteBytes(
          path, QByteArray::fromHex("47494638396101000100800000000000ffffff2c00000000010001000002024401003b")));
    } else {
      WritePicture(path, c.size, c.format);
    }
    const TPictureCheck check = CheckMapPicture(path);
    EXPECT_EQ(check.Result, c.status) << check.Reason.toStdString();
    // Also compared for the pictures that are too large: a refused 2881 by 10 picture must still
    // report its size.
    EXPECT_EQ(check.Size, c.size);
  }
  // Begins with the PNG signature, but no image header follows, so there is no size to read.
  ASSERT_TRUE(testenv::WriteBytes(folder + QStringLiteral("broken.png"), "\x89PNG\r\n\x1a\n broken"));
  const TPictureCheck broken = CheckMapPicture(folder + QStringLiteral("broken.png"));
  EXPECT_EQ(broken.Result, TPictureCheck::Unreadable);
  EXPECT_FALSE(broken.Reason.isEmpty());

  EXPECT_EQ(CustomMapFileName(QStringLiteral("/a/Photo.PNG")), QStringLiteral("custom.png"));
  // The dot in the folder name b.c must not be taken for the start of the extension.
  EXPECT_EQ(CustomMapFileName(QStringLiteral("/a/b.c/plan.Jpg")), QStringLiteral("custom.jpg"));
  // A picture named otherwise than a GIF, JPEG or PNG picture enters the
  // project under the name of its format, never as "custom.js",
  // "custom.html", "custom.svg" (which would not be published) or
  // "custom.swf" (which the player would read as a movie).
  const struct {
    const char* file;
    // The format really written into the file, whatever its name says; null writes script text
    // instead.
    const char* format;
    const char* name;
  } named[] = {
      {"map.js", "PNG", "custom.png"},
      {"map.HTML", "JPG", "custom.jpg"},
      {"map.svg", "PNG", "custom.png"},
      {"map.swf", "PNG", "custom.png"},
      {"map.php", "JPG", "custom.jpg"},
      {"map.Jpeg", "JPG", "custom.jpeg"},
      {"map.htm", nullptr, "custom"},  // not a picture at all
  };
  // The files have to exist with real content, because the name alone doesn't settle the result:
  // map.js holding PNG data gives custom.png. An extension that already suits the picture is kept
  // in lower case, so map.Jpeg gives custom.jpeg and not custom.jpg.
  for (const auto& c : named) {
    const QString path = folder + QString::fromUtf8(c.file);
    if (c.format)
      WritePicture(path, QSize(4, 3), c.format);
    else
      ASSERT_TRUE(testenv::WriteBytes(path, "<script>owned</script>"));
    EXPECT_EQ(CustomMapFileName(path), QString::fromUtf8(c.name)) << c.file;
  }
  int side = 0;
  struct Side {
    const char* text;
    bool ok;
  };
  // Both ends of the range 1 to 2880 are accepted, and so are blanks around the number. Trailing
  // letters spoil the whole text: "12px" is refused, not read as 12.
  for (const Side& s : {Side{"2880", true}, Side{"1", true}, Side{" 640 ", true}, Side{"0", false}, Side{"2881", false},
                        Side{"-5", false}, Side{"", false}, Side{"12px", false}}) {
    SCOPED_TRACE(s.text);
    EXPECT_EQ(ParseMapImageSide(QString::fromUtf8(s.text), side), s.ok);
  }
}

TEST_F(CustomMapImageTest, APictureReplacesThePlaceholderAndTheOneBefore) {
  struct Step {
    const char* file;
    const char* mapFile;
  };
  // The steps build on each other within one project, so their order matters: the map goes from
  // custom.jpg to custom.png, stays custom.png, then returns to custom.jpg.
  const Step steps[] = {
      {"Holiday.PNG", "custom.png"},  // replaces the placeholder custom.jpg
      {"second.png", "custom.png"},   // the same extension: overwritten
      {"third.jpg", "custom.jpg"},    // another extension: custom.png goes
  };
  int n = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.file);
    const QString picture = pictures_ + QString::fromUtf8(s.file);
    // Each picture gets its own width, 101, 102 and 103. In the second step the file name doesn't
    // change, so the width is what shows that the content was overwritten.
    WritePicture(picture, QSize(100 + ++n, 50), QFileInfo(picture).suffix().toUpper() == QLatin1String("JPG") ? "JPG" : "PNG");
    ASSERT_TRUE(PlaceCustomMapPicture(state_, doc_, picture, CustomMapFileName(picture)));
    EXPECT_EQ(state_.MapFileName, QString::fromUtf8(s.mapFile));
    EXPECT_EQ(RootSrc(state_.ProjectXmlPath), QString::fromUtf8(s.mapFile));
    EXPECT_EQ(MapFiles(), QStringList{QString::fromUtf8(s.mapFile)});
    EXPECT_EQ(QImage(WorkProjectDir + QString::fromUtf8(s.mapFile)).width(), 100 + n);
  }
  EXPECT_TRUE(FakeUi::Instance().MessageTexts().isEmpty());
}

// The map the editor draws is the map publishing publishes: a picture of
// another format becomes the custom map in the format its name gives, or in
// its own format's name where that cannot be written (GIF) or is no
// picture's.
TEST_F(CustomMapImageTest, APictureOfAnotherFormatIsStoredAsItsNameSays) {
  OLVANTA_REQUIRE_PICTURE_FORMAT("webp");
  // Here format is what the file contains and mapFile what the project must end up with. For
  // example, drawing.gif holds PNG data and becomes custom.png, while plan.tif holds JPEG data and
  // becomes custom.jpg.
  const struct {
    const char* file;
    const char* format;
    const char* mapFile;
  } steps[] = {
      {"mymap.png", "webp", "custom.png"},
      {"photo.JPG", "webp", "custom.jpg"},
      {"scan.bmp", "bmp", "custom.png"},
      {"drawing.gif", "png", "custom.png"},
      {"plan.webp", "webp", "custom.png"},
      {"plan.tif", "jpeg", "custom.jpg"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.file);
    const QString picture = picturefiles::Write(pictures_ + QString::fromUtf8(s.file), s.format, QSize(30, 20));
    ASSERT_TRUE(PlaceCustomMapPicture(state_, doc_, picture, CustomMapFileName(picture)));
    EXPECT_EQ(state_.MapFileName, QString::fromUtf8(s.mapFile));
    EXPECT_EQ(RootSrc(state_.ProjectXmlPath), QString::fromUtf8(s.mapFile));
    EXPECT_EQ(MapFiles(), QStringList{QString::fromUtf8(s.mapFile)});
    // The right name isn't enough, since a plain copy of mymap.png would still contain webp data;
    // the stored file itself is examined.
    EXPECT_TRUE(picturefiles::IsPublishedPicture(WorkProjectDir + state_.MapFileName));
    EXPECT_EQ(QImage(WorkProjectDir + state_.MapFileName).size(), QSize(30, 20));
  }
  EXPECT_TRUE(FakeUi::Instance().MessageTexts().isEmpty());
}

TEST_F(CustomMapImageTest, AShapefilePictureAfterAFilePicture) {
  const QString generated = WorkDir + QStringLiteral("ShapeFile.png");
  WritePicture(generated, QSize(30, 20), "PNG");
  ASSERT_TRUE(PlaceShapefileMapPicture(state_, doc_, generated));
  EXPECT_EQ(MapFiles(), QStringList{QStringLiteral("custom.png")});
  EXPECT_FALSE(QFileInfo::exists(generated)) << "it replaced another picture";
  EXPECT_EQ(RootSrc(state_.ProjectXmlPath), QStringLiteral("custom.png"));

  // Written again because the first placement removed it. This time the map name stays custom.png,
  // so the source is left in place, and width 40 instead of 30 proves that its content was still
  // taken over.
  WritePicture(generated, QSize(40, 20), "PNG");
  ASSERT_TRUE(PlaceShapefileMapPicture(state_, doc_, generated));
  EXPECT_TRUE(QFileInfo::exists(generated)) << "the map file was custom.png already";
  EXPECT_EQ(QImage(WorkProjectDir + QStringLiteral("custom.png")).width(), 40);
}

TEST_F(CustomMapImageTest, AFailedStepKeepsTheOldPicture) {
  // Taken before the first attempt, so the comparison at the end also notices a custom.jpg that
  // was rewritten under the same name.
  const QByteArray placeholder = testenv::ReadBytes(WorkProjectDir + QStringLiteral("custom.jpg"));
  // A copy that fails: the source is gone.
  EXPECT_FALSE(PlaceCustomMapPicture(state_, doc_, pictures_ + QStringLiteral("gone.png"), QStringLiteral("custom.png")));
  EXPECT_EQ(FakeUi::Instance().MessageTexts(),
            QStringList{QStringLiteral("The map image could not be copied into the project.")});
  // A document that does not load.
  const QString picture = WritePicture(pictures_ + QStringLiteral("ok.png"), QSize(10, 10), "PNG");
  const QByteArray project = testenv::ReadBytes(state_.ProjectXmlPath);
  // An unclosed tag makes the load fail. The picture itself exists this time, so the failure comes
  // from the document and not from a missing source.
  ASSERT_TRUE(testenv::WriteBytes(state_.ProjectXmlPath, "<zariroviz"));
  // Drops the message of the failed copy, so the next comparison sees the load message alone.
  FakeUi::Instance().Reset();
  EXPECT_FALSE(PlaceCustomMapPicture(state_, doc_, picture, QStringLiteral("custom.png")));
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{QStringLiteral("Can't open xml file")});
  // The project file has to be whole again before RootSrc reads it, or the check below would get
  // the unreadable marker instead of the map name.
  ASSERT_TRUE(testenv::WriteBytes(state_.ProjectXmlPath, project));
  EXPECT_EQ(state_.MapFileName, QStringLiteral("custom.jpg"));
  EXPECT_EQ(RootSrc(state_.ProjectXmlPath), QStringLiteral("custom.jpg"));
  EXPECT_EQ(testenv::ReadBytes(WorkProjectDir + QStringLiteral("custom.jpg")), placeholder);
}

TEST_F(CustomMapImageTest, OnlyAPictureOfOurNamingIsDeleted) {
  // A project whose root names one of its own documents as the map.
  state_.MapFileName = QStringLiteral("map.xml");
  const QString picture = WritePicture(pictures_ + QStringLiteral("p.png"), QSize(10, 10), "PNG");
  ASSERT_TRUE(PlaceCustomMapPicture(state_, doc_, picture, QStringLiteral("custom.png")));
  EXPECT_TRUE(QFileInfo::exists(WorkProjectDir + QStringLiteral("map.xml")));
  ASSERT_TRUE(testenv::WriteBytes(WorkDir + QStringLiteral("olvanta.htm"), "page"));
  // This name climbs out of the project folder. The new name custom.gif differs from it, so the
  // placement again replaces one map name with another, the case in which an old picture is
  // deleted.
  state_.MapFileName = QStringLiteral("../olvanta.htm");
  ASSERT_TRUE(PlaceCustomMapPicture(state_, doc_, picture, QStringLiteral("custom.gif")));
  EXPECT_TRUE(QFileInfo::exists(WorkDir + QStringLiteral("olvanta.htm")));
}

TEST_F(CustomMapImageTest, MapSizeGoesIntoTheMapFile) {
  ASSERT_TRUE(UpdateMapSize(state_, 1000, 2880));
  // Loaded afresh from disk, so the file is checked separately from the strings in state_.
  const TMapFile map = LoadMapFile(WorkProjectDir + QStringLiteral("map.xml"));
  EXPECT_EQ(map.Width, QStringLiteral("1000"));
  EXPECT_EQ(map.Height, QStringLiteral("2880"));
  EXPECT_EQ(state_.MapWidth, QStringLiteral("1000"));
  EXPECT_EQ(state_.MapHeight, QStringLiteral("2880"));
  // Each pair has one valid side and one bad one: zero, just above the limit, or negative. A
  // refused size must leave the earlier width in the state.
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 10}, {2881, 10}, {10, -5}}) {
    EXPECT_FALSE(UpdateMapSize(state_, w, h));
    EXPECT_EQ(state_.MapWidth, QStringLiteral("1000"));
  }
  // The size 20 by 20 is valid, so the missing file is what makes the call fail. The state must
  // not move ahead of the file and keeps 1000.
  ASSERT_TRUE(QFile::remove(WorkProjectDir + QStringLiteral("map.xml")));
  EXPECT_FALSE(UpdateMapSize(state_, 20, 20));
  EXPECT_EQ(state_.MapWidth, QStringLiteral("1000"));
}

TEST_F(CustomMapImageTest, ReadCustomMapFileGivesOnlyAPlainName) {
  EXPECT_EQ(ReadCustomMapFile(state_, doc_, QStringLiteral("cannot")), QStringLiteral("custom.jpg"));
  // Writing accepts a path with folders in it; it is the reading that turns such a source into an
  // empty name.
  ASSERT_TRUE(WriteProjectMapSrc(state_, doc_, QStringLiteral("../../x.png"), QStringLiteral("cannot")));
  EXPECT_TRUE(ReadCustomMapFile(state_, doc_, QStringLiteral("cannot")).isEmpty());
  ASSERT_TRUE(QFile::remove(state_.ProjectXmlPath));
  EXPECT_TRUE(ReadCustomMapFile(state_, doc_, QStringLiteral("cannot")).isEmpty());
  EXPECT_FALSE(WriteProjectMapSrc(state_, doc_, QStringLiteral("custom.png"), QStringLiteral("cannot")));
  // The text passed by the caller is what gets shown. Three calls above gave nothing, yet two
  // messages are expected, so one of them stays silent. The extra parentheses keep the macro from
  // splitting the list at its comma.
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), (QStringList{QStringLiteral("cannot"), QStringLiteral("cannot")}));
}
