// Info-box pictures: what Load copies and asks, and which pictures are
// deleted, and when: only after Apply, only when the saved document no
// longer names them, and never outside the project's files folder.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include "core/localization/Trans.h"
#include "core/overlays/InfoBoxPictures.h"
#include "support/FakeUi.h"
#include "support/FileSizeLimit.h"
#include "support/PictureFiles.h"
#include "support/TestEnv.h"

namespace {

// A GIF picture of one pixel.
const char kGif[] =
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00!\xf9\x04\x00\x00\x00\x00\x00,"
    "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
    "D\x01\x00;";

// Stands in for the dialog around TInfoBoxPictures. Load, Replace and Delete take the field's
// present value, return the new one and note which picture was dropped; the files go later. Apply
// is played by Saved followed by Commit, Cancel by Discard. The files folder is not created in
// SetUp, so a test can tell whether Load made it.
class InfoBoxPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGlobalStrings();
    // The fake user interface is one object shared by the tests, so messages and answers left from
    // the test before must go first.
    ui.Reset();
    project = testenv::MakeDir(QStringLiteral("olvanta")) + QLatin1Char('/');
    files = project + QStringLiteral("files/");
    outside = testenv::MakeDir(QStringLiteral("chosen")) + QLatin1Char('/');
    xml = project + QStringLiteral("project.xml");
  }
  // A real picture of `color`, in the format of the name's extension.
  QString Picture(const QString& path, QRgb color = qRgb(200, 0, 0), int side = 8) {
    // QImage::save does not create folders. It picks the format from the extension, which is why
    // no format is given below.
    QDir().mkpath(QFileInfo(path).path());
    if (path.endsWith(QLatin1String(".gif"))) {  // Qt reads GIF but does not write it
      // The data holds zero bytes, so its length comes from sizeof, less one for the closing zero.
      // Built from a plain C string, the array would end after seven bytes.
      EXPECT_TRUE(testenv::WriteBytes(path, QByteArray(kGif, sizeof kGif - 1)));
      return path;
    }
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(color);
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    return path;
  }
  // Writes the smallest document these tests need, with the overlays after the module that holds
  // the background picture. A failed ASSERT in here leaves this helper, not the test that called
  // it.
  void Saved(const QByteArray& overlays, const QByteArray& bgimage = QByteArray()) {
    ASSERT_TRUE(testenv::WriteBytes(xml, "<zariroviz src=\"map.swf\"><module src=\"modules/standard.swf\">"
                                         "<config id=\"bgimage\" value=\"" + bgimage + "\"/></module>" +
                                             overlays + "</zariroviz>"));
  }
  // The address goes into the XML as it is, so a caller must write "&" as "&amp;" itself.
  static QByteArray InfoBoxWith(const QByteArray& src) {
    return "<point id=\"1\"><data id=\"pointover\" type=\"infobox\"><infobox><iboxtxt/><iboximg src=\"" + src +
           "\"/></infobox></data></point>";
  }
  bool Exists(const char* name) const { return QFileInfo::exists(files + QLatin1String(name)); }
  // One pixel is enough, as each test picture has a single colour. JPEG does not keep colours
  // exactly, so the tests compare the red part with a limit and not with the full value.
  QColor ColorOf(const char* name) const { return QImage(files + QLatin1String(name)).pixelColor(0, 0); }

  FakeUi& ui = FakeUi::Instance();
  QString project, files, outside, xml;
};

// The source's content fits its name, so the copy has the same bytes, and the name keeps its
// umlaut and capital extension. The field was empty before, so nothing is dropped.
TEST_F(InfoBoxPictures, LoadCopiesThePictureAndNamesItInTheField) {
  TInfoBoxPictures pictures(project);
  const QString source = Picture(outside + QStringLiteral("Photo Ä.PNG"));
  EXPECT_EQ(pictures.Load(QString(), source), QStringLiteral("files/Photo Ä.PNG"));
  EXPECT_EQ(testenv::ReadBytes(files + QStringLiteral("Photo Ä.PNG")), testenv::ReadBytes(source));
  EXPECT_TRUE(ui.messages.isEmpty());
  EXPECT_TRUE(pictures.Dropped().isEmpty());
  const TFileDialogRequest request = TInfoBoxPictures::OpenRequest();
  EXPECT_EQ(request.filterIndex, 4);
  EXPECT_TRUE(request.filter.endsWith(QStringLiteral("All Support Image (*.gif, *.jpg, *.png)|*.gif;*.jpg;*.png")));
}

TEST_F(InfoBoxPictures, ANameAlreadyThereIsOverwrittenOnYesAndNumberedOnNo) {
  Picture(files + QStringLiteral("photo.jpg"), qRgb(0, 0, 255));
  TInfoBoxPictures pictures(project);
  const QString red = Picture(outside + QStringLiteral("photo.jpg"), qRgb(255, 0, 0));
  // The answers are used up in order, one for each question. After the first "No" photo001.jpg
  // exists, so the second one leads to photo002.jpg; the "Yes" then replaces photo.jpg itself.
  ui.answers << mrNo << mrNo << mrYes;
  EXPECT_EQ(pictures.Load(QString(), red), QStringLiteral("files/photo001.jpg"));
  EXPECT_EQ(pictures.Load(QString(), red), QStringLiteral("files/photo002.jpg"));
  // Two loads, two questions: that 001 is taken on the second load is passed over without asking.
  ASSERT_EQ(ui.messages.size(), 2);
  EXPECT_EQ(ui.messages[0].text, QStringLiteral("photo.jpg already exist, overwrite the existing one?"));
  EXPECT_EQ(ui.messages[0].type, TMsgDlgType::mtConfirmation);
  EXPECT_EQ(ui.messages[0].buttons, TMsgDlgButtons(mbYes | mbNo));
  EXPECT_LT(ColorOf("photo.jpg").red(), 100);  // the other item's picture is still blue
  EXPECT_EQ(pictures.Load(QString(), red), QStringLiteral("files/photo.jpg"));
  EXPECT_GT(ColorOf("photo.jpg").red(), 200);
}

// On file systems that ignore letter case, "FLAG.PNG" and "flag.png" are the same file, so such
// names count as taken everywhere. The search for a free number follows the same rule.
TEST_F(InfoBoxPictures, NamesThatDifferOnlyInLetterCaseAreTaken) {
  Picture(files + QStringLiteral("flag.png"), qRgb(0, 0, 255));
  Picture(files + QStringLiteral("flag001.png"), qRgb(0, 0, 255));
  TInfoBoxPictures pictures(project);
  const QString red = Picture(outside + QStringLiteral("FLAG.PNG"), qRgb(255, 0, 0));
  ui.answers << mrNo << mrYes;
  EXPECT_EQ(pictures.Load(QString(), red), QStringLiteral("files/FLAG002.PNG")) << "flag001.png is taken too";
  EXPECT_EQ(ui.MessageTexts(), QStringList{"FLAG.PNG already exist, overwrite the existing one?"});
  EXPECT_LT(ColorOf("flag.png").red(), 100);
  // The value returned has the spelling of the file on disk, so other items that name
  // files/flag.png show the new picture and no second file appears.
  EXPECT_EQ(pictures.Load(QString(), red), QStringLiteral("files/flag.png")) << "Yes replaces it under its name";
  EXPECT_GT(ColorOf("flag.png").red(), 200);
  EXPECT_FALSE(Exists("FLAG.PNG"));
  // The field's own picture in another letter case goes beside it, unasked.
  const QString other = Picture(outside + QStringLiteral("Flag.png"));
  // 001 and 002 are taken by flag001.png and FLAG002.PNG, so 003 is the next free number.
  EXPECT_EQ(pictures.Load(QStringLiteral("files/flag.png"), other), QStringLiteral("files/Flag003.png"));
  EXPECT_EQ(ui.messages.size(), 2);
}

// A source that already lies in the files folder is neither copied nor asked about, even when its
// path takes a detour over "..". Choosing the picture the field already has must not drop it
// either.
TEST_F(InfoBoxPictures, TheProjectsOwnPictureIsTakenAsItIs) {
  const QString own = Picture(files + QStringLiteral("logo.gif"));
  const QByteArray before = testenv::ReadBytes(own);
  TInfoBoxPictures pictures(project);
  EXPECT_EQ(pictures.Load(QStringLiteral("files/logo.gif"), own), QStringLiteral("files/logo.gif"));
  EXPECT_EQ(pictures.Load(QString(), files + QStringLiteral("../files/logo.gif")), QStringLiteral("files/logo.gif"));
  EXPECT_TRUE(ui.messages.isEmpty());
  EXPECT_EQ(testenv::ReadBytes(own), before);
  EXPECT_TRUE(pictures.Dropped().isEmpty());
  // The saved document names no picture at all. The logo survives because it was never dropped;
  // Commit does not sweep the folder for unused files.
  Saved("");
  pictures.Commit(xml);
  EXPECT_TRUE(Exists("logo.gif"));
}

// Replacing a.png at once would leave Cancel nothing to go back to. The new picture therefore gets
// a number without a question, and the old one waits as dropped until Commit finds that the
// document names only a001.png. Commit returns the full paths of what it deleted.
TEST_F(InfoBoxPictures, APictureOfTheFieldsOwnNameGoesBesideTheOldOneUntilApply) {
  Picture(files + QStringLiteral("a.png"), qRgb(0, 0, 255));
  TInfoBoxPictures pictures(project);
  const QString value = pictures.Load(QStringLiteral("files/a.png"), Picture(outside + QStringLiteral("a.png")));
  EXPECT_EQ(value, QStringLiteral("files/a001.png"));
  EXPECT_TRUE(ui.messages.isEmpty());
  EXPECT_TRUE(Exists("a.png"));
  Saved(InfoBoxWith("files/a001.png"));
  EXPECT_EQ(pictures.Commit(xml), QStringList{files + QStringLiteral("a.png")});
  EXPECT_FALSE(Exists("a.png"));
  EXPECT_TRUE(Exists("a001.png"));
}

// A dropped picture may still be in use elsewhere, so Commit searches the saved document for other
// infoboxes, image overlays and the background picture.
TEST_F(InfoBoxPictures, DroppedPicturesAreDeletedOnlyWhenTheSavedDocumentNamesThemNoMore) {
  const struct {
    const char* name;
    QByteArray saved;     // the overlays of the saved document
    QByteArray bgimage;   // its background picture
    bool deleted;
  } cases[] = {
      {"named by nothing", InfoBoxWith("http://example.org/b.png"), "", true},
      {"shared with another item", InfoBoxWith("files/a.png"), "", false},
      {"an image shows it", "<maplogo id=\"1\" src=\"files/a.png\"/>", "", false},
      {"the background picture", "", "files/a.png", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, since the first one ends with the file deleted.
    Picture(files + QStringLiteral("a.png"));
    TInfoBoxPictures pictures(project);
    EXPECT_EQ(pictures.Delete(QStringLiteral("files/a.png")), QString());
    EXPECT_TRUE(Exists("a.png"));  // nothing is deleted before Apply
    // The document has to be on disk before Commit, which judges by the file and not by what the
    // dialog holds.
    Saved(c.saved, c.bgimage);
    pictures.Commit(xml);
    EXPECT_EQ(!Exists("a.png"), c.deleted);
    // The list is emptied even when the picture was kept, so a later Commit does not look at it
    // again.
    EXPECT_TRUE(pictures.Dropped().isEmpty());
  }
}

// The field goes from a.png to c.png and then to a web address, and each value it leaves is noted,
// the fresh copy c.png included. After Discard the list is empty, so even a document that names
// none of the three deletes nothing. The copy c.png stays in the project.
TEST_F(InfoBoxPictures, CancelAndCloseDeleteNothing) {
  Picture(files + QStringLiteral("a.png"));
  Picture(files + QStringLiteral("b.png"));
  TInfoBoxPictures pictures(project);
  QString field = pictures.Load(QStringLiteral("files/a.png"), Picture(outside + QStringLiteral("c.png")));
  field = pictures.Replace(field, QStringLiteral("http://example.org/x.png"));
  pictures.Delete(QStringLiteral("files/b.png"));
  EXPECT_EQ(pictures.Dropped(), (QStringList{"files/a.png", "files/c.png", "files/b.png"}));
  pictures.Discard();
  Saved("");
  EXPECT_TRUE(pictures.Commit(xml).isEmpty());
  EXPECT_TRUE(Exists("a.png") && Exists("b.png") && Exists("c.png"));
}

// The files behind three of these values exist, so a wrong deletion would show. A value must begin
// with "files/" in exactly this letter case and stay in that folder: "files/../x/a.png" begins
// rightly but leads out, and "files/" alone names the folder. Both Delete and Replace are tried,
// as either can drop a picture.
TEST_F(InfoBoxPictures, OnlyFilesFolderValuesInsideTheProjectAreEverDeleted) {
  Picture(files + QStringLiteral("a.png"));
  Picture(project + QStringLiteral("x/a.png"));
  Picture(project + QStringLiteral("Files/b.png"));
  const QString values[] = {
      QStringLiteral("HTTPS://h/a.png"), QStringLiteral("http:files/a.png"), QStringLiteral("files/../x/a.png"),
      QStringLiteral("/abs/files/a.png"), QStringLiteral("x/a.png"), QStringLiteral("Files/b.png"),
      QStringLiteral("files/"), QString(),
  };
  TInfoBoxPictures pictures(project);
  for (const QString& value : values) {
    pictures.Delete(value);
    pictures.Replace(value, QStringLiteral("http://elsewhere/p.png"));
  }
  EXPECT_TRUE(pictures.Dropped().isEmpty());
  Saved("");
  EXPECT_TRUE(pictures.Commit(xml).isEmpty());
  EXPECT_TRUE(Exists("a.png"));
  EXPECT_TRUE(QFileInfo::exists(project + QStringLiteral("x/a.png")));
  EXPECT_TRUE(QFileInfo::exists(project + QStringLiteral("Files/b.png")));
}

TEST_F(InfoBoxPictures, ARemoteAddressReplacesTheFieldAndDropsTheOldPicture) {
  Picture(files + QStringLiteral("a.png"));
  TInfoBoxPictures pictures(project);
  EXPECT_EQ(pictures.Replace(QStringLiteral("files/a.png"), QStringLiteral("http://h/p.png?a=1&b=2")),
            QStringLiteral("http://h/p.png?a=1&b=2"));
  // Replacing a value with itself is no change, and the list below still holds the picture just
  // once.
  EXPECT_EQ(pictures.Replace(QStringLiteral("files/a.png"), QStringLiteral("files/a.png")), QStringLiteral("files/a.png"));
  EXPECT_EQ(pictures.Dropped(), QStringList{"files/a.png"});
  Saved(InfoBoxWith("http://h/p.png?a=1&amp;b=2"));
  pictures.Commit(xml);
  EXPECT_FALSE(Exists("a.png"));
}

// The content is checked before anything else happens: the field keeps its old value, one message
// names the file, and not even the files folder is made. The last case shows that a picture which
// breaks off after four bytes is refused as well.
TEST_F(InfoBoxPictures, WhatIsNoPictureIsNotCopied) {
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"notes.txt", "hello"},
      {"fake.png", "this is no picture"},
      {"movie.swf", "{\"olvantaMovie\": \"icon\"}"},
      {"truncated.jpg", QByteArray("\xFF\xD8\xFF\xE0", 4)},
  };
  TInfoBoxPictures pictures(project);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the message of the case before, so that exactly one can be expected each time.
    ui.Reset();
    const QString source = outside + QLatin1String(c.name);
    ASSERT_TRUE(testenv::WriteBytes(source, c.bytes));
    EXPECT_EQ(pictures.Load(QStringLiteral("files/old.png"), source), QStringLiteral("files/old.png"));
    ASSERT_EQ(ui.messages.size(), 1);
    EXPECT_EQ(ui.messages[0].text, QStringLiteral("This is not a GIF, JPEG or PNG picture: ") + source);
  }
  EXPECT_FALSE(QFileInfo::exists(files));
  EXPECT_TRUE(pictures.Dropped().isEmpty());
}

// What the field names is what publishing publishes: a picture of another
// format is stored as the format its name gives, or under its own format's
// name where that cannot be written (GIF).
TEST_F(InfoBoxPictures, APictureOfAnotherFormatIsStoredAsItsNameSays) {
  // Two sources are written as WebP, which Qt supports through a plug-in that may not be
  // installed.
  OLVANTA_REQUIRE_PICTURE_FORMAT("webp");
  // Where the name's format can be written, the picture is converted and the name stays. Qt cannot
  // write GIF, so a PNG named "logo.gif" is stored as "logo.png". In "shell.php.png" the inner dot
  // becomes an underscore, which leaves the file a single extension.
  const struct {
    const char* file;
    const char* format;
    const char* value;
  } cases[] = {
      {"photo.png", "webp", "files/photo.png"},
      {"photo.jpg", "webp", "files/photo001.jpg"},  // "No" to replacing the project's photo.jpg
      {"scan.png", "bmp", "files/scan.png"},
      {"shot.jpg", "png", "files/shot.jpg"},
      {"logo.gif", "png", "files/logo.png"},
      {"shell.php.png", "png", "files/shell_php.png"},
  };
  Picture(files + QStringLiteral("photo.jpg"), qRgb(0, 0, 255));
  // One answer serves the whole table, as only photo.jpg meets a picture already there. The check
  // after the loop confirms that no other case asked.
  ui.answers << mrNo;
  TInfoBoxPictures pictures(project);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const QString source = picturefiles::Write(outside + QLatin1String(c.format) + QLatin1Char('/') +
                                                   QLatin1String(c.file), c.format);
    const QString value = pictures.Load(QString(), source);
    EXPECT_EQ(value, QLatin1String(c.value));
    EXPECT_TRUE(picturefiles::IsPublishedPicture(project + value));
  }
  EXPECT_EQ(ui.MessageTexts(), QStringList{"photo.jpg already exist, overwrite the existing one?"});
}

TEST_F(InfoBoxPictures, ACopyThatFailsSaysSoAndKeepsTheField) {
  const QString source = Picture(outside + QStringLiteral("big.png"), qRgb(1, 2, 3), 400);
  // The folder is made beforehand, so the failure comes from writing the picture. At the end it
  // must be empty: a copy that broke off may not leave a partial file behind.
  QDir().mkpath(files);
  TInfoBoxPictures pictures(project);
  {
    const TFileSizeLimit disk(64);
    // Without a working limit the copy would succeed and the test would check nothing. The limit
    // ends with this block, before the results are examined.
    ASSERT_TRUE(disk.Applied());
    EXPECT_EQ(pictures.Load(QStringLiteral("files/old.png"), source), QStringLiteral("files/old.png"));
  }
  ASSERT_EQ(ui.messages.size(), 1);
  EXPECT_EQ(ui.messages[0].type, TMsgDlgType::mtError);
  // Only the beginning is compared; whatever follows the path is left open here.
  EXPECT_TRUE(ui.messages[0].text.startsWith(QStringLiteral("The picture could not be copied into the project: ") + source));
  EXPECT_TRUE(QDir(files).isEmpty());
  EXPECT_TRUE(pictures.Dropped().isEmpty());
}

// The document breaks off inside its first tag, so it cannot tell which pictures are still in use.
// Taking it for one that names none would delete a.png, so Commit must leave the file alone.
TEST_F(InfoBoxPictures, ADocumentThatDoesNotLoadDeletesNothing) {
  Picture(files + QStringLiteral("a.png"));
  TInfoBoxPictures pictures(project);
  pictures.Delete(QStringLiteral("files/a.png"));
  ASSERT_TRUE(testenv::WriteBytes(xml, "<zariroviz"));
  EXPECT_TRUE(pictures.Commit(xml).isEmpty());
  EXPECT_TRUE(Exists("a.png"));
}

}  // namespace
