// The mouse-over and click contents as their controls hold them: every kind
// written and read back, what each kind writes, and how stored values that
// the controls cannot hold are read.
#include <gtest/gtest.h>

#include "core/document/OverlayStore.h"
#include "core/overlays/MouseEventForms.h"
#include "support/QtPrinters.h"

namespace {

// The values differ from the defaults, such as opacity 40 against 100 and text width 200 against
// 150, so a field lost on the way shows in the comparison. The link holds characters that XML must
// escape.
TInfoBoxForm FilledInfoBox() {
  TInfoBoxForm b;
  b.BgColor = 0x102030;
  b.BgOpacity = 40;
  b.BorderColor = 0xABCDEF;
  b.SymbolColor = 0x00FF00;
  b.Anchor = 9;
  b.RoundCorner = false;
  b.TextWidth = 200;
  b.TextHeight = 90;
  b.ImageWidth = 320;
  b.ImageHeight = 0;
  b.Image = QStringLiteral("files/photo 1.jpg");
  b.Link = QStringLiteral("http://example.org/?a=1&b=<2>");
  b.Target = QStringLiteral("myframe");
  return b;
}

// Through a `point` element of a document text and back.
template <class Form, class Record, class ToRecord, class FromRecord>
Form ThroughDocument(const Form& form, ToRecord toRecord, FromRecord fromRecord, Record TOverlayPoint::*member) {
  // Converts the form to a record, puts it into the over or click part of a new point as `member`
  // selects, and adds that point to an empty document. The document is then written as text,
  // parsed afresh, and the point's record is turned back into a form.
  TXmlDocument doc;
  EXPECT_TRUE(doc.LoadText("<zariroviz/>"));
  TOverlayPoint point;
  point.*member = toRecord(form);
  // The point has no id yet; adding it fills in the id by which it is loaded below.
  EXPECT_TRUE(OverlayAdd(doc, point));
  TXmlDocument again;
  // Parsing the text into a second document brings escaping and number formatting into the test,
  // which reading from the first tree would leave out.
  EXPECT_TRUE(again.LoadText(doc.ToText()));
  TOverlayPoint back;
  EXPECT_TRUE(OverlayLoad(again, point.Id, back));
  return fromRecord(back.*member);
}

TEST(MouseEventForms, EveryMouseOverKindIsWrittenAndReadBack) {
  const struct {
    TMouseOverKind kind;
    const char* type;
  } cases[] = {
      {TMouseOverKind::StandardTooltip, "tooltip"},   {TMouseOverKind::StyleTooltip1, "styletooltip"},
      {TMouseOverKind::StyleTooltip2, "styletooltip"}, {TMouseOverKind::InfoBoxH, "infobox"},
      {TMouseOverKind::InfoBoxV, "infobox"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    TMouseOverForm form;
    form.Kind = c.kind;
    // "]]>" would end a CDATA section early, so the text must be written in a way that survives
    // it, along with markup and letters beyond ASCII.
    form.Description = QStringLiteral("<b>Ä & ]]> ü</b>");
    // Only the chosen kind's own values travel.
    if (c.kind == TMouseOverKind::StyleTooltip1 || c.kind == TMouseOverKind::StyleTooltip2)
      form.Style = {0xFFEEDD, 0, 9999, 0x000001, false};
    if (c.kind == TMouseOverKind::InfoBoxH || c.kind == TMouseOverKind::InfoBoxV) form.InfoBox = FilledInfoBox();
    // Two kinds share a type, so the type alone cannot tell them apart. The full comparison below
    // also proves that the box type inside the record brings back the right kind.
    EXPECT_EQ(MouseOverRecord(form).Type, QLatin1String(c.type));
    EXPECT_EQ(ThroughDocument(form, MouseOverRecord, MouseOverFormOf, &TOverlayPoint::Over), form);
  }
}

TEST(MouseEventForms, EveryClickKindIsWrittenAndReadBack) {
  // `other` matters only for the Others target, and `storedTarget` is compared only for links.
  // "_parent" has no choice of its own in this form, so it travels as the text of Others.
  const struct {
    TMouseClickKind kind;
    TOverlayLinkTarget target;
    const char* other;
    const char* type;
    const char* storedTarget;
  } cases[] = {
      {TMouseClickKind::UrlAddress, TOverlayLinkTarget::Same, "", "url", "_self"},
      {TMouseClickKind::UrlAddress, TOverlayLinkTarget::Popup, "", "url", "_blank"},
      {TMouseClickKind::UrlAddress, TOverlayLinkTarget::Others, "main frame", "url", "main frame"},
      {TMouseClickKind::UrlAddress, TOverlayLinkTarget::Others, "_parent", "url", "_parent"},
      {TMouseClickKind::InfoBoxH, TOverlayLinkTarget::Popup, "", "infobox", ""},
      {TMouseClickKind::InfoBoxV, TOverlayLinkTarget::Popup, "", "infobox", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    TMouseClickForm form;
    form.Kind = c.kind;
    // Each kind fills only the fields it uses, since the form read back must equal this one in
    // full.
    if (c.kind == TMouseClickKind::UrlAddress) {
      form.Link.Url = QStringLiteral("http://example.org/?q=a&b=\"c\"");
      form.Link.Target = c.target;
      form.Link.OthersText = QLatin1String(c.other);
    } else {
      form.Description = QStringLiteral("line 1\nline 2 <i>&nbsp;</i>");
      form.InfoBox = FilledInfoBox();
    }
    const TOverlayMouseClick rec = MouseClickRecord(form);
    EXPECT_EQ(rec.Type, QLatin1String(c.type));
    if (c.kind == TMouseClickKind::UrlAddress) {
      EXPECT_EQ(rec.Url.Target, QLatin1String(c.storedTarget));
    }
    EXPECT_EQ(ThroughDocument(form, MouseClickRecord, MouseClickFormOf, &TOverlayPoint::Click), form);
  }
}

TEST(MouseEventForms, WhatEachKindWrites) {
  TMouseOverForm over;
  over.Kind = TMouseOverKind::StyleTooltip1;
  over.Style.BorderColor = 0x123456;
  const TOverlayMouseOver style1 = MouseOverRecord(over);
  // The number in the box type separates the two style tooltips. The other values, apart from the
  // border colour set above, are the defaults of a new form.
  EXPECT_EQ(style1.StyleTooltip.BoxType, QStringLiteral("1"));
  EXPECT_EQ(style1.StyleTooltip.BoxBorderColor, QStringLiteral("123456"));  // style 1 writes it too
  EXPECT_EQ(style1.StyleTooltip.BoxBgColor, QStringLiteral("FFFFFF"));
  EXPECT_EQ(style1.StyleTooltip.BoxAlpha, QStringLiteral("95"));
  EXPECT_EQ(style1.StyleTooltip.BoxWidth, QStringLiteral("240"));
  // The stored flag is the reverse of the form's: round corners on are written as "no".
  EXPECT_EQ(style1.StyleTooltip.DisableRoundCorner, QStringLiteral("no"));
  // The same form goes on with another kind. The border colour set for the style tooltip stays out
  // of the info box, which writes its own CCCCCC.
  over.Kind = TMouseOverKind::InfoBoxH;
  const TOverlayInfoBox h = MouseOverRecord(over).InfoBox;
  EXPECT_EQ(h.IboxType, QStringLiteral("2"));
  EXPECT_EQ(h.IboxBgColor, QStringLiteral("FFFFFF"));
  EXPECT_EQ(h.IboxBgAlpha, QStringLiteral("100"));
  EXPECT_EQ(h.IboxBorderColor, QStringLiteral("CCCCCC"));
  EXPECT_EQ(h.IboxSymbolColor, QStringLiteral("333333"));
  EXPECT_EQ(h.IboxOrientation, QStringLiteral("0"));
  EXPECT_EQ(h.TxtWidth, QStringLiteral("150"));
  EXPECT_EQ(h.ImgHeight, QStringLiteral("150"));
  EXPECT_EQ(h.ImgTarget, QStringLiteral("_blank"));
  over.Kind = TMouseOverKind::InfoBoxV;
  // The horizontal box is stored as "2" and the vertical one as "1".
  EXPECT_EQ(MouseOverRecord(over).InfoBox.IboxType, QStringLiteral("1"));
  // The defaults of a new placemark: style tooltip 1, a link in a popup window.
  EXPECT_EQ(TMouseOverForm().Kind, TMouseOverKind::StyleTooltip1);
  EXPECT_EQ(MouseClickRecord(TMouseClickForm()).Url, (TOverlayUrl{QString(), QStringLiteral("_blank")}));
}

TEST(MouseEventForms, StoredValuesTheControlsCannotHold) {
  TOverlayMouseOver over;
  over.Type = QStringLiteral("infobox");
  over.InfoBox.IboxType = QStringLiteral("7");  // anything but "1" is horizontal
  // Unusable values are read in two ways: a number beyond the range is brought to its limit, so
  // 250 becomes 100, while a text without a number and an empty colour give the defaults, 150 and
  // white.
  over.InfoBox.IboxBgAlpha = QStringLiteral("250");
  over.InfoBox.TxtWidth = QStringLiteral("wide");
  over.InfoBox.IboxBgColor = QString();
  over.InfoBox.ImgTarget = QStringLiteral("_blank");
  const TMouseOverForm form = MouseOverFormOf(over);
  EXPECT_EQ(form.Kind, TMouseOverKind::InfoBoxH);
  EXPECT_EQ(form.InfoBox.BgOpacity, 100);
  EXPECT_EQ(form.InfoBox.TextWidth, 150);
  EXPECT_EQ(form.InfoBox.BgColor, 0xFFFFFFu);
  over.Type = QStringLiteral("styletooltip");
  over.StyleTooltip.BoxType = QStringLiteral("3");
  over.StyleTooltip.DisableRoundCorner = QStringLiteral("no");
  // The box type "3" is read as the second style, not refused.
  EXPECT_EQ(MouseOverFormOf(over).Kind, TMouseOverKind::StyleTooltip2);
  EXPECT_TRUE(MouseOverFormOf(over).Style.RoundCorner);
  over.Type = QStringLiteral("balloon");
  // An unknown type gives a complete default form, even though the record still carries the info
  // box and tooltip values set above.
  EXPECT_EQ(MouseOverFormOf(over), TMouseOverForm());
  TOverlayMouseClick click;
  click.Type = QStringLiteral("url");
  // A link without a target is not taken for a popup; an info box without one, in contrast, reads
  // as "_blank".
  EXPECT_EQ(MouseClickFormOf(click).Link.Target, TOverlayLinkTarget::Others);  // no target
}

TEST(MouseEventForms, AnInfoBoxWithoutLinkOrTargetReadsEmptyAndBlank) {
  TXmlDocument doc;
  // The element is written by hand because it must lack the link, the target and the round corner
  // flag.
  ASSERT_TRUE(doc.LoadText(
      "<zariroviz><point id=\"1\"><data id=\"pointclick\" type=\"infobox\">"
      "<infobox iboxtype=\"1\" iboxorientation=\"4\"><iboxtxt iboxtxtw=\"10\" iboxtxth=\"20\"><![CDATA[D]]></iboxtxt>"
      "<iboximg iboximgw=\"1\" iboximgh=\"2\" src=\"files/a.png\"/></infobox></data></point></zariroviz>"));
  TOverlayPoint point;
  ASSERT_TRUE(OverlayLoad(doc, QStringLiteral("1"), point));
  const TMouseClickForm form = MouseClickFormOf(point.Click);
  EXPECT_EQ(form.Kind, TMouseClickKind::InfoBoxV);
  EXPECT_EQ(form.InfoBox.Link, QString());
  EXPECT_EQ(form.InfoBox.Target, QStringLiteral("_blank"));
  EXPECT_EQ(form.InfoBox.Anchor, 4);
  EXPECT_TRUE(form.InfoBox.RoundCorner);  // no disableroundcorner
  EXPECT_EQ(form.Description, QStringLiteral("D"));
}

TEST(MouseEventForms, AnchorCellsOutsideTheGridReadAsCellZero) {
  // `first` is the lowest cell accepted and 9 is the highest, and whatever falls outside reads as
  // 0. So "10" gives 0 with either start, and a leading blank does no harm.
  const struct {
    const char* text;
    int first;
    int cell;
  } cases[] = {
      {"0", 0, 0}, {"5", 0, 5}, {"9", 0, 9},  {"12", 0, 0}, {"x", 0, 0}, {"-1", 0, 0},
      {"", 0, 0},  {" 3", 0, 3}, {"0", 1, 0}, {"1", 1, 1},  {"10", 1, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(AnchorCellOf(QLatin1String(c.text), c.first), c.cell) << c.text;
  TOverlayMouseOver over;
  over.Type = QStringLiteral("infobox");
  over.InfoBox.IboxOrientation = QStringLiteral("12");
  // Through the form, 12 is outside the grid as well and reads as cell 0.
  EXPECT_EQ(MouseOverFormOf(over).InfoBox.Anchor, 0);
}

TEST(MouseEventForms, LinkTargetItemsStandForTheBareTargets) {
  const QList<TLinkTargetItem> items = LinkTargetItems();
  // Fatal, because the lines below index up to the fourth item.
  ASSERT_EQ(items.size(), 4);
  EXPECT_EQ(items[0].Caption, QStringLiteral("New Window ( _blank )"));
  EXPECT_EQ(items[3].Caption, QStringLiteral("Root Frame ( _top )"));
  QStringList targets;
  for (const TLinkTargetItem& item : items) targets << item.Target;
  // The order counts too: the captions are for display, while the bare targets at the same
  // positions are the values they stand for.
  EXPECT_EQ(targets, (QStringList{"_blank", "_self", "_parent", "_top"}));
}

}  // namespace
