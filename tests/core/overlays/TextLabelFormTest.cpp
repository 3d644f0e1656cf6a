/*
 * Checks how a text label's form is written to its stored record and read back from document XML.
 * Writing runs through a shared table of cases, while reading goes through a real document parse
 * laid over a page that already shows another label. That page matters because some absent or
 * unreadable values fall back to it and others are reset. Clearing, the position check and the
 * edit key are covered last.
 */
#include <gtest/gtest.h>

#include "core/document/OverlayStore.h"
#include "core/overlays/TextLabelForm.h"
#include "support/QtPrinters.h"
#include "support/TextLabelWriteCases.h"

namespace {

// The page shown before a load. Its values differ from a cleared default form's (width 310 against
// 240, opacity 33 against 100), so a kept value can't be mistaken for a default.
TTextLabelForm Shown() {
  TTextLabelForm form;
  form.Name = "Before";
  form.Category = 4;
  form.Text = "old";
  form.BgEnabled = true;
  form.BgColor = 0x123456;
  form.BgOpacity = 33;
  form.AutoWidth = false;
  form.Width = 310;
  form.Centered = true;
  form.X = "1.00";
  form.Y = "2.00";
  return form;
}

TEST(TextLabelForm, WrittenValues) {
  // Only width, background and centring vary per case; c.what names the failing case in the
  // output. The other fields are fixed and must come out the same each time.
  for (const auto& c : textlabel_cases::kWriteCases) {
    TTextLabelForm form;
    form.Name = "TxtLabel1";
    form.Category = 20;
    form.Text = "<b>Ocean</b>";
    form.BgColor = 0xFF8000;
    form.BgOpacity = 70;
    form.AutoWidth = c.autoWidth;
    form.Width = c.width;
    form.BgEnabled = c.bg;
    form.Centered = c.centred;
    form.X = "120.50";
    form.Y = "80.00";
    const TOverlayTextLabel rec = TextLabelRecord(form);
    EXPECT_EQ(rec.Width, c.widthText) << c.what;
    EXPECT_EQ(rec.BgEnable, c.enable) << c.what;
    EXPECT_EQ(rec.CenteredText, c.centredText) << c.what;
    EXPECT_EQ(rec.BgColor, "FF8000") << c.what;
    EXPECT_EQ(rec.BgAlpha, "70") << c.what;
    EXPECT_EQ(rec.CategoryId, 20);
    EXPECT_TRUE(rec.HasCategoryId);
    EXPECT_EQ(rec.LabelText, "<b>Ocean</b>");
    EXPECT_EQ(rec.Name, "TxtLabel1");
    EXPECT_EQ(rec.X, "120.50");
    EXPECT_EQ(rec.Y, "80.00");
  }
}

// The element as the document holds it, read back through the document
// reader, over a page that showed another label before.
TTextLabelForm Loaded(const QByteArray& children, const char* attrs = " x=\"5.00\" y=\"6.00\" categoryid=\"3\"") {
  // Failures here are EXPECT rather than ASSERT because gtest's fatal assertions need a function
  // returning void. The id in the markup must match the one given to OverlayLoad.
  TXmlDocument doc;
  EXPECT_TRUE(doc.LoadText("<zariroviz><ctxtlabel id=\"1\"" + QByteArray(attrs) + ">" + children +
                           "</ctxtlabel></zariroviz>"));
  TOverlayTextLabel rec;
  EXPECT_TRUE(OverlayLoad(doc, "1", rec));
  return TextLabelFormOf(rec, Shown());
}

TEST(TextLabelForm, StoredValuesAndWhatTheyLack) {
  const QByteArray name = "<data id=\"name\"><![CDATA[Sea]]></data><data id=\"labeltxt\"><![CDATA[Deep]]></data>";
  {
    const TTextLabelForm f = Loaded(name + "<data id=\"txtlabelbgcolor\" value=\"00FF00\" bgalpha=\"40\" enable=\"no\"/>"
                                           "<data id=\"txtlabelwidth\" value=\"150\"/>"
                                           "<data id=\"centeredtext\" enable=\"yes\"/>");
    EXPECT_EQ(f.Name, "Sea");
    EXPECT_EQ(f.Text, "Deep");
    EXPECT_EQ(f.Category, 3);
    EXPECT_EQ(f.X, "5.00");
    EXPECT_EQ(f.Y, "6.00");
    EXPECT_EQ(f.BgColor, 0x00FF00u);
    EXPECT_EQ(f.BgOpacity, 40);
    EXPECT_FALSE(f.BgEnabled);
    EXPECT_FALSE(f.AutoWidth) << "150 is a fixed width, whatever was shown";
    EXPECT_EQ(f.Width, 150);
    EXPECT_TRUE(f.Centered);
  }
  {
    // "0" is the automatic width and leaves the field as it was; no
    // centring child reads as off and is written back as "no".
    const TTextLabelForm f = Loaded(name + "<data id=\"txtlabelbgcolor\" value=\"00FF00\" bgalpha=\"40\" enable=\"yes\"/>"
                                           "<data id=\"txtlabelwidth\" value=\"0\"/>");
    EXPECT_TRUE(f.AutoWidth);
    // The stored 0 isn't copied into the width: 310 comes from Shown(), so the field still has a
    // usable number if automatic width is turned off.
    EXPECT_EQ(f.Width, 310);
    EXPECT_TRUE(f.BgEnabled);
    EXPECT_FALSE(f.Centered);
    EXPECT_EQ(TextLabelRecord(f).CenteredText, "no");
  }
  {
    // A foreign label: unreadable values keep the page's, numbers out of
    // range come into it; no category is category 0.
    const TTextLabelForm f = Loaded(name + "<data id=\"txtlabelbgcolor\" value=\"red\" bgalpha=\"250\" enable=\"yes\"/>"
                                           "<data id=\"txtlabelwidth\" value=\"abc\"/>",
                                    " x=\"5.00\" y=\"6.00\"");
    // "red" isn't read as a colour, so 0x123456 stays, while 250 is a number and is clamped to
    // 100.
    EXPECT_EQ(f.BgColor, 0x123456u);
    EXPECT_EQ(f.BgOpacity, 100);
    EXPECT_FALSE(f.AutoWidth) << "only \"0\" is automatic";
    EXPECT_EQ(f.Width, 310);
    EXPECT_EQ(f.Category, 0);
  }
  {
    // Nothing but the name: the page keeps background, width and opacity.
    const TTextLabelForm f = Loaded("<data id=\"name\"><![CDATA[Bare]]></data>");
    EXPECT_EQ(f.Name, "Bare");
    // A missing text reads as empty instead of keeping the page's "old", unlike the background,
    // opacity and width below.
    EXPECT_EQ(f.Text, "");
    EXPECT_TRUE(f.BgEnabled);
    EXPECT_EQ(f.BgOpacity, 33);
    EXPECT_FALSE(f.AutoWidth);
    EXPECT_EQ(f.Width, 310);
  }
}

TEST(TextLabelForm, ClearKeepsWhatANewLabelCarriesOver) {
  TTextLabelForm fresh;
  ClearTextLabelForm(fresh);
  EXPECT_EQ(fresh.Category, 0);
  EXPECT_EQ(fresh.BgColor, 0xFFFFFFu);
  EXPECT_EQ(fresh.BgOpacity, 100);
  EXPECT_EQ(fresh.Width, 240);
  EXPECT_FALSE(fresh.Centered);
  EXPECT_TRUE(fresh.AutoWidth);
  EXPECT_FALSE(fresh.BgEnabled);

  TTextLabelForm form = Shown();
  ClearTextLabelForm(form);
  // Built by resetting just these six fields, so the equality also proves that category, colour,
  // opacity, width and centring survive a clear.
  TTextLabelForm expected = Shown();
  expected.Name.clear();
  expected.Text.clear();
  expected.X.clear();
  expected.Y.clear();
  expected.BgEnabled = false;
  expected.AutoWidth = true;
  EXPECT_EQ(form, expected);
  EXPECT_FALSE(TextLabelPositionSet(form));
}

TEST(TextLabelForm, PositionAndEditKey) {
  TTextLabelForm form;
  // One coordinate alone doesn't count as a position; both must be filled.
  form.X = "120.50";
  EXPECT_FALSE(TextLabelPositionSet(form));
  form.Y = "80.00";
  EXPECT_TRUE(TextLabelPositionSet(form));
  const TFlashVarList keys = TextLabelEditKeys(form);
  // Fatal on purpose, since the lines below index the first entry. X and Y travel as one value
  // joined by a comma.
  ASSERT_EQ(keys.size(), 1);
  EXPECT_EQ(keys[0].first, "txtlabelCoord");
  EXPECT_EQ(keys[0].second, "120.50,80.00");
}

}  // namespace
