// The script twins of the files the map player reads: their text is data in
// one JSON string whatever the file holds, they are written for exactly the
// files the player reads and only inside the map folder, and a failed write
// leaves the old twin whole.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include "core/page/ScriptTwin.h"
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
      {"m.swf#x", ""},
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

TEST_F(ScriptTwinFolder, AFailedWriteLeavesTheOldTwinWholeAndSaysWhich) {
  Put("project.xml", "<zariroviz/>");
  ASSERT_TRUE(WriteScriptTwins(folder_, "project.xml").Ok());
  const QByteArray old = testenv::ReadBytes(Twin("project.xml"));
  const QDateTime written = QFileInfo(Twin("project.xml")).lastModified();

  Put("project.xml", "<zariroviz>" + QByteArray(4096, 'x') + "</zariroviz>");
  TScriptTwins twins;
  {
    TFileSizeLimit limit(1024);
    ASSERT_TRUE(limit.Applied());
    twins = WriteScriptTwins(folder_, "project.xml");
  }
  EXPECT_EQ(twins.Failed, QStringList{Twin("project.xml")});
  EXPECT_TRUE(twins.Error.startsWith("Cannot open file \"" + Twin("project.xml") + "\".")) << twins.Error.toStdString();
  EXPECT_EQ(testenv::ReadBytes(Twin("project.xml")), old);
  EXPECT_EQ(QDir(folder_).entryList(QDir::Files | QDir::Hidden), (QStringList{"project.xml", "project.xml.js"}))
      << "no temporary file is left";

  // A twin that holds the file's text already is left as it is.
  Put("project.xml", "<zariroviz/>");
  EXPECT_TRUE(WriteScriptTwins(folder_, "project.xml").Ok());
  EXPECT_EQ(QFileInfo(Twin("project.xml")).lastModified(), written);
}

}  // namespace
