/*
 * Checks the texts that pass between the edit panel and the player, in both directions. Outgoing,
 * EditPanelFlashVars collects key and value pairs, JoinFlashVars turns them into one text, and
 * ParseFlashVars with FlashVar reads that text back. Incoming, IsLoaderMessage decides whether a
 * command and its comma list may pass, and ReadEditPanelMessage turns them into field texts or a
 * view. The size of the panel and the names of its fields are checked beside them. The tests are
 * tables of cases and share no state.
 */
#include <gtest/gtest.h>

#include "core/overlays/EditPanel.h"
#include "support/QtPrinters.h"

namespace {

QString Vars(const TFlashVarList& vars) { return JoinFlashVars(vars); }

// The value of `key` as the player reads the text.
QString ReadBack(const QString& text, const QString& key) {
  // The last argument is a marker that no test value uses, so a key that got lost would not pass
  // for one with an empty value.
  return FlashVar(ParseFlashVars(text), key, QStringLiteral("<none>"));
}

// Only "&", "=" and "%" are escaped. The percent sign has to be among them: "%26" goes out as
// "%2526" and comes back as "%26", while unescaped it would come back as "&". Blanks, umlauts,
// "/", "?", "#" and "+" go out as they are, so this is not full URL encoding.
TEST(EditPanelFlashVars, JoinEncodesOnlyWhatWouldSplitTheText) {
  const struct {
    const char* value;
    const char* joined;
  } cases[] = {
      {"project.xml", "k=project.xml"}, {"12.35,67.80", "k=12.35,67.80"}, {"a&b", "k=a%26b"},
      {"a=b", "k=a%3Db"},               {"100%", "k=100%25"},             {"%26", "k=%2526"},
      {"ä b/c?d#e+f", "k=ä b/c?d#e+f"}, {"", "k="},
  };
  for (const auto& c : cases) {
    const QString joined = Vars({{"k", QString::fromUtf8(c.value)}});
    EXPECT_EQ(joined, QString::fromUtf8(c.joined)) << c.value;
    // Reading must undo the joining exactly once. A reader that took "+" for a blank, as form
    // decoding does, would fail on the last but one case.
    EXPECT_EQ(FlashVar(ParseFlashVars(joined), "k"), QString::fromUtf8(c.value)) << "reads back";
  }
}

// The order is part of the expected text: data source and posmode, then the edit keys, the extra
// pairs and the view. Without edit mode the type and the extra pairs are dropped, but the view is
// still sent.
TEST(EditPanelFlashVars, ByModeTypeAndView) {
  const TCurrentZoom none;
  // The five texts go out in this order as ccx, ccy, ccz, cax and cay, and unchanged: 400.5 does
  // not become 400.50.
  const TCurrentZoom view{"400.5", "193", "250", "120.25", "40"};
  const TCurrentZoom noCorner{"400.5", "193", "250", "", ""};
  // One empty text among the first three drops the whole view, although the corner "1", "2" is
  // there. An empty corner alone does not: noCorner still sends its three values, followed by
  // "cax=&cay=".
  const TCurrentZoom partial{"400.5", "", "250", "1", "2"};
  const TFlashVarList point = {{"pointCoord", "12.35,67.80"}};
  const TFlashVarList logo = {{"logoCoord", "10.00,20.00"}, {"logoSize", "80,40"}};
  const struct {
    bool edit;
    const char* type;
    TFlashVarList extra;
    TCurrentZoom zoom;
    const char* text;
  } cases[] = {
      {false, "", {}, none, "datasource=project.xml&posmode=true"},
      {false, "point", point, none, "datasource=project.xml&posmode=true"},
      {true, "point", {}, none, "datasource=project.xml&posmode=true&editmode=true&editmodetype=point"},
      {true, "point", point, none,
       "datasource=project.xml&posmode=true&editmode=true&editmodetype=point&pointCoord=12.35,67.80"},
      {true, "logo", logo, none,
       "datasource=project.xml&posmode=true&editmode=true&editmodetype=logo&logoCoord=10.00,20.00&logoSize=80,40"},
      {true, "line", {}, view,
       "datasource=project.xml&posmode=true&editmode=true&editmodetype=line"
       "&ccx=400.5&ccy=193&ccz=250&cax=120.25&cay=40"},
      {false, "", {}, view, "datasource=project.xml&posmode=true&ccx=400.5&ccy=193&ccz=250&cax=120.25&cay=40"},
      {false, "", {}, noCorner, "datasource=project.xml&posmode=true&ccx=400.5&ccy=193&ccz=250&cax=&cay="},
      {true, "region_poly", {}, partial, "datasource=project.xml&posmode=true&editmode=true&editmodetype=region_poly"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Vars(EditPanelFlashVars(c.edit, QString::fromLatin1(c.type), c.extra, c.zoom)), QLatin1String(c.text))
        << c.text;
}

// Values that carry "&" or "=" must come back whole under their own key. Left bare, the first
// extra value would bring a second editmodetype and the other a second editmode, and the zoom text
// a second ccz.
TEST(EditPanelFlashVars, HostileValuesCannotAddKeys) {
  const TFlashVarList extra = {{"regionCoord", "1,2&editmodetype=point"}, {"em_objectid", "7&editmode=false"}};
  const TCurrentZoom zoom{"1&ccz=999", "2", "3=4", "%26", "5"};
  const QString text = Vars(EditPanelFlashVars(true, "region_poly", extra, zoom));
  EXPECT_EQ(ReadBack(text, "editmodetype"), "region_poly");
  EXPECT_EQ(ReadBack(text, "editmode"), "true");
  EXPECT_EQ(ReadBack(text, "regionCoord"), "1,2&editmodetype=point") << "read back whole";
  EXPECT_EQ(ReadBack(text, "em_objectid"), "7&editmode=false");
  EXPECT_EQ(ReadBack(text, "ccx"), "1&ccz=999");
  EXPECT_EQ(ReadBack(text, "ccz"), "3=4");
  EXPECT_EQ(ReadBack(text, "cax"), "%26");
  // Eleven is four fixed and edit keys, two extra pairs and five view keys. The three ampersands
  // inside the values would split the text into fourteen pieces if they were not escaped.
  EXPECT_EQ(ParseFlashVars(text).size(), 11u);
}

// A fixed size needs two whole numbers from 1 to 8192, with blanks around them allowed. If either
// side fails, the panel fills and both numbers are 0, so "800" by "100%" does not keep its 800.
// 99999999999 does not fit a 32-bit int and must be refused, not wrapped round to some smaller
// number.
TEST(EditPanelSize, FillsUnlessBothArePixels) {
  const struct {
    const char* width;
    const char* height;
    TEditPanelSize size;
  } cases[] = {
      {"100%", "100%", {true, 0, 0}},
      {"800", "600", {false, 800, 600}},
      {" 800 ", "600", {false, 800, 600}},
      {"800", "100%", {true, 0, 0}},
      {"80%", "600", {true, 0, 0}},
      {"", "", {true, 0, 0}},
      {"abc", "600", {true, 0, 0}},
      {"0", "600", {true, 0, 0}},
      {"-800", "600", {true, 0, 0}},
      {"800.5", "600", {true, 0, 0}},
      {"8192", "8192", {false, 8192, 8192}},
      {"8193", "600", {true, 0, 0}},
      {"99999999999", "600", {true, 0, 0}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(EditPanelSizeOf(QString::fromLatin1(c.width), QString::fromLatin1(c.height)), c.size)
        << c.width << " x " << c.height;
}

using F = TEditPanelField;

// Two kinds of command show here. Points, labels, logos, lines and curves spread their numbers
// over one field each, rounded to two decimals, so 6.006 becomes "6.01". Regions and paths have a
// single field that takes the list as it came: 1.123 keeps its three decimals. The order of the
// fields counts too, as whole vectors are compared.
TEST(EditPanelMessage, PositionsWithTwoDecimals) {
  const struct {
    const char* command;
    const char* args;
    std::vector<std::pair<F, QString>> fields;
  } cases[] = {
      {"point", "12.3456,67.8", {{F::PointX, "12.35"}, {F::PointY, "67.80"}}},
      {"point", " 0.625 , 1e1 ", {{F::PointX, "0.63"}, {F::PointY, "10.00"}}},
      {"txtlabel", "1,2", {{F::TxtLabelX, "1.00"}, {F::TxtLabelY, "2.00"}}},
      {"logo", "-3.5,4", {{F::LogoX, "-3.50"}, {F::LogoY, "4.00"}}},
      {"line", "1,2,3,4", {{F::LineAX, "1.00"}, {F::LineAY, "2.00"}, {F::LineBX, "3.00"}, {F::LineBY, "4.00"}}},
      {"curve", "1,2,3,4,5,6.006",
       {{F::CurveAX, "1.00"}, {F::CurveAY, "2.00"}, {F::CurveBX, "3.00"}, {F::CurveBY, "4.00"},
        {F::CurvePX, "5.00"}, {F::CurvePY, "6.01"}}},
      {"region_rect", "10,20,30,40", {{F::RegionCoords, "10,20,30,40"}}},
      {"region_circle", "10.5,20,7", {{F::RegionCoords, "10.5,20,7"}}},
      {"region_poly", "1,2,3,4,5,6", {{F::RegionCoords, "1,2,3,4,5,6"}}},
      {"region_poly", "1,2,3,4,5,6,7,8", {{F::RegionCoords, "1,2,3,4,5,6,7,8"}}},
      {"path", "1.123,2,3,4", {{F::PathCoords, "1.123,2,3,4"}}},
  };
  for (const auto& c : cases) {
    const auto update = ReadEditPanelMessage(QString::fromLatin1(c.command), QString::fromLatin1(c.args));
    // ASSERT, not EXPECT: the next lines dereference the optional, which must not happen when it
    // is empty.
    ASSERT_TRUE(update.has_value()) << c.command << " " << c.args;
    EXPECT_EQ(update->Fields, c.fields) << c.command << " " << c.args;
    EXPECT_FALSE(update->Zoom.has_value());
  }
}

// The view is kept as text and not rounded, so 400.125 stays as it is, and no field is filled. The
// last two parts may be empty, which the first three may not: "1,2,,4,5" is refused in the next
// test.
TEST(EditPanelMessage, ViewTextsKept) {
  const auto update = ReadEditPanelMessage("currentzoom", "400.125,193,250,120.5,40");
  ASSERT_TRUE(update.has_value());
  EXPECT_TRUE(update->Fields.empty());
  EXPECT_EQ(update->Zoom, (TCurrentZoom{"400.125", "193", "250", "120.5", "40"}));
  const auto noCorner = ReadEditPanelMessage("currentzoom", "1,2,3,,");
  ASSERT_TRUE(noCorner.has_value());
  EXPECT_EQ(noCorner->Zoom, (TCurrentZoom{"1", "2", "3", "", ""}));
}

// A message counts as a whole or not at all: "12.5,x" must not set the first coordinate and then
// stop. Empty parts are not skipped, so "1,,2" is three parts and no point. A polygon needs at
// least three pairs, which rules out four numbers, and seven leave one without a partner; a path
// needs two pairs. Command names are compared with their letter case.
TEST(EditPanelMessage, MalformedOrUnknownChangesNothing) {
  const struct {
    const char* command;
    const char* args;
  } cases[] = {
      {"point", "12.5"},           {"point", "12.5,"},          {"point", "12.5,x"},       {"point", "1,2,3"},
      {"point", "nan,1"},          {"point", "1,inf"},          {"point", "1,,2"},          {"point", ""},
      {"point", "12,5;7"},         {"line", "1,2,3"},           {"line", "1,2,3,4,5"},      {"curve", "1,2,3,4"},
      {"region_rect", "1,2,3"},    {"region_rect", "1,2,3,x"},  {"region_circle", "1,2"},  {"region_poly", "1,2,3,4"},
      {"region_poly", "1,2,3,4,5,6,7"}, {"region_poly", "1,2,3,4,5,nan"}, {"path", "1,2"},  {"path", "1,2,3"},
      {"path", "1,2&editmodetype=point,3,4"}, {"currentzoom", "1,2,3,4"}, {"currentzoom", "1,2,,4,5"},
      {"currentzoom", "a,2,3,4,5"}, {"currentzoom", "1,2,3,4,5,6"}, {"legend", "1,2"},     {"Point", "1,2"},
      {"unknown", "1,2"},          {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_FALSE(ReadEditPanelMessage(QString::fromLatin1(c.command), QString::fromLatin1(c.args)).has_value())
        << c.command << " " << c.args;
}

// What the map control passes on from its page: the player's messages with
// the arguments each takes, and nothing else a script of the page may send.
TEST(LoaderMessage, OnlyThePlayersMessagesInTheirShapes) {
  // 50000 pairs of ten characters and a last one of nine make 500009 characters, which must still
  // pass. The refused case below adds 600000 more, again in whole pairs of plain numbers, so its
  // size is the one thing wrong with it.
  const QString longPath = QStringLiteral("1.00,2.00,").repeated(50000) + QStringLiteral("3.00,4.00");
  const struct {
    const char* command;
    QString args;
    bool passed;
  } cases[] = {
      // As the player writes them: two decimals, "." whatever the locale, a sign.
      {"point", "12.35,67.80", true},
      {"txtlabel", "-0.50,+3", true},
      {"logo", "1e2,.5", true},
      {"legend", "10.00,20.00", true},
      {"line", "1.00,2.00,3.00,4.00", true},
      {"curve", "1,2,3,4,5,6", true},
      {"region_rect", "1,2,3,4", true},
      {"region_circle", "400.00,193.00,25.50", true},
      {"region_poly", "1,2,3,4,5,6", true},
      {"region_poly", "1,2,3,4,5,6,7,8", true},
      {"path", "1,2,3,4", true},
      {"path", longPath, true},
      {"currentzoom", "400.00,193.00,150.00,133.33,64.33", true},
      // A coordinate text handed back as the item came: the comma list's
      // blanks and quotes read as the editor reads them.
      {"region_rect", "1, 2 3,\"4\"", true},
      // Wrong counts.
      {"point", "1", false},
      {"point", "1,2,3", false},
      {"line", "1,2,3", false},
      {"curve", "1,2,3,4", false},
      {"region_rect", "1,2,3,4,5", false},
      {"region_circle", "1,2", false},
      {"region_poly", "1,2,3,4", false},
      {"region_poly", "1,2,3,4,5,6,7", false},
      {"path", "1,2", false},
      {"path", "1,2,3,4,5", false},
      {"currentzoom", "1,2,3,4", false},
      {"currentzoom", "1,2,3,,", false},
      // Not numbers as the player writes them.
      {"point", "1,2,", false},
      {"point", "1,,2", false},
      {"point", "", false},
      {"point", "1,2;alert(1)", false},
      {"point", "0x10,2", false},
      {"point", QStringLiteral("1,2") + QChar(0), false},
      {"point", "nan,2", false},
      {"point", "1,inf", false},
      {"point", "1e999,2", false},
      {"point", QStringLiteral("1,") + QChar(0x0662), false},  // an Arabic-Indic digit
      {"point", "++1,2", false},
      {"point", "1,2,3&editmode=true", false},
      // Beyond the length any map needs.
      {"path", longPath + QStringLiteral(",1.00,2.00").repeated(60000), false},
      // Other names: letter case counts; the page's own texts never pass.
      {"Point", "1,2", false},
      {"point ", "1,2", false},
      {"seen", "down0,up0", false},
      {"vars", "a=1", false},
      {"", "", false},
      {"drawn", "", false},
  };
  // The failure text is cut to 60 characters, as the longest case has more than a million.
  for (const auto& c : cases)
    EXPECT_EQ(IsLoaderMessage(QString::fromLatin1(c.command), c.args), c.passed)
        << c.command << " " << c.args.left(60).toStdString();
}

// The names are C strings, so EXPECT_STREQ compares their characters where EXPECT_EQ would compare
// pointers. In these samples each name is "ed" followed by the name of the enumerator, so renaming
// one side alone breaks the pair.
TEST(EditPanelMessage, FieldNamesOfThePages) {
  EXPECT_STREQ(EditPanelFieldName(F::PointX), "edPointX");
  EXPECT_STREQ(EditPanelFieldName(F::CurvePY), "edCurvePY");
  EXPECT_STREQ(EditPanelFieldName(F::TxtLabelY), "edTxtLabelY");
  EXPECT_STREQ(EditPanelFieldName(F::LogoX), "edLogoX");
  EXPECT_STREQ(EditPanelFieldName(F::RegionCoords), "edRegionCoords");
  EXPECT_STREQ(EditPanelFieldName(F::PathCoords), "edPathCoords");
}

}  // namespace
