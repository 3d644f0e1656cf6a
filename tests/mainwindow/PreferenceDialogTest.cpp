// The preferences dialog: default folders through the folder picker, the
// recent list pruned and stored back, and the "Projects" section rewritten
// after OK and after Cancel.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "core/base/IniFile.h"
#include "core/base/Settings.h"
#include "core/base/uGlobal.h"
#include "mainwindow/ProjectWindowTestSupport.h"
#include "mainwindow/uPreference.h"
#include "support/FakeUi.h"
#include "support/ModalScript.h"
#include "support/TestEnv.h"

using namespace project_window_test;
using modalscript::WhenModal;

namespace {

// Tests the preferences dialog first on a bare TPreference record and then through the main
// window's commands. The record keeps recent projects oldest first while the dialog and the menus
// show them newest first, so row 0 is the last path given. Folder changes stay in the dialog until
// OK copies them to the record. The command tests write the "Projects" section with gaps in its
// keys, run the dialog by a script set up before the command, and then compare the section's keys
// and paths with the menus.
QStringList Listed(const TfrmPreference& d) {
  QStringList paths;
  for (int i = 0; i < d.listboxRecentProjectList->count(); ++i) paths << d.listboxRecentProjectList->item(i)->text();
  return paths;
}

// Fills the slots from 0 upwards and leaves the rest as a new record has them. The list must not
// be longer than RecentProjects.
TPreference WithRecent(const QStringList& oldestFirst) {
  TPreference preference;
  for (qsizetype i = 0; i < oldestFirst.size(); ++i) preference.RecentProjects[std::size_t(i)] = oldestFirst[i];
  return preference;
}

TEST(PreferenceDialog, ShowsTheFoldersAndTheRecentListNewestFirst) {
  TPreference preference = WithRecent({"/m/a.vuv", "/m/b.vuv", "/m/c.vuv"});
  preference.OpenPath = QStringLiteral("/open/");
  preference.SavePath = QStringLiteral("/save/");
  preference.PublishPath = QStringLiteral("/publish/");
  TfrmPreference d(preference);
  d.show();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("General Settings"));
  EXPECT_EQ(d.size(), QSize(413, 379));
  EXPECT_EQ(d.edDefaultOpenPath->text(), QStringLiteral("/open/"));
  EXPECT_EQ(d.edDefaultSavePath->text(), QStringLiteral("/save/"));
  EXPECT_EQ(d.edDefaultPublishPath->text(), QStringLiteral("/publish/"));
  // The folders cannot be typed; they change through the picker buttons.
  for (QLineEdit* edit : {d.edDefaultOpenPath, d.edDefaultSavePath, d.edDefaultPublishPath}) {
    EXPECT_TRUE(edit->isReadOnly());
    EXPECT_FALSE(edit->isEnabled());
  }
  EXPECT_EQ(Listed(d), (QStringList{"/m/c.vuv", "/m/b.vuv", "/m/a.vuv"}));
  // A filled list is not enough to enable the button: a row has to be selected.
  EXPECT_FALSE(d.sbDelRecentProjectItem->isEnabled());
  EXPECT_EQ(d.sbDelRecentProjectItem->toolTip(), QStringLiteral("Delete Recent Project Item"));
}

TEST(PreferenceDialog, FolderPickerTable) {
  // Member pointers let one loop drive three pairs of button and edit. The answers cover the
  // closing slash: /home/u/Maps gains one, /home/u/Saved/ does not get a second, and a cancelled
  // picker leaves /start/ as it was.
  const struct {
    const char* label;
    QPushButton* TfrmPreference::*button;
    QLineEdit* TfrmPreference::*edit;
    const char* title;
    TFileDialogResult answer;
    const char* shown;
  } cases[] = {
      {"open", &TfrmPreference::bbDefaultOpenPath, &TfrmPreference::edDefaultOpenPath,
       "Please select the default open path", Chosen(QStringLiteral("/home/u/Maps")), "/home/u/Maps/"},
      {"save", &TfrmPreference::bbDefaultSavePath, &TfrmPreference::edDefaultSavePath,
       "Please select the default save path", Chosen(QStringLiteral("/home/u/Saved/")), "/home/u/Saved/"},
      {"publish", &TfrmPreference::bbDefaultPublishPath, &TfrmPreference::edDefaultPublishPath,
       "Please select the default publish path", Chosen(QStringLiteral("/srv/www")), "/srv/www/"},
      {"cancelled", &TfrmPreference::bbDefaultOpenPath, &TfrmPreference::edDefaultOpenPath,
       "Please select the default open path", CancelledDialog(), "/start/"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TPreference preference;
    // One common start value serves both as the picker's expected initial folder and as the text
    // that must remain after a cancel.
    preference.OpenPath = preference.SavePath = preference.PublishPath = QStringLiteral("/start/");
    TfrmPreference d(preference);
    d.show();
    FakeUi& ui = FakeUi::Instance();
    // Clears the requests of the previous row, since exactly one is expected per row.
    ui.Reset();
    ui.fileAnswers.enqueue(c.answer);
    QTest::mouseClick(d.*c.button, Qt::LeftButton);
    ASSERT_EQ(ui.fileRequests.size(), 1);
    EXPECT_EQ(ui.fileRequests[0].kind, TFileDialogRequest::Folder);
    EXPECT_EQ(ui.fileRequests[0].title, QLatin1String(c.title));
    EXPECT_EQ(ui.fileRequests[0].initialDir, QStringLiteral("/start/"));
    // The brackets are needed because -> binds tighter than .* does.
    EXPECT_EQ((d.*c.edit)->text(), QLatin1String(c.shown));
    // The record takes the folders only on OK.
    EXPECT_EQ(preference.OpenPath, QStringLiteral("/start/"));
    QTest::mouseClick(d.bbOk, Qt::LeftButton);
    EXPECT_EQ(d.result(), int(mrOk));
    EXPECT_EQ(preference.OpenPath, d.edDefaultOpenPath->text());
    EXPECT_EQ(preference.SavePath, d.edDefaultSavePath->text());
    EXPECT_EQ(preference.PublishPath, d.edDefaultPublishPath->text());
  }
}

TEST(PreferenceDialog, RemoveFromList) {
  TPreference preference = WithRecent({"/m/a.vuv", "/m/b.vuv", "/m/c.vuv"});
  TfrmPreference d(preference);
  d.show();
  // Nothing selected: the button does nothing.
  d.sbDelRecentProjectItemClick();
  EXPECT_EQ(d.listboxRecentProjectList->count(), 3);

  // Row 1 is /m/b.vuv, the middle one in either order.
  d.listboxRecentProjectList->setCurrentRow(1);
  EXPECT_TRUE(d.sbDelRecentProjectItem->isEnabled());
  QTest::mouseClick(d.sbDelRecentProjectItem, Qt::LeftButton);
  EXPECT_EQ(Listed(d), (QStringList{"/m/c.vuv", "/m/a.vuv"}));
  // After a removal a row is selected again, which keeps the button enabled. Repeated clicks can
  // therefore empty the list: here the next two remove c and then a.
  EXPECT_EQ(d.listboxRecentProjectList->currentRow(), 0);
  EXPECT_TRUE(d.sbDelRecentProjectItem->isEnabled());
  QTest::mouseClick(d.sbDelRecentProjectItem, Qt::LeftButton);
  QTest::mouseClick(d.sbDelRecentProjectItem, Qt::LeftButton);
  EXPECT_TRUE(Listed(d).isEmpty());
  EXPECT_FALSE(d.sbDelRecentProjectItem->isEnabled());
}

TEST(PreferenceDialog, EmptyRecentListKeepsRemoveDisabled) {
  TPreference preference;
  TfrmPreference d(preference);
  d.show();
  EXPECT_EQ(d.listboxRecentProjectList->count(), 0);
  EXPECT_FALSE(d.sbDelRecentProjectItem->isEnabled());
  // The click handler must check for a selected row itself, as a click in an empty list selects
  // nothing.
  d.listboxRecentProjectListClick();
  EXPECT_FALSE(d.sbDelRecentProjectItem->isEnabled());
}

// --- The command ----------------------------------------------------------------

class PreferenceCommand : public ProjectWindowTest {
 protected:
  // Writes "Projects" with gaps in its keys, as another program might leave it.
  void SetRecent(const QStringList& oldestFirst) {
    // Writes the settings directly, then has the window rebuild its menus from them, so both agree
    // before the dialog opens.
    TIniFile ini(IniFileName);
    ini.EraseSection(QStringLiteral("Projects"));
    // The key is raised before use, so three paths get the keys 5, 7 and 9. A rewritten section is
    // then easy to tell from an untouched one.
    int key = 3;
    for (const QString& path : oldestFirst) ini.WriteString(QStringLiteral("Projects"), QString::number(key += 2), path);
    w_->UpdateRecentMenu();
  }
  // Opens the settings again on every call, so it sees what the command has just written.
  QStringList Keys() const { return TIniFile(IniFileName).ReadSection(QStringLiteral("Projects")); }
};

TEST_F(PreferenceCommand, RemovingTheNewestAndOkRenumbersTheRest) {
  SetRecent({"/m/a.vuv", "/m/b.vuv", "/m/c.vuv"});
  // Set up before the trigger, because the command does not return until the dialog is closed.
  WhenModal<TfrmPreference>([](TfrmPreference& d) {
    d.listboxRecentProjectList->setCurrentRow(0);
    d.sbDelRecentProjectItem->click();
    d.bbOk->click();
  });
  w_->miOptionsPreference->trigger();
  // The keys 5, 7 and 9 became 0 and 1: the section is written anew, not just relieved of one
  // entry.
  EXPECT_EQ(Keys(), (QStringList{"0", "1"}));
  EXPECT_EQ(ProjectsInSettings(), (QStringList{"/m/a.vuv", "/m/b.vuv"}));
  // The menus list the newest first, the reverse of the settings above.
  EXPECT_EQ(MenuPaths(w_->RecentMenuItems), (QStringList{"/m/b.vuv", "/m/a.vuv"}));
  EXPECT_EQ(MenuPaths(w_->RecentPopupItems), (QStringList{"/m/b.vuv", "/m/a.vuv"}));
  // Preferences belong to the program, not to the project.
  EXPECT_FALSE(w_->Modified);
}

TEST_F(PreferenceCommand, CancelKeepsTheListAndStillRenumbers) {
  SetRecent({"/m/a.vuv", "/m/b.vuv", "/m/c.vuv"});
  w_->Preference.OpenPath = QStringLiteral("/kept/");
  FakeUi::Instance().fileAnswers.enqueue(Chosen(QStringLiteral("/other")));
  WhenModal<TfrmPreference>([](TfrmPreference& d) {
    d.bbDefaultOpenPath->click();
    // Row 2 is the oldest path, /m/a.vuv. It leaves the dialog's list but must still be in the
    // settings after Cancel.
    d.listboxRecentProjectList->setCurrentRow(2);
    d.sbDelRecentProjectItem->click();
    d.bbCancel->click();
  });
  // The left panel's button works while a project is open.
  w_->EnableProjectUI();
  w_->bbPreference->click();
  // The three paths are kept, yet their keys change from 5, 7 and 9 to 0, 1 and 2, so the rewrite
  // does not depend on OK.
  EXPECT_EQ(Keys(), (QStringList{"0", "1", "2"}));
  EXPECT_EQ(ProjectsInSettings(), (QStringList{"/m/a.vuv", "/m/b.vuv", "/m/c.vuv"}));
  EXPECT_EQ(MenuPaths(w_->RecentMenuItems), (QStringList{"/m/c.vuv", "/m/b.vuv", "/m/a.vuv"}));
  // The picker answered /other, but without OK that folder stays in the dialog.
  EXPECT_EQ(w_->Preference.OpenPath, QStringLiteral("/kept/"));
}

TEST_F(PreferenceCommand, RemovingEverythingLeavesNoSectionAndEmptyMenus) {
  SetRecent({"/m/a.vuv"});
  WhenModal<TfrmPreference>([](TfrmPreference& d) {
    d.listboxRecentProjectList->setCurrentRow(0);
    d.sbDelRecentProjectItem->click();
    d.bbOk->click();
  });
  w_->miOptionsPreference->trigger();
  // The old key must go too; writing an empty list over the section without erasing it would leave
  // key 5 behind.
  EXPECT_TRUE(Keys().isEmpty());
  EXPECT_TRUE(MenuPaths(w_->RecentMenuItems).isEmpty());
  // The first item stays visible even though it no longer carries a path.
  EXPECT_TRUE(w_->RecentMenuItems[0]->isVisible());
}

}  // namespace
