// The published copy of the project document, for work documents of every
// kind that pugixml reads and of some it does not, each published by the
// program's publish operation: the copy is well-formed XML (a strict parser
// says so) with no document type, processing instruction or comment; the
// folder holds no other reading of the document; and the player's own
// reader reads the same tree from the copy, as a served page reads it, and
// from its script twin, as a page opened from the disk reads it (or refuses
// both). A work document that cannot be loaded is not published.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>

#include <vector>

#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/project/NewProject.h"
#include "core/publish/PublishProject.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlWellFormed.h"
#include "support/FakeUi.h"
#include "support/RequiredTool.h"
#include "support/StrictXml.h"
#include "support/TestEnv.h"

namespace {

// A small project document the program could have written; %1 marks where
// a case puts what it adds inside the root, before the root's end tag.
const QByteArray kBody =
    "<zariroviz src=\"map.swf\" width=\"800\" height=\"386\">\r\n"
    "\t<module id=\"standard\" src=\"modules/standard.swf\">"
    "<config id=\"title\"><![CDATA[<b>Trip</b> & more]]></config></module>\r\n"
    "\t<land id=\"NY\"><data id=\"name\"><![CDATA[New York]]></data><data id=\"color\" value=\"12AB34\"/></land>\r\n"
    "\t<point id=\"1\" x=\"10.00\" y=\"20.00\"><data id=\"pointtype\" value=\"icons/standard/dot_red.swf\"/>"
    "<data id=\"label\" value=\"Caf\xC3\xA9\"/></point>\r\n"
    "%1</zariroviz>\r\n";

QByteArray Doc(const QByteArray& inside, const QByteArray& before = {}, const QByteArray& after = {}) {
  QByteArray body = kBody;
  body.replace("%1", inside);
  return before + body + after;
}

QByteArray Nested(int n) {
  return "<data id=\"deep\">" + QByteArray("<a>").repeated(n - 1) + "x" +
         QByteArray("</a>").repeated(n - 1) + "</data>";
}

QByteArray Utf16WithBom(const QByteArray& utf8) {
  QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
  return encoder(QString::fromUtf8(utf8));
}

struct TDocument {
  QString what;
  QByteArray bytes;
  // Whether the player's reader in node (which has no browser parser to
  // fall back on) reads the published copy; a browser reads every copy that
  // nests at most 5,000 deep.
  bool read = true;
};

// Every kind of work document named in the table, one or more of each.
std::vector<TDocument> Table() {
  return {
      {"a document as the program writes it", Doc("")},
      {"a document in test mode, which the copy leaves",
       Doc("").replace("<config id=\"title\">", "<config id=\"testmode\" value=\"on\"/><config id=\"title\">")},
      {"a document type with an internal entity, used",
       Doc("<data id=\"who\">&who;</data>", "<!DOCTYPE zariroviz [<!ENTITY who \"someone\">]>\r\n")},
      {"an unknown entity in a text and a value", Doc("<data id=\"t\" value=\"&nope;\">&foo; x</data>")},
      {"text after the root", Doc("", {}, "trailing text")},
      {"an element and CDATA after the root", Doc("", {}, "<zariroviz/><![CDATA[x]]>")},
      {"a raw \"<\" in a value", Doc("<data id=\"note\" value=\"1<2\"/>")},
      {"\"--\" in comments", Doc("<!-- a -- b --><data id=\"c\"/>", "<!-- x -- y -->")},
      {"\"&#0;\" in a text and a value", Doc("<data id=\"n\" value=\"a&#0;b\">c&#0;d</data>")},
      {"\"]]>\" in a text", Doc("<data id=\"t\">x ]]> y</data>")},
      {"an xml-stylesheet instruction",
       Doc("", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<?xml-stylesheet type=\"text/xsl\" href=\"files/x.xsl\"?>\r\n")},
      {"a comment and an instruction before the root", Doc("", "<!-- made by hand --><?editor keep?>")},
      {"an instruction inside", Doc("<?php echo 1; ?><data id=\"x\"/>")},
      {"CDATA, one split around \"]]>\"", Doc("<data id=\"c\"><![CDATA[<i>&amp;</i> ]]]]><![CDATA[>]]></data>")},
      {"UTF-16 with its byte-order mark", Utf16WithBom(Doc("<data id=\"u\" value=\"\xC3\xA9\xE4\xB8\xAD\"/>"))},
      {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + Doc("<data id=\"u\" value=\"\xC3\xA9\"/>")},
      {"a declared Latin-1 document",
       Doc("<data id=\"l\" value=\"caf\xE9\"/>", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>").replace(
           "Caf\xC3\xA9", "Caf\xE9")},
      {"names with letters beyond ASCII", Doc("<l\xC3\xA4nd \xC3\xBC=\"1\"><\xCE\xB1/></l\xC3\xA4nd>"), false},
      {"names that are no XML names", Doc("<b\xC3\x97 c=\"1\"/><data id=\"x\" f\xE2\x80\xA8=\"2\"/>")},
      {"elements nested 4,000 deep", Doc(Nested(4000))},
      {"elements nested 6,000 deep, more than browsers read", Doc(Nested(6000)), false},
      {"control characters as references and as they stand", Doc("<data id=\"x\" value=\"&#1;a\">&#x1F;b\x01</data>")},
      {"U+FFFE, U+FFFF and a surrogate as references", Doc("<data id=\"x\" value=\"&#xFFFE;\">&#xFFFF;&#xD800;c</data>")},
      {"bytes that are no UTF-8", Doc("<data id=\"x\" value=\"\xFF\">\xC0\xAF</data>")},
      {"a repeated attribute", Doc("<data id=\"x\" id=\"y\"/>")},
      {"a prefix that is not declared", Doc("<p:data id=\"x\"/><data q:id=\"y\"/>")},
      {"a declared prefix, left out of the copy with its declaration",
       Doc("<data xmlns:p=\"urn:p\" p:id=\"y\"><p:x/></data>")},
      {"markup of the XHTML and SVG namespaces",
       Doc("<h:script xmlns:h=\"http://www.w3.org/1999/xhtml\">alert(1)</h:script>"
           "<div xmlns=\"http://www.w3.org/1999/xhtml\"><script>alert(2)</script></div>"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" onload=\"alert(3)\"/>")},
      {"an attribute named as every script object's property", Doc("<data id=\"x\" constructor=\"1\"/>"), false},
  };
}

// Fragments of hostile documents that the generated set puts together.
const char* const kFragments[] = {
    "<!DOCTYPE zariroviz [<!ENTITY e \"v\">]>", "&e;", "&nope;", "&#0;", "&#1;", "&#xFFFE;", "&#xD800;", "]]>", "<",
    "<!-- a -- b -->", "<?xml-stylesheet href=\"x.xsl\"?>", "<?p q?>", "<![CDATA[c]]>", "<![CDATA[x]]]]><![CDATA[>]]>",
    "\x01", "\xFF", "\xC3\xA9", "\xE2\x80\xA8", "\"", "'", "&amp;", "&lt;", "<data id=\"d\" id=\"e\"/>", "<p:x/>",
    "<l\xC3\xA4nd/>", "<a\xC3\x97/>", "text", "\r\n", "<extra/>", "</data>", "<data id=\"open\">", " x=\"1\"",
};

// A work document made of the program's document and a few fragments put
// in at random places: most after a tag or a quote (in a text, a value,
// between attributes, before or after the root), some anywhere. Few are XML;
// pugixml reads many of them and refuses others.
QByteArray Generated(QRandomGenerator& random) {
  QByteArray doc = Doc("<data id=\"g\" value=\"v\">t</data>");
  const int fragments = 1 + int(random.bounded(4));
  for (int k = 0; k < fragments; ++k) {
    const QByteArray piece = kFragments[random.bounded(int(std::size(kFragments)))];
    qsizetype at = random.bounded(doc.size() + 1);
    if (random.bounded(4) != 0) {
      // The next place after a ">" or a quote, from there on.
      while (at < doc.size() && doc[at - (at > 0)] != '>' && doc[at - (at > 0)] != '"') ++at;
    }
    doc.insert(at, piece);
  }
  return doc;
}

// A document's text with its CDATA sections left out.
QByteArray OutsideCData(const QByteArray& xml) {
  QByteArray out;
  qsizetype from = 0;
  for (qsizetype at; (at = xml.indexOf("<![CDATA[", from)) >= 0;) {
    out += xml.mid(from, at - from);
    const qsizetype end = xml.indexOf("]]>", at);
    from = end < 0 ? xml.size() : end + 3;
  }
  return out + xml.mid(from);
}

class PublishedDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    FakeUi::Instance().Reset();
    TNewProjectData data;
    ASSERT_TRUE(NewProjectFromTemplate(state, data, MapsDir + QStringLiteral("usa/map.xml")));
    state.ProjectFileName = testenv::MakeDir(QStringLiteral("projects")) + QStringLiteral("/doc.vuv");
    request.Folder = testenv::MakeDir(QStringLiteral("site"));
  }

  TMainState state;
  TPublishRequest request;
};

TEST_F(PublishedDocumentTest, EveryCopyIsWellFormedAndReadAlikeServedAndFromTheDisk) {
  const QString node = QStringLiteral(OLVANTA_NODE_PROGRAM);
  OLVANTA_REQUIRE_TOOL(QFileInfo(node).isExecutable(), node);
  OLVANTA_REQUIRE_TOOL(!strictxml::Xmllint().isEmpty(), QStringLiteral("xmllint"));

  std::vector<TDocument> docs = Table();
  QRandomGenerator random(20261217);
  for (int k = 0; k < 160; ++k) docs.push_back({QStringLiteral("generated %1").arg(k), Generated(random), true});
  const size_t tabled = Table().size();

  const QString olvanta = request.Folder + QStringLiteral("/olvanta/");
  const QString corpus = testenv::MakeDir(QStringLiteral("corpus"));
  QStringList copies;
  QByteArray list;
  int published = 0;
  for (size_t k = 0; k < docs.size(); ++k) {
    const TDocument& d = docs[k];
    SCOPED_TRACE(d.what.toStdString());
    ASSERT_TRUE(testenv::WriteBytes(state.ProjectXmlPath, d.bytes));
    // Nothing of the document before: what is there is this publish's.
    QFile::remove(olvanta + QStringLiteral("doc.xml"));
    QFile::remove(olvanta + QStringLiteral("doc.xml.js"));
    FakeUi::Instance().Reset();
    // pugixml reads it, and it keeps a root to write once made well-formed.
    TXmlDocument work;
    const bool loads = work.LoadText(d.bytes);
    const bool writable = loads && MakeWellFormed(work.Doc());
    const TPublishResult result = PublishProject(state, request);
    // The work document is never changed.
    EXPECT_EQ(testenv::ReadBytes(state.ProjectXmlPath), d.bytes);
    // What the folder holds of the document: its copy and the copy's twin, or nothing.
    QStringList named = QDir(olvanta).entryList({QStringLiteral("doc.*")}, QDir::AllEntries | QDir::Hidden);
    if (!writable) {
      // Nothing is published, and one message says why.
      EXPECT_FALSE(result.Published);
      EXPECT_EQ(named, QStringList());
      const QStringList shown = FakeUi::Instance().MessageTexts();
      ASSERT_EQ(shown.size(), 1);
      EXPECT_TRUE(shown.first().startsWith(QStringLiteral("Can't open xml file\r\nThe map was not published")))
          << shown.first().toStdString();
      EXPECT_GE(k, tabled) << "every tabled document is published";
      continue;
    }
    ASSERT_TRUE(result.Published);
    EXPECT_FALSE(result.Failed.contains(QStringLiteral("olvanta/doc.xml")));
    EXPECT_TRUE(result.Written.contains(QStringLiteral("olvanta/doc.xml")));
    EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
    EXPECT_EQ(named, (QStringList{"doc.xml", "doc.xml.js"}));
    // No markup but elements outside the CDATA sections, whose text may hold anything.
    const QByteArray markup = OutsideCData(testenv::ReadBytes(olvanta + QStringLiteral("doc.xml")));
    EXPECT_FALSE(markup.contains("<!DOCTYPE"));
    EXPECT_FALSE(markup.contains("<?"));
    EXPECT_FALSE(markup.contains("<!--"));
    EXPECT_FALSE(markup.contains("xmlns")) << "no namespace";
    const QString folder = corpus + QStringLiteral("/%1").arg(k);
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(olvanta + QStringLiteral("doc.xml"), folder + QStringLiteral("/doc.xml")));
    ASSERT_TRUE(QFile::copy(olvanta + QStringLiteral("doc.xml.js"), folder + QStringLiteral("/doc.xml.js")));
    copies << folder + QStringLiteral("/doc.xml");
    list += QByteArray::number(qulonglong(k)) + '\t' + (k < tabled ? (d.read ? "read" : "refused") : "either") +
            '\t' + d.what.toUtf8() + '\n';
    ++published;
  }
  // The generated set holds documents of both kinds.
  EXPECT_GT(published, int(tabled) + 30);
  EXPECT_LT(published, int(docs.size()));

  EXPECT_EQ(strictxml::Problems(copies), QString());

  const char script[] = R"(
const fs = require("fs");
const path = require("path");
const vm = require("vm");
const X = require(process.argv[2]);
const folder = process.argv[3];
// The text of a served file as the player's request reads it: UTF-8, or
// UTF-16 after its byte-order mark, one leading mark dropped.
function served(bytes) {
  if (bytes[0] === 0xfe && bytes[1] === 0xff) return new TextDecoder("utf-16be").decode(bytes);
  if (bytes[0] === 0xff && bytes[1] === 0xfe) return new TextDecoder("utf-16le").decode(bytes);
  return new TextDecoder("utf-8").decode(bytes);
}
// The text a page opened from the disk takes from the twin.
function fromTwin(code) {
  let got = null;
  vm.runInNewContext(code, { OlvantaTwin: (name, text) => { got = { name, text }; } });
  return got;
}
// The same element by value: names, attributes in their order, children, text.
function same(a, b) {
  const stack = [[a, b]];
  while (stack.length) {
    const [x, y] = stack.pop();
    if (x.name !== y.name || x.text !== y.text) return false;
    const xk = Object.keys(x.attrs), yk = Object.keys(y.attrs);
    if (xk.length !== yk.length || xk.some((k, i) => k !== yk[i] || x.attrs[k] !== y.attrs[k])) return false;
    if (x.kids.length !== y.kids.length) return false;
    x.kids.forEach((kid, i) => stack.push([kid, y.kids[i]]));
  }
  return true;
}
const bad = [];
let read = 0;
for (const line of fs.readFileSync(path.join(folder, "list.txt"), "utf8").split("\n")) {
  if (!line) continue;
  const [k, expected, what] = line.split("\t");
  const text = served(fs.readFileSync(path.join(folder, k, "doc.xml")));
  const twin = fromTwin(fs.readFileSync(path.join(folder, k, "doc.xml.js"), "utf8"));
  if (!twin || twin.name !== "doc.xml") {
    bad.push(what + ": the twin names no doc.xml");
    continue;
  }
  const a = X.parse(text), b = X.parse(twin.text);
  if ((a === null) !== (b === null)) bad.push(what + ": read " + (a ? "served" : "from the disk") + " only");
  else if (a && !same(a, b)) bad.push(what + ": another tree served than from the disk");
  else if (expected === "read" && !a) bad.push(what + ": the player's reader refuses it");
  else if (expected === "refused" && a) bad.push(what + ": the player's reader reads it");
  if (a) read++;
}
process.stdout.write(JSON.stringify({ read, bad }));
)";
  ASSERT_TRUE(testenv::WriteBytes(corpus + QStringLiteral("/list.txt"), list));
  ASSERT_TRUE(testenv::WriteBytes(corpus + QStringLiteral("/compare.js"), script));
  QProcess process;
  process.start(node, {corpus + QStringLiteral("/compare.js"), testenv::SourceDir() + QStringLiteral("/data/Files/olvanta-xml.js"), corpus});
  ASSERT_TRUE(process.waitForFinished(300000)) << "node did not finish";
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  const QJsonObject out = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
  const QStringList bad = out.value("bad").toVariant().toStringList();
  EXPECT_EQ(bad, QStringList());
  // Most are read: a copy the reader takes is the common case.
  EXPECT_GT(out.value("read").toInt(), published * 3 / 4);
}

}  // namespace
