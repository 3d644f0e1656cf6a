#pragma once
// Small helpers shared by the tests of the project document's records.

#include <QByteArray>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "core/document/THtmlData.h"
#include "core/document/TLandData.h"
#include "core/xml/XmlDocument.h"

inline void PrintTo(const TLandData& d, std::ostream* os) {
  *os << '{';
  for (const QString* f : {&d.Id, &d.Name, &d.Url, &d.Color, &d.ColorOver, &d.UrlTarget, &d.DataSet, &d.Group})
    *os << '"' << f->toStdString() << "\" ";
  *os << '}';
}

namespace docfixture {

// The user texts that every CDATA round trip must survive.
inline const QString kTexts[] = {
    QStringLiteral("<"),
    QStringLiteral("&"),
    QStringLiteral("a ]]> b"),
    QString::fromUtf8("Zürich – 東京 ñ"),
    QString(),
    // Line breaks as the text controls give them; XML reads a CR LF inside a
    // CDATA section back as LF, like every other line break of the file.
    QStringLiteral("line one\nline two\n\nthree"),
};

// Page data whose texts all hold `text`; the description goes on after its
// first line with `moreLines`.
inline THtmlData FilledHtmlData(const QString& text, const QString& moreLines = QStringLiteral("\nsecond line")) {
  THtmlData data;
  data.Title = QStringLiteral("T ") + text;
  data.Description = text + moreLines;
  for (size_t i = 0; i < data.Keywords.size(); ++i) data.Keywords[i] = text + QString::number(i);
  data.BgColor = QStringLiteral("FFCC00");
  return data;
}

// The names of an element's attributes, in document order.
inline QStringList AttributeNames(pugi::xml_node node) {
  QStringList names;
  for (pugi::xml_attribute a : node.attributes()) names << QString::fromUtf8(a.name());
  return names;
}

// The ids of a module's settings, in document order.
inline QStringList ConfigIds(pugi::xml_node module) {
  QStringList ids;
  for (pugi::xml_node config : FindChildren(module, "config")) ids << XmlAttr(config, "id");
  return ids;
}

// Saves the document as text and loads it again, as every operation does.
inline void Reload(TXmlDocument& doc) {
  const QByteArray text = doc.ToText();
  ASSERT_TRUE(doc.LoadText(text)) << doc.LastError().toStdString();
}

// Rewrites the markup between CDATA sections; the sections stay byte for byte.
template <typename F>
QByteArray OutsideCData(const QByteArray& text, F rewrite) {
  QByteArray result;
  qsizetype from = 0;
  while (from < text.size()) {
    const qsizetype open = text.indexOf("<![CDATA[", from);
    if (open < 0) break;
    const qsizetype close = text.indexOf("]]>", open);
    result += rewrite(text.mid(from, open - from)) + text.mid(open, close + 3 - open);
    from = close + 3;
  }
  return result + rewrite(text.mid(from));
}

// The same document without any whitespace between tags.
inline QByteArray Compact(const QByteArray& text) {
  // Parts begin just after a CDATA section or the start and end just before
  // one or the end, so blanks at their edges lie between markup too.
  static const QRegularExpression blank(QStringLiteral(">\\s+<|>\\s+$|^\\s+<"));
  return OutsideCData(text, [](const QByteArray& part) {
    QString out = QString::fromUtf8(part);
    qsizetype at = 0;
    for (QRegularExpressionMatch m = blank.match(out, at); m.hasMatch(); m = blank.match(out, at)) {
      const QString kept = m.captured().trimmed();
      out.replace(m.capturedStart(), m.capturedLength(), kept);
      at = m.capturedStart() + kept.size() - 1;
    }
    return out.toUtf8();
  });
}

// The same document with line breaks and tabs between all adjacent tags.
inline QByteArray Spread(const QByteArray& text) {
  return OutsideCData(Compact(text), [](QByteArray part) { return part.replace("><", ">\r\n\t\t<"); });
}

// A project document with an empty module.
inline const QByteArray kEmptyProject = "<zariroviz src=\"map.swf\"><module id=\"standard\" src=\"modules/standard.swf\"/></zariroviz>";

}  // namespace docfixture
