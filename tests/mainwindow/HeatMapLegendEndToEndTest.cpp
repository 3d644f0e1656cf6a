// End to end on a world-template project: the region table exported, edited
// in its file (saved with LF line ends, as spreadsheets on Linux save it),
// imported and applied; heat values imported from a file with discrete
// ranges coloured by a generated gradient; two categories named and the
// legend switched on; then Close asks to save, and the reopened project
// holds all of it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

#include "core/base/uLibrary.h"
#include "core/document/TLandData.h"
#include "core/editing/CategoryLegendFile.h"
#include "core/editing/RegionPanel.h"
#include "core/grid/GridDataText.h"
#include "core/heatmap/HeatMapCommand.h"
#include "core/xml/XmlDocument.h"
#include "import/GridRowModel.h"
#include "import/uHeatMap.h"
#include "import/uHeatMapDiscrete.h"
#include "import/uHeatMapDiscreteInput.h"
#include "mainwindow/ProjectWindowTestSupport.h"
#include "mainwindow/uLandEdit.h"
#include "mainwindow/uMapCategory.h"
#include "platform/ui/ColorPickerButton.h"
#include "support/Utf16File.h"

using namespace project_window_test;
using modalscript::WhenModal;

namespace {

const char* const kSaveQuestion = "Do you want to save changes?";

// The exported region table with three regions changed, saved with LF only.
QByteArray EditedRegionFile(const QByteArray& exported) {
  QString text;
  EXPECT_TRUE(DecodeGridFile(exported, text));
  QStringList lines = text.split(QStringLiteral("\r\n"));
  const QMap<QString, QStringList> changes = {
      {"FR", {"La France <b>!</b>", "#112233", "#445566"}},
      {"DE", {"Deutschland ]]> & Co", "#aabbcc", "#DDEEFF"}},
      {"BR", {"Brasil – São Paulo", "#010203", "#040506"}},
  };
  for (QString& line : lines) {
    QStringList cells = line.split(QLatin1Char('\t'));
    const auto change = changes.constFind(cells.value(0));
    if (change == changes.constEnd()) continue;
    cells[2] = change->at(0);
    cells[3] = change->at(1);
    cells[4] = change->at(2);
    line = cells.join(QLatin1Char('\t'));
  }
  return Utf16File(lines.join(QLatin1Char('\n')));
}

class HeatMapLegendEndToEnd : public ProjectWindowTest {};

TEST_F(HeatMapLegendEndToEnd, TableHeatMapAndLegendSurviveSaveAndReopen) {
  // What an earlier project left in the records is gone in a new one.
  w_->MapCategory.On = true;
  w_->MapCategory.Items[0].Name = QStringLiteral("stale");
  w_->sbCategoryLegendOn->setChecked(true);
  w_->HeatMap.StartColor = QStringLiteral("123456");
  NewProject(QStringLiteral("worldcountries"));
  EXPECT_EQ(w_->MapCategory, TMapCategory());
  EXPECT_TRUE(w_->sbCategoryLegendOff->isChecked());
  EXPECT_EQ(w_->HeatMap, THeatMapSetting());
  EXPECT_TRUE(w_->sbHeatMapOff->isChecked());
  const QString folder = testenv::MakeDir(QStringLiteral("e2e")) + QLatin1Char('/');
  const QString project = Project(QStringLiteral("world"));
  const int regions = w_->ListBoxLand->count();
  ASSERT_GT(regions, 200);

  // 1. Region table: export, edit the file, import, Apply.
  WhenModal<TfrmLandEdit>([&](TfrmLandEdit& d) {
    QApplication::processEvents();
    FakeUi::Instance().fileAnswers.enqueue(Chosen(folder + QStringLiteral("LandData.txt")));
    d.bbExport->click();
    const QByteArray edited = EditedRegionFile(testenv::ReadBytes(folder + QStringLiteral("LandData.txt")));
    ASSERT_FALSE(edited.contains(QByteArray("\r\0", 2)));
    ASSERT_TRUE(testenv::WriteBytes(folder + QStringLiteral("LandEdited.txt"), edited));
    FakeUi::Instance().fileAnswers.enqueue(Chosen(folder + QStringLiteral("LandEdited.txt")));
    d.bbImport->click();
    d.bbOK->click();
  });
  w_->bbLandEdit->click();
  const QString taken = QStringLiteral("The data is updated successfully!\r\n%1 rows were taken from %1 data lines.")
                            .arg(regions);
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), (QStringList{"Export successfully to " + folder + "LandData.txt", taken}));
  EXPECT_TRUE(w_->Modified);

  // 2. Heat map: values from a file, discrete ranges with a generated gradient, Apply.
  FakeUi::Instance().Reset();
  WhenModal<TfrmHeatMap>([&](TfrmHeatMap& d) {
    QList<THeatMapRow> rows = d.RegionRows();
    for (qsizetype i = 0; i < rows.size(); ++i) rows[i].Value = QString::number(i % 150);
    ASSERT_TRUE(testenv::WriteBytes(folder + QStringLiteral("HeatData.txt"), GridFileBytes(HeatMapGridRows(rows))));
    FakeUi::Instance().fileAnswers.enqueue(Chosen(folder + QStringLiteral("HeatData.txt")));
    d.bbImport->click();
    d.rbDiscreteType->click();
    WhenModal<TfrmHeatMapDiscrete>([](TfrmHeatMapDiscrete& discrete) {
      WhenModal<TfrmHeatMapDiscreteInput>([](TfrmHeatMapDiscreteInput& input) {
        input.edNewValue->setText(QStringLiteral("100, 50, 0"));
        input.bbOK->click();
      });
      discrete.bbAdd->click();
      FakeUi::Instance().colorAnswers.enqueue(QColor(0, 0, 0));
      discrete.cpbStartColor->click();
      FakeUi::Instance().colorAnswers.enqueue(QColor(0xFF, 0, 0));
      discrete.cpbEndColor->click();
      discrete.bbGenerate->click();
      discrete.bbOk->click();
    });
    d.bbDiscreteTypeSetting->click();
    d.bbOK->click();
  });
  w_->tbHeatMap->click();
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{taken});
  EXPECT_TRUE(w_->sbHeatMapOn->isChecked());  // imported data turns the heat map on

  // Saved here, so that only the legend's changes make Close ask.
  FakeUi::Instance().fileAnswers.enqueue(Chosen(project));
  w_->tbSave->click();
  ASSERT_FALSE(w_->Modified);

  // 3. Category legend: two categories named, then switched on.
  WhenModal<TfrmMapCategory>([](TfrmMapCategory& d) {
    d.SG->item(0, TfrmMapCategory::ColName)->setText(QStringLiteral("Capitals"));
    d.SG->item(1, TfrmMapCategory::ColName)->setText(QStringLiteral("Harbours & ports"));
    d.bbOK->click();
  });
  w_->tbCategoryLegend->click();
  w_->sbCategoryLegendOn->click();
  EXPECT_TRUE(w_->Modified);

  // 4. Close asks; Yes saves into the project file.
  FakeUi::Instance().Reset();
  FakeUi::Instance().answers.enqueue(mrYes);
  w_->miClose->trigger();
  ASSERT_FALSE(FakeUi::Instance().messages.isEmpty());
  EXPECT_EQ(FakeUi::Instance().messages[0].text, kSaveQuestion);
  ASSERT_TRUE(w_->ProjectXmlPath.isEmpty());

  // 5. Reopened, everything is there.
  Open(project);
  ASSERT_EQ(w_->ProjectXmlPath, WorkProjectXml());
  EXPECT_EQ(w_->ListBoxLand->count(), regions);
  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(WorkProjectXml()));
  const TLandData france = ReadLand(FindLand(doc.Root(), "FR"));
  EXPECT_EQ(france.Name, "La France <b>!</b>");
  EXPECT_EQ(france.Color, "112233");
  EXPECT_EQ(france.ColorOver, "445566");
  const TLandData germany = ReadLand(FindLand(doc.Root(), "DE"));
  EXPECT_EQ(germany.Name, "Deutschland ]]> & Co");
  EXPECT_EQ(germany.Color, "aabbcc");
  EXPECT_EQ(ReadLand(FindLand(doc.Root(), "BR")).Name, "Brasil – São Paulo");

  const THeatMapSetting expected{true, "CCCCCC", "990000", "FF0000", "0,50,100", "000000,550000,AA0000,FF0000",
                                 "discrete"};
  EXPECT_EQ(w_->HeatMap, expected);
  EXPECT_TRUE(w_->sbHeatMapOn->isChecked());
  QHash<QString, QString> values;
  TXmlDocument valuesDoc;
  ASSERT_EQ(ReadLandDataSets(WorkProjectXml(), valuesDoc, values), TDocStatus::Ok);
  EXPECT_EQ(values.value(w_->LandInfoAt(0)->Id), "0");
  EXPECT_EQ(values.value(w_->LandInfoAt(151)->Id), "1");

  EXPECT_TRUE(w_->MapCategory.On);
  EXPECT_TRUE(w_->sbCategoryLegendOn->isChecked());
  EXPECT_EQ(w_->MapCategory.Items[0].Name, "Capitals");
  EXPECT_EQ(w_->MapCategory.Items[1].Name, "Harbours & ports");
  EXPECT_FALSE(w_->Modified);
}

}  // namespace
