#pragma once
// A shown main window with the shipped program folder and a recording preview
// browser, for the tests of the project commands (new, open, save, close),
// the preview page and the page layout.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QTimer>

#include <map>
#include <memory>

#include "core/base/IniFile.h"
#include "core/base/uGlobal.h"
#include "core/document/OverlayStore.h"
#include "mainwindow/MainWindowTestSupport.h"
#include "mainwindow/uSelMap.h"
#include "support/FakePreviewBrowser.h"
#include "support/FakeUi.h"
#include "support/ModalScript.h"
#include "support/PendingSteps.h"
#include "support/TestEnv.h"

namespace project_window_test {

inline TFileDialogResult CancelledDialog() { return {}; }

// The paths of the visible items of a recent menu, top to bottom.
inline QStringList MenuPaths(const std::array<QAction*, 11>& items) {
  QStringList paths;
  for (std::size_t i = 1; i < items.size(); ++i)
    if (items[i]->isVisible()) paths << items[i]->data().toString();
  return paths;
}

// The "Projects" section, oldest first.
inline QStringList ProjectsInSettings() {
  QStringList paths;
  for (const QString& line : TIniFile(IniFileName).ReadSectionValues(QStringLiteral("Projects")))
    paths << line.section(QLatin1Char('='), 1);
  return paths;
}

inline QString WorkProjectXml() { return WorkProjectDir + QStringLiteral("project.xml"); }

// Every placemark of the work document, by id.
inline std::map<QString, TOverlayPoint> StoredPlacemarks() {
  std::map<QString, TOverlayPoint> points;
  TXmlDocument doc;
  EXPECT_TRUE(doc.Load(WorkProjectXml()));
  for (const TOverlayListEntry& entry : OverlayList(doc, TOverlayKind::Point)) {
    TOverlayPoint rec;
    EXPECT_TRUE(OverlayLoad(doc, entry.Id, rec));
    points[entry.Id] = rec;
  }
  return points;
}

using modalscript::OnModal;

// Runs `act` on the modal dialog of type T as soon as one is up, however
// late that is (the start wizard opens from a posted message). A step that
// is not `required` may stay unused when its test ends.
template <typename T>
void WhenShown(std::function<void(T*)> act, bool required = true) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, act, live = pendingsteps::Track(required)] {
    auto* dialog = *live ? qobject_cast<T*>(QApplication::activeModalWidget()) : nullptr;
    if (*live && !dialog) return;
    timer->stop();
    timer->deleteLater();
    if (!*live) return;  // its test has ended
    *live = false;
    act(dialog);
  });
  timer->start();
}

// Picks the template `id` on the chooser's thumbnail page and presses OK.
inline void ChooseTemplate(TfrmSelMap* chooser, const QString& id) {
  const QString wanted = QLatin1Char('/') + id + QStringLiteral("/map.xml");
  for (int i = 0; i < chooser->ListBox2->count() && i < int(chooser->ThumbImages.size()); ++i) {
    if (chooser->ListBox2->item(i)->text().endsWith(wanted)) {
      chooser->ThumbClick(chooser->ThumbImages[std::size_t(i)]);
      chooser->bbOk->click();
      return;
    }
  }
  ADD_FAILURE() << "no thumbnail for " << id.toStdString();
  chooser->bbCancel->click();
}

class ProjectWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    projects_ = testenv::MakeDir(QStringLiteral("projects")) + QLatin1Char('/');
    w_ = mainwindow_test::ShowMainWindow();
    w_->SetPreviewBrowser(&browser_);
    FakeUi::Instance().Reset();
  }

  void TearDown() override {
    if (w_) w_->SetPreviewBrowser(nullptr);
    w_.reset();
    testenv::ClearUserData();
  }

  // A new project from a shipped template, as the commands build it.
  void NewProject(const QString& id) {
    ASSERT_TRUE(w_->NewProjectFromTemplateFile(MapsDir + id + QStringLiteral("/map.xml")));
  }

  // A new custom-picture project, `picture` chosen in the picture dialog
  // that the new project opens.
  void NewCustomProject(const QString& picture) {
    w_->CustomMapKind = QStringLiteral("Custom");
    FakeUi::Instance().fileAnswers.enqueue(Chosen(picture));
    NewProject(QStringLiteral("custom"));
  }

  QString Project(const QString& name) const { return projects_ + name + QStringLiteral(".vuv"); }

  // Saves through Save As into `path`.
  void SaveAs(const QString& path) {
    FakeUi::Instance().fileAnswers.enqueue(Chosen(path));
    w_->miSaveAs->trigger();
  }

  // Opens `path` through File > Open.
  void Open(const QString& path) {
    FakeUi::Instance().fileAnswers.enqueue(Chosen(path));
    w_->miOpen->trigger();
  }

  QUrl PreviewUrl() const { return QUrl::fromLocalFile(WorkDir + QStringLiteral("olvanta.htm")); }

  FakePreviewBrowser browser_;
  std::unique_ptr<TfrmMain> w_;
  QString projects_;
};

}  // namespace project_window_test
