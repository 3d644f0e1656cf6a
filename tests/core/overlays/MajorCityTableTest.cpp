// The major-city table without its window: rows, order, ticks, the exchange
// with the clipboard and data files, and the placemarks that Add writes.
#include <gtest/gtest.h>

#include <QLocale>

#include "core/base/uLibrary.h"
#include "core/overlays/MajorCityTable.h"
#include "support/QtPrinters.h"
#include "support/TestEnv.h"

namespace {

TMapCityList Cities(std::initializer_list<const char*> names) {
  TMapCityList list;
  int i = 0;
  for (const char* name : names) {
    list.Cities.append({QString::number(10 + i) + QStringLiteral(".50"), QString::number(20 + i) + QStringLiteral(".25"),
                        QString::fromUtf8(name)});
    ++i;
  }
  list.Count = list.Cities.size();
  return list;
}

QStringList Names(const QList<TCityRow>& rows) {
  QStringList names;
  for (const TCityRow& row : rows) names << row.Name;
  return names;
}

QString Checks(const QList<TCityRow>& rows) {
  QString checks;
  for (const TCityRow& row : rows) checks += row.Ticked() ? QLatin1Char('1') : QLatin1Char('0');
  return checks;
}

TEST(MajorCityTable, RowsStartUntickedSortedByNameWithTheirPositions) {
  QLocale::setDefault(QLocale(QLocale::English));
  const QList<TCityRow> rows = CityRowsOf(Cities({"Oslo", "Åbo", "abidjan", "Zürich", "Accra"}));
  // By letters first (accents and case count only between otherwise equal names).
  EXPECT_EQ(Names(rows), (QStringList{"abidjan", "Åbo", "Accra", "Oslo", "Zürich"}));
  EXPECT_EQ(rows[1], (TCityRow{"0", "Åbo", "Åbo", "11.50", "21.25"}));
  EXPECT_EQ(CityGridTitles(),
            (QStringList{"", "Major City/Capital (Do not edit)", "Display Name", "X", "Y"}));
}

TEST(MajorCityTable, TicksAndTheSelectAllBox) {
  QList<TCityRow> rows = CityRowsOf(Cities({"A", "B", "C"}));
  SetAllTicks(rows, true);
  EXPECT_EQ(Checks(rows), QStringLiteral("111"));
  const struct {
    int toggle;
    bool before;
    QString checks;
    bool after;
  } steps[] = {
      {0, true, "011", true},   // some ticked: the box is left alone
      {1, true, "001", true},
      {2, true, "000", false},  // none ticked: unticked
      {0, false, "100", false},
      {1, false, "110", false},
      {2, false, "111", true},  // all ticked again: ticked
  };
  for (const auto& s : steps) {
    ToggleTick(rows[s.toggle]);
    EXPECT_EQ(Checks(rows), s.checks);
    EXPECT_EQ(SelectAllAfterToggle(rows, s.before), s.after) << s.checks.toStdString();
  }
  rows[0].Check = QStringLiteral(" 1 ");
  ToggleTick(rows[0]);  // anything but "1" becomes "1"
  EXPECT_EQ(rows[0].Check, QStringLiteral("1"));
}

TEST(MajorCityTable, DisplayNamesWithBreaksOrTabsAreNormalized) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"Plain  ", "Plain  "},  // nothing to do: left as it is
      {"New\r\nYork", "New<br>York"},
      {"Tab\tbed", "Tab    bed"},
      {"Line\n \t\r\n", "Line"},
      {"a\rb", "ab"},
  };
  for (const auto& c : cases) {
    QList<TCityRow> rows = {{"1", "X", QString::fromUtf8(c.in), "1", "2"}};
    NormalizeDisplayNames(rows);
    EXPECT_EQ(rows[0].DisplayName, QString::fromUtf8(c.out)) << c.in;
  }
}

TEST(MajorCityTable, GridTextHoldsTickNameAndDisplayName) {
  QList<TCityRow> rows = CityRowsOf(Cities({"Bern", "Accra"}));
  rows[0].Check = QStringLiteral("1");
  rows[1].DisplayName = QStringLiteral("Berne ");
  const TGridRows text = CityGridText(rows);
  EXPECT_EQ(text, (TGridRows{{"", "Major City/Capital (Do not edit)", "Display Name"},
                             {"1", "Accra", "Accra"},
                             {"0", "Bern", "Berne "}}));
  // The title row and three cells: what the clipboard and file checks expect.
  EXPECT_EQ(ReadGridFile(GridFileBytes(text), text.size(), kCityTextColumns).Shape, TGridShape::Ok);
  EXPECT_EQ(ReadGridClipboard(GridClipboardText(text), text.size(), kCityTextColumns).Shape, TGridShape::Ok);
  EXPECT_EQ(ReadGridClipboard(GridClipboardText(text.mid(0, 2)), text.size(), kCityTextColumns).Shape,
            TGridShape::RowCount);
}

TEST(MajorCityTable, PasteTrimsAndUpdatesEveryRowOfTheNameImportOnlyTheFirstAsItStands) {
  const TGridRows lines = {
      {"tick", "city", "display"},
      {" 1 ", "Springfield", "  Spring "},
      {"1", "Nowhere", "ignored"},
      {"0", "springfield", "letter case counts"},
  };
  QList<TCityRow> pasted = {{"0", "Springfield", "Springfield", "1", "1"}, {"0", "Springfield", "Springfield", "2", "2"}};
  QList<TCityRow> imported = pasted;
  ApplyPastedCities(pasted, lines);
  EXPECT_EQ(pasted[0], (TCityRow{"1", "Springfield", "Spring", "1", "1"}));
  EXPECT_EQ(pasted[1], (TCityRow{"1", "Springfield", "Spring", "2", "2"}));
  ApplyImportedCities(imported, lines);
  EXPECT_EQ(imported[0], (TCityRow{" 1 ", "Springfield", "  Spring ", "1", "1"}));
  EXPECT_FALSE(imported[0].Ticked());  // a tick with blanks, imported, does not tick
  EXPECT_EQ(imported[1], (TCityRow{"0", "Springfield", "Springfield", "2", "2"}));
}

TEST(MajorCityTable, PlacemarksOfTheTickedCitiesOnly) {
  QList<TCityRow> rows = CityRowsOf(Cities({"Accra", "Bern", "Cairo"}));
  rows[0].Check = QStringLiteral("1");
  rows[2].Check = QStringLiteral("1");
  rows[2].DisplayName = QStringLiteral("<b>Al-Qāhira</b> ]]>");
  TCityPlacemarkStyle style;
  style.ShowTooltip = true;
  style.LabelPosition = 1;
  const std::vector<TOverlayPoint> points = CityPlacemarks(rows, style);
  ASSERT_EQ(points.size(), 2u);
  const TOverlayPoint& cairo = points[1];
  EXPECT_EQ(cairo.Id, QString());
  EXPECT_FALSE(cairo.HasCategoryId);
  EXPECT_EQ(cairo.Name, QStringLiteral("Cairo"));
  EXPECT_EQ(cairo.X, QStringLiteral("12.50"));
  EXPECT_EQ(cairo.LabelText, QStringLiteral("<b>Al-Qāhira</b> ]]>"));
  EXPECT_EQ(cairo.LabelPosition, QStringLiteral("1"));
  EXPECT_EQ(cairo.PointType, QStringLiteral("icons/standard/star.swf"));
  EXPECT_EQ(cairo.Angle, QStringLiteral("0"));
  EXPECT_EQ(cairo.Scale, QStringLiteral("25"));
  EXPECT_EQ(cairo.Over.Type, QStringLiteral("tooltip"));
  EXPECT_EQ(cairo.Over.Tooltip, QStringLiteral("<b>Al-Qāhira</b> ]]>"));
  EXPECT_EQ(cairo.Click.Type, QStringLiteral("url"));
  EXPECT_EQ(cairo.Click.Url, (TOverlayUrl{QString(), QStringLiteral("_blank")}));

  style = TCityPlacemarkStyle();
  style.ShowLabel = false;
  style.IconValue = QStringLiteral("icons/standard/pin.PNG");
  style.Angle = 90;
  style.Scale = 200;
  const TOverlayPoint plain = CityPlacemarks(rows, style)[0];
  EXPECT_EQ(plain.LabelText, QString());
  EXPECT_EQ(plain.LabelPosition, QStringLiteral("3"));
  EXPECT_EQ(plain.Over.Tooltip, QString());
  EXPECT_EQ(plain.Angle, QStringLiteral("0"));  // pictures take no angle or size
  EXPECT_EQ(plain.Scale, QStringLiteral("100"));
}

TEST(MajorCityTable, AddTakesTheNextIdsOfTheDocumentInOneWrite) {
  const QString xml = testenv::MakeDir(QStringLiteral("olvanta")) + QStringLiteral("/project.xml");
  QByteArray overlays;
  for (int id = 1; id <= 4; ++id) overlays += "<point id=\"" + QByteArray::number(id) + "\"/>";
  ASSERT_TRUE(testenv::WriteBytes(xml, "<zariroviz><region id=\"9\" type=\"rect\"/>" + overlays + "</zariroviz>"));
  QList<TCityRow> rows = CityRowsOf(Cities({"Cairo", "Bern", "Accra", "Dakar"}));
  SetAllTicks(rows, true);
  rows[3].Check = QStringLiteral("0");
  std::vector<TOverlayPoint> points = CityPlacemarks(rows, TCityPlacemarkStyle());
  ASSERT_EQ(OverlayAddAllToFile(xml, points, TOverlayIndent::Editor()), TOverlayFileResult::Saved);
  QStringList written;
  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(xml));
  for (const TOverlayListEntry& entry : OverlayList(doc, TOverlayKind::Point)) written << entry.Id + QLatin1Char(':') + entry.Name;
  EXPECT_EQ(written, (QStringList{"1:", "2:", "3:", "4:", "5:Accra", "6:Bern", "7:Cairo"}));
  EXPECT_EQ(points.back().Id, QStringLiteral("7"));
  for (pugi::xml_node p : FindChildren(doc.Root(), "point")) {
    if (XmlIdNumber(XmlAttr(p, "id")) > 4) {
      EXPECT_FALSE(XmlHasAttr(p, "categoryid"));
    }
  }
}

}  // namespace
