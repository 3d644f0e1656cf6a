// Update Map in Project as the user meets it: the result window for a
// template project, a template that is gone and a custom map; the preview
// let go of and shown again; the project marked modified. With
// OLVANTA_SCREENSHOT_DIR set, the result window is saved as map-update.png.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/base/uGlobal.h"
#include "mainwindow/ProjectWindowTestSupport.h"
#include "mainwindow/uUpdateMapProject.h"

using namespace project_window_test;

namespace {

struct TShown {
  QString mapStatus;
  QString mapResult;
  QString moduleStatus;
  QString moduleResult;
};

QString VisibleStatus(std::initializer_list<QLabel*> labels) {
  QStringList shown;
  for (QLabel* label : labels)
    if (!label->isHidden()) shown << label->text();
  return shown.join(QLatin1Char('|'));
}

class MapUpdateWindowTest : public ProjectWindowTest {
 protected:
  // Runs the command and reads what its result window shows.
  TShown RunUpdate(const char* screenshot = nullptr) {
    TShown shown;
    OnModal<TfrmUpdateMapProject>([&](TfrmUpdateMapProject* d) {
      shown.mapStatus = VisibleStatus({d->lbMapStatusSuccess, d->lbMapStatusFail, d->lbMapStatusNA});
      shown.mapResult = d->mmoMapResult->toPlainText();
      shown.moduleStatus = VisibleStatus({d->lbModuleStatusSuccess, d->lbModuleStatusFail});
      shown.moduleResult = d->mmoModuleResult->toPlainText();
      // The shown status stands after "Status:", not over the heading.
      for (QLabel* label : {d->lbMapStatusSuccess, d->lbMapStatusFail, d->lbMapStatusNA, d->lbModuleStatusSuccess,
                            d->lbModuleStatusFail})
        if (!label->isHidden()) {
          EXPECT_GT(label->x(), 20) << label->objectName().toStdString();
        }
      const QString folder = qEnvironmentVariable("OLVANTA_SCREENSHOT_DIR");
      if (screenshot && !folder.isEmpty()) {
        EXPECT_TRUE(d->grab().toImage().save(folder + QLatin1Char('/') + QLatin1String(screenshot)));
      }
      d->bbClose->click();
    });
    browser_.navigations.clear();
    w_->miFileUpdateMap->trigger();
    return shown;
  }
};

}  // namespace

TEST_F(MapUpdateWindowTest, ATemplateProjectIsUpdatedAndModified) {
  NewProject(QStringLiteral("usa"));
  ASSERT_FALSE(w_->Modified);
  // A newer map movie, written as the player reads it.
  const QByteArray newer =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 8 4\">\n<path data-land=\"US-TX\" d=\"M0 0h4v4z\"/>\n</svg>\n";
  ASSERT_TRUE(testenv::WriteBytes(MapsDir + QStringLiteral("usa/map.swf"), newer));
  const TShown shown = RunUpdate("map-update.png");
  EXPECT_EQ(shown.mapStatus, QStringLiteral("Success"));
  EXPECT_EQ(shown.mapResult, QStringLiteral("Map template (id: usa) had updated successfully."));
  EXPECT_EQ(shown.moduleStatus, QStringLiteral("Success"));
  EXPECT_EQ(shown.moduleResult, QStringLiteral("Map module had updated successfully."));
  EXPECT_EQ(testenv::ReadBytes(WorkProjectDir + QStringLiteral("map.swf")), newer);
  EXPECT_TRUE(w_->Modified);
  // The browser let go of the files first and showed the preview again after.
  ASSERT_EQ(browser_.navigations.size(), 2);
  EXPECT_EQ(browser_.navigations[0], QUrl(QStringLiteral("about:blank")));
  EXPECT_EQ(browser_.navigations[1], PreviewUrl());
}

TEST_F(MapUpdateWindowTest, ATemplateThatIsGoneAndACustomMap) {
  NewProject(QStringLiteral("usa"));
  ASSERT_TRUE(QDir(MapsDir + QStringLiteral("usa")).removeRecursively());
  TShown shown = RunUpdate();
  EXPECT_EQ(shown.mapStatus, QStringLiteral("Fail"));
  EXPECT_EQ(shown.mapResult, QStringLiteral("Map template (id: usa) is not installed, so the map was not updated."));
  EXPECT_EQ(shown.moduleStatus, QStringLiteral("Success"));
  EXPECT_TRUE(w_->Modified) << "the module and the player were updated";

  NewCustomProject(SamplesDir + QStringLiteral("floorplan_sample.png"));
  ASSERT_EQ(w_->MapId, QStringLiteral("custom"));
  ASSERT_TRUE(QFile::remove(ModulesDir + QStringLiteral("standard.swf")));
  w_->Modified = false;
  shown = RunUpdate();
  EXPECT_EQ(shown.mapStatus, QStringLiteral("Not Applicable"));
  EXPECT_EQ(shown.mapResult, QStringLiteral("This feature is not available for custom map project."));
  EXPECT_EQ(shown.moduleStatus, QStringLiteral("Fail"));
  EXPECT_EQ(shown.moduleResult, QStringLiteral("Fail to update the map module."));
  EXPECT_TRUE(w_->Modified) << "the map player was updated";
}
