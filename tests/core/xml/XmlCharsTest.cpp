/*
 * Checks the filter that removes from a text whatever XML 1.0 does not allow, first on single
 * strings and then through a whole document. The second test passes filtered text into an
 * attribute and a CDATA section, saves, and examines both the characters and the numeric
 * references of the result before loading it again.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "core/xml/XmlChars.h"
#include "core/xml/XmlDocument.h"
#include "support/QtPrinters.h"

namespace {

TEST(XmlChars, DropsWhatXml10CannotHold) {
  // Two halves of a surrogate pair. High followed by low is one valid character and stays; either
  // half alone, or the two in reverse order, is dropped.
  const QString high(QChar(0xD83D));
  const QString low(QChar(0xDE00));
  const struct {
    QString text;
    QString kept;
  } cases[] = {
      {QStringLiteral("plain <b>&amp;</b>"), QStringLiteral("plain <b>&amp;</b>")},
      {QString(QChar(0)) + QStringLiteral("a") + QChar(1) + QChar(0x0B) + QChar(0x0C) + QChar(0x1F),
       QStringLiteral("a")},
      {QStringLiteral("tab\tline\ncr\r"), QStringLiteral("tab\tline\ncr\r")},
      {QStringLiteral("x") + QChar(0xFFFE) + QChar(0xFFFF) + QChar(0xFFFD), QStringLiteral("x") + QChar(0xFFFD)},
      {high + low + QStringLiteral("ok"), high + low + QStringLiteral("ok")},  // a pair is one character
      {QStringLiteral("a") + high + QStringLiteral("b") + low, QStringLiteral("ab")},
      {low + high, QString()},
      {QStringLiteral("\u00E9\u4E2D\uD7FF\uE000"), QStringLiteral("\u00E9\u4E2D\uD7FF\uE000")},
  };
  // The text may be unprintable, so a failure shows its length in code points instead.
  for (const auto& c : cases) EXPECT_EQ(XmlCharsOnly(c.text), c.kept) << c.text.toStdU16String().size();
}

TEST(XmlChars, FilteredTextMakesADocumentThatLoadsAgain) {
  // Every control character below 0x20, the end mark of a CDATA section, a noncharacter and a lone
  // surrogate. Tab, LF and CR are the only control characters that may survive.
  QString hostile;
  for (char16_t c = 0; c < 0x20; ++c) hostile += QChar(c);
  hostile += QStringLiteral("]]>") + QChar(0xFFFF) + QChar(0xD800);
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText("<zariroviz><point/></zariroviz>"));
  pugi::xml_node point = doc.Root().child("point");
  XmlSetAttr(point, "x", XmlCharsOnly(hostile));
  XmlSetCData(point, XmlCharsOnly(hostile));
  // Neither a character nor a character reference of the saved text is one
  // that XML 1.0 refuses.
  const QString saved = QString::fromUtf8(doc.ToText());
  for (char32_t c : saved.toUcs4()) EXPECT_TRUE(IsXmlChar(c)) << int(c);
  // References need their own check: "&#1;" consists of allowed characters only, yet it names one
  // that XML refuses. An "x" after the "#" means the digits are hexadecimal.
  const QRegularExpression reference(QStringLiteral("&#(x?)([0-9a-fA-F]+);"));
  for (const QRegularExpressionMatch& m : reference.globalMatch(saved)) {
    const uint code = m.captured(2).toUInt(nullptr, m.captured(1).isEmpty() ? 10 : 16);
    EXPECT_TRUE(IsXmlChar(code)) << code;
  }
  TXmlDocument again;
  EXPECT_TRUE(again.LoadText(doc.ToText())) << again.LastError().toStdString();
}

}  // namespace
