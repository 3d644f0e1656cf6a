// The time zones of zone1970.tab as placemarks, from a data file to the
// project file and back: a script writes them as a UTF-16LE placemark file,
// the placemark import of a world-template project reads it through the
// data-file chooser and adds them; the project is saved, closed and opened
// again, and every zone stands where the world template puts its latitude
// and longitude. The same file with LF line ends imports identically.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

#include <map>

#include "core/document/OverlayStore.h"
#include "core/grid/GridDataText.h"
#include "core/overlays/CoordText.h"
#include "core/overlays/MapConversions.h"
#include "import/uImportDataFile.h"
#include "import/uImportPointLongLat.h"
#include "mainwindow/ProjectWindowTestSupport.h"
#include "support/TestEnv.h"

using namespace project_window_test;

namespace {

const QString kZoneTable = QStringLiteral("/usr/share/zoneinfo/zone1970.tab");

// The data file the script writes; false when it could not run.
bool WriteZoneFile(const QString& path, bool lf) {
  QStringList args{testenv::SourceDir() + QStringLiteral("/tests/import/zone_placemarks.py"), kZoneTable, path};
  if (lf) args << QStringLiteral("--lf");
  return QProcess::execute(QStringLiteral("/usr/bin/python3"), args) == 0;
}

// Every placemark of the work document by name.
std::map<QString, TOverlayPoint> PlacemarksByName() {
  std::map<QString, TOverlayPoint> points;
  for (const auto& [id, point] : StoredPlacemarks()) points[point.Name] = point;
  return points;
}

class ZoneImportEndToEndTest : public ProjectWindowTest {
 protected:
  // Imports `file` through the Import menu's placemark command.
  void ImportThroughTheMenu(const QString& file) {
    bool added = false;
    OnModal<TfrmImportPointLongLat>([&](TfrmImportPointLongLat* dialog) {
      modalscript::WhenModal<TfrmImportDataFile>([file](TfrmImportDataFile& chooser) {
        chooser.edImportDataFile->setText(file);
        chooser.bbOk->click();
      });
      dialog->bbImport->click();
      dialog->bbOK->click();
      added = dialog->result() == QDialog::Accepted;
      if (!added) dialog->reject();
    });
    w_->miPlacemarkImport->trigger();
    EXPECT_TRUE(added) << FakeUi::Instance().MessageTexts().join(" | ").toStdString();
  }
};

TEST_F(ZoneImportEndToEndTest, TheZonesOfZone1970BecomePlacemarksThatSurviveSaveAndOpen) {
  const QString dir = testenv::MakeDir(QStringLiteral("zones")) + QLatin1Char('/');
  const QString crlf = dir + QStringLiteral("zones_point.txt");
  const QString lf = dir + QStringLiteral("zones_lf_point.txt");
  ASSERT_TRUE(WriteZoneFile(crlf, false));
  ASSERT_TRUE(WriteZoneFile(lf, true));
  QString text;
  ASSERT_TRUE(DecodeGridFile(testenv::ReadBytes(crlf), text));
  ASSERT_TRUE(text.contains(QStringLiteral("\r\n")));
  QStringList lines = GridFileLines(text);
  ASSERT_EQ(lines.size(), 313);
  lines.removeFirst();

  NewProject(QStringLiteral("worldcountries"));
  ImportThroughTheMenu(crlf);
  EXPECT_TRUE(w_->Modified);
  EXPECT_EQ(w_->PlaceMarkDataFiles.DataFile[0], crlf);
  const std::map<QString, TOverlayPoint> imported = PlacemarksByName();
  ASSERT_EQ(imported.size(), 312u);

  // Each zone at the world template's position of its latitude and longitude.
  for (const QString& line : lines) {
    const QStringList cells = GridCells(line);
    const auto found = imported.find(cells.at(0));
    ASSERT_NE(found, imported.end()) << cells.at(0).toStdString();
    const double lat = cells.at(1).toDouble();
    const double lon = cells.at(2).toDouble();
    EXPECT_EQ(found->second.X, CoordText(double(*LongitudeToMapX(*w_, lon)))) << cells.at(0).toStdString();
    EXPECT_EQ(found->second.Y, CoordText(double(*LatitudeToMapY(*w_, lat)))) << cells.at(0).toStdString();
    EXPECT_EQ(found->second.PointType, QStringLiteral("icons/standard/dot_red.swf"));
  }
  const TOverlayPoint& london = imported.at(QStringLiteral("Europe/London"));
  // +513030-0000731: 51.508333 and -0.125278 degrees.
  EXPECT_EQ(london.X, QStringLiteral("399.72"));
  EXPECT_EQ(london.Y, QStringLiteral("71.34"));

  const QString file = Project(QStringLiteral("zones"));
  SaveAs(file);
  w_->miClose->trigger();
  ASSERT_TRUE(w_->ProjectXmlPath.isEmpty());
  Open(file);
  ASSERT_FALSE(w_->ProjectXmlPath.isEmpty());
  EXPECT_EQ(PlacemarksByName(), imported);

  // The file with LF line ends gives the same placemarks in a new project.
  w_->miClose->trigger();
  NewProject(QStringLiteral("worldcountries"));
  ImportThroughTheMenu(lf);
  EXPECT_EQ(PlacemarksByName(), imported);
}

}  // namespace
