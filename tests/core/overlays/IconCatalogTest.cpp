// The icon chooser without its window: category order, pages of 20, the
// recent icons offered and kept, and the import into the user-defined icons.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "core/base/IniFile.h"
#include "core/localization/Trans.h"
#include "core/overlays/IconCatalog.h"
#include "support/PictureFiles.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

namespace {

// Returns the path so that a file can be made in the middle of a list. The default bytes are no
// picture, which is enough for ScanIconFolders: it lists such files, so it goes by the name and
// not by the content.
QString Touch(const QString& path, const QByteArray& bytes = "icon") {
  EXPECT_TRUE(testenv::WriteBytes(path, bytes));
  return path;
}

// A real picture, needed wherever ImportIcons is to accept the file, since it looks at the
// content. The folder is made first because QImage::save does not create one.
QString PngFile(const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  QImage image(4, 4, QImage::Format_ARGB32);
  image.fill(Qt::red);
  EXPECT_TRUE(image.save(path, "PNG"));
  return path;
}

TEST(IconCatalog, CatalogOrderFirstThenTheFolderInNameOrder) {
  const QString icons = testenv::MakeDir(QStringLiteral("icons")) + QLatin1Char('/');
  for (const char* name : {"standard/b.png", "standard/a.swf", "standard/c.GIF", "standard/notes.txt",
                           "animated/z.gif", "userdefined/u2.png", "userdefined/u1.JPG"})
    Touch(icons + QLatin1String(name));
  QDir().mkpath(icons + QStringLiteral("standard/sub.png"));  // a folder is no icon
  const QString catalog = Touch(icons + QStringLiteral("../iconlist.xml"),
                                "<iconlist><standard><icon id=\"c.GIF\"/><icon id=\"gone.png\"/><icon id=\"b.png\"/>"
                                "<icon id=\"c.GIF\"/><icon id=\"../escape.png\"/></standard>"
                                "<animated><icon id=\"z.gif\"/></animated></iconlist>");
  // The work is split in two. LoadIconList reads the ids and drops the unsafe one without looking
  // for the files, so "gone.png" is still among the four. ScanIconFolders then compares them with
  // the disk: "gone.png" falls out, and "a.swf", which the catalog does not name, is added at the
  // end.
  TIconCatalogOrder order;
  ASSERT_TRUE(LoadIconList(catalog, icons, order));
  EXPECT_EQ(order.Standard.size(), 4);  // the unsafe id is left out
  const auto categories = ScanIconFolders(icons, order);
  const QString s = icons + QStringLiteral("standard/");
  // Listed twice, shown twice; listed and found in the folder, shown once; missing, left out.
  EXPECT_EQ(categories[0], (QStringList{s + "c.GIF", s + "b.png", s + "c.GIF", s + "a.swf"}));
  EXPECT_EQ(categories[1], QStringList{icons + QStringLiteral("animated/z.gif")});
  // The catalog has no section for this category, so the folder alone decides, sorted by name.
  // Extensions are matched in either letter case, as "u1.JPG" shows.
  EXPECT_EQ(categories[2], (QStringList{icons + "userdefined/u1.JPG", icons + "userdefined/u2.png"}));

  // Without the catalog every category shows its folder.
  TIconCatalogOrder none;
  // A catalog that cannot be read is reported by the result, but the order object stays usable for
  // a scan.
  EXPECT_FALSE(LoadIconList(icons + QStringLiteral("missing.xml"), icons, none));
  EXPECT_EQ(ScanIconFolders(icons, none)[0], (QStringList{s + "a.swf", s + "b.png", s + "c.GIF"}));
  // A folder that does not exist gives an empty category and no failure.
  EXPECT_TRUE(ScanIconFolders(icons + QStringLiteral("nowhere/"), none)[2].isEmpty());
}

// The expected values are the index of the first icon, the number of icons on the page, the page
// number counted from 1, the number of pages, and whether there is a page before and after. The
// page asked for counts from 0 and is clamped: with 45 icons page 7 becomes the last one, which
// starts at 40 and holds 5. Exactly 20 icons make one page with no empty second, and no icons make
// page 0 of 0.
TEST(IconCatalog, PagesOfTwenty) {
  const struct {
    int icons;
    int page;
    TIconPage expected;
    const char* caption;
  } cases[] = {
      {0, 0, {0, 0, 0, 0, false, false}, "Page 0 of 0"},
      {20, 0, {0, 20, 1, 1, false, false}, "Page 1 of 1"},
      {21, 0, {0, 20, 1, 2, false, true}, "Page 1 of 2"},
      {21, 1, {20, 1, 2, 2, true, false}, "Page 2 of 2"},
      {45, 0, {0, 20, 1, 3, false, true}, "Page 1 of 3"},
      {45, 1, {20, 20, 2, 3, true, true}, "Page 2 of 3"},
      {45, 2, {40, 5, 3, 3, true, false}, "Page 3 of 3"},
      {45, 7, {40, 5, 3, 3, true, false}, "Page 3 of 3"},
      {45, -1, {0, 20, 1, 3, false, true}, "Page 1 of 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    const TIconPage page = IconPageOf(c.icons, c.page);
    EXPECT_EQ(page, c.expected);
    EXPECT_EQ(IconPageCaption(page), QLatin1String(c.caption));
  }
}

// The default type is a plain number in the settings, so it can hold anything. Below the range it
// becomes the first category, above it the last.
TEST(IconCatalog, DefaultTypeOutsideTheCategoriesIsClamped) {
  EXPECT_EQ(IconCategoryOf(-3), TIconCategory::Standard);
  EXPECT_EQ(IconCategoryOf(1), TIconCategory::Animated);
  EXPECT_EQ(IconCategoryOf(9), TIconCategory::UserDefined);
  EXPECT_EQ(IconCategoryFolder(TIconCategory::UserDefined), QStringLiteral("userdefined"));
}

// The list is a fixed array of five, filled from the front, with empty texts as free places. A new
// icon pushes the others back by one. One already in the list is not moved, so the order tells
// when an icon was first added, not when it was last used.
TEST(IconCatalog, RecentIconsPutTheNewOneFirstAndKeepFive) {
  const struct {
    const char* name;
    std::array<QString, 5> before;
    QString added;
    std::array<QString, 5> after;
  } cases[] = {
      {"into an empty list", {}, "a", {"a", "", "", "", ""}},
      {"a new one", {"a", "b", "", "", ""}, "c", {"c", "a", "b", "", ""}},
      {"a sixth drops the oldest", {"a", "b", "c", "d", "e"}, "f", {"f", "a", "b", "c", "d"}},
      {"one already there stays in its place", {"a", "b", "c", "", ""}, "c", {"a", "b", "c", "", ""}},
      {"letter case counts", {"a", "", "", "", ""}, "A", {"A", "a", "", "", ""}},
      {"an empty result changes nothing", {"a", "b", "", "", ""}, "", {"a", "b", "", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TIconSelectPreference preference;
    preference.RecentUsedIcon = c.before;
    AddRecentIcon(preference, c.added);
    EXPECT_EQ(preference.RecentUsedIcon, c.after);
  }
}

TEST(IconCatalog, RecentIconsSurviveTheSettingsFile) {
  const QString ini = testenv::MakeDir(QStringLiteral("ini")) + QStringLiteral("/Olvanta.ini");
  TStartSettings settings;
  settings.IconSelectPreference.DefaultType = 2;
  // Neither path exists on disk. They are kept as plain text all the same, since files are checked
  // only when the row is shown. The umlaut and the blank must survive the file's encoding.
  AddRecentIcon(settings.IconSelectPreference, QStringLiteral("/w/olvanta/icons/standard/Ä b.png"));
  AddRecentIcon(settings.IconSelectPreference, QStringLiteral("/w/olvanta/icons/animated/x.gif"));
  {
    // The inner block ends the writer's life before the second TIniFile opens the same path, so
    // what is read comes from the finished file.
    TIniFile file(ini);
    ASSERT_TRUE(WriteShutdownSettings(file, settings));
  }
  TIniFile file(ini);
  TStartSettings read;
  ReadStartSettings(file, read);
  EXPECT_EQ(read.IconSelectPreference.DefaultType, 2);
  EXPECT_EQ(read.IconSelectPreference.RecentUsedIcon, settings.IconSelectPreference.RecentUsedIcon);
}

// Four of the five entries fail, each for its own reason: one has no file, one lies outside the
// icons folder, one is a link inside the folder that leads out of it, and one has no icon
// extension. The link shows that a comparison of path beginnings would not do; the real target
// counts.
TEST(IconCatalog, RecentRowOffersOnlyTheProjectsOwnIcons) {
  const QString icons = testenv::MakeDir(QStringLiteral("olvanta/icons")) + QLatin1Char('/');
  const QString mine = Touch(icons + QStringLiteral("standard/mine.png"));
  const QString other = Touch(testenv::MakeDir(QStringLiteral("elsewhere")) + QStringLiteral("/other.png"));
  const QString notes = Touch(icons + QStringLiteral("standard/notes.txt"));
  QFile::link(other, icons + QStringLiteral("standard/link.png"));
  TIconSelectPreference preference;
  preference.RecentUsedIcon = {icons + QStringLiteral("standard/gone.png"), other, mine,
                               icons + QStringLiteral("standard/link.png"), notes};
  EXPECT_EQ(RecentIconsShown(preference, icons), QStringList{mine});
}

// Gives each test two target folders, the program's and the project's, and a third folder from
// which the user picks files.
class IconImport : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGlobalStrings();
    program = testenv::MakeDir(QStringLiteral("program/icons/userdefined")) + QLatin1Char('/');
    // The last folder of this path is not created here, unlike the program's, so ImportIcons has
    // to make it before it copies.
    work = testenv::MakeDir(QStringLiteral("work/icons")) + QStringLiteral("/userdefined/");
    chosen = testenv::MakeDir(QStringLiteral("chosen")) + QLatin1Char('/');
  }
  QString program, work, chosen;
};

// One refused file does not stop the rest. The reasons differ: "movie.SWF" and "fake.png" have
// fitting names but no picture inside, "notes.txt" has neither, "back\slash.png" is a real picture
// with an unusable name, and "missing.gif" is not there.
TEST_F(IconImport, CopiesIntoBothFoldersAndNamesWhatItRefused) {
  const QStringList files = {
      PngFile(chosen + QStringLiteral("good.png")),
      Touch(chosen + QStringLiteral("movie.SWF"), "no picture, but a Flash icon"),
      Touch(chosen + QStringLiteral("fake.png"), "not a picture"),
      Touch(chosen + QStringLiteral("notes.txt"), "text"),
      PngFile(chosen + QStringLiteral("back\\slash.png")),
      chosen + QStringLiteral("missing.gif"),
  };
  // The callback gets the index of each file from 0, for refused files as well, so a progress bar
  // reaches its end.
  QList<int> progress;
  const TIconImport import = ImportIcons(files, {program, work}, [&](int i) { progress << i; });
  // A Flash movie is no picture: publishing would leave it out.
  EXPECT_EQ(import.Added, (QStringList{"good.png"}));
  EXPECT_EQ(import.NotAdded, (QStringList{"movie.SWF", "fake.png", "notes.txt", "back\\slash.png", "missing.gif"}));
  EXPECT_EQ(progress, (QList<int>{0, 1, 2, 3, 4, 5}));
  for (const QString& folder : {program, work}) {
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{"good.png"})) << folder.toStdString();
    // A picture whose content already fits its name is copied byte for byte, not decoded and
    // written anew.
    EXPECT_EQ(testenv::ReadBytes(folder + QStringLiteral("good.png")), testenv::ReadBytes(files[0]));
  }
  // The count covers the added icons alone; the refused ones follow by name in the order they were
  // chosen.
  EXPECT_EQ(IconImportMessage(import),
            QStringLiteral("1 icon(s) added to user defined icon category!\n\nThese files were not added:\n"
                           "movie.SWF\nfake.png\nnotes.txt\nback\\slash.png\nmissing.gif"));
}

// An imported icon is published as the chooser shows it: a picture of
// another format is stored as the format its name gives, a PNG for ".swf",
// or under its own format's name.
TEST_F(IconImport, APictureOfAnotherFormatIsStoredAsItsNameSays) {
  // The table below needs WebP files, and Qt supports that format through a plug-in that may not
  // be installed.
  OLVANTA_REQUIRE_PICTURE_FORMAT("webp");
  // Three cases change their name. Qt cannot write GIF, so a WebP picture named "star.gif" becomes
  // "star.png", and "flag.bmp" becomes a PNG although name and content agree. A PNG named
  // "photo.jpg" keeps its name and is converted to JPEG.
  const struct {
    const char* file;
    const char* format;
    const char* stored;
  } cases[] = {
      {"pin.png", "webp", "pin.png"},
      {"star.gif", "webp", "star.png"},
      {"flag.bmp", "bmp", "flag.png"},
      {"dot.swf", "bmp", "dot.swf"},
      {"old.swf", "png", "old.swf"},
      {"photo.jpg", "png", "photo.jpg"},
  };
  QStringList files, stored;
  for (const auto& c : cases) {
    // The format serves as a subfolder, and picturefiles::Write returns the path that is then
    // handed to the import.
    files << picturefiles::Write(chosen + c.format + "/" + c.file, c.format);
    stored << QString::fromLatin1(c.stored);
  }
  const TIconImport import = ImportIcons(files, {program, work});
  EXPECT_EQ(import.Added, stored);
  EXPECT_TRUE(import.NotAdded.isEmpty());
  // Converted files differ from their sources, so the check asks for a publishable picture and
  // does not compare bytes.
  for (const QString& folder : {program, work})
    for (const QString& name : stored) EXPECT_TRUE(picturefiles::IsPublishedPicture(folder + name));
}

// The program folder may refuse the copy (a file stands where its folder
// belongs, a read-only installation); the project still gets the icon.
TEST_F(IconImport, AProgramFolderThatRefusesTheCopyDoesNotKeepItFromTheProject) {
  ASSERT_TRUE(QDir(program).removeRecursively());
  // Without its trailing slash the path names the folder itself, and a plain file now takes that
  // place. No folder can be made there, whatever rights the tests run with, which a
  // write-protected folder would not ensure for an administrator.
  ASSERT_TRUE(testenv::WriteBytes(program.chopped(1), "a file where the folder belongs"));
  const QString good = PngFile(chosen + QStringLiteral("good.png"));
  const TIconImport import = ImportIcons({good}, {program, work});
  // One folder that takes the copy is enough for an icon to count as added.
  EXPECT_EQ(import.Added, QStringList{"good.png"});
  EXPECT_TRUE(import.NotAdded.isEmpty());
  EXPECT_EQ(testenv::ReadBytes(work + QStringLiteral("good.png")), testenv::ReadBytes(good));
  // The file in the way must still be there: the import may not clear it to make room.
  EXPECT_TRUE(QFileInfo(program.chopped(1)).isFile());
}

// The chosen file already lies in the program's target folder. Copying it onto itself could empty
// it before it is read, so that target is skipped, while the project's folder still gets its copy
// and the icon counts as added.
TEST_F(IconImport, AFileThatIsItsOwnTargetIsNotCopiedOntoItself) {
  const QString own = PngFile(program + QStringLiteral("own.png"));
  const QByteArray bytes = testenv::ReadBytes(own);
  Touch(work + QStringLiteral("own.png"), "older copy");
  const TIconImport import = ImportIcons({own}, {program, work});
  EXPECT_EQ(import.Added, QStringList{"own.png"});
  EXPECT_EQ(testenv::ReadBytes(own), bytes);
  EXPECT_EQ(testenv::ReadBytes(work + QStringLiteral("own.png")), bytes);  // replaced silently
  EXPECT_EQ(IconImportMessage(import), QStringLiteral("1 icon(s) added to user defined icon category!"));
}

}  // namespace
