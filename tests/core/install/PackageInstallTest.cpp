// Installing template packages into a program folder: new packages, the same
// package twice (Yes and No), manifests without sections, ids or folders,
// hostile ids and archive entries, folders the manifest does not name, and a
// missing installed.xml. The install folder is empty after every run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "core/base/ClearFolder.h"
#include "core/base/uGlobal.h"
#include "core/install/PackageInstall.h"
#include "core/install/TemplatePackage.h"
#include "core/xml/XmlDocument.h"
#include "support/FakeUi.h"
#include "support/PackageFixture.h"
#include "support/TestEnv.h"
#include "support/ZipFixture.h"

using namespace packagefixture;

namespace {

const QString kNotValid = QStringLiteral("This is not a valid map template package file");
const QString kInstalled = QStringLiteral("Template package installed successfully");

// id -> title of one section of installed.xml, in document order.
TItems Recorded(const char* section) {
  TXmlDocument doc;
  TItems items;
  if (!doc.Load(AppDir + QStringLiteral("installed.xml"))) return items;
  for (const pugi::xml_node item : FindChildren(doc.Root().child(section), "item"))
    items.emplace_back(XmlAttr(item, "id"), XmlText(item.child("title")));
  return items;
}

class PackageInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    CreateMainWindowFolders();
    packages_ = testenv::MakeDir(QStringLiteral("packages")) + QLatin1Char('/');
    FakeUi::Instance().Reset();
  }
  void TearDown() override { EXPECT_TRUE(IsFolderEmpty(InstallDir)) << "the install folder is emptied"; }

  QString Package(const QString& name, const QByteArray& manifest, const TItems& maps, const TItems& modules,
                  const QByteArray& moduleContent = "module",
                  const std::vector<std::pair<QByteArray, QByteArray>>& extra = {},
                  const QString& modulesFolder = QStringLiteral("Modules")) {
    const QString path = packages_ + name;
    EXPECT_TRUE(WritePackage(path, manifest, maps, modules, moduleContent, extra, modulesFolder));
    return path;
  }

  QString packages_;
};

}  // namespace

TEST_F(PackageInstall, ANewPackageInstallsWithoutAQuestion) {
  const TItems maps = {{QStringLiteral("asia"), QStringLiteral("Asia")}, {QStringLiteral("oceania"), QStringLiteral("Oceania")}};
  const TItems modules = {{QStringLiteral("fancy"), QStringLiteral("Fancy module")}};
  const QString file = Package(QStringLiteral("asia.fmt"), Manifest("asia-pack", &modules, &maps), maps, modules);

  const TPackageInstallResult result = InstallTemplatePackage(file);

  EXPECT_EQ(result.Status, TPackageInstallStatus::Installed);
  EXPECT_EQ(result.PackageId, QStringLiteral("asia-pack"));
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{kInstalled});
  EXPECT_TRUE(QFileInfo(MapsDir + QStringLiteral("asia/map.xml")).isFile());
  EXPECT_TRUE(QFileInfo(MapsDir + QStringLiteral("oceania/map.swf")).isFile());
  EXPECT_EQ(testenv::ReadBytes(ModulesDir + QStringLiteral("fancy/module.swf")), QByteArray("module"));
  EXPECT_EQ(Recorded("maps"), maps);
  EXPECT_EQ(Recorded("modules"), modules);
}

TEST_F(PackageInstall, TheSamePackageTwiceAsksAndKeepsOneItemPerId) {
  const TItems maps = {{QStringLiteral("asia"), QStringLiteral("Asia")}};
  const TItems modules = {{QStringLiteral("fancy"), QStringLiteral("Fancy")}};
  ASSERT_EQ(InstallTemplatePackage(Package(QStringLiteral("v1.fmt"), Manifest("p", &modules, &maps), maps, modules, "v1"))
                .Status,
            TPackageInstallStatus::Installed);

  struct Case {
    const char* label;
    TItems maps;
    TItems modules;
    const char* question;
  };
  const std::vector<Case> cases = {
      {"maps and modules", {{QStringLiteral("asia"), QStringLiteral("Asia 2")}}, {{QStringLiteral("fancy"), QStringLiteral("Fancy 2")}},
       "Maps and modules already exist, continue to replace/upgrade with current one?"},
      {"maps only", {{QStringLiteral("asia"), QStringLiteral("Asia 3")}}, {{QStringLiteral("other"), QStringLiteral("Other")}},
       "Maps already exist, continue to replace/upgrade with current one?"},
      {"modules only (any letter case)", {{QStringLiteral("europe"), QStringLiteral("Europe")}}, {{QStringLiteral("FANCY"), QStringLiteral("Loud")}},
       "Modules already exist, continue to replace/upgrade with current one?"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FakeUi::Instance().Reset();
    FakeUi::Instance().answers.enqueue(mrYes);
    const QByteArray content = "v" + QByteArray::number(++n + 1);
    const QString file = Package(QStringLiteral("next%1.fmt").arg(n), Manifest("p", &c.modules, &c.maps), c.maps, c.modules, content);
    EXPECT_EQ(InstallTemplatePackage(file).Status, TPackageInstallStatus::Installed);
    ASSERT_EQ(FakeUi::Instance().messages.size(), 2);
    EXPECT_EQ(FakeUi::Instance().messages[0].text, QString::fromUtf8(c.question));
    EXPECT_EQ(FakeUi::Instance().messages[0].type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(FakeUi::Instance().messages[0].buttons, TMsgDlgButtons(mbYes | mbNo));
    EXPECT_EQ(FakeUi::Instance().messages[1].text, kInstalled);
    EXPECT_EQ(testenv::ReadBytes(ModulesDir + c.modules[0].first + QStringLiteral("/module.swf")), content);
  }
  EXPECT_EQ(Recorded("maps"), (TItems{{QStringLiteral("asia"), QStringLiteral("Asia 3")}, {QStringLiteral("europe"), QStringLiteral("Europe")}}));
  EXPECT_EQ(Recorded("modules"), (TItems{{QStringLiteral("fancy"), QStringLiteral("Fancy 2")},
                                         {QStringLiteral("other"), QStringLiteral("Other")},
                                         {QStringLiteral("FANCY"), QStringLiteral("Loud")}}));
}

TEST_F(PackageInstall, NoLeavesTheProgramFolderAsItWas) {
  const TItems maps = {{QStringLiteral("asia"), QStringLiteral("Asia")}};
  const TItems none;
  ASSERT_EQ(InstallTemplatePackage(Package(QStringLiteral("v1.fmt"), Manifest("p", nullptr, &maps), maps, none)).Status,
            TPackageInstallStatus::Installed);
  const auto before = zipfixture::Snapshot(AppDir);
  FakeUi::Instance().Reset();
  FakeUi::Instance().answers.enqueue(mrNo);
  const TItems newer = {{QStringLiteral("asia"), QStringLiteral("Asia 2")}, {QStringLiteral("india"), QStringLiteral("India")}};
  const TPackageInstallResult result =
      InstallTemplatePackage(Package(QStringLiteral("v2.fmt"), Manifest("p", nullptr, &newer), newer, none));
  EXPECT_EQ(result.Status, TPackageInstallStatus::Declined);
  EXPECT_EQ(FakeUi::Instance().MessageTexts(),
            QStringList{QStringLiteral("Maps already exist, continue to replace/upgrade with current one?")});
  EXPECT_EQ(zipfixture::Snapshot(AppDir), before);
  // The package file stays where it was put.
  EXPECT_TRUE(QFileInfo(packages_ + QStringLiteral("v2.fmt")).isFile());
}

TEST_F(PackageInstall, ManifestsAndArchivesThatAreNotValid) {
  const TItems maps = {{QStringLiteral("asia"), QStringLiteral("Asia")}};
  const TItems modules = {{QStringLiteral("fancy"), QStringLiteral("Fancy")}};
  const TItems none;
  const TItems hostileMap = {{QStringLiteral("../x"), QStringLiteral("Escape")}};
  const TItems hostileModule = {{QStringLiteral("/tmp"), QStringLiteral("Escape")}};
  struct Case {
    const char* label;
    QString file;
    QStringList messages;
  };
  const std::vector<Case> cases = {
      {"no id", Package(QStringLiteral("a.fmt"), Manifest(nullptr, &modules, &maps), maps, modules), {}},
      {"blank id", Package(QStringLiteral("b.fmt"), Manifest("   ", &modules, &maps), maps, modules), {}},
      {"no manifest", Package(QStringLiteral("c.fmt"), {}, maps, modules, "m", {}), {}},
      {"template id ../x", Package(QStringLiteral("d.fmt"), Manifest("p", nullptr, &hostileMap), none, none,
                                   "m", {{"Maps/x/map.xml", "<mapdata/>"}}), {}},
      {"module id /tmp", Package(QStringLiteral("e.fmt"), Manifest("p", &hostileModule, nullptr), none, none), {}},
      {"template folder missing", Package(QStringLiteral("f.fmt"), Manifest("p", &modules, &maps), none, modules), {}},
      {"module folder missing", Package(QStringLiteral("g.fmt"), Manifest("p", &modules, &maps), maps, none), {}},
      {"hostile entry", Package(QStringLiteral("h.fmt"), Manifest("p", nullptr, &maps), maps, none, "m",
                                {{"../../escaped.txt", "x"}}),
       {QStringLiteral("Error in opening project file!")}},
      {"not an archive", packages_ + QStringLiteral("i.fmt"), {QStringLiteral("Error in opening project file!")}},
      {"missing file", packages_ + QStringLiteral("none.fmt"), {QStringLiteral("Project File doesn't exist!")}},
  };
  ASSERT_TRUE(testenv::WriteBytes(packages_ + QStringLiteral("i.fmt"), "not a zip"));
  // "no manifest" is written without package.xml.
  ASSERT_TRUE(zipfixture::WriteArchive(packages_ + QStringLiteral("c.fmt"), {{"Maps/asia/map.xml", "<mapdata/>"}}));
  const auto before = zipfixture::Snapshot(AppDir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FakeUi::Instance().Reset();
    const TPackageInstallResult result = InstallTemplatePackage(c.file);
    EXPECT_EQ(result.Status, TPackageInstallStatus::NotValid);
    EXPECT_EQ(result.StatusText, kNotValid);
    EXPECT_EQ(FakeUi::Instance().MessageTexts(), c.messages);
    EXPECT_EQ(zipfixture::Snapshot(AppDir), before);
    EXPECT_TRUE(IsFolderEmpty(InstallDir));
  }
  EXPECT_FALSE(QFileInfo::exists(packages_ + QStringLiteral("../escaped.txt")));
}

TEST_F(PackageInstall, SectionsMayBeMissingAndOnlyNamedFoldersAreCopied) {
  const TItems maps = {{QStringLiteral("asia"), QStringLiteral("Asia")}};
  const TItems modules = {{QStringLiteral("fancy"), QStringLiteral("Fancy")}};
  const TItems none;
  // Only maps; a stray template and a stray top-level folder ride along.
  const QString onlyMaps = Package(QStringLiteral("maps.fmt"), Manifest("p", nullptr, &maps), maps, none, "m",
                                   {{"Maps/stray/map.xml", "<mapdata/>"}, {"Languages/English/Language.xml", "<x/>"}});
  EXPECT_EQ(InstallTemplatePackage(onlyMaps).Status, TPackageInstallStatus::Installed);
  EXPECT_TRUE(QFileInfo(MapsDir + QStringLiteral("asia/map.xml")).isFile());
  EXPECT_FALSE(QFileInfo::exists(MapsDir + QStringLiteral("stray")));
  EXPECT_NE(testenv::ReadBytes(LanguagesDir + QStringLiteral("English/Language.xml")), QByteArray("<x/>"));
  // Only modules, in a folder spelt "MODULES".
  const QString onlyModules = Package(QStringLiteral("modules.fmt"), Manifest("q", &modules, nullptr), none, modules,
                                      "loud", {}, QStringLiteral("MODULES"));
  EXPECT_EQ(InstallTemplatePackage(onlyModules).Status, TPackageInstallStatus::Installed);
  EXPECT_EQ(testenv::ReadBytes(ModulesDir + QStringLiteral("fancy/module.swf")), QByteArray("loud"));
  EXPECT_FALSE(QFileInfo::exists(AppDir + QStringLiteral("MODULES")));
  EXPECT_EQ(Recorded("maps"), maps);
  EXPECT_EQ(Recorded("modules"), modules);
}

TEST_F(PackageInstall, AMissingCatalogIsCreatedFirst) {
  ASSERT_TRUE(QFile::remove(AppDir + QStringLiteral("installed.xml")));
  const TItems maps = {{QStringLiteral("asia"), QStringLiteral("Asia")}};
  const TItems none;
  EXPECT_EQ(InstallTemplatePackage(Package(QStringLiteral("p.fmt"), Manifest("p", nullptr, &maps), maps, none)).Status,
            TPackageInstallStatus::Installed);
  TXmlDocument doc;
  ASSERT_TRUE(doc.Load(AppDir + QStringLiteral("installed.xml")));
  EXPECT_TRUE(doc.RootNamed("installed").child("modules"));
  EXPECT_EQ(Recorded("maps"), maps);
}

TEST_F(PackageInstall, ACatalogThatDoesNotLoadStopsBeforeAnythingIsCopied) {
  ASSERT_TRUE(testenv::WriteBytes(AppDir + QStringLiteral("installed.xml"), "<installed><maps>"));
  const TItems maps = {{QStringLiteral("asia"), QStringLiteral("Asia")}};
  const TItems none;
  const TPackageInstallResult result =
      InstallTemplatePackage(Package(QStringLiteral("p.fmt"), Manifest("p", nullptr, &maps), maps, none));
  EXPECT_EQ(result.Status, TPackageInstallStatus::CannotOpenXml);
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{QStringLiteral("Can't open xml file")});
  EXPECT_FALSE(QFileInfo::exists(MapsDir + QStringLiteral("asia")));
}

TEST_F(PackageInstall, APackageFileIsStagedInTheDownloadFolder) {
  const QString file = packages_ + QStringLiteral("chosen.fmt.zip");
  ASSERT_TRUE(testenv::WriteBytes(file, "package bytes"));
  const QString staged = StagePackageFile(file, DownloadDir);
  EXPECT_EQ(staged, DownloadDir + QStringLiteral("chosen.fmt.zip"));
  EXPECT_EQ(testenv::ReadBytes(staged), QByteArray("package bytes"));
  EXPECT_EQ(StagePackageFile(staged, DownloadDir), staged) << "a file already there is used where it is";
  EXPECT_TRUE(StagePackageFile(packages_ + QStringLiteral("none.fmt"), DownloadDir).isEmpty());
  EXPECT_TRUE(StagePackageFile(packages_, DownloadDir).isEmpty());
}
