/*
 * Checks how a legend moves between its stored XML record, the editing form and the colours drawn
 * on screen. Keys in the form hold colour text as BBGGRR while records hold RRGGBB, so both
 * directions of the conversion swap the outer byte pairs. The item list keeps its entries and one
 * selected index together, and its commands act on that index. Form tests go both ways: a filled
 * form becomes a record that is added to a document, and stored elements are loaded and turned
 * back into a form.
 */
#include <gtest/gtest.h>

#include "core/document/OverlayStore.h"
#include "core/overlays/LegendForm.h"
#include "support/QtPrinters.h"

namespace {

TEST(LegendKey, ColoursCrossBetweenKeyDocumentAndWidgets) {
  // A key held as 0000FF (BBGGRR) is red: written FF0000, drawn red.
  EXPECT_EQ(LegendKeyToStored("0000FF"), "FF0000");
  EXPECT_EQ(LegendKeyColor("0000FF"), QColor(255, 0, 0));
  EXPECT_EQ(LegendKeyColor("FF0000"), QColor(0, 0, 255));
  // Three different bytes show up a wrong swap that pure red or blue could hide: 563412 is blue
  // 56, green 34, red 12.
  EXPECT_EQ(LegendKeyColor("563412"), QColor(0x12, 0x34, 0x56));
  EXPECT_EQ(LegendKeyText(QColor(0x12, 0x34, 0x56)), "563412");
  // Zero bytes keep their two digits, so the text stays six characters long.
  EXPECT_EQ(LegendKeyText(QColor(0xAB, 0, 0)), "0000AB");
  // Pairs swap as text and letter case survives: 12 ab 56 becomes 56 ab 12.
  EXPECT_EQ(LegendKeyFromStored("12ab56"), "56ab12");
  EXPECT_EQ(LegendKeyColor(""), QColor(0, 0, 0));
}

TEST(LegendItems, CommandsKeepTheSelectionOnAnEntry) {
  TLegendItems items;
  // With nothing selected, commands report false instead of touching an entry.
  EXPECT_FALSE(items.Update({"x", "000000"}));
  EXPECT_FALSE(items.Delete());
  EXPECT_FALSE(items.MoveUp());
  items.Append({"a", "0000FF"});
  items.Append({"b", "00FF00"});
  items.Append({"c", "FF0000"});
  // Append selects the entry it adds, so after three of them the index is 2.
  EXPECT_EQ(items.Selected, 2);
  EXPECT_TRUE(items.CanMoveUp());
  EXPECT_FALSE(items.CanMoveDown());
  EXPECT_FALSE(items.MoveDown());

  EXPECT_TRUE(items.MoveUp());
  EXPECT_EQ(items.Selected, 1);
  // The selection follows the moved entry: c goes from index 2 to 1, and b takes its old place.
  EXPECT_EQ(items.Keys[1].Description, "c");
  EXPECT_EQ(items.Keys[2].Description, "b");
  items.Selected = 0;
  EXPECT_FALSE(items.CanMoveUp());
  EXPECT_TRUE(items.MoveDown());
  EXPECT_EQ(items.Selected, 1);
  EXPECT_EQ(items.Keys[0].Description, "c");

  EXPECT_TRUE(items.Update({"renamed", "123456"}));
  EXPECT_EQ(items.Keys[1], TLegendKey("renamed", "123456"));

  // Index 2 is the last entry, so this delete would leave the selection past the end if it were
  // not reset to 0.
  items.Selected = 2;
  EXPECT_TRUE(items.Delete());
  EXPECT_EQ(items.Selected, 0) << "the first entry after a delete";
  EXPECT_EQ(items.Keys.size(), 2u);
  EXPECT_TRUE(items.Delete());
  EXPECT_TRUE(items.Delete());
  EXPECT_EQ(items.Selected, -1);
  EXPECT_FALSE(items.HasSelection());
}

TEST(LegendForm, RecordInListOrderWithRenumberedItems) {
  TLegendForm form;
  form.Name = "Legend1";
  form.Category = 7;
  form.Items.Append({"first", "0000FF"});
  form.Items.Append({"second", "00ff00"});
  // Append left "second" selected, so this puts it ahead of "first" and the record's order differs
  // from the order of adding.
  form.Items.MoveUp();
  const TOverlayLegend rec = LegendRecord(form);
  EXPECT_EQ(rec.Name, "Legend1");
  EXPECT_EQ(rec.CategoryId, 7);
  // From here to KeySize the form was left untouched, so these are the values a new legend is
  // stored with.
  EXPECT_EQ(rec.Color, "FFFFFF");
  EXPECT_EQ(rec.Alpha, "50");
  EXPECT_EQ(rec.Border, "yes");
  EXPECT_EQ(rec.BorderColor, "CCCCCC");
  EXPECT_EQ(rec.Margin, "5");
  EXPECT_EQ(rec.Spacing, "10");
  EXPECT_EQ(rec.Orientation, "9");
  EXPECT_EQ(rec.MaxColumn, "1");
  EXPECT_EQ(rec.TextColor, "000000");
  EXPECT_EQ(rec.TextSize, "10");
  EXPECT_EQ(rec.KeyType, "rectangle");
  EXPECT_EQ(rec.KeySize, "12");
  ASSERT_EQ(rec.Items.size(), 2u);
  EXPECT_EQ(rec.Items[0], (TOverlayLegendItem{"00ff00", "second"}));
  EXPECT_EQ(rec.Items[1], (TOverlayLegendItem{"FF0000", "first"}));

  // Written: ids 1, 2 in list order, an empty list as an empty `items`.
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText("<zariroviz/>"));
  TOverlayLegend written = rec;
  ASSERT_TRUE(OverlayAdd(doc, written));
  const QByteArray text = doc.ToText();
  EXPECT_TRUE(text.contains("<item id=\"1\" color=\"00ff00\"><![CDATA[second]]></item>")) << text.toStdString();
  EXPECT_TRUE(text.contains("<item id=\"2\" color=\"FF0000\"><![CDATA[first]]></item>")) << text.toStdString();
  TLegendForm empty;
  TOverlayLegend none = LegendRecord(empty);
  ASSERT_TRUE(OverlayAdd(doc, none));
  // Either spelling of the self-closing tag is accepted, with or without the blank before the
  // slash.
  EXPECT_TRUE(doc.ToText().contains("<data id=\"items\" />") || doc.ToText().contains("<data id=\"items\"/>"))
      << doc.ToText().toStdString();
}

// Cells run from 1 to 9. Blanks around a number are ignored, while 0, 12, -1, 2.5 and plain text
// fall back to 9 rather than to the nearest cell.
TEST(LegendForm, OrientationOutsideTheGridIsTheNewLegendsCell) {
  const struct {
    const char* stored;
    int cell;
  } cases[] = {{"1", 1}, {"5", 5}, {"9", 9}, {" 3 ", 3}, {"0", 9}, {"12", 9}, {"x", 9}, {"", 9}, {"-1", 9}, {"2.5", 9}};
  for (const auto& c : cases) EXPECT_EQ(LegendOrientationOf(c.stored), c.cell) << c.stored;
}

// Wraps one element in a root and loads it by id 1, so the element passed in must carry that id.
// It uses EXPECT because ASSERT macros need a function returning void.
TOverlayLegend Stored(const QByteArray& element) {
  TXmlDocument doc;
  EXPECT_TRUE(doc.LoadText("<zariroviz>" + element + "</zariroviz>"));
  TOverlayLegend rec;
  EXPECT_TRUE(OverlayLoad(doc, "1", rec));
  return rec;
}

TEST(LegendForm, StoredLegendOnAClearedPage) {
  const TLegendForm f = LegendFormOf(Stored(
      "<legend id=\"1\" categoryid=\"2\"><data id=\"name\"><![CDATA[Sales]]></data>"
      "<data id=\"layout\" color=\"102030\" alpha=\"80\" border=\"no\" bordercolor=\"405060\"/>"
      "<data id=\"margin\" value=\"7\"/><data id=\"spacing\" value=\"3\"/><data id=\"orientation\" value=\"4\"/>"
      "<data id=\"maxcolumn\" value=\"2\"/><data id=\"textstyle\" color=\"708090\" size=\"14\"/>"
      "<data id=\"key\" type=\"line\" size=\"20\"/>"
      "<data id=\"items\"><item id=\"1\" color=\"FF0000\"><![CDATA[&lt; 10]]></item>"
      "<item id=\"2\" color=\"00ff00\"><![CDATA[]]></item></data></legend>"));
  EXPECT_EQ(f.Name, "Sales");
  EXPECT_EQ(f.Category, 2);
  // Form colours outside the key list are plain RRGGBB numbers and are not byte-swapped.
  EXPECT_EQ(f.BgColor, 0x102030u);
  EXPECT_EQ(f.BgOpacity, 80);
  EXPECT_FALSE(f.Border);
  EXPECT_EQ(f.BorderColor, 0x405060u);
  EXPECT_EQ(f.Margin, 7);
  EXPECT_EQ(f.Spacing, 3);
  EXPECT_EQ(f.Orientation, 4);
  EXPECT_EQ(f.MaxColumn, 2);
  EXPECT_EQ(f.TextColor, 0x708090u);
  EXPECT_EQ(f.TextSize, 14);
  EXPECT_TRUE(f.KeyIsLine);
  EXPECT_EQ(f.KeySize, 20);
  ASSERT_EQ(f.Items.Keys.size(), 2u);
  // The entity inside CDATA is kept as typed, not decoded to a less-than sign, while FF0000 turns
  // into the key order 0000FF.
  EXPECT_EQ(f.Items.Keys[0], TLegendKey("&lt; 10", "0000FF"));
  EXPECT_EQ(f.Items.Keys[1], TLegendKey("", "00ff00"));
  EXPECT_EQ(f.Items.Selected, 0);

  // A foreign legend: typed nonsense and missing parts show the new
  // legend's values, numbers out of range come into their spin boxes.
  const TLegendForm g = LegendFormOf(Stored(
      "<legend id=\"1\"><data id=\"name\"><![CDATA[Odd]]></data>"
      "<data id=\"layout\" color=\"blue\" alpha=\"abc\"/>"
      "<data id=\"margin\" value=\"500\"/><data id=\"orientation\" value=\"12\"/>"
      "<data id=\"maxcolumn\" value=\"0\"/><data id=\"textstyle\" size=\"2\"/></legend>"));
  // Starts from a new form, so whatever is not set below must have fallen back: colour "blue",
  // alpha "abc" and orientation 12. Numbers outside a range are clamped instead: margin 500 to
  // 100, columns 0 to 1, text size 2 to 8.
  TLegendForm expected;
  expected.Name = "Odd";
  expected.Margin = 100;
  expected.MaxColumn = 1;
  expected.TextSize = 8;
  EXPECT_EQ(g, expected);
}

TEST(LegendForm, ClearKeepsOnlyTheCategory) {
  TLegendForm form = LegendFormOf(Stored(
      "<legend id=\"1\" categoryid=\"5\"><data id=\"name\"><![CDATA[L]]></data><data id=\"margin\" value=\"1\"/>"
      "<data id=\"items\"><item id=\"1\" color=\"FF0000\"><![CDATA[a]]></item></data></legend>"));
  ClearLegendForm(form);
  TLegendForm expected;
  expected.Category = 5;
  EXPECT_EQ(form, expected);
  // Both forms above share the same defaults, so the comparison alone would not notice a changed
  // default cell; this pins it to 9.
  EXPECT_EQ(form.Orientation, 9);
}

}  // namespace
