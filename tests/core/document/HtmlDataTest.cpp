/*
 * Checks how page data travels between THtmlData and the htmldata element, which is either a child
 * of a project's root or the root of a separate defaults document. The last argument of
 * WriteHtmlData chooses between them, false for a project and true for defaults, and a document of
 * the other kind is refused. Several tests look at the tree right after writing and again after a
 * Reload.
 */
#include <gtest/gtest.h>

#include "core/document/ProjectDocTestSupport.h"
#include "core/document/THtmlData.h"
#include "core/xml/XmlDocument.h"

namespace {

using docfixture::Reload;

THtmlData Filled(const QString& text) { return docfixture::FilledHtmlData(text); }

TEST(HtmlData, ReadsBackWhatWasWritten) {
  for (const QString& text : docfixture::kTexts) {
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadText(docfixture::kEmptyProject));
    const THtmlData data = Filled(text);
    ASSERT_TRUE(WriteHtmlData(doc, data, false));
    THtmlData read;
    ASSERT_TRUE(ReadHtmlData(doc, read));
    EXPECT_EQ(read, data) << text.toStdString();
    Reload(doc);
    // Cleared so that the second read cannot pass on values left over from the first.
    read = THtmlData();
    ASSERT_TRUE(ReadHtmlData(doc, read));
    EXPECT_EQ(read, data) << text.toStdString();
  }
}

TEST(HtmlData, MissingItemsLeaveTheirFieldsAndWhitespaceDoesNotMatter) {
  const QByteArray text =
      "<zariroviz><module/><htmldata><data name=\"keyword3\"><![CDATA[three]]></data>"
      "<data name=\"other\"><![CDATA[x]]></data><data name=\"title\">Plain</data></htmldata><point/></zariroviz>";
  for (const QByteArray& variant : {text, docfixture::Spread(text)}) {
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadText(variant));
    // Every field starts with known text, because reading replaces only the fields whose items
    // exist. The item keyword3 belongs to Keywords[2], as the array counts from zero.
    THtmlData data = Filled(QStringLiteral("kept"));
    THtmlData expected = data;
    expected.Keywords[2] = QStringLiteral("three");
    expected.Title = QStringLiteral("Plain");
    ASSERT_TRUE(ReadHtmlData(doc, data));
    EXPECT_EQ(data, expected);
  }
  TXmlDocument none;
  ASSERT_TRUE(none.LoadText("<zariroviz/>"));
  THtmlData data;
  EXPECT_FALSE(ReadHtmlData(none, data));
}

TEST(HtmlData, ProjectWriteMovesTheElementToTheEnd) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText(
      "<zariroviz><module/><htmldata><data name=\"bgcolor\"><![CDATA[000000]]></data></htmldata>"
      "<point id=\"1\"/></zariroviz>"));
  THtmlData data;
  data.Title = QStringLiteral("Page");
  ASSERT_TRUE(WriteHtmlData(doc, data, false));
  Reload(doc);
  ASSERT_TRUE(WriteHtmlData(doc, data, false));  // a second write keeps one element
  EXPECT_EQ(FindChildren(doc.Root(), "htmldata").size(), 1u);
  // Right after the write the last child is the line break before the root's closing tag, so the
  // element is the sibling before it. After the Reload below, htmldata itself is the last child.
  EXPECT_STREQ(doc.Root().last_child().previous_sibling().name(), "htmldata");
  EXPECT_STREQ(doc.Root().last_child().value(), "\r\n");
  Reload(doc);
  const pugi::xml_node html = doc.Root().child("htmldata");
  // The existing item stays first; the missing ones follow in their order.
  QStringList names;
  for (pugi::xml_node item : FindChildren(html, "data")) names << XmlAttr(item, "name");
  // Items already present keep their place, so bgcolor moves to the front and the remaining names
  // follow in their usual order.
  QStringList expected = HtmlDataItemNames();
  expected.removeAll(QStringLiteral("bgcolor"));
  expected.prepend(QStringLiteral("bgcolor"));
  EXPECT_EQ(names, expected);
  EXPECT_STREQ(doc.Root().last_child().name(), "htmldata");
  EXPECT_STREQ(doc.Root().first_child().next_sibling().name(), "point");
}

TEST(HtmlData, DefaultsFileIsWrittenInPlace) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText("<htmldata/>"));
  const THtmlData data = Filled(QStringLiteral("d"));
  ASSERT_TRUE(WriteHtmlData(doc, data, true));
  EXPECT_TRUE(doc.ToText().startsWith("<htmldata>\r\n\t\t<data name=\"title\"><![CDATA[T d]]></data>\r\n\t\t\r\n\t\t"));
  Reload(doc);
  EXPECT_EQ(FindChildren(doc.Root(), "data").size(), 15u);
  THtmlData read;
  ASSERT_TRUE(ReadHtmlData(doc, read));
  EXPECT_EQ(read, data);

  // A defaults write into a project, or a project write into something else, writes nothing.
  TXmlDocument project;
  ASSERT_TRUE(project.LoadText(docfixture::kEmptyProject));
  EXPECT_FALSE(WriteHtmlData(project, data, true));
  EXPECT_FALSE(WriteHtmlData(doc, data, false));
  // A refused write must leave the document byte for byte as it was, not just return false.
  EXPECT_EQ(project.ToText(), docfixture::kEmptyProject);
}

}  // namespace
