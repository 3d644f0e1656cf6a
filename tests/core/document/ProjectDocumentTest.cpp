/*
 * Tests a project document as a whole: building a new one, reading and changing its root
 * attributes, and editing a file in place. The first part creates the root, then the module, then
 * the settings that hang on them, and checks the saved file with xmllint and by loading it again.
 * The file edits go through EditProjectFile, which loads, calls the given function and saves only
 * if that function reports a change. Its status and the bytes left on disk are checked together.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "core/document/ModuleConfig.h"
#include "core/document/NewModuleConfig.h"
#include "core/document/ProjectDocTestSupport.h"
#include "core/document/ProjectDocumentFile.h"
#include "core/document/ProjectRoot.h"
#include "core/document/THtmlData.h"
#include "core/document/TLandData.h"
#include "core/document/TMapCategory.h"
#include "core/document/TModuleSettings.h"
#include "core/xml/XmlDocument.h"
#include "support/TestEnv.h"

namespace {

// A whole new project as the new-project steps build it, with every kind of
// setting added afterwards and user texts that need care.
void BuildProject(TXmlDocument& doc) {
  // The root has to exist first, since the module is appended to it and the later writers put
  // their elements or attributes there.
  CreateProjectRoot(doc, QStringLiteral("map.swf"));
  // The path is given with a backslash and must be read back as `modules/standard.swf`.
  pugi::xml_node module = AppendModuleElement(doc, QStringLiteral("modules\\standard.swf"));
  TMapOptions options;
  options.Title = QStringLiteral("A ]]> & <br>");
  options.TitleFont.Face = QStringLiteral("Odd \"Face\" >");
  CreateModuleConfig(module, options, {}, {}, false);
  std::vector<TLandData> lands;
  int i = 0;
  // Braced lists are evaluated from left to right, so the first and the seventh field get the same
  // number before i goes up: 0 and 0 for the first text, then 1 and 1.
  for (const QString& text : docfixture::kTexts)
    lands.push_back({QString::number(i), text, text, "FFFFFF", "000000", text, QString::number(i++), "1"});
  CreateLandNodes(doc.Root(), lands);
  THtmlData html;
  html.Description = docfixture::kTexts[2];
  WriteHtmlData(doc, html, false);
  WritePublishSize(doc, QStringLiteral("100%"), QStringLiteral("480"));
  WriteMapType(doc, QStringLiteral("world"));
  THeatMapSetting heat;
  heat.RangeValue = docfixture::kTexts[2];
  // These settings are written into a module that CreateModuleConfig has already filled, as later
  // additions.
  WriteHeatMapConfig(module, heat);
  WriteMapFXConfig(module, {});
  WriteStartupZoomConfig(module, {});
  WriteLandOverEffectConfig(module, {});
  WriteBgPatternConfig(module, {});
  WriteSwitchConfig(module, "grouphighlight", true);
  TMapCategory category;
  category.Items[0].Name = docfixture::kTexts[2];
  WriteCategoryLegend(doc.Root(), category);
}

TEST(ProjectDocument, WrittenDocumentPassesXmllint) {
  const QString path = testenv::MakeDir(QStringLiteral("lint")) + QStringLiteral("/project.xml");
  TXmlDocument doc;
  BuildProject(doc);
  ASSERT_TRUE(doc.Save(path));
  // The call returns a negative number if the program cannot be started or crashes, so a missing
  // xmllint fails here too.
  EXPECT_EQ(QProcess::execute(QStringLiteral("xmllint"), {QStringLiteral("--noout"), path}), 0);
  // And it reads back: the new-project order of the top level holds.
  TXmlDocument again;
  ASSERT_EQ(LoadProjectDocument(path, again), TDocStatus::Ok);
  QStringList top;
  for (pugi::xml_node n = again.Root().first_child(); n; n = n.next_sibling()) top << XmlName(n);
  // There is one `land` for each of the six texts. Keeping only the first of equal names reduces
  // them to one entry and leaves the order in which the names first appear.
  top.removeDuplicates();
  EXPECT_EQ(top, (QStringList{"module", "land", "htmldata", "categorylegend"}));
  TModuleSettings s;
  ASSERT_TRUE(ReadModuleSettings(FindModuleElement(again), s));
  EXPECT_EQ(s.Options.Title, "A ]]> & <br>");
  EXPECT_EQ(s.Options.TitleFont.Face, "Odd \"Face\" >");
  EXPECT_EQ(s.HeatMap.RangeValue, docfixture::kTexts[2]);
  EXPECT_EQ(XmlAttr(FindModuleElement(again), "src"), "modules/standard.swf");
}

TEST(ProjectDocument, RootAttributes) {
  TXmlDocument doc;
  CreateProjectRoot(doc, QStringLiteral("custom.jpg"));
  TProjectRoot root;
  ASSERT_TRUE(ReadProjectRoot(doc, root));
  // A new root starts at full size and without a type, which reads as an empty string.
  EXPECT_EQ(root, (TProjectRoot{"custom.jpg", "100%", "100%", ""}));
  ASSERT_TRUE(WritePublishSize(doc, QStringLiteral("640"), QStringLiteral("80%")));
  ASSERT_TRUE(WriteMapType(doc, QStringLiteral("custom")));
  ASSERT_TRUE(WriteMapSrc(doc, QStringLiteral("custom.png")));
  // Writing the source again changes the existing attribute where it stands, so `src` remains
  // first although it was written last.
  EXPECT_EQ(doc.ToText(), "<zariroviz src=\"custom.png\" width=\"640\" height=\"80%\" type=\"custom\"/>");
  ASSERT_TRUE(WriteMapType(doc, QStringLiteral("usa")));
  ASSERT_TRUE(ReadProjectRoot(doc, root));
  // The type `usa` was written, but the reader reports it as `standard`.
  EXPECT_EQ(root, (TProjectRoot{"custom.png", "640", "80%", "standard"}));

  // Values that need escaping stay attribute values.
  ASSERT_TRUE(WriteMapSrc(doc, QStringLiteral("a\"b<c>&.swf")));
  // Saving and loading again proves that the quote, brackets and ampersand were escaped in the
  // text and not just kept in memory.
  docfixture::Reload(doc);
  ASSERT_TRUE(ReadProjectRoot(doc, root));
  EXPECT_EQ(root.Src, "a\"b<c>&.swf");

  // With a different root element each call must refuse and leave the document exactly as it was.
  TXmlDocument other;
  ASSERT_TRUE(other.LoadText("<mapdata/>"));
  EXPECT_FALSE(ReadProjectRoot(other, root));
  EXPECT_FALSE(WritePublishSize(other, "1", "2"));
  EXPECT_FALSE(WriteMapType(other, "x"));
  EXPECT_FALSE(AppendModuleElement(other, "m.swf"));
  EXPECT_EQ(other.ToText(), "<mapdata/>");
}

TEST(ProjectDocument, FailedLoadsLeaveTheFileAndAreReported) {
  const QString dir = testenv::MakeDir(QStringLiteral("fail"));
  const struct {
    const char* name;
    const char* bytes;  // null: no file
    TDocStatus status;
  } cases[] = {
      {"missing.xml", nullptr, TDocStatus::LoadFailed},
      {"malformed.xml", "<zariroviz><module></zariroviz>", TDocStatus::LoadFailed},
      {"empty.xml", "", TDocStatus::LoadFailed},
      {"other.xml", "<mapdata><module/></mapdata>", TDocStatus::NotAProject},
  };
  for (const auto& c : cases) {
    const QString path = dir + QLatin1Char('/') + QLatin1String(c.name);
    if (c.bytes) {
      ASSERT_TRUE(testenv::WriteBytes(path, c.bytes));
    }
    bool called = false;
    // The flag shows whether the edit function ran. It must not run for `other.xml` either,
    // although that file is well-formed and even contains a module.
    const TDocStatus status = EditProjectFile(path, [&](TXmlDocument& doc) {
      called = true;
      return WriteZoomingConfig(FindModuleElement(doc), {});
    });
    EXPECT_EQ(status, c.status) << c.name;
    EXPECT_FALSE(called) << c.name;
    if (c.bytes) {
      EXPECT_EQ(testenv::ReadBytes(path), QByteArray(c.bytes)) << c.name;
    } else {
      // A failed load must not leave a new file behind.
      EXPECT_FALSE(QFile::exists(path)) << c.name;
    }
  }
}

TEST(ProjectDocument, EditSavesOnlyWhatChanged) {
  const QString path = testenv::MakeDir(QStringLiteral("edit")) + QStringLiteral("/project.xml");
  ASSERT_TRUE(testenv::WriteBytes(path, "<zariroviz/>"));
  // Without a module the writer writes nothing and the file is not saved.
  EXPECT_EQ(EditProjectFile(path, [](TXmlDocument& d) { return WriteZoomingConfig(FindModuleElement(d), {}); }),
            TDocStatus::Unchanged);
  EXPECT_EQ(testenv::ReadBytes(path), QByteArray("<zariroviz/>"));
  // Here the function reports a change, so the file is saved and the status is Ok.
  EXPECT_EQ(EditProjectFile(path, [](TXmlDocument& d) { return WritePublishSize(d, "1", "2"); }), TDocStatus::Ok);
  EXPECT_EQ(testenv::ReadBytes(path), QByteArray("<zariroviz width=\"1\" height=\"2\"/>"));
}

}  // namespace
