// The map update: newer copies of the module movie, the map movie and the map
// player taken from the program folder into the open project; a template
// that is gone, a custom map, and hostile names in the project's map.xml.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "core/base/uGlobal.h"
#include "core/document/MainState.h"
#include "core/page/PlayerFiles.h"
#include "core/project/MapUpdate.h"
#include "core/project/NewProject.h"
#include "support/FakeUi.h"
#include "support/TestEnv.h"

namespace {

// A newer module (a style sheet) and a newer map movie (as the player reads
// it, so its copy is the same text).
const QByteArray kNewerModule = "/* newer */\n.olv-stage { color: #123456; }\n";
const QByteArray kNewerMap =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 8 4\">\n<path data-land=\"US-TX\" d=\"M0 0h4v4z\"/>\n</svg>\n";

class MapUpdateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    CreateMainWindowFolders();
    FakeUi::Instance().Reset();
  }

  void NewProject(const QString& id) {
    TNewProjectData data;
    TNewProjectContext context;
    context.DrawGroup = [] { return 1; };
    ASSERT_TRUE(NewProjectFromTemplate(state_, data, MapsDir + id + QStringLiteral("/map.xml"), context));
    ASSERT_FALSE(state_.Modified);
  }

  // Puts newer program files in place.
  void InstallNewerFiles(const QString& id) {
    ASSERT_TRUE(testenv::WriteBytes(ModulesDir + QStringLiteral("standard.swf"), kNewerModule));
    ASSERT_TRUE(testenv::WriteBytes(MapsDir + id + QStringLiteral("/map.swf"), kNewerMap));
    for (const QString& name : MapPlayerFiles() + MapPlayerBaseParts()) {
      if (name == MapPlayerBaseFile()) continue;
      ASSERT_TRUE(testenv::WriteBytes(FilesDir + name, "newer " + name.toUtf8()));
    }
  }

  // What a player file of the work project holds once the newer files are
  // copied: the newer file, or the base file joined from the newer parts.
  static QByteArray Newer(const QString& name) {
    if (name != MapPlayerBaseFile()) return "newer " + name.toUtf8();
    bool ok = false;
    const QByteArray joined = JoinedMapPlayerBase(ok);
    EXPECT_TRUE(ok && joined.contains("newer olvanta-map.js"));
    return joined;
  }

  QByteArray Work(const QString& name) const { return testenv::ReadBytes(WorkProjectDir + name); }

  // Rewrites the project's map.xml with another id and module src.
  void HostileMapXml(const QByteArray& id, const QByteArray& src) {
    ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + QStringLiteral("map.xml"),
                                    "<mapdata><info><id>" + id + "</id><title>x</title><width>1</width><height>1</height>"
                                    "</info><default><module id=\"standard\" src=\"" + src + "\"/></default></mapdata>"));
  }

  TMainState state_;
};

}  // namespace

TEST_F(MapUpdateTest, CopiesTheThreeFilesAndMarksTheProjectModified) {
  NewProject(QStringLiteral("usa"));
  InstallNewerFiles(QStringLiteral("usa"));
  // The base parts an earlier player kept one by one go with it.
  for (const QString& part : MapPlayerBaseParts()) ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + part, "earlier"));
  const TMapUpdate update = UpdateMapInProject(state_);
  for (const QString& part : MapPlayerBaseParts())
    EXPECT_FALSE(QFileInfo::exists(WorkProjectDir + part)) << part.toStdString();
  EXPECT_EQ(update.MapId, QStringLiteral("usa"));
  EXPECT_TRUE(update.MapUpdated());
  EXPECT_TRUE(update.ModuleUpdated());
  EXPECT_EQ(Work(QStringLiteral("modules/standard.swf")), kNewerModule);
  EXPECT_EQ(Work(QStringLiteral("map.swf")), kNewerMap);
  for (const QString& name : MapPlayerFiles()) EXPECT_EQ(Work(name), Newer(name)) << name.toStdString();
  EXPECT_TRUE(state_.Modified);
}

TEST_F(MapUpdateTest, ATemplateThatIsGoneFailsTheMapOnly) {
  NewProject(QStringLiteral("usa"));
  InstallNewerFiles(QStringLiteral("usa"));
  ASSERT_TRUE(QDir(MapsDir + QStringLiteral("usa")).removeRecursively());
  const QByteArray oldMap = Work(QStringLiteral("map.swf"));
  const TMapUpdate update = UpdateMapInProject(state_);
  EXPECT_FALSE(update.MapUpdated());
  EXPECT_TRUE(update.ModuleUpdated());
  EXPECT_EQ(Work(QStringLiteral("map.swf")), oldMap);
  EXPECT_EQ(Work(QStringLiteral("modules/standard.swf")), kNewerModule);
  EXPECT_TRUE(state_.Modified);
}

TEST_F(MapUpdateTest, ACustomMapHasNoMapMovie) {
  NewProject(QStringLiteral("custom"));
  InstallNewerFiles(QStringLiteral("worldcountries"));
  const TMapUpdate update = UpdateMapInProject(state_);
  EXPECT_EQ(update.MapId, QStringLiteral("custom"));
  EXPECT_FALSE(update.MapUpdated());
  EXPECT_TRUE(update.ModuleUpdated());
  EXPECT_FALSE(QFileInfo::exists(WorkProjectDir + QStringLiteral("map.swf")));
}

TEST_F(MapUpdateTest, HostileNamesInTheMapFileCopyNothing) {
  struct Case {
    const char* label;
    QByteArray id;
    QByteArray src;
  };
  const Case cases[] = {
      {"id leaving Maps", "../Files", "modules/standard.swf"},
      {"absolute id", "/etc", "modules/standard.swf"},
      {"src leaving the project", "usa", "modules/../../../escape.swf"},
      {"src outside modules", "usa", "files/x.swf"},
      {"absolute src", "usa", "/etc/hostname"},
  };
  NewProject(QStringLiteral("usa"));
  InstallNewerFiles(QStringLiteral("usa"));
  // A map.swf beside the escape targets, to be sure nothing is taken from there.
  ASSERT_TRUE(testenv::WriteBytes(FilesDir + QStringLiteral("map.swf"), "not a template"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    state_.Modified = false;
    QFile::remove(WorkProjectDir + QStringLiteral("map.swf"));
    HostileMapXml(c.id, c.src);
    const TMapUpdate update = UpdateMapInProject(state_);
    const bool idSafe = c.id == "usa";
    EXPECT_EQ(update.MapUpdated(), idSafe);
    const bool srcSafe = c.src == "modules/standard.swf";
    EXPECT_EQ(update.ModuleCopied, srcSafe);
    EXPECT_EQ(update.ModuleUpdated(), srcSafe);
    EXPECT_TRUE(update.PlayerCopied);
    if (!idSafe) {
      EXPECT_FALSE(QFileInfo::exists(WorkProjectDir + QStringLiteral("map.swf")));
    }
    EXPECT_FALSE(QFileInfo::exists(WorkDir + QStringLiteral("../escape.swf")));
  }
}

// The program folder's files may come from a template package installed by
// an earlier version: the map movie's copy holds only the region outlines,
// and a module that is no style sheet is not copied (the project keeps its
// own). A map movie that is no SVG copies nothing either.
TEST_F(MapUpdateTest, OnlyAMapMovieAndAModuleAsThePlayerReadsThemAreCopied) {
  NewProject(QStringLiteral("usa"));
  InstallNewerFiles(QStringLiteral("usa"));
  const QByteArray oldModule = Work(QStringLiteral("modules/standard.swf"));
  const struct {
    const char* label;
    QByteArray map;
    QByteArray module;
    QByteArray workMap;  // the project's map movie after the update; empty: as it was
    bool moduleCopied;
  } cases[] = {
      {"script in the movie, a page as the module",
       "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 8 4\" onload=\"alert(1)\"><script>alert(2)</script>"
       "<path data-land=\"US-TX\" d=\"M0 0h4v4z\" onclick=\"alert(3)\"/><foreignObject><div "
       "xmlns=\"http://www.w3.org/1999/xhtml\"><img src=\"x\" onerror=\"alert(4)\"/></div></foreignObject></svg>",
       "<html><script>alert(5)</script></html>", kNewerMap, false},
      {"a page as the movie, a picture as the module", "<html><script>alert(1)</script></html>",
       "\x89PNG\r\n\x1A\n.olv-stage{}", "", false},
      {"the newer files", kNewerMap, kNewerModule, kNewerMap, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + QStringLiteral("map.swf"), "the project's own"));
    ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + QStringLiteral("modules/standard.swf"), oldModule));
    ASSERT_TRUE(testenv::WriteBytes(MapsDir + QStringLiteral("usa/map.swf"), c.map));
    ASSERT_TRUE(testenv::WriteBytes(ModulesDir + QStringLiteral("standard.swf"), c.module));
    const TMapUpdate update = UpdateMapInProject(state_);
    EXPECT_EQ(update.MapUpdated(), !c.workMap.isEmpty());
    EXPECT_EQ(Work(QStringLiteral("map.swf")), c.workMap.isEmpty() ? QByteArray("the project's own") : c.workMap);
    EXPECT_EQ(update.ModuleCopied, c.moduleCopied);
    EXPECT_EQ(Work(QStringLiteral("modules/standard.swf")), c.moduleCopied ? c.module : oldModule);
  }
}
