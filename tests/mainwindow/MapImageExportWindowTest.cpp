// The map image export command over a recorded page: the layout check, the
// save dialog's filter choosing the format and the folder it opens in, the
// width rule, and what is shown when the export works, when there is no page
// and when the write fails.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>

#include "core/base/uGlobal.h"
#include "core/project/ProjectFile.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "support/FakePageCapture.h"
#include "support/FakePreviewBrowser.h"
#include "support/FakeUi.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnv.h"

using namespace mainwindow_test;

namespace {

// Each test drives a real main window while fakes stand in for the page, the preview browser, the
// file dialog and the message boxes. A test queues the dialog's answer in FakeUi, triggers the
// command, then reads back the recorded dialog requests, the message texts and the bytes on disk.
// FakeUi is one shared instance, so tests that export repeatedly reset it between rounds to keep
// counts and messages to one export.
const QString kFullLayoutOnly = QStringLiteral("This feature is available for full size layout only");

class ExportCommand : public testing::Test {
 protected:
  // The FakeUi reset comes last, so anything recorded while the window was created and set up is
  // dropped and a test's first export starts from empty queues.
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    w = ShowMainWindow();
    w->SetPreviewBrowser(&browser);
    w->SetPageCapture(&page);
    w->ProjectXmlPath = WorkProjectDir + QStringLiteral("project.xml");
    w->EnableProjectUI();
    w->LayoutName = QStringLiteral("Layout_Full");
    folder = testenv::MakeDir(QStringLiteral("images")) + QLatin1Char('/');
    FakeUi::Instance().Reset();
  }
  void TearDown() override { w->SetPageCapture(nullptr); }

  // Exports through the button, the dialog answering `file` with `filterIndex`.
  void Export(const QString& file, int filterIndex) {
    // The answer must be queued before the click, because the command asks for it while the click
    // is being handled. If the command stops before opening the dialog, the answer stays in the
    // queue.
    FakeUi::Instance().fileAnswers.enqueue(Chosen(file, filterIndex));
    w->btExportMapToJpeg->click();
  }
  QStringList Messages() const { return FakeUi::Instance().MessageTexts(); }

  // The fakes are declared before the window, so reverse destruction removes the window first,
  // while the objects it was given pointers to still exist.
  FakePreviewBrowser browser;
  // PublishWidthRule expects a picture 900 high from this page, three times the 300 given here, so
  // one 300-high piece is not enough for a full export.
  FakePageCapture page{FakePageCapture::BandPage({900, 300}), {900, 300}};
  std::unique_ptr<TfrmMain> w;
  QString folder;
};

// The whole name has to match, ignoring case: "layout_full" exports, but "Full" alone is refused.
TEST_F(ExportCommand, OnlyTheFullLayoutWhateverItsLetterCase) {
  const struct {
    const char* layout;
    bool exports;
  } cases[] = {{"Layout_Left", false}, {"LAYOUT_CENTER", false}, {"layout_right", false}, {"Layout_Full", true},
               {"LAYOUT_FULL", true},  {"layout_full", true},    {"Full", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    FakeUi::Instance().Reset();
    w->LayoutName = QLatin1String(c.layout);
    const QString file = folder + QLatin1String(c.layout) + QStringLiteral(".bmp");
    Export(file, 2);
    EXPECT_EQ(FakeUi::Instance().fileRequests.size(), c.exports ? 1 : 0);
    EXPECT_EQ(FakeUi::Instance().fileAnswers.size(), c.exports ? 0 : 1);  // unasked: dropped here
    FakeUi::Instance().fileAnswers.clear();
    EXPECT_EQ(QFile::exists(file), c.exports);
    EXPECT_EQ(Messages(), QStringList{c.exports ? QStringLiteral("Map Exported to ") + file : kFullLayoutOnly});
  }
}

TEST_F(ExportCommand, SaveDialogOffersTheThreeFormats) {
  // Filter indexes count from 1 in the order of the filter string: 1 is jpg, 2 is bmp and 3 is
  // tiff.
  Export(folder + QStringLiteral("a.jpg"), 1);
  ASSERT_EQ(FakeUi::Instance().fileRequests.size(), 1);
  const TFileDialogRequest& request = FakeUi::Instance().fileRequests.first();
  EXPECT_EQ(request.kind, TFileDialogRequest::Save);
  EXPECT_EQ(request.filter, QStringLiteral("Jpeg (*.jpg)|*.jpg|Bitmap (*.bmp)|*.bmp|Tiff (*.tiff)|*.tiff"));
  EXPECT_EQ(request.defaultExt, QStringLiteral("jpg"));
  EXPECT_TRUE(request.overwritePrompt);
}

// The dialog never opens in the publish folder, whose files all go out with
// the next upload: it opens where Save As does.
TEST_F(ExportCommand, SaveDialogStartsInTheSaveFolderElseTheUsersFolder) {
  const QString publish = testenv::MakeDir(QStringLiteral("site")) + QLatin1Char('/');
  const QString saves = testenv::MakeDir(QStringLiteral("saves")) + QLatin1Char('/');
  // The publish folder really exists, so it is a usable candidate and the inequality check below
  // means something.
  w->Preference.PublishPath = publish;
  const QString fallback = SaveAsStartFolder(QString());
  ASSERT_FALSE(fallback.isEmpty());
  const struct {
    const char* label;
    QString savePath;
    QString expected;
  } cases[] = {
      {"no save folder", QString(), fallback},
      {"a save folder", saves, saves},
      {"a save folder that is gone", saves + QStringLiteral("gone/"), fallback},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    w->Preference.SavePath = c.savePath;
    FakeUi::Instance().Reset();
    // A default result counts as cancelled. A finished export would make its own folder the next
    // start and spoil the later cases.
    FakeUi::Instance().fileAnswers.enqueue(TFileDialogResult());
    w->btExportMapToJpeg->click();
    ASSERT_EQ(FakeUi::Instance().fileRequests.size(), 1);
    const QString start = FakeUi::Instance().fileRequests.first().initialDir;
    EXPECT_EQ(start, c.expected);
    // Comparing as QDir ignores a trailing slash, which a plain string comparison would take for a
    // different folder.
    EXPECT_NE(QDir(start), QDir(publish));
  }
}

// Once a picture has been exported, the next export of the session starts in
// its folder, while that folder is there; a cancelled or failed export does
// not move it.
TEST_F(ExportCommand, SaveDialogStartsWhereThePreviousPictureWent) {
  const QString saves = testenv::MakeDir(QStringLiteral("saves")) + QLatin1Char('/');
  const QString other = testenv::MakeDir(QStringLiteral("elsewhere")) + QLatin1Char('/');
  w->Preference.SavePath = saves;
  FakePageCapture none(QImage(), {900, 300});
  // Finds the start folder without moving it, since the dialog is cancelled. If no dialog opened,
  // value(0) gives an empty request, so the comparison fails instead of reading past the list.
  const auto startOfNextExport = [&] {
    FakeUi::Instance().Reset();
    FakeUi::Instance().fileAnswers.enqueue(TFileDialogResult());
    w->btExportMapToJpeg->click();
    return FakeUi::Instance().fileRequests.value(0).initialDir;
  };
  EXPECT_EQ(startOfNextExport(), saves);
  Export(folder + QStringLiteral("first.bmp"), 2);
  ASSERT_TRUE(QFile::exists(folder + QStringLiteral("first.bmp")));
  // The remembered folder comes back without the trailing slash that `folder` carries, hence
  // cleanPath; the configured save folder is returned as it was set.
  EXPECT_EQ(startOfNextExport(), QDir::cleanPath(folder));
  EXPECT_EQ(startOfNextExport(), QDir::cleanPath(folder)) << "a cancelled dialog keeps it";

  w->SetPageCapture(&none);
  Export(other + QStringLiteral("nothing.bmp"), 2);
  w->SetPageCapture(&page);
  ASSERT_FALSE(QFile::exists(other + QStringLiteral("nothing.bmp")));
  EXPECT_EQ(startOfNextExport(), QDir::cleanPath(folder)) << "an export that wrote nothing keeps it";

  ASSERT_TRUE(QDir(folder).removeRecursively());
  EXPECT_EQ(startOfNextExport(), saves) << "a folder that is gone";
}

// The file's first bytes tell the format. The second case names a .jpg but picks filter 2, and
// must still hold a bitmap.
TEST_F(ExportCommand, FilterIndexChoosesTheFormat) {
  const struct {
    int filterIndex;
    const char* name;
    QByteArray start;
  } cases[] = {
      {1, "map.jpg", QByteArray("\xFF\xD8", 2)},
      {2, "map-as-bmp.jpg", QByteArray("BM")},
      {3, "map.tiff", QByteArray("II*\0", 4)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeUi::Instance().Reset();
    const QString file = folder + QLatin1String(c.name);
    Export(file, c.filterIndex);
    EXPECT_TRUE(testenv::ReadBytes(file).startsWith(c.start));
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Map Exported to ") + file});
    // The page must be back at its top after an export.
    EXPECT_EQ(page.Scroll(), QPoint(0, 0));
  }
}

// A plain number sets the picture's width, so "600" gives 600 x 900. "100%" and "wide" fall back
// to the page's own 900.
TEST_F(ExportCommand, PublishWidthRule) {
  const struct {
    const char* width;
    int pictureWidth;
  } cases[] = {{"600", 600}, {"100%", 900}, {"wide", 900}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    FakeUi::Instance().Reset();
    w->PublishWidth = QLatin1String(c.width);
    const QString file = folder + QStringLiteral("w.bmp");
    Export(file, 2);
    const QImage picture(file);
    EXPECT_EQ(picture.size(), QSize(c.pictureWidth, 900));
    // The bottom right pixel, (599, 899) for the first case, must be blue, which shows that the
    // picture is filled to its last row and column. The mask drops alpha.
    EXPECT_EQ(picture.pixel(c.pictureWidth - 1, 899) & 0xFFFFFFu, 0x0000FFu);
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("Map Exported to ") + file});
  }
}

TEST_F(ExportCommand, FailedWriteKeepsTheOldFileAndShowsTheError) {
  const QString file = folder + QStringLiteral("old.bmp");
  // These 15 bytes fit under the 1024-byte limit set next, while a 900 x 900 bitmap does not.
  ASSERT_TRUE(testenv::WriteBytes(file, "the old picture"));
  {
    TFileSizeLimit full(1024);
    ASSERT_TRUE(full.Applied());
    Export(file, 2);
  }
  EXPECT_EQ(testenv::ReadBytes(file), QByteArray("the old picture"));
  ASSERT_EQ(FakeUi::Instance().messages.size(), 1);
  const TShownMessage& shown = FakeUi::Instance().messages.first();
  EXPECT_EQ(shown.type, TMsgDlgType::mtError);
  EXPECT_TRUE(shown.text.startsWith(QStringLiteral("The map image could not be saved to ") + file));
  EXPECT_FALSE(shown.text.contains(QStringLiteral("Map Exported")));
}

TEST_F(ExportCommand, NoPageShowsAMessageAndWritesNothing) {
  FakePageCapture none(QImage(), {900, 300});
  w->SetPageCapture(&none);
  const QString file = folder + QStringLiteral("none.jpg");
  Export(file, 1);
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_EQ(Messages(), QStringList{QStringLiteral(
                            "There is no map page to export. Please wait until the preview shows the map.")});
  // `none` is a local and is destroyed before TearDown runs, so the window must let go of it here.
  w->SetPageCapture(&page);
}

TEST_F(ExportCommand, CancelledDialogWritesNothing) {
  FakeUi::Instance().fileAnswers.enqueue(TFileDialogResult());
  w->tbExportMapToJpeg->click();
  EXPECT_EQ(FakeUi::Instance().fileRequests.size(), 1);
  // No scrolling means the page is left alone until a file has been chosen.
  EXPECT_TRUE(page.scrolls.isEmpty());
  EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(ExportCommand, MenuAndToolButtonExportToo) {
  // Starting on another tab shows that the export brings the preview tab to the front.
  w->pcMain->setCurrentWidget(w->tabHTMLSettings);
  Export(folder + QStringLiteral("menu.bmp"), 2);
  EXPECT_EQ(w->pcMain->currentWidget(), w->tabPreview);
  FakeUi::Instance().fileAnswers.enqueue(Chosen(folder + QStringLiteral("menu2.bmp"), 2));
  w->miExportToJpg->trigger();
  FakeUi::Instance().fileAnswers.enqueue(Chosen(folder + QStringLiteral("tool.bmp"), 2));
  w->tbExportMapToJpeg->click();
  // Each command wrote under its own name, so one that did nothing cannot hide behind another's
  // file.
  for (const char* name : {"menu.bmp", "menu2.bmp", "tool.bmp"}) EXPECT_TRUE(QFile::exists(folder + QLatin1String(name))) << name;
}

}  // namespace
