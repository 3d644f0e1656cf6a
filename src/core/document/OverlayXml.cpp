/*
 * Turns overlay records into elements under the document root and reads such elements back into
 * records. Each OverlayAppend builds its element from front to back with a TWriter, which also
 * adds the line breaks and indentation, so the order of the calls is the order in the document.
 * Each OverlayRead first resets the record, then checks the element name and overwrites only what
 * the document holds, so the initial values of the record act as defaults. Writer and reader of a
 * kind share element names, `data` ids and attribute names as plain literals, so a change to one
 * needs the same change in the other.
 */
#include "core/document/OverlayXml.h"

#include <algorithm>
#include <cstring>

#include "core/xml/XmlDocument.h"

namespace {

// Appends without looking for an attribute of the same name, so a caller sets each name once per
// node, in the order wanted in the document.
void Attr(pugi::xml_node node, const char* name, const QString& value) {
  // Most values are short and plain ASCII: copied on the stack, no allocation.
  char ascii[64];
  const qsizetype size = value.size();
  // Strictly less than 64, so that at most 63 characters are copied and the terminating zero still
  // fits.
  bool plain = size < qsizetype(sizeof ascii);
  for (qsizetype i = 0; plain && i < size; ++i) {
    const char16_t c = value.at(i).unicode();
    // The first zero or non-ASCII character ends the loop; the partly filled buffer is then
    // ignored and the whole value goes through toUtf8.
    plain = c != 0 && c < 0x80;
    ascii[i] = char(c);
  }
  if (plain) {
    ascii[size] = '\0';
    node.append_attribute(name).set_value(ascii);
  } else {
    node.append_attribute(name).set_value(value.toUtf8().constData());
  }
}

// Takes literals such as "url" directly, without a detour through QString.
void Attr(pugi::xml_node node, const char* name, const char* value) {
  node.append_attribute(name).set_value(value);
}

// Builds an element with its layout text: every child on its own line.
class TWriter {
 public:
  // Only a reference to the indent is kept, so the indent must outlive the writer. The
  // OverlayAppend functions meet this by using a local writer on their own parameter.
  explicit TWriter(const TOverlayIndent& indent) : indent_(indent) {}

  // The element as the last child of the root. Layout text left behind the
  // previous last element moves behind the new one.
  pugi::xml_node Top(pugi::xml_node root, const char* name) const {
    // Without this removal each append would leave one more line break between two overlays. With
    // it the root ends in a single "\r\n" after the new element, which the next call removes in
    // turn.
    const pugi::xml_node last = root.last_child();
    if (XmlIsBlankText(last)) root.remove_child(last);
    Space(root, 1);
    const pugi::xml_node element = root.append_child(name);
    root.append_child(pugi::node_pcdata).set_value("\r\n");
    return element;
  }
  pugi::xml_node Child(pugi::xml_node parent, const char* name, int depth) const {
    Space(parent, depth);
    return parent.append_child(name);
  }
  // Sets `id` first, so it precedes the attributes that the caller adds; OverlayData finds the
  // element again by this value.
  pugi::xml_node Data(pugi::xml_node parent, const char* id, int depth) const {
    const pugi::xml_node data = Child(parent, "data", depth);
    Attr(data, "id", id);
    return data;
  }
  // Layout text before the closing tag of an element at `depth`.
  void End(pugi::xml_node element, int depth) const { Space(element, depth); }
  // A link element, on its own line or inline by the layout.
  pugi::xml_node Link(pugi::xml_node parent, const char* name, int depth) const {
    // The choice made here must be matched at the closing tag: a parent filled through Link is
    // finished with EndLink, not End, or an inline link would be followed by a line break.
    return indent_.InlineLinks ? parent.append_child(name) : Child(parent, name, depth);
  }
  void EndLink(pugi::xml_node element, int depth) const {
    if (!indent_.InlineLinks) End(element, depth);
  }

 private:
  // Appends "\r\n" and then the indent unit Offset + depth times. With a two-character unit,
  // Offset 0 and depth 2 this is a line break and four characters.
  void Space(pugi::xml_node parent, int depth) const {
    // The layout text put together on the stack, as At() spells it.
    char text[64] = "\r\n";
    std::size_t size = 2;
    // The unit is measured in bytes, as the memcpy below needs it.
    const std::size_t unit = std::size_t(indent_.Unit.size());
    const int count = indent_.Offset + depth;
    // The max keeps a negative count from turning into a huge unsigned number; such a count gives
    // a bare line break. Up to 61 bytes of indentation fit beside the "\r\n" and the terminating
    // zero; anything longer is left to At().
    if (unit * std::size_t(std::max(count, 0)) + size >= sizeof text) {
      parent.append_child(pugi::node_pcdata).set_value(indent_.At(depth).constData());
      return;
    }
    for (int i = 0; i < count; ++i, size += unit) std::memcpy(text + size, indent_.Unit.constData(), unit);
    text[size] = '\0';
    parent.append_child(pugi::node_pcdata).set_value(text);
  }
  const TOverlayIndent& indent_;
};

// Leaves the attribute out when the record says it had none. ReadCategory sets that flag from the
// attribute's presence, so an overlay without `categoryid` stays without it when read and written
// again.
template <class T>
void WriteCategory(pugi::xml_node element, const T& rec) {
  if (rec.HasCategoryId) Attr(element, "categoryid", QString::number(rec.CategoryId));
}

// The name goes into the `data` child only. An overlay read from an older `name` attribute
// therefore has its name in the `data` form once it is written again.
void WriteName(const TWriter& w, pugi::xml_node element, const QString& name) {
  XmlAppendCData(w.Data(element, "name", 2), name);
}

// `depth` is the level of the `infobox` element itself; its two children go one level deeper. The
// mouse-over and click writers both pass 3, as their `data` sits at 2.
void WriteInfoBox(const TWriter& w, pugi::xml_node parent, const TOverlayInfoBox& box, int depth) {
  const pugi::xml_node e = w.Child(parent, "infobox", depth);
  Attr(e, "iboxtype", box.IboxType);
  Attr(e, "iboxbgcolor", box.IboxBgColor);
  Attr(e, "iboxbgalpha", box.IboxBgAlpha);
  Attr(e, "iboxbordercolor", box.IboxBorderColor);
  Attr(e, "iboxsymbolcolor", box.IboxSymbolColor);
  Attr(e, "iboxorientation", box.IboxOrientation);
  Attr(e, "disableroundcorner", box.DisableRoundCorner);
  const pugi::xml_node txt = w.Child(e, "iboxtxt", depth + 1);
  Attr(txt, "iboxtxtw", box.TxtWidth);
  Attr(txt, "iboxtxth", box.TxtHeight);
  // The text follows the start tag directly and no End is called for `iboxtxt`, so no layout text
  // is mixed with the content.
  XmlAppendCData(txt, box.Text);
  const pugi::xml_node img = w.Child(e, "iboximg", depth + 1);
  Attr(img, "iboximgw", box.ImgWidth);
  Attr(img, "iboximgh", box.ImgHeight);
  Attr(img, "src", box.ImgSrc);
  Attr(img, "link", box.ImgLink);
  Attr(img, "target", box.ImgTarget);
  w.End(e, depth);
}

// Placed through Link, so the caller has to finish the parent with EndLink at the parent's own
// depth.
void WriteUrl(const TWriter& w, pugi::xml_node parent, const TOverlayUrl& url, int depth) {
  const pugi::xml_node e = w.Link(parent, "url", depth);
  Attr(e, "src", url.Src);
  Attr(e, "target", url.Target);
}

// Only the content element chosen by Type is written; values held in the record for the other
// types do not reach the document. The tooltip here is put on its own line whatever InlineLinks
// says, unlike the one from WriteTooltipData.
void WriteMouseOver(const TWriter& w, pugi::xml_node element, const TOverlayMouseOver& over) {
  const pugi::xml_node data = w.Data(element, "pointover", 2);
  Attr(data, "type", over.Type);
  if (over.Type == QLatin1String("tooltip")) {
    XmlAppendCData(w.Child(data, "tooltip", 3), over.Tooltip);
  } else if (over.Type == QLatin1String("styletooltip")) {
    const TOverlayStyleTooltip& s = over.StyleTooltip;
    const pugi::xml_node e = w.Child(data, "styletooltip", 3);
    Attr(e, "boxtype", s.BoxType);
    Attr(e, "boxbgcolor", s.BoxBgColor);
    Attr(e, "boxalpha", s.BoxAlpha);
    Attr(e, "boxwidth", s.BoxWidth);
    Attr(e, "boxbordercolor", s.BoxBorderColor);
    Attr(e, "disableroundcorner", s.DisableRoundCorner);
    XmlAppendCData(w.Child(e, "txt", 4), s.Text);
    w.End(e, 3);
  } else if (over.Type == QLatin1String("infobox")) {
    WriteInfoBox(w, data, over.InfoBox, 3);
  } else {
    // Nothing was added to `data` for an unknown or empty type, so it also gets no layout text and
    // stays without children.
    return;
  }
  w.End(data, 2);
}

// The `url` branch ends with EndLink because WriteUrl may have placed the link inline; the
// `infobox` branch has its child on its own line and ends with End. For any other type only `id`
// and `type` are written.
void WriteMouseClick(const TWriter& w, pugi::xml_node element, const TOverlayMouseClick& click) {
  const pugi::xml_node data = w.Data(element, "pointclick", 2);
  Attr(data, "type", click.Type);
  if (click.Type == QLatin1String("url")) {
    WriteUrl(w, data, click.Url, 3);
    w.EndLink(data, 2);
  } else if (click.Type == QLatin1String("infobox")) {
    WriteInfoBox(w, data, click.InfoBox, 3);
    w.End(data, 2);
  }
}

// The link is written even when its address is empty, always with type "url". ReadClickData then
// takes the stored empty `src` and the target from it, not the record's defaults.
void WriteClickData(const TWriter& w, pugi::xml_node element, const char* id, const TOverlayUrl& url) {
  const pugi::xml_node data = w.Data(element, id, 2);
  Attr(data, "type", "url");
  WriteUrl(w, data, url, 3);
  w.EndLink(data, 2);
}

// For lines, curves and paths, whose mouse-over content is a plain tooltip. The "tooltip" type is
// written for an empty text too, and ReadTooltipData depends on it.
void WriteTooltipData(const TWriter& w, pugi::xml_node element, const char* id, const QString& text) {
  const pugi::xml_node data = w.Data(element, id, 2);
  Attr(data, "type", "tooltip");
  XmlAppendCData(w.Link(data, "tooltip", 3), text);
  w.EndLink(data, 2);
}

void WriteLineEnd(const TWriter& w, pugi::xml_node element, const char* id, const TOverlayLineEnd& end) {
  const pugi::xml_node data = w.Data(element, id, 2);
  Attr(data, "x", end.X);
  Attr(data, "y", end.Y);
  Attr(data, "arrowtype", end.ArrowType);
  // The position is brought into range only here, on writing: ReadLineEnd keeps a stored "150" as
  // it is, and the next write turns it into "0".
  Attr(data, "arrowpos", OverlayArrowPos(end.ArrowPos));
}

// Shared by lines and paths. OverlayDashStyle compares the dash pair as exact text, so both values
// are written unchanged.
void WriteLinePara(const TWriter& w, pugi::xml_node element, const TOverlayLinePara& para) {
  const pugi::xml_node data = w.Data(element, "linepara", 2);
  Attr(data, "linelen", para.LineLen);
  Attr(data, "linediff", para.LineDiff);
  Attr(data, "color", para.Color);
  Attr(data, "thickness", para.Thickness);
  Attr(data, "opacity", para.Opacity);
}

// For `data` elements with a single attribute beside `id`. The attribute name is a parameter
// because it differs: mostly "value", but "enable" for `centeredtext` and "arrowtype" for the ends
// of a path.
void WriteValue(const TWriter& w, pugi::xml_node element, const char* id, const char* attr,
                const QString& value) {
  Attr(w.Data(element, id, 2), attr, value);
}

// --- Reading ----------------------------------------------------------------------

void Take(pugi::xml_node node, const char* name, QString& field) {
  // A null node yields a null attribute, so callers may pass the result of a failed lookup without
  // a check. The field then keeps its initial value. An attribute that is present but empty does
  // overwrite it: arrowtype="" gives empty text, a missing one leaves "none".
  const pugi::xml_attribute a = node.attribute(name);
  if (a) field = QString::fromUtf8(a.value());
}

// The null test lets OverlayLoad hand over the result of OverlayFind directly; an id that was not
// found ends as false from OverlayRead.
bool IsElement(pugi::xml_node element, TOverlayKind kind) {
  return element && std::strcmp(element.name(), OverlayElementName(kind)) == 0;
}

// Tells a missing attribute from an invalid one: without `categoryid` the flag is false, while
// "25" gives category 0 with the flag true and is written back as "0".
template <class T>
void ReadCategory(pugi::xml_node element, T& rec) {
  const pugi::xml_attribute a = element.attribute("categoryid");
  rec.HasCategoryId = bool(a);
  rec.CategoryId = a ? OverlayCategoryNumber(QString::fromUtf8(a.value())) : 0;
}

QString DataName(pugi::xml_node element) { return OverlayText(OverlayData(element, "name")); }

// Attributes that are absent, or a missing `infobox`, leave the defaults in place, such as "no"
// for the round corners and "_blank" for the image target.
void ReadInfoBox(pugi::xml_node e, TOverlayInfoBox& box) {
  Take(e, "iboxtype", box.IboxType);
  Take(e, "iboxbgcolor", box.IboxBgColor);
  Take(e, "iboxbgalpha", box.IboxBgAlpha);
  Take(e, "iboxbordercolor", box.IboxBorderColor);
  Take(e, "iboxsymbolcolor", box.IboxSymbolColor);
  Take(e, "iboxorientation", box.IboxOrientation);
  Take(e, "disableroundcorner", box.DisableRoundCorner);
  const pugi::xml_node txt = e.child("iboxtxt");
  Take(txt, "iboxtxtw", box.TxtWidth);
  Take(txt, "iboxtxth", box.TxtHeight);
  box.Text = OverlayText(txt);
  const pugi::xml_node img = e.child("iboximg");
  Take(img, "iboximgw", box.ImgWidth);
  Take(img, "iboximgh", box.ImgHeight);
  Take(img, "src", box.ImgSrc);
  Take(img, "link", box.ImgLink);
  Take(img, "target", box.ImgTarget);
}

void ReadUrl(pugi::xml_node e, TOverlayUrl& url) {
  Take(e, "src", url.Src);
  Take(e, "target", url.Target);
}

// Looks only at the content element that matches `type`; the members for the other types keep
// their initial values.
void ReadMouseOver(pugi::xml_node data, TOverlayMouseOver& over) {
  Take(data, "type", over.Type);
  if (over.Type == QLatin1String("tooltip")) {
    over.Tooltip = OverlayText(data.child("tooltip"));
  } else if (over.Type == QLatin1String("styletooltip")) {
    const pugi::xml_node e = data.child("styletooltip");
    TOverlayStyleTooltip& s = over.StyleTooltip;
    Take(e, "boxtype", s.BoxType);
    Take(e, "boxbgcolor", s.BoxBgColor);
    Take(e, "boxalpha", s.BoxAlpha);
    Take(e, "boxwidth", s.BoxWidth);
    Take(e, "boxbordercolor", s.BoxBorderColor);
    Take(e, "disableroundcorner", s.DisableRoundCorner);
    // The older form holds the text directly instead of in `txt`.
    const pugi::xml_node txt = e.child("txt");
    // The choice depends on whether `txt` exists, not on its content, so an empty `txt` gives
    // empty text and the older form is not tried.
    s.Text = OverlayText(txt ? txt : e);
  } else if (over.Type == QLatin1String("infobox")) {
    ReadInfoBox(data.child("infobox"), over.InfoBox);
  }
}

void ReadMouseClick(pugi::xml_node data, TOverlayMouseClick& click) {
  Take(data, "type", click.Type);
  if (click.Type == QLatin1String("url"))
    ReadUrl(data.child("url"), click.Url);
  else if (click.Type == QLatin1String("infobox"))
    ReadInfoBox(data.child("infobox"), click.InfoBox);
}

// When the `data` is missing or of another type, `url` is left as the caller set it: no address
// with "_blank" for lines, curves and paths, both texts empty for a logo.
void ReadClickData(pugi::xml_node element, const char* id, TOverlayUrl& url) {
  const pugi::xml_node data = OverlayData(element, id);
  if (std::strcmp(data.attribute("type").value(), "url") == 0) ReadUrl(data.child("url"), url);
}

// A tooltip is accepted only under type "tooltip"; a missing `data` has an empty type and so gives
// empty text.
QString ReadTooltipData(pugi::xml_node element, const char* id) {
  const pugi::xml_node data = OverlayData(element, id);
  if (std::strcmp(data.attribute("type").value(), "tooltip") != 0) return QString();
  return OverlayText(data.child("tooltip"));
}

// `arrowpos` is taken as stored, without the range rule that WriteLineEnd applies.
void ReadLineEnd(pugi::xml_node element, const char* id, TOverlayLineEnd& end) {
  const pugi::xml_node data = OverlayData(element, id);
  Take(data, "x", end.X);
  Take(data, "y", end.Y);
  Take(data, "arrowtype", end.ArrowType);
  Take(data, "arrowpos", end.ArrowPos);
}

void ReadLinePara(pugi::xml_node element, TOverlayLinePara& para) {
  const pugi::xml_node data = OverlayData(element, "linepara");
  Take(data, "linelen", para.LineLen);
  Take(data, "linediff", para.LineDiff);
  Take(data, "color", para.Color);
  Take(data, "thickness", para.Thickness);
  Take(data, "opacity", para.Opacity);
}

// Callers pass the record's own field as `absent`, which keeps its initial value when the element
// or the attribute is missing: a point without `scale` stays at "100". An empty attribute counts
// as present.
QString DataValue(pugi::xml_node element, const char* id, const char* attr, const QString& absent) {
  const pugi::xml_attribute a = OverlayData(element, id).attribute(attr);
  return a ? QString::fromUtf8(a.value()) : absent;
}

}  // namespace

// --- Public helpers -------------------------------------------------------------------

pugi::xml_node OverlayData(pugi::xml_node element, const char* id) {
  // Searches the direct children in document order, so the first of several `data` elements with
  // the same id wins. The null node returned for no match can go straight into Take, DataValue and
  // OverlayText.
  for (pugi::xml_node c = element.child("data"); c; c = c.next_sibling("data"))
    if (std::strcmp(c.attribute("id").value(), id) == 0) return c;
  return pugi::xml_node();
}

QString OverlayText(pugi::xml_node element) {
  // Blank layout text in front of the content is skipped, so a CDATA section on its own line is
  // still found.
  pugi::xml_node n = element.first_child();
  while (XmlIsBlankText(n)) n = n.next_sibling();
  // The first child that is not blank decides: if it is an element, the result is empty even when
  // text follows later.
  if (n.type() != pugi::node_pcdata && n.type() != pugi::node_cdata) return QString();
  pugi::xml_node m = n.next_sibling();
  // Only a run of adjacent CDATA sections is joined. Plain text, or a single section, is returned
  // alone, without copying it into a byte array first.
  if (n.type() != pugi::node_cdata || m.type() != pugi::node_cdata) return QString::fromUtf8(n.value());
  // A text with "]]>" inside comes in several sections.
  QByteArray bytes = n.value();
  // Sections holding "a]]" and ">b" give "a]]>b". Any other node between two sections, blank text
  // included, ends the run.
  for (; m.type() == pugi::node_cdata; m = m.next_sibling()) bytes += m.value();
  return QString::fromUtf8(bytes);
}

// Used by the readers for the record's name too, so a list that shows this name agrees with the
// loaded record. An element that is no overlay gives empty text.
QString OverlayDisplayName(pugi::xml_node element) {
  TOverlayKind kind;
  if (!OverlayKindOfElement(element.name(), kind)) return QString();
  // Text labels, legends and regions take their name from the `data` child alone; a `name`
  // attribute on them is ignored.
  const bool attributeFirst = kind != TOverlayKind::TextLabel && kind != TOverlayKind::Legend &&
                              kind != TOverlayKind::Region;
  if (attributeFirst) {
    const pugi::xml_attribute a = element.attribute("name");
    // Presence decides, so an empty `name` attribute still hides the name in the `data` child.
    if (a) return QString::fromUtf8(a.value());
  }
  return DataName(element);
}

// --- Writers ------------------------------------------------------------------------

pugi::xml_node OverlayAppend(pugi::xml_node root, const TOverlayPoint& rec, const TOverlayIndent& indent) {
  // The depths follow one scheme in the OverlayAppend functions: 1 for the overlay, 2 for its
  // `data` children, 3 and more for what they contain.
  const TWriter w(indent);
  const pugi::xml_node e = w.Top(root, "point");
  Attr(e, "id", rec.Id);
  Attr(e, "x", rec.X);
  Attr(e, "y", rec.Y);
  WriteCategory(e, rec);
  WriteName(w, e, rec.Name);
  const pugi::xml_node label = w.Data(e, "labeltxt", 2);
  Attr(label, "position", rec.LabelPosition);
  XmlAppendCData(label, rec.LabelText);
  WriteValue(w, e, "pointtype", "value", rec.PointType);
  WriteValue(w, e, "angle", "value", rec.Angle);
  WriteValue(w, e, "scale", "value", rec.Scale);
  WriteMouseOver(w, e, rec.Over);
  WriteMouseClick(w, e, rec.Click);
  // Has to come after the last `data` child, since it appends the line break that stands before
  // the closing tag; a child added later would end up behind it.
  w.End(e, 1);
  return e;
}

pugi::xml_node OverlayAppend(pugi::xml_node root, const TOverlayLine& rec, const TOverlayIndent& indent) {
  const TWriter w(indent);
  const pugi::xml_node e = w.Top(root, "line");
  Attr(e, "id", rec.Id);
  WriteCategory(e, rec);
  WriteName(w, e, rec.Name);
  // Both ends have the same form and differ only in their `data` id, which ReadLineEnd must be
  // given in the same spelling.
  WriteLineEnd(w, e, "linefrom", rec.From);
  WriteLineEnd(w, e, "lineto", rec.To);
  WriteLinePara(w, e, rec.Para);
  WriteClickData(w, e, "lineclick", rec.Click);
  WriteTooltipData(w, e, "lineover", rec.Tooltip);
  w.End(e, 1);
  return e;
}

pugi::xml_node OverlayAppend(pugi::xml_node root, const TOverlayCurve& rec, const TOverlayIndent& indent) {
  const TWriter w(indent);
  const pugi::xml_node e = w.Top(root, "curve");
  Attr(e, "id", rec.Id);
  WriteCategory(e, rec);
  WriteName(w, e, rec.Name);
  WriteLineEnd(w, e, "curvefrom", rec.From);
  WriteLineEnd(w, e, "curveto", rec.To);
  const pugi::xml_node ct = w.Data(e, "curvect", 2);
  Attr(ct, "x", rec.ControlX);
  Attr(ct, "y", rec.ControlY);
  // Written attribute by attribute, not through WriteLinePara, which would add the `linelen` and
  // `linediff` that a curve does not have.
  const pugi::xml_node para = w.Data(e, "curvepara", 2);
  Attr(para, "color", rec.Color);
  Attr(para, "thickness", rec.Thickness);
  Attr(para, "opacity", rec.Opacity);
  WriteClickData(w, e, "curveclick", rec.Click);
  WriteTooltipData(w, e, "curveover", rec.Tooltip);
  w.End(e, 1);
  return e;
}

pugi::xml_node OverlayAppend(pugi::xml_node root, const TOverlayTextLabel& rec, const TOverlayIndent& indent) {
  const TWriter w(indent);
  const pugi::xml_node e = w.Top(root, "ctxtlabel");
  Attr(e, "id", rec.Id);
  Attr(e, "x", rec.X);
  Attr(e, "y", rec.Y);
  WriteCategory(e, rec);
  WriteName(w, e, rec.Name);
  // Unlike a placemark's, this `labeltxt` carries no `position` attribute.
  XmlAppendCData(w.Data(e, "labeltxt", 2), rec.LabelText);
  const pugi::xml_node bg = w.Data(e, "txtlabelbgcolor", 2);
  Attr(bg, "value", rec.BgColor);
  Attr(bg, "bgalpha", rec.BgAlpha);
  Attr(bg, "enable", rec.BgEnable);
  WriteValue(w, e, "txtlabelwidth", "value", rec.Width);
  WriteValue(w, e, "centeredtext", "enable", rec.CenteredText);
  w.End(e, 1);
  return e;
}

pugi::xml_node OverlayAppend(pugi::xml_node root, const TOverlayLogo& rec, const TOverlayIndent& indent) {
  const TWriter w(indent);
  const pugi::xml_node e = w.Top(root, "maplogo");
  Attr(e, "id", rec.Id);
  Attr(e, "x", rec.X);
  Attr(e, "y", rec.Y);
  Attr(e, "maxw", rec.MaxW);
  Attr(e, "maxh", rec.MaxH);
  Attr(e, "src", rec.Src);
  WriteCategory(e, rec);
  WriteName(w, e, rec.Name);
  // A new logo's link has an empty target, not "_blank" as for lines, and it is written that way.
  WriteClickData(w, e, "maplogoclick", rec.Click);
  w.End(e, 1);
  return e;
}

pugi::xml_node OverlayAppend(pugi::xml_node root, const TOverlayLegend& rec, const TOverlayIndent& indent) {
  const TWriter w(indent);
  const pugi::xml_node e = w.Top(root, "legend");
  Attr(e, "id", rec.Id);
  WriteCategory(e, rec);
  WriteName(w, e, rec.Name);
  const pugi::xml_node layout = w.Data(e, "layout", 2);
  Attr(layout, "color", rec.Color);
  Attr(layout, "alpha", rec.Alpha);
  Attr(layout, "border", rec.Border);
  Attr(layout, "bordercolor", rec.BorderColor);
  WriteValue(w, e, "margin", "value", rec.Margin);
  WriteValue(w, e, "spacing", "value", rec.Spacing);
  WriteValue(w, e, "orientation", "value", rec.Orientation);
  WriteValue(w, e, "maxcolumn", "value", rec.MaxColumn);
  const pugi::xml_node text = w.Data(e, "textstyle", 2);
  Attr(text, "color", rec.TextColor);
  Attr(text, "size", rec.TextSize);
  const pugi::xml_node key = w.Data(e, "key", 2);
  Attr(key, "type", rec.KeyType);
  Attr(key, "size", rec.KeySize);
  const pugi::xml_node items = w.Data(e, "items", 2);
  for (size_t i = 0; i < rec.Items.size(); ++i) {
    const pugi::xml_node item = w.Child(items, "item", 3);
    // The id is the place in the list counted from 1, so reordering or removing entries renumbers
    // them: three items get 1, 2 and 3.
    Attr(item, "id", QString::number(i + 1));
    Attr(item, "color", rec.Items[i].Color);
    XmlAppendCData(item, rec.Items[i].Text);
  }
  // Without items the `items` element stays childless; a line break here would put layout text
  // into it.
  if (!rec.Items.empty()) w.End(items, 2);
  w.End(e, 1);
  return e;
}

pugi::xml_node OverlayAppend(pugi::xml_node root, const TOverlayRegion& rec, const TOverlayIndent& indent) {
  const TWriter w(indent);
  const pugi::xml_node e = w.Top(root, "region");
  Attr(e, "id", rec.Id);
  // Needed beside `id` to find the region again, as regions of different types may share a number.
  Attr(e, "type", rec.Type);
  Attr(e, "coords", rec.Coords);
  WriteCategory(e, rec);
  WriteName(w, e, rec.Name);
  const pugi::xml_node fill = w.Data(e, "fill", 2);
  Attr(fill, "color", rec.FillColor);
  Attr(fill, "colorover", rec.FillColorOver);
  Attr(fill, "alpha", rec.FillAlpha);
  Attr(fill, "alphaover", rec.FillAlphaOver);
  const pugi::xml_node border = w.Data(e, "border", 2);
  Attr(border, "color", rec.BorderColor);
  Attr(border, "alpha", rec.BorderAlpha);
  Attr(border, "thickness", rec.BorderThickness);
  // Regions use the same "pointover" and "pointclick" `data` as placemarks, and so the same
  // writers.
  WriteMouseOver(w, e, rec.Over);
  WriteMouseClick(w, e, rec.Click);
  w.End(e, 1);
  return e;
}

pugi::xml_node OverlayAppend(pugi::xml_node root, const TOverlayPath& rec, const TOverlayIndent& indent) {
  const TWriter w(indent);
  const pugi::xml_node e = w.Top(root, "path");
  Attr(e, "id", rec.Id);
  Attr(e, "coords", rec.Coords);
  WriteCategory(e, rec);
  WriteName(w, e, rec.Name);
  // WriteLineEnd would add `x`, `y` and `arrowpos`, which the ends of a path do not have, so only
  // the arrow type is written.
  WriteValue(w, e, "linefrom", "arrowtype", rec.FromArrowType);
  WriteValue(w, e, "lineto", "arrowtype", rec.ToArrowType);
  WriteLinePara(w, e, rec.Para);
  WriteClickData(w, e, "lineclick", rec.Click);
  WriteTooltipData(w, e, "lineover", rec.Tooltip);
  w.End(e, 1);
  return e;
}

// --- Readers ------------------------------------------------------------------------

bool OverlayRead(pugi::xml_node e, TOverlayPoint& rec) {
  // Take leaves fields alone when the document lacks a value, so without this reset a reused
  // record would keep values of the overlay read before. It comes before the element check, so the
  // old contents are gone even when false is returned.
  rec = TOverlayPoint();
  if (!IsElement(e, rec.Kind)) return false;
  Take(e, "id", rec.Id);
  Take(e, "x", rec.X);
  Take(e, "y", rec.Y);
  ReadCategory(e, rec);
  rec.Name = OverlayDisplayName(e);
  const pugi::xml_node label = OverlayData(e, "labeltxt");
  // Without `labeltxt` the text becomes empty, while the position below keeps its default "3".
  rec.LabelText = OverlayText(label);
  Take(label, "position", rec.LabelPosition);
  rec.PointType = DataValue(e, "pointtype", "value", rec.PointType);
  rec.Angle = DataValue(e, "angle", "value", rec.Angle);
  rec.Scale = DataValue(e, "scale", "value", rec.Scale);
  ReadMouseOver(OverlayData(e, "pointover"), rec.Over);
  ReadMouseClick(OverlayData(e, "pointclick"), rec.Click);
  return true;
}

bool OverlayRead(pugi::xml_node e, TOverlayLine& rec) {
  rec = TOverlayLine();
  if (!IsElement(e, rec.Kind)) return false;
  Take(e, "id", rec.Id);
  ReadCategory(e, rec);
  rec.Name = OverlayDisplayName(e);
  ReadLineEnd(e, "linefrom", rec.From);
  ReadLineEnd(e, "lineto", rec.To);
  ReadLinePara(e, rec.Para);
  // Without a stored link the default from kOverlayLineClick stays, an empty address with target
  // "_blank".
  ReadClickData(e, "lineclick", rec.Click);
  rec.Tooltip = ReadTooltipData(e, "lineover");
  return true;
}

bool OverlayRead(pugi::xml_node e, TOverlayCurve& rec) {
  rec = TOverlayCurve();
  if (!IsElement(e, rec.Kind)) return false;
  Take(e, "id", rec.Id);
  ReadCategory(e, rec);
  rec.Name = OverlayDisplayName(e);
  ReadLineEnd(e, "curvefrom", rec.From);
  ReadLineEnd(e, "curveto", rec.To);
  const pugi::xml_node ct = OverlayData(e, "curvect");
  Take(ct, "x", rec.ControlX);
  Take(ct, "y", rec.ControlY);
  // Only these three attributes are read; a dash pair stored on a curve would be dropped when it
  // is written again.
  const pugi::xml_node para = OverlayData(e, "curvepara");
  Take(para, "color", rec.Color);
  Take(para, "thickness", rec.Thickness);
  Take(para, "opacity", rec.Opacity);
  ReadClickData(e, "curveclick", rec.Click);
  rec.Tooltip = ReadTooltipData(e, "curveover");
  return true;
}

bool OverlayRead(pugi::xml_node e, TOverlayTextLabel& rec) {
  rec = TOverlayTextLabel();
  if (!IsElement(e, rec.Kind)) return false;
  Take(e, "id", rec.Id);
  Take(e, "x", rec.X);
  Take(e, "y", rec.Y);
  ReadCategory(e, rec);
  rec.Name = OverlayDisplayName(e);
  rec.LabelText = OverlayText(OverlayData(e, "labeltxt"));
  const pugi::xml_node bg = OverlayData(e, "txtlabelbgcolor");
  Take(bg, "value", rec.BgColor);
  Take(bg, "bgalpha", rec.BgAlpha);
  Take(bg, "enable", rec.BgEnable);
  rec.Width = DataValue(e, "txtlabelwidth", "value", rec.Width);
  // Stays "no" when the document has no `centeredtext`.
  rec.CenteredText = DataValue(e, "centeredtext", "enable", rec.CenteredText);
  return true;
}

bool OverlayRead(pugi::xml_node e, TOverlayLogo& rec) {
  rec = TOverlayLogo();
  if (!IsElement(e, rec.Kind)) return false;
  Take(e, "id", rec.Id);
  Take(e, "x", rec.X);
  Take(e, "y", rec.Y);
  Take(e, "maxw", rec.MaxW);
  Take(e, "maxh", rec.MaxH);
  Take(e, "src", rec.Src);
  ReadCategory(e, rec);
  rec.Name = OverlayDisplayName(e);
  ReadClickData(e, "maplogoclick", rec.Click);
  return true;
}

bool OverlayRead(pugi::xml_node e, TOverlayLegend& rec) {
  rec = TOverlayLegend();
  if (!IsElement(e, rec.Kind)) return false;
  Take(e, "id", rec.Id);
  ReadCategory(e, rec);
  rec.Name = OverlayDisplayName(e);
  const pugi::xml_node layout = OverlayData(e, "layout");
  Take(layout, "color", rec.Color);
  Take(layout, "alpha", rec.Alpha);
  Take(layout, "border", rec.Border);
  Take(layout, "bordercolor", rec.BorderColor);
  rec.Margin = DataValue(e, "margin", "value", rec.Margin);
  rec.Spacing = DataValue(e, "spacing", "value", rec.Spacing);
  rec.Orientation = DataValue(e, "orientation", "value", rec.Orientation);
  rec.MaxColumn = DataValue(e, "maxcolumn", "value", rec.MaxColumn);
  const pugi::xml_node text = OverlayData(e, "textstyle");
  Take(text, "color", rec.TextColor);
  Take(text, "size", rec.TextSize);
  const pugi::xml_node key = OverlayData(e, "key");
  Take(key, "type", rec.KeyType);
  Take(key, "size", rec.KeySize);
  const pugi::xml_node items = OverlayData(e, "items");
  // Document order decides and the stored `id` is not read: items with ids 5 and 9 are written
  // back as 1 and 2.
  for (pugi::xml_node item = items.child("item"); item; item = item.next_sibling("item")) {
    // A new entry for each item, so one without `color` gets an empty colour, not that of the item
    // before.
    TOverlayLegendItem entry;
    Take(item, "color", entry.Color);
    entry.Text = OverlayText(item);
    rec.Items.push_back(entry);
  }
  return true;
}

bool OverlayRead(pugi::xml_node e, TOverlayRegion& rec) {
  rec = TOverlayRegion();
  if (!IsElement(e, rec.Kind)) return false;
  Take(e, "id", rec.Id);
  // Taken without a check. A type other than "rect", "circle" or "poly" still loads, but
  // OverlayTypeWord gives no word for it.
  Take(e, "type", rec.Type);
  Take(e, "coords", rec.Coords);
  ReadCategory(e, rec);
  rec.Name = OverlayDisplayName(e);
  const pugi::xml_node fill = OverlayData(e, "fill");
  Take(fill, "color", rec.FillColor);
  Take(fill, "colorover", rec.FillColorOver);
  Take(fill, "alpha", rec.FillAlpha);
  Take(fill, "alphaover", rec.FillAlphaOver);
  const pugi::xml_node border = OverlayData(e, "border");
  Take(border, "color", rec.BorderColor);
  Take(border, "alpha", rec.BorderAlpha);
  Take(border, "thickness", rec.BorderThickness);
  ReadMouseOver(OverlayData(e, "pointover"), rec.Over);
  ReadMouseClick(OverlayData(e, "pointclick"), rec.Click);
  return true;
}

bool OverlayRead(pugi::xml_node e, TOverlayPath& rec) {
  rec = TOverlayPath();
  if (!IsElement(e, rec.Kind)) return false;
  Take(e, "id", rec.Id);
  Take(e, "coords", rec.Coords);
  ReadCategory(e, rec);
  rec.Name = OverlayDisplayName(e);
  // Only the arrow type is read from each end, with "none" when it is missing; `x` and `y` stored
  // there would not survive a rewrite.
  rec.FromArrowType = DataValue(e, "linefrom", "arrowtype", rec.FromArrowType);
  rec.ToArrowType = DataValue(e, "lineto", "arrowtype", rec.ToArrowType);
  ReadLinePara(e, rec.Para);
  ReadClickData(e, "lineclick", rec.Click);
  rec.Tooltip = ReadTooltipData(e, "lineover");
  return true;
}
