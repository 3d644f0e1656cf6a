// New projects as the main window makes them: from the start wizard at
// start-up, from the template chooser, a second one after a first, and a
// template that does not load. With OLVANTA_SCREENSHOT_DIR set, the first
// test saves the window with its new world project as new-project.png there.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "core/base/ClearFolder.h"
#include "core/xml/XmlDocument.h"
#include "mainwindow/ProjectWindowTestSupport.h"
#include "mainwindow/uWizard.h"
#include "platform/ui/WidgetTextWriter.h"

using namespace project_window_test;

namespace {

// The ids of the project document's regions, in document order.
QStringList LandIds(const QString& projectXml) {
  TXmlDocument doc;
  QStringList ids;
  // A document that cannot be read gives the same empty list as one without regions, so the tests
  // below compare against known sizes such as 249 or look for a known id.
  if (!doc.Load(projectXml)) return ids;
  for (const pugi::xml_node land : doc.Root().children("land")) ids << QString::fromUtf8(land.attribute("id").value());
  return ids;
}

// Drives the start wizard: Create, then the template `id` in the chooser.
void CreateInWizard(const QString& id) {
  // The handlers must be in place before the commands that open their windows: the wizard's is
  // registered by this call, and the chooser's just before Create is clicked. Both capture the id
  // by value, because the wizard is triggered after this function has returned, when the caller's
  // temporary string is gone.
  OnModal<TfrmWizard>([id](TfrmWizard* wizard) {
    OnModal<TfrmSelMap>([id](TfrmSelMap* chooser) { ChooseTemplate(chooser, id); });
    wizard->bbCreateProject->click();
  });
}

// This test builds its own window instead of using the fixture, since start-up itself is under
// test: the wizard has to open from show() and find no project left from earlier.
TEST(NewProjectWindow, StartWizardMakesAWorldProjectInAnEmptyUserFolder) {
  testenv::UseShippedProgramFolder();
  ASSERT_TRUE(IsFolderEmpty(WorkProjectDir) || !QFileInfo::exists(WorkProjectDir));
  InstallWidgetTextWriter();
  // Declared before the window, so it is destroyed after it; the window holds a bare pointer to
  // this browser until the last line of the test.
  FakePreviewBrowser browser;
  auto w = std::make_unique<TfrmMain>();
  w->SetPreviewBrowser(&browser);
  w->setWindowState(Qt::WindowNoState);
  w->resize(1024, 736);
  // Registered before show(), because the wizard opens from a message that show() posts and the
  // test has no later point at which to step in.
  WhenShown<TfrmWizard>([](TfrmWizard* wizard) {
    OnModal<TfrmSelMap>([](TfrmSelMap* chooser) { ChooseTemplate(chooser, QStringLiteral("worldcountries")); });
    wizard->bbCreateProject->click();
  });
  w->show();  // posts the start message, which opens the wizard
  // Both conditions are needed. Having no modal widget is already true before the wizard opens,
  // and the flag by itself does not say that the wizard and the chooser have closed again.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->WizardShown && !QApplication::activeModalWidget(); }, 30000));
  QCoreApplication::processEvents();

  EXPECT_TRUE(w->WizardShown);
  EXPECT_EQ(w->ProjectXmlPath, WorkProjectXml());
  EXPECT_EQ(w->MapId, QStringLiteral("worldcountries"));
  EXPECT_EQ(w->lblCurAct->text(), QStringLiteral("worldcountries"));
  EXPECT_EQ(w->lblMapName->text(), QStringLiteral("World Countries"));
  EXPECT_EQ(w->lblTotal->text(), QStringLiteral("249"));
  ASSERT_EQ(w->ListBoxLand->count(), 249);
  EXPECT_EQ(w->ListBoxLand->currentRow(), 0);
  EXPECT_EQ(w->lblLandCurrent->text(), w->ListBoxLand->item(0)->text());
  EXPECT_EQ(LandIds(WorkProjectXml()).size(), 249);
  EXPECT_TRUE(TfrmMain::IsTabShown(w->tabLand));
  EXPECT_TRUE(mainwindow_test::OwnEnabled(w->pcEditor));
  EXPECT_TRUE(mainwindow_test::OwnEnabled(w->tbSave));
  EXPECT_TRUE(w->btnToolbarLayoutFull->isChecked());
  EXPECT_TRUE(w->btnLayoutFull->font().bold());
  EXPECT_EQ(w->edPublishWidth->text(), QStringLiteral("100%"));
  EXPECT_FALSE(w->Modified);
  EXPECT_FALSE(w->EditPending);
  EXPECT_TRUE(w->ProjectFileName.isEmpty());
  EXPECT_TRUE(QFileInfo(WorkDir + QStringLiteral("olvanta.htm")).isFile());
  EXPECT_EQ(browser.Url(), QUrl::fromLocalFile(WorkDir + QStringLiteral("olvanta.htm")));
  EXPECT_TRUE(FakeUi::Instance().MessageTexts().isEmpty()) << FakeUi::Instance().MessageTexts().join('|').toStdString();

  // The region page, as the user finds it after choosing Edit > Regions.
  w->miEditLand->trigger();
  QCoreApplication::processEvents();
  const QImage image = w->grab().toImage();
  // A grabbed pixmap is measured in device pixels, so at a ratio of 2 a window of 1024 x 736 gives
  // an image of 2048 x 1472.
  ASSERT_EQ(image.size(), w->size() * w->devicePixelRatio());
  EXPECT_EQ(w->pcEditor->currentWidget(), w->tabLand);
  EXPECT_TRUE(w->ListBoxLand->isVisible());
  const QString folder = qEnvironmentVariable("OLVANTA_SCREENSHOT_DIR");
  if (!folder.isEmpty()) {
    EXPECT_TRUE(image.save(folder + QStringLiteral("/new-project.png")));
  }
  w->SetPreviewBrowser(nullptr);
}

class NewProjectWindowTest : public ProjectWindowTest {};

// The chooser and the wizard both build the second project from nothing of
// the first: regions, placemarks, page data, files, project file name.
TEST_F(NewProjectWindowTest, ASecondNewProjectKeepsNothingOfTheFirst) {
  // One way to start the second project. Each start function first registers its dialog handler
  // and then triggers the command, so the loop can run both ways through the same checks.
  struct Path {
    const char* label;
    std::function<void()> start;
  };
  const std::vector<Path> paths = {
      {"New with the template chooser",
       [this] {
         OnModal<TfrmSelMap>([](TfrmSelMap* chooser) { ChooseTemplate(chooser, QStringLiteral("worldcountries")); });
         w_->tbNew->click();
       }},
      {"Create in the start wizard",
       [this] {
         CreateInWizard(QStringLiteral("worldcountries"));
         w_->miWizard->trigger();
       }},
  };
  // Numbers the saved files, first1 and then first2, so the recent list check in the second pass
  // cannot be met by the file from the first pass.
  int n = 0;
  for (const Path& path : paths) {
    SCOPED_TRACE(path.label);
    NewProject(QStringLiteral("usa"));
    ASSERT_EQ(w_->ListBoxLand->count(), 51);
    ASSERT_TRUE(LandIds(WorkProjectXml()).contains(QStringLiteral("US-CA")));
    // The typed words serve as a marker: the second project's document is searched for them, and
    // its title must be back to the plain default.
    w_->edHtmlTitle->setFocus();
    QTest::keyClicks(w_->edHtmlTitle, QStringLiteral(" of the first"));
    // A file that belongs to no template, so finding it gone shows that the project folder was
    // emptied and not just overwritten.
    ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + QStringLiteral("files/first.png"), "png"));
    const QString first = Project(QStringLiteral("first%1").arg(++n));
    // Saving comes before the layout and width edits: it gives the project a file name and a
    // recent list entry, while the later edits leave it modified, so that the save question is
    // asked.
    SaveAs(first);
    w_->btnLayoutLeft->click();  // the layout is the window's, not the project's
    w_->edPublishWidth->setText(QStringLiteral("640"));
    // Setting the text from code does not take the focus away from the box, so its exit handler is
    // called by hand to take over the 640.
    w_->edPublishWidthExit(w_->edPublishWidth);
    ASSERT_TRUE(w_->Modified);
    FakeUi::Instance().Reset();
    // Queued ahead of the command, which asks its question while it runs. No drops the edits, and
    // the new project goes ahead.
    FakeUi::Instance().answers.enqueue(mrNo);

    path.start();

    EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{QStringLiteral("Do you want to save changes?")});
    EXPECT_EQ(w_->MapId, QStringLiteral("worldcountries"));
    EXPECT_EQ(w_->ListBoxLand->count(), 249);
    EXPECT_TRUE(w_->ListBoxLand->findItems(QStringLiteral("California"), Qt::MatchExactly).isEmpty());
    const QStringList ids = LandIds(WorkProjectXml());
    EXPECT_EQ(ids.size(), 249);
    EXPECT_FALSE(ids.contains(QStringLiteral("US-CA")));
    const QByteArray document = testenv::ReadBytes(WorkProjectXml());
    EXPECT_FALSE(document.contains("<point")) << "the world template has no placemarks";
    EXPECT_FALSE(document.contains("of the first"));
    EXPECT_FALSE(QFileInfo::exists(WorkProjectDir + QStringLiteral("files/first.png")));
    EXPECT_EQ(w_->edHtmlTitle->text(), QStringLiteral("Interactive Map"));
    EXPECT_TRUE(w_->ProjectFileName.isEmpty());
    EXPECT_EQ(w_->LayoutName, QStringLiteral("Layout_Full"));
    EXPECT_TRUE(w_->btnToolbarLayoutFull->isChecked());
    EXPECT_EQ(w_->PublishWidth, QStringLiteral("100%"));
    EXPECT_FALSE(w_->Modified);
    // The new project has no file yet and so takes no place in the list; the first one stays on
    // top. On an empty list value(0) gives an empty string, which fails the comparison instead of
    // crashing.
    EXPECT_EQ(MenuPaths(w_->RecentMenuItems).value(0), first);
    FakeUi::Instance().Reset();
  }
}

TEST_F(NewProjectWindowTest, ATemplateThatDoesNotLoadLeavesNoProjectOpen) {
  struct Case {
    const char* label;
    QByteArray map;
    QString message;
  };
  // The first text breaks off with elements still open, so parsing fails. The second parses, but
  // its root is not that of a map file, which leads to the other message.
  const std::vector<Case> cases = {
      {"not well-formed", "<mapdata><info><id>broken</id>", QStringLiteral("Can't open xml file")},
      {"not a map file", "<zariroviz src=\"map.swf\"/>", QStringLiteral("This is not map file!")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case starts with a good project open, so the empty state checked below comes from the
    // failed load: the list has to drop from the template's regions to 0.
    NewProject(QStringLiteral("usa"));
    const QString broken = MapsDir + QStringLiteral("broken/map.xml");
    ASSERT_TRUE(testenv::WriteBytes(broken, c.map));
    FakeUi::Instance().Reset();
    browser_.navigations.clear();

    // The failure does not bring the earlier project back: its paths, files and regions are gone,
    // and the editor and Save are disabled.
    EXPECT_FALSE(w_->NewProjectFromTemplateFile(broken));

    EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{c.message});
    EXPECT_TRUE(w_->ProjectXmlPath.isEmpty());
    EXPECT_TRUE(w_->ProjectFileName.isEmpty());
    EXPECT_TRUE(IsFolderEmpty(WorkDir));
    EXPECT_EQ(w_->ListBoxLand->count(), 0);
    EXPECT_TRUE(w_->lblCurAct->text().isEmpty());
    EXPECT_FALSE(mainwindow_test::OwnEnabled(w_->pcEditor));
    EXPECT_FALSE(mainwindow_test::OwnEnabled(w_->tbSave));
    EXPECT_FALSE(w_->Modified);
    EXPECT_EQ(browser_.Url(), QUrl(QStringLiteral("about:blank")));
  }
}

// A custom-picture map: no regions, the map's own size, and the picture
// command of the chooser's custom entry runs; left without a picture, it
// starts New again.
TEST_F(NewProjectWindowTest, TheCustomTemplate) {
  w_->CustomMapKind = QStringLiteral("Custom");
  int chooserShown = 0;
  // No file answer is queued, so the picture dialog ends without a picture and New starts again.
  // Cancelling that second chooser ends the chain, and the counter shows that it came up once.
  WhenShown<TfrmSelMap>([&](TfrmSelMap* chooser) {
    ++chooserShown;
    chooser->bbCancel->click();
  });
  NewProject(QStringLiteral("custom"));
  ASSERT_EQ(FakeUi::Instance().fileRequests.size(), 1);
  EXPECT_EQ(FakeUi::Instance().fileRequests[0].initialDir, AppDir + QStringLiteral("Files/samples/"));
  EXPECT_EQ(chooserShown, 1);
  EXPECT_EQ(w_->MapId, QStringLiteral("custom"));
  EXPECT_EQ(w_->ListBoxLand->count(), 0);
  EXPECT_TRUE(w_->CustomMapImagePending);
  EXPECT_FALSE(TfrmMain::IsTabShown(w_->tabLand));
  EXPECT_TRUE(TfrmMain::IsTabShown(w_->tabCustomMapOptions));
  // Unlike the world template, which publishes at 100%, a custom map takes its own width and
  // height as the publish size.
  EXPECT_EQ(w_->PublishWidth, w_->MapWidth);
  EXPECT_EQ(w_->edPublishHeight->text(), w_->MapHeight);
  EXPECT_TRUE(LandIds(WorkProjectXml()).isEmpty());
  EXPECT_FALSE(w_->Modified);
}

}  // namespace
