// Installing template packages into a program folder: new packages, the same
// package twice (Yes and No), manifests without sections, ids or folders,
// hostile ids and archive entries, folders the manifest does not name, and a
// missing installed.xml. The install folder is empty after every run.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <optional>

#include "core/base/ClearFolder.h"
#include "core/base/uGlobal.h"
#include "core/install/PackageInstall.h"
#include "core/install/TemplatePackage.h"
#include "core/xml/XmlDocument.h"
#include "support/FakeUi.h"
#include "support/FileSizeLimit.h"
#include "support/HostileProject.h"
#include "support/NonFiles.h"
#include "support/PackageFixture.h"
#include "support/TestEnv.h"
#include "support/ZipFixture.h"

using namespace packagefixture;

namespace {

// This text is compared with the result's StatusText, while the two below are compared with the
// message boxes shown. An invalid package therefore has the same status whatever its fault, and a
// box, if there is one, gives the details.
const QString kNotValid = QStringLiteral("This is not a valid map template package file");
const QString kInstalled = QStringLiteral("Template package installed successfully");
const QString kNotInstalled = QStringLiteral("The template package could not be installed into the program folder.");

// Names in `folder` that are hidden (a staging folder left behind would be).
QStringList HiddenEntries(const QString& folder) {
  // The dot pattern alone is not enough on Unix: without QDir::Hidden the listing drops dotted
  // names before they are matched.
  return QDir(folder).entryList(QStringList{QStringLiteral(".*")},
                                QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// id -> title of one section of installed.xml, in document order.
TItems Recorded(const char* section) {
  // Items are neither merged nor sorted, so a second record for one id shows up as an extra entry.
  // A catalog that does not load gives an empty list, which then fails against the expected items.
  TXmlDocument doc;
  TItems items;
  if (!doc.Load(AppDir + QStringLiteral("installed.xml"))) return items;
  for (const pugi::xml_node item : FindChildren(doc.Root().child(section), "item"))
    items.emplace_back(XmlAttr(item, "id"), XmlText(item.child("title")));
  return items;
}

// Gives each test a program folder set up from the shipped one, a separate folder for the package
// files it builds, and a FakeUi with no messages or answers left from before. Tests queue the
// user's answers in FakeUi, call InstallTemplatePackage and then compare its result, the boxes
// shown and the files on disk.
class PackageInstall : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    CreateMainWindowFolders();
    packages_ = testenv::MakeDir(QStringLiteral("packages")) + QLatin1Char('/');
    FakeUi::Instance().Reset();
  }
  // GoogleTest runs this after a failed assertion too, so the install folder has to be empty after
  // refused and failed installs as well as after good ones.
  void TearDown() override { EXPECT_TRUE(IsFolderEmpty(InstallDir)) << "the install folder is emptied"; }

  // The manifest is passed apart from the template and module folders that go into the archive, so
  // a test can make the two disagree, for example by naming a module whose folder is not packed.
  // Extra entries are added under the paths given.
  QString Package(const QString& name, const QByteArray& manifest, const TItems& maps, const TItems& modules,
                  const QByteArray& moduleContent = "module",
                  const std::vector<std::pair<QByteArray, QByteArray>>& extra = {},
                  const QString& modulesFolder = QStringLiteral("Modules")) {
    const QString path = packages_ + name;
    // An ASSERT needs a function that returns void, and this one returns the path, so a failed
    // write is recorded here and the test goes on.
    EXPECT_TRUE(WritePackage(path, manifest, maps, modules, moduleContent, extra, modulesFolder));
    return path;
  }

  QString packages_;
};

}  // namespace

TEST_F(PackageInstall, ANewPackageInstallsWithoutAQuestion) {
  const TItems maps = {{QStringLiteral("asia"), QStringLiteral("Asia")}, {QStringLiteral("oceania"), QStringLiteral("Oceania")}};
  const TItems modules = {{QStringLiteral("fancy"), QStringLiteral("Fancy module")}};
  // Mind the order of arguments: Manifest takes the modules before the maps, Package the maps
  // before the modules. Both lists have the same type, so the compiler does not notice a swap.
  const QString file = Package(QStringLiteral("asia.fmt"), Manifest("asia-pack", &modules, &maps), maps, modules);

  const TPackageInstallResult result = InstallTemplatePackage(file);

  EXPECT_EQ(result.Status, TPackageInstallStatus::Installed);
  EXPECT_EQ(result.PackageId, QStringLiteral("asia-pack"));
  // A single box, the success text, shows that no question came before it.
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{kInstalled});
  EXPECT_TRUE(QFileInfo(MapsDir + QStringLiteral("asia/map.xml")).isFile());
  EXPECT_TRUE(QFileInfo(MapsDir + QStringLiteral("oceania/map.swf")).isFile());
  EXPECT_EQ(testenv::ReadBytes(ModulesDir + QStringLiteral("fancy/module.swf")), ModuleStyle("module"));
  EXPECT_EQ(testenv::ReadBytes(MapsDir + QStringLiteral("oceania/map.swf")), MapMovie(QStringLiteral("Oceania")));
  EXPECT_EQ(Recorded("maps"), maps);
  EXPECT_EQ(Recorded("modules"), modules);
}

// The cases build on each other: each installs over what the first package and the cases before it
// left behind. Their order therefore decides the records expected at the end, and a case that is
// moved or added changes them.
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
  // The question names just the kinds that are already there. In the second case the map is known
  // and the module is new, so it speaks of maps; in the third europe is new, but FANCY meets the
  // installed fancy, so it speaks of modules.
  const std::vector<Case> cases = {
      {"maps and modules", {{QStringLiteral("asia"), QStringLiteral("Asia 2")}}, {{QStringLiteral("fancy"), QStringLiteral("Fancy 2")}},
       "Maps and modules already exist, continue to replace/upgrade with current one?"},
      {"maps only", {{QStringLiteral("asia"), QStringLiteral("Asia 3")}}, {{QStringLiteral("other"), QStringLiteral("Other")}},
       "Maps already exist, continue to replace/upgrade with current one?"},
      {"modules only (any letter case)", {{QStringLiteral("europe"), QStringLiteral("Europe")}}, {{QStringLiteral("FANCY"), QStringLiteral("Loud")}},
       "Modules already exist, continue to replace/upgrade with current one?"},
  };
  // The folder an id of any letter case is installed in.
  const auto installedFolder = [](const QString& id) {
    // FANCY goes into the existing folder fancy, so the module's path has to be looked up under
    // the older spelling; other ids are their own folder names.
    return id.compare(QStringLiteral("fancy"), Qt::CaseInsensitive) == 0 ? QStringLiteral("fancy") : id;
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    FakeUi::Instance().Reset();
    // The answer is queued before the install because the question comes up inside the call, which
    // does not return until it is done.
    FakeUi::Instance().answers.enqueue(mrYes);
    // Each round packs its own content, so a module file left from the round before is noticed.
    // With n at 0 the increment gives 1 and the content is v2, while the file is next1.fmt; v1 was
    // the package installed at the start.
    const QByteArray content = "v" + QByteArray::number(++n + 1);
    const QString file = Package(QStringLiteral("next%1.fmt").arg(n), Manifest("p", &c.modules, &c.maps), c.maps, c.modules, content);
    EXPECT_EQ(InstallTemplatePackage(file).Status, TPackageInstallStatus::Installed);
    // The messages are indexed next, so a missing question or result box has to end the test here.
    ASSERT_EQ(FakeUi::Instance().messages.size(), 2);
    EXPECT_EQ(FakeUi::Instance().messages[0].text, QString::fromUtf8(c.question));
    EXPECT_EQ(FakeUi::Instance().messages[0].type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(FakeUi::Instance().messages[0].buttons, TMsgDlgButtons(mbYes | mbNo));
    EXPECT_EQ(FakeUi::Instance().messages[1].text, kInstalled);
    EXPECT_EQ(testenv::ReadBytes(ModulesDir + installedFolder(c.modules[0].first) + QStringLiteral("/module.swf")),
              ModuleStyle(content));
  }
  // Asia keeps the title of the second case, since the third one brought europe and did not touch
  // it. The replaced record stays in its place and new ones follow it.
  EXPECT_EQ(Recorded("maps"), (TItems{{QStringLiteral("asia"), QStringLiteral("Asia 3")}, {QStringLiteral("europe"), QStringLiteral("Europe")}}));
  // "FANCY" replaced "fancy": one folder, one record, the newer title.
  EXPECT_EQ(Recorded("modules"), (TItems{{QStringLiteral("fancy"), QStringLiteral("Loud")},
                                         {QStringLiteral("other"), QStringLiteral("Other")}}));
  EXPECT_FALSE(QFileInfo::exists(ModulesDir + QStringLiteral("FANCY")));
}

// The answer holds for the whole package: india is new and clashes with nothing, yet after No it
// is not installed either. The question is the one box shown, with no success or failure text
// after it.
TEST_F(PackageInstall, NoLeavesTheProgramFolderAsItWas) {
  const TItems maps = {{QStringLiteral("asia"), QStringLiteral("Asia")}};
  const TItems none;
  ASSERT_EQ(InstallTemplatePackage(Package(QStringLiteral("v1.fmt"), Manifest("p", nullptr, &maps), maps, none)).Status,
            TPackageInstallStatus::Installed);
  // Taken once v1 is in place, so the comparison after the refusal covers v1's files and its
  // record too.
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

// A copy that fails half way (the disk full at the third file of a template)
// leaves the program folder as it was: neither the new template beside it
// nor the package's files in the installed one, and no staging folder.
TEST_F(PackageInstall, ACopyThatFailsChangesNothingInTheProgramFolder) {
  const TItems none;
  const TItems v1 = {{QStringLiteral("asia"), QStringLiteral("Asia")}};
  ASSERT_EQ(InstallTemplatePackage(Package(QStringLiteral("v1.fmt"), Manifest("p", nullptr, &v1), v1, none)).Status,
            TPackageInstallStatus::Installed);
  const auto before = zipfixture::Snapshot(AppDir);

  // The picture is 256 KiB, four times the 64 KiB limit set below, so copying it must fail while
  // the small files still fit. The seed is fixed, which gives the same bytes on each run. Without
  // the PNG signature at its start the file would be left out of the install, and nothing would
  // fail.
  QByteArray big(256 << 10, Qt::Uninitialized);
  QRandomGenerator random(3);
  for (char& c : big) c = char(random.bounded(256));
  big.replace(0, 8, "\x89PNG\r\n\x1A\n");  // a picture, which is installed
  // India, the new template, stands before asia, so a copy that goes in this order already has
  // something to undo when asia's picture fails.
  const TItems v2 = {{QStringLiteral("india"), QStringLiteral("India")}, {QStringLiteral("asia"), QStringLiteral("Asia 2")}};
  const QString file =
      Package(QStringLiteral("v2.fmt"), Manifest("p", nullptr, &v2), v2, none, "m", {{"Maps/asia/zbig.png", big}});
  FakeUi::Instance().Reset();
  FakeUi::Instance().answers.enqueue(mrYes);
  // The disk fills up once the package is unpacked and the user said Yes.
  std::optional<TFileSizeLimit> full;
  // The limit starts inside the confirmation box because an earlier start would also hit the
  // writing of the package above and its unpacking. The optional keeps it alive after the callback
  // returns, until the test ends it.
  FakeUi::Instance().onMessage = [&full](const TShownMessage& message) {
    if (message.type == TMsgDlgType::mtConfirmation) full.emplace(64 << 10);
  };
  const TPackageInstallResult result = InstallTemplatePackage(file);
  // Whether the limit took effect is read before it is dropped, and it is dropped before the
  // checks, so that they run without it.
  const bool limited = full && full->Applied();
  full.reset();
  // The callback refers to a local variable, while FakeUi is shared between tests and outlives
  // this one, so it must not keep the callback.
  FakeUi::Instance().onMessage = nullptr;
  // Without a limit in force the install would just succeed, and the checks below would fail for a
  // reason that has nothing to do with copying.
  ASSERT_TRUE(limited);

  EXPECT_EQ(result.Status, TPackageInstallStatus::NotInstalled);
  EXPECT_EQ(FakeUi::Instance().MessageTexts(),
            (QStringList{QStringLiteral("Maps already exist, continue to replace/upgrade with current one?"), kNotInstalled}));
  EXPECT_EQ(zipfixture::Snapshot(AppDir), before);
}

// An id that differs from an installed one only in letter case replaces that
// one: its folder and its record, whether the record or only the folder (a
// template shipped with the program) is there.
TEST_F(PackageInstall, AnIdInAnotherLetterCaseReplacesTheInstalledOne) {
  const TItems none;
  const TItems asia = {{QStringLiteral("asia"), QStringLiteral("Asia")}};
  ASSERT_EQ(InstallTemplatePackage(Package(QStringLiteral("v1.fmt"), Manifest("p", nullptr, &asia), asia, none)).Status,
            TPackageInstallStatus::Installed);
  // The second template must come from the shipped folder, not from a package, to cover the case
  // where a folder is there without an earlier install.
  ASSERT_TRUE(QFileInfo(MapsDir + QStringLiteral("worldcountries/map.xml")).isFile());
  const QByteArray shippedMap = testenv::ReadBytes(MapsDir + QStringLiteral("worldcountries/map.swf"));
  ASSERT_FALSE(shippedMap.isEmpty());

  // Both ids differ from the existing folders in letter case alone: ASIA meets asia, which v1
  // installed and recorded, and WorldCountries meets the shipped worldcountries. One Yes is queued
  // for the two of them.
  const TItems upper = {{QStringLiteral("ASIA"), QStringLiteral("Asia 2")},
                        {QStringLiteral("WorldCountries"), QStringLiteral("World 2")}};
  FakeUi::Instance().Reset();
  FakeUi::Instance().answers.enqueue(mrYes);
  const QString file = Package(QStringLiteral("v2.fmt"), Manifest("p", nullptr, &upper), upper, none, "m",
                               {{"Maps/ASIA/extra.png", "\x89PNG\r\n\x1A\nnew file"}});
  EXPECT_EQ(InstallTemplatePackage(file).Status, TPackageInstallStatus::Installed);

  // The names are read from the folder listing because an exists check would also succeed for the
  // other spelling on a file system that ignores letter case.
  const QStringList folders = QDir(MapsDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  EXPECT_FALSE(folders.contains(QStringLiteral("ASIA"))) << folders.join(' ').toStdString();
  EXPECT_FALSE(folders.contains(QStringLiteral("WorldCountries"))) << folders.join(' ').toStdString();
  // Folder and record keep the old spelling, but the file's content is the package's own, with
  // ASIA in it.
  EXPECT_EQ(testenv::ReadBytes(MapsDir + QStringLiteral("asia/map.xml")), MapXml(QStringLiteral("ASIA"), QStringLiteral("Asia 2")));
  EXPECT_EQ(testenv::ReadBytes(MapsDir + QStringLiteral("asia/extra.png")), QByteArray("\x89PNG\r\n\x1A\nnew file"));
  EXPECT_EQ(testenv::ReadBytes(MapsDir + QStringLiteral("worldcountries/map.swf")), MapMovie(QStringLiteral("World 2")));
  // The record of asia keeps its id and takes the new title. Worldcountries is recorded under the
  // name of its folder, not under the id the package used.
  EXPECT_EQ(Recorded("maps"), (TItems{{QStringLiteral("asia"), QStringLiteral("Asia 2")},
                                      {QStringLiteral("worldcountries"), QStringLiteral("World 2")}}));
  EXPECT_TRUE(HiddenEntries(MapsDir).isEmpty()) << HiddenEntries(MapsDir).join(' ').toStdString();
}

// A valid package that names no template and no module installs nothing and
// does not say it installed anything.
TEST_F(PackageInstall, APackageWithNothingInItSaysSo) {
  const TItems none;
  // A null list leaves the section out of the manifest, an empty one writes it without items; the
  // two must be treated alike.
  const struct {
    const char* label;
    QByteArray manifest;
  } cases[] = {
      {"no sections", Manifest("p", nullptr, nullptr)},
      {"empty sections", Manifest("p", &none, &none)},
  };
  const auto before = zipfixture::Snapshot(AppDir);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    FakeUi::Instance().Reset();
    const TPackageInstallResult result =
        InstallTemplatePackage(Package(QString::fromUtf8(c.label) + QStringLiteral(".fmt"), c.manifest, none, none));
    EXPECT_EQ(result.Status, TPackageInstallStatus::NothingToInstall);
    // The outcome is told through the result alone: no box is shown, neither a success nor a
    // failure.
    EXPECT_EQ(result.StatusText,
              QStringLiteral("The template package holds no maps and no modules; nothing was installed."));
    EXPECT_TRUE(FakeUi::Instance().messages.isEmpty()) << FakeUi::Instance().MessageTexts().join('|').toStdString();
    EXPECT_EQ(zipfixture::Snapshot(AppDir), before);
  }
}

// The packages fail at different points, some in the manifest, some in the match between manifest
// and folders, some in the archive itself, and all end with the same status and an unchanged
// program folder. A box comes up just where the archive could not be read or unpacked.
TEST_F(PackageInstall, ManifestsAndArchivesThatAreNotValid) {
  const TItems maps = {{QStringLiteral("asia"), QStringLiteral("Asia")}};
  const TItems modules = {{QStringLiteral("fancy"), QStringLiteral("Fancy")}};
  const TItems none;
  // The ids serve as folder names in the program folder, so one that climbs out of it or is an
  // absolute path makes the whole package invalid.
  const TItems hostileMap = {{QStringLiteral("../x"), QStringLiteral("Escape")}};
  const TItems hostileModule = {{QStringLiteral("/tmp"), QStringLiteral("Escape")}};
  struct Case {
    const char* label;
    QString file;
    const char* box;  // part of the reason in the one box shown; null: no box
  };
  // The Package calls write their files while this list is built. The two entries with a plain
  // path name files that Package does not make: i.fmt is written below, and none.fmt has to stay
  // missing.
  const std::vector<Case> cases = {
      {"no id", Package(QStringLiteral("a.fmt"), Manifest(nullptr, &modules, &maps), maps, modules), nullptr},
      {"blank id", Package(QStringLiteral("b.fmt"), Manifest("   ", &modules, &maps), maps, modules), nullptr},
      {"no manifest", Package(QStringLiteral("c.fmt"), {}, maps, modules, "m", {}), nullptr},
      {"template id ../x", Package(QStringLiteral("d.fmt"), Manifest("p", nullptr, &hostileMap), none, none,
                                   "m", {{"Maps/x/map.xml", "<mapdata/>"}}), nullptr},
      {"module id /tmp", Package(QStringLiteral("e.fmt"), Manifest("p", &hostileModule, nullptr), none, none), nullptr},
      {"template folder missing", Package(QStringLiteral("f.fmt"), Manifest("p", &modules, &maps), none, modules), nullptr},
      {"module folder missing", Package(QStringLiteral("g.fmt"), Manifest("p", &modules, &maps), maps, none), nullptr},
      {"hostile entry", Package(QStringLiteral("h.fmt"), Manifest("p", nullptr, &maps), maps, none, "m",
                                {{"../../escaped.txt", "x"}}),
       "would be written outside the target folder"},
      {"not an archive", packages_ + QStringLiteral("i.fmt"), "is damaged or not a zip archive"},
      {"missing file", packages_ + QStringLiteral("none.fmt"), "does not exist"},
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
    // A package file that cannot be read says so, and why; never that a
    // project file could not be opened.
    if (c.box) {
      // The box is indexed next, so the count is asserted; a second box would be wrong as well.
      ASSERT_EQ(FakeUi::Instance().messages.size(), 1);
      const QString box = FakeUi::Instance().messages[0].text;
      EXPECT_TRUE(box.startsWith(QStringLiteral("The template package file could not be read:\n"))) << qPrintable(box);
      EXPECT_TRUE(box.contains(QLatin1String(c.box))) << qPrintable(box);
      EXPECT_EQ(FakeUi::Instance().messages[0].type, TMsgDlgType::mtInformation);
    } else {
      EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
    }
    EXPECT_EQ(zipfixture::Snapshot(AppDir), before);
    EXPECT_TRUE(IsFolderEmpty(InstallDir));
  }
  EXPECT_FALSE(QFileInfo::exists(packages_ + QStringLiteral("../escaped.txt")));
}

// The manifest decides what is copied, not the archive: a folder that is packed but not named
// stays out, even beside one that is installed. The second package has no maps section, and the
// maps recorded by the first must survive it.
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
  // The program has its own file at this path, so the check is that its content was not replaced,
  // not that it is missing.
  EXPECT_NE(testenv::ReadBytes(LanguagesDir + QStringLiteral("English/Language.xml")), QByteArray("<x/>"));
  // Only modules, in a folder spelt "MODULES".
  const QString onlyModules = Package(QStringLiteral("modules.fmt"), Manifest("q", &modules, nullptr), none, modules,
                                      "loud", {}, QStringLiteral("MODULES"));
  EXPECT_EQ(InstallTemplatePackage(onlyModules).Status, TPackageInstallStatus::Installed);
  EXPECT_EQ(testenv::ReadBytes(ModulesDir + QStringLiteral("fancy/module.swf")), ModuleStyle("loud"));
  EXPECT_FALSE(QFileInfo::exists(AppDir + QStringLiteral("MODULES")));
  EXPECT_EQ(Recorded("maps"), maps);
  EXPECT_EQ(Recorded("modules"), modules);
}

// The catalog is rebuilt with both sections, though this package brings maps alone, so the modules
// node is looked for as well. An absent node would convert to false.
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

// The unclosed elements keep the catalog from loading. That the asia folder does not appear shows
// the catalog is loaded before the first template is copied; otherwise the template would be there
// without a record.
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

// Staging copies the chosen file under its own name and returns the path of the copy. A file
// already in the download folder is returned as it is, not copied onto itself. A missing file or a
// folder gives an empty path, so callers have to test for that.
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

// A package is read from the name the user picked, a link to a file
// included. A named pipe, a device or a folder there is opened without
// waiting and never read: it is not staged, and installing it says what it
// is.
TEST_F(PackageInstall, OnlyARegularFileIsStagedOrInstalledAsAPackage) {
  const TItems maps = {{QStringLiteral("asia"), QStringLiteral("Asia")}};
  const TItems none;
  const QString package = Package(QStringLiteral("real.fmt"), Manifest("p", nullptr, &maps), maps, none);
  // The loop runs over a member of the object Make returns; binding that member keeps the whole
  // object alive until the loop ends.
  for (const nonfiles::TNamed& c : nonfiles::Make(packages_, package, QStringLiteral(".fmt")).cases) {
    SCOPED_TRACE(c.label);
    FakeUi::Instance().Reset();
    const QString staged = StagePackageFile(c.name, DownloadDir);
    const TPackageInstallResult result = InstallTemplatePackage(c.name);
    const QString copy = DownloadDir + QFileInfo(c.name).fileName();
    // A null kind marks a name that leads to a regular file, directly or by a link. For the others
    // it is the word the refusal text is built from.
    if (!c.kind) {
      EXPECT_EQ(staged, copy);
      EXPECT_EQ(testenv::ReadBytes(copy), testenv::ReadBytes(package));
      EXPECT_EQ(result.Status, TPackageInstallStatus::Installed);
      EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{kInstalled});
    } else {
      EXPECT_EQ(staged, QString());
      // The exists check follows links and is false for one that leads nowhere, so a dangling link
      // left at the copy's name needs the second test.
      EXPECT_FALSE(QFileInfo::exists(copy) || QFileInfo(copy).isSymLink());
      EXPECT_EQ(result.Status, TPackageInstallStatus::NotValid);
      EXPECT_EQ(FakeUi::Instance().MessageTexts(),
                QStringList{QStringLiteral("The template package file could not be read:\n") +
                            nonfiles::Refusal(c.name, c.kind)});
    }
  }
}

// A package brings maps, not code: the player's files, scripts, pages and
// script twins stay out of the program folder, and so does such a file that
// an earlier installation left in a folder the package replaces. The status
// line names what the package held of them.
TEST_F(PackageInstall, APackageInstallsNoCodeAndSaysWhatItLeftOut) {
  const TItems maps = {{QStringLiteral("asia"), QStringLiteral("Asia")}};
  const TItems modules = {{QStringLiteral("fancy"), QStringLiteral("Fancy")}};
  // The entries meant as code share this text, so after the install one search for the word owned
  // through the installed files finds whichever of them got in.
  const QByteArray owned = "document.title='owned'";
  // The names vary what a check could miss: upper-case endings, subfolders and several spellings
  // of a page's ending. The file loader.swf has the ending of a module's style sheet but other
  // content, and notes.txt is no code at all; it stays out because it is neither a picture nor a
  // map file.
  const std::vector<std::pair<QByteArray, QByteArray>> extra = {
      {"Maps/asia/olvanta-player.js", owned}, {"Maps/asia/olvanta-map.js", owned},  {"Maps/asia/map.swf.js", owned},
      {"Maps/asia/files/help.HTML", owned},   {"Maps/asia/sub/x.mjs", owned},       {"Maps/asia/page.xhtml", owned},
      {"Maps/asia/a.shtml", owned},           {"Maps/asia/b.htm", owned},           {"Modules/fancy/module.swf.js", owned},
      {"Modules/fancy/loader.swf", owned},    {"Maps/asia/files/notes.txt", "notes"}};
  // Files from an earlier install are put in place by hand. With no map.xml and no record beside
  // them, the install asks no question. The script and the text file have to go, while the picture
  // stays.
  ASSERT_TRUE(testenv::WriteBytes(MapsDir + "asia/old.js", owned));
  ASSERT_TRUE(testenv::WriteBytes(MapsDir + "asia/old.txt", "an earlier package's"));
  ASSERT_TRUE(testenv::WriteBytes(MapsDir + "asia/keep.png", "\x89PNG\r\n\x1A\nkept"));
  const QString file = Package("coded.fmt", Manifest("coded", &modules, &maps), maps, modules, "module", extra);

  const TPackageInstallResult result = InstallTemplatePackage(file);
  ASSERT_EQ(result.Status, TPackageInstallStatus::Installed);
  EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{kInstalled});
  const QStringList leftOut = {"Maps/asia/a.shtml",   "Maps/asia/b.htm",          "Maps/asia/files/help.HTML",
                               "Maps/asia/files/notes.txt", "Maps/asia/map.swf.js", "Maps/asia/olvanta-map.js",
                               "Maps/asia/olvanta-player.js", "Maps/asia/page.xhtml", "Maps/asia/sub/x.mjs",
                               "Modules/fancy/loader.swf", "Modules/fancy/module.swf.js"};
  // The order of LeftOut is not part of the check, so a sorted copy is compared; the expected list
  // above must therefore be kept sorted.
  QStringList got = result.LeftOut;
  got.sort();
  EXPECT_EQ(got, leftOut);
  // The line lists the first ten names in the result's own order, not the sorted one, and then the
  // full count. With eleven left out, one name is missing from the text but is still in LeftOut.
  EXPECT_EQ(result.StatusText, "Only pictures and map files are installed; left out: " +
                                   result.LeftOut.mid(0, 10).join(", ") + ", ... (11 in all)");
  // Looping over a QMap gives its values alone; toStdMap gives pairs, so a failure can name the
  // file as well.
  for (const QString& folder : {QString(MapsDir + "asia"), QString(ModulesDir + "fancy")})
    for (const auto& [relative, content] : zipfixture::Snapshot(folder).toStdMap())
      EXPECT_FALSE(content.contains("owned")) << folder.toStdString() << "/" << relative.toStdString();
  EXPECT_FALSE(QFileInfo::exists(MapsDir + "asia/files/notes.txt"));
  EXPECT_EQ(testenv::ReadBytes(MapsDir + "asia/keep.png"), "\x89PNG\r\n\x1A\nkept");
  EXPECT_FALSE(QFileInfo::exists(MapsDir + "asia/old.js"));
  EXPECT_FALSE(QFileInfo::exists(MapsDir + "asia/old.txt"));
  EXPECT_TRUE(QFileInfo(MapsDir + "asia/map.xml").isFile());
  EXPECT_EQ(testenv::ReadBytes(ModulesDir + "fancy/module.swf"), ModuleStyle("module"));

  // A package without code says nothing of it.
  const TItems other = {{QStringLiteral("oceania"), QStringLiteral("Oceania")}};
  const TItems none;
  const TPackageInstallResult clean =
      InstallTemplatePackage(Package("clean.fmt", Manifest("clean", nullptr, &other), other, none));
  EXPECT_EQ(clean.Status, TPackageInstallStatus::Installed);
  EXPECT_TRUE(clean.LeftOut.isEmpty());
  EXPECT_TRUE(clean.StatusText.isEmpty());
}

// Of a template's folder only its pictures (checked by their content), its
// map movie and its map.xml (both written anew, without what would run) are
// installed; of a module's folder its style sheets and pictures. Everything
// else is named.
TEST_F(PackageInstall, OnlyTheKindsAMapShowsAreInstalled) {
  const TItems maps = {{QStringLiteral("asia"), QStringLiteral("Asia")}};
  const TItems modules = {{QStringLiteral("fancy"), QStringLiteral("Fancy")}};
  std::vector<std::pair<QByteArray, QByteArray>> extra;
  QStringList pictures, leftOut;
  // Pictures are noted by bare name, to be compared with a listing of the files folder; the rest
  // are noted by their path in the package, as LeftOut gives them.
  for (const hostile::TUserFile& file : hostile::UserFiles("127.0.0.1:9", "/nowhere")) {
    extra.emplace_back("Maps/asia/files/" + file.name.toUtf8(), file.content);
    if (file.picture)
      pictures << file.name;
    else
      leftOut << "Maps/asia/files/" + file.name;
  }
  const QByteArray png = "\x89PNG\r\n\x1A\npicture";
  const struct {
    const char* name;
    QByteArray content;
    bool installed;
  } others[] = {
      {"Maps/asia/map.jpg", "\xFF\xD8\xFF\xE0thumbnail", true},
      {"Maps/asia/custom.jpg", "<html><script>alert(1)</script></html>", false},
      {"Maps/asia/.htaccess", "AddHandler cgi-script .jpg", false},
      {"Maps/asia/.git/config", "[core]", false},
      // Folders a server of Windows or Apache might act on, whatever they hold.
      {"Maps/asia/files/x.php/y.png", png, false},
      {"Maps/asia/files/a.var/b.png", png, false},
      {"Maps/asia/x.asp/map.jpg", "\xFF\xD8\xFF\xE0thumbnail", false},
      {"Modules/fancy/extra.swf", ".olv-zoom { border: 0 }\n", true},
      {"Modules/fancy/back.png", png, true},
      {"Modules/fancy/page.swf", "<html><script>alert(1)</script></html>", false},
      {"Modules/fancy/movie.swf", "{\"olvantaMovie\":\"loader\",\"player\":\"x.js\"}", false},
      {"Modules/fancy/style.css", ".olv-zoom { border: 0 }\n", false},
      {"Modules/fancy/x.php.swf", ".olv-zoom { border: 0 }\n", false},
  };
  for (const auto& o : others) {
    extra.emplace_back(o.name, o.content);
    if (!o.installed) leftOut << o.name;
  }
  // The package, its map movie and map.xml hostile.
  const QString hostile = packages_ + "hostile.fmt";
  {
    // The archive is written entry by entry because Package would put its own plain map.swf and
    // map.xml in. The local variable shares its name with the namespace, but a name before :: is
    // not looked up among variables, so hostile:: still finds the namespace.
    std::vector<zipfixture::TRawEntry> entries = {{"package.xml", Manifest("mixed", &modules, &maps)},
                                                  {"Maps/asia/map.swf", hostile::ScriptedMapMovie("IN")},
                                                  {"Maps/asia/map.xml", hostile::ScriptedMapXml("asia")},
                                                  {"Modules/fancy/module.swf", ModuleStyle("module")}};
    for (const auto& [name, content] : extra) entries.push_back({name, content});
    ASSERT_TRUE(zipfixture::WriteArchive(hostile, entries));
  }

  const TPackageInstallResult result = InstallTemplatePackage(hostile);
  ASSERT_EQ(result.Status, TPackageInstallStatus::Installed);
  QStringList got = result.LeftOut;
  got.sort();
  // Both sides are sorted, as the expected names were gathered table by table and not in the order
  // of the install.
  leftOut.sort();
  EXPECT_EQ(got, leftOut);
  pictures.sort();
  EXPECT_EQ(QDir(MapsDir + "asia/files").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
            pictures);
  EXPECT_EQ(QDir(MapsDir + "asia").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
            (QStringList{"files", "map.jpg", "map.swf", "map.xml"}));
  EXPECT_EQ(QDir(ModulesDir + "fancy").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
            (QStringList{"back.png", "extra.swf", "module.swf"}));
  // These two files are installed though their content is hostile, so the comparison is with the
  // form expected after rewriting, not with the bytes that were packed.
  EXPECT_EQ(testenv::ReadBytes(MapsDir + "asia/map.swf"), hostile::ScriptedMapMovieAsWritten("IN"));
  EXPECT_EQ(testenv::ReadBytes(MapsDir + "asia/map.xml"), hostile::ScriptedMapXmlAsWritten("asia"));
}

// A package whose entries unpack at a plausible ratio but to more than a
// package may take, or than the disk has free, is refused before anything
// is written, in a box that gives both sizes.
TEST_F(PackageInstall, APackageTooLargeOrForTheDiskIsRefusedWithBothSizes) {
  const TItems maps = {{QStringLiteral("asia"), QStringLiteral("Asia")}};
  // One chunk is repeated to reach the sizes below. As 3584 repeats are to give 3.5 GiB, a chunk
  // is 1 MiB.
  const QByteArray chunk = zipfixture::PlausibleChunk();
  const qint64 gib = qint64(1) << 30;
  TZipLimits room;
  // The free space is faked for whichever folder is asked about, so the result does not depend on
  // the disk the test runs on. The size is captured by value.
  room.freeSpace = [gib](const QString&) { return qint64(1.2 * double(gib)); };
  const struct {
    const char* label;
    qint64 mib;
    TZipLimits limits;
    QString says;
  } cases[] = {
      {"beyond 2 GiB", 3584, {}, "The template package unpacks to 3.5 GiB, more than the 2 GiB a package may take."},
      {"beyond the free space", 1536, room,
       "The template package unpacks to 1.5 GiB, but only 1.2 GiB is free on the disk of " +
           QDir::toNativeSeparators(QDir::cleanPath(InstallDir)) + "."},
  };
  const auto before = zipfixture::Snapshot(AppDir);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    FakeUi::Instance().Reset();
    const QString file = packages_ + "large.fmt";
    std::vector<zipfixture::TRepeatedEntry> entries{{"package.xml", Manifest("large", nullptr, &maps), 1},
                                                    {"Maps/asia/map.xml", MapXml("asia", "Asia"), 1}};
    // No entry repeats the chunk more than 1024 times. For 3584 this gives parts of 1024, 1024,
    // 1024 and 512; the last step takes left below zero, which ends the loop. For 1536 it gives
    // 1024 and 512.
    for (qint64 left = c.mib, n = 0; left > 0; left -= 1024, ++n)
      entries.push_back({"Maps/asia/part" + QByteArray::number(n) + ".bin", chunk, std::min<qint64>(left, 1024)});
    ASSERT_TRUE(zipfixture::WriteRepeatedArchive(file, entries));

    const TPackageInstallResult result = InstallTemplatePackage(file, {}, c.limits);
    EXPECT_EQ(result.Status, TPackageInstallStatus::NotValid);
    EXPECT_EQ(FakeUi::Instance().MessageTexts(),
              QStringList{"The template package file could not be read:\n" + c.says});
    // Unchanged folders show that the sizes were judged before unpacking, not noticed when the
    // space ran out.
    EXPECT_EQ(zipfixture::Snapshot(AppDir), before);
    EXPECT_TRUE(IsFolderEmpty(InstallDir));
    QFile::remove(file);
  }
}
