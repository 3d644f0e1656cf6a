// Start-up and shutdown of the main window: folders, settings file, recent
// menus, the close question and what closing leaves behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWindow>

#include "core/base/IniFile.h"
#include "core/base/uGlobal.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "support/FakeUi.h"
#include "support/TestEnv.h"

using namespace mainwindow_test;

namespace {

// Drives a real TfrmMain through creation, showing and closing, and checks its controls, the
// settings file and the work folder after each stage. Tests about creation build the window
// directly; the others mostly go through ShowMainWindow, and put stored settings on disk before
// that call. FakeUi stands in for the user: a test resets it, queues the button to answer with,
// closes the window and then looks at the recorded messages. The close tests follow one rule from
// several sides: settings are written only once the close is no longer held back by the save
// question.
bool IsDir(const QString& path) { return QFileInfo(path).isDir(); }

TEST(MainWindowLifeCycle, CreationMakesThePerUserFoldersAndTheSettingsFile) {
  testenv::UseEmptyProgramFolder();
  // With the folder or the file already there, the expectations after the constructor would hold
  // even if it made nothing.
  ASSERT_FALSE(IsDir(WorkDir));
  ASSERT_FALSE(QFile::exists(IniFileName));
  TfrmMain w;
  for (const QString& dir : {PublishDir, WorkDir, WorkProjectDir, InstallDir, DownloadDir})
    EXPECT_TRUE(IsDir(dir)) << dir.toStdString();
  EXPECT_TRUE(QFileInfo(IniFileName).isFile());
  // Creation leaves the file empty. Keys such as DefaultPanel first appear in it when the window
  // closes, and later tests use that key as the sign of a finished close.
  EXPECT_EQ(testenv::ReadBytes(IniFileName), QByteArray());
  EXPECT_EQ(frmMain, &w);
  EXPECT_EQ(w.objectName(), QStringLiteral("frmMain"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Olvanta - Cartoloom"));
  EXPECT_EQ(w.minimumSize(), QSize(800, 600));
  // The design texts of the info bar never show.
  EXPECT_TRUE(w.lblCurAct->text().isEmpty());
  EXPECT_TRUE(w.lblColorOptionsCurrent->text().isEmpty());
}

// A settings file kept as a link (by a dotfile manager, say) whose file is
// not there yet, at the first start: the file the link names is made, and
// the link stays.
TEST(MainWindowLifeCycle, TheFirstStartMakesTheSettingsFileALinkNames) {
  testenv::UseEmptyProgramFolder();
  const QString dotfiles = testenv::MakeDir(QStringLiteral("dotfiles"));
  const QString kept = dotfiles + QStringLiteral("/olvanta.ini");
  // The first argument is the file pointed to, the second the link itself. The link dangles at
  // this point, so an existence check that follows it reports no settings file although the name
  // is taken.
  ASSERT_TRUE(QFile::link(kept, IniFileName));
  ASSERT_FALSE(QFileInfo::exists(kept));
  TfrmMain w;
  EXPECT_TRUE(QFileInfo(IniFileName).isSymLink());
  EXPECT_EQ(QFileInfo(IniFileName).symLinkTarget(), kept);
  EXPECT_TRUE(QFileInfo(kept).isFile());
  // Together with the link check above, this rules out a start that replaced the link by a file or
  // put a second link in its target's place.
  EXPECT_FALSE(QFileInfo(kept).isSymLink());
  EXPECT_EQ(testenv::ReadBytes(kept), QByteArray());
}

TEST(MainWindowLifeCycle, TheProgramShowsTheWindowMaximizedWithTheDesignSizeToRestoreTo) {
  TfrmMain w;
  w.StartWizardOnShow = false;
  w.ShowAtStart();
  // The window system answers a show request through events, so they are handled before the states
  // are read.
  QCoreApplication::processEvents();
  EXPECT_TRUE(w.windowState().testFlag(Qt::WindowMaximized));
  ASSERT_NE(w.windowHandle(), nullptr);
  // The widget and its native window each keep a state; a difference between the two would mean
  // the request never reached the platform.
  EXPECT_TRUE(w.windowHandle()->windowStates().testFlag(Qt::WindowMaximized));
  EXPECT_EQ(w.normalGeometry().size(), QSize(1024, 736));
  // The empty first page of the preview is no page of a project.
  EXPECT_FALSE(w.PreviewLoaded());
  EXPECT_TRUE(w.PreviewBrowser().Url().isEmpty());
}

TEST(MainWindowLifeCycle, FirstShowingReadsTheSettingsAndResetsTheState) {
  // The file has to be complete before the window exists. The digit at the end of a numbered key
  // is the array index: DataFile2 lands in DataFile[2], RecentUsedIcon0 in RecentUsedIcon[0].
  testenv::WriteBytes(IniFileName,
                      "[Settings]\ndefFtpHost=ftp.example.org\ndefFtpTransferMode=passive\n"
                      "[Preference]\nOpenPath=/home/u/maps/\n[IconSelect]\nDefaultType=2\nRecentUsedIcon0=icons/a.png\n"
                      "[RecentLineDataFile]\nDataFile2=/d/lines.txt\n[AppPreference]\nShowSecureReminder=0\n");
  auto w = ShowMainWindow();
  EXPECT_EQ(w->DefFtpHost, QStringLiteral("ftp.example.org"));
  // The file names no port, so this is the default beside a host and a mode that were read.
  EXPECT_EQ(w->DefFtpPort, QStringLiteral("21"));
  EXPECT_EQ(w->DefFtpTransferMode, QStringLiteral("passive"));
  EXPECT_EQ(w->Preference.OpenPath, QStringLiteral("/home/u/maps/"));
  EXPECT_EQ(w->IconSelectPreference.DefaultType, 2);
  EXPECT_EQ(w->IconSelectPreference.RecentUsedIcon[0], QStringLiteral("icons/a.png"));
  EXPECT_EQ(w->LineDataFiles.DataFile[2], QStringLiteral("/d/lines.txt"));
  EXPECT_FALSE(w->ShowSecureReminder);
  EXPECT_TRUE(w->Initialized);
  EXPECT_FALSE(w->Modified);
  EXPECT_EQ(w->LayoutName, QStringLiteral("Layout_Full"));
  EXPECT_EQ(w->PublishWidth, QStringLiteral("100%"));
}

TEST(MainWindowLifeCycle, BrokenSettingsFileStillStartsWithDefaults) {
  static const char garbage[] = "\xff\xfe\x00[Sett\x01\x02\nDefaultPanel=abc\n=\n[[[\n";
  // The zero byte inside the text would end a plain C string after two bytes, so the length is
  // passed. The 1 taken off is the terminator the compiler adds.
  testenv::WriteBytes(IniFileName, QByteArray(garbage, sizeof(garbage) - 1));
  FakeUi::Instance().Reset();
  auto w = ShowMainWindow();
  EXPECT_EQ(w->DefaultPanel, 0);
  EXPECT_EQ(w->DefFtpPort, QStringLiteral("21"));
  EXPECT_TRUE(w->ShowSecureReminder);
  EXPECT_LE(FakeUi::Instance().messages.size(), 1);
}

TEST(MainWindowLifeCycle, RecentMenusShowTheProjectsNewestFirst) {
  // A higher number means a more recent project: entry 1 comes first in the menus, entry 0 second.
  testenv::WriteBytes(IniFileName, "[Projects]\n0=/p/old.vuv\n1=/p/R&D.vuv\n");
  auto w = ShowMainWindow();
  for (const auto* items : {&w->RecentMenuItems, &w->RecentPopupItems}) {
    // Slot 0 is the entry for an empty list, so projects start at slot 1.
    EXPECT_FALSE((*items)[0]->isVisible());
    EXPECT_TRUE((*items)[1]->isVisible());
    EXPECT_EQ((*items)[1]->data().toString(), QStringLiteral("/p/R&D.vuv"));
    // A single ampersand in an action's text marks a shortcut letter, so the shown text doubles it
    // while the data keeps the real path.
    EXPECT_EQ((*items)[1]->text(), QStringLiteral("/p/R&&D.vuv"));
    EXPECT_EQ((*items)[2]->data().toString(), QStringLiteral("/p/old.vuv"));
    EXPECT_FALSE((*items)[3]->isVisible());
  }
  EXPECT_EQ(w->Preference.RecentProjects[0], QStringLiteral("/p/old.vuv"));
}

TEST(MainWindowLifeCycle, WithoutRecentProjectsOnlyEmptyShows) {
  auto w = ShowMainWindow();
  EXPECT_TRUE(w->RecentMenuItems[0]->isVisible());
  EXPECT_FALSE(w->RecentMenuItems[0]->isEnabled());
  EXPECT_TRUE(w->RecentPopupItems[0]->isVisible());
  for (std::size_t i = 1; i < 11; ++i) {
    EXPECT_FALSE(w->RecentMenuItems[i]->isVisible());
    EXPECT_FALSE(w->RecentPopupItems[i]->isVisible());
  }
}

TEST(MainWindowLifeCycle, CloseWritesTheSettingsAndEmptiesTheWorkFolder) {
  const QString outside = testenv::MakeDir(QStringLiteral("outside"));
  ASSERT_TRUE(testenv::WriteBytes(outside + QStringLiteral("/keep.txt"), "mine"));
  auto w = ShowMainWindow();
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + QStringLiteral("project.xml"), "<zariroviz/>"));
  ASSERT_TRUE(testenv::WriteBytes(WorkDir + QStringLiteral("olvanta.htm"), "page"));
  // Emptying the work folder must remove this link without following it; keep.txt behind it shows
  // whether that held.
  ASSERT_TRUE(QFile::link(outside, WorkDir + QStringLiteral("linked")));
  w->DefaultPanel = 1;
  w->Preference.SavePath = QStringLiteral("/home/u/saved/");
  w->LabelDataFiles.DataFile[4] = QStringLiteral("/d/labels.txt");
  w->ShowSecureReminder = false;
  w->ProjectXmlPath = WorkProjectDir + QStringLiteral("project.xml");
  FakeUi::Instance().Reset();

  EXPECT_TRUE(w->close());
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());  // nothing modified: no question
  EXPECT_TRUE(IsDir(WorkDir));
  // Hidden and System are named because a leftover dot file or broken link would otherwise not be
  // listed, and the folder would pass as empty.
  EXPECT_TRUE(QDir(WorkDir).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
  EXPECT_EQ(testenv::ReadBytes(outside + QStringLiteral("/keep.txt")), QByteArray("mine"));
  EXPECT_TRUE(w->ProjectXmlPath.isEmpty());
  EXPECT_EQ(w->IniFile, nullptr);

  // A fresh reader takes the values from disk, after the window has let go of its own IniFile.
  TIniFile ini(IniFileName);
  EXPECT_EQ(ini.ReadString(QStringLiteral("Settings"), QStringLiteral("DefaultPanel"), QString()), QStringLiteral("1"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Preference"), QStringLiteral("SavePath"), QString()), QStringLiteral("/home/u/saved/"));
  // The test never set these keys, so close writes them even when they hold no chosen value.
  EXPECT_TRUE(ini.ValueExists(QStringLiteral("Preference"), QStringLiteral("OpenPath")));
  EXPECT_TRUE(ini.ValueExists(QStringLiteral("IconSelect"), QStringLiteral("RecentUsedIcon4")));
  EXPECT_TRUE(ini.ValueExists(QStringLiteral("RecentPlaceMarkDataFile"), QStringLiteral("DataFile0")));
  EXPECT_EQ(ini.ReadString(QStringLiteral("RecentLabelDataFile"), QStringLiteral("DataFile4"), QString()), QStringLiteral("/d/labels.txt"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("AppPreference"), QStringLiteral("ShowSecureReminder"), QString()), QStringLiteral("0"));
  EXPECT_FALSE(ini.SectionExists(QStringLiteral("Projects")));
  EXPECT_FALSE(ini.ValueExists(QStringLiteral("Settings"), QStringLiteral("defFtpHost")));
}

TEST(MainWindowLifeCycle, ExitItemClosesTheWindow) {
  auto w = ShowMainWindow();
  w->miExit->trigger();
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(TIniFile(IniFileName).ValueExists(QStringLiteral("Settings"), QStringLiteral("DefaultPanel")));
}

TEST(MainWindowLifeCycle, CancelAtTheSaveQuestionKeepsTheWindowAndWritesNothing) {
  auto w = ShowMainWindow();
  ASSERT_TRUE(testenv::WriteBytes(WorkDir + QStringLiteral("olvanta.htm"), "page"));
  // The bytes are kept before DefaultPanel changes, so a write during the cancelled close would
  // show as a difference.
  const QByteArray settingsBefore = testenv::ReadBytes(IniFileName);
  w->Modified = true;
  w->DefaultPanel = 2;
  FakeUi::Instance().Reset();
  // The answer must be queued before close(), which asks the question and takes the reply within
  // the call.
  FakeUi::Instance().answers.enqueue(mrCancel);

  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
  ASSERT_EQ(FakeUi::Instance().messages.size(), 1);
  const TShownMessage& asked = FakeUi::Instance().messages.first();
  EXPECT_EQ(asked.text, QStringLiteral("Do you want to save changes?"));
  EXPECT_EQ(asked.type, TMsgDlgType::mtConfirmation);
  EXPECT_EQ(asked.buttons, TMsgDlgButtons(mbYes | mbNo | mbCancel));
  EXPECT_EQ(testenv::ReadBytes(IniFileName), settingsBefore);
  EXPECT_TRUE(QFile::exists(WorkDir + QStringLiteral("olvanta.htm")));
  EXPECT_TRUE(w->Modified);
  EXPECT_NE(w->IniFile, nullptr);
}

TEST(MainWindowLifeCycle, NoAtTheSaveQuestionDropsTheChangesAndCloses) {
  auto w = ShowMainWindow();
  w->Modified = true;
  FakeUi::Instance().Reset();
  FakeUi::Instance().answers.enqueue(mrNo);
  EXPECT_TRUE(w->close());
  EXPECT_FALSE(w->Modified);
  EXPECT_TRUE(TIniFile(IniFileName).ValueExists(QStringLiteral("Settings"), QStringLiteral("DefaultPanel")));
}

TEST(MainWindowLifeCycle, YesClosesOnlyWhenTheSaveClearedModified) {
  auto w = ShowMainWindow();
  w->Modified = true;
  FakeUi::Instance().Reset();
  FakeUi::Instance().answers.enqueue(mrYes);
  // Nothing was saved, so the project still counts as modified.
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
  // The key is absent because the settings are written only after the question has let the close
  // through.
  EXPECT_FALSE(TIniFile(IniFileName).ValueExists(QStringLiteral("Settings"), QStringLiteral("DefaultPanel")));
}

}  // namespace
