// The script twins of the files the map player reads: their text is data in
// one JSON string whatever the file holds, they are written for exactly the
// files the player reads and only inside the map folder, a link at a twin's
// name is replaced, a failed write leaves no older twin behind and says why
// in the system's words, a twin with permissions a written file never has
// is not taken as current, and no file is read beyond what a twin is made of.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/fanotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <functional>
#include <optional>
#include <thread>

#include "core/base/uLibrary.h"
#include "core/localization/Trans.h"
#include "core/page/ScriptTwin.h"
#include "support/AsOrdinaryUser.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnv.h"

namespace {

TEST(ScriptTwin, JsonStringLiteralsAreAsciiDataThatReadBackExactly) {
  const struct {
    QString text;
    const char* literal;
  } cases[] = {
      {QString(), R"("")"},
      {QStringLiteral("project.xml"), R"("project.xml")"},
      {QStringLiteral("</script><script>alert(1)</script>"), R"("\u003C/script>\u003Cscript>alert(1)\u003C/script>")"},
      {QStringLiteral("<!-- x -->"), R"("\u003C!-- x -->")"},
      {QStringLiteral("say \"hi\""), R"("say \"hi\"")"},
      {QStringLiteral("C:\\maps\\\\"), R"("C:\\maps\\\\")"},
      {QStringLiteral("a\nb\r\n\tc\b\f"), R"("a\nb\r\n\tc\b\f")"},
      {QString(QChar(0x01)) + QChar(0x1F) + QChar(0x7F), R"("\u0001\u001F\u007F")"},
      {QString(QChar(0x2028)) + QChar(0x2029), R"("\u2028\u2029")"},
      {QStringLiteral("caf\u00e9 \u6771\u4eac"), R"("caf\u00E9 \u6771\u4EAC")"},
      {QString::fromUtf8("\xF0\x9F\x8C\x8D"), R"("\uD83C\uDF0D")"},  // beyond the BMP: a surrogate pair
      {QString(QChar(0xFEFF)) + QStringLiteral("x"), R"("\uFEFFx")"},
      {QStringLiteral("');alert(1);//"), R"("');alert(1);//")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.literal);
    const QByteArray literal = JsonStringLiteral(c.text);
    EXPECT_EQ(literal, QByteArray(c.literal));
    for (const char byte : literal) EXPECT_LT(static_cast<unsigned char>(byte), 0x80);
    EXPECT_FALSE(literal.contains('<'));
    QJsonParseError error{};
    const QJsonDocument back = QJsonDocument::fromJson("[" + literal + "]", &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    EXPECT_EQ(back.array().at(0).toString(), c.text);
  }
}

TEST(ScriptTwin, TwinTextIsOneCallWithTheNameAndTheFileTextAsTheRequestReadsIt) {
  EXPECT_EQ(ScriptTwinText("R&D.xml", "<zariroviz a=\"1\"/>"),
            QByteArray(R"(OlvantaTwin("R&D.xml","\u003Czariroviz a=\"1\"/>");)" "\n"));
  EXPECT_EQ(ScriptTwinText("modules/standard.swf", "\xEF\xBB\xBF.x{}"),
            QByteArray(R"(OlvantaTwin("modules/standard.swf",".x{}");)" "\n"))
      << "the byte-order mark is dropped as the request drops it";
  EXPECT_EQ(TwinFileText("a\xFF" "b"), QStringLiteral("a\uFFFDb")) << "broken UTF-8 as the request decodes it";
  EXPECT_EQ(TwinFileText("\xEF\xBB\xBF\xEF\xBB\xBFx"), QString(QChar(0xFEFF)) + "x") << "only one mark is dropped";
}

// The bytes as a browser's request gives them to the page: each expected text
// is what node's TextDecoder (the Encoding Standard's decoders) gives, after
// the byte-order mark sniffing that the request does first.
TEST(ScriptTwin, FileTextIsDecodedAsTheBrowserDecodesTheRequest) {
  const struct {
    QByteArray bytes;
    QList<char16_t> units;
  } cases[] = {
      {"", {}},
      {"abc", {0x61, 0x62, 0x63}},
      {"a\xFF" "b", {0x61, 0xFFFD, 0x62}},
      {"\xEF\xBB\xBF\xEF\xBB\xBFx", {0xFEFF, 0x78}},  // one mark is dropped, the second is text
      {"\xEF\xBB", {0xFFFD}},
      {"a\xE2\x82", {0x61, 0xFFFD}},  // cut off by the end: one U+FFFD, not nothing
      {"\xF0\x9F\x8C", {0xFFFD}},
      {"\xF0\x9F\x8C" "x", {0xFFFD, 0x78}},  // the longest start of a sequence: one U+FFFD
      {"\xE2\x28\xA1", {0xFFFD, 0x28, 0xFFFD}},
      {"\xE1\x80\xE2\xF0\x91\x92\xF1\xBF" "A", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD, 0x41}},
      {"\x80\x80", {0xFFFD, 0xFFFD}},
      {"\xC0\xAF", {0xFFFD, 0xFFFD}},  // overlong
      {"\xE0\x80\xAF", {0xFFFD, 0xFFFD, 0xFFFD}},
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
      {"\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},  // beyond U+10FFFF
      {"\xF5", {0xFFFD}},
      {"\xC2", {0xFFFD}},
      {QByteArray("\x00", 1), {0x00}},
      {"\xE2\x82\xAC", {0x20AC}},
      {"\xDF\xBF", {0x07FF}},
      {"\xEF\xBF\xBD", {0xFFFD}},
      {"\xF0\x9F\x8C\x8D", {0xD83C, 0xDF0D}},
      {"\xF4\x8F\xBF\xBF", {0xDBFF, 0xDFFF}},
      // A UTF-16 byte-order mark overrides the UTF-8 the request asks for.
      {QByteArray("\xFF\xFE" "A\x00" "B\x00", 6), {0x41, 0x42}},
      {QByteArray("\xFE\xFF\x00" "A\xD8\x00\x00" "B\x00", 9), {0x41, 0xFFFD, 0x42, 0xFFFD}},
      {"\xFF\xFE\x3C\xD8\x0D\xDF", {0xD83C, 0xDF0D}},
      {"\xFF\xFE\x3C\xD8", {0xFFFD}},
      {"\xFF\xFE\x3C\xD8x", {0xFFFD}},  // a lead surrogate and an odd byte at the end: one U+FFFD
      {QByteArray("\xFF\xFE\x00\xDC", 4), {0xFFFD}},
      {QByteArray("\xFF\xFE\xFF\xFE" "a\x00", 6), {0xFEFF, 0x61}},
      {"\xFF", {0xFFFD}},
      {"\xFE", {0xFFFD}},
  };
  for (const auto& c : cases) {
    const QString expected(reinterpret_cast<const QChar*>(c.units.constData()), c.units.size());
    EXPECT_EQ(TwinFileText(c.bytes), expected) << c.bytes.toHex(' ').toStdString();
    // The twin, written straight from the bytes, holds that text.
    EXPECT_EQ(ScriptTwinText("f", c.bytes), "OlvantaTwin(\"f\"," + JsonStringLiteral(expected) + ");\n")
        << c.bytes.toHex(' ').toStdString();
  }
}

// Random byte strings, rich in the bytes that start, continue and break
// sequences, decoded here and by node's TextDecoder: the same text for each.
TEST(ScriptTwin, FileTextMatchesNodesDecoderOnRandomBytes) {
  const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
  if (node.isEmpty()) {
    if (qEnvironmentVariableIsSet("CI")) FAIL() << "node is not installed";
    GTEST_SKIP() << "node is not installed";
  }
  static const uchar kBytes[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBB, 0xBF, 0xC0, 0xC1, 0xC2,
                                 0xDF, 0xE0, 0xE1, 0xED, 0xEE, 0xEF, 0xF0, 0xF1, 0xF4, 0xF5, 0xF8, 0xFE, 0xFF,
                                 0xD8, 0xDB, 0xDC, 0xDF, 0x3C, 0x0D};
  static const QByteArray kMarks[] = {"", "", "", "\xEF\xBB\xBF", "\xFE\xFF", "\xFF\xFE"};
  const quint32 seed = QRandomGenerator::global()->generate();
  QRandomGenerator random(seed);
  QList<QByteArray> inputs;
  QByteArray lines;
  for (int i = 0; i < 4000; ++i) {
    QByteArray bytes = kMarks[random.bounded(int(std::size(kMarks)))];
    for (int n = random.bounded(24); n > 0; --n)
      bytes += char(random.bounded(4) ? kBytes[random.bounded(int(std::size(kBytes)))] : random.bounded(256));
    inputs << bytes;
    lines += bytes.toHex() + '\n';
  }
  const QString folder = testenv::MakeDir(QStringLiteral("decode"));
  ASSERT_TRUE(testenv::WriteBytes(folder + "/in.txt", lines));
  // The Encoding Standard's decode: the byte-order mark sniffed, then the
  // decoder of its encoding; each text written as its UTF-16 units in hex.
  const char script[] = R"(
const fs = require("fs");
const out = fs.readFileSync(process.argv[2], "latin1").split("\n").filter((l, i, a) => i < a.length - 1).map(hex => {
  const b = Buffer.from(hex, "hex");
  let enc = "utf-8", from = 0;
  if (b.length >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) from = 3;
  else if (b.length >= 2 && b[0] == 0xFE && b[1] == 0xFF) { enc = "utf-16be"; from = 2; }
  else if (b.length >= 2 && b[0] == 0xFF && b[1] == 0xFE) { enc = "utf-16le"; from = 2; }
  const text = new TextDecoder(enc, { ignoreBOM: true }).decode(b.subarray(from));
  if (from == 0 && text !== new TextDecoder("utf-8").decode(b)) throw new Error("TextDecoder disagrees with itself");
  return Buffer.from(text, "utf16le").toString("hex");
});
fs.writeFileSync(process.argv[3], out.join("\n") + "\n");
)";
  ASSERT_TRUE(testenv::WriteBytes(folder + "/decode.js", script));
  QProcess process;
  process.start(node, {folder + "/decode.js", folder + "/in.txt", folder + "/out.txt"});
  ASSERT_TRUE(process.waitForFinished(120000)) << "node did not finish";
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
  const QList<QByteArray> decoded = testenv::ReadBytes(folder + "/out.txt").split('\n');
  ASSERT_EQ(decoded.size(), inputs.size() + 1);
  int differ = 0;
  for (qsizetype i = 0; i < inputs.size() && differ < 5; ++i) {
    const QByteArray units = QByteArray::fromHex(decoded[i]);
    const QString expected(reinterpret_cast<const QChar*>(units.constData()), units.size() / 2);
    const QString text = TwinFileText(inputs[i]);
    const QByteArray twin = ScriptTwinText("f", inputs[i]);
    const QByteArray twinOfText = "OlvantaTwin(\"f\"," + JsonStringLiteral(expected) + ");\n";
    if (text != expected || twin != twinOfText) ++differ;
    EXPECT_EQ(text, expected) << "seed " << seed << ", bytes " << inputs[i].toHex(' ').toStdString();
    EXPECT_EQ(twin, twinOfText) << "seed " << seed << ", bytes " << inputs[i].toHex(' ').toStdString();
  }
}

// Each file name as the player's own rules give it (its safe names, then its
// reader's name in the folder; checked with node on data/Files).
TEST(ScriptTwin, PlayerFileNamesAreTheFilesThePlayerReads) {
  const struct {
    const char* name;
    const char* file;
  } cases[] = {
      {"project.xml", "project.xml"},
      {"R&D.xml", "R&D.xml"},
      {"My Map.xml", "My Map.xml"},
      {" project.xml ", "project.xml"},
      {"modules/standard.swf", "modules/standard.swf"},
      {"a%20b.swf", "a b.swf"},
      {"100%.xml", ""},
      {"%E0%A4.xml", ""},
      {"%ED%A0%80.xml", ""},  // a surrogate: decodeURIComponent throws
      {"%C0%AF.xml", ""},     // overlong
      {"%EF%BF%BD.xml", "\xEF\xBF\xBD.xml"},
      {"../project.xml", ""},
      {"modules/../../x.xml", ""},
      {"%2e%2e/x.xml", ""},
      {"a%2Fb.xml", ""},
      {"/etc/passwd", ""},
      {"a\\b.xml", ""},
      {"a//b.xml", ""},
      {"http://example.com/m.swf", ""},
      {"file:///etc/passwd", ""},
      {"C:/maps/m.swf", ""},
      {"files/a.png?/../../x.css", ""},
      // "?" and "#" are part of a file's name: the player asks for that file.
      {"m.swf#x", "m.swf#x"},
      {"files/x?y.swf", "files/x?y.swf"},
      {"%3F.swf", "?.swf"},
      {"a%23b.swf", "a#b.swf"},
      {"mod\tules/a.swf", "modules/a.swf"},
      {"st\nandard.swf", "standard.swf"},
      {"  \t m.swf \x01", "m.swf"},
      {"./m.swf", ""},
      {"a/./b.swf", ""},
      {"modules/", ""},
      {"a%00b.swf", ""},
      {"a%5Cb.swf", ""},
      // Read by the player, but no file of ours can have such a name.
      {"1a:b.swf", ""},
      {"m\x01.swf", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(PlayerFileName(QString::fromUtf8(c.name)), QString::fromUtf8(c.file)) << c.name;
}

class ScriptTwinFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    site_ = testenv::MakeDir("twin-site") + "/";
    folder_ = site_ + "olvanta/";
    QDir().mkpath(folder_);
  }
  void Put(const QString& name, const QByteArray& bytes) { ASSERT_TRUE(testenv::WriteBytes(folder_ + name, bytes)); }
  QString Twin(const QString& name) const { return folder_ + name + ".js"; }
  // Every file below the site, relative to it.
  QStringList Files() const {
    QStringList files;
    QDirIterator it(site_, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next().mid(site_.size());
    files.sort();
    return files;
  }

  QString site_;
  QString folder_;
};

TEST_F(ScriptTwinFolder, TwinsOfTheDocumentTheMapTheModuleAndMapXml) {
  const QByteArray doc = "<zariroviz src=\"map.swf\"><module id=\"standard\" src=\"modules/standard.swf\"/>"
                         "<land id=\"FR\"><data id=\"name\"><![CDATA[France </script> \xE2\x80\xA8]]></data></land>"
                         "</zariroviz>";
  Put("R&D.xml", doc);
  Put("map.swf", "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 8 4\"/>");
  Put("map.xml", "<mapdata/>");
  Put("modules/standard.swf", ".olv-stage{}");
  Put("files/photo.png", "png");
  Put("icons/standard/dot_red.swf", "{}");

  EXPECT_EQ(PlayerReadFiles(folder_, "R&D.xml"),
            (QStringList{"R&D.xml", "map.xml", "modules/standard.swf", "map.swf"}));
  const TScriptTwins twins = WriteScriptTwins(folder_, "R&D.xml");
  EXPECT_TRUE(twins.Ok()) << twins.Error.toStdString();
  EXPECT_EQ(twins.Written, (QStringList{Twin("R&D.xml"), Twin("map.xml"), Twin("modules/standard.swf"), Twin("map.swf")}));
  EXPECT_EQ(testenv::ReadBytes(Twin("R&D.xml")), ScriptTwinText("R&D.xml", doc));
  EXPECT_EQ(testenv::ReadBytes(Twin("modules/standard.swf")), "OlvantaTwin(\"modules/standard.swf\",\".olv-stage{}\");\n");
  EXPECT_FALSE(QFile::exists(Twin("files/photo.png"))) << "pictures load as pictures";
  EXPECT_FALSE(QFile::exists(Twin("icons/standard/dot_red.swf")));
  EXPECT_EQ(Files(), (QStringList{"olvanta/R&D.xml", "olvanta/R&D.xml.js", "olvanta/files/photo.png",
                                  "olvanta/icons/standard/dot_red.swf", "olvanta/map.swf", "olvanta/map.swf.js",
                                  "olvanta/map.xml", "olvanta/map.xml.js", "olvanta/modules/standard.swf",
                                  "olvanta/modules/standard.swf.js"}));

  // The page's own writer finds the same folder and document from the page and its project id.
  ASSERT_TRUE(QFile::remove(Twin("map.xml")));
  EXPECT_TRUE(WritePageTwins(site_ + "R&D.htm", "R&D.vuv").Ok());
  EXPECT_EQ(testenv::ReadBytes(Twin("map.xml")), "OlvantaTwin(\"map.xml\",\"\\u003Cmapdata/>\");\n");
}

TEST_F(ScriptTwinFolder, NamesOutsideTheFolderPicturesAndGoneFilesGetNoTwin) {
  Put("project.xml", "<zariroviz src=\"../outside/map.swf\"><module src=\"../outside/standard.swf\"/></zariroviz>");
  ASSERT_TRUE(testenv::WriteBytes(site_ + "outside/map.swf", "secret"));
  ASSERT_TRUE(testenv::WriteBytes(site_ + "outside/standard.swf", "secret"));
  EXPECT_EQ(PlayerReadFiles(folder_, "project.xml"), (QStringList{"project.xml", "map.xml"}));
  EXPECT_EQ(PlayerReadFiles(folder_, "../outside/map.swf"), QStringList{"map.xml"});
  EXPECT_TRUE(WriteScriptTwins(folder_, "../outside/map.swf").Ok());
  EXPECT_TRUE(WriteScriptTwins(folder_, "project.xml").Ok());
  EXPECT_EQ(Files(), (QStringList{"olvanta/project.xml", "olvanta/project.xml.js", "outside/map.swf",
                                  "outside/standard.swf"}));

  // A link that leads out of the folder is not followed.
  ASSERT_TRUE(QFile::link(site_ + "outside/map.swf", folder_ + "linked.swf"));
  Put("linked.xml", "<zariroviz src=\"linked.swf\"/>");
  EXPECT_EQ(PlayerReadFiles(folder_, "linked.xml"), (QStringList{"linked.xml", "map.xml"}));

  // A picture map has no twin; the twin of a movie that is gone goes with it.
  Put("map.swf", "<svg/>");
  Put("project.xml", "<zariroviz/>");
  EXPECT_TRUE(WriteScriptTwins(folder_, "project.xml").Ok());
  EXPECT_TRUE(QFile::exists(Twin("map.swf")));
  ASSERT_TRUE(QFile::remove(folder_ + "map.swf"));
  Put("project.xml", "<zariroviz src=\"map.jpg\"/>");
  Put("map.jpg", "jpg");
  EXPECT_TRUE(WriteScriptTwins(folder_, "project.xml").Ok());
  EXPECT_FALSE(QFile::exists(Twin("map.jpg")));
  Put("project.xml", "<zariroviz/>");
  EXPECT_TRUE(WriteScriptTwins(folder_, "project.xml").Ok());
  EXPECT_FALSE(QFile::exists(Twin("map.swf"))) << "no twin outlives its file";
}

// A project may bring a script under the name of a twin. Whatever the
// player could ask for is written by us, or removed when its file is gone:
// names with "?" or "#", a second module element, a `src` given twice.
TEST_F(ScriptTwinFolder, EveryTwinThePlayerCouldAskForIsOursOrGone) {
  const QByteArray hostile = "document.title='owned';\n";
  Put("project.xml",
      "<zariroviz src=\"gone.swf\" src=\"map.swf\"><module id=\"standard\" src=\"files/x?y.swf\"/>"
      "<module src=\"modules/gone#1.swf\"/></zariroviz>");
  Put("map.swf", "<svg/>");
  Put("files/x?y.swf", ".olv-stage{}");
  for (const char* twin : {"map.swf.js", "gone.swf.js", "files/x?y.swf.js", "modules/gone#1.swf.js", "project.xml.js"})
    Put(twin, hostile);
  const QStringList read = PlayerReadFiles(folder_, "project.xml");
  for (const char* name : {"project.xml", "map.xml", "files/x?y.swf", "modules/gone#1.swf", "gone.swf", "map.swf"})
    EXPECT_TRUE(read.contains(name)) << name << " in " << read.join(", ").toStdString();

  const TScriptTwins twins = WriteScriptTwins(folder_, "project.xml");
  EXPECT_TRUE(twins.Ok()) << twins.Error.toStdString();
  for (const QString& file : Files()) {
    if (!file.endsWith(".js")) continue;
    const QString name = file.mid(QStringLiteral("olvanta/").size()).chopped(3);
    EXPECT_EQ(testenv::ReadBytes(site_ + file), ScriptTwinText(name, testenv::ReadBytes(folder_ + name)))
        << file.toStdString() << " is not the twin of its file";
  }
  EXPECT_FALSE(QFile::exists(Twin("gone.swf")));
  EXPECT_FALSE(QFile::exists(Twin("modules/gone#1.swf")));
  EXPECT_TRUE(QFile::exists(Twin("files/x?y.swf")));
}

// What goes from a twin's name when its file is gone, or gets no twin, in
// the program's own folder and in a folder of the user's: the map player's
// files are never a twin's, whatever letter case the document names them
// in, and whether their file is there or not; in a folder of the user's only
// a twin (or a link) goes. A file larger than a twin is made of gets none
// and is not read, and an older twin of it goes.
TEST_F(ScriptTwinFolder, WhatATwinsNameHoldsIsRemovedOnlyWhenItIsOurs) {
  Put("project.xml",
      "<zariroviz><module src=\"olvanta-base\"/><module src=\"OLVANTA-Player\"/><module src=\"olvanta-line\"/>"
      "<module src=\"gone.swf\"/><module src=\"mine.swf\"/><module src=\"linked.swf\"/><module src=\"big.swf\"/>"
      "</zariroviz>");
  Put("olvanta-line", ".olv-x{}");  // a file of that name: still no twin over the player
  const QByteArray mine = "// the user's own script\n";
  const QByteArray outside = "outside";
  ASSERT_TRUE(testenv::WriteBytes(site_ + "outside.js", outside));
  Put("big.swf", ".olv-x{}");
  ASSERT_EQ(::truncate(QFile::encodeName(folder_ + "big.swf").constData(), kLargestTwinnedFile + 1), 0);
  for (const TTwinFolder whose : {TTwinFolder::Program, TTwinFolder::User}) {
    SCOPED_TRACE(whose == TTwinFolder::Program ? "the program's folder" : "a folder of the user's");
    for (const char* player : {"olvanta-base.js", "olvanta-player.js", "olvanta-line.js"}) Put(player, "// player");
    Put("gone.swf.js", ScriptTwinText("gone.swf", "an earlier module"));
    Put("mine.swf.js", mine);
    Put("big.swf.js", ScriptTwinText("big.swf", "an earlier module"));
    QFile::remove(Twin("linked.swf"));
    ASSERT_TRUE(QFile::link(site_ + "outside.js", Twin("linked.swf")));

    const TScriptTwins twins = WriteScriptTwins(folder_, "project.xml", whose);
    EXPECT_TRUE(twins.Ok()) << twins.Error.toStdString();
    EXPECT_EQ(twins.Taken, (QStringList{"olvanta-base", "OLVANTA-Player", "olvanta-line"}));
    EXPECT_EQ(twins.TooLarge, QStringList{"big.swf"});
    for (const char* player : {"olvanta-base.js", "olvanta-player.js", "olvanta-line.js"})
      EXPECT_EQ(testenv::ReadBytes(folder_ + player), "// player") << player;
    EXPECT_FALSE(QFileInfo::exists(Twin("gone.swf")));
    EXPECT_FALSE(QFileInfo::exists(Twin("big.swf")));
    EXPECT_FALSE(QFileInfo(Twin("linked.swf")).isSymLink());
    EXPECT_EQ(testenv::ReadBytes(site_ + "outside.js"), outside);
    EXPECT_EQ(QFileInfo::exists(Twin("mine.swf")), whose == TTwinFolder::User);
  }
}

// A twin that cannot be written (a full disk) leaves no older twin that
// would tell of other bytes than its file's: the page from the disk then
// says the file is missing. No temporary file stays, and the failure names
// the twin.
TEST_F(ScriptTwinFolder, AFailedWriteLeavesNoOlderTwinAndSaysWhich) {
  Put("project.xml", "<zariroviz/>");
  ASSERT_TRUE(WriteScriptTwins(folder_, "project.xml").Ok());
  const QByteArray old = testenv::ReadBytes(Twin("project.xml"));

  Put("project.xml", "<zariroviz>" + QByteArray(4096, 'x') + "</zariroviz>");
  TScriptTwins twins;
  {
    TFileSizeLimit limit(1024);
    ASSERT_TRUE(limit.Applied());
    twins = WriteScriptTwins(folder_, "project.xml");
  }
  EXPECT_EQ(twins.Failed, QStringList{Twin("project.xml")});
  EXPECT_TRUE(twins.Error.startsWith("Cannot open file \"" + Twin("project.xml") + "\".")) << twins.Error.toStdString();
  EXPECT_EQ(QDir(folder_).entryList(QDir::Files | QDir::Hidden), QStringList{"project.xml"})
      << "no older twin and no temporary file is left";

  // A twin that holds the file's text already is left as it is.
  Put("project.xml", "<zariroviz/>");
  EXPECT_TRUE(WriteScriptTwins(folder_, "project.xml").Ok());
  EXPECT_EQ(testenv::ReadBytes(Twin("project.xml")), old);
  const QDateTime written = QFileInfo(Twin("project.xml")).lastModified();
  EXPECT_TRUE(WriteScriptTwins(folder_, "project.xml").Ok());
  EXPECT_EQ(QFileInfo(Twin("project.xml")).lastModified(), written);
}

// The permissions of `path` in octal, as a failure shows them.
QString ModeOf(const QString& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << qPrintable(path);
  return QString::number(st.st_mode & 07777, 8);
}

ino_t InodeOf(const QString& path) {
  struct stat st {};
  EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << qPrintable(path);
  return st.st_ino;
}

// A twin that holds its file's bytes already is current only while it
// carries no permission that a written file never carries: a stranger's
// twin at 6777 or 0777 is written anew and then has the permissions of a
// replaced file; any other is left as it is.
TEST_F(ScriptTwinFolder, ATwinOfTheSameBytesIsWrittenAnewWhenItCarriesBitsAWrittenFileNeverCarries) {
  Put("project.xml", "<zariroviz/>");
  ASSERT_TRUE(WriteScriptTwins(folder_, "project.xml").Ok());
  const QByteArray twin = testenv::ReadBytes(Twin("project.xml"));
  const struct {
    unsigned before;
    unsigned after;
    bool left;  // the same file, not written anew
  } cases[] = {
      {06777, 0775, false}, {0777, 0775, false}, {04755, 0755, false}, {02664, 0664, false},
      {01644, 0644, false}, {0666, 0664, false}, {0775, 0775, true},   {0640, 0640, true},
  };
  for (const TTwinFolder whose : {TTwinFolder::Program, TTwinFolder::User}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << std::oct << c.before << (whose == TTwinFolder::User ? " user's" : ""));
      ASSERT_EQ(::chmod(QFile::encodeName(Twin("project.xml")).constData(), c.before), 0);
      const ino_t before = InodeOf(Twin("project.xml"));
      const TScriptTwins twins = WriteScriptTwins(folder_, "project.xml", whose);
      EXPECT_TRUE(twins.Ok()) << twins.Error.toStdString();
      EXPECT_TRUE(twins.Written.contains(Twin("project.xml")));
      EXPECT_EQ(testenv::ReadBytes(Twin("project.xml")), twin);
      EXPECT_EQ(ModeOf(Twin("project.xml")), QString::number(c.after, 8));
      EXPECT_EQ(InodeOf(Twin("project.xml")) == before, c.left);
    }
  }
}

// Why a twin could not be written or removed is said in the system's words,
// whatever stands in the way: a folder at its name, a link to one, a twin
// that may not be written, a file that may not be read, a twin of a file
// that is gone in a folder that may not be written. Run as an ordinary
// user, whom the system refuses.
TEST_F(ScriptTwinFolder, WhyATwinCannotBeWrittenOrRemovedIsTheSystemsReason) {
  const struct {
    const char* name;
    std::function<void(const QString& file, const QString& twin)> make;
    QString why;
  } cases[] = {
      {"folder.xml", [](const QString&, const QString& twin) { ASSERT_TRUE(QDir().mkpath(twin)); },
       qt_error_string(EISDIR)},
      {"linked.xml",
       [this](const QString&, const QString& twin) {
         ASSERT_TRUE(QDir().mkpath(site_ + "elsewhere"));
         ASSERT_TRUE(QFile::link(site_ + "elsewhere", twin));
       },
       qt_error_string(EISDIR)},
      {"locked.xml",
       [](const QString&, const QString& twin) {
         ASSERT_TRUE(testenv::WriteBytes(twin, ScriptTwinText("locked.xml", "<older/>")));
         ASSERT_EQ(::chmod(QFile::encodeName(twin).constData(), 0444), 0);
       },
       qt_error_string(EACCES)},
      {"unread.xml",
       [](const QString& file, const QString&) { ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0), 0); },
       qt_error_string(EACCES)},
      {"kept/gone.xml",
       [](const QString& file, const QString& twin) {
         ASSERT_TRUE(testenv::WriteBytes(twin, ScriptTwinText("kept/gone.xml", "<older/>")));
         ASSERT_TRUE(QFile::remove(file));
         ASSERT_EQ(::chmod(QFile::encodeName(QFileInfo(file).path()).constData(), 0555), 0);
       },
       FormatText(LocalText(TMsg::TwinNotRemoved), {qt_error_string(EACCES)})},
  };
  QStringList names, expected;
  for (const auto& c : cases) {
    names << c.name;
    Put(c.name, "<zariroviz/>");
  }
  ordinaryuser::GiveTree(site_);
  for (const auto& c : cases) {
    c.make(folder_ + c.name, Twin(c.name));
    expected << Twin(c.name) + ": " + c.why;
  }
  bool ran = false;
  const std::string reasons = ordinaryuser::Run(
      [&] {
        const TScriptTwins twins = WriteTwinsOf(folder_, names);
        QStringList lines;
        for (qsizetype i = 0; i < twins.Failed.size(); ++i) lines << twins.Failed[i] + ": " + twins.Reasons.value(i);
        return lines.join('\n').toStdString();
      },
      &ran);
  ASSERT_EQ(::chmod(QFile::encodeName(folder_ + "kept").constData(), 0755), 0);
  ASSERT_TRUE(ran) << reasons;
  EXPECT_EQ(QString::fromStdString(reasons), expected.join('\n'));
}

// While it lives, answers each read of one file before the read is made,
// from a thread of its own (fanotify's permission events, which only root
// may ask for): before the first read the file is made `grownTo` bytes
// long, sparse. So a file is empty when its size is looked at and larger
// than anything can hold once it is read.
class TGrowsWhenRead {
 public:
  TGrowsWhenRead(const QString& path, off_t grownTo) : path_(QFile::encodeName(path)), grownTo_(grownTo) {
    fanotify_ = ::fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC | FAN_NONBLOCK, O_RDONLY | O_LARGEFILE | O_CLOEXEC);
    if (fanotify_ < 0 || ::fanotify_mark(fanotify_, FAN_MARK_ADD, FAN_ACCESS_PERM, AT_FDCWD, path_.constData()) != 0) {
      why_ = qt_error_string(errno);
      return;
    }
    stop_ = ::eventfd(0, EFD_CLOEXEC);
    thread_ = std::thread([this] { Answer(); });
  }
  ~TGrowsWhenRead() {
    if (thread_.joinable()) {
      const uint64_t one = 1;
      EXPECT_EQ(::write(stop_, &one, sizeof one), ssize_t(sizeof one));
      thread_.join();
    }
    // Closed, it lets every read that still waits go on.
    if (fanotify_ >= 0) ::close(fanotify_);
    if (stop_ >= 0) ::close(stop_);
  }
  TGrowsWhenRead(const TGrowsWhenRead&) = delete;
  TGrowsWhenRead& operator=(const TGrowsWhenRead&) = delete;

  // Empty when it answers the reads; else why it cannot.
  const QString& Why() const { return why_; }
  int Reads() const { return reads_.load(); }

 private:
  void Answer() {
    alignas(struct fanotify_event_metadata) char buffer[4096];
    for (;;) {
      pollfd fds[] = {{fanotify_, POLLIN, 0}, {stop_, POLLIN, 0}};
      if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
      if (fds[1].revents) return;
      const ssize_t n = ::read(fanotify_, buffer, sizeof buffer);
      if (n <= 0) continue;
      auto* event = reinterpret_cast<const struct fanotify_event_metadata*>(buffer);
      for (ssize_t left = n; FAN_EVENT_OK(event, left); event = FAN_EVENT_NEXT(event, left)) {
        if (event->fd < 0) continue;
        if ((event->mask & FAN_ACCESS_PERM) && reads_++ == 0) ::truncate(path_.constData(), grownTo_);
        const fanotify_response allow{event->fd, FAN_ALLOW};
        ::write(fanotify_, &allow, sizeof allow);
        ::close(event->fd);
      }
    }
  }

  QByteArray path_;
  off_t grownTo_;
  int fanotify_ = -1;
  int stop_ = -1;
  QString why_;
  std::atomic<int> reads_{0};
  std::thread thread_;
};

// The size of this process's address space, from the system's count.
qint64 AddressSpaceSize() {
  FILE* statm = std::fopen("/proc/self/statm", "r");
  long long pages = 0;
  if (statm) {
    if (std::fscanf(statm, "%lld", &pages) != 1) pages = 0;
    std::fclose(statm);
  }
  return pages * ::sysconf(_SC_PAGESIZE);
}

// The twin writer reads no more of a file than a twin is made of, whatever
// the file claims to hold: a file larger than that is not read at all, and
// one that is empty when its size is looked at and a terabyte when it is
// read is read no further than the bound. Each is written in a child
// process whose address space leaves room for less than reading the file
// whole would take; each file gets no twin and is named as too large.
TEST_F(ScriptTwinFolder, ReadsNoMoreOfAFileThanATwinIsMadeOf) {
  constexpr off_t kTerabyte = off_t(1) << 40;
  const struct {
    const char* name;
    off_t size;     // sparse
    off_t grownTo;  // when it is first read; 0: it stays as it is
    qint64 room;    // left in the child's address space
  } cases[] = {
      // Not even the bound fits: the file may not be read at all.
      {"large.swf", kTerabyte, 0, kLargestTwinnedFile / 4},
      // The bound fits, the file does not.
      {"grows.swf", 0, kTerabyte, 4 * kLargestTwinnedFile},
  };
  bool unanswered = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Put(c.name, "");
    ASSERT_EQ(::truncate(QFile::encodeName(folder_ + c.name).constData(), c.size), 0);
    ordinaryuser::GiveTree(site_);
    std::optional<TGrowsWhenRead> grows;
    if (c.grownTo) {
      grows.emplace(folder_ + c.name, c.grownTo);
      if (!grows->Why().isEmpty()) {
        if (qEnvironmentVariableIsSet("CI"))
          ADD_FAILURE() << "reads cannot be answered: " << grows->Why().toStdString();
        unanswered = true;
        continue;
      }
    }
    bool ran = false;
    const std::string outcome = ordinaryuser::Run(
        [&] {
          rlimit limit{};
          if (::getrlimit(RLIMIT_AS, &limit) != 0) return std::string("the address space cannot be looked at");
          limit.rlim_cur = rlim_t(AddressSpaceSize() + c.room);
          if (::setrlimit(RLIMIT_AS, &limit) != 0) return std::string("the address space cannot be limited");
          // A reader that runs out of room ends here, not in the test program's own handling.
          try {
            const TScriptTwins twins = WriteTwinsOf(folder_, {c.name});
            const QString outcome = "too large: " + twins.TooLarge.join(", ") + "; failed: " + twins.Failed.join(", ") +
                                    " " + twins.Reasons.join(", ") + "; written: " + twins.Written.join(", ");
            return outcome.toStdString();
          } catch (const std::exception& e) {
            return std::string("the writer threw ") + e.what();
          }
        },
        &ran);
    EXPECT_TRUE(ran) << outcome;
    EXPECT_EQ(outcome, "too large: " + std::string(c.name) + "; failed:  ; written: ");
    EXPECT_FALSE(QFileInfo::exists(Twin(c.name)));
    if (grows) {
      EXPECT_GT(grows->Reads(), 0) << "the file was not read";
    }
  }
  if (unanswered) GTEST_SKIP() << "only root may answer the reads of a file";
}

}  // namespace
