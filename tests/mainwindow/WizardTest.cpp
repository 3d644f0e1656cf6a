// The start wizard on the offscreen platform: recent projects, the messages
// for missing files, its result codes, and the template chooser it opens.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <memory>

#include "core/base/IniFile.h"
#include "mainwindow/TemplateDialogTestSupport.h"
#include "mainwindow/uWizard.h"
#include "support/FakeUi.h"

using namespace template_dialog_test;

namespace {

// The fixture owns the ini file and lends the wizard a plain pointer to it. Each test keeps its
// wizard in a local variable, so the wizard is gone before the ini file is.
class WizardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    FakeUi::Instance().Reset();
    ini_ = std::make_unique<TIniFile>(IniFileName);
    projects_ = testenv::MakeDir(QStringLiteral("projects")) + QLatin1Char('/');
  }

  // Writes the "Projects" section: key "0" the oldest.
  void WriteProjects(const QStringList& paths) {
    // Erasing first matters when the new list is shorter, because higher-numbered keys of an
    // earlier list would otherwise remain.
    ini_->EraseSection(QStringLiteral("Projects"));
    for (int i = 0; i < paths.size(); ++i) ini_->WriteString(QStringLiteral("Projects"), QString::number(i), paths[i]);
  }

  // Returns the paths in the order of the file. Taking everything after the first '=' keeps a path
  // whole even if it contains that sign itself.
  QStringList ProjectsInFile() const {
    QStringList paths;
    for (const QString& line : ini_->ReadSectionValues(QStringLiteral("Projects"))) paths << line.section('=', 1);
    return paths;
  }

  // Two bytes are enough for a project here, since these tests need the file to exist and do not
  // load it.
  QString Project(const QString& name, bool create = true) const {
    const QString path = projects_ + name + QStringLiteral(".vuv");
    if (create) testenv::WriteBytes(path, "PK");
    return path;
  }

  // The constructor receives neither the ini file nor the catalogs, so both have to be set before
  // show() for the recent projects to appear. Callers write the "Projects" section before calling
  // this.
  std::unique_ptr<TfrmWizard> Show() {
    auto w = std::make_unique<TfrmWizard>();
    w->IniFile = ini_.get();
    w->Catalogs = ProgramCatalogs();
    w->show();
    return w;
  }

  static QStringList ComboItems(const TfrmWizard& w) {
    QStringList items;
    for (int i = 0; i < w.listboxMapProject->count(); ++i) items << w.listboxMapProject->itemText(i);
    return items;
  }

  // Sends real key events, so the wizard reacts as it does to a user. Setting the text directly
  // would not go through the same path.
  static void Type(TfrmWizard& w, const QString& text) {
    w.listboxMapProject->lineEdit()->clear();
    QTest::keyClicks(w.listboxMapProject->lineEdit(), text);
  }

  std::unique_ptr<TIniFile> ini_;
  QString projects_;
};

// The file holds p0 to p9 with the oldest first, and the combo has to list them from p9 down to
// p0.
TEST_F(WizardTest, ShowsRecentProjectsNewestFirst) {
  QStringList paths;
  for (int i = 0; i < 10; ++i) paths << Project(QStringLiteral("p%1").arg(i));
  WriteProjects(paths);
  auto w = Show();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Open Project Wizard"));
  EXPECT_EQ(w->size(), QSize(536, 416));
  QStringList newestFirst = paths;
  std::reverse(newestFirst.begin(), newestFirst.end());
  EXPECT_EQ(ComboItems(*w), newestFirst);
  // A filled list does not preselect an entry, which is why Open is still disabled although ten
  // projects are on offer.
  EXPECT_TRUE(w->listboxMapProject->currentText().isEmpty());
  EXPECT_FALSE(w->bbOpenProject->isEnabled());
  EXPECT_EQ(w->ResultCode, TfrmWizard::wrNone);
}

TEST_F(WizardTest, OpenIsEnabledAsSoonAsAnythingIsTyped) {
  auto w = Show();
  EXPECT_EQ(w->listboxMapProject->count(), 0);
  EXPECT_FALSE(w->bbOpenProject->isEnabled());
  Type(*w, QStringLiteral("x"));
  EXPECT_TRUE(w->bbOpenProject->isEnabled());
  w->listboxMapProject->lineEdit()->clear();
  EXPECT_FALSE(w->bbOpenProject->isEnabled());
}

// With ten projects stored, the typed one is the eleventh, so the limit of ten pushes out p0.
// Enter only files the path under the recent projects; opening it takes the Open button.
TEST_F(WizardTest, EnterOnAnExistingPathMakesItTheNewestRecentProject) {
  QStringList paths;
  for (int i = 0; i < 10; ++i) paths << Project(QStringLiteral("p%1").arg(i));
  WriteProjects(paths);
  const QString typed = Project(QStringLiteral("typed"));
  auto w = Show();
  Type(*w, typed);
  QTest::keyClick(w->listboxMapProject->lineEdit(), Qt::Key_Return);
  EXPECT_TRUE(w->isVisible());  // the file is not opened
  EXPECT_EQ(w->ResultCode, TfrmWizard::wrNone);
  EXPECT_TRUE(w->RecentProjectsChanged);
  EXPECT_EQ(ComboItems(*w).size(), 10);
  EXPECT_EQ(ComboItems(*w).first(), typed);
  EXPECT_EQ(w->listboxMapProject->currentIndex(), 0);
  EXPECT_EQ(w->listboxMapProject->currentText(), typed);
  const QStringList inFile = ProjectsInFile();
  EXPECT_EQ(inFile.size(), 10);
  // The two orders are opposite: the newest entry is first in the combo but last in the file.
  EXPECT_EQ(inFile.last(), typed);
  EXPECT_FALSE(inFile.contains(paths.first()));  // the oldest dropped out
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
}

// With a callback set, the wizard leaves the storing to it and then fills the combo from the ini
// file again. That is why the callback here writes the path itself: the combo could not show it
// otherwise.
TEST_F(WizardTest, EnterUsesTheMainWindowsRecentListWhenGiven) {
  const QString typed = Project(QStringLiteral("typed"));
  auto w = Show();
  QStringList added;
  w->OnAddRecentProject = [&](const QString& path) {
    added << path;
    ini_->WriteString(QStringLiteral("Projects"), QStringLiteral("0"), path);
  };
  Type(*w, typed);
  // Key_Enter is the key on the number pad, Key_Return in the other tests the main one. Both have
  // to work.
  QTest::keyClick(w->listboxMapProject->lineEdit(), Qt::Key_Enter);
  // Exactly one call, so a single press of the key does not add the path twice.
  EXPECT_EQ(added, QStringList{typed});
  EXPECT_EQ(ComboItems(*w), QStringList{typed});
}

TEST_F(WizardTest, EnterOnAMissingPathReportsIt) {
  const QString kept = Project(QStringLiteral("kept"));
  WriteProjects({kept});
  auto w = Show();
  Type(*w, projects_ + QStringLiteral("gone.vuv"));
  QTest::keyClick(w->listboxMapProject->lineEdit(), Qt::Key_Return);
  ASSERT_EQ(FakeUi::Instance().messages.size(), 1);
  EXPECT_EQ(FakeUi::Instance().messages[0].text, QStringLiteral("The file you have selected does not exist."));
  EXPECT_EQ(FakeUi::Instance().messages[0].type, TMsgDlgType::mtError);
  EXPECT_EQ(FakeUi::Instance().messages[0].buttons, TMsgDlgButtons(mbOK));
  // After the message the mistyped text is gone and the combo is back on the recent project. The
  // stored list stays as it was.
  EXPECT_EQ(w->listboxMapProject->currentText(), kept);
  EXPECT_EQ(ProjectsInFile(), QStringList{kept});
  EXPECT_TRUE(w->isVisible());
}

TEST_F(WizardTest, OpenOnAMissingPathReportsItOnThreeLines) {
  auto w = Show();
  // A "%s" in the path is shown as typed, never taken for a placeholder.
  const QString missing = projects_ + QStringLiteral("100%s done.vuv");
  Type(*w, missing);
  // The button reports a missing file with a text of its own, which names the path, unlike the
  // shorter one that Enter gives.
  w->bbOpenProject->click();
  ASSERT_EQ(FakeUi::Instance().messages.size(), 1);
  EXPECT_EQ(FakeUi::Instance().messages[0].text,
            QStringLiteral("Unable to find project file:\r\n") + missing +
                QStringLiteral("\r\nPlease input a valid file path."));
  EXPECT_EQ(FakeUi::Instance().messages[0].type, TMsgDlgType::mtError);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->ResultCode, TfrmWizard::wrNone);
  // The path is handed out only when the file was found, so a caller cannot pick up the rejected
  // text.
  EXPECT_TRUE(w->ProjectFile.isEmpty());
}

TEST_F(WizardTest, OpenOnAnExistingProject) {
  const QString project = Project(QStringLiteral("mine"));
  WriteProjects({project});
  auto w = Show();
  // Picking a list entry has to enable the button just as typing does.
  w->listboxMapProject->setCurrentIndex(0);
  EXPECT_TRUE(w->bbOpenProject->isEnabled());
  w->bbOpenProject->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->ResultCode, TfrmWizard::wrOpenProject);
  EXPECT_EQ(w->ProjectFile, project);
  // An opened project leaves the template empty, so the two outcomes stay apart for the caller.
  EXPECT_TRUE(w->TemplateFile.isEmpty());
}

TEST_F(WizardTest, BrowsePutsTheChosenFileIntoTheCombo) {
  const QString project = Project(QStringLiteral("browsed"));
  // Just one answer is queued. The first click uses it up, and the second click finds the queue
  // empty, which counts as a cancelled dialog.
  FakeUi::Instance().fileAnswers.enqueue(Chosen(project));
  auto w = Show();
  w->bbBrowseProject->click();
  ASSERT_EQ(FakeUi::Instance().fileRequests.size(), 1);
  EXPECT_EQ(FakeUi::Instance().fileRequests[0].kind, TFileDialogRequest::Open);
  EXPECT_EQ(FakeUi::Instance().fileRequests[0].filter, QStringLiteral("Olvanta Project (*.vuv)|*.vuv"));
  EXPECT_EQ(FakeUi::Instance().fileRequests[0].defaultExt, QStringLiteral("vuv"));
  EXPECT_EQ(w->listboxMapProject->currentText(), project);
  EXPECT_TRUE(w->bbOpenProject->isEnabled());
  // A cancelled dialog leaves the text alone.
  w->bbBrowseProject->click();
  EXPECT_EQ(w->listboxMapProject->currentText(), project);
}

TEST_F(WizardTest, ClosingButtonsGiveTheirCodes) {
  // Every action closes the wizard, so the loop below builds a new one for each case. Escape gives
  // the same code as Skip, while the close box leaves the code at wrNone.
  struct Case {
    const char* name;
    std::function<void(TfrmWizard&)> act;
    int code;
  };
  const std::vector<Case> cases = {
      {"Exit", [](TfrmWizard& w) { w.bbExit->click(); }, TfrmWizard::wrExit},
      {"Skip", [](TfrmWizard& w) { w.bbSkip->click(); }, TfrmWizard::wrSkip},
      {"Escape", [](TfrmWizard& w) { QTest::keyClick(&w, Qt::Key_Escape); }, TfrmWizard::wrSkip},
      {"close box", [](TfrmWizard& w) { w.close(); }, TfrmWizard::wrNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto w = Show();
    c.act(*w);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->ResultCode, c.code);
  }
}

TEST_F(WizardTest, ChoosingATemplateEndsWithResultZero) {
  // A work file is put in place first, so that the last check can show that choosing a template
  // removes it.
  const QString workFile = PutWorkFile();
  // Built by hand instead of with Show(), because exec() below does the showing and runs the
  // wizard as a modal dialog.
  auto w = std::make_unique<TfrmWizard>();
  w->IniFile = ini_.get();
  w->Catalogs = ProgramCatalogs();
  // Both handlers have to be registered before the dialog they wait for is opened, because exec()
  // returns only after the dialog has closed. The inner one is therefore set up before the click
  // on bbCreateProject, which opens the chooser.
  OnModal<TfrmWizard>([](TfrmWizard* wizard) {
    OnModal<TfrmSelMap>([wizard](TfrmSelMap* chooser) {
      // The wizard has to be out of sight while the chooser is open.
      EXPECT_FALSE(wizard->isVisible());
      QTest::mouseClick(chooser->ThumbImages[1], Qt::LeftButton);
      chooser->bbOk->click();
    });
    wizard->bbCreateProject->click();
  });
  w->exec();
  EXPECT_EQ(w->ResultCode, TfrmWizard::wrNewProject);
  EXPECT_EQ(w->TemplateFile, MapsDir + QStringLiteral("usa/map.xml"));
  // The chosen path is available in two places, and both have to agree.
  EXPECT_EQ(w->TemplateChoice.SelectedTemplate, w->TemplateFile);
  EXPECT_EQ(w->TemplateChoice.TemplateBgImage, MapsDir + QStringLiteral("usa/files/usa.png"));
  EXPECT_FALSE(QFileInfo::exists(workFile));
}

// Cancelling the chooser does not lead back to the wizard. exec() returns with the code of Skip,
// and both template paths stay empty.
TEST_F(WizardTest, CancelInTheChooserEndsLikeSkip) {
  auto w = std::make_unique<TfrmWizard>();
  w->IniFile = ini_.get();
  w->Catalogs = ProgramCatalogs();
  OnModal<TfrmWizard>([](TfrmWizard* wizard) {
    OnModal<TfrmSelMap>([](TfrmSelMap* chooser) { chooser->bbCancel->click(); });
    wizard->bbCreateProject->click();
  });
  w->exec();
  EXPECT_EQ(w->ResultCode, TfrmWizard::wrSkip);
  EXPECT_TRUE(w->TemplateFile.isEmpty());
  EXPECT_TRUE(w->TemplateChoice.SelectedTemplate.isEmpty());
}

TEST_F(WizardTest, ShapefileEntryCountsAsAChosenTemplate) {
  auto w = std::make_unique<TfrmWizard>();
  w->IniFile = ini_.get();
  w->Catalogs = ProgramCatalogs();
  OnModal<TfrmWizard>([](TfrmWizard* wizard) {
    // No thumbnail is clicked: the import button alone closes the chooser and selects the custom
    // map. CustomMapKind then tells the caller which kind of import was asked for.
    OnModal<TfrmSelMap>([](TfrmSelMap* chooser) { chooser->bbImportShapeFile->click(); });
    wizard->bbCreateProject->click();
  });
  w->exec();
  EXPECT_EQ(w->ResultCode, TfrmWizard::wrNewProject);
  EXPECT_EQ(w->TemplateFile, MapsDir + QStringLiteral("custom/map.xml"));
  EXPECT_EQ(w->TemplateChoice.CustomMapKind, QStringLiteral("Shapefile"));
}

}  // namespace
