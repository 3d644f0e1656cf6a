#include <gtest/gtest.h>

#include <QFile>

#include "core/import/IconCell.h"
#include "core/import/ImportCheck.h"
#include "support/QtPrinters.h"
#include "core/import/ImportTestSupport.h"

namespace {

using namespace importfixture;

struct TCase {
  const char* what;
  TImportKind kind;
  std::map<int, QString> cells;  // changes to the kind's good row
  int code;
  int column;
  bool overInfoBox = false;
  bool clickInfoBox = false;
};

class ImportCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { project = MakeProject(QStringLiteral("check")); }

  TGridFault Check(const TCase& c, TTextGrid* out = nullptr) {
    QStringList row = Good(c.kind);
    for (const auto& [column, text] : c.cells) row[column] = text;
    TTextGrid grid = Grid(c.kind, {row});
    const TGridFault fault =
        ValidateGrid(grid, ImportKindInfo(c.kind), {project, c.overInfoBox, c.clickInfoBox});
    if (out) *out = grid;
    return fault;
  }
  QString project;
};

TEST_F(ImportCheckTest, EachKindsTestsGiveTheirCodeAtTheFailingColumn) {
  using K = TImportKind;
  using namespace placemarkcol;
  const TCase cases[] = {
      // Placemarks.
      {"latitude 90, longitude -180", K::Placemark, {{Latitude, "90"}, {Longitude, "-180"}}, 0, 0},
      {"latitude 90.01", K::Placemark, {{Latitude, "90.01"}}, 2, Latitude},
      {"a comma", K::Placemark, {{Latitude, "45,5"}}, 1, Latitude},
      {"longitude 180.5", K::Placemark, {{Longitude, "180.5"}}, 2, Longitude},
      {"no latitude", K::Placemark, {{Latitude, ""}}, 1, Latitude},
      {"nan", K::Placemark, {{Longitude, "nan"}}, 1, Longitude},
      {"icon with backslashes", K::Placemark, {{Icon, "icons\\standard\\dot_red.swf"}}, 0, 0},
      {"icon with blanks", K::Placemark, {{Icon, " icons/standard/pin.png "}}, 0, 0},
      {"missing icon", K::Placemark, {{Icon, "icons/standard/none.swf"}}, 3, Icon},
      {"icon folder", K::Placemark, {{Icon, "icons/standard"}}, 3, Icon},
      {"icon outside by ..", K::Placemark, {{Icon, "../../x"}}, 3, Icon},
      {"icon back out of icons", K::Placemark, {{Icon, "icons/../project.xml"}}, 3, Icon},
      {"project file", K::Placemark, {{Icon, "project.xml"}}, 3, Icon},
      {"absolute icon", K::Placemark, {{Icon, "/etc/passwd"}}, 3, Icon},
      {"empty icon", K::Placemark, {{Icon, ""}}, 3, Icon},
      {"anchor 12 with a style tooltip", K::Placemark, {{OverAnchor, "12"}}, 0, 0},
      {"anchor 12 with an info box", K::Placemark, {{OverAnchor, "12"}}, 4, OverAnchor, true},
      {"anchor 9 with an info box", K::Placemark, {{OverAnchor, " 9 "}}, 0, 0, true},
      {"click anchor", K::Placemark, {{ClickAnchor, "x"}}, 4, ClickAnchor, false, true},
      {"size abc", K::Placemark, {{Scale, "abc"}}, 5, Scale},
      {"size -50", K::Placemark, {{Scale, "-50"}}, 0, 0},
      {"angle 1.5", K::Placemark, {{Angle, "1.5"}}, 5, Angle},
      {"category 21", K::Placemark, {{Category, "21"}}, 6, Category},
      {"icon before anchor", K::Placemark, {{Icon, ""}, {OverAnchor, "x"}}, 3, Icon, true},
      // Lines.
      {"only a name", K::Line, {{1, ""}, {2, ""}, {3, ""}, {4, ""}}, 1, 1},
      {"style 3 with blanks", K::Line, {{5, " 3 "}}, 0, 0},
      {"style 0", K::Line, {{5, "0"}}, 3, 5},
      {"style 6", K::Line, {{5, "6"}}, 3, 5},
      {"style 03", K::Line, {{5, "03"}}, 3, 5},
      {"colour without #", K::Line, {{6, "00FF00"}}, 4, 6},
      {"short colour", K::Line, {{6, "#0f0"}}, 4, 6},
      {"thickness 7", K::Line, {{7, "7"}}, 5, 7},
      {"opacity 101", K::Line, {{8, "101"}}, 6, 8},
      {"opacity -1", K::Line, {{8, "-1"}}, 6, 8},
      {"opacity 050", K::Line, {{8, "050"}}, 0, 0},
      {"start symbol 5", K::Line, {{9, "5"}}, 7, 9},
      {"end symbol 0", K::Line, {{10, "0"}}, 7, 10},
      {"symbol position 100", K::Line, {{14, "100"}}, 8, 14},
      {"end symbol position x", K::Line, {{15, "x"}}, 8, 15},
      {"category 07", K::Line, {{16, "07"}}, 9, 16},
      {"end latitude -90.5", K::Line, {{3, "-90.5"}}, 2, 3},
      // Curves.
      {"curvature latitude 90.5", K::Curve, {{5, "90.5"}}, 2, 5},
      {"extreme positions", K::Curve, {{1, "90"}, {3, "-90"}, {2, "180"}, {4, "-180"}}, 0, 0},
      {"curve comma", K::Curve, {{6, "45,12"}}, 1, 6},
      {"thickness 03", K::Curve, {{8, "03"}}, 4, 8},
      {"thickness 3.0", K::Curve, {{8, "3.0"}}, 4, 8},
      {"thickness 3 with blanks", K::Curve, {{8, " 3 "}}, 0, 0},
      {"curve opacity text", K::Curve, {{9, "half"}}, 5, 9},
      {"colour ffcc00", K::Curve, {{7, "ffcc00"}}, 3, 7},
      {"colour #GGGGGG", K::Curve, {{7, "#GGGGGG"}}, 3, 7},
      {"curve symbol 5", K::Curve, {{11, "5"}}, 6, 11},
      {"curve position 100", K::Curve, {{16, "100"}}, 7, 16},
      {"curve category 21", K::Curve, {{17, "21"}}, 8, 17},
      // Text labels.
      {"width -5", K::TextLabel, {{7, "-5"}}, 0, 0},
      {"width 99999", K::TextLabel, {{7, "99999"}}, 0, 0},
      {"width 12.5", K::TextLabel, {{7, "12.5"}}, 5, 7},
      {"empty width", K::TextLabel, {{7, ""}}, 5, 7},
      {"label opacity 101", K::TextLabel, {{6, "101"}}, 4, 6},
      {"empty colour without background", K::TextLabel, {{4, "0"}, {5, ""}}, 3, 5},
      {"label category 07", K::TextLabel, {{9, "07"}}, 6, 9},
      {"switches take anything", K::TextLabel, {{4, "yes"}, {8, "2"}}, 0, 0},
  };
  for (const TCase& c : cases) {
    const TGridFault fault = Check(c);
    EXPECT_EQ(fault, (TGridFault{c.code, c.code ? 1 : 0, c.column})) << c.what;
  }
}

TEST_F(ImportCheckTest, BlankRowsAreSkippedAndTheFirstFailingRowIsNamed) {
  for (TImportKind kind : {TImportKind::Placemark, TImportKind::Line, TImportKind::Curve, TImportKind::TextLabel}) {
    const TImportKindInfo& info = ImportKindInfo(kind);
    QStringList blank = Row(kind, {{0, "  "}, {3, "\t"}});
    QStringList bad = Good(kind);
    bad[1] = QStringLiteral("x");
    TTextGrid grid = Grid(kind, {Good(kind), blank, bad, bad});
    EXPECT_EQ(ValidateGrid(grid, info, {project}), (TGridFault{1, 3, 1})) << info.Caption.toStdString();
    TTextGrid blanks = Grid(kind, {blank, blank});
    EXPECT_EQ(ValidateGrid(blanks, info, {project}), TGridFault{}) << info.Caption.toStdString();
  }
}

TEST_F(ImportCheckTest, IconsThatDoNotTurnGetSize100AndAngle0) {
  using namespace placemarkcol;
  TTextGrid grid{QStringList()};
  const TCase png{"", TImportKind::Placemark, {{Icon, "icons/standard/pin.png"}, {Scale, "200"}, {Angle, "45"}}, 0, 0};
  ASSERT_EQ(Check(png, &grid), TGridFault{});
  EXPECT_EQ(grid.Cell(1, Scale), QStringLiteral("100"));
  EXPECT_EQ(grid.Cell(1, Angle), QStringLiteral("0"));
  const TCase swf{"", TImportKind::Placemark, {{Scale, "200"}, {Angle, "45"}}, 0, 0};
  ASSERT_EQ(Check(swf, &grid), TGridFault{});
  EXPECT_EQ(grid.Cell(1, Scale), QStringLiteral("200"));
  // The size and angle are fixed before they are tested: "abc" with a picture icon passes.
  const TCase pngText{"", TImportKind::Placemark, {{Icon, "icons/standard/pin.png"}, {Scale, "abc"}}, 0, 0};
  EXPECT_EQ(Check(pngText, &grid), TGridFault{});
}

TEST_F(ImportCheckTest, IconsReachedThroughLinksMustStayInsideTheIcons) {
  using namespace placemarkcol;
  const QString outside = testenv::MakeDir(QStringLiteral("outside")) + QStringLiteral("/secret.swf");
  testenv::WriteBytes(outside, "secret");
  ASSERT_TRUE(QFile::link(outside, project + QStringLiteral("icons/standard/link.swf")));
  ASSERT_TRUE(QFile::link(project + QStringLiteral("icons/standard/dot_red.swf"),
                          project + QStringLiteral("icons/standard/inner.swf")));
  EXPECT_EQ(Check({"", TImportKind::Placemark, {{Icon, "icons/standard/link.swf"}}, 0, 0}),
            (TGridFault{3, 1, Icon}));
  EXPECT_EQ(Check({"", TImportKind::Placemark, {{Icon, "icons/standard/inner.swf"}}, 0, 0}), TGridFault{});
  EXPECT_EQ(ImportIconValue(QStringLiteral(" icons\\standard\\pin.png"), project),
            QStringLiteral("icons/standard/pin.png"));
}

TEST(ImportKinds, TablesHoldTheirColumnsAndMessages) {
  const struct {
    TImportKind kind;
    int columns;
    int codes;
    const char* first;
    const char* sample;
  } cases[] = {
      {TImportKind::Placemark, 17, 6, "Placemark Name", "_point.txt"},
      {TImportKind::Line, 17, 9, "Line Name", "_line.txt"},
      {TImportKind::Curve, 18, 8, "Curve Name", "_curve.txt"},
      {TImportKind::TextLabel, 10, 6, "Label Name", "_label.txt"},
  };
  for (const auto& c : cases) {
    const TImportKindInfo& info = ImportKindInfo(c.kind);
    EXPECT_EQ(info.Columns.size(), c.columns);
    EXPECT_EQ(info.Columns.front().Title, QLatin1String(c.first));
    EXPECT_EQ(info.Columns.back().Title, QStringLiteral("Category ID"));
    EXPECT_EQ(info.Messages.size(), c.codes + 1);
    EXPECT_EQ(info.SampleSuffix, QLatin1String(c.sample));
    for (const TCellTest& test : info.Tests) {
      EXPECT_LT(test.Column, c.columns);
      EXPECT_FALSE(ImportFaultMessage(info, test.Code).isEmpty());
    }
  }
  EXPECT_EQ(ImportKindInfo(TImportKind::Placemark).Columns.at(placemarkcol::Latitude).Width, 60);
  EXPECT_EQ(ImportFaultMessage(ImportKindInfo(TImportKind::Line), 8),
            QStringLiteral("The symbol position should be a integer value from 0-99!"));
  EXPECT_EQ(ImportFaultMessage(ImportKindInfo(TImportKind::Curve), 7),
            QStringLiteral("The symbol position should be an integer value in between 0-99!"));
}

}  // namespace
