#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <vector>

#include "core/base/uGlobal.h"
#include "core/page/PlayerFiles.h"
#include "core/project/OldProject.h"
#include "core/project/ProjectFile.h"
#include "core/xml/XmlDocument.h"
#include "support/FakeUi.h"
#include "support/FileSizeLimit.h"
#include "support/TestEnv.h"
#include "support/ZipFixture.h"

using zipfixture::TRawEntry;

namespace {

const QByteArray kOldDocument =
    "<zariroviz src=\"map/usa.swf\" width=\"100%\" height=\"100%\">"
    "<module id=\"standard\" src=\"module/standard.swf\"><config id=\"testmode\" value=\"on\"/></module>"
    "<land id=\"1\"><data id=\"name\"><![CDATA[Alabama]]></data></land>"
    "<land id=\"2\"><data id=\"name\"><![CDATA[Alaska]]></data>"
    "<data id=\"googlemapsearch\"><![CDATA[kept]]></data></land>"
    "</zariroviz>";
const QByteArray kOldMap =
    "<mapdata><info><title>Old title</title><description>Old</description></info></mapdata>";
const QByteArray kOldDefaults =
    "<defaultvalues><module id=\"old\"><config id=\"zoom\" value=\"1\"/></module>"
    "<land color=\"FF0000\"/></defaultvalues>";

// An older project as its archive holds it.
std::vector<TRawEntry> OldLayout() {
  return {{"preview_page.htm", "<html>old preview</html>"},
          {"zephrel/data/project.xml", kOldDocument},
          {"zephrel/map/usa.swf", "old movie"},
          {"zephrel/map/usa.xml", kOldMap},
          {"zephrel/map/standard.xml", kOldDefaults},
          {"zephrel/map/other.txt", "stays"},
          {"zephrel/module/standard.swf", "module movie"}};
}

std::vector<TRawEntry> Without(std::vector<TRawEntry> entries, const QByteArray& name) {
  std::erase_if(entries, [&name](const TRawEntry& e) { return e.name == name; });
  return entries;
}

std::vector<TRawEntry> Replacing(std::vector<TRawEntry> entries, const QByteArray& name,
                                 const QByteArray& data) {
  for (TRawEntry& e : entries)
    if (e.name == name) e.data = data;
  return entries;
}

QString Text(const TXmlDocument& doc, const char* xpath) { return XmlText(doc.Select(xpath)); }

class OldProjectTest : public testing::Test {
 protected:
  void SetUp() override {
    FakeUi::Instance().Reset();
    program = testenv::UseEmptyProgramFolder();
    testenv::CopyShippedPlayer();
    CreateMainWindowFolders();
    projects = testenv::MakeDir(QStringLiteral("projects")) + QLatin1Char('/');
  }
  void InstallTemplate() {
    testenv::WriteBytes(program + QStringLiteral("Maps/usa/map.xml"),
                        "<mapdata><info><width>800</width><height>600</height><title>USA</title>"
                        "<description>States</description><land_text>State</land_text></info></mapdata>");
  }
  QString program;
  QString projects;
};

TEST(OldProjectMapId, IsTheFileNameWithoutSwf) {
  const struct {
    const char* src;
    const char* id;
  } cases[] = {
      {"map/usa.swf", "usa"},         {"map\\usa.swf", "usa"},    {"usa.swf", "usa"},   {"usa", "usa"},
      {"a/b/world.swf.swf", "world"}, {"map/USA.SWF", "USA.SWF"}, {"C:usa.swf", "usa"}, {"map/", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OldProjectMapId(QString::fromUtf8(c.src)), QString::fromUtf8(c.id)) << c.src;
}

TEST_F(OldProjectTest, OpeningConvertsTheOlderLayout) {
  InstallTemplate();
  testenv::WriteBytes(WorkDir + QStringLiteral("olvanta/project.xml"), "<zariroviz/>");
  const QString file = projects + QStringLiteral("old.vuv");
  ASSERT_TRUE(zipfixture::WriteArchive(file, OldLayout()));

  const TProjectFileResult open = OpenProjectFile(file, WorkDir, InstallDir);
  ASSERT_TRUE(open.Ok) << qPrintable(open.Detail);
  EXPECT_TRUE(open.Converted);
  EXPECT_EQ(open.ProjectXmlPath, WorkDir + QStringLiteral("olvanta/project.xml"));
  EXPECT_EQ(open.MapXmlPath, WorkDir + QStringLiteral("olvanta/map.xml"));
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());

  const QString map = WorkDir + QStringLiteral("olvanta/");
  // The old preview page is not taken (the editor writes its own); the
  // converted project plays with the program's player.
  EXPECT_FALSE(QFileInfo::exists(WorkDir + QStringLiteral("olvanta.htm")));
  for (const QString& name : MapPlayerFiles())
    EXPECT_TRUE(QFileInfo(map + name).isFile()) << name.toStdString();
  EXPECT_EQ(testenv::ReadBytes(map + QStringLiteral("map.swf")), QByteArray("old movie"));
  EXPECT_EQ(testenv::ReadBytes(map + QStringLiteral("modules/standard.swf")), QByteArray("module movie"));
  EXPECT_EQ(testenv::ReadBytes(map + QStringLiteral("map/other.txt")), QByteArray("stays"));
  EXPECT_FALSE(QFileInfo::exists(WorkDir + QStringLiteral("zephrel")));
  EXPECT_FALSE(QFileInfo::exists(WorkDir + QStringLiteral("preview_page.htm")));

  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(open.ProjectXmlPath));
  EXPECT_EQ(XmlAttr(doc.Root(), "src"), QStringLiteral("map.swf"));
  EXPECT_EQ(XmlAttr(doc.Select("/zariroviz/module"), "src"), QStringLiteral("modules/standard.swf"));
  const auto searches = doc.SelectAll("/zariroviz/land/data[@id='googlemapsearch']");
  ASSERT_EQ(searches.size(), 2u);
  EXPECT_EQ(XmlFirstChildValue(searches[0]), QStringLiteral("Alabama"));
  EXPECT_EQ(searches[0].first_child().type(), pugi::node_cdata);
  EXPECT_EQ(XmlFirstChildValue(searches[1]), QStringLiteral("kept"));

  TXmlDocument mapDoc;
  ASSERT_TRUE(mapDoc.Load(open.MapXmlPath));
  EXPECT_EQ(Text(mapDoc, "/mapdata/info/id"), QStringLiteral("usa"));
  EXPECT_EQ(Text(mapDoc, "/mapdata/info/width"), QStringLiteral("800"));
  EXPECT_EQ(Text(mapDoc, "/mapdata/info/height"), QStringLiteral("600"));
  EXPECT_EQ(Text(mapDoc, "/mapdata/info/title"), QStringLiteral("USA"));
  EXPECT_EQ(Text(mapDoc, "/mapdata/info/description"), QStringLiteral("States"));
  EXPECT_EQ(Text(mapDoc, "/mapdata/info/land_text"), QStringLiteral("State"));
  const pugi::xml_node module = mapDoc.Select("/mapdata/default/module");
  EXPECT_EQ(XmlAttr(module, "id"), QStringLiteral("standard"));
  EXPECT_EQ(XmlAttr(module, "src"), QStringLiteral("modules/standard.swf"));
  EXPECT_TRUE(FindChild(module, "config", "id", QStringLiteral("zoom")));
  const pugi::xml_node title = FindChild(module, "config", "id", QStringLiteral("title"));
  ASSERT_TRUE(title);
  EXPECT_EQ(title.first_child().type(), pugi::node_cdata);
  EXPECT_STREQ(title.first_child().value(), "");
  EXPECT_EQ(XmlAttr(mapDoc.Select("/mapdata/default/land"), "color"), QStringLiteral("FF0000"));
}

TEST_F(OldProjectTest, WithoutAnInstalledTemplateTheDefaultSizeStays) {
  const QString folder = testenv::MakeDir(QStringLiteral("old")) + QLatin1Char('/');
  const QString file = projects + QStringLiteral("old.vuv");
  ASSERT_TRUE(zipfixture::WriteArchive(file, OldLayout()));
  ASSERT_TRUE(ExtractZipFile(file, folder));
  QString error;
  ASSERT_TRUE(ConvertOldProject(folder, &error, program)) << qPrintable(error);
  TXmlDocument mapDoc;
  ASSERT_TRUE(mapDoc.Load(folder + QStringLiteral("olvanta/map.xml")));
  EXPECT_EQ(Text(mapDoc, "/mapdata/info/width"), QStringLiteral("400"));
  EXPECT_EQ(Text(mapDoc, "/mapdata/info/height"), QStringLiteral("400"));
  EXPECT_EQ(Text(mapDoc, "/mapdata/info/title"), QStringLiteral("Old title"));
  EXPECT_EQ(Text(mapDoc, "/mapdata/info/land_text"), QStringLiteral("Country/State"));
}

TEST_F(OldProjectTest, CurrentLayoutNeverReachesTheConversion) {
  const QString folder = testenv::MakeDir(QStringLiteral("current")) + QLatin1Char('/');
  zipfixture::MakeWorkFolder(folder);
  const auto before = zipfixture::Snapshot(folder);
  QString error = QStringLiteral("unchanged?");
  EXPECT_FALSE(ConvertOldProject(folder, &error, program));
  EXPECT_TRUE(error.isEmpty());
  EXPECT_EQ(zipfixture::Snapshot(folder), before);
}

// A failed conversion shows the error box with the reason, and the open
// project stays as it was.
TEST_F(OldProjectTest, FailedConversionsReportAndLeaveTheWorkFolder) {
  zipfixture::MakeWorkFolder(WorkDir);
  const struct {
    const char* label;
    std::vector<TRawEntry> entries;
  } cases[] = {
      {"no preview page", Without(OldLayout(), "preview_page.htm")},
      {"no map movie", Without(OldLayout(), "zephrel/map/usa.swf")},
      {"no map defaults", Without(OldLayout(), "zephrel/map/standard.xml")},
      {"broken document", Replacing(OldLayout(), "zephrel/data/project.xml", "<zariroviz")},
      {"map id leaves its folder",
       Replacing(OldLayout(), "zephrel/data/project.xml", "<zariroviz src=\"map/..swf\"/>")},
      {"no standard module",
       Replacing(OldLayout(), "zephrel/data/project.xml", "<zariroviz src=\"usa.swf\"/>")},
      {"region without name",
       Replacing(OldLayout(), "zephrel/data/project.xml",
                 "<zariroviz src=\"usa.swf\"><module id=\"standard\"/><land id=\"1\"/></zariroviz>")},
  };
  const auto before = zipfixture::Snapshot(WorkDir);
  for (const auto& c : cases) {
    const QString file = projects + QLatin1String(c.label) + QStringLiteral(".vuv");
    ASSERT_TRUE(zipfixture::WriteArchive(file, c.entries)) << c.label;
    const TProjectFileResult open = OpenProjectFile(file, WorkDir, InstallDir);
    EXPECT_FALSE(open.Ok) << c.label;
    EXPECT_EQ(open.MessageType, TMsgDlgType::mtError) << c.label;
    EXPECT_TRUE(open.Message.startsWith(QStringLiteral("Error: \r\n")))
        << c.label << ": " << qPrintable(open.Message);
    EXPECT_GT(open.Message.size(), 10) << c.label;
    EXPECT_EQ(zipfixture::Snapshot(WorkDir), before) << c.label;
    EXPECT_TRUE(IsFolderEmpty(InstallDir)) << c.label;
  }
}

TEST_F(OldProjectTest, ErrorTextComesFromTheTranslatedFormat) {
  const QString file = projects + QStringLiteral("old.vuv");
  ASSERT_TRUE(zipfixture::WriteArchive(file, Without(OldLayout(), "preview_page.htm")));
  TProjectFileTexts texts;
  texts.ErrorFormat = QStringLiteral("Fehler:%s[%s]");
  const TProjectFileResult open = OpenProjectFile(file, WorkDir, InstallDir, {}, texts);
  EXPECT_TRUE(open.Message.startsWith(QStringLiteral("Fehler:\r\n["))) << qPrintable(open.Message);
  EXPECT_TRUE(open.Message.endsWith(QLatin1Char(']')));
}

class DocumentFixTest : public OldProjectTest {
 protected:
  void Write(const QByteArray& text) { testenv::WriteBytes(path, text); }
  QString path = testenv::MakeDir(QStringLiteral("fix")) + QStringLiteral("/project.xml");
  TXmlDocument doc;
};

TEST_F(DocumentFixTest, RemovesEveryMapSearchEntry) {
  Write(
      "<zariroviz><land id=\"1\"><data id=\"name\"/><data id=\"googlemapsearch\"/></land>"
      "<land id=\"2\"><data id=\"googlemapsearch\"/><data id=\"googlemapsearch\"/></land></zariroviz>");
  EXPECT_TRUE(RemoveGoogleMapSearchData(doc, path));
  EXPECT_EQ(testenv::ReadBytes(path),
            QByteArray("<zariroviz><land id=\"1\"><data id=\"name\"/></land><land id=\"2\"/></zariroviz>"));
}

TEST_F(DocumentFixTest, AddsDatasetsNumberedByRegionPosition) {
  Write(
      "<zariroviz><land id=\"a\"/><land id=\"b\"><dataset value=\"9\"/></land><land id=\"c\"/></zariroviz>");
  EXPECT_TRUE(AddMissingDataSets(doc, path));
  EXPECT_EQ(testenv::ReadBytes(path),
            QByteArray("<zariroviz><land id=\"a\">\r\n\t\t<dataset value=\"0\"/>\r\n\t</land>"
                       "<land id=\"b\"><dataset value=\"9\"/></land>"
                       "<land id=\"c\">\r\n\t\t<dataset value=\"2\"/>\r\n\t</land></zariroviz>"));
  // Three regions without a dataset get 0, 1 and 2; a second run changes no
  // content (the loader drops the blank text between elements).
  Write("<zariroviz><land/><land/><land/></zariroviz>");
  EXPECT_TRUE(AddMissingDataSets(doc, path));
  TXmlDocument once;
  ASSERT_TRUE(once.Load(path));
  EXPECT_EQ(once.ToText(),
            QByteArray("<zariroviz><land><dataset value=\"0\"/></land><land><dataset value=\"1\"/>"
                       "</land><land><dataset value=\"2\"/></land></zariroviz>"));
  EXPECT_TRUE(AddMissingDataSets(doc, path));
  EXPECT_EQ(testenv::ReadBytes(path), once.ToText());
}

TEST_F(DocumentFixTest, AddsARandomGroupFromOneToSevenWhereMissing) {
  QByteArray text = "<zariroviz><land id=\"x\"><data id=\"group\" value=\"0\"/></land>";
  for (int i = 0; i < 60; ++i) text += "<land/>";
  Write(text + "</zariroviz>");
  EXPECT_TRUE(AddMissingLandGroups(doc, path));
  ASSERT_TRUE(doc.Load(path));
  const auto lands = doc.SelectAll("/zariroviz/land");
  ASSERT_EQ(lands.size(), 61u);
  EXPECT_EQ(XmlAttr(FindChild(lands[0], "data", "id", QStringLiteral("group")), "value"),
            QStringLiteral("0"));
  QSet<int> seen;
  for (std::size_t i = 1; i < lands.size(); ++i) {
    const auto groups = FindChildren(lands[i], "data", "id", QStringLiteral("group"));
    ASSERT_EQ(groups.size(), 1u);
    const int value = XmlAttr(groups[0], "value").toInt();
    EXPECT_GE(value, 1);
    EXPECT_LE(value, 7);
    seen.insert(value);
  }
  EXPECT_GT(seen.size(), 1);
}

using TDocumentFix = bool (*)(TXmlDocument&, const QString&, const TDocumentFixTexts&);
const struct {
  const char* label;
  TDocumentFix fix;
} kFixes[] = {{"map search", RemoveGoogleMapSearchData},
              {"datasets", AddMissingDataSets},
              {"groups", AddMissingLandGroups}};

TEST_F(DocumentFixTest, MissingDocumentShowsCantOpenAndWritesNothing) {
  TDocumentFixTexts texts;
  texts.CantOpenXml = QStringLiteral("Kann XML nicht öffnen");
  for (const auto& c : kFixes) {
    FakeUi::Instance().Reset();
    EXPECT_FALSE(c.fix(doc, path, texts)) << c.label;
    ASSERT_EQ(FakeUi::Instance().messages.size(), 1) << c.label;
    EXPECT_EQ(FakeUi::Instance().messages[0].text, texts.CantOpenXml);
    EXPECT_EQ(FakeUi::Instance().messages[0].type, TMsgDlgType::mtInformation);
    EXPECT_FALSE(QFileInfo::exists(path)) << c.label;
  }
}

// A fix that cannot be saved (a full disk) is reported like any failed save
// and leaves the project file exactly as it was.
TEST_F(DocumentFixTest, AFixThatCannotBeSavedIsReportedAndChangesNothing) {
  QByteArray text = "<zariroviz>";
  for (int i = 0; i < 200; ++i) text += "<land id=\"r\"><data id=\"googlemapsearch\"/></land>";
  text += "</zariroviz>";
  for (const auto& c : kFixes) {
    Write(text);
    FakeUi::Instance().Reset();
    bool fixed = true;
    {
      const TFileSizeLimit limit(1024);
      ASSERT_TRUE(limit.Applied());
      fixed = c.fix(doc, path, {});
    }
    EXPECT_FALSE(fixed) << c.label;
    EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{QStringLiteral("Error in saving project file!")}) << c.label;
    EXPECT_EQ(testenv::ReadBytes(path), text) << c.label;
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("project.xml")})
        << c.label;
  }
}

}  // namespace
