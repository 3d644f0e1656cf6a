/*
 * Exercises the document wrapper and the Xml helper functions on small texts whose expected result
 * can be read off directly. Most tests load a text, change or query nodes through the helpers, and
 * compare the serialized text or the values found. Where files matter, the document is saved and
 * read back, as bytes, by a second document or by an outside parser. Loading keeps the whitespace
 * between elements, which is why reading, appending and removing are each tested against it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "core/xml/XmlDocument.h"
#include "support/TestEnv.h"

namespace {

// Compares against the text in memory, so tests that are not about files need no folder.
QString Saved(const TXmlDocument& doc) { return QString::fromUtf8(doc.ToText()); }

TEST(XmlDocument, LoadFailuresAreReportedNotThrown) {
  const QString dir = testenv::MakeDir(QStringLiteral("xml"));
  testenv::WriteBytes(dir + QStringLiteral("/bad.xml"), "<a><b></a>");
  testenv::WriteBytes(dir + QStringLiteral("/empty.xml"), "");
  testenv::WriteBytes(dir + QStringLiteral("/text.xml"), "just text");
  // Crossed tags, an empty file, text without any element and a file that does not exist. All four
  // must end the same way: false, a message, and a null root that tests as false.
  for (const char* name : {"/bad.xml", "/empty.xml", "/text.xml", "/missing.xml"}) {
    TXmlDocument doc;
    EXPECT_FALSE(doc.Load(dir + QLatin1String(name))) << name;
    EXPECT_FALSE(doc.LastError().isEmpty()) << name;
    EXPECT_FALSE(doc.Root()) << name;
  }
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText("<zariroviz/>"));
  EXPECT_TRUE(doc.RootNamed("zariroviz"));
  EXPECT_FALSE(doc.RootNamed("mapdata"));
}

TEST(XmlDocument, CDataTextsRoundTrip) {
  // Texts with markup, with "]]>" once and twice in a row, with only a part of that mark, outside
  // ASCII, and empty. CDATA cannot hold "]]>", so those texts have to be split over several
  // sections and joined again on reading.
  const QString texts[] = {
      QStringLiteral("<b>bold</b>"), QStringLiteral("a & b"), QStringLiteral("end ]]> here"),
      QStringLiteral("]]>]]>"),      QString::fromUtf8("Zürich – 東京"), QString(),
      QStringLiteral("line1\nline2"), QStringLiteral("]]"), QStringLiteral(">"),
  };
  // What the item held before: plain text, one section (rewritten in place),
  // the same text already, sections split at "]]>", a section and text, nothing.
  const char* before[] = {
      "<root><data id=\"name\">old</data></root>",
      "<root><data id=\"name\"><![CDATA[old]]></data></root>",
      "<root><data id=\"name\"><![CDATA[<b>bold</b>]]></data></root>",
      "<root><data id=\"name\"><![CDATA[a]]]]><![CDATA[>b]]></data></root>",
      "<root><data id=\"name\"><![CDATA[old]]>tail</data></root>",
      "<root><data id=\"name\"/></root>",
  };
  const QString path = testenv::MakeDir(QStringLiteral("cdata")) + QStringLiteral("/p.xml");
  // Each text is written over each earlier content, because what must be removed or reused
  // differs: an old section, several split ones, or text trailing behind a section.
  for (const char* start : before) {
    for (const QString& text : texts) {
      TXmlDocument doc;
      ASSERT_TRUE(doc.LoadText(start));
      XmlSetCData(FindChild(doc.Root(), "data", "id", QStringLiteral("name")), text);
      ASSERT_TRUE(doc.Save(path));
      TXmlDocument again;
      ASSERT_TRUE(again.Load(path)) << again.LastError().toStdString();
      const pugi::xml_node data = FindChild(again.Root(), "data", "id", QStringLiteral("name"));
      EXPECT_EQ(XmlText(data), text) << start << " <- " << text.toStdString();
      EXPECT_EQ(XmlFirstChildValue(data), text) << start << " <- " << text.toStdString();
      // One section more than there are "]]>" marks: "end ]]> here" takes two, "]]>]]>" three, and
      // an empty text still leaves one. The count also proves that nothing of the earlier content
      // stayed behind.
      EXPECT_EQ(std::distance(data.children().begin(), data.children().end()),
                std::max<qsizetype>(1, text.count(QStringLiteral("]]>")) + 1))
          << start << " <- " << text.toStdString();
    }
  }
}

TEST(XmlDocument, FirstChildValueJoinsOnlyTheSectionsOfOneText) {
  // Adjacent CDATA sections are joined, but reading stops at the first node of another kind, so a
  // section followed by "tail" gives only the section. If the first child is an element, the value
  // is empty even when text follows it.
  const std::pair<const char*, QString> cases[] = {
      {"<d>plain &amp; text</d>", QStringLiteral("plain & text")},
      {"<d><![CDATA[<b>one</b>]]></d>", QStringLiteral("<b>one</b>")},
      {"<d><![CDATA[a]]]]><![CDATA[>b]]><![CDATA[c]]></d>", QStringLiteral("a]]>bc")},
      {"<d><![CDATA[a]]>tail</d>", QStringLiteral("a")},
      {"<d>text<![CDATA[x]]></d>", QStringLiteral("text")},
      {"<d><![CDATA[Z\xc3\xbcrich \xe6\x9d\xb1]]></d>", QString::fromUtf8("Z\xc3\xbcrich \xe6\x9d\xb1")},
      {"<d><e/>x</d>", QString()},
      {"<d/>", QString()},
  };
  for (const auto& [text, value] : cases) {
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadText(text)) << text;
    EXPECT_EQ(XmlFirstChildValue(doc.Root()), value) << text;
  }
}

TEST(XmlDocument, AttributesAreSetWhetherNewChangedOrTheSame) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText("<root a=\"1\"/>"));
  // Setting the value it already has must not add a second attribute. The later change of "a"
  // keeps its place in front of "b", and a null string is written as an empty value.
  XmlSetAttr(doc.Root(), "a", QStringLiteral("1"));
  XmlSetAttr(doc.Root(), "b", QString::fromUtf8("ü"));
  XmlSetAttr(doc.Root(), "a", QStringLiteral("x\"y"));
  XmlSetAttr(doc.Root(), "c", QString());
  EXPECT_EQ(Saved(doc), QString::fromUtf8("<root a=\"x&quot;y\" b=\"ü\" c=\"\"/>"));
}

TEST(XmlDocument, SavesWithoutDeclarationAndKeepsTheOldFileOnFailure) {
  const QString dir = testenv::MakeDir(QStringLiteral("save"));
  const QString path = dir + QString::fromUtf8("/prøjekt.xml");
  TXmlDocument doc;
  // The declaration at the start is read but does not appear in the saved file.
  ASSERT_TRUE(doc.LoadText("<?xml version=\"1.0\"?><zariroviz src=\"map.swf\"/>"));
  ASSERT_TRUE(doc.Save(path));
  EXPECT_EQ(testenv::ReadBytes(path), QByteArray("<zariroviz src=\"map.swf\"/>"));

  // No new file can be created in a folder without write permission, which is how the save is made
  // to fail.
  QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  XmlSetAttr(doc.Root(), "src", QStringLiteral("other.swf"));
  // The result is kept rather than checked at once, so that the permissions are restored before
  // anything else happens.
  const bool saved = doc.Save(path);
  QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  if (!saved) {  // root may write anywhere; the check only means something when the write failed
    EXPECT_EQ(testenv::ReadBytes(path), QByteArray("<zariroviz src=\"map.swf\"/>"));
  }
  // Holds whether or not the save succeeded: a single file, with no temporary one beside it.
  EXPECT_EQ(QDir(dir).entryList(QDir::Files).size(), 1);
}

TEST(XmlDocument, ReadersIgnoreWhitespaceBetweenElements) {
  const QByteArray tight = "<r><data id=\"a\"><![CDATA[x]]></data><data id=\"b\" value=\"1\"/></r>";
  // Line breaks and tabs between the elements, and also one inside "a" in front of its section.
  // That one must not become part of the text, which stays "x".
  const QByteArray loose =
      "<r>\r\n\t<data id=\"a\">\r\n<![CDATA[x]]></data>\n\t<data id=\"b\" value=\"1\"/>\r\n</r>";
  for (const QByteArray& text : {tight, loose}) {
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadText(text));
    EXPECT_EQ(FindChildren(doc.Root(), "data").size(), 2u);
    EXPECT_EQ(XmlText(FindChild(doc.Root(), "data", "id", QStringLiteral("a"))), QStringLiteral("x"));
    EXPECT_EQ(XmlAttr(FindChild(doc.Root(), "data", "id", QStringLiteral("b")), "value"), QStringLiteral("1"));
  }
}

TEST(XmlDocument, FindChildComparesAttributesLiterally) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText(
      "<r><config id=\"a'b\"/><config id=\"x\" n=\"1\"/><config id=\"x\" n=\"2\"/><other id=\"x\"/></r>"));
  // Two config elements share the id "x"; the first in document order wins. The element called
  // other has the same id but a different name and is passed over.
  EXPECT_EQ(XmlAttr(FindChild(doc.Root(), "config", "id", QStringLiteral("x")), "n"), QStringLiteral("1"));
  EXPECT_TRUE(FindChild(doc.Root(), "config", "id", QStringLiteral("a'b")));
  EXPECT_FALSE(FindChild(doc.Root(), "config", "id", QStringLiteral("X")));
  // These characters would have a meaning in an XPath expression. Here they are only a value to
  // compare, and no element has it. The id with an apostrophe above is found for the same reason.
  EXPECT_FALSE(FindChild(doc.Root(), "config", "id", QStringLiteral("\"] | //*[@id=\"x")));
  EXPECT_EQ(FindChildren(doc.Root(), "config", "id", QStringLiteral("x")).size(), 2u);
  EXPECT_EQ(FindChildren(doc.Root(), "config").size(), 3u);
}

TEST(XmlDocument, AttributesAreSetInPlaceOrAppended) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText("<zariroviz src=\"map.swf\" type=\"x\"/>"));
  XmlSetAttr(doc.Root(), "type", QStringLiteral("standard"));
  XmlSetAttr(doc.Root(), "width", QStringLiteral("100%"));
  EXPECT_EQ(Saved(doc), QStringLiteral("<zariroviz src=\"map.swf\" type=\"standard\" width=\"100%\"/>"));
  // A missing attribute reads as an empty string, just like one that is present but empty.
  // XmlHasAttr is the way to tell the two apart.
  EXPECT_EQ(XmlAttr(doc.Root(), "missing"), QString());
  EXPECT_FALSE(XmlHasAttr(doc.Root(), "missing"));
}

TEST(XmlDocument, IndentedAppendLinesUpTheClosingTag) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText("<zariroviz><module/></zariroviz>"));
  pugi::xml_node module = doc.Root().child("module");
  // The first append into an empty element adds a line break and two tabs before the child, and a
  // line break with one tab less before the closing tag. The second goes in ahead of that last
  // break, so the closing tag stays lined up.
  XmlAppendIndented(module, "config", 2).append_attribute("id") = "a";
  XmlAppendIndented(module, "config", 2).append_attribute("id") = "b";
  EXPECT_EQ(Saved(doc), QStringLiteral("<zariroviz><module>\r\n\t\t<config id=\"a\"/>\r\n\t\t<config id=\"b\"/>\r\n\t</module></zariroviz>"));
  // The whitespace in front of the element goes with it; otherwise an empty line would remain
  // where "a" was.
  XmlRemoveWithSpace(FindChild(module, "config", "id", QStringLiteral("a")));
  EXPECT_EQ(Saved(doc), QStringLiteral("<zariroviz><module>\r\n\t\t<config id=\"b\"/>\r\n\t</module></zariroviz>"));
}

TEST(XmlDocument, NextIdSkipsIdsThatAreNotNumbers) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText(
      "<r><point id=\"3\"/><point id=\"abc\"/><point id=\"-9\"/><point/><point id=\"2147483647\"/>"
      "<line id=\"7\"/><region id=\"4\" type=\"rect\"/><region id=\"9\" type=\"poly\"/></r>"));
  // The highest usable id plus one, here 3 + 1. The word, the negative number and the missing id
  // do not count, and neither does 2147483647, the largest 32-bit int, which has no successor.
  EXPECT_EQ(XmlNextId(doc.Root(), "point"), 4);
  EXPECT_EQ(XmlNextId(doc.Root(), "line"), 8);
  // Without any matching element the numbering starts at 1.
  EXPECT_EQ(XmlNextId(doc.Root(), "curve"), 1);
  // Only regions of the given type are considered, so the 9 of the "poly" region does not raise
  // the result.
  EXPECT_EQ(XmlNextId(doc.Root(), "region", "type", QStringLiteral("rect")), 5);
  EXPECT_EQ(XmlNextId(doc.Root(), "region", "type", QStringLiteral("circle")), 1);
  const struct {
    const char* text;
    int id;
  } cases[] = {{"12", 12}, {" 5 ", 5}, {"0", 0}, {"", 0}, {"1e3", 0}, {"99999999999", 0}};
  // Spaces around a number are accepted. An empty text, an exponent form or a number too large for
  // an int gives 0, the same answer as for a real "0".
  for (const auto& c : cases) EXPECT_EQ(XmlIdNumber(QString::fromUtf8(c.text)), c.id) << c.text;
}

// Lets a parser other than the one that wrote the file judge the result, on a text that needs a
// split section. The xmllint program has to be installed, since execute returns a negative value
// when it cannot be started.
TEST(XmlDocument, SavedDocumentsPassXmllint) {
  const QString path = testenv::MakeDir(QStringLiteral("lint")) + QStringLiteral("/p.xml");
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText("<zariroviz><land id=\"FR\"/></zariroviz>"));
  pugi::xml_node name = XmlAppendIndented(doc.Root().child("land"), "data", 2);
  XmlSetAttr(name, "id", QStringLiteral("name"));
  XmlSetCData(name, QStringLiteral("a ]]> & <b>"));
  ASSERT_TRUE(doc.Save(path));
  EXPECT_EQ(QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}), 0);
}

}  // namespace
