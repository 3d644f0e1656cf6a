#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <string>
#include <vector>

#include "core/xml/XmlDocument.h"
#include "core/xml/XmlTreeJson.h"
#include "support/RequiredTool.h"
#include "support/TestEnv.h"

namespace {

// An element of the tree as the JSON text holds it: `attrs` the inside of its
// object, `kids` its children joined by commas, `text` the inside of its
// string; the last of them that are empty are left out.
std::string E(const std::string& name, const std::string& attrs = "", const std::string& kids = "",
              const std::string& text = "") {
  const std::string parts[] = {"{" + attrs + "}", "[" + kids + "]", "\"" + text + "\""};
  int used = !text.empty() ? 3 : !kids.empty() ? 2 : !attrs.empty() ? 1 : 0;
  std::string json = "[\"" + name + "\"";
  for (int k = 0; k < used; ++k) json += "," + parts[k];
  return json + "]";
}

std::string Tree(const std::string& root) { return R"({"tree":2,"root":)" + root + "}"; }

// `n` elements <a>, each inside the one before, around `inner`.
std::string Nested(int n, const std::string& inner = "") {
  std::string xml;
  for (int k = 0; k < n; ++k) xml += "<a>";
  xml += inner;
  for (int k = 0; k < n; ++k) xml += "</a>";
  return xml;
}

std::string NestedTree(int n) {
  std::string json = E("a");
  for (int k = 1; k < n; ++k) json = E("a", "", json);
  return json;
}

struct TCase {
  const char* what;
  std::string xml;
  std::string root;  // the root element's JSON; empty when no tree is written
  bool playerRefuses = true;  // for a refused one: the player's reader refuses it too
};

std::vector<TCase> Cases() {
  return {
      {"an empty element", "<a/>", E("a")},
      {"an empty element written with its end tag", "<a></a >", E("a")},
      {"attributes in document order, decoded",
       R"(<a z="1" b="&lt;&amp;&#65;&#x42;&quot;&gt;" c='it&apos;s "q"'/>)",
       E("a", R"("z":"1","b":"<&AB\">","c":"it's \"q\"")")},
      {"blanks of a value are spaces, CR LF and a lone CR one each; references to them stay",
       "<a b=\"x\ty\r\nz\rw\nv&#10;&#9;&#13;\"/>", E("a", R"("b":"x y z w v\n\t\r")")},
      {"a reference to CR beside a line end in a value, and texts of blanks",
       "<t a=\"&#13;\r\n\">&#13;\r\n<![CDATA[\r\r]]></t>", E("t", R"("a":"\r ")", "", R"(\n\n)")},
      {"an empty CDATA section is no text", "<a b=\"\"><c/><![CDATA[]]></a>", E("a", R"("b":"")", E("c"))},
      {"a text with attributes and no children", "<a b=\"1\">x</a>", E("a", R"("b":"1")", "", "x")},
      {"line ends in a text become LF", "<a>p\r\nq\rr\ns</a>", E("a", "", "", R"(p\nq\nr\ns)")},
      {"line ends in CDATA become LF", "<a><![CDATA[x\r\ny\rz]]></a>", E("a", "", "", R"(x\ny\nz)")},
      {"texts of blanks between tags are left out", "<t>\n  <u/>\n  x\n</t>", E("t", "", E("u"), R"(\n  x\n)")},
      {"texts blank once decoded are left out", "<t>&#32;<u/>&#9;&#10;&#13;<u/> &#32; </t>", E("t", "", E("u") + "," + E("u"))},
      {"a decoded blank beside a text, apart from it by a comment", "<t>x<!--c-->&#32;</t>", E("t", "", "", "x")},
      {"CDATA of blanks is kept, the blanks around it are not", "<t> <![CDATA[ ]]> </t>", E("t", "", "", " ")},
      {"texts and CDATA joined in document order", "<t>a<![CDATA[<b>&amp;</b>]]>c<u/>d&lt;</t>",
       E("t", "", E("u"), "a<b>&amp;</b>cd<")},
      {"CDATA split around ]]> is one text", "<t><![CDATA[a]]]]><![CDATA[>b]]></t>", E("t", "", "", "a]]>b")},
      {"comments and processing instructions are skipped", "<!-- c --><?pi data?><t><!-- x -->a<?p?>b</t><!---->",
       E("t", "", "", "ab")},
      {"elements inside elements", "<r><a></a><b><c/><d>x</d></b><e f=\"g\"/></r>",
       E("r", "", E("a") + "," + E("b", "", E("c") + "," + E("d", "", "", "x")) + "," + E("e", R"("f":"g")"))},
      {"characters beyond ASCII stay as they are", "<a b=\"\u00e9\u20ac\">\U0001F600 \u4e2d\u2028\uFFFD</a>",
       E("a", R"("b":"é€")", "", "\U0001F600 \u4e2d\u2028\uFFFD")},
      {"quotes, backslashes and control characters escaped", "<a b='q\"\\' c=\"&#9;\">\\ \"x\"&#9;\t</a>",
       E("a", R"("b":"q\"\\","c":"\t")", "", R"(\\ \"x\"\t\t)")},
      {"a declaration, and a document as the program writes it",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<zariroviz src=\"map.swf\">\r\n\t<land id=\"FR\">\r\n"
       "\t\t<data id=\"name\"><![CDATA[France]]></data>\r\n\t</land>\r\n</zariroviz>\r\n",
       E("zariroviz", R"("src":"map.swf")", E("land", R"("id":"FR")", E("data", R"("id":"name")", "", "France")))},
      {"line ends as blanks in tags",
       "<?xml\r\nversion=\"1.0\"\rencoding=\"UTF-8\"\r\n?>\r\n<t\r\na=\"1\"\rb='x\r\r\ny'\r\n><u\r/>\r\n<?p\r\nq?></t\r\n>\r\n",
       E("t", R"("a":"1","b":"x  y")", E("u"))},
      {"a default namespace is an attribute", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 4"/>)",
       E("svg", R"("xmlns":"http://www.w3.org/2000/svg","viewBox":"0 0 8 4")")},
      {"names of every character the pattern allows", "<_a.b-1 X_9.-=\"\"/>", E("_a.b-1", R"("X_9.-":"")")},
      {"elements 5000 deep", Nested(5000), NestedTree(5000)},

      {"a name beyond ASCII", "<a \u00e9=\"1\"/>", ""},
      {"an element name beyond ASCII", "<\u00e9/>", ""},
      {"a prefixed element", "<a:b/>", ""},
      {"a prefixed attribute", "<a xmlns:p=\"u\"/>", ""},
      {"an attribute every object has", "<a constructor=\"1\"/>", ""},
      {"__proto__ after another attribute", "<a b=\"1\" __proto__=\"2\"/>", ""},
      {"toString", "<r><a toString=\"1\"/></r>", ""},
      {"the namespace of xmlns", "<a xmlns=\"http://www.w3.org/2000/xmlns/\"/>", ""},
      {"the namespace of xml", "<a xmlns=\"http://www.w3.org/XML/1998/namespace\"/>", ""},
      {"a repeated attribute", "<a b=\"1\" b=\"1\"/>", ""},
      {"a control character as a reference in a text", "<a>&#1;</a>", ""},
      {"a control character as a reference in a value", "<a b=\"&#x1F;\"/>", ""},
      {"a control character as it stands", "<a>x\x01</a>", ""},
      {"U+FFFE as a reference", "<a>&#xFFFE;</a>", ""},
      {"half of a surrogate pair as a reference", "<a b=\"&#xD800;\"/>", ""},
      {"a byte that is no UTF-8", "<a>\xff</a>", "", false},  // a browser reads it as U+FFFD
      {"elements 5001 deep", Nested(5001), ""},
      {"an empty element below 5000", Nested(5000, "<b/>"), ""},
      {"two roots", "<a/><b/>", ""},
      {"CDATA outside the root", "<![CDATA[x]]><a/>", ""},
      // The player reads a carriage return written as "&#13;" in a text; the
      // document written back by pugixml has a line end there.
      {"a reference to CR in a text", "<a>x&#13;y</a>", "", false},
  };
}

TEST(XmlTreeJson, WritesTheTreeOrNothing) {
  for (const TCase& c : Cases()) {
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadText(QByteArray::fromStdString(c.xml))) << c.what << ": " << doc.LastError().toStdString();
    const QByteArray json = XmlTreeJson(doc);
    EXPECT_EQ(json.toStdString(), c.root.empty() ? std::string() : Tree(c.root)) << c.what;
  }
}

// Placemarks and regions as a published world holds them.
QByteArray WorldDocument(int points) {
  QByteArray xml = "<zariroviz src=\"map.swf\">\r\n";
  xml += "\t<module id=\"standard\"><config id=\"title\"><![CDATA[<b>Places</b> & \"more\"]]></config></module>\r\n";
  for (int k = 0; k < 40; ++k)
    xml += "\t<land id=\"L" + QByteArray::number(k) + "\"><data id=\"name\"><![CDATA[Land " + QByteArray::number(k) +
           "]]></data><data id=\"color\" value=\"3366CC\"/></land>\r\n";
  for (int k = 0; k < points; ++k)
    xml += "\t<point id=\"" + QByteArray::number(k) + "\" x=\"" + QByteArray::number(k % 800) + ".00\" y=\"" +
           QByteArray::number(k % 386) + ".00\">\r\n\t\t<data id=\"pointtype\" value=\"icons/standard/dot_red.swf\"/>"
           "<data id=\"angle\" value=\"0\"/>\r\n\t\t<data id=\"pointover\" type=\"tooltip\"><tooltip><![CDATA[Place " +
           QByteArray::number(k) + " &amp; co]]></tooltip></data><data id=\"url\"><![CDATA[]]></data>\r\n\t</point>\r\n";
  return xml + "</zariroviz>\r\n";
}

// Every document the tree is written of, read by the player's own reader in
// node: the player must take our tree, and it must be the one its reader
// makes of the document, by value and written as JSON.stringify writes its
// names, values and texts; every one refused must be one the player's reader
// refuses too.
TEST(XmlTreeJson, IsTheTreeThePlayersReaderMakes) {
  const QString node = QStringLiteral(OLVANTA_NODE_PROGRAM);
  OLVANTA_REQUIRE_TOOL(QFileInfo(node).isExecutable(), node);

  struct TDoc {
    QString name;
    QByteArray xml;
    bool refusedByPlayer;  // our tree is empty and the player's reader must refuse it too
  };
  std::vector<TDoc> docs;
  int n = 0;
  for (const TCase& c : Cases())
    if (!c.root.empty() || c.playerRefuses)
      docs.push_back({QStringLiteral("case %1 (%2)").arg(++n).arg(QLatin1String(c.what)),
                      QByteArray::fromStdString(c.xml), c.root.empty()});
  // The map files the program ships, which the player reads with the same reader.
  const QDir maps(QStringLiteral(OLVANTA_SOURCE_DIR "/data/Maps"));
  for (const QString& map : maps.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QByteArray xml = testenv::ReadBytes(maps.filePath(map + QStringLiteral("/map.xml")));
    if (!xml.isEmpty()) docs.push_back({QStringLiteral("data/Maps/%1/map.xml").arg(map), xml, false});
  }
  ASSERT_GE(docs.size(), Cases().size() / 2 + 3);
  docs.push_back({QStringLiteral("a world of 2,000 placemarks"), WorldDocument(2000), false});

  const QString folder = testenv::MakeDir(QStringLiteral("trees"));
  QByteArray list;
  for (size_t k = 0; k < docs.size(); ++k) {
    TXmlDocument doc;
    ASSERT_TRUE(doc.LoadText(docs[k].xml)) << docs[k].name.toStdString();
    const QByteArray json = XmlTreeJson(doc);
    EXPECT_EQ(json.isEmpty(), docs[k].refusedByPlayer) << docs[k].name.toStdString();
    const QString base = folder + QStringLiteral("/%1").arg(k);
    ASSERT_TRUE(testenv::WriteBytes(base + QStringLiteral(".xml"), docs[k].xml));
    ASSERT_TRUE(testenv::WriteBytes(base + QStringLiteral(".json"), json));
    list += QString::number(k).toUtf8() + '\t' + docs[k].name.toUtf8() + '\n';
  }
  ASSERT_TRUE(testenv::WriteBytes(folder + QStringLiteral("/list.txt"), list));

  const char script[] = R"(
const fs = require("fs");
const path = require("path");
const X = require(process.argv[2]);
const folder = process.argv[3];
// The same element by value: names, attributes in their order, children, text.
function same(a, b) {
  const stack = [[a, b]];
  while (stack.length) {
    const [x, y] = stack.pop();
    if (!x || !y || typeof x.name !== "string" || x.name !== y.name || x.text !== y.text) return false;
    const xk = Object.keys(x.attrs), yk = Object.keys(y.attrs);
    if (xk.length !== yk.length || xk.some((k, i) => k !== yk[i] || x.attrs[k] !== y.attrs[k])) return false;
    if (!Array.isArray(x.kids) || x.kids.length !== y.kids.length) return false;
    x.kids.forEach((kid, i) => stack.push([kid, y.kids[i]]));
  }
  return true;
}
// The tree as it is written, by JSON.stringify for names, values and texts,
// element by element: a tree thousands deep is more than its recursion takes.
function stringify(root) {
  const out = [];
  const stack = [root];
  while (stack.length) {
    const e = stack.pop();
    if (typeof e === "string") {
      out.push(e);
      continue;
    }
    const attrs = Object.keys(e.attrs).length > 0, kids = e.kids.length > 0, text = e.text !== "";
    out.push("[" + JSON.stringify(e.name));
    if (attrs || kids || text) out.push("," + JSON.stringify(e.attrs));
    if (kids || text) out.push(",[");
    stack.push((kids || text ? "]" : "") + (text ? "," + JSON.stringify(e.text) : "") + "]");
    for (let i = e.kids.length - 1; i >= 0; i--) {
      stack.push(e.kids[i]);
      if (i) stack.push(",");
    }
  }
  return '{"tree":2,"root":' + out.join("") + "}";
}
const bad = [];
for (const line of fs.readFileSync(path.join(folder, "list.txt"), "utf8").split("\n")) {
  if (!line) continue;
  const [k, name] = line.split("\t");
  const xml = fs.readFileSync(path.join(folder, k + ".xml"), "utf8");
  const ours = fs.readFileSync(path.join(folder, k + ".json"), "utf8");
  const tree = X.parse(xml);
  if (!ours) {
    if (tree !== null) bad.push(name + ": no tree written, but the player's reader reads it");
    continue;
  }
  const taken = X.fromJson(ours);
  if (tree === null) bad.push(name + ": a tree written, but the player's reader refuses the document");
  else if (taken === null) bad.push(name + ": a tree written that the player does not take");
  else if (!same(taken, tree)) bad.push(name + ": another tree than the player's reader makes");
  else if (stringify(tree) !== ours) bad.push(name + ": the same tree, written otherwise");
}
if (bad.length) {
  console.error(bad.join("\n"));
  process.exit(1);
}
)";
  ASSERT_TRUE(testenv::WriteBytes(folder + QStringLiteral("/compare.js"), script));
  QProcess process;
  process.start(node, {folder + QStringLiteral("/compare.js"), QStringLiteral(OLVANTA_PLAYER_XML_READER), folder});
  ASSERT_TRUE(process.waitForFinished(120000)) << "node did not finish";
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process.exitCode(), 0) << "documents read otherwise by the player:\n"
                                   << process.readAllStandardError().toStdString();
}

}  // namespace
