// The icon chooser: what it shows first, paging, the recent row, selection,
// what OK and Cancel keep, and the import of icon files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/base/FolderOps.h"
#include "core/base/uGlobal.h"
#include "core/localization/Trans.h"
#include "overlays/uIconSelect.h"
#include "platform/ui/ShockwaveEx.h"
#include "mainwindow/ScreenshotSupport.h"
#include "support/FakeUi.h"
#include "support/ModalScript.h"
#include "support/PictureFiles.h"
#include "support/TestEnv.h"

namespace {

using modalscript::WhenModal;

// QImage::save() does not create folders, so the folder is made first. The path comes back so that
// a call can stand inside a larger expression. A failed save is reported without stopping the
// test, and the path is returned all the same.
QString Png(const QString& path) {
  QDir().mkpath(QFileInfo(path).path());
  QImage image(8, 8, QImage::Format_ARGB32);
  image.fill(Qt::darkGreen);
  EXPECT_TRUE(image.save(path, "PNG"));
  return path;
}

// gtest builds a new fixture object for each test, so the preference starts fresh, while the fake
// UI is a shared instance and has to be reset. The catalog and the icons are copied into an
// emptied program folder, then the icons once more into the work project, so a test may add or
// remove files without touching the staged originals.
class IconSelect : public ::testing::Test {
 protected:
  void SetUp() override {
    InitGlobalStrings();
    ui.Reset();
    const QString program = testenv::UseEmptyProgramFolder();
    // The staged folder's path gets its slash here, while the program folder's path is joined to
    // file names directly and so has to end with one already. A failed ASSERT in SetUp keeps the
    // test body from running, so no test works on half a set of files.
    const QString staged = testenv::StagedProgramDir() + QLatin1Char('/');
    ASSERT_TRUE(CopyFolderTree(staged + QStringLiteral("icons"), program + QStringLiteral("icons")));
    ASSERT_TRUE(CopyFileReplacing(staged + QStringLiteral("iconlist.xml"), program + QStringLiteral("iconlist.xml")));
    ASSERT_TRUE(QDir().mkpath(FilesDir));
    ASSERT_TRUE(CopyFileReplacing(staged + QStringLiteral("Files/iconloader.swf"), FilesDir + QStringLiteral("iconloader.swf")));
    // The expected thumbnail paths are built on this folder, the project's copy, and not on the
    // program's icons.
    icons = WorkProjectDir + QStringLiteral("icons/");
    ASSERT_TRUE(CopyFolderTree(program + QStringLiteral("icons"), icons));
  }
  // The project's icons live in the work folder, which the process keeps.
  void TearDown() override { testenv::ClearUserData(); }
  // Runs the chooser; `act` works on it while it is open and closes it.
  int Run(TfrmIconSelect& chooser, std::function<void(TfrmIconSelect&)> act) {
    // The callback has to be armed before exec(), which blocks until the dialog is closed. What
    // Run returns is the dialog's result, mrOk after the OK button.
    WhenModal<TfrmIconSelect>(act);
    return chooser.exec();
  }
  FakeUi& ui = FakeUi::Instance();
  QString icons;
  // The chooser gets a pointer to this and writes the category back on OK, so a test reads the
  // outcome here after Run.
  TIconSelectPreference preference;
};

TEST_F(IconSelect, OpensOnTheRememberedCategoryWithItsFirstIconSelected) {
  TfrmIconSelect chooser(nullptr, &preference);
  EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Select Icon"));
  EXPECT_EQ(chooser.size(), QSize(623, 552));
  Run(chooser, [&](TfrmIconSelect& d) {
    EXPECT_TRUE(d.rgIconTypeItems[0]->isChecked());
    // The count is that of the staged standard icons, so adding an icon to that set changes it.
    // Fifteen fit on one page of twenty, hence "Page 1 of 1" and both paging buttons disabled.
    ASSERT_EQ(d.PageThumbs().size(), 15);
    EXPECT_EQ(d.PageThumbs()[0]->Path(), icons + QStringLiteral("standard/dot_red.swf"));  // the catalog's order
    EXPECT_EQ(d.PageThumbs()[1]->Path(), icons + QStringLiteral("standard/star.swf"));
    EXPECT_EQ(d.SelectedIcon, icons + QStringLiteral("standard/dot_red.swf"));
    EXPECT_TRUE(d.PageThumbs()[0]->Selected());
    EXPECT_EQ(d.lblPageCount->text(), QStringLiteral("Page 1 of 1"));
    EXPECT_FALSE(d.bbNext->isEnabled());
    EXPECT_FALSE(d.bbPrevious->isEnabled());
    EXPECT_FALSE(d.lbNoIcon->isVisible());
    // Index 6 is the second thumbnail of the second row: 6 % 5 = 1 and 6 / 5 = 1, so x and y are
    // both the margin of 8 plus one step of 83.
    EXPECT_EQ(d.PageThumbs()[6]->pos(), QPoint(8 + 83, 8 + 83));  // five to a row
    const TShockwaveFlashEx* flash = d.PageThumbs()[0]->Flash();
    // The movie played is the loader, checked below; the icon reaches it as the icontype variable,
    // with the full path into the project.
    EXPECT_EQ(flash->FlashVars(), QStringLiteral("iconrotate=0&iconscale=100&icontype=") + icons +
                                      QStringLiteral("standard/dot_red.swf"));
    EXPECT_EQ(flash->Movie(), FilesDir + QStringLiteral("iconloader.swf"));
    EXPECT_EQ(flash->Scale(), QStringLiteral("noScale"));
    EXPECT_EQ(flash->BGColor(), QStringLiteral("BBBBBB"));
    d.bbCancel->click();
  });
}

TEST_F(IconSelect, AnEmptyCategorySaysSoAndOkGivesNoIcon) {
  // The value has to be set before the chooser is built, as the chooser picks its category from
  // it.
  preference.DefaultType = 7;  // above 2: user-defined
  TfrmIconSelect chooser(nullptr, &preference);
  EXPECT_EQ(Run(chooser, [&](TfrmIconSelect& d) {
              EXPECT_TRUE(d.rgIconTypeItems[2]->isChecked());
              EXPECT_TRUE(d.PageThumbs().isEmpty());
              EXPECT_TRUE(d.lbNoIcon->isVisible());
              EXPECT_EQ(d.lblPageCount->text(), QStringLiteral("Page 0 of 0"));
              d.bbOk->click();
            }),
            mrOk);
  EXPECT_EQ(chooser.SelectedIcon, QString());
  // OK writes back the category that was really shown, so the stored 7 has become 2.
  EXPECT_EQ(preference.DefaultType, 2);
}

TEST_F(IconSelect, PagesOfTwentyForwardAndBack) {
  // The numbers are padded to two digits so that name order is also number order; unpadded, u10
  // would sort before u2. The 45 files make pages of 20, 20 and 5, which start at u00, u20 and
  // u40.
  for (int i = 0; i < 45; ++i) Png(icons + QStringLiteral("userdefined/u%1.png").arg(i, 2, 10, QLatin1Char('0')));
  preference.DefaultType = 2;
  TfrmIconSelect chooser(nullptr, &preference);
  Run(chooser, [&](TfrmIconSelect& d) {
    // The steps run in order on one open chooser, each going on from the page the step before
    // left. The first has no button and checks the page as it opened.
    const struct {
      QPushButton* button;
      int thumbs;
      const char* first;
      const char* caption;
      bool previous;
      bool next;
    } steps[] = {
        {nullptr, 20, "u00.png", "Page 1 of 3", false, true},
        {d.bbNext, 20, "u20.png", "Page 2 of 3", true, true},
        {d.bbNext, 5, "u40.png", "Page 3 of 3", true, false},
        {d.bbPrevious, 20, "u20.png", "Page 2 of 3", true, true},
        {d.bbPrevious, 20, "u00.png", "Page 1 of 3", false, true},
    };
    for (const auto& s : steps) {
      SCOPED_TRACE(s.caption);
      if (s.button) s.button->click();
      ASSERT_EQ(d.PageThumbs().size(), s.thumbs);
      EXPECT_EQ(QFileInfo(d.PageThumbs()[0]->Path()).fileName(), QLatin1String(s.first));
      // Turning a page moves the selection to the first icon of the new page, so the selected icon
      // is one the user can see.
      EXPECT_EQ(d.SelectedIcon, d.PageThumbs()[0]->Path());
      EXPECT_EQ(d.lblPageCount->text(), QLatin1String(s.caption));
      EXPECT_EQ(d.bbPrevious->isEnabled(), s.previous);
      EXPECT_EQ(d.bbNext->isEnabled(), s.next);
    }
    // This click also makes category 1 the current one, which gives the check after Cancel its
    // point: the preference must still hold 2.
    d.rgIconTypeItems[1]->click();  // another category starts on its first page
    EXPECT_EQ(d.lblPageCount->text(), QStringLiteral("Page 1 of 1"));
    EXPECT_FALSE(d.bbPrevious->isEnabled());
    d.bbCancel->click();
  });
  EXPECT_EQ(preference.DefaultType, 2);  // Cancel keeps the category it had
}

TEST_F(IconSelect, TheRecentRowShowsTheProjectsRecentIconsAndSelects) {
  // This picture really exists, so it can be missing from the row below only because it lies
  // outside the project's icons.
  const QString outside = Png(testenv::MakeDir(QStringLiteral("elsewhere")) + QStringLiteral("/x.png"));
  // Of the five slots two are shown. The outside picture, the name without a file and the empty
  // slot are dropped and the rest close up: star.swf, at index 3 here, becomes the second
  // thumbnail, at x = 8 + 83.
  preference.RecentUsedIcon = {icons + QStringLiteral("animated/pulse_red.gif"), outside,
                               icons + QStringLiteral("standard/gone.png"), icons + QStringLiteral("standard/star.swf"),
                               QString()};
  TfrmIconSelect chooser(nullptr, &preference);
  EXPECT_EQ(Run(chooser, [&](TfrmIconSelect& d) {
              ASSERT_EQ(d.RecentThumbs().size(), 2);
              EXPECT_EQ(d.RecentThumbs()[1]->Path(), icons + QStringLiteral("standard/star.swf"));
              EXPECT_EQ(d.RecentThumbs()[1]->pos(), QPoint(8 + 83, 24));
              EXPECT_EQ(d.RecentThumbs()[1]->toolTip(), QStringLiteral("star.swf"));
              // The signal is emitted directly in place of a mouse click. The selection is shared
              // by both rows, so choosing a recent icon takes the mark off the page's first
              // thumbnail.
              Q_EMIT d.RecentThumbs()[1]->Flash()->OnClick();
              EXPECT_EQ(d.SelectedIcon, icons + QStringLiteral("standard/star.swf"));
              EXPECT_TRUE(d.RecentThumbs()[1]->Selected());
              EXPECT_FALSE(d.PageThumbs()[0]->Selected());
              EXPECT_EQ(d.RecentThumbs()[1]->palette().color(QPalette::Window), QColor(Qt::blue));
              // Switching the category replaces the choice just made in the recent row, so OK
              // returns the animated page's first icon and not star.swf.
              d.rgIconTypeItems[1]->click();
              d.bbOk->click();
            }),
            mrOk);
  EXPECT_EQ(chooser.SelectedIcon, icons + QStringLiteral("animated/pulse_red.gif"));  // the new page's first
  EXPECT_EQ(preference.DefaultType, 1);
  EXPECT_EQ(preference.RecentUsedIcon[0], icons + QStringLiteral("animated/pulse_red.gif"));  // left to the caller
}

// The chooser as the user sees it; with OLVANTA_SCREENSHOT_DIR set it is saved
// there as icon-chooser.png (docs/ holds the one made so).
TEST_F(IconSelect, SelectedThumbnailsStandOutInThePicture) {
  preference.RecentUsedIcon = {icons + QStringLiteral("standard/star.swf"), icons + QStringLiteral("animated/pulse_red.gif"),
                               icons + QStringLiteral("standard/pin_blue.png"), QString(), QString()};
  TfrmIconSelect chooser(nullptr, &preference);
  Run(chooser, [&](TfrmIconSelect& d) {
    // The third thumbnail is chosen because the first is selected on opening anyway; a frame on
    // the third shows that the selection moved.
    d.ThumbClick(d.PageThumbs()[2]);
    // The previews are drawn on later turns of the event loop: wait for the
    // selected one's icon (a busy machine may take a while), then look. The
    // wait's outcome is checked below, with the colours seen.
    QImage shot;
    // The picture is captured by reference, so this reads the newest grab on each turn of the wait
    // and the last one in the checks after it.
    const auto at = [&](QWidget* w, QPoint p) { return screenshot::PixelAt(shot, &d, w, p); };
    (void)QTest::qWaitFor([&] {
      // The wait ends as soon as the middle pixel is no longer the preview's background colour, or
      // after ten seconds.
      shot = d.grab().toImage();
      return at(d.PageThumbs()[2], QPoint(39, 39)) != 0xBBBBBBu;
    }, 10000);
    // The three points probe different layers of a thumbnail: (1, 1) lies in the frame, (5, 5)
    // inside it on the preview's background, and (39, 39) where the icon is drawn. The unselected
    // neighbour shows that the blue belongs to the selection.
    EXPECT_EQ(at(d.PageThumbs()[2], QPoint(1, 1)), 0x0000FFu) << "the selected thumbnail's frame";
    EXPECT_NE(at(d.PageThumbs()[3], QPoint(1, 1)), 0x0000FFu);
    EXPECT_EQ(at(d.PageThumbs()[3], QPoint(5, 5)), 0xBBBBBBu) << "the preview's background";
    EXPECT_NE(at(d.PageThumbs()[2], QPoint(39, 39)), 0xBBBBBBu) << "the icon drawn in the middle";
    screenshot::SaveShot(shot, "icon-chooser.png");
    d.bbCancel->click();
  });
}

TEST_F(IconSelect, ImportedIconsAppearOnTheFirstUserDefinedPage) {
  const QString chosen = testenv::MakeDir(QStringLiteral("chosen")) + QLatin1Char('/');
  TFileDialogResult files;
  files.accepted = true;
  // The first file is written here; the second is just named and gets its bytes on the next line.
  // Its suffix is an accepted one but its content is no picture, so it has to be refused for what
  // it holds.
  files.files << Png(chosen + QStringLiteral("new.png")) << chosen + QStringLiteral("broken.png");
  ASSERT_TRUE(testenv::WriteBytes(chosen + QStringLiteral("broken.png"), "no picture"));
  // The answer is queued before the click, since the fake UI hands it out while the import is
  // asking for files.
  ui.fileAnswers << files;
  preference.DefaultType = 2;
  TfrmIconSelect chooser(nullptr, &preference);
  Run(chooser, [&](TfrmIconSelect& d) {
    d.bbImportIcons->click();
    ASSERT_EQ(ui.fileRequests.size(), 1);
    EXPECT_EQ(ui.fileRequests[0].kind, TFileDialogRequest::OpenMultiple);
    EXPECT_EQ(ui.fileRequests[0].filter,
              QStringLiteral("Image Files (*.jpg;*.gif;*.png;*.swf)|*.jpg;*.gif;*.png;*.swf"));
    // One message reports both outcomes: a refused file is listed by name and does not keep the
    // other from being added.
    EXPECT_EQ(ui.MessageTexts(), QStringList{QStringLiteral(
                                     "1 icon(s) added to user defined icon category!\n\nThese files were not added:\n"
                                     "broken.png")});
    // The category was empty when the chooser opened, so the page has to be built anew after the
    // import for the icon to show.
    ASSERT_EQ(d.PageThumbs().size(), 1);
    EXPECT_EQ(d.PageThumbs()[0]->Path(), icons + QStringLiteral("userdefined/new.png"));
    // After the import the progress bar is hidden and the chooser takes input again, which the
    // Cancel click below needs.
    EXPECT_FALSE(d.ProgressBar->isVisible());
    EXPECT_TRUE(d.isEnabled());
    d.bbCancel->click();
  });
  // The import also stores the icon in the program's own folder, beside the project's copy, and
  // Cancel does not take it back.
  EXPECT_TRUE(QFileInfo::exists(AppDir + QStringLiteral("icons/userdefined/new.png")));
}

// An imported icon is stored as a picture that publishing publishes: a
// WebP picture named ".png" becomes a PNG picture.
TEST_F(IconSelect, AnImportedWebPPictureIsStoredAsThePngItsNameSays) {
  // Qt reads and writes WebP through a separate image plugin, and this test makes such a picture
  // itself, so the requirement comes before any file is written.
  OLVANTA_REQUIRE_PICTURE_FORMAT("webp");
  const QString chosen = testenv::MakeDir(QStringLiteral("chosen")) + QLatin1Char('/');
  TFileDialogResult files;
  files.accepted = true;
  // The suffix says PNG while the bytes are WebP, so a plain file copy would carry the mismatch
  // into the icon folders.
  files.files << picturefiles::Write(chosen + QStringLiteral("pin.png"), "webp");
  ui.fileAnswers << files;
  preference.DefaultType = 2;
  TfrmIconSelect chooser(nullptr, &preference);
  Run(chooser, [&](TfrmIconSelect& d) {
    d.bbImportIcons->click();
    EXPECT_EQ(ui.MessageTexts(), QStringList{QStringLiteral("1 icon(s) added to user defined icon category!")});
    ASSERT_EQ(d.PageThumbs().size(), 1);
    EXPECT_EQ(d.PageThumbs()[0]->Path(), icons + QStringLiteral("userdefined/pin.png"));
    d.bbCancel->click();
  });
  // Both stored copies are checked, the project's and the program's, since either could have been
  // copied unconverted.
  EXPECT_TRUE(picturefiles::IsPublishedPicture(icons + QStringLiteral("userdefined/pin.png")));
  EXPECT_TRUE(picturefiles::IsPublishedPicture(AppDir + QStringLiteral("icons/userdefined/pin.png")));
}

TEST_F(IconSelect, AMissingCatalogShowsTheFoldersInNameOrder) {
  // The catalog is removed after SetUp has copied it and before the chooser is built. The failure
  // is reported with a message, and the icons are then listed by name: diamond_orange.png comes
  // before dot_red.swf, which the catalog puts first.
  QFile::remove(AppDir + QStringLiteral("iconlist.xml"));
  TfrmIconSelect chooser(nullptr, &preference);
  Run(chooser, [&](TfrmIconSelect& d) {
    EXPECT_EQ(ui.MessageTexts(), QStringList{QStringLiteral("Xml Failed")});
    ASSERT_FALSE(d.PageThumbs().isEmpty());
    EXPECT_EQ(QFileInfo(d.PageThumbs()[0]->Path()).fileName(), QStringLiteral("diamond_orange.png"));
    // Escape closes the chooser here in place of the Cancel button, so that way out is used once
    // as well.
    QTest::keyClick(&d, Qt::Key_Escape);
  });
}

}  // namespace
