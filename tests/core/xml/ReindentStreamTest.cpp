// The re-indent fed in pieces, as a document is serialized, and the document
// saved re-indented in one atomic write.
#include <gtest/gtest.h>

#include <QDir>

#include <cerrno>

#include "core/xml/ReindentXml.h"
#include "core/xml/XmlDocument.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnv.h"

namespace {

// The cuts are offsets into the text in rising order. For eight bytes and the cuts 3 and 5 the
// pieces are 0-3, 3-5 and 5-8. With no cuts the whole text goes in at once, and a cut at 0 or at
// the end feeds one empty piece.
QByteArray InPieces(const QByteArray& text, const std::vector<qsizetype>& cuts) {
  QByteArray out;
  // The sink keeps a reference to out, so out has to exist for as long as the stream does.
  TReindentStream stream([&out](const char* data, qsizetype size) { out.append(data, size); });
  qsizetype from = 0;
  for (qsizetype cut : cuts) {
    stream.Feed(text.constData() + from, cut - from);
    from = cut;
  }
  stream.Feed(text.constData() + from, text.size() - from);
  // Needed after the last piece: a CR at the very end, for example, can be known to stand alone
  // only once no more text follows.
  stream.Finish();
  return out;
}

// Every construct the re-indent tells apart, with the places where a piece
// can end badly: inside "<land", "</zariroviz>", "<![CDATA[", "]]>", a quoted
// ">", and between CR and LF.
const QByteArray kTexts[] = {
    "<zariroviz src=\"a\"><module><config id=\"x\"/><config id=\"y\"/></module>"
    "<land id=\"FR\"><data id=\"name\"><![CDATA[a]]b]]]></data><data id=\"link\"/></land>"
    "<htmldata><data id=\"title\"/></htmldata></zariroviz>",
    "<point t='<land>' u=\"a>b\"><data id=\"desc\"><![CDATA[<td>\r\n<data x></td>]]></data></point>",
    "<a>\r\n</a>\n<b>\r</b>\r\r\n<land>\n<!-- ><land --><data/><?pi ><data?><land/>",
    "text only\rwith\r\nbreaks\n",
    "<land><data>unclosed <![CDATA[ to the end",
    "<zariroviz><land id=\"x\r\ny\"/></zariroviz>\r",
};

TEST(ReindentStream, PiecesGiveTheTextOfTheWhole) {
  for (const QByteArray& text : kTexts) {
    const QByteArray whole = ReindentXmlText(text);
    // Checked first and with ASSERT, because if a single piece already differs from the whole, the
    // cuts below would only repeat that failure.
    ASSERT_EQ(InPieces(text, {}), whole);
    // Both ends are included, so an empty first piece and an empty last piece are covered too.
    for (qsizetype cut = 0; cut <= text.size(); ++cut)
      EXPECT_EQ(InPieces(text, {cut}), whole) << text.constData() << " cut at " << cut;
    // Many cuts in one text. With a step of 1 each byte arrives alone, so what the stream
    // remembers between pieces has to carry over every construct.
    for (qsizetype step = 1; step <= 13; ++step) {
      std::vector<qsizetype> cuts;
      for (qsizetype at = step; at < text.size(); at += step) cuts.push_back(at);
      EXPECT_EQ(InPieces(text, cuts), whole) << text.constData() << " in pieces of " << step;
    }
  }
}

TEST(ReindentStream, WholeTextsAreRewrittenAsBefore) {
  // What the rows show: a "<land" or "<data" directly behind a ">" gets its own line, with one tab
  // or two, but not when a space lies between. The match is on the start of the name, so
  // "<landmark" is moved as well. A ">" inside quotes does not end a tag. A lone CR becomes CR LF,
  // except inside CDATA, and the text ends with a line break.
  const struct {
    QByteArray in;
    QByteArray out;
  } cases[] = {
      {"<land><data t=\"a>b\"/><data/></land>", "<land>\r\n\t\t<data t=\"a>b\"/>\r\n\t\t<data/>\r\n\t</land>\r\n"},
      {"<a>x\r</a>\r", "<a>x\r\n</a>\r\n"},
      {"<x><![CDATA[a\rb]]><land/></x>", "<x><![CDATA[a\rb]]>\r\n\t<land/></x>\r\n"},
      {"<x/><landmark/>", "<x/>\r\n\t<landmark/>\r\n"},
      {"<x/> <land/>", "<x/> <land/>\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReindentXmlText(c.in), c.out) << c.in.constData();
}

// A document with every kind of node the writers leave: CDATA split around
// "]]>", whitespace nodes of the indented appends, regions and page data.
void BuildDocument(TXmlDocument& doc, int regions) {
  ASSERT_TRUE(doc.LoadText("<zariroviz src=\"map.swf\"><module id=\"standard\"><config id=\"a\"/></module>"
                           "<htmldata><data id=\"title\"><![CDATA[T]]></data></htmldata></zariroviz>"));
  for (int i = 0; i < regions; ++i) {
    pugi::xml_node land = XmlAppendIndented(doc.Root(), "land", 1);
    XmlSetAttr(land, "id", QStringLiteral("R%1").arg(i));
    pugi::xml_node name = XmlAppendIndented(land, "data", 2);
    XmlSetAttr(name, "id", QStringLiteral("name"));
    // The "]]>" forces the text into two sections, and the line break inside CDATA must come
    // through the re-indent unchanged.
    XmlSetCData(name, QStringLiteral("Region ]]> %1\nline").arg(i));
  }
}

// Streaming straight into the file must leave the same bytes as the longer way of saving first and
// re-indenting the file afterwards. The counts cover a document without regions, with one, and
// with enough of them to make a large text.
TEST(ReindentStream, SaveReindentedWritesWhatSaveAndReindentLeave) {
  const QString dir = testenv::MakeDir(QStringLiteral("save-reindented"));
  for (int regions : {0, 1, 3000}) {
    TXmlDocument doc;
    BuildDocument(doc, regions);
    const QString streamed = dir + QStringLiteral("/streamed.xml");
    const QString twice = dir + QStringLiteral("/twice.xml");
    QString error;
    ASSERT_TRUE(SaveReindented(doc, streamed, &error)) << error.toStdString();
    ASSERT_TRUE(doc.Save(twice));
    ASSERT_TRUE(ReindentXmlFile(twice));
    EXPECT_EQ(testenv::ReadBytes(streamed), testenv::ReadBytes(twice)) << regions;
  }
}

TEST(ReindentStream, AFullDiskKeepsTheOldFileAndTellsTheSystemsReason) {
  const QString dir = testenv::MakeDir(QStringLiteral("full"));
  const QString path = dir + QStringLiteral("/project.xml");
  ASSERT_TRUE(testenv::WriteBytes(path, "<zariroviz/>"));
  TXmlDocument doc;
  // 3000 regions give far more than the 64 KiB allowed below, so neither way of saving can finish.
  BuildDocument(doc, 3000);
  QString streamError;
  // Both flags start as true, so the checks below pass only if both saves really ran and reported
  // failure.
  bool streamed = true;
  bool saved = true;
  {
    // The limit object lives only in this block; the checks afterwards read and list files without
    // it.
    const TFileSizeLimit limit(64 * 1024);
    // Without a working limit both saves would succeed and the test would say nothing about a full
    // disk.
    ASSERT_TRUE(limit.Applied());
    streamed = SaveReindented(doc, path, &streamError);
    saved = doc.Save(path);
  }
  EXPECT_FALSE(streamed);
  EXPECT_FALSE(saved);
  // EFBIG is the system's error for a write beyond the file size limit. The streamed save reports
  // exactly that reason, while LastError may put words of its own in front of it.
  EXPECT_EQ(streamError, qt_error_string(EFBIG));
  EXPECT_TRUE(doc.LastError().endsWith(qt_error_string(EFBIG))) << doc.LastError().toStdString();
  EXPECT_EQ(testenv::ReadBytes(path), QByteArray("<zariroviz/>"));
  // Hidden files are listed too, so a temporary file left behind by either save would show up
  // here.
  EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("project.xml")});
}

}  // namespace
