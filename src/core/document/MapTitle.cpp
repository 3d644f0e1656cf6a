/*
 * Turns a map title and its font into the HTML fragment kept in the project and back again, and
 * reads and writes the settings around it. WriteTitleConfig stores what BuildTitleText composes,
 * and ReadTitleConfig strips the tags off that text. The font is held twice, in the fragment's own
 * tag and in the "titlefont" setting. ReadTitleFontConfig looks only at the setting, so after a
 * font change both have to be written to stay in agreement.
 */
#include "core/document/MapTitle.h"

#include "core/document/ModuleConfig.h"
#include "core/xml/XmlDocument.h"

namespace {

// Shared by BuildTitleText and TitleFontFace: the face is found only while it is the first
// attribute of the tag, spelled exactly like this.
const char* const kFaceStart = "<font face=\"";

QString EscapeAttribute(QString text) {
  // The ampersand goes first. Done last, it would escape the entities made by the other steps: A"B
  // would end as A&amp;quot;B instead of A&quot;B.
  text.replace(QLatin1Char('&'), QLatin1String("&amp;"));
  text.replace(QLatin1Char('"'), QLatin1String("&quot;"));
  text.replace(QLatin1Char('<'), QLatin1String("&lt;"));
  text.replace(QLatin1Char('>'), QLatin1String("&gt;"));
  return text;
}

QString UnescapeAttribute(QString text) {
  text.replace(QLatin1String("&quot;"), QLatin1String("\""));
  text.replace(QLatin1String("&lt;"), QLatin1String("<"));
  text.replace(QLatin1String("&gt;"), QLatin1String(">"));
  // The ampersand comes last, mirroring EscapeAttribute. A face holding the literal text &lt; is
  // stored as &amp;lt; and would turn into a bare < if this step ran first.
  text.replace(QLatin1String("&amp;"), QLatin1String("&"));
  return text;
}

}  // namespace

QString BuildTitleText(const TTitleFont& font, const QString& title) {
  QString open, close;
  const struct {
    bool on;
    const char* tag;
  } styles[] = {{font.Bold, "b"}, {font.Italic, "i"}, {font.Underline, "u"}};
  for (const auto& style : styles) {
    if (!style.on) continue;
    open += QLatin1String("<") + QLatin1String(style.tag) + QLatin1String(">");
    close += QLatin1String("</") + QLatin1String(style.tag) + QLatin1String(">");
  }
  return QLatin1String(kFaceStart) + EscapeAttribute(font.Face) + QLatin1String("\" size=\"") +
         QString::number(font.Size) + QLatin1String("\" color=\"#") + font.Color +
         QLatin1String("\">") + open + title + close + QLatin1String("</font>");
}

QString StripTitleTags(const QString& text) {
  QString result = text;
  const qsizetype start = result.indexOf(QLatin1String("<font"));
  // In a text from BuildTitleText the font tag stands first and any ">" in the face is escaped, so
  // the first ">" is the end of that tag.
  const qsizetype end = result.indexOf(QLatin1Char('>'));
  if (start >= 0 && end > start) result.remove(start, end - start + 1);
  for (const char* tag : {"<b>", "<i>", "<u>", "</b>", "</i>", "</u>", "</font>"}) {
    const qsizetype at = result.indexOf(QLatin1String(tag));
    if (at >= 0) result.remove(at, qsizetype(qstrlen(tag)));
  }
  return result;
}

QString TitleFontFace(const QString& text) {
  const QLatin1String faceStart(kFaceStart);
  const qsizetype start = text.indexOf(faceStart);
  if (start < 0) return QString();
  const qsizetype from = start + faceStart.size();
  // A quote within the face is stored as &quot;, so the next plain quote is the closing one.
  const qsizetype end = text.indexOf(QLatin1Char('"'), from);
  if (end < 0) return QString();
  return UnescapeAttribute(text.mid(from, end - from));
}

bool ReadTitleConfig(pugi::xml_node module, QString& title) {
  const pugi::xml_node config = FindConfig(module, "title");
  if (!config) return false;
  title = StripTitleTags(XmlFirstChildValue(config));
  return true;
}

bool ReadTitleFontConfig(pugi::xml_node module, TTitleFont& font) {
  const pugi::xml_node config = FindConfig(module, "titlefont");
  if (!config) return false;
  ReadTextAttr(config, "face", font.Face);
  // A missing or non-numeric size keeps the caller's value, while the three style flags below are
  // overwritten in any case and become false for anything but "yes".
  ReadIntAttr(config, "size", font.Size);
  ReadTextAttr(config, "color", font.Color);
  font.Bold = IsYes(XmlAttr(config, "bold"));
  font.Italic = IsYes(XmlAttr(config, "italic"));
  font.Underline = IsYes(XmlAttr(config, "underline"));
  return true;
}

bool ReadTitleAlignConfig(pugi::xml_node module, QString& align) {
  const pugi::xml_node config = FindConfig(module, "titlealign");
  if (!config) return false;
  align = XmlAttr(config, "value");
  return true;
}

bool WriteTitleConfig(pugi::xml_node module, const TTitleFont& font, const QString& title) {
  // The empty list only finds or creates the element with its id; the title is its content, not an
  // attribute.
  const pugi::xml_node config = WriteConfig(module, "title", {});
  if (!config) return false;
  XmlSetCData(config, BuildTitleText(font, title));
  return true;
}

bool WriteTitleFontConfig(pugi::xml_node module, const TTitleFont& font) {
  return bool(WriteConfig(module, "titlefont",
                          {{"face", font.Face},
                           {"size", QString::number(font.Size)},
                           {"color", font.Color},
                           {"bold", YesNo(font.Bold)},
                           {"italic", YesNo(font.Italic)},
                           {"underline", YesNo(font.Underline)}}));
}

bool WriteTitleAlignConfig(pugi::xml_node module, const QString& align) {
  return bool(WriteValueConfig(module, "titlealign", align));
}
