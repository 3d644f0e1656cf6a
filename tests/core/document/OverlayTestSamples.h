/*
 * Builds overlay records with fixed values that tests write into a document and compare after
 * reading them back. The text passed in ends up in names and other text fields, so a test can push
 * awkward characters through them at once. Point and Region get their mouse data from Over and
 * Click, which in turn use InfoBox. BaseDocument supplies the surrounding project and XmlOf turns
 * a record into XML for messages. The ids are fixed and not empty, so a caller must clear them to
 * have the store allocate one.
 */
#pragma once
// Filled overlay records of every kind for the overlay tests, each text field
// holding the given text.

#include <QString>

#include <string>

#include "core/document/OverlayStore.h"

namespace overlaytest {

inline TOverlayInfoBox InfoBox(const QString& text, const QString& type) {
  TOverlayInfoBox b;
  b.IboxType = type;
  b.IboxBgColor = QStringLiteral("FFFFFF");
  b.IboxBgAlpha = QStringLiteral("100");
  b.IboxBorderColor = QStringLiteral("CCCCCC");
  b.IboxSymbolColor = QStringLiteral("333333");
  b.IboxOrientation = QStringLiteral("7");
  b.DisableRoundCorner = QStringLiteral("yes");
  b.TxtWidth = QStringLiteral("150");
  b.TxtHeight = QStringLiteral("120");
  // The suffix sets this text apart from the record's name, so mixing up the two fields shows in a
  // comparison.
  b.Text = text + QStringLiteral(" box");
  b.ImgWidth = QStringLiteral("80");
  b.ImgHeight = QStringLiteral("60");
  b.ImgSrc = QStringLiteral("files/photo001.jpg");
  // The raw ampersand must be escaped when written as XML and restored when read.
  b.ImgLink = QStringLiteral("http://example.org/?a=1&b=2");
  b.ImgTarget = QStringLiteral("_top");
  return b;
}

// Fills only the part that belongs to the given type; the rest keeps its defaults. For tooltip
// that is the Tooltip string alone, and an unknown type leaves just Type set.
inline TOverlayMouseOver Over(const QString& type, const QString& text) {
  TOverlayMouseOver o;
  o.Type = type;
  if (type == QLatin1String("tooltip")) o.Tooltip = text;
  if (type == QLatin1String("styletooltip")) {
    // Values go in by member order, with the text last. Reordering the members of the style
    // tooltip type would silently shift them, as they are all strings.
    o.StyleTooltip = {QStringLiteral("2"), QStringLiteral("FFFFEE"), QStringLiteral("95"), QStringLiteral("240"),
                      QStringLiteral("CCCCCC"), QStringLiteral("no"), text};
  }
  if (type == QLatin1String("infobox")) o.InfoBox = InfoBox(text, QStringLiteral("1"));
  return o;
}

// Works like Over, with url in place of the tooltip types. The infobox here has type 2 while Over
// uses 1, so boxes swapped between hover and click do not compare equal.
inline TOverlayMouseClick Click(const QString& type, const QString& text) {
  TOverlayMouseClick c;
  c.Type = type;
  if (type == QLatin1String("url")) c.Url = {QStringLiteral("http://example.org/x?y=1&z=<2>"), QStringLiteral("_blank")};
  if (type == QLatin1String("infobox")) c.InfoBox = InfoBox(text, QStringLiteral("2"));
  return c;
}

// By default the point has a style tooltip on hover and a link on click, so the defaults cover
// neither infobox nor plain tooltip; pass other type words for those.
inline TOverlayPoint Point(const QString& text, const QString& over = QStringLiteral("styletooltip"),
                           const QString& click = QStringLiteral("url")) {
  TOverlayPoint p;
  p.Id = QStringLiteral("4");
  p.X = QStringLiteral("212.50");
  p.Y = QStringLiteral("80.00");
  p.CategoryId = 12;
  p.Name = text;
  p.LabelText = text + QStringLiteral(" label");
  p.LabelPosition = QStringLiteral("1");
  p.PointType = QStringLiteral("icons/standard/dot_red.swf");
  p.Angle = QStringLiteral("-45");
  p.Scale = QStringLiteral("150");
  p.Over = Over(over, text);
  p.Click = Click(click, text);
  return p;
}

inline TOverlayLineEnd End(const char* x, const char* y, const char* type, const char* pos) {
  return {QLatin1String(x), QLatin1String(y), QLatin1String(type), QLatin1String(pos)};
}

inline TOverlayLine Line(const QString& text) {
  // The two ends differ in every value, so a swap of From and To is noticed. Para holds dash
  // length, gap, colour, thickness and opacity in that order.
  TOverlayLine l;
  l.Id = QStringLiteral("2");
  l.CategoryId = 3;
  l.Name = text;
  l.From = End("10.00", "20.00", "filltri", "15");
  l.To = End("300.25", "40.75", "dots", "99");
  l.Para = {QStringLiteral("16"), QStringLiteral("8"), QStringLiteral("FF0000"), QStringLiteral("6"),
            QStringLiteral("80")};
  l.Click = {QStringLiteral("http://example.org"), QStringLiteral("myframe")};
  l.Tooltip = text + QStringLiteral(" tip");
  return l;
}

inline TOverlayCurve Curve(const QString& text) {
  TOverlayCurve c;
  c.Id = QStringLiteral("9");
  c.CategoryId = 20;
  c.Name = text;
  c.From = End("1.00", "2.00", "none", "0");
  c.To = End("3.00", "4.00", "twoline", "50");
  c.ControlX = QStringLiteral("5.50");
  c.ControlY = QStringLiteral("6.50");
  c.Color = QStringLiteral("0000FF");
  c.Thickness = QStringLiteral("2");
  c.Opacity = QStringLiteral("55");
  // The link has a target but no address, a combination that must survive storing and loading.
  c.Click = {QString(), QStringLiteral("_self")};
  c.Tooltip = text;
  return c;
}

inline TOverlayTextLabel TextLabel(const QString& text) {
  TOverlayTextLabel t;
  t.Id = QStringLiteral("1");
  t.X = QStringLiteral("120.50");
  t.Y = QStringLiteral("80.00");
  t.Name = text;
  // The label text holds markup of its own, which has to be stored as text and not become child
  // elements.
  t.LabelText = QStringLiteral("<b>") + text + QStringLiteral("</b>");
  t.BgColor = QStringLiteral("FFFFFF");
  t.BgAlpha = QStringLiteral("100");
  t.BgEnable = QStringLiteral("no");
  t.Width = QStringLiteral("150");
  t.CenteredText = QStringLiteral("yes");
  return t;
}

inline TOverlayLogo Logo(const QString& text) {
  TOverlayLogo g;
  g.Id = QStringLiteral("3");
  g.X = QStringLiteral("5.00");
  g.Y = QStringLiteral("6.00");
  g.MaxW = QStringLiteral("50");
  g.MaxH = QStringLiteral("40");
  g.Src = QStringLiteral("files/logo.png");
  g.CategoryId = 1;
  g.Name = text;
  g.Click = {QStringLiteral("page.htm"), QStringLiteral("_blank")};
  return g;
}

inline TOverlayLegend Legend(const QString& text) {
  TOverlayLegend g;
  g.Id = QStringLiteral("2");
  g.Name = text;
  g.Color = QStringLiteral("FFFFFF");
  g.Alpha = QStringLiteral("50");
  g.Border = QStringLiteral("yes");
  g.BorderColor = QStringLiteral("CCCCCC");
  g.Margin = QStringLiteral("5");
  g.Spacing = QStringLiteral("10");
  g.Orientation = QStringLiteral("9");
  g.MaxColumn = QStringLiteral("1");
  g.TextColor = QStringLiteral("000000");
  g.TextSize = QStringLiteral("10");
  g.KeyType = QStringLiteral("line");
  g.KeySize = QStringLiteral("12");
  // The second item's text is an entity written out literally: it must come back as the same
  // characters, and decoding it once too often would turn it into an angle bracket. The third item
  // has a colour but no text.
  g.Items = {{QStringLiteral("FF0000"), text}, {QStringLiteral("00FF00"), QStringLiteral("&lt; 10")},
             {QStringLiteral("0000FF"), QString()}};
  return g;
}

// The coordinates are the same for every type, so they do not describe a real circle or polygon;
// tests use them only as text to be kept. Type and id together identify a region, so samples of
// different types can be stored side by side with id 1.
inline TOverlayRegion Region(const QString& text, const QString& type = QStringLiteral("rect"),
                             const QString& over = QStringLiteral("infobox"),
                             const QString& click = QStringLiteral("infobox")) {
  TOverlayRegion r;
  r.Id = QStringLiteral("1");
  r.Type = type;
  r.Coords = QStringLiteral("10,10,200,100");
  r.CategoryId = 5;
  r.Name = text;
  r.FillColor = QStringLiteral("C0C0C0");
  r.FillColorOver = QStringLiteral("FFFFFF");
  r.FillAlpha = QStringLiteral("50");
  r.FillAlphaOver = QStringLiteral("60");
  r.BorderColor = QStringLiteral("808080");
  r.BorderAlpha = QStringLiteral("100");
  r.BorderThickness = QStringLiteral("3");
  r.Over = Over(over, text);
  r.Click = Click(click, text);
  return r;
}

inline TOverlayPath Path(const QString& text) {
  TOverlayPath p;
  p.Id = QStringLiteral("6");
  p.Coords = QStringLiteral("1,2;3,4;5,6");
  p.CategoryId = 0;
  p.Name = text;
  p.FromArrowType = QStringLiteral("dots");
  p.ToArrowType = QStringLiteral("filltri");
  // Same member order as in Line: dash length 4 and gap 8, then colour, thickness and opacity. The
  // batch edit test relies on the length not being 16 already.
  p.Para = {QStringLiteral("4"), QStringLiteral("8"), QStringLiteral("00AA00"), QStringLiteral("1"),
            QStringLiteral("100")};
  p.Click = {QStringLiteral("http://example.org/p"), QStringLiteral("_blank")};
  p.Tooltip = text;
  return p;
}

// A project document with a module, regions and page data, as a new project has them.
inline QByteArray BaseDocument(const QByteArray& overlays = QByteArray()) {
  // The overlays are inserted as they are, so they must be well-formed unless a parse failure is
  // wanted. They come after module, land and htmldata, which is why expected child orders begin
  // with these three.
  return "<zariroviz src=\"map.swf\" width=\"100%\" height=\"100%\" type=\"standard\">"
         "<module src=\"modules/standard.swf\"><config id=\"testmode\" value=\"on\"/></module>"
         "<land id=\"US\"><data id=\"name\"><![CDATA[United States]]></data></land>"
         "<htmldata><data name=\"title\"><![CDATA[Map]]></data></htmldata>" +
         overlays + "</zariroviz>";
}

// The written text of one record, for failure messages.
template <class T>
std::string XmlOf(const T& rec, const TOverlayIndent& indent = TOverlayIndent::Editor()) {
  // Uses a document of its own, so printing a record does not disturb the one under test. The
  // record is const and is written with the id it has; none is allocated.
  TXmlDocument doc;
  doc.LoadText("<zariroviz/>");
  OverlayAppend(doc.Root(), rec, indent);
  return doc.ToText().toStdString();
}

}  // namespace overlaytest
