// Documents that pugixml reads but that are not XML, made well-formed: what
// goes, what stays, and that a strict parser reads what is written.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>

#include <string>
#include <vector>

#include "core/xml/XmlDocument.h"
#include "core/xml/XmlWellFormed.h"
#include "support/RequiredTool.h"
#include "support/StrictXml.h"
#include "support/TestEnv.h"

namespace {

struct TCase {
  const char* what;
  std::string xml;      // read by pugixml
  std::string written;  // what the program writes once it is made well-formed
};

std::string Nested(int n, const std::string& inner = "") {
  std::string xml;
  for (int k = 0; k < n; ++k) xml += "<a>";
  xml += inner;
  for (int k = 0; k < n; ++k) xml += "</a>";
  return xml;
}

// <a a0="0" a1="1" ... a(n-1)="n-1" `more`/>
std::string ManyAttributes(int n, const std::string& more = "") {
  std::string xml = "<a";
  for (int k = 0; k < n; ++k) xml += " a" + std::to_string(k) + "=\"" + std::to_string(k) + "\"";
  return xml + more + "/>";
}

std::vector<TCase> Cases() {
  return {
      {"a document the program writes stays as it is",
       "<zariroviz src=\"map.swf\"><module id=\"standard\"><config id=\"title\"><![CDATA[<b>A</b> & ]]]]><![CDATA[>]]>"
       "</config></module><point id=\"1\" x=\"1.00\"><data id=\"label\" value=\"&quot;&lt;&amp;>\"/></point>"
       "</zariroviz>",
       "<zariroviz src=\"map.swf\"><module id=\"standard\"><config id=\"title\"><![CDATA[<b>A</b> & ]]]]><![CDATA[>]]>"
       "</config></module><point id=\"1\" x=\"1.00\"><data id=\"label\" value=\"&quot;&lt;&amp;>\"/></point>"
       "</zariroviz>"},
      {"a document type and the entity it declares", "<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", "<a>&amp;e;</a>"},
      {"an unknown entity", "<a b=\"&nope;\">&foo; bar</a>", "<a b=\"&amp;nope;\">&amp;foo; bar</a>"},
      {"text, elements and CDATA after the root", "<a>in</a>after<b>x</b><![CDATA[y]]>", "<a>in</a>"},
      {"CDATA before the root", "<![CDATA[x]]><a/>", "<a/>"},
      {"a raw \"<\" in a value", "<a x=\"1<2\" y='say \"hi\"'/>", "<a x=\"1&lt;2\" y=\"say &quot;hi&quot;\"/>"},
      {"comments and processing instructions, a style sheet's among them",
       "<?xml-stylesheet type=\"text/xsl\" href=\"files/x.xsl\"?><!-- a -- b --><a><?p x?><!--c--d-->t</a><!---->",
       "<a>t</a>"},
      {"\"]]>\" in a text", "<a>x ]]> y</a>", "<a>x ]]&gt; y</a>"},
      {"\"&#0;\" ends its text", "<a b=\"x&#0;y\">p&#0;q<c/>r</a>", "<a b=\"x\">p<c/>r</a>"},
      {"control characters, as references and as they stand", "<a b=\"&#1;c&#x1F;\">&#1;d\x01\x1F" "e&#9;</a>",
       "<a b=\"c\">de\t</a>"},
      {"U+FFFE and U+FFFF", "<a b=\"&#xFFFE;\">\xEF\xBF\xBF" "f&#xFFFD;</a>", "<a b=\"\">f\xEF\xBF\xBD</a>"},
      {"bytes that are no UTF-8 and a surrogate written as a reference become U+FFFD",
       "<a x=\"\xFF\">\xC0\xAF|&#xD800;</a>",
       "<a x=\"\xEF\xBF\xBD\">\xEF\xBF\xBD\xEF\xBF\xBD|\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD</a>"},
      {"characters beyond ASCII stay", "<a b=\"\xC3\xA9\">\xF0\x9F\x98\x80\xE4\xB8\xAD</a>",
       "<a b=\"\xC3\xA9\">\xF0\x9F\x98\x80\xE4\xB8\xAD</a>"},
      {"CDATA with what XML does not allow", "<a><![CDATA[x\x01y]]></a>", "<a><![CDATA[xy]]></a>"},
      {"a repeated attribute: the first stays", "<a x=\"1\" y=\"2\" x=\"3\"/>", "<a x=\"1\" y=\"2\"/>"},
      {"names that are no XML names go, with what is inside them",
       "<a><b\xC3\x97 c=\"1\"><d/></b\xC3\x97><e f\xE2\x80\xA8=\"2\" g=\"3\"/><\xC2\xB7h/><h\xC2\xB7/></a>",
       "<a><e g=\"3\"/><h\xC2\xB7/></a>"},
      {"names with letters beyond ASCII stay",
       "<l\xC3\xA4nd \xC3\xBC=\"\xC3\xA4\" \xE5\x90\x8D=\"x\"><\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1/></l\xC3\xA4nd>",
       "<l\xC3\xA4nd \xC3\xBC=\"\xC3\xA4\" \xE5\x90\x8D=\"x\"><\xCE\x95\xCE\xBB\xCE\xBB\xCE\xAC\xCE\xB4\xCE\xB1/></l\xC3\xA4nd>"},
      // The document holds no namespace: nothing of it is an element a
      // browser runs or renders, nor an attribute of one.
      {"a script of the XHTML namespace by its prefix goes, with what is inside it",
       "<zariroviz><h:script xmlns:h=\"http://www.w3.org/1999/xhtml\">alert(1)<b/></h:script><land id=\"A\"/>"
       "</zariroviz>",
       "<zariroviz><land id=\"A\"/></zariroviz>"},
      {"elements under a default namespace keep their names but lose the namespace",
       "<zariroviz><div xmlns=\"http://www.w3.org/1999/xhtml\"><script>alert(1)</script>"
       "<img src=\"x\" onerror=\"alert(2)\"/></div></zariroviz>",
       "<zariroviz><div><script>alert(1)</script><img src=\"x\" onerror=\"alert(2)\"/></div></zariroviz>"},
      {"an SVG root of its own below the root",
       "<zariroviz><svg xmlns=\"http://www.w3.org/2000/svg\" onload=\"alert(1)\"/></zariroviz>",
       "<zariroviz><svg onload=\"alert(1)\"/></zariroviz>"},
      {"declarations and prefixed attributes go, declared or not, the reserved ones too",
       "<r xmlns:p=\"urn:u\" p:a=\"1\" q:b=\"2\" xml:lang=\"en\" xml:space=\"preserve\" xmlns=\"urn:v\" "
       "xmlns:xml=\"http://www.w3.org/XML/1998/namespace\" c=\"3\"><s xmlns=\"\"/><p:t/><q:u/></r>",
       "<r c=\"3\"><s/></r>"},
      {"a declaration repeated, and an attribute repeated after a declaration",
       "<r xmlns=\"urn:u\" a=\"1\" xmlns=\"urn:v\" a=\"2\"/>", "<r a=\"1\"/>"},
      {"a tag of many attributes, two of them repeated", ManyAttributes(40, " a3=\"x\" a39=\"y\" b=\"z\""),
       ManyAttributes(40, " b=\"z\"")},
      {"names with more than one colon, or one at an end", "<r a:b:c=\"1\" :d=\"2\" e:=\"3\" f=\"4\"><xmlns:g/></r>",
       "<r f=\"4\"/>"},
  };
}

TEST(XmlWellFormed, KeepsWhatXmlAllowsAndLeavesOutTheRest) {
  const QString folder = testenv::MakeDir(QStringLiteral("well-formed"));
  QStringList files;
  int n = 0;
  for (const TCase& c : Cases()) {
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadText(QByteArray::fromStdString(c.xml))) << c.what << ": " << doc.LastError().toStdString();
    ASSERT_TRUE(MakeWellFormed(doc.Doc())) << c.what;
    const QByteArray written = doc.ToText();
    EXPECT_EQ(written.toStdString(), c.written) << c.what;
    // Once well-formed it stays as it is.
    TXmlDocument again;
    ASSERT_TRUE(again.LoadText(written)) << c.what;
    ASSERT_TRUE(MakeWellFormed(again.Doc()));
    EXPECT_EQ(again.ToText(), written) << c.what;
    files << folder + QStringLiteral("/%1.xml").arg(++n);
    ASSERT_TRUE(testenv::WriteBytes(files.last(), written));
  }
  OLVANTA_REQUIRE_TOOL(!strictxml::Xmllint().isEmpty(), QStringLiteral("xmllint"));
  EXPECT_EQ(strictxml::Problems(files), QString());
}

TEST(XmlWellFormed, NoRootLeftToWrite) {
  for (const char* xml : {"<a\xC3\x97/>", "<p:a/>", "<xmlns:a xmlns:xmlns=\"urn:u\"/>",
                          "<h:html xmlns:h=\"http://www.w3.org/1999/xhtml\"><h:script>alert(1)</h:script></h:html>"}) {
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadText(xml)) << xml;
    EXPECT_FALSE(MakeWellFormed(doc.Doc())) << xml;
    EXPECT_FALSE(doc.Doc().first_child()) << xml;
  }
  pugi::xml_document empty;
  EXPECT_FALSE(MakeWellFormed(empty));
}

// pugixml does not keep comments, instructions or a document type when it
// reads a document, but a document changed in memory may hold them anywhere.
TEST(XmlWellFormed, WhatADocumentChangedInMemoryHolds) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText("<a><b/></a>"));
  pugi::xml_document& d = doc.Doc();
  d.prepend_child(pugi::node_declaration).append_attribute("version") = "1.0";
  d.prepend_child(pugi::node_doctype).set_value("a [<!ENTITY e \"x\">]");
  pugi::xml_node b = d.document_element().child("b");
  b.append_child(pugi::node_comment).set_value("a -- b");
  pugi::xml_node pi = b.append_child(pugi::node_pi);
  pi.set_name("xml-stylesheet");
  pi.set_value("href=\"x.xsl\"");
  b.append_child(pugi::node_pcdata).set_value("t");
  d.append_child(pugi::node_comment).set_value("after");
  // Names that no parser gives: only XML names stay.
  for (const char* name : {"1st", "-x", ".y", "a b", "a=b", "a/b", "a\x7F", "ok-1.x_Y"}) {
    b.append_child(name);
    b.append_attribute(name) = "v";
  }
  ASSERT_TRUE(MakeWellFormed(d));
  EXPECT_EQ(doc.ToText(), "<a><b ok-1.x_Y=\"v\">t<ok-1.x_Y/></b></a>");
}

// A document nested far deeper than any browser reads is walked without
// recursion, and kept whole.
TEST(XmlWellFormed, DeepNestingIsWalkedWithoutRecursion) {
  const std::string xml = Nested(200000, "<b\xC3\x97/>x\x01");
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText(QByteArray::fromStdString(xml)));
  ASSERT_TRUE(MakeWellFormed(doc.Doc()));
  EXPECT_EQ(doc.ToText().toStdString(), Nested(200000, "x"));
}

// The documents the program ships, read and written again, are not changed.
TEST(XmlWellFormed, TheProgramsOwnDocumentsAreNotChanged) {
  QStringList paths;
  for (QDirIterator it(testenv::SourceDir() + QStringLiteral("/data"), {QStringLiteral("*.xml")}, QDir::Files,
                       QDirIterator::Subdirectories);
       it.hasNext();)
    paths << it.next();
  ASSERT_GE(paths.size(), 5);
  for (const QString& path : paths) {
    TXmlDocument doc;
    ASSERT_TRUE(doc.Load(path)) << path.toStdString();
    const QByteArray before = doc.ToText();
    ASSERT_TRUE(MakeWellFormed(doc.Doc()));
    EXPECT_EQ(doc.ToText(), before) << path.toStdString();
  }
}

}  // namespace
