// The program folder of an installed program: which folder is written, where
// each global points, and how reads find the user's files before the shipped
// ones (settings file and catalogs, templates and modules, icons).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include "core/base/ProgramFolder.h"
#include "core/base/TemplatePaths.h"
#include "core/base/uGlobal.h"
#include "core/install/PackageInstall.h"
#include "core/templates/MapFilterCatalog.h"
#include "core/templates/TemplateList.h"
#include "support/FakeUi.h"
#include "support/InstalledLayout.h"
#include "support/PackageFixture.h"
#include "support/TestEnv.h"

namespace {

// The one argument fills both %1 places, so a template's title is the same as its id. The chooser
// test below relies on this: ordering by title and ordering by id give the same list there.
QString MapXml(const QString& id) {
  return QStringLiteral("<mapdata><info><id>%1</id><title>%1</title></info></mapdata>").arg(id);
}

// The layout object has to be built before anything is compared, because the globals are expected
// to point at its folders as soon as it exists. The user's program folder must by then be a real
// directory too, not just a name.
TEST(ProgramFolder, InstalledProgramWritesIntoThePerUserProgramFolder) {
  TInstalledLayout layout;
  const QString user = layout.DataHome + QStringLiteral("Olvanta/program/");
  EXPECT_EQ(InstalledAppDir, layout.ShippedDir);
  EXPECT_EQ(AppDir, user);
  EXPECT_EQ(UserProgramDir, user);
  EXPECT_TRUE(IsProgramFolderPerUser());
  EXPECT_TRUE(QFileInfo(user).isDir());
  // The rows hold the addresses of the globals and not copies, so each one is read at its
  // comparison in the loop. Every expected value ends in a slash except the settings file, since
  // callers append names directly, as in AppDir + file.
  const struct {
    const QString* global;
    QString value;
  } folders[] = {
      {&IniFileName, user + QStringLiteral("Olvanta.ini")},
      {&IconsDir, user + QStringLiteral("icons/")},
      {&MapsDir, user + QStringLiteral("Maps/")},
      {&ModulesDir, user + QStringLiteral("Modules/")},
      {&PublishDir, user + QStringLiteral("Publish/")},
      // Nothing writes these: they are read where they were installed.
      {&LanguagesDir, layout.ShippedDir + QStringLiteral("Languages/")},
      {&FilesDir, layout.ShippedDir + QStringLiteral("Files/")},
      {&DataFileDir, layout.ShippedDir + QStringLiteral("Files/datafile/")},
      {&SamplesDir, layout.ShippedDir + QStringLiteral("Files/samples/")},
      {&UserDataDir, layout.DataHome + QStringLiteral("Olvanta/")},
      {&WorkDir, layout.DataHome + QStringLiteral("Olvanta/work/")},
  };
  for (const auto& f : folders) EXPECT_EQ(*f.global, f.value);
  // The order in the list counts: the user's layer stands before the shipped one, which is also
  // the order of precedence for reads.
  EXPECT_EQ(ProgramFolderLayers(QStringLiteral("Maps/")),
            (QStringList{user + QStringLiteral("Maps/"), layout.ShippedDir + QStringLiteral("Maps/")}));
}

// Builds three layouts below one root to separate the two questions asked here: where the
// program's files lie, which follows from the program's path, and whether that folder may be
// written. Only folders are made; no program file exists at the paths given, so the answers cannot
// depend on one.
TEST(ProgramFolder, OnlyAnInstalledOrUnwritableFolderSendsTheWritesElsewhere) {
  const QString root = testenv::MakeDir(QStringLiteral("layouts")) + QLatin1Char('/');
  ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("usr/share/olvanta")));
  ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("opt/bin")));
  ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("build/olvanta")));
  // For usr/bin/Olvanta the folder usr/share/olvanta exists, so that is the shipped folder. For
  // opt/bin/Olvanta there is no opt/share/olvanta, so the program's own folder is the answer, just
  // as for the build folder.
  const struct {
    QString program;
    bool installed;
    QString shipped;
  } cases[] = {
      {root + QStringLiteral("usr/bin/Olvanta"), true, root + QStringLiteral("usr/share/olvanta/")},
      // A bin folder without the program's files beside it is no installation.
      {root + QStringLiteral("opt/bin/Olvanta"), false, root + QStringLiteral("opt/bin/")},
      {root + QStringLiteral("build/olvanta/Olvanta"), false, root + QStringLiteral("build/olvanta/")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsInstalledLayout(c.program), c.installed) << c.program.toStdString();
    EXPECT_EQ(InstalledProgramFolder(c.program), c.shipped) << c.program.toStdString();
  }

  // The same folder is asked about twice with a different second argument, so the two answers can
  // only differ because of that argument and not because of permissions.
  const QString writable = testenv::MakeDir(QStringLiteral("writable"));
  // Installed files are never written, whoever runs the program.
  EXPECT_FALSE(IsProgramFolderWritable(writable, true));
  EXPECT_TRUE(IsProgramFolderWritable(writable, false));
  // A folder that is not there yet counts as writable; here its parent exists and can be written.
  EXPECT_TRUE(IsProgramFolderWritable(root + QStringLiteral("missing"), false));
  // Read and search permission without write permission: the folder can be entered and listed, but
  // an ordinary user can create nothing in it.
  const QString locked = testenv::MakeDir(QStringLiteral("locked"));
  ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
  // Permission bits stop a user; the administrator writes anyway.
  EXPECT_EQ(IsProgramFolderWritable(locked, false), geteuid() == 0);
  // Gives the owner write permission back, so the folder is left as one whose entries can be
  // created and removed again.
  QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Here the user's folder and the shipped folder are the same one. The list of layers must then
// hold it once and not twice, or whoever walks the layers would visit the same files two times.
TEST(ProgramFolder, AWritableProgramFolderIsOneLayer) {
  const QString program = testenv::UseEmptyProgramFolder();
  EXPECT_EQ(AppDir, program);
  EXPECT_EQ(InstalledAppDir, program);
  EXPECT_FALSE(IsProgramFolderPerUser());
  EXPECT_EQ(ProgramFolderLayers(QStringLiteral("icons/")), QStringList{program + QStringLiteral("icons/")});
  EXPECT_EQ(ProgramFile(QStringLiteral("recentmap.xml")), program + QStringLiteral("recentmap.xml"));
  // Seeding reports success although there is no such file: with nothing to copy there is nothing
  // to fail. The next two checks make sure that it left neither an empty file nor a per-user
  // folder behind.
  EXPECT_TRUE(SeedProgramFile(QStringLiteral("recentmap.xml")));
  EXPECT_FALSE(QFileInfo::exists(program + QStringLiteral("recentmap.xml")));
  EXPECT_FALSE(QFileInfo::exists(UserProgramDir));
}

// Each row uses a name of its own, because the files written for one row stay on disk while the
// later rows run. A name used twice would find the earlier row's file and give the wrong layer.
TEST(ProgramFolder, ReadsFindTheUsersFileBeforeTheShippedOne) {
  TInstalledLayout layout;
  const struct {
    const char* name;
    bool user;
    bool shipped;
    bool fromUser;
  } cases[] = {
      {"both.xml", true, true, true},
      {"user.xml", true, false, true},
      {"shipped.xml", false, true, false},
      // Missing everywhere: the shipped path, whose read then fails.
      {"none.xml", false, false, false},
      {"Maps/", true, true, true},
  };
  for (const auto& c : cases) {
    // A folder is asked for by a name ending in a slash. For "Maps/" the file written is "Maps/x",
    // which brings the folder into being, while the lookup below still uses "Maps/".
    const QString name = QString::fromLatin1(c.name);
    // A folder is there when a file is in it.
    const QString file = name.endsWith(QLatin1Char('/')) ? name + QStringLiteral("x") : name;
    if (c.user) {
      ASSERT_TRUE(testenv::WriteBytes(AppDir + file, "user"));
    }
    if (c.shipped) {
      ASSERT_TRUE(testenv::WriteBytes(InstalledAppDir + file, "shipped"));
    }
    // Both lookups must agree: for "shipped.xml" ProgramFolderFor gives InstalledAppDir, and
    // ProgramFile gives that folder followed by the name.
    const QString folder = c.fromUser ? AppDir : InstalledAppDir;
    EXPECT_EQ(ProgramFolderFor(name), folder) << c.name;
    EXPECT_EQ(ProgramFile(name), folder + name) << c.name;
  }
}

// Follows one file through its life: shipped read-only, copied for the user, changed by the user,
// then seeded again. The return value tells that the program can go on, not that a copy was made,
// so the calls that copy nothing return true as well.
TEST(ProgramFolder, SeedingCopiesTheShippedFileOnceAndWritably) {
  TInstalledLayout layout;
  const QString shipped = InstalledAppDir + QStringLiteral("recentmap.xml");
  ASSERT_TRUE(testenv::WriteBytes(shipped, "<recent><maps/></recent>"));
  // Read-only for everyone, like an installed file. QFile::copy passes the source's permissions
  // on, so a plain copy would be one the user could not save to; the WriteOwner check below guards
  // against that.
  ASSERT_TRUE(QFile::setPermissions(shipped, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

  ASSERT_TRUE(SeedProgramFile(QStringLiteral("recentmap.xml")));
  const QString copy = AppDir + QStringLiteral("recentmap.xml");
  EXPECT_EQ(testenv::ReadBytes(copy), QByteArray("<recent><maps/></recent>"));
  EXPECT_TRUE(QFileInfo(copy).permissions() & QFile::WriteOwner);
  // From here on reads go to the copy, since a file in the user's layer wins over the shipped one.
  EXPECT_EQ(ProgramFile(QStringLiteral("recentmap.xml")), copy);

  // The user's own version is never replaced by the shipped one again.
  ASSERT_TRUE(testenv::WriteBytes(copy, "mine"));
  ASSERT_TRUE(SeedProgramFile(QStringLiteral("recentmap.xml")));
  EXPECT_EQ(testenv::ReadBytes(copy), QByteArray("mine"));
  // Nothing shipped: nothing to copy, and no file is made.
  EXPECT_TRUE(SeedProgramFile(QStringLiteral("htmlsettings.xml")));
  EXPECT_FALSE(QFileInfo::exists(AppDir + QStringLiteral("htmlsettings.xml")));
  // Seeding reads the shipped file and must leave its bytes as they were.
  EXPECT_EQ(testenv::ReadBytes(shipped), QByteArray("<recent><maps/></recent>"));
}

// Three ids cover the cases: alpha is only shipped, gamma is only the user's, and both exists in
// the two layers, where the user's must win. MapsDir and ModulesDir are the user's folders here,
// so the shipped files are written through InstalledAppDir.
TEST(ProgramFolder, UserTemplatesAndModulesJoinTheShippedOnesAndReplaceThemById) {
  TInstalledLayout layout;
  const QString shippedMaps = InstalledAppDir + QStringLiteral("Maps/");
  for (const char* id : {"alpha", "both"})
    ASSERT_TRUE(testenv::WriteBytes(shippedMaps + id + QStringLiteral("/map.xml"), MapXml(id).toUtf8()));
  for (const char* id : {"both", "gamma"})
    ASSERT_TRUE(testenv::WriteBytes(MapsDir + id + QStringLiteral("/map.xml"), MapXml(id).toUtf8()));
  ASSERT_TRUE(testenv::WriteBytes(InstalledAppDir + QStringLiteral("Modules/standard.swf"), "shipped"));
  ASSERT_TRUE(testenv::WriteBytes(InstalledAppDir + QStringLiteral("Modules/world.swf"), "shipped"));
  ASSERT_TRUE(testenv::WriteBytes(ModulesDir + QStringLiteral("world.swf"), "user"));

  // The names of the two layers are merged: two shipped and two of the user's give three, as
  // "both" is listed once.
  EXPECT_EQ(ProgramSubfolderNames(QStringLiteral("Maps/")),
            (QStringList{QStringLiteral("alpha"), QStringLiteral("both"), QStringLiteral("gamma")}));
  EXPECT_EQ(TemplateFolder(QStringLiteral("alpha")), shippedMaps + QStringLiteral("alpha/"));
  EXPECT_EQ(TemplateFolder(QStringLiteral("both")), MapsDir + QStringLiteral("both/"));
  EXPECT_EQ(TemplateFolder(QStringLiteral("gamma")), MapsDir + QStringLiteral("gamma/"));
  // An id becomes part of a path, and ".." would lead out of Maps/ to the program folder, so it
  // yields an empty string and no folder.
  EXPECT_EQ(TemplateFolder(QStringLiteral("..")), QString());
  // The reference is spelled with a small "modules/" while the folder on disk is "Modules/". On a
  // file system that tells letter case apart, the prefix has to be translated and cannot just be
  // appended to the program folder.
  EXPECT_EQ(ModuleSourceFile(QStringLiteral("modules/standard.swf")),
            InstalledAppDir + QStringLiteral("Modules/standard.swf"));
  EXPECT_EQ(ModuleSourceFile(QStringLiteral("modules/world.swf")), ModulesDir + QStringLiteral("world.swf"));

  // The chooser's "All Maps" offers each id once, by name.
  TTemplateList list;
  EXPECT_EQ(list.OfferedIds(0, TTemplateView::Thumbs),
            (QStringList{QStringLiteral("alpha"), QStringLiteral("both"), QStringLiteral("gamma")}));
  const std::vector<TTemplateInfo> offered = list.Offered(0, TTemplateView::Thumbs);
  // Stops the test when the count is wrong, because reading offered[1] in a shorter vector would
  // be undefined. Index 1 is "both" in the order alpha, both, gamma.
  ASSERT_EQ(offered.size(), 3u);
  EXPECT_EQ(offered[1].Folder, MapsDir + QStringLiteral("both/"));
}

// The pin exists in both layers with different bytes, so the content of the copy shows which layer
// was written last. The dot and the user's own icon exist in one layer each and must both arrive.
TEST(ProgramFolder, TheIconLibraryLaysTheUsersIconsOverTheShippedOnes) {
  TInstalledLayout layout;
  ASSERT_TRUE(testenv::WriteBytes(InstalledAppDir + QStringLiteral("icons/standard/dot.png"), "shipped dot"));
  ASSERT_TRUE(testenv::WriteBytes(InstalledAppDir + QStringLiteral("icons/standard/pin.png"), "shipped pin"));
  ASSERT_TRUE(testenv::WriteBytes(IconsDir + QStringLiteral("standard/pin.png"), "user pin"));
  ASSERT_TRUE(testenv::WriteBytes(IconsDir + QStringLiteral("userdefined/mine.png"), "user icon"));
  // Only the project folder is made here; the icons folder below it is left for the copy to
  // create.
  const QString target = testenv::MakeDir(QStringLiteral("project")) + QStringLiteral("/icons");

  EXPECT_TRUE(CopyProgramFolderTree(QStringLiteral("icons"), target));
  EXPECT_EQ(testenv::ReadBytes(target + QStringLiteral("/standard/dot.png")), QByteArray("shipped dot"));
  EXPECT_EQ(testenv::ReadBytes(target + QStringLiteral("/standard/pin.png")), QByteArray("user pin"));
  EXPECT_EQ(testenv::ReadBytes(target + QStringLiteral("/userdefined/mine.png")), QByteArray("user icon"));
}

// Runs a whole installation over a shipped catalog that already has one template. The order
// matters: the shipped files and the package must be in place before the install, and the catalog
// is read back only after it.
TEST(ProgramFolder, APackageInstallsForTheUserAndKeepsTheInstalledCatalogsEntries) {
  TInstalledLayout layout;
  CreateMainWindowFolders();
  ASSERT_TRUE(testenv::WriteBytes(InstalledAppDir + QStringLiteral("installed.xml"),
                                  "<installed><modules/><maps><item id=\"europe\"><title>Europe</title></item>"
                                  "</maps></installed>"));
  ASSERT_TRUE(testenv::WriteBytes(InstalledAppDir + QStringLiteral("Maps/europe/map.xml"), MapXml("europe").toUtf8()));
  const QString package = testenv::MakeDir(QStringLiteral("package")) + QStringLiteral("/asia.fmt");
  const packagefixture::TItems maps = {{QStringLiteral("asia"), QStringLiteral("Asia")}};
  const packagefixture::TItems modules = {{QStringLiteral("asiamod"), QStringLiteral("Asia module")}};
  ASSERT_TRUE(packagefixture::WritePackage(package, packagefixture::Manifest("asia", &modules, &maps), maps, modules));
  // Kept from before the install, to show afterwards that the shipped catalog has the same bytes.
  const QByteArray shippedCatalog = testenv::ReadBytes(InstalledAppDir + QStringLiteral("installed.xml"));
  FakeUi::Instance().Reset();

  // Everything new has to land below the user's home: the template in MapsDir, the module in
  // ModulesDir, and the changed catalog beside them, while the shipped folder gains nothing.
  EXPECT_EQ(InstallTemplatePackage(package).Status, TPackageInstallStatus::Installed);
  EXPECT_TRUE(QFileInfo(MapsDir + QStringLiteral("asia/map.xml")).isFile());
  EXPECT_TRUE(QFileInfo(ModulesDir + QStringLiteral("asiamod/module.swf")).isFile());
  EXPECT_TRUE(MapsDir.startsWith(layout.Home));
  EXPECT_FALSE(QFileInfo::exists(InstalledAppDir + QStringLiteral("Maps/asia")));
  EXPECT_EQ(testenv::ReadBytes(InstalledAppDir + QStringLiteral("installed.xml")), shippedCatalog);

  // The chooser's installed category lists the shipped and the new template.
  TMapFilterSetting filters;
  // The setting is filled by hand with one empty installed category, which gives the loader a
  // place for the ids it reads.
  filters.Loaded = true;
  filters.Filters.push_back(TMapFilter{kInstalledCategory, QStringLiteral("Installed Templates"), {}});
  // The shipped catalog is unchanged, so asia can only come from a catalog in the user's folder.
  // That europe is listed too, and first, shows that the shipped entries were carried over and the
  // new one added after them.
  LoadInstalledMaps(ProgramFolderFor(QStringLiteral("installed.xml")), filters);
  EXPECT_EQ(filters.Filters[0].Templates, (QStringList{QStringLiteral("europe"), QStringLiteral("asia")}));
  // Only the catalog entry of europe was carried over; its files are still found in the shipped
  // folder.
  EXPECT_EQ(TemplateFolder(QStringLiteral("europe")), InstalledAppDir + QStringLiteral("Maps/europe/"));
}

}  // namespace
