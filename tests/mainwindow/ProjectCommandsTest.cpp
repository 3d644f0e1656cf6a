// The project file commands of the main window: Save, Save As, Open, Open
// Recent and Close, the save question, the recent-project menus, the progress
// window, and what failures leave behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <functional>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "core/base/ClearFolder.h"
#include "core/base/FolderOps.h"
#include "core/project/ProjectFile.h"
#include "mainwindow/ProjectWindowTestSupport.h"
#include "mainwindow/unitProgressBar.h"
#include "mainwindow/uWizard.h"
#include "platform/base/ZipArchive.h"
#include "publish/fPublishing.h"
#include "support/FileSizeLimit.h"
#include "support/RequiredTool.h"
#include "support/ZipFixture.h"

using namespace project_window_test;

namespace {

const QString kErrorSaving = QStringLiteral("Error in saving project file!");
const QString kFileMissing = QStringLiteral("Project File doesn't exist!");
const QString kSaveQuestion = QStringLiteral("Do you want to save changes?");

// Adds two helpers to the shared window fixture: one makes an edit the way a user does, the other
// looks inside a saved file without going through the window.
class ProjectCommandsTest : public ProjectWindowTest {
 protected:
  // Types into the page title: an edit that is pending, not yet written.
  void TypePageTitle(const QString& text) {
    // Key clicks pass through the line edit's own key handling and so raise the signals of real
    // typing. Setting the text from code would not emit textEdited.
    w_->edHtmlTitle->setFocus();
    w_->edHtmlTitle->clear();
    QTest::keyClicks(w_->edHtmlTitle, text);
  }

  // The project document inside a project file.
  static QByteArray DocumentIn(const QString& projectFile) {
    // The archive is unpacked into a temporary folder that is removed on return. One that cannot
    // be extracted gives empty bytes, in which no searched text is found.
    QTemporaryDir dir;
    if (!TZipArchive::Extract(projectFile, dir.path())) return {};
    return testenv::ReadBytes(dir.path() + QStringLiteral("/olvanta/project.xml"));
  }
};

TEST_F(ProjectCommandsTest, SaveAndOpenRoundTripThroughTheCommands) {
  NewProject(QStringLiteral("usa"));
  TypePageTitle(QStringLiteral("Sales & regions"));
  // The answer has to be queued before the click, because the command takes it while the click is
  // still being handled. The name is given without a suffix, so the check for trip.vuv below also
  // shows that the suffix is added.
  FakeUi::Instance().fileAnswers.enqueue(Chosen(projects_ + QStringLiteral("trip")));
  w_->tbSave->click();  // never saved: Save asks for a file

  ASSERT_EQ(FakeUi::Instance().fileRequests.size(), 1);
  const TFileDialogRequest& asked = FakeUi::Instance().fileRequests[0];
  EXPECT_EQ(asked.kind, TFileDialogRequest::Save);
  EXPECT_EQ(asked.filter, QStringLiteral("Olvanta Project (*.vuv)|*.vuv"));
  EXPECT_EQ(asked.defaultExt, QStringLiteral("vuv"));
  const QString file = Project(QStringLiteral("trip"));
  ASSERT_TRUE(QFileInfo(file).isFile());
  // The project is a zip archive inside, but no file with the zip suffix may be left beside it.
  EXPECT_FALSE(QFileInfo::exists(projects_ + QStringLiteral("trip.zip")));
  EXPECT_EQ(w_->ProjectFileName, file);
  EXPECT_FALSE(w_->Modified);
  EXPECT_EQ(w_->Preference.SavePath, projects_);
  EXPECT_EQ(MenuPaths(w_->RecentMenuItems), QStringList{file});
  EXPECT_EQ(MenuPaths(w_->RecentPopupItems), QStringList{file});
  // The pending title went into the saved document.
  EXPECT_TRUE(DocumentIn(file).contains("Sales &amp; regions") || DocumentIn(file).contains("Sales & regions"));

  w_->miClose->trigger();
  EXPECT_TRUE(w_->ProjectXmlPath.isEmpty());
  EXPECT_TRUE(w_->ProjectFileName.isEmpty());
  EXPECT_EQ(w_->ListBoxLand->count(), 0);
  // Close empties the work folder, so whatever the window shows after the next Open must have come
  // out of the saved file.
  EXPECT_TRUE(IsFolderEmpty(WorkDir));
  EXPECT_FALSE(mainwindow_test::OwnEnabled(w_->pcEditor));
  EXPECT_EQ(browser_.Url(), QUrl(QStringLiteral("about:blank")));

  Open(file);
  // The recorded requests were not reset after the save, so Open's request is the second one, at
  // index 1.
  ASSERT_EQ(FakeUi::Instance().fileRequests.size(), 2);
  EXPECT_EQ(FakeUi::Instance().fileRequests[1].kind, TFileDialogRequest::Open);
  EXPECT_EQ(FakeUi::Instance().fileRequests[1].filter, QStringLiteral("Olvanta Project Files (*.vuv)|*.vuv"));
  EXPECT_EQ(w_->ProjectXmlPath, WorkProjectXml());
  EXPECT_EQ(w_->ProjectFileName, file);
  EXPECT_EQ(w_->ListBoxLand->count(), 51);
  EXPECT_EQ(w_->lblCurAct->text(), QStringLiteral("usa"));
  // The ampersand comes back as a plain character, whichever escaped form the document used for
  // it. This closes the round trip that began with the typed title.
  EXPECT_EQ(w_->edHtmlTitle->text(), QStringLiteral("Sales & regions"));
  EXPECT_EQ(w_->edPublishWidth->text(), QStringLiteral("100%"));
  EXPECT_FALSE(w_->Modified);
  EXPECT_FALSE(w_->EditPending);
  EXPECT_TRUE(mainwindow_test::OwnEnabled(w_->pcEditor));
  EXPECT_TRUE(mainwindow_test::OwnEnabled(w_->tbSave));
  // projects_ ends in a slash and the remembered folder does not. cleanPath drops the slash so
  // that the two can be compared as strings.
  EXPECT_EQ(w_->Preference.OpenPath, QDir::cleanPath(projects_));
  // Saving already listed this file, and opening it again must not add a second entry.
  EXPECT_EQ(MenuPaths(w_->RecentMenuItems), QStringList{file});
  EXPECT_EQ(browser_.Url(), PreviewUrl());
  EXPECT_TRUE(QFileInfo(WorkDir + QStringLiteral("olvanta.htm")).isFile());
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty()) << FakeUi::Instance().MessageTexts().join('|').toStdString();
}

TEST_F(ProjectCommandsTest, AfterCloseTheFeaturePanelShowsNoSwitchOfTheClosedProject) {
  NewProject(QStringLiteral("worldcountries"));
  // Each row pairs the two buttons of one feature. The same table drives both loops, first to
  // switch everything on and then to check that it went off, so a new feature needs one more row
  // here.
  const struct {
    QToolButton* on;
    QToolButton* off;
  } pairs[] = {
      {w_->sbZoomOn, w_->sbZoomOff},
      {w_->sbHeatMapOn, w_->sbHeatMapOff},
      {w_->sbGroupHighlightOn, w_->sbGroupHighlightOff},
      {w_->sbLandFadeOutOn, w_->sbLandFadeOutOff},
      {w_->sbCustomRegionFadeOutOn, w_->sbCustomRegionFadeOutOff},
      {w_->sbClickToZoomOn, w_->sbClickToZoomOff},
      {w_->sbCategoryLegendOn, w_->sbCategoryLegendOff},
  };
  // Every feature switched on as the user does it.
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.on->objectName().toStdString());
    pair.on->click();
    ASSERT_TRUE(pair.on->isChecked());
  }
  ASSERT_FALSE(w_->edDataSet->isHidden());  // shown with the heat map on
  // The clicks above changed the project, so Close will ask about saving. The answer must be
  // waiting before the command is triggered.
  FakeUi::Instance().answers.enqueue(mrNo);  // do not save
  w_->miClose->trigger();
  ASSERT_TRUE(w_->ProjectXmlPath.isEmpty());
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.off->objectName().toStdString());
    EXPECT_TRUE(pair.off->isChecked());
    EXPECT_FALSE(pair.on->isChecked());
  }
  // The settings behind the buttons are checked as well as the buttons. A panel that merely looked
  // switched off would otherwise carry the closed project's features into the next one.
  EXPECT_FALSE(w_->Zoom.On);
  EXPECT_FALSE(w_->HeatMap.On);
  EXPECT_FALSE(w_->MapCategory.On);
  EXPECT_TRUE(w_->edDataSet->isHidden());
  EXPECT_TRUE(w_->lbDataSet->isHidden());
  EXPECT_TRUE(w_->sbHeatMapHint->isHidden());
  EXPECT_FALSE(mainwindow_test::OwnEnabled(w_->pnlLeft));
}

TEST_F(ProjectCommandsTest, SavingAndOpeningShowTheProgressWindowOverADisabledWindow) {
  NewProject(QStringLiteral("usa"));
  // The starting values are the opposite of what the test expects. If the timer below has not
  // fired by the time of the checks, they fail rather than pass by accident.
  struct Seen {
    bool progressShown = false;
    bool windowEnabled = true;
  };
  const auto watch = [this](Seen* seen) {
    // A zero timer fires when events are next processed. SaveAs and Open are plain calls, so the
    // values read right after them are right only if events were handled during the command, while
    // the progress window was visible and the main window disabled.
    QTimer::singleShot(0, [this, seen] {
      seen->progressShown = frmProgressBar && frmProgressBar->isVisible();
      seen->windowEnabled = w_->isEnabled();
    });
  };
  Seen saving, opening;
  watch(&saving);
  SaveAs(Project(QStringLiteral("p")));
  EXPECT_TRUE(saving.progressShown);
  EXPECT_FALSE(saving.windowEnabled);
  EXPECT_EQ(frmProgressBar, nullptr);
  EXPECT_TRUE(w_->isEnabled());

  watch(&opening);
  Open(Project(QStringLiteral("p")));
  EXPECT_TRUE(opening.progressShown);
  EXPECT_FALSE(opening.windowEnabled);
  EXPECT_EQ(frmProgressBar, nullptr);
  EXPECT_TRUE(w_->isEnabled());
}

// A full disk while saving: the process may write no file beyond a limit.
// (Taking write permission away does not stop root.)
TEST_F(ProjectCommandsTest, AFailedSaveKeepsTheOldFileModifiedAndTheRecentList) {
  struct Case {
    const char* label;
    bool savedBefore;
  };
  // The two rounds take different commands: a project with a file goes through the Save button,
  // one without goes through Save As. Both must fail with the same message and leave their own
  // starting state as it was.
  for (const Case c : {Case{"saved before", true}, Case{"never saved", false}}) {
    SCOPED_TRACE(c.label);
    NewProject(QStringLiteral("usa"));
    const QString file = Project(QStringLiteral("keep"));
    // The first round leaves keep.vuv and a recent entry behind. The file and the stored list are
    // cleared and the menus rebuilt from the settings, so that the second round really starts as a
    // project that was never saved.
    QFile::remove(file);
    ClearFolder(InstallDir);
    TIniFile(IniFileName).EraseSection(QStringLiteral("Projects"));
    w_->UpdateRecentMenu();
    QByteArray old;
    QStringList recent;
    if (c.savedBefore) {
      SaveAs(file);
      old = testenv::ReadBytes(file);
      ASSERT_FALSE(old.isEmpty());
      recent = {file};
    }
    // Data that does not compress, well beyond the limit below.
    QByteArray noise(2 << 20, '\0');
    // The fixed seed gives the same bytes on every run. fillRange counts 32-bit words, hence the
    // division: 2 << 20 is 2097152 bytes, or 524288 words. That is four times the limit of 524288
    // bytes set below.
    QRandomGenerator(42).fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + QStringLiteral("files/noise.bin"), noise));
    // The noise file was written straight into the work folder, not through a control of the
    // window, so the change is flagged by hand. The check after the failed save needs the flag to
    // have been on.
    w_->Modified = true;
    FakeUi::Instance().Reset();

    {
      // The limit holds for this block only. It has to be lifted before the next round, which
      // writes the 2 MiB noise file again and would run into it.
      const TFileSizeLimit limit(512 * 1024);
      if (c.savedBefore) {
        w_->tbSave->click();
      } else {
        SaveAs(file);
      }
    }

    // The full disk is named in the system's own words, with the file.
    EXPECT_EQ(FakeUi::Instance().MessageTexts(),
              QStringList{kErrorSaving + QStringLiteral("\r\n") + file + QStringLiteral(" could not be written: ") +
                          qt_error_string(EFBIG)});
    // For the project saved before, this compares the file byte for byte with what it held before
    // the failed save. For the one never saved, old is empty and there is nothing to read.
    EXPECT_EQ(testenv::ReadBytes(file), old);
    // Hidden files are listed too, so a half-written temporary file left in the folder would show
    // up here.
    EXPECT_EQ(QDir(projects_).entryList(QDir::Files | QDir::Hidden),
              c.savedBefore ? QStringList{QStringLiteral("keep.vuv")} : QStringList());
    EXPECT_TRUE(w_->Modified);
    // A failed Save As must not adopt the name it could not write. The project saved before keeps
    // its file name, the other one still has none.
    EXPECT_EQ(w_->ProjectFileName, c.savedBefore ? file : QString());
    EXPECT_EQ(ProjectsInSettings(), recent);
    EXPECT_EQ(MenuPaths(w_->RecentMenuItems), recent);
    EXPECT_EQ(MenuPaths(w_->RecentPopupItems), recent);
    // Without recent projects both menus show only their "(Empty)" item.
    EXPECT_EQ(w_->RecentMenuItems[0]->isVisible(), !c.savedBefore);
    EXPECT_EQ(w_->RecentPopupItems[0]->isVisible(), !c.savedBefore);
    EXPECT_FALSE(w_->RecentMenuItems[0]->isEnabled());
    // Without the noise file and the flag, the project counts as unchanged and small again before
    // the next round replaces it.
    QFile::remove(WorkProjectDir + QStringLiteral("files/noise.bin"));
    w_->Modified = false;
  }
}

// Save As onto another existing project asks first; No goes back to the
// dialog, which offers the name again.
TEST_F(ProjectCommandsTest, SaveAsAsksBeforeReplacingAFile) {
  NewProject(QStringLiteral("usa"));
  const QString other = Project(QStringLiteral("other"));
  const QString fresh = Project(QStringLiteral("fresh"));
  const QByteArray kept = "another project";
  // savedTo is the expected outcome and drives the checks below. The row without a suffix shows
  // that the question is about the final name, other.vuv, and not about the text as typed.
  const struct {
    const char* label;
    QString typed;             // what the dialog returns first
    TModalResult answer;       // to the question
    TFileDialogResult second;  // the dialog's second answer, after No
    QString savedTo;           // empty: nothing saved
  } cases[] = {
      {"Yes replaces it", other, mrYes, {}, other},
      {"typed without its suffix", projects_ + QStringLiteral("other"), mrYes, {}, other},
      {"No, then another name", other, mrNo, Chosen(fresh), fresh},
      {"No, then cancelled", other, mrNo, CancelledDialog(), QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A round answered with Yes overwrites this file and another one creates fresh, so both are
    // put back to their starting state each time.
    ASSERT_TRUE(testenv::WriteBytes(other, kept));
    QFile::remove(fresh);
    w_->Modified = true;
    FakeUi::Instance().Reset();
    FakeUi::Instance().fileAnswers.enqueue(Chosen(c.typed));
    FakeUi::Instance().answers.enqueue(c.answer);
    // Only No brings the dialog up again, so only then is a second answer queued. With Yes a
    // single dialog request is expected.
    if (c.answer == mrNo) FakeUi::Instance().fileAnswers.enqueue(c.second);

    w_->miSaveAs->trigger();

    ASSERT_EQ(FakeUi::Instance().messages.size(), 1);
    const TShownMessage& asked = FakeUi::Instance().messages[0];
    EXPECT_EQ(asked.text, QStringLiteral("other.vuv already exists.\r\nDo you want to replace it?"));
    EXPECT_EQ(asked.type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(asked.buttons, TMsgDlgButtons(mbYes | mbNo));
    ASSERT_EQ(FakeUi::Instance().fileRequests.size(), c.answer == mrNo ? 2 : 1);
    if (c.answer == mrNo) {
      EXPECT_EQ(FakeUi::Instance().fileRequests[1].fileName, c.typed);
      EXPECT_EQ(FakeUi::Instance().fileRequests[1].kind, TFileDialogRequest::Save);
    }
    // Both sides say whether the other project survived. In the row with another name, savedTo is
    // fresh, so the bytes must still equal kept and the right side is true as well. In the Yes
    // rows both sides are false.
    EXPECT_EQ(testenv::ReadBytes(other) == kept, c.savedTo != other);
    EXPECT_EQ(QFileInfo::exists(fresh), c.savedTo == fresh);
    // The edits count as saved in every row but the one where the second dialog is cancelled.
    EXPECT_EQ(w_->Modified, c.savedTo.isEmpty());
    if (!c.savedTo.isEmpty()) {
      EXPECT_EQ(w_->ProjectFileName, c.savedTo);
    }
  }
  // A name no file has is saved without a question.
  FakeUi::Instance().Reset();
  QFile::remove(fresh);
  SaveAs(fresh);
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
  EXPECT_TRUE(QFileInfo(fresh).isFile());
}

// Save As onto a link that another user put at the name does not ask
// whether to replace the file it leads to, which the save does not write:
// the save is refused, naming the link and its owner, and the project stays
// unsaved.
TEST_F(ProjectCommandsTest, SaveAsDoesNotAskAboutAFileBehindAStrangersLink) {
  // Giving a link to another user needs root, so the test cannot run without it.
  OLVANTA_REQUIRE_ROOT();
  constexpr unsigned kStranger = 4805;
  NewProject(QStringLiteral("usa"));
  const QString secret = testenv::MakeDir(QStringLiteral("home")) + QStringLiteral("/secret.vuv");
  testenv::WriteBytes(secret, "private");
  const QString link = Project(QStringLiteral("map"));
  ASSERT_TRUE(QFile::link(secret, link));
  // lchown changes the owner of the link itself. chown would follow the link and change secret.vuv
  // instead, leaving the link with the user who runs the test. The number needs no account behind
  // it.
  ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), kStranger, kStranger), 0);
  w_->Modified = true;
  FakeUi::Instance().Reset();

  SaveAs(link);

  // Comparing the whole list also shows that no question about replacing came up, since that would
  // be a further entry.
  EXPECT_EQ(FakeUi::Instance().MessageTexts(),
            QStringList{kErrorSaving + QStringLiteral("\r\n") + link +
                        QStringLiteral(" could not be written: it is a symbolic link of uid %1, who is neither you, "
                                       "nor root, nor the owner of its folder, and a file is not written through "
                                       "such a link")
                            .arg(kStranger)});
  // The file behind the link keeps its content, so the save neither wrote through the link nor
  // emptied its target.
  EXPECT_EQ(testenv::ReadBytes(secret), QByteArray("private"));
  EXPECT_TRUE(w_->Modified);
  EXPECT_TRUE(w_->ProjectFileName.isEmpty());
}

// Save As opens in the default save folder, and without one (or with one
// that is gone) in the folder the core picks for it: never with no folder,
// which the file dialog takes as the folder it showed last, the one
// published to, say.
TEST_F(ProjectCommandsTest, SaveAsStartsInTheSaveFolderElseInTheUsersFolder) {
  NewProject(QStringLiteral("usa"));
  // The expected folder is asked from the same function with no folder given, so the test does not
  // depend on the home folder of the user who runs it.
  const QString fallback = SaveAsStartFolder(QString());
  ASSERT_FALSE(fallback.isEmpty());
  const struct {
    const char* label;
    QString savePath;
    QString expected;
  } cases[] = {
      {"no save folder", QString(), fallback},
      {"a save folder", projects_, projects_},
      {"a save folder that is gone", projects_ + QStringLiteral("gone/"), fallback},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The preference is set directly and the dialog then cancelled, so no case saves a file and
    // each one starts from the same open project.
    w_->Preference.SavePath = c.savePath;
    FakeUi::Instance().Reset();
    FakeUi::Instance().fileAnswers.enqueue(CancelledDialog());
    w_->miSaveAs->trigger();
    ASSERT_EQ(FakeUi::Instance().fileRequests.size(), 1);
    EXPECT_EQ(FakeUi::Instance().fileRequests[0].initialDir, c.expected);
    EXPECT_EQ(w_->Preference.SavePath, c.savePath);  // a cancelled dialog sets no folder
  }
}

// File > Open opens where Save As does, a publish between makes no
// difference (the folder published to holds no project), until a project is
// chosen in another folder: the next Open starts there, also when the
// default open folder is gone.
TEST_F(ProjectCommandsTest, OpenStartsWhereSaveAsDoesUntilAProjectIsChosenElsewhere) {
  NewProject(QStringLiteral("usa"));
  const QString saves = testenv::MakeDir(QStringLiteral("saves")) + QLatin1Char('/');
  const QString site = testenv::MakeDir(QStringLiteral("site"));
  const QString elsewhere = testenv::MakeDir(QStringLiteral("elsewhere"));
  w_->Preference.SavePath = saves;
  SaveAs(saves + QStringLiteral("mine"));
  // The copy is made behind the window's back, so the window has not yet seen the folder elsewhere
  // when the steps begin.
  ASSERT_TRUE(QFile::copy(saves + QStringLiteral("mine.vuv"), elsewhere + QStringLiteral("/other.vuv")));
  // Saving must not have set the open folder. Otherwise the first step could not tell whether Open
  // starts in the save folder or in one of its own.
  ASSERT_TRUE(w_->Preference.OpenPath.isEmpty());
  // The steps build on each other and cannot be reordered: the last one expects the folder that
  // the step before it chose.
  const struct {
    const char* label;
    std::function<void()> before;
    QString expected;
  } steps[] = {
      {"no publish yet", [] {}, saves},
      {"after a publish",
       [&] {
         FakeUi::Instance().fileAnswers.enqueue(Chosen(site));
         // The handler is set up before the command runs, because the trigger does not return
         // until the publishing dialog has been closed.
         modalscript::WhenModal<TfrmPublishing>([](TfrmPublishing& form) { form.btnClose->click(); });
         w_->miPublish->trigger();
         // The page in the site folder shows that a publish really took place. Without it the step
         // would repeat the first one and prove nothing about publishing.
         ASSERT_TRUE(QFileInfo(site + QStringLiteral("/mine.htm")).isFile()) << "published";
       },
       saves},
      {"after a project was chosen in another folder", [&] { Open(elsewhere + QStringLiteral("/other.vuv")); },
       elsewhere},
      {"with a default open folder that is gone",
       [&] { w_->Preference.OpenPath = saves + QStringLiteral("gone/"); }, elsewhere},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.label);
    FakeUi::Instance().Reset();
    step.before();
    // With changes pending, Open would first ask about saving. That message would break the check
    // at the end of the loop, so the project is saved beforehand.
    if (w_->Modified) w_->tbSave->click();
    FakeUi::Instance().Reset();
    FakeUi::Instance().fileAnswers.enqueue(CancelledDialog());
    w_->miOpen->trigger();
    ASSERT_EQ(FakeUi::Instance().fileRequests.size(), 1);
    const QString start = FakeUi::Instance().fileRequests[0].initialDir;
    EXPECT_EQ(start, step.expected);
    // Comparing QDir objects compares folders rather than strings, so a closing slash makes no
    // difference.
    EXPECT_NE(QDir(start), QDir(site));
    EXPECT_TRUE(FakeUi::Instance().messages.isEmpty()) << FakeUi::Instance().MessageTexts().join('|').toStdString();
  }
}

TEST_F(ProjectCommandsTest, AFailedOpenLeavesTheOpenProjectUntouched) {
  NewProject(QStringLiteral("usa"));
  const QString mine = Project(QStringLiteral("mine"));
  SaveAs(mine);
  TypePageTitle(QStringLiteral("unsaved"));  // pending: the question comes first
  FakeUi::Instance().answers.enqueue(mrNo);
  // No file answer is queued here, and the faked dialog then reports a cancel. This gives the test
  // a project that went through a No and still holds its edits.
  w_->tbOpen->click();  // No, then the dialog is cancelled
  ASSERT_TRUE(w_->Modified);  // the project stayed open: its edits still count
  w_->tbSave->click();
  ASSERT_FALSE(w_->Modified);

  const QString outside = testenv::MakeDir(QStringLiteral("outside")) + QLatin1Char('/');
  const QString damaged = projects_ + QStringLiteral("damaged.vuv");
  // The data opens with the signature of a zip entry and goes on as plain text, so a look at the
  // first bytes alone would take it for an archive. The length is 4 signature bytes, 25 characters
  // and the closing null, 30 in all.
  testenv::WriteBytes(damaged, QByteArray("PK\x03\x04 not really a zip archive", 30));
  const QString noProject = projects_ + QStringLiteral("noproject.vuv");
  ASSERT_TRUE(zipfixture::WriteArchive(noProject, {{"readme.txt", "hello"}}));
  const QString climbing = projects_ + QStringLiteral("climbing.vuv");
  // This archive does hold olvanta/project.xml, so it cannot be turned down for lacking one. What
  // sets it apart is the second entry, whose path leads two levels up and out of the folder it is
  // extracted to. The absolute archive below works the same way with a full path.
  ASSERT_TRUE(zipfixture::WriteArchive(
      climbing, {{"olvanta/project.xml", "<zariroviz/>"}, {"../../outside/evil.txt", "gotcha"}}));
  const QString absolute = projects_ + QStringLiteral("absolute.vuv");
  ASSERT_TRUE(zipfixture::WriteArchive(
      absolute, {{"olvanta/project.xml", "<zariroviz/>"}, {(outside + "evil.txt").toUtf8(), "gotcha"}}));

  // Taken after the save, this maps the path of each work file to its content. Every failed open
  // is compared with it, so a file that was added, removed or changed would be noticed.
  const auto work = zipfixture::Snapshot(WorkDir);
  const QStringList recent = ProjectsInSettings();
  const int regions = w_->ListBoxLand->count();
  const QString title = w_->edTitle->text();
  ASSERT_FALSE(title.isEmpty());
  struct Case {
    const char* label;
    QString file;
  };
  for (const Case& c : {Case{"missing", projects_ + QStringLiteral("gone.vuv")}, Case{"damaged", damaged},
                        Case{"no project inside", noProject}, Case{"entry climbing out", climbing},
                        Case{"absolute entry", absolute}}) {
    SCOPED_TRACE(c.label);
    FakeUi::Instance().Reset();
    // Cleared before the attempt, so an empty list afterwards means that the preview was not even
    // reloaded.
    browser_.navigations.clear();
    Open(c.file);
    // The project is unchanged at this point, so no save question comes first and the single
    // message is the one about the failed open.
    ASSERT_EQ(FakeUi::Instance().messages.size(), 1);
    EXPECT_EQ(FakeUi::Instance().messages[0].type, TMsgDlgType::mtInformation);
    if (c.file.endsWith(QStringLiteral("gone.vuv"))) {
      EXPECT_EQ(FakeUi::Instance().messages[0].text, kFileMissing);
    }
    EXPECT_EQ(zipfixture::Snapshot(WorkDir), work);
    EXPECT_EQ(w_->ProjectXmlPath, WorkProjectXml());
    EXPECT_EQ(w_->ProjectFileName, mine);
    EXPECT_FALSE(w_->Modified);
    EXPECT_EQ(w_->ListBoxLand->count(), regions);
    // The controls still show the open project.
    EXPECT_EQ(w_->edTitle->text(), title);
    EXPECT_EQ(w_->edHtmlTitle->text(), QStringLiteral("unsaved"));
    EXPECT_EQ(ProjectsInSettings(), recent);
    EXPECT_TRUE(browser_.navigations.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(outside + QStringLiteral("evil.txt")));
  }

  // Saving now writes the project that is still open, not anything of the failed opens.
  FakeUi::Instance().Reset();
  w_->tbSave->click();
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
  // The document saved now must equal the one in the snapshot from before the failed opens, byte
  // for byte.
  EXPECT_EQ(DocumentIn(mine), work.value(QStringLiteral("olvanta/project.xml")));
  EXPECT_TRUE(DocumentIn(mine).contains("unsaved"));
}

// A browser that notes what each page it is sent to holds at that moment.
class PageRecordingBrowser : public FakePreviewBrowser {
 public:
  void Navigate(const QUrl& url) override {
    FakePreviewBrowser::Navigate(url);
    // An address that is not a local file, such as about:blank, adds an empty entry, so there is
    // one entry for each call. Reading the file later would show what it holds by then, not what
    // was on show.
    pages.append(url.isLocalFile() ? testenv::ReadBytes(url.toLocalFile()) : QByteArray());
  }
  QList<QByteArray> pages;
};

// An opened project is shown with the page the program writes from its
// layout: an archive without a page of its own opens to that page, and a
// page of the project's own is never shown, not even when the program's
// cannot be written.
TEST_F(ProjectCommandsTest, AnOpenedProjectShowsThePageTheProgramWrites) {
  NewProject(QStringLiteral("usa"));
  SaveAs(Project(QStringLiteral("mine")));
  ASSERT_FALSE(w_->Modified);
  const QString folder = testenv::MakeDir(QStringLiteral("archive")) + QLatin1Char('/');
  // The archives are packed from a copy of the work folder, so a page can be added or taken away
  // without touching the project that is open in the window.
  ASSERT_TRUE(CopyFolderTree(WorkDir, folder));
  // The word owned in the title is the marker that the checks below look for, both in the work
  // folder and in what the browser was shown.
  const QByteArray own = "<html><script>document.title='owned'</script></html>";
  const QString layout = FilesDir + QStringLiteral("Layout_Full.htm");
  PageRecordingBrowser recording;
  w_->SetPreviewBrowser(&recording);
  const struct {
    const char* label;
    bool withPage;
    bool layoutReadable;
  } cases[] = {
      {"no page in the archive", false, true},
      {"a page of its own", true, true},
      {"a page of its own and no layout to write the program's", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A page added for an earlier case would still lie in the folder, so it is removed first and
    // written again only where the case asks for it.
    QFile::remove(folder + QStringLiteral("olvanta.htm"));
    if (c.withPage) {
      ASSERT_TRUE(testenv::WriteBytes(folder + QStringLiteral("olvanta.htm"), own));
    }
    const QString file = Project(QStringLiteral("opened"));
    ASSERT_TRUE(TZipArchive::Create(folder, file, 3, TLinkAtName::Replace).ok);
    if (!c.layoutReadable) {
      // The layout is moved away after the archive is made and just for the time of the open, so
      // that nothing but writing the page is affected.
      ASSERT_TRUE(QFile::rename(layout, layout + QStringLiteral(".away")));
    }
    FakeUi::Instance().Reset();
    recording.navigations.clear();
    recording.pages.clear();

    Open(file);

    if (!c.layoutReadable) {
      // The layout goes back before any check on the result. A check that ends the test early then
      // cannot leave the installed file missing for the tests after it.
      ASSERT_TRUE(QFile::rename(layout + QStringLiteral(".away"), layout));
    }
    EXPECT_EQ(w_->ProjectFileName, file);
    const QByteArray page = testenv::ReadBytes(WorkDir + QStringLiteral("olvanta.htm"));
    EXPECT_FALSE(page.contains("owned"));
    // Every page shown on the way is looked at, not just the last. A brief display of the
    // project's own page would already have run its script.
    for (const QByteArray& shown : recording.pages) EXPECT_FALSE(shown.contains("owned"));
    if (c.layoutReadable) {
      EXPECT_EQ(recording.Url(), PreviewUrl());
      EXPECT_TRUE(page.contains("olvanta-player.js"));
      EXPECT_TRUE(FakeUi::Instance().messages.isEmpty()) << FakeUi::Instance().MessageTexts().join('|').toStdString();
    } else {
      // Without the layout the project still opens, but the preview is blank, the work folder
      // holds no page, and the first message names the file that was missing.
      EXPECT_EQ(recording.Url(), QUrl(QStringLiteral("about:blank")));
      EXPECT_TRUE(page.isEmpty());
      ASSERT_FALSE(FakeUi::Instance().messages.isEmpty());
      EXPECT_TRUE(FakeUi::Instance().messages[0].text.contains(QStringLiteral("Layout_Full.htm")))
          << FakeUi::Instance().messages[0].text.toStdString();
    }
  }
  // The window holds a pointer to recording, which is destroyed when this test ends, while the
  // window belongs to the fixture. The fixture's browser is put back before that.
  w_->SetPreviewBrowser(&browser_);
}

TEST_F(ProjectCommandsTest, RecentProjectsThroughBothMenus) {
  NewProject(QStringLiteral("usa"));
  const QString first = Project(QStringLiteral("p0"));
  SaveAs(first);
  QStringList files{first};
  // Copies of one saved project are enough, since the recent list tells projects apart by path.
  // With p0 this makes eleven files, one more than the list holds.
  for (int i = 1; i <= 10; ++i) {
    files << Project(QStringLiteral("p%1").arg(i));
    ASSERT_TRUE(QFile::copy(first, files.last()));
  }
  // p0 is already listed from the save, so opening p1 to p9 fills the list to its ten entries. p10
  // is kept back for the step that overflows it.
  for (int i = 1; i <= 9; ++i) Open(files[i]);
  QStringList expected;  // newest first
  for (int i = 9; i >= 0; --i) expected << files[i];
  ASSERT_EQ(MenuPaths(w_->RecentMenuItems), expected);

  // The settings store the list oldest first and the menus show it newest first, so the stored
  // order is turned round before the two are compared.
  const auto newestFirst = [] {
    QStringList paths = ProjectsInSettings();
    std::reverse(paths.begin(), paths.end());
    return paths;
  };
  struct Step {
    const char* label;
    std::function<void()> act;
    QStringList menu;  // newest first
  };
  const QString upper = projects_ + QStringLiteral("P3.vuv");
  // QFile::copy does not overwrite, and p3.vuv already exists. The copy therefore succeeds only on
  // a file system that tells upper from lower case, which the last step depends on.
  ASSERT_TRUE(QFile::copy(first, upper));
  // Item 0 of each menu is its empty entry, so item 1 is the newest project and item 10 the
  // oldest. Each list continues the one before: p0 moves up, then p10 pushes out p1, then P3
  // pushes out p2. At the end P3 and p3 are both listed.
  const std::vector<Step> steps = {
      {"the newest again keeps the order", [&] { w_->RecentMenuItems[1]->trigger(); }, expected},
      {"the oldest moves to the top",
       [&] { w_->RecentPopupItems[10]->trigger(); },
       QStringList{files[0]} + expected.mid(0, 9)},
      {"an eleventh project drops the oldest",
       [&] { Open(files[10]); },
       QStringList{files[10], files[0]} + expected.mid(0, 8)},
      {"another letter case is another project",
       [&] { Open(upper); },
       QStringList{upper, files[10], files[0]} + expected.mid(0, 7)},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.label);
    FakeUi::Instance().Reset();
    step.act();
    EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
    EXPECT_EQ(MenuPaths(w_->RecentMenuItems), step.menu);
    EXPECT_EQ(MenuPaths(w_->RecentPopupItems), step.menu);
    EXPECT_EQ(newestFirst(), step.menu);
    EXPECT_EQ(w_->ProjectFileName, step.menu.first());
    EXPECT_FALSE(w_->RecentMenuItems[0]->isVisible());
    EXPECT_FALSE(w_->RecentPopupItems[0]->isVisible());
  }

  // An item naming a file that is gone: the message, nothing opened, the entry stays.
  const QStringList before = MenuPaths(w_->RecentMenuItems);
  // Because of the empty entry at the front, list index 4 is menu item 5. After the steps above
  // that is p8, which is not the open project.
  const QString gone = before[4];
  ASSERT_TRUE(QFile::remove(gone));
  FakeUi::Instance().Reset();
  w_->RecentMenuItems[5]->trigger();
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{kFileMissing});
  EXPECT_EQ(w_->ProjectFileName, before.first());
  EXPECT_EQ(MenuPaths(w_->RecentMenuItems), before);
}

// The question before a project is closed, for each answer and save outcome.
TEST_F(ProjectCommandsTest, TheSaveQuestionAnswers) {
  struct Case {
    const char* label;
    bool savedBefore;
    TModalResult answer;
    bool dialogAccepted;
    bool closed;
  };
  const std::vector<Case> cases = {
      {"Cancel", false, mrCancel, false, false},
      {"No", false, mrNo, false, true},
      {"Yes, save dialog cancelled", false, mrYes, false, false},
      {"Yes, save dialog answered", false, mrYes, true, true},
      {"Yes, saved before", true, mrYes, false, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewProject(QStringLiteral("usa"));
    // Each round gets a name of its own, q1 to q5, so a file saved in one round cannot be mistaken
    // for the result of another.
    const QString file = Project(QStringLiteral("q%1").arg(++n));
    if (c.savedBefore) SaveAs(file);
    TypePageTitle(QStringLiteral("changed"));  // a pending edit counts as a change
    FakeUi::Instance().Reset();
    FakeUi::Instance().answers.enqueue(c.answer);
    // The save dialog appears only after Yes on a project that has no file yet. The project saved
    // before goes to its known file without asking for a name.
    if (c.answer == mrYes && !c.savedBefore)
      FakeUi::Instance().fileAnswers.enqueue(c.dialogAccepted ? Chosen(file) : CancelledDialog());

    w_->miClose->trigger();

    ASSERT_FALSE(FakeUi::Instance().messages.isEmpty());
    EXPECT_EQ(FakeUi::Instance().messages[0].text, kSaveQuestion);
    EXPECT_EQ(FakeUi::Instance().messages[0].type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(FakeUi::Instance().messages[0].buttons, TMsgDlgButtons(mbYes | mbNo | mbCancel));
    EXPECT_EQ(FakeUi::Instance().messages.size(), 1);
    // Cancelling the save dialog after Yes counts as cancelling the close, just like answering
    // Cancel, so both leave the flag set and the project open.
    EXPECT_EQ(w_->CloseCancelled, !c.closed);
    EXPECT_EQ(w_->ProjectXmlPath.isEmpty(), c.closed);
    EXPECT_EQ(w_->Modified, !c.closed);
    const bool saved = c.answer == mrYes && (c.savedBefore || c.dialogAccepted);
    if (saved) {
      EXPECT_TRUE(DocumentIn(file).contains("changed"));
    } else {
      // The rows that save nothing are all rows without an earlier save, so no file of that name
      // may exist at all.
      EXPECT_FALSE(QFileInfo::exists(file));
    }
    // A project left open by a cancel is closed with No, so the next round starts without one and
    // without the flag of a cancelled close.
    if (!c.closed) {
      FakeUi::Instance().answers.enqueue(mrNo);
      w_->miClose->trigger();
      ASSERT_TRUE(w_->ProjectXmlPath.isEmpty());
    }
  }
}

// No at the save question lets the command go on. When the project stays
// open after all, its edits still count: a later Close asks again.
TEST_F(ProjectCommandsTest, AfterNoTheEditsCountWhileTheProjectStaysOpen) {
  const QString notAProject = projects_ + QStringLiteral("readme.vuv");
  ASSERT_TRUE(zipfixture::WriteArchive(notAProject, {{"readme.txt", "hello"}}));
  // run only prepares what the dialog will be told. The command itself comes from the array below
  // at the same index, so the two lists must keep the same order and length.
  const struct {
    const char* label;
    std::function<void()> run;
  } cases[] = {
      {"wizard skipped",
       [] { OnModal<TfrmWizard>([](TfrmWizard* wizard) { wizard->bbSkip->click(); }); }},
      {"wizard closed", [] { OnModal<TfrmWizard>([](TfrmWizard* wizard) { wizard->close(); }); }},
      {"open dialog cancelled", [] { FakeUi::Instance().fileAnswers.enqueue(CancelledDialog()); }},
      {"opened file holds no project", [&] { FakeUi::Instance().fileAnswers.enqueue(Chosen(notAProject)); }},
      {"template chooser cancelled",
       [] { OnModal<TfrmSelMap>([](TfrmSelMap* chooser) { chooser->bbCancel->click(); }); }},
  };
  QAction* const commands[] = {w_->miWizard, w_->miWizard, w_->miOpen, w_->miOpen, w_->miNew};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].label);
    NewProject(QStringLiteral("usa"));
    TypePageTitle(QStringLiteral("edited"));
    FakeUi::Instance().Reset();
    FakeUi::Instance().answers.enqueue(mrNo);
    cases[i].run();
    commands[i]->trigger();
    // Lets work that the command left for the event loop finish before the state is checked.
    QCoreApplication::processEvents();
    ASSERT_FALSE(FakeUi::Instance().messages.isEmpty());
    EXPECT_EQ(FakeUi::Instance().messages[0].text, kSaveQuestion);
    EXPECT_EQ(w_->ProjectXmlPath, WorkProjectXml());
    // No was meant for the command that has now come to nothing. Were the flag cleared by that
    // answer, the next Close would throw the edits away without asking.
    EXPECT_TRUE(w_->Modified);

    // Close asks again; Cancel keeps the project and its work folder.
    FakeUi::Instance().Reset();
    FakeUi::Instance().answers.enqueue(mrCancel);
    w_->miClose->trigger();
    EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{kSaveQuestion});
    // The document is still on disk after the cancelled close, so the project can go on being
    // edited and saved.
    EXPECT_TRUE(QFileInfo(WorkProjectXml()).isFile());
    EXPECT_TRUE(w_->Modified);
    FakeUi::Instance().answers.enqueue(mrNo);
    w_->miClose->trigger();
    ASSERT_TRUE(w_->ProjectXmlPath.isEmpty());
    EXPECT_FALSE(w_->Modified);
  }
}

// When the project is really closed or replaced after No, the question is
// asked once and the new state counts as unchanged.
TEST_F(ProjectCommandsTest, AfterNoTheProjectIsReplacedWithoutASecondQuestion) {
  NewProject(QStringLiteral("usa"));
  const QString saved = Project(QStringLiteral("saved"));
  SaveAs(saved);
  // The wizard exit comes last because it closes the main window, and the rounds before it need
  // the window open to type the title.
  const struct {
    const char* label;
    std::function<void()> run;
    bool windowOpen;
  } cases[] = {
      {"new from the template chooser",
       [this] {
         OnModal<TfrmSelMap>([](TfrmSelMap* chooser) { ChooseTemplate(chooser, QStringLiteral("usa")); });
         w_->miNew->trigger();
       },
       true},
      {"opened file", [&] { Open(saved); }, true},
      {"wizard exit",
       [this] {
         OnModal<TfrmWizard>([](TfrmWizard* wizard) { wizard->bbExit->click(); });
         w_->miWizard->trigger();
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TypePageTitle(QStringLiteral("edited"));
    FakeUi::Instance().Reset();
    FakeUi::Instance().answers.enqueue(mrNo);
    c.run();
    QCoreApplication::processEvents();
    // A list of exactly one question shows both that it was asked and that replacing the project
    // did not ask again.
    EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{kSaveQuestion});
    EXPECT_FALSE(w_->Modified);
    EXPECT_EQ(w_->isVisible(), c.windowOpen);
    if (c.windowOpen) {
      EXPECT_EQ(w_->ProjectXmlPath, WorkProjectXml());
      // The title typed before the command belonged to the old project and must not show in the
      // one that took its place.
      EXPECT_NE(w_->edHtmlTitle->text(), QStringLiteral("edited"));
    }
  }
  // After three rounds answered with No, the saved file must not have picked up the edits of any
  // of them.
  EXPECT_FALSE(DocumentIn(saved).contains("edited"));
}

TEST_F(ProjectCommandsTest, AfterACancelledCloseNewWaitsForACloseThatGoesThrough) {
  NewProject(QStringLiteral("usa"));
  w_->Modified = true;
  FakeUi::Instance().answers.enqueue(mrCancel);
  w_->miClose->trigger();
  ASSERT_TRUE(w_->CloseCancelled);

  // missed counts the times a handler was set up and no dialog of its kind appeared. Here one miss
  // is the expected result: New must not open the chooser while the last close stands as
  // cancelled.
  int missed = 0;
  OnModal<TfrmSelMap>([](TfrmSelMap* chooser) { chooser->bbCancel->click(); }, &missed);
  FakeUi::Instance().Reset();
  w_->tbNew->click();
  QCoreApplication::processEvents();
  EXPECT_EQ(missed, 1);  // no chooser
  // The project is still modified, yet New does not even ask about saving. It stops before the
  // question.
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
  EXPECT_EQ(w_->ProjectXmlPath, WorkProjectXml());
  EXPECT_TRUE(w_->Modified);

  FakeUi::Instance().answers.enqueue(mrNo);
  w_->miClose->trigger();
  // Only a close that goes through clears the flag, and New then works again, as the chooser below
  // shows.
  EXPECT_FALSE(w_->CloseCancelled);
  missed = 0;
  bool chooserShown = false;
  OnModal<TfrmSelMap>([&](TfrmSelMap* chooser) {
    chooserShown = true;
    chooser->bbCancel->click();
  }, &missed);
  w_->miNew->trigger();
  EXPECT_TRUE(chooserShown);
}

// The wizard's results other than a new project (see the new-project tests).
TEST_F(ProjectCommandsTest, StartWizardResults) {
  NewProject(QStringLiteral("usa"));
  const QString file = Project(QStringLiteral("w"));
  SaveAs(file);
  // The wizard must start without an open project, since the blank page expected after Skip
  // depends on there being no preview to show.
  w_->miClose->trigger();
  ASSERT_TRUE(w_->ProjectXmlPath.isEmpty());

  // Skip: the preview page, or a blank page without one.
  browser_.navigations.clear();
  OnModal<TfrmWizard>([](TfrmWizard* wizard) { wizard->bbSkip->click(); });
  w_->miWizard->trigger();
  EXPECT_TRUE(w_->WizardShown);
  // The whole list is compared, so the blank page must be loaded exactly once.
  EXPECT_EQ(browser_.navigations, QList<QUrl>{QUrl(QStringLiteral("about:blank"))});
  EXPECT_TRUE(w_->ProjectXmlPath.isEmpty());

  // Closed by its close box: nothing happens.
  browser_.navigations.clear();
  OnModal<TfrmWizard>([](TfrmWizard* wizard) { wizard->close(); });
  w_->miWizard->trigger();
  EXPECT_TRUE(browser_.navigations.isEmpty());

  // Enter on a typed path makes it a recent project of the window's menus.
  const QString typed = Project(QStringLiteral("typed"));
  ASSERT_TRUE(QFile::copy(file, typed));
  OnModal<TfrmWizard>([typed](TfrmWizard* wizard) {
    wizard->listboxMapProject->lineEdit()->setText(typed);
    QTest::keyClick(wizard->listboxMapProject->lineEdit(), Qt::Key_Return);
    // A recent project is selected before the wizard is closed. Closing must not open it, and the
    // typed path must still reach the menus.
    wizard->listboxMapProject->setCurrentIndex(1);
    wizard->close();
  });
  w_->miWizard->trigger();
  EXPECT_EQ(MenuPaths(w_->RecentMenuItems), (QStringList{typed, file}));
  EXPECT_EQ(MenuPaths(w_->RecentPopupItems), (QStringList{typed, file}));

  // Open: the project chosen from the recent list.
  OnModal<TfrmWizard>([](TfrmWizard* wizard) {
    // The typed path is the newest entry at index 0, so index 1 is the project saved at the start.
    // The file name check below tells the two apart, although their contents are the same.
    wizard->listboxMapProject->setCurrentIndex(1);
    wizard->bbOpenProject->click();
  });
  w_->miWizard->trigger();
  EXPECT_EQ(w_->ProjectXmlPath, WorkProjectXml());
  EXPECT_EQ(w_->ProjectFileName, file);
  EXPECT_EQ(w_->ListBoxLand->count(), 51);
  EXPECT_EQ(browser_.Url(), PreviewUrl());

  // Exit: the main window closes.
  OnModal<TfrmWizard>([](TfrmWizard* wizard) { wizard->bbExit->click(); });
  // This result closes the window the other parts work with, so it has to come last.
  w_->miWizard->trigger();
  EXPECT_FALSE(w_->isVisible());
}

}  // namespace
