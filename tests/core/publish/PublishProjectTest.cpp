// Publishing the open project into a folder, without any window: page names,
// the files of the published folder, icons, the document copy, failures.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <optional>

#include "core/base/FolderOps.h"
#include "core/base/uGlobal.h"
#include "core/base/uLibrary.h"
#include "core/document/MainState.h"
#include "core/document/ModuleConfig.h"
#include "core/document/THtmlData.h"
#include "core/localization/Trans.h"
#include "core/page/AllowedFiles.h"
#include "core/page/FlashVars.h"
#include "core/page/PageLayout.h"
#include "core/page/PageWriter.h"
#include "core/page/PlayerFiles.h"
#include "core/page/PublishedCopy.h"
#include "core/page/ScriptTwin.h"
#include "core/project/NewProject.h"
#include "core/publish/PublishProject.h"
#include "core/xml/XmlDocument.h"
#include "platform/base/FaultPoint.h"
#include "platform/base/SaveFile.h"
#include "support/AsOrdinaryUser.h"
#include "support/FakeUi.h"
#include "support/FileFaults.h"
#include "support/FileSizeLimit.h"
#include "support/HostileProject.h"
#include "support/ProgramPlayer.h"
#include "support/PublishedFolder.h"
#include "support/TestEnv.h"
#include "support/ZipFixture.h"

namespace {

// The first bytes of a PNG picture: what publishing takes a picture by.
const QByteArray kPng = "\x89PNG\r\n\x1A\n";

using publishfixture::IsScriptOrPage;

using publishfixture::FilesBelow;

using testplayer::ProgramPlayer;

// Copies the files below `from` to the same names below `to`.
void CopyFilesBelow(const QString& from, const QString& to) {
  for (const QString& file : FilesBelow(from)) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(to + "/" + file).absolutePath()));
    ASSERT_TRUE(QFile::copy(from + "/" + file, to + "/" + file));
  }
}

// Every entry below `folder`, links not followed, one a line: its path, its
// inode (a file replaced by another of the same bytes has another), its
// kind and mode, its owner, and a file's bytes (their digest) or a link's
// target. Two snapshots are equal when nothing below the folder changed.
QStringList Snapshot(const QString& folder) {
  QStringList entries;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) {
      entries << path.mid(folder.size()) + " gone";
      continue;
    }
    QString entry =
        path.mid(folder.size()) + QStringLiteral(" %1 %2 %3").arg(st.st_ino).arg(st.st_mode, 0, 8).arg(st.st_uid);
    if (S_ISREG(st.st_mode))
      entry += " " + QCryptographicHash::hash(testenv::ReadBytes(path), QCryptographicHash::Sha256).toHex();
    else if (S_ISLNK(st.st_mode))
      entry += " -> " + QFileInfo(path).symLinkTarget();
    entries << entry;
  }
  entries.sort();
  return entries;
}

// Append-only and immutable flags (FS_IOC_SETFLAGS, as chattr sets them) set
// by a test, cleared when it ends however it ends: a file or folder left
// with one could not be removed with the test's folders. Setting them takes
// root.
class TFileFlags {
 public:
  TFileFlags() = default;
  TFileFlags(const TFileFlags&) = delete;
  TFileFlags& operator=(const TFileFlags&) = delete;
  ~TFileFlags() {
    for (const QString& path : std::as_const(set_)) Set(path, 0);
  }
  // Sets `flags` (FS_APPEND_FL, FS_IMMUTABLE_FL) on the file or folder `path`.
  bool Add(const QString& path, int flags) {
    set_ << path;
    return Set(path, flags);
  }

 private:
  static bool Set(const QString& path, int flags) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    int current = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &current) == 0;
    current = (current & ~(FS_APPEND_FL | FS_IMMUTABLE_FL)) | flags;
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &current) == 0;
    ::close(fd);
    return ok;
  }
  QStringList set_;
};

class PublishProjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    FakeUi::Instance().Reset();
    TNewProjectData data;
    ASSERT_TRUE(NewProjectFromTemplate(state, data, MapsDir + QStringLiteral("usa/map.xml")));
    dest = testenv::MakeDir(QStringLiteral("site"));
    request.Folder = dest;
  }

  // Changes the work copy of the project document.
  void EditProject(const std::function<void(pugi::xml_node root)>& edit) {
    TXmlDocument doc;
    ASSERT_TRUE(doc.Load(state.ProjectXmlPath));
    edit(doc.Root());
    ASSERT_TRUE(doc.Save(state.ProjectXmlPath));
  }

  // Sets the page title of the work copy: what the page and its document
  // copy both tell, so that a publish's files are told from an earlier one's.
  void SetTitle(const char* title) {
    TXmlDocument doc;
    ASSERT_TRUE(doc.Load(state.ProjectXmlPath));
    THtmlData html;
    ReadHtmlData(doc, html);
    html.Title = QString::fromUtf8(title);
    ASSERT_TRUE(WriteHtmlData(doc, html, false));
    ASSERT_TRUE(doc.Save(state.ProjectXmlPath));
  }

  // Adds placemarks with these icon paths (an empty one: no icon entry).
  void AddPlacemarks(const QStringList& icons) {
    EditProject([&](pugi::xml_node root) {
      for (const QString& icon : icons) {
        pugi::xml_node point = root.append_child("point");
        point.append_attribute("id") = "9";
        if (icon.isEmpty()) continue;
        pugi::xml_node type = point.append_child("data");
        type.append_attribute("id") = "pointtype";
        type.append_attribute("value") = icon.toUtf8().constData();
      }
    });
  }

  void AddConfigs() {
    EditProject([](pugi::xml_node root) {
      pugi::xml_node module = root.child("module");
      pugi::xml_node test = module.append_child("config");
      test.append_attribute("id") = "testmode";
      test.append_attribute("value") = "on";
      pugi::xml_node zoom = module.append_child("config");
      zoom.append_attribute("id") = "startupzoom";
      zoom.append_attribute("preview") = "off";
    });
  }

  QString ConfigAttr(const QString& file, const char* id, const char* attr) {
    TXmlDocument doc;
    EXPECT_TRUE(doc.Load(file));
    const pugi::xml_node config = FindConfig(doc.Root().child("module"), id);
    return config ? XmlAttr(config, attr) : QStringLiteral("(none)");
  }

  TMainState state;
  TPublishRequest request;
  QString dest;
};

TEST_F(PublishProjectTest, WritesThePageBesideTheOlvantaFolder) {
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "files/photo.png", kPng + "p"));
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "files/notes.txt", "n"));
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "files/.hidden", "h"));
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "files/sub/inner.png", kPng + "i"));
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "modules/extra.SWF", ".olv-x { color: red }"));
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "modules/readme.txt", "r"));
  AddPlacemarks({"icons/standard/dot_red.swf", "icons/standard/pin_blue.png", "icons/standard/dot_red.swf", ""});
  AddConfigs();
  const QByteArray workCopy = testenv::ReadBytes(state.ProjectXmlPath);

  const TPublishResult result = PublishProject(state, request);
  ASSERT_TRUE(result.Published);
  EXPECT_EQ(result.PageName, "project1");
  EXPECT_EQ(result.PageFile, "project1.htm");
  EXPECT_EQ(result.Failed, QStringList());
  QStringList expected = {"project1.htm",
                          "olvanta/map.swf",
                          "olvanta/modules/extra.SWF",
                          "olvanta/modules/standard.swf",
                          "olvanta/files/photo.png",
                          "olvanta/icons/standard/dot_red.swf",
                          "olvanta/icons/standard/pin_blue.png",
                          "olvanta/project1.xml",
                          // What the player reads for the map's size, and the
                          // twins of every file it reads.
                          "olvanta/map.xml",
                          "olvanta/project1.xml.js",
                          "olvanta/map.xml.js",
                          "olvanta/map.swf.js",
                          "olvanta/modules/standard.swf.js"};
  for (const QString& player : MapPlayerFiles()) expected << "olvanta/" + player;
  // The template's own files are published too: its background picture.
  expected << "olvanta/files/usa.png";
  // The files of no kind a map shows are named, and so is the folder whose
  // picture is not published.
  QStringList leftOut = result.LeftOut;
  leftOut.sort();
  EXPECT_EQ(leftOut, (QStringList{"files/.hidden", "files/notes.txt", "files/sub/", "modules/readme.txt"}));
  // Each file is named in the order of the copies: the user's pictures
  // after the modules and before the icons, the document's copy after them,
  // and last the page that names it.
  const QStringList order = {"olvanta/modules/standard.swf", "olvanta/files/photo.png", "olvanta/files/usa.png",
                             "olvanta/icons/standard/dot_red.swf", "olvanta/project1.xml", "project1.htm"};
  for (qsizetype k = 1; k < order.size(); ++k)
    EXPECT_LT(result.Written.indexOf(order[k - 1]), result.Written.indexOf(order[k])) << order[k].toStdString();
  EXPECT_EQ(result.Written.last(), "project1.htm");
  QStringList written = result.Written;
  written.sort();
  expected.sort();
  EXPECT_EQ(written, expected);
  EXPECT_EQ(FilesBelow(dest), expected);
  for (const QString& player : MapPlayerFiles())
    EXPECT_EQ(testenv::ReadBytes(dest + "/olvanta/" + player), testenv::ReadBytes(WorkProjectDir + player)) << player.toStdString();

  // The page finds the document copy by its own name, relative to "olvanta/".
  const QString page = QString::fromUtf8(testenv::ReadBytes(dest + "/project1.htm"));
  EXPECT_TRUE(page.contains("datasource=project1.xml"));
  EXPECT_TRUE(page.contains("olvanta/loader.swf"));
  // The twins hold the published files as they end: the document copy with its edits.
  for (const QString file : {"project1.xml", "map.xml", "map.swf", "modules/standard.swf"})
    EXPECT_EQ(testenv::ReadBytes(dest + "/olvanta/" + file + ".js"),
              ScriptTwinText(file, testenv::ReadBytes(dest + "/olvanta/" + file)))
        << file.toStdString();
  // Only the copy leaves test mode and uses the startup zoom.
  EXPECT_EQ(ConfigAttr(dest + "/olvanta/project1.xml", "testmode", "value"), "off");
  EXPECT_EQ(ConfigAttr(dest + "/olvanta/project1.xml", "startupzoom", "preview"), "on");
  // The copy is the work document as the program writes it, switches and all.
  TXmlDocument work;
  ASSERT_TRUE(work.Load(state.ProjectXmlPath));
  SetTestMode(work, true);
  SetStartupZoomPreview(work, false);
  EXPECT_EQ(testenv::ReadBytes(dest + "/olvanta/project1.xml"), work.ToText());
  EXPECT_EQ(testenv::ReadBytes(state.ProjectXmlPath), workCopy);
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
  EXPECT_TRUE(result.Complete());
}

TEST_F(PublishProjectTest, AProjectsOwnPlayerIsNeverPublished) {
  // A work folder that holds a player of its own, of an earlier version
  // (its parts one by one, no base file) or any other: the program's player
  // is published, and none of the project's own.
  zipfixture::PutOlderPlayer(WorkProjectDir);
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "olvanta-notes.js", "its own script"));

  const TPublishResult result = PublishProject(state, request);
  ASSERT_TRUE(result.Published);
  EXPECT_EQ(result.Failed, QStringList());
  for (const QString& name : MapPlayerFiles()) {
    EXPECT_EQ(testenv::ReadBytes(dest + "/olvanta/" + name),
              ProgramPlayer(name))
        << name.toStdString();
    EXPECT_TRUE(result.Written.contains("olvanta/" + name)) << name.toStdString();
  }
  for (const QString& part : MapPlayerBaseParts() + QStringList{"olvanta-notes.js"})
    EXPECT_FALSE(QFileInfo::exists(dest + "/olvanta/" + part)) << part.toStdString();
}

// A project from someone else may hold scripts and pages anywhere, some of
// them under the names of the twins the published page's player asks for (of
// files the document names, of files that are not there, with "?" in their
// names). None is published: the only scripts of the published folder are
// the program's player and the twins that publishing writes.
TEST_F(PublishProjectTest, APublishedFolderHoldsNoCodeOfTheProjects) {
  const QByteArray owned = "document.title='owned';\n";
  for (const char* name : {"files/evil.swf.js", "files/gone.swf.js", "files/x?y.swf.js", "files/page.htm",
                           "files/other.MJS", "modules/standard.swf.js", "modules/other.swf.js", "icons/evil.js",
                           "custom.swf.js", "olvanta-base.js"})
    ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + name, owned)) << name;
  for (const char* name : {"files/notes.txt", "modules/other.swf", "custom.swf"})
    ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + name, "<svg/>")) << name;
  // Pictures named like movies, which the document names as modules.
  for (const char* name : {"files/evil.swf", "files/x?y.swf"})
    ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + name, kPng + "picture")) << name;
  EditProject([](pugi::xml_node root) {
    root.attribute("src").set_value("custom.swf");
    root.child("module").attribute("src").set_value("files/evil.swf");
    root.append_child("module").append_attribute("src") = "files/gone.swf";
    root.append_child("module").append_attribute("src") = "files/x?y.swf";
  });
  state.MapFileName = "custom.swf";
  AddPlacemarks({"icons/evil.js", "icons/standard/dot_red.swf"});

  const TPublishResult result = PublishProject(state, request);
  ASSERT_TRUE(result.Published);
  EXPECT_EQ(result.Failed, QStringList());
  QStringList leftOut = result.LeftOut;
  leftOut.sort();
  EXPECT_EQ(leftOut, (QStringList{"files/evil.swf.js", "files/gone.swf.js", "files/notes.txt", "files/other.MJS",
                                  "files/page.htm", "files/x?y.swf.js", "icons/evil.js", "modules/other.swf",
                                  "modules/other.swf.js", "modules/standard.swf.js"}));
  const QString base = dest + "/olvanta/";
  for (const QString& file : FilesBelow(dest)) {
    EXPECT_FALSE(testenv::ReadBytes(dest + "/" + file).contains("owned")) << file.toStdString();
    if (!IsScriptOrPage(file) || file == result.PageFile) continue;
    const QString name = file.mid(QStringLiteral("olvanta/").size());
    if (MapPlayerFiles().contains(name)) {
      EXPECT_EQ(testenv::ReadBytes(base + name),
                ProgramPlayer(name));
      continue;
    }
    // Any other script is the twin of its file.
    const QString twinOf = name.chopped(3);
    EXPECT_TRUE(name.endsWith(".js") && QFileInfo(base + twinOf).isFile()) << file.toStdString();
    EXPECT_EQ(testenv::ReadBytes(base + name), ScriptTwinText(twinOf, testenv::ReadBytes(base + twinOf)))
        << file.toStdString();
  }
  for (const char* twin : {"files/evil.swf.js", "files/x?y.swf.js", "custom.swf.js"})
    EXPECT_TRUE(QFileInfo::exists(base + twin)) << twin;
  EXPECT_FALSE(QFileInfo::exists(base + "files/gone.swf.js"));
}

// Of the project's files only the kinds a map shows are published, each
// checked at its place by its content: pictures among the user's files and
// the icons, the modules' style sheets, the map movie and map.xml written
// anew. Everything else is left out and named, and the page announces only
// what is published.
TEST_F(PublishProjectTest, OnlyTheKindsAMapShowsArePublished) {
  QStringList pictures = {"usa.png"};  // the template's background picture
  QStringList leftOut;
  for (const hostile::TUserFile& file : hostile::UserFiles("127.0.0.1:9", "/nowhere")) {
    ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "files/" + file.name, file.content)) << file.name.toStdString();
    if (file.picture)
      pictures << file.name;
    else
      leftOut << "files/" + file.name;
  }
  const struct {
    const char* name;
    QByteArray content;
    bool published;
  } others[] = {
      {"modules/fancy.swf", ".olv-title { color: #FFFFFF }\n", true},
      {"modules/page.swf", "<html><script>alert(1)</script></html>", false},
      {"modules/picture.swf", kPng + "p", false},
      {"modules/style.css", ".olv-title { color: #FFFFFF }\n", false},
      {"modules/.hidden.swf", ".olv-title { }", false},
      {"icons/userdefined/ok.png", kPng + "ok", true},
      {"icons/userdefined/Dot.SWF", kPng + "dot", true},
      {"icons/userdefined/fake.png", "<svg onload='alert(1)'/>", false},
      {"icons/userdefined/gif.svg", "GIF89a<svg onload='alert(1)'/>", false},
      {"icons/userdefined/shell.php.png", kPng + "<?php echo 1; ?>", false},
  };
  QStringList icons;
  for (const auto& o : others) {
    ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + o.name, o.content)) << o.name;
    if (QByteArray(o.name).startsWith("icons/")) icons << o.name;
    if (!o.published) leftOut << o.name;
  }
  AddPlacemarks(icons);
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "map.swf", hostile::ScriptedMapMovie("US-TX")));
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "map.xml", hostile::ScriptedMapXml("usa")));

  const TPublishResult result = PublishProject(state, request);
  ASSERT_TRUE(result.Published);
  EXPECT_EQ(result.Failed, QStringList());
  pictures.sort();
  EXPECT_EQ(FilesBelow(dest + "/olvanta/files"), pictures);
  QStringList named = result.LeftOut;
  named.sort();
  leftOut.sort();
  EXPECT_EQ(named, leftOut);
  const QString base = dest + "/olvanta/";
  EXPECT_EQ(FilesBelow(base + "modules"), (QStringList{"fancy.swf", "standard.swf", "standard.swf.js"}));
  EXPECT_EQ(FilesBelow(base + "icons/userdefined"), (QStringList{"Dot.SWF", "ok.png"}));
  // The map movie and map.xml as the program writes them, nothing of the rest.
  EXPECT_EQ(testenv::ReadBytes(base + "map.swf"), hostile::ScriptedMapMovieAsWritten("US-TX"));
  EXPECT_EQ(testenv::ReadBytes(base + "map.xml"), hostile::ScriptedMapXmlAsWritten("usa"));
  EXPECT_EQ(testenv::ReadBytes(base + "map.swf.js"), ScriptTwinText("map.swf", testenv::ReadBytes(base + "map.swf")));
  // The page announces only files the published folder holds.
  const QString page = QString::fromUtf8(testenv::ReadBytes(dest + "/project1.htm"));
  static const QRegularExpression link(QStringLiteral("<link rel=\"preload\" href=\"([^\"]*)\""));
  int announced = 0;
  for (auto m = link.globalMatch(page); m.hasNext(); ++announced) {
    const QString href = m.next().captured(1);
    EXPECT_TRUE(QFileInfo(dest + "/" + href).isFile()) << href.toStdString();
  }
  EXPECT_GT(announced, 5);
  EXPECT_TRUE(page.contains("olvanta/icons/userdefined/ok.png"));
}

// A map file of no kind the map shows, under the map's name, is left out and
// named; its twin goes, and the page does not announce it.
// The user's pictures are copied while the icons are: pictures that are
// placemark icons as well are copied with the pictures alone, each named
// once, and end whole, with no temporary file left beside them.
TEST_F(PublishProjectTest, PicturesThatAreAlsoIconsArePublishedWhole) {
  QStringList icons;
  for (int k = 0; k < 300; ++k) {
    const QString name = QStringLiteral("files/p%1.png").arg(k);
    ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + name, kPng + QByteArray(20000 + k, char('a' + k % 26))));
    icons << name;
  }
  AddPlacemarks(icons);
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "into an empty folder" : "again, over the first");
    const TPublishResult result = PublishProject(state, request);
    ASSERT_TRUE(result.Published);
    EXPECT_EQ(result.Failed, QStringList());
    EXPECT_EQ(result.LeftOut, QStringList());
    for (const QString& icon : icons) {
      EXPECT_EQ(result.Written.count("olvanta/" + icon), 1) << icon.toStdString();
      EXPECT_EQ(testenv::ReadBytes(dest + "/olvanta/" + icon), testenv::ReadBytes(WorkProjectDir + icon))
          << icon.toStdString();
    }
    EXPECT_EQ(QDir(dest + "/olvanta/files").entryList(QDir::Files | QDir::Hidden).size(), 301)
        << "the pictures and the template's, nothing else";
  }
}

TEST_F(PublishProjectTest, AMapFileOfNoKindAMapShowsIsLeftOut) {
  const struct {
    const char* name;  // the map file
    QByteArray content;
  } cases[] = {
      {"map.swf", "<html><body><script>alert(1)</script></body></html>"},
      {"map.swf", kPng + "a picture is no movie"},
      {"custom.jpg", "<script>alert(1)</script>"},
      {"map.xml", "<html xmlns=\"http://www.w3.org/1999/xhtml\"><script>alert(1)</script></html>"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = QString::fromUtf8(c.name);
    const QString site = testenv::MakeDir("map-site");
    request.Folder = site;
    if (name == "custom.jpg") {
      state.MapFileName = name;
      EditProject([](pugi::xml_node root) { root.attribute("src").set_value("custom.jpg"); });
    }
    ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + name, c.content));
    const TPublishResult result = PublishProject(state, request);
    ASSERT_TRUE(result.Published);
    EXPECT_EQ(result.Failed, QStringList());
    EXPECT_TRUE(result.LeftOut.contains(name));
    EXPECT_FALSE(QFileInfo::exists(site + "/olvanta/" + name));
    EXPECT_FALSE(QFileInfo::exists(site + "/olvanta/" + name + ".js"));
    const QByteArray href = "href=\"olvanta/" + QByteArray(c.name) + "\"";
    EXPECT_FALSE(testenv::ReadBytes(site + "/project1.htm").contains(href));
  }
}

// A map picture or movie that is left out leaves the published page without
// a map: the publish is not complete (so no upload is offered), though every
// file was written, and the window's line says what to do, for a movie with
// why its copy could not be made. An older project's map picture that is
// really a WebP is one.
TEST_F(PublishProjectTest, AMapLeftOutMakesThePublishIncompleteAndSaysWhatToDo) {
  const QByteArray webp = QByteArray("RIFF\x24\x00\x00\x00WEBPVP8 \x18\x00\x00\x00", 20) + QByteArray(24, '\x10');
  const struct {
    const char* name;
    QByteArray content;
    const char* line;  // its start; a movie's reason follows
  } cases[] = {
      {"custom.png", webp,
       "custom.png, the map's picture, was left out: it is no GIF, JPEG or PNG picture under a name that is "
       "published, so the published page shows no map. Load the picture again under Custom Map Options (a picture "
       "of another kind is converted as it is taken in), then publish again."},
      {"custom.jpg", "<html><script>alert(1)</script></html>", "custom.jpg, the map's picture, was left out: "},
      {"map.swf", "<html><body><script>alert(1)</script></body></html>", "map.swf, the map movie, was left out ("},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = QString::fromUtf8(c.name);
    request.Folder = testenv::MakeDir("map-site");
    state.MapFileName = name;
    EditProject([&](pugi::xml_node root) { root.attribute("src").set_value(c.name); });
    ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + name, c.content));
    const TPublishResult result = PublishProject(state, request);
    ASSERT_TRUE(result.Published);
    EXPECT_EQ(result.Failed, QStringList());
    EXPECT_EQ(result.MapLeftOut, name);
    EXPECT_FALSE(result.Complete());
    const QStringList lines = NotPublishedLines(result).filter(name + ", the map");
    ASSERT_EQ(lines.size(), 1) << NotPublishedLines(result).join('\n').toStdString();
    EXPECT_TRUE(lines.first().startsWith(QString::fromUtf8(c.line))) << lines.first().toStdString();
    if (name.endsWith(".swf")) {
      const QString why = CheckMapFile(TMapFileKind::MapMovie, WorkProjectDir + name).Why;
      ASSERT_FALSE(why.isEmpty());
      EXPECT_EQ(result.MapLeftOutWhy, why);
      EXPECT_EQ(lines.first(), "map.swf, the map movie, was left out (" + why +
                                   "), so the published page shows no map. Update the map with File > Update Map in "
                                   "Project, or choose another map, then publish again.");
    }
  }
}

// A picture left out for its name alone is named with that reason and what
// to do; a file of a server's name that is no picture is of no kind the map
// shows.
TEST_F(PublishProjectTest, APictureLeftOutForItsNameSaysSo) {
  const QByteArray png = testenv::ReadBytes(IconsDir + "standard/pin_red.png");
  const QByteArray jpeg = testenv::ReadBytes(MapsDir + "usa/map.jpg");
  ASSERT_TRUE(png.startsWith("\x89PNG") && jpeg.startsWith("\xFF\xD8"));
  const struct {
    const char* name;
    QByteArray content;
    TLeftOutReason why;
  } cases[] = {
      {"shell.php.png", png + "<?php echo 1; ?>", TLeftOutReason::Name},
      {"my.holiday.jpg", jpeg, TLeftOutReason::Name},
      {"a.var.gif", "GIF89a: x", TLeftOutReason::Name},
      {"page.php.png", "<?php echo 1; ?>", TLeftOutReason::NotShown},
  };
  for (const auto& c : cases) ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "files/" + c.name, c.content));
  const TPublishResult result = PublishProject(state, request);
  ASSERT_TRUE(result.Published);
  EXPECT_TRUE(result.Complete());
  const QStringList lines = NotPublishedLines(result);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString file = "files/" + QString::fromUtf8(c.name);
    const qsizetype left = result.LeftOut.indexOf(file);
    ASSERT_GE(left, 0);
    EXPECT_EQ(result.LeftOutWhy.value(left), c.why);
    EXPECT_EQ(lines.contains(file + " was left out for its name: a web server may act on a part of it or of its "
                                    "folder's name (as on \".php\" in \"shell.php.png\"). Add the picture again, "
                                    "which stores it under a name that is published, or rename it."),
              c.why == TLeftOutReason::Name);
  }
  EXPECT_EQ(FilesBelow(dest + "/olvanta/files"), QStringList{"usa.png"});
}

TEST_F(PublishProjectTest, PageNames) {
  struct Case {
    const char* projectFile;
    QStringList existing;
    const char* name;
  };
  const Case cases[] = {
      {"", {}, "project1"},
      {"", {"project1.htm", "project2.htm"}, "project3"},
      {"", {"project2.htm"}, "project1"},
      {"  ", {"project1.htm"}, "project2"},
      {"", {"project1.xml", "Project1.htm"}, "project1"},
      {"/home/u/maps/My Map.vuv", {"My Map.htm"}, "My Map"},
      {"/home/u/maps/trip.2024.vuv", {}, "trip.2024"},
      // Named as a file of the map folder may be: a part a server acts on becomes "_".
      {"/home/u/maps/Europe.var.vuv", {}, "Europe_var"},
      {"/home/u/maps/X.php.vuv", {}, "X_php"},
      {"/home/u/maps/a.b;c:d.vuv", {}, "a_b_c_d"},
      {"/home/u/maps/.hidden.vuv", {}, "_hidden"},
      {"/home/u/maps/Europe 2024.vuv", {}, "Europe 2024"},
      {"/home/u/maps/St. Louis.vuv", {}, "St. Louis"},
      {"/home/u/maps/map.v2.vuv", {}, "map.v2"},
      {"/home/u/maps/.vuv", {"project1.htm"}, "project2"},
      // Its document copy would take map.xml, in any letter case: "_" is added.
      {"/home/u/maps/map.vuv", {}, "map_"},
      {"/home/u/maps/Map.vuv", {}, "Map_"},
      {"/home/u/maps/MAP.vuv", {"MAP_.htm"}, "MAP_"},
      {"/home/u/maps/map_.vuv", {}, "map_"},
      {"/home/u/maps/maps.vuv", {}, "maps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = testenv::MakeDir("names");
    for (const QString& file : c.existing) ASSERT_TRUE(testenv::WriteBytes(folder + "/" + file, "x"));
    EXPECT_EQ(PublishPageName(QString::fromUtf8(c.projectFile), folder), c.name);
  }
}

TEST_F(PublishProjectTest, NeverSavedProjectTakesTheNextFreePageName) {
  ASSERT_TRUE(testenv::WriteBytes(dest + "/project1.htm", "mine"));
  ASSERT_TRUE(testenv::WriteBytes(dest + "/project2.htm", "mine too"));
  ASSERT_TRUE(testenv::WriteBytes(dest + "/olvanta/other.txt", "stays"));
  const TPublishResult result = PublishProject(state, request);
  ASSERT_TRUE(result.Published);
  EXPECT_EQ(result.PageName, "project3");
  EXPECT_TRUE(QFileInfo::exists(dest + "/olvanta/project3.xml"));
  EXPECT_TRUE(testenv::ReadBytes(dest + "/project3.htm").contains("datasource=project3.xml"));
  // Nothing that was there goes.
  EXPECT_EQ(testenv::ReadBytes(dest + "/project1.htm"), "mine");
  EXPECT_EQ(testenv::ReadBytes(dest + "/olvanta/other.txt"), "stays");
}

TEST_F(PublishProjectTest, SavedProjectNamesPageAndDocumentAndRepublishReplaces) {
  state.ProjectFileName = testenv::MakeDir("projects") + "/My Map.vuv";
  ASSERT_TRUE(PublishProject(state, request).Published);
  EXPECT_TRUE(QFileInfo::exists(dest + "/My Map.htm"));
  EXPECT_TRUE(QFileInfo::exists(dest + "/olvanta/My Map.xml"));
  EXPECT_TRUE(testenv::ReadBytes(dest + "/My Map.htm").contains("datasource=My Map.xml"));

  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "files/late.png", kPng + "new"));
  const TPublishResult again = PublishProject(state, request);
  ASSERT_TRUE(again.Published);
  EXPECT_EQ(again.PageName, "My Map");
  EXPECT_EQ(testenv::ReadBytes(dest + "/olvanta/files/late.png"), kPng + "new");
}

// A project file whose name has a part a web server acts on publishes its
// page, the document copy and its twin under the safe name, which the page
// names, and nothing under the project's own; the window says so apart
// from what is not in the folder. An ordinary name is kept and nothing is
// said.
TEST_F(PublishProjectTest, APageNameAServerActsOnIsPublishedUnderASafeName) {
  const struct {
    const char* projectFile;
    const char* page;
    const char* renamed;  // the window's line; empty: none
  } cases[] = {
      {"Europe.var.vuv", "Europe_var",
       "The page was published as Europe_var.htm, not Europe.var.htm: a web server may act on a part of the "
       "project's name (\".var\"), so each \".\" in it was written with \"_\". Link to the page under its published "
       "name."},
      {"X.php.vuv", "X_php", "The page was published as X_php.htm, not X.php.htm"},
      {"St. Louis.vuv", "St. Louis", ""},
      // A document copy of the name of the map's own file.
      {"map.vuv", "map_",
       "The page was published as map_.htm, not map.htm: the document copy beside it would take the name of "
       "olvanta/map.xml, a file of the map that the program publishes, so \"_\" was added to its name. Link to the "
       "page under its published name."},
      {"Map.vuv", "Map_", "The page was published as Map_.htm, not Map.htm: the document copy beside it would take "
                          "the name of olvanta/map.xml"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.projectFile);
    const QString site = testenv::MakeDir("named-site");
    request.Folder = site;
    state.ProjectFileName = testenv::MakeDir("projects") + "/" + c.projectFile;
    const TPublishResult result = PublishProject(state, request);
    ASSERT_TRUE(result.Published);
    EXPECT_EQ(result.Failed, QStringList());
    EXPECT_EQ(result.PageName, c.page);
    const QString page = QString::fromUtf8(c.page);
    // The page and the documents beside the player.
    QStringList named;
    for (const QString& file : FilesBelow(site))
      if (!file.contains('/') || (file.count('/') == 1 && (file.endsWith(".xml") || file.endsWith(".xml.js"))))
        named << file;
    QStringList expected = {page + ".htm", "olvanta/" + page + ".xml", "olvanta/" + page + ".xml.js",
                            "olvanta/map.xml", "olvanta/map.xml.js"};
    expected.sort();
    EXPECT_EQ(named, expected);
    EXPECT_TRUE(testenv::ReadBytes(site + "/" + page + ".htm").contains(QByteArray("datasource=" + page.toUtf8() + ".xml")));
    // The map's own file is the map's, as the program writes it.
    EXPECT_EQ(testenv::ReadBytes(site + "/olvanta/map.xml"), MapXmlCopy(testenv::ReadBytes(WorkProjectDir + "map.xml")));
    // The page is in the folder, under another name: a note of its own,
    // nothing listed as not in the folder.
    EXPECT_EQ(NotPublishedLines(result), QStringList());
    const QString note = PageNameNote(result);
    if (*c.renamed) {
      EXPECT_EQ(result.ProjectPageName, QFileInfo(c.projectFile).completeBaseName());
      EXPECT_TRUE(note.startsWith(QString::fromUtf8(c.renamed))) << note.toStdString();
    } else {
      EXPECT_EQ(result.ProjectPageName, QString());
      EXPECT_EQ(note, QString());
    }
  }
}

// The FlashVars of the page `page` (its text), as the browser hands them to
// the player: the map box's attribute with its character references read.
QString PageFlashVarsOf(const QString& page) {
  static const QRegularExpression attribute(QStringLiteral("data-flashvars=\"([^\"]*)\""));
  QString vars = attribute.match(page).captured(1);
  vars.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&#39;", "'");
  return vars.replace("&amp;", "&");
}

// Whatever the project is called, the player reads the page's document copy
// under the name it is written as: the name the page hands it in its
// FlashVars, read by the player's rules, is the copy's. A character the
// player reads as something else ("%" begins an escape, a blank at the start
// is dropped, no name with "\" is read) is written as "_" and the window's
// note names the rule; every other name is kept and nothing is said.
TEST_F(PublishProjectTest, ThePlayerReadsThePagesDocumentUnderItsOwnName) {
  const QString escape = "the map player takes \"%\" for the start of an escape";
  const QString blanks = "the map player drops blanks at the start of a name";
  const QString backslash = "the map player reads no name with \"\\\"";
  const QString server = "a web server may act on a part of the project's name";
  const struct {
    const char* project;
    const char* page;
    QString why;  // what the note says after the names; empty: no note
  } cases[] = {
      {"Growth 50%", "Growth 50_", escape},
      {"a%zz", "a_zz", escape},
      {"%E9t%E9", "_E9t_E9", escape},
      {"50%25", "50_25", escape},
      {"  Trip", "__Trip", blanks},
      {"a\\b", "a_b", backslash},
      {"Europe.var.50%", "Europe_var_50_", server},
      {" map", "_map", blanks},
      {"m%61p", "m_61p", escape},
      {"%4dAP", "_4dAP", escape},
      {"My Map", "My Map", ""},
      {"map ", "map ", ""},
      {"\u00e9t\u00e9", "\u00e9t\u00e9", ""},
      {"a&b", "a&b", ""},
      {"a#b", "a#b", ""},
      {"a?b", "a?b", ""},
      {"a=b+c", "a=b+c", ""},
      {"\U0001F600 & friends", "\U0001F600 & friends", ""},
      {"\uff2d\uff41\uff50", "\uff2d\uff41\uff50", ""},
      {"\u041a\u0430\u0440\u0442\u0430", "\u041a\u0430\u0440\u0442\u0430", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.project);
    const QString project = QString::fromUtf8(c.project);
    const QString page = QString::fromUtf8(c.page);
    request.Folder = testenv::MakeDir("named-site");
    state.ProjectFileName = testenv::MakeDir("projects") + "/" + project + ".vuv";
    const TPublishResult result = PublishProject(state, request);
    ASSERT_TRUE(result.Published);
    EXPECT_EQ(result.Failed, QStringList());
    EXPECT_EQ(result.PageName, page);
    const QString text = QString::fromUtf8(testenv::ReadBytes(request.Folder + "/" + page + ".htm"));
    const QString handed = FlashVar(ParseFlashVars(PageFlashVarsOf(text)), "datasource");
    EXPECT_EQ(PlayerFileName(handed), page + ".xml") << handed.toStdString();
    EXPECT_TRUE(QFileInfo(request.Folder + "/olvanta/" + page + ".xml").isFile());
    EXPECT_TRUE(QFileInfo(request.Folder + "/olvanta/" + page + ".xml.js").isFile());
    const QString note = PageNameNote(result);
    if (c.why.isEmpty()) {
      EXPECT_EQ(note, QString());
    } else {
      EXPECT_TRUE(note.startsWith("The page was published as " + page + ".htm, not " + project + ".htm: " + c.why))
          << note.toStdString();
    }
  }
}

// Placemark icons are checked by their whole path: an icon in a folder
// whose name a server acts on (or a hidden one), or one that names another
// file of the project that way, is left out and named with the reason, and
// the page does not announce it; a folder of an ordinary name is published.
TEST_F(PublishProjectTest, IconPathsAreCheckedWhole) {
  const QByteArray png = testenv::ReadBytes(IconsDir + "standard/pin_red.png");
  const struct {
    const char* icon;
    bool published;
    TLeftOutReason why;
  } cases[] = {
      {"icons/userdefined/x.php/pin.png", false, TLeftOutReason::Name},
      {"icons/userdefined/a.var/pin.png", false, TLeftOutReason::Name},
      {"icons/svc.svc/pin.png", false, TLeftOutReason::Name},
      {"files/x.php/y.png", false, TLeftOutReason::Name},
      {"icons/.hidden/pin.png", false, TLeftOutReason::Hidden},
      {"icons/userdefined/run.php.png", false, TLeftOutReason::Name},
      {"icons/userdefined/map.v2/pin.png", true, TLeftOutReason::Name},
  };
  QStringList icons;
  for (const auto& c : cases) {
    ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + c.icon, png)) << c.icon;
    icons << c.icon;
  }
  EditProject([](pugi::xml_node root) {
    while (root.child("point")) root.remove_child(root.child("point"));
  });
  AddPlacemarks(icons);
  const TPublishResult result = PublishProject(state, request);
  ASSERT_TRUE(result.Published);
  EXPECT_EQ(result.Failed, QStringList());
  const QString page = QString::fromUtf8(testenv::ReadBytes(dest + "/project1.htm"));
  const QStringList lines = NotPublishedLines(result);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.icon);
    const qsizetype left = result.LeftOut.indexOf(c.icon);
    EXPECT_EQ(QFileInfo::exists(dest + "/olvanta/" + c.icon), c.published);
    EXPECT_EQ(page.contains(c.icon), c.published) << "announced";
    if (c.published) {
      EXPECT_LT(left, 0);
      continue;
    }
    ASSERT_GE(left, 0);
    EXPECT_EQ(result.LeftOutWhy.value(left), c.why);
    EXPECT_EQ(lines.filter(QString::fromUtf8(c.icon) + " was left out").size(), 1);
  }
  EXPECT_TRUE(lines.contains("icons/userdefined/x.php/pin.png was left out for its name: a web server may act on a "
                             "part of it or of its folder's name (as on \".php\" in \"shell.php.png\"). Add the "
                             "picture again, which stores it under a name that is published, or rename it."));
  EXPECT_EQ(FilesBelow(dest + "/olvanta/icons"), QStringList{"userdefined/map.v2/pin.png"});
  EXPECT_EQ(FilesBelow(dest + "/olvanta/files"), QStringList{"usa.png"});
}

TEST_F(PublishProjectTest, DocumentWithoutTheSwitchesGainsNone) {
  ASSERT_TRUE(PublishProject(state, request).Published);
  EXPECT_EQ(ConfigAttr(dest + "/olvanta/project1.xml", "testmode", "value"), "(none)");
  EXPECT_EQ(ConfigAttr(dest + "/olvanta/project1.xml", "startupzoom", "preview"), "(none)");
}

// Earlier versions wrote the document's tree beside the copy (NAME.xml.json),
// which their player read in the document's place: publishing again removes
// it, a link there too, and announces and writes nothing of the kind. A
// folder of that name is not the program's and stays.
TEST_F(PublishProjectTest, RepublishRemovesTheTreeEarlierVersionsWrote) {
  state.ProjectFileName = testenv::MakeDir("projects") + "/world.vuv";
  const QString tree = dest + "/olvanta/world.xml.json";
  ASSERT_TRUE(testenv::WriteBytes(tree, R"({"tree":2,"root":["zariroviz"]})"));
  const TPublishResult result = PublishProject(state, request);
  ASSERT_TRUE(result.Published);
  EXPECT_FALSE(QFileInfo::exists(tree));
  EXPECT_EQ(result.Failed, QStringList());
  EXPECT_EQ(result.Written.filter(".json"), QStringList());
  const QString page = QString::fromUtf8(testenv::ReadBytes(dest + "/world.htm"));
  EXPECT_TRUE(page.contains(R"(href="olvanta/world.xml" as="fetch")"));
  EXPECT_FALSE(page.contains(".json"));

  const QString outside = testenv::MakeDir("outside");
  ASSERT_TRUE(testenv::WriteBytes(outside + "/kept.json", "{}"));
  ASSERT_TRUE(QFile::link(outside + "/kept.json", tree));
  ASSERT_TRUE(PublishProject(state, request).Published);
  EXPECT_FALSE(QFileInfo(tree).isSymLink());
  EXPECT_EQ(testenv::ReadBytes(outside + "/kept.json"), "{}");

  ASSERT_TRUE(QDir().mkpath(tree + "/inside"));
  const TPublishResult beside = PublishProject(state, request);
  ASSERT_TRUE(beside.Published);
  EXPECT_EQ(beside.Failed, QStringList());
  EXPECT_TRUE(QFileInfo(tree + "/inside").isDir());
}

TEST_F(PublishProjectTest, IconsAreConfinedToTheProjectAndCopiedOnce) {
  const QString outside = testenv::MakeDir("outside");
  ASSERT_TRUE(testenv::WriteBytes(outside + "/secret.png", kPng + "secret"));
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "icons/userdefined/mine.png", kPng + "mine"));
  ASSERT_TRUE(QFile::link(outside, WorkProjectDir + "icons/linked"));
  // Without the template's own placemarks.
  EditProject([](pugi::xml_node root) {
    while (root.child("point")) root.remove_child(root.child("point"));
  });
  AddPlacemarks({"icons/userdefined/mine.png", "icons/userdefined/mine.png", "../../../outside/secret.png",
                 outside + "/secret.png", "icons/linked/secret.png", "http://example.com/a.png",
                 "icons/standard/missing.png", "icons/gone/missing.png", "icons\\standard\\dot_red.swf"});
  // Nothing is written at a missing icon's name: what stands there stays.
  ASSERT_TRUE(QDir().mkpath(dest + "/olvanta/icons/standard/missing.png"));
  const TPublishResult result = PublishProject(state, request);
  ASSERT_TRUE(result.Published);
  EXPECT_EQ(result.Written.filter("olvanta/icons/"), QStringList{"olvanta/icons/userdefined/mine.png"});
  EXPECT_EQ(FilesBelow(dest + "/olvanta/icons"), QStringList{"userdefined/mine.png"});
  // An icon the project lacks is left out and named; foreign paths are no copies at all.
  EXPECT_EQ(result.Failed, QStringList());
  EXPECT_TRUE(QFileInfo(dest + "/olvanta/icons/standard/missing.png").isDir());
  EXPECT_EQ(NotPublishedLines(result), (QStringList{"icons/standard/missing.png was left out: the project has no such file",
                                                    "icons/gone/missing.png was left out: the project has no such file"}));
}

// The published page tells the browser in its head which files the player
// will ask for first: only files the published folder holds.
TEST_F(PublishProjectTest, ThePageAnnouncesThePublishedFilesThePlayerAsksForFirst) {
  const QString outside = testenv::MakeDir("outside");
  ASSERT_TRUE(testenv::WriteBytes(outside + "/secret.png", kPng + "secret"));
  ASSERT_TRUE(QFile::link(outside, WorkProjectDir + "icons/linked"));
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "files/sea.jpg", "\xFF\xD8\xFF\xE0jpg"));
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "icons/userdefined/run.js", "alert(1)"));
  // Named as a picture, but none: not published, so not announced.
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "icons/userdefined/fake.png", "<svg onload='alert(1)'/>"));
  EditProject([](pugi::xml_node root) {
    while (root.child("point")) root.remove_child(root.child("point"));
    WriteValueConfig(root.child("module"), "bgimage", "files/sea.jpg");
  });
  AddPlacemarks({"icons/standard/pin_blue.png", "icons/linked/secret.png", "icons/standard/missing.png",
                 "icons/userdefined/run.js", "icons/userdefined/fake.png", "icons/standard/pin_blue.png"});
  ASSERT_TRUE(PublishProject(state, request).Published);
  const QString page = QString::fromUtf8(testenv::ReadBytes(dest + "/project1.htm"));
  const qsizetype head = page.indexOf("</head>");
  QStringList announced;
  static const QRegularExpression link(QStringLiteral("<link rel=\"preload\" href=\"([^\"]*)\" as=\"(\\w+)\""));
  for (auto m = link.globalMatch(page); m.hasNext();) {
    const QRegularExpressionMatch one = m.next();
    EXPECT_LT(one.capturedStart(), head);
    announced << one.captured(2) + " " + one.captured(1);
    EXPECT_TRUE(QFileInfo(dest + "/" + one.captured(1)).isFile()) << qPrintable(one.captured(1));
  }
  EXPECT_EQ(announced, QStringList({"script olvanta/olvanta-player.js", "script olvanta/olvanta-base.js",
                                    "script olvanta/olvanta-placemark.js", "fetch olvanta/project1.xml",
                                    "fetch olvanta/map.swf", "fetch olvanta/modules/standard.swf",
                                    "image olvanta/icons/standard/pin_blue.png", "image olvanta/files/sea.jpg"}));
  EXPECT_FALSE(page.contains("%_OLVANTA_HINTS_%"));

  // The preview page of the work folder announces nothing.
  TPageContent preview;
  ASSERT_TRUE(WritePageFile(LayoutTemplatePath(state.LayoutName), WorkDir + "preview.htm", "project1.vuv", preview));
  const QString previewPage = QString::fromUtf8(testenv::ReadBytes(WorkDir + "preview.htm"));
  EXPECT_FALSE(previewPage.contains("<link"));
  EXPECT_FALSE(previewPage.contains("%_OLVANTA_HINTS_%"));
  EXPECT_TRUE(previewPage.contains("<title>"));
}

TEST(PlacemarkIconPaths, DistinctValuesInDocumentOrder) {
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText(
      "<zariroviz><point id='1'><data id='pointtype' value='icons/b.png'/></point>"
      "<point id='2'><data id='label' value='x'/></point>"
      "<point id='3'><data id='pointtype' value=''/></point>"
      "<point id='4'><data id='pointtype' value='icons/a.png'/></point>"
      "<point id='5'><data id='pointtype' value='icons/b.png'/></point>"
      "<point id='6'><data id='label' value='x'/><data id='pointtype' value='icons/c.png'/>"
      "<data id='pointtype' value='icons/d.png'/></point>"
      "<line id='1'><data id='pointtype' value='icons/line.png'/></line></zariroviz>"));
  // A placemark's icon is its first entry of that id, wherever it stands.
  EXPECT_EQ(PlacemarkIconPaths(doc), (QStringList{"icons/b.png", "icons/a.png", "icons/c.png"}));
  TXmlDocument other;
  ASSERT_TRUE(other.LoadText("<map><point><data id='pointtype' value='icons/c.png'/></point></map>"));
  EXPECT_EQ(PlacemarkIconPaths(other), QStringList());
}

// A folder handed to the user may hold a link at "olvanta", or at a folder
// below it, that leads elsewhere (tar and unzip keep links): the publish is
// refused before anything is written, with a message that says what to do,
// and nothing where the link leads changes: not a private file the document
// names, not a file named like the program's temporary files, not a file
// named as a part of the player. The chosen folder may itself be a link: the
// user chose it.
TEST_F(PublishProjectTest, ALinkAtTheMapFolderOrBelowItRefusesThePublish) {
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "files/photo.png", kPng + "n"));
  AddPlacemarks({"icons/standard/pin_red.png"});
  EditProject([](pugi::xml_node root) { root.append_child("module").append_attribute("src") = "id_rsa"; });
  for (const QString link : {"olvanta", "olvanta/files", "olvanta/modules", "olvanta/icons", "olvanta/icons/standard"}) {
    for (const bool relative : {false, true}) {
      SCOPED_TRACE(link.toStdString() + (relative ? ", relative" : ""));
      const QString site = testenv::MakeDir("linked-site");
      const QString victim = testenv::MakeDir("victim");
      ASSERT_TRUE(testenv::WriteBytes(victim + "/id_rsa", "private key"));
      ASSERT_TRUE(QFile::setPermissions(victim + "/id_rsa", QFile::ReadOwner | QFile::WriteOwner));
      ASSERT_TRUE(testenv::WriteBytes(victim + "/.notes.olvanta-tmp-Ab12Cd", "looks like ours"));
      ASSERT_TRUE(testenv::WriteBytes(victim + "/sub/.x.png.olvanta-tmp-Ab12Cd", "looks like ours"));
      ASSERT_TRUE(testenv::WriteBytes(victim + "/olvanta-base.js", "theirs"));
      ASSERT_TRUE(testenv::WriteBytes(victim + "/pin_red.png", "theirs"));
      ASSERT_TRUE(QDir().mkpath(QFileInfo(site + "/" + link).absolutePath()));
      const QString target = relative ? QDir(QFileInfo(site + "/" + link).absolutePath()).relativeFilePath(victim) : victim;
      ASSERT_TRUE(QFile::link(target, site + "/" + link));
      QStringList victimBefore, siteBefore;
      ListFolderTree(victim, victimBefore, true);
      ListFolderTree(site, siteBefore, true);
      QHash<QString, QByteArray> bytes;
      for (const QString& file : FilesBelow(victim)) bytes.insert(file, testenv::ReadBytes(victim + "/" + file));
      request.Folder = site;
      FakeUi::Instance().Reset();

      const TPublishResult result = PublishProject(state, request);
      EXPECT_FALSE(result.Published);
      EXPECT_TRUE(result.Written.isEmpty());
      EXPECT_EQ(FakeUi::Instance().MessageTexts(),
                QStringList{"The map was not published: " + site + "/" + link +
                            " is a symbolic link. Publishing writes only into folders of the folder you chose, never "
                            "where a link leads. Nothing in the published folder was changed. Remove the link or put "
                            "a folder in its place, or choose another folder, then publish again."});
      QStringList victimAfter, siteAfter;
      ListFolderTree(victim, victimAfter, true);
      ListFolderTree(site, siteAfter, true);
      EXPECT_EQ(victimAfter, victimBefore);
      EXPECT_EQ(siteAfter, siteBefore);
      for (auto it = bytes.cbegin(); it != bytes.cend(); ++it)
        EXPECT_TRUE(testenv::ReadBytes(victim + "/" + it.key()) == it.value()) << it.key().toStdString();
      EXPECT_EQ(QFile::permissions(victim + "/id_rsa") & 0x0077, QFileDevice::Permissions());
    }
  }

  // A chosen folder that is a link is published into.
  const QString real = testenv::MakeDir("real-site");
  const QString chosen = testenv::MakeDir("chosen") + "/site";
  ASSERT_TRUE(QFile::link(real, chosen));
  request.Folder = chosen;
  FakeUi::Instance().Reset();
  const TPublishResult result = PublishProject(state, request);
  ASSERT_TRUE(result.Published);
  EXPECT_TRUE(QFileInfo(real + "/project1.htm").isFile());
  EXPECT_TRUE(QFileInfo(real + "/olvanta/files/photo.png").isFile());
  EXPECT_TRUE(QFileInfo(real + "/olvanta/icons/standard/pin_red.png").isFile());
}

// A stranger who may write the published folder changes a name between the
// publish's checks and its writes: right after the checks, or as the twin
// of a copy is about to be made. A link to a private folder is put at
// "olvanta" (published into before, or not yet) or at "olvanta/modules",
// the folder checked renamed away; a link to a private file at map.xml once
// it is copied, or at its twin's name. Nothing is written, made or removed
// in the private folder (no temporary file either), no private byte lands
// in a published file, the writes land in the folders the publish checked
// (and moved with them), and the result names as written only files that
// stand there, each twin holding its file's bytes.
TEST_F(PublishProjectTest, ANameChangedAfterTheChecksLeadsNoWriteElsewhere) {
  state.ProjectFileName = "/p/project1.vuv";
  const QByteArray secret = "private 7f3a91, not for the web";
  const QString hidden = testenv::MakeDir("private");
  for (const char* name :
       {"secret.txt", "standard.swf", "map.xml", "map.xml.js", "project1.xml.json", ".notes.olvanta-tmp-Ab12Cd"})
    ASSERT_TRUE(testenv::WriteBytes(hidden + "/" + name, secret + " " + name)) << name;
  ASSERT_EQ(::chmod(QFile::encodeName(hidden + "/secret.txt").constData(), 0600), 0);
  ASSERT_EQ(::chmod(QFile::encodeName(hidden).constData(), 0700), 0);
  // The folder `name` renamed away, a link to the private folder in its place.
  const auto folderSwapped = [&hidden](const char* name) {
    return [&hidden, name](const QString& site) {
      const QString folder = site + "/" + name;
      return QFile::rename(folder, folder + ".moved") && QFile::link(hidden, folder);
    };
  };
  // The file `name` replaced by a link to the private file.
  const auto fileSwapped = [&hidden](const char* name) {
    return [&hidden, name](const QString& site) {
      return QFile::remove(site + "/" + name) && QFile::link(hidden + "/secret.txt", site + "/" + name);
    };
  };
  const struct {
    const char* what;
    TFaultPoint point;
    QByteArray at;  // the copy a twin is about to be made of; empty: the point reached first
    bool earlier;   // published into before
    std::function<bool(const QString& site)> change;
    QString moved;          // the folder that was renamed away, below the site; empty: none
    QStringList written;    // among what the result names as written
    QStringList failed;     // what it names as not written
    QString failedWhy = QString();  // why the first of those was not
    QString replaced = QString();   // a file written that the stranger replaced after
  } cases[] = {
      {"a link at olvanta, published into before", TFaultPoint::PublishChecked, "", true, folderSwapped("olvanta"),
       "olvanta", {"project1.htm", "olvanta/project1.xml", "olvanta/map.xml.js", "olvanta/modules/standard.swf"}, {}},
      {"a link at olvanta, not there before", TFaultPoint::PublishChecked, "", false,
       [&hidden](const QString& site) { return QFile::link(hidden, site + "/olvanta"); }, "", {},
       {"olvanta/project1.xml", "olvanta/project1.xml.js", "project1.htm"}, qt_error_string(ENOTDIR)},
      {"a link at olvanta/modules", TFaultPoint::PublishChecked, "", true, folderSwapped("olvanta/modules"),
       "olvanta/modules", {"olvanta/modules/standard.swf", "olvanta/modules/standard.swf.js"}, {}},
      {"a link at olvanta/modules as its module's twin is made", TFaultPoint::TwinAboutToBeMade,
       "modules/standard.swf", false, folderSwapped("olvanta/modules"), "olvanta/modules",
       {"olvanta/modules/standard.swf", "olvanta/modules/standard.swf.js"}, {}},
      {"a link at map.xml as its twin is made", TFaultPoint::TwinAboutToBeMade, "map.xml", true,
       fileSwapped("olvanta/map.xml"), "", {"olvanta/map.xml"}, {"olvanta/map.xml.js"},
       FormatText(LocalText(TMsg::PublishCopyReplaced), {"olvanta/map.xml"}), "olvanta/map.xml"},
      {"a link at map.xml's twin as the twin is made", TFaultPoint::TwinAboutToBeMade, "map.xml", true,
       fileSwapped("olvanta/map.xml.js"), "", {"olvanta/map.xml.js"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString site = testenv::MakeDir("raced-site");
    request.Folder = site;
    if (c.earlier) {
      ASSERT_TRUE(PublishProject(state, request).Published);
    }
    const QStringList hiddenBefore = Snapshot(hidden);
    bool acted = false, changed = false;
    SetFaultHandler([&](TFaultPoint point, const QByteArray& path) {
      if (acted || point != c.point || (!c.at.isEmpty() && path != c.at)) return;
      acted = true;
      changed = c.change(site);
    });
    const TPublishResult result = PublishProject(state, request);
    SetFaultHandler({});
    ASSERT_TRUE(acted && changed) << "the name was not changed";
    ASSERT_TRUE(result.Published);

    EXPECT_EQ(Snapshot(hidden), hiddenBefore) << "the private folder changed";
    for (const QString& file : FilesBelow(site))
      EXPECT_FALSE(testenv::ReadBytes(site + "/" + file).contains("7f3a91")) << file.toStdString();
    // Where each file the result names stands now: in the folder renamed
    // away when it was written into that one.
    const auto where = [&](const QString& name) {
      const QString from = c.moved + "/";
      const QString now = !c.moved.isEmpty() && name.startsWith(from) ? QString(c.moved + ".moved/" + name.mid(from.size())) : name;
      return QString(site + "/" + now);
    };
    for (const QString& name : c.written) EXPECT_TRUE(result.Written.contains(name)) << name.toStdString();
    for (const QString& name : result.Written) {
      if (name == c.replaced) continue;
      struct stat st {};
      if (::lstat(QFile::encodeName(where(name)).constData(), &st) != 0 || !S_ISREG(st.st_mode)) {
        ADD_FAILURE() << name.toStdString() << " is written, but is no file there";
        continue;
      }
      const QString twinOf = name.mid(QStringLiteral("olvanta/").size()).chopped(3);
      if (name.endsWith(".js") && !MapPlayerFiles().contains(twinOf + ".js")) {
        EXPECT_EQ(testenv::ReadBytes(where(name)), ScriptTwinText(twinOf, testenv::ReadBytes(where("olvanta/" + twinOf))))
            << name.toStdString();
      }
    }
    if (c.failed.isEmpty()) {
      EXPECT_EQ(result.Failed, QStringList());
    } else {
      for (const QString& name : c.failed) EXPECT_TRUE(result.Failed.contains(name)) << name.toStdString();
      EXPECT_EQ(result.FailedWhy.value(result.Failed.indexOf(c.failed.first())), c.failedWhy);
      // A twin that could not be made leaves no older one behind.
      for (const QString& name : c.failed) {
        struct stat st {};
        if (name.endsWith(".js")) {
          EXPECT_NE(::lstat(QFile::encodeName(where(name)).constData(), &st), 0) << name.toStdString();
        }
      }
    }
  }
}

// The publishing window's preview writes the twins again through the
// folder it opens once and its map folder opened from it without following
// a link: a link put at "olvanta" since the publish leads no twin into the
// folder it names, and none of that folder's files is read.
TEST_F(PublishProjectTest, ThePreviewWritesNoTwinWhereALinkAtTheMapFolderLeads) {
  const TPublishResult result = PublishProject(state, request);
  ASSERT_TRUE(result.Published);
  const QString hidden = testenv::MakeDir("private");
  ASSERT_TRUE(testenv::WriteBytes(hidden + "/" + result.PageName + ".xml", "<zariroviz src=\"secret.swf\"/>"));
  ASSERT_TRUE(testenv::WriteBytes(hidden + "/map.xml", "<map>private</map>"));
  ASSERT_TRUE(testenv::WriteBytes(hidden + "/secret.swf", ".olv-x { content: 'private' }"));
  ASSERT_TRUE(QFile::rename(dest + "/olvanta", dest + "/olvanta.moved"));
  ASSERT_TRUE(QFile::link(hidden, dest + "/olvanta"));
  const QStringList before = Snapshot(hidden);
  const TScriptTwins twins = RewritePublishedTwins(dest, result.PageFile, result.Written + QStringList{"olvanta/secret.swf"});
  EXPECT_EQ(twins.Written, QStringList());
  EXPECT_EQ(Snapshot(hidden), before);
}

TEST_F(PublishProjectTest, RepublishReplacesChangedFilesAndKeepsTheUsersOwn) {
  state.ProjectFileName = testenv::MakeDir("projects") + "/Trip.vuv";
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "files/photo.png", kPng + "first"));
  ASSERT_TRUE(PublishProject(state, request).Published);
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "files/photo.png", kPng + "second, longer"));
  ASSERT_TRUE(testenv::WriteBytes(dest + "/olvanta/files/own.txt", "own"));
  ASSERT_TRUE(QFile::setPermissions(dest + "/olvanta/files/photo.png", QFile::ReadOwner | QFile::WriteOwner));
  const QStringList before = FilesBelow(dest);
  const TPublishResult again = PublishProject(state, request);
  ASSERT_TRUE(again.Published);
  EXPECT_EQ(again.Failed, QStringList());
  EXPECT_EQ(testenv::ReadBytes(dest + "/olvanta/files/photo.png"), kPng + "second, longer");
  EXPECT_EQ(QFile::permissions(dest + "/olvanta/files/photo.png") & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
  EXPECT_EQ(testenv::ReadBytes(dest + "/olvanta/files/own.txt"), "own");
  // The same files, no temporary one left beside them.
  EXPECT_EQ(FilesBelow(dest), before);
}

// A map file that the project lacks, or that has the name of a file of the
// player (which the program publishes itself), stops the publish before
// anything is written, with a message naming it and saying what to do; a
// folder published into before stays exactly as it was, its player the
// program's.
TEST_F(PublishProjectTest, AMapFileTheProjectLacksOrOfAPlayersNameStopsThePublish) {
  const QByteArray movie = testenv::ReadBytes(WorkProjectDir + "map.swf");
  ASSERT_FALSE(movie.isEmpty());
  ASSERT_TRUE(PublishProject(state, request).Published);
  const struct {
    const char* what;
    const char* map;  // the project's map file
    std::function<bool()> make;
    TMsg message;
  } cases[] = {
      {"the map movie, not there", "map.swf", [] { return QFile::remove(WorkProjectDir + "map.swf"); },
       TMsg::PublishMapMissing},
      {"a map picture, not there", "custom.png", [] { return true; }, TMsg::PublishMapMissing},
      {"a folder at the map's name", "custom.png", [] { return QDir().mkpath(WorkProjectDir + "custom.png"); },
       TMsg::PublishMapMissing},
      {"a map movie named as the player's loader", "loader.swf",
       [&] { return testenv::WriteBytes(WorkProjectDir + "loader.swf", movie); }, TMsg::PublishMapNamedAsPlayer},
      {"a map movie named as the player's loader in capitals", "LOADER.SWF",
       [&] { return testenv::WriteBytes(WorkProjectDir + "LOADER.SWF", movie); }, TMsg::PublishMapNamedAsPlayer},
  };
  const QByteArray loader = testenv::ReadBytes(WorkProjectDir + "loader.swf");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    state.MapFileName = c.map;
    ASSERT_TRUE(c.make());
    const QStringList before = Snapshot(dest);
    FakeUi::Instance().Reset();
    const TPublishResult result = PublishProject(state, request);
    EXPECT_FALSE(result.Published);
    EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{FormatText(LocalText(c.message), {c.map})});
    EXPECT_EQ(Snapshot(dest), before);
    EXPECT_EQ(testenv::ReadBytes(dest + "/olvanta/loader.swf"), ProgramPlayer("loader.swf"));
    // The work project as it was.
    ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "map.swf", movie));
    ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "loader.swf", loader));
  }
}

// A custom map under a name the page's own files take (its document copy
// or that copy's twin, in any letter case, or as the player reads the
// name), and one the project names in a folder of it, stop the publish
// before anything is written, with a message that names the map file as
// the project names it and says what to do; the folder published into
// before stays exactly as it was.
TEST_F(PublishProjectTest, AMapNamedAsThePagesDocumentOrInAFolderStopsThePublish) {
  state.ProjectFileName = "/p/site.vuv";
  const QByteArray picture = testenv::ReadBytes(WorkProjectDir + "files/usa.png");
  ASSERT_TRUE(picture.startsWith("\x89PNG"));
  ASSERT_TRUE(PublishProject(state, request).Published);
  const struct {
    const char* src;        // the document's name of the map
    const char* mapFile;    // the project's (the loader drops a name with a folder part)
    TMsg message;
    QStringList said;
  } cases[] = {
      {"site.xml", "site.xml", TMsg::PublishMapNamedAsDocument, {"site.xml", "olvanta/site.xml"}},
      {"Site.XML.js", "Site.XML.js", TMsg::PublishMapNamedAsDocument, {"Site.XML.js", "olvanta/site.xml.js"}},
      {"site%2Exml", "site%2Exml", TMsg::PublishMapNamedAsDocument, {"site%2Exml", "olvanta/site.xml"}},
      {"sub/x.jpg", "", TMsg::PublishMapMissing, {"sub/x.jpg"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.src);
    ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + c.src, picture));
    EditProject([&](pugi::xml_node root) { root.attribute("src").set_value(c.src); });
    state.MapFileName = c.mapFile;
    const QStringList before = Snapshot(dest);
    FakeUi::Instance().Reset();
    const TPublishResult result = PublishProject(state, request);
    EXPECT_FALSE(result.Published);
    EXPECT_EQ(FakeUi::Instance().MessageTexts(), QStringList{FormatText(LocalText(c.message), c.said)});
    EXPECT_EQ(Snapshot(dest), before);
  }
}

TEST_F(PublishProjectTest, CopyCutShortByAFullDiskLeavesTheOldFileAndNoPart) {
  // The map movie is the one file above the limit (the program's player
  // base, larger still, is made small).
  ASSERT_GT(QFileInfo(WorkProjectDir + state.MapFileName).size(), 100 * 1024);
  for (const QString& part : MapPlayerBaseParts())
    ASSERT_TRUE(testenv::WriteBytes(FilesDir + part, "// a small part\n"));
  ASSERT_TRUE(testenv::WriteBytes(dest + "/olvanta/map.swf", "old"));
  TPublishResult result;
  {
    const TFileSizeLimit full(100 * 1024);
    ASSERT_TRUE(full.Applied());
    result = PublishProject(state, request);
  }
  ASSERT_TRUE(result.Published);
  EXPECT_EQ(result.Failed, QStringList{"olvanta/map.swf"});
  EXPECT_EQ(testenv::ReadBytes(dest + "/olvanta/map.swf"), QByteArray("old"));
  QStringList expected = result.Written;
  expected << "olvanta/map.swf";
  expected.sort();
  EXPECT_EQ(FilesBelow(dest), expected);
}

TEST_F(PublishProjectTest, PendingEditsAreWrittenFirstAndAFailureStopsEverything) {
  QStringList order;
  request.CommitPending = [&] {
    order << "commit";
    return QFileInfo::exists(dest + "/project1.htm") ? false : true;
  };
  ASSERT_TRUE(PublishProject(state, request).Published);
  EXPECT_EQ(order, QStringList{"commit"});

  const QString other = testenv::MakeDir("other");
  request.Folder = other;
  request.CommitPending = [] { return false; };
  const TPublishResult refused = PublishProject(state, request);
  EXPECT_FALSE(refused.Published);
  EXPECT_TRUE(refused.Written.isEmpty());
  EXPECT_TRUE(QDir(other).isEmpty());
}

// What can be known before anything is written stops a publish before it:
// something that a file cannot replace at any name the publish writes (the
// page, the document copy and its twin, a part of the player, the map file,
// the twin of a file the document names, a picture, a module, an icon), a
// file at the name of a folder it writes into, a name longer than the file
// system holds, and whatever the kernel would refuse to replace or remove:
// a file we may not write, a file of another user in a sticky folder, an
// append-only or immutable file or folder, an older twin that must go in a
// folder we may not write. One message names it, and the folder, published
// into before or not, stays exactly as it was, every file's bytes and mode.
// Root passes every permission check: the cases that need the system to
// refuse run the publish as an ordinary user.
TEST_F(PublishProjectTest, ANameThatCannotBeWrittenStopsThePublishBeforeAnythingIsWritten) {
  AddPlacemarks({"icons/standard/pin_red.png"});
  // A module the publish does not write: an older twin of it goes.
  EditProject([](pugi::xml_node root) { root.append_child("module").append_attribute("src") = "sub/x.swf"; });
  const QString outside = testenv::MakeDir("outside");
  TFileFlags flags;
  const auto flagged = [&flags](const char* name, int flag) {
    return [&flags, name, flag](const QString& site) { return flags.Add(site + "/" + name, flag); };
  };
  // An older twin of sub/x.swf, in a folder that is then made so by `then`.
  const auto oldTwinIn = [](const std::function<bool(const QString& folder)>& then) {
    return [then](const QString& site) {
      const QString folder = site + "/olvanta/sub";
      return testenv::WriteBytes(folder + "/x.swf.js", ScriptTwinText("sub/x.swf", "old")) && then(folder);
    };
  };
  const auto mode = [](const QString& path, mode_t mode) { return ::chmod(QFile::encodeName(path).constData(), mode) == 0; };
  const auto rootOwns = [](const QString& path) { return ::lchown(QFile::encodeName(path).constData(), 0, 0) == 0; };
  const auto folderAt = [](const char* name) {
    return [name](const QString& site) { return QDir().mkpath(site + "/" + name); };
  };
  const auto folderOver = [](const char* name) {
    return [name](const QString& site) { return QFile::remove(site + "/" + name) && QDir().mkpath(site + "/" + name); };
  };
  const QString longName(251, QLatin1Char('a'));
  const struct {
    const char* what;
    bool earlier;   // published into before
    QString place;  // what the message names, below the folder
    std::function<bool(const QString& site)> block;
    int error;
    QString project = "/p/project1.vuv";
    bool ordinaryUser = false;  // the publish runs as an ordinary user
    TMsg message = TMsg::PublishNameInTheWay;
  } cases[] = {
      {"a folder at the page's name", false, "project1.htm",
       [](const QString& site) {
         return QDir().mkpath(site + "/project1.htm/x") && testenv::WriteBytes(site + "/project2.htm", "x");
       },
       EISDIR},
      {"a folder at the page's name, over an earlier publish", true, "project1.htm", folderOver("project1.htm"), EISDIR},
      {"a link to a folder at the page's name", true, "project1.htm",
       [&](const QString& site) { return QFile::remove(site + "/project1.htm") && QFile::link(outside, site + "/project1.htm"); },
       EISDIR},
      {"a folder at the document copy's name", true, "olvanta/project1.xml", folderOver("olvanta/project1.xml"), EISDIR},
      {"a folder at the twin's name", true, "olvanta/project1.xml.js", folderOver("olvanta/project1.xml.js"), EISDIR},
      {"an olvanta that is a file", false, "olvanta/",
       [](const QString& site) { return testenv::WriteBytes(site + "/olvanta", "a file"); }, ENOTDIR},
      {"a folder at a part of the player", true, "olvanta/olvanta-base.js", folderOver("olvanta/olvanta-base.js"), EISDIR},
      {"a folder at the twin of a file the document names", false, "olvanta/map.xml.js", folderAt("olvanta/map.xml.js"),
       EISDIR},
      {"a folder at a picture's name", true, "olvanta/files/usa.png", folderOver("olvanta/files/usa.png"), EISDIR},
      {"a folder at a module's name", false, "olvanta/modules/standard.swf", folderAt("olvanta/modules/standard.swf"),
       EISDIR},
      {"a folder at an icon's name", true, "olvanta/icons/standard/pin_red.png",
       folderOver("olvanta/icons/standard/pin_red.png"), EISDIR},
      {"a file at the name of a folder written into", false, "olvanta/icons/",
       [](const QString& site) { return testenv::WriteBytes(site + "/olvanta/icons", "a file"); }, ENOTDIR},
      {"a name longer than the file system holds", false, "olvanta/" + longName + ".xml.js",
       [](const QString&) { return true; }, ENAMETOOLONG, "/p/" + longName + ".vuv"},
      {"a folder at the map file's name", true, "olvanta/map.swf", folderOver("olvanta/map.swf"), EISDIR},
      {"an append-only file at a part of the player", true, "olvanta/loader.swf",
       flagged("olvanta/loader.swf", FS_APPEND_FL), EPERM},
      {"an immutable file at the document copy's name", true, "olvanta/project1.xml",
       flagged("olvanta/project1.xml", FS_IMMUTABLE_FL), EPERM},
      {"an append-only chosen folder", false, "", flagged("", FS_APPEND_FL), EPERM},
      {"an append-only folder written into", true, "olvanta/files/", flagged("olvanta/files", FS_APPEND_FL), EPERM},
      {"an immutable folder written into", true, "olvanta/icons/", flagged("olvanta/icons", FS_IMMUTABLE_FL), EPERM},
      {"an older twin that must go, in an append-only folder", true, "olvanta/sub/x.swf.js",
       oldTwinIn([&flags](const QString& folder) { return flags.Add(folder, FS_APPEND_FL); }), EPERM,
       "/p/project1.vuv", false, TMsg::PublishNameStays},
      {"an older twin that must go, beside an immutable one", false, "olvanta/sub/x.swf.js",
       oldTwinIn([&flags](const QString& folder) { return flags.Add(folder + "/x.swf.js", FS_IMMUTABLE_FL); }), EPERM,
       "/p/project1.vuv", false, TMsg::PublishNameStays},
      {"a read-only file at the page's name", true, "project1.htm",
       [&](const QString& site) { return mode(site + "/project1.htm", 0444); }, EACCES, "/p/project1.vuv", true},
      {"a read-only file at a picture's name", true, "olvanta/files/usa.png",
       [&](const QString& site) { return mode(site + "/olvanta/files/usa.png", 0444); }, EACCES, "/p/project1.vuv",
       true},
      {"a file of another user in a sticky folder", true, "olvanta/loader.swf",
       [&](const QString& site) {
         return rootOwns(site + "/olvanta") && mode(site + "/olvanta", 01777) &&
                rootOwns(site + "/olvanta/loader.swf") && mode(site + "/olvanta/loader.swf", 0666);
       },
       EPERM, "/p/project1.vuv", true},
      {"a folder we may not write at the page's place", true, "",
       [&](const QString& site) { return mode(site, 0555); }, EACCES, "/p/project1.vuv", true},
      {"an older twin that must go, in a folder we may not write", true, "olvanta/sub/x.swf.js",
       oldTwinIn([&](const QString& folder) { return mode(folder, 0555); }), EACCES, "/p/project1.vuv", true,
       TMsg::PublishNameStays},
      // Files and folders we may not read, whose flags are found all the same.
      {"an append-only file we may not read, at map.xml", true, "olvanta/map.xml",
       [&](const QString& site) {
         return mode(site + "/olvanta/map.xml", 0200) && flags.Add(site + "/olvanta/map.xml", FS_APPEND_FL);
       },
       EPERM, "/p/project1.vuv", true},
      {"an append-only folder we may not read, at olvanta/modules", true, "olvanta/modules/",
       [&](const QString& site) {
         return mode(site + "/olvanta/modules", 0333) && flags.Add(site + "/olvanta/modules", FS_APPEND_FL);
       },
       EPERM, "/p/project1.vuv", true},
      // The tree earlier versions wrote beside the document copy goes.
      {"an immutable older document tree", true, "olvanta/project1.xml.json",
       [&](const QString& site) {
         return testenv::WriteBytes(site + "/olvanta/project1.xml.json", "{}") &&
                flags.Add(site + "/olvanta/project1.xml.json", FS_IMMUTABLE_FL);
       },
       EPERM, "/p/project1.vuv", false, TMsg::PublishNameStays},
      {"an older document tree of another user in a sticky folder", true, "olvanta/project1.xml.json",
       [&](const QString& site) {
         const QString tree = site + "/olvanta/project1.xml.json";
         return rootOwns(site + "/olvanta") && mode(site + "/olvanta", 01777) && testenv::WriteBytes(tree, "{}") &&
                rootOwns(tree) && mode(tree, 0666);
       },
       EPERM, "/p/project1.vuv", true, TMsg::PublishNameStays},
  };
  // What the ordinary user reads: the program's folder and the work project.
  ordinaryuser::GiveTree(InstalledAppDir);
  ordinaryuser::GiveTree(UserDataDir);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString site = testenv::MakeDir("blocked-site");
    request.Folder = site;
    state.ProjectFileName = c.project;
    if (c.earlier) {
      ASSERT_TRUE(PublishProject(state, request).Published);
    }
    if (c.ordinaryUser) ordinaryuser::GiveTree(site);
    ASSERT_TRUE(c.block(site));
    const QStringList before = Snapshot(site);
    FakeUi::Instance().Reset();
    // The messages shown, one a line, then whether it published and wrote anything.
    const auto publish = [&] {
      const TPublishResult result = PublishProject(state, request);
      QString told;
      for (const TShownMessage& message : FakeUi::Instance().messages)
        told += message.text + (message.type == TMsgDlgType::mtError ? " (error)\n" : " (not an error)\n");
      told += result.Published ? "published" : "not published";
      if (!result.Written.isEmpty()) told += ", wrote " + result.Written.first();
      return told.toStdString();
    };
    bool ran = true;
    const std::string outcome = c.ordinaryUser ? ordinaryuser::Run(publish, &ran) : publish();
    ASSERT_TRUE(ran) << outcome;
    EXPECT_EQ(outcome, FormatText(LocalText(c.message), {site + "/" + c.place, qt_error_string(c.error)}).toStdString() +
                           " (error)\nnot published");
    EXPECT_EQ(Snapshot(site), before);
  }
}

// A republish on a disk that fills at any point leaves the page and the
// document it names of one publish: either the page, the document copy and
// its twin are all of the new publish, or the page is the earlier one with
// the earlier document (and a twin of that document or none). A publish
// that did not write them all says so. No twin of any file tells of other
// bytes than the file's, and no temporary file stays.
TEST_F(PublishProjectTest, ARepublishOnAFullDiskKeepsThePageWithItsDocument) {
  state.ProjectFileName = testenv::MakeDir("projects") + "/Trip.vuv";
  const QStringList names = {"Trip.htm", "olvanta/Trip.xml", "olvanta/Trip.xml.js"};
  const auto publishInto = [&](const QString& folder, QList<QByteArray>& bytes) {
    request.Folder = folder;
    ASSERT_TRUE(PublishProject(state, request).Published);
    for (const QString& name : names) bytes << testenv::ReadBytes(folder + "/" + name);
  };
  QList<QByteArray> older, newer;
  const QString earlier = testenv::MakeDir("earlier");
  SetTitle("The earlier map");
  publishInto(earlier, older);
  SetTitle("The new map, with a longer title");
  publishInto(testenv::MakeDir("newer"), newer);
  for (int i = 0; i < names.size(); ++i) ASSERT_NE(older[i], newer[i]) << names[i].toStdString();

  // The limits: around the size of each of the three, and every 4 KB up to 128 KB.
  QList<qint64> limits;
  for (const QByteArray& bytes : older + newer)
    for (const qint64 margin : {-1, 0}) limits << bytes.size() + margin;
  for (qint64 limit = 0; limit <= 128 * 1024; limit += 4 * 1024) limits << limit;
  std::sort(limits.begin(), limits.end());
  limits.erase(std::unique(limits.begin(), limits.end()), limits.end());
  int whole = 0, kept = 0;
  for (const qint64 limit : limits) {
    SCOPED_TRACE(limit);
    const QString site = testenv::MakeDir("full-site");
    ASSERT_NO_FATAL_FAILURE(CopyFilesBelow(earlier, site));
    request.Folder = site;
    TPublishResult result;
    {
      const TFileSizeLimit full(limit);
      ASSERT_TRUE(full.Applied());
      result = PublishProject(state, request);
    }
    QList<QByteArray> now;
    for (const QString& name : names) now << testenv::ReadBytes(site + "/" + name);
    const bool twinThere = QFileInfo::exists(site + "/olvanta/Trip.xml.js");
    const bool allNew = now == newer;
    const bool earlierKept = now[0] == older[0] && now[1] == older[1] && (!twinThere || now[2] == older[2]);
    EXPECT_TRUE(allNew || earlierKept);
    // A publish that kept the earlier page says so, and names the three.
    EXPECT_TRUE(result.Published);
    if (!allNew) {
      for (const QString& name : names) EXPECT_TRUE(result.Failed.contains(name)) << name.toStdString();
    }
    (allNew ? whole : kept)++;
    for (const QString& file : FilesBelow(site)) {
      EXPECT_FALSE(IsTemporaryFileName(QFileInfo(file).fileName())) << file.toStdString();
      if (file.endsWith(".js") && QFileInfo::exists(site + "/" + file.chopped(3))) {
        EXPECT_TRUE(testenv::ReadBytes(site + "/" + file) ==
                    ScriptTwinText(file.mid(8).chopped(3), testenv::ReadBytes(site + "/" + file.chopped(3))))
            << file.toStdString() << " tells of other bytes than its file's";
      }
    }
  }
  EXPECT_GT(whole, 0);
  EXPECT_GT(kept, 0);
}

// The page, its document copy and the copy's twin are written beside their
// names, then take them in that order, the page last, and only when all
// three were written: a page that cannot be written leaves the earlier
// three; a document copy that cannot take its name leaves the earlier page
// with it; a twin that cannot take its name leaves none (never the earlier
// document's); a page that cannot take its name leaves the earlier page,
// which names the same document copy, now the new one. Each failure is
// named with its reason.
TEST_F(PublishProjectTest, ThePageTakesItsNameLastAndOnlyWithItsDocument) {
  state.ProjectFileName = testenv::MakeDir("projects") + "/Trip.vuv";
  const QStringList names = {"olvanta/Trip.xml", "olvanta/Trip.xml.js", "Trip.htm"};
  const auto read = [&](const QString& folder) {
    QList<std::optional<QByteArray>> bytes;
    for (const QString& name : names)
      bytes << (QFileInfo::exists(folder + "/" + name) ? std::optional(testenv::ReadBytes(folder + "/" + name))
                                                        : std::nullopt);
    return bytes;
  };
  const QString earlier = testenv::MakeDir("earlier");
  request.Folder = earlier;
  SetTitle("The earlier map");
  ASSERT_TRUE(PublishProject(state, request).Published);
  const auto older = read(earlier);
  SetTitle("The new map");
  const QString newer = testenv::MakeDir("newer");
  request.Folder = newer;
  ASSERT_TRUE(PublishProject(state, request).Published);
  const auto fresh = read(newer);

  enum Fault { PageWrite, DocumentRename, TwinRename, PageRename };
  const QString kept = LocalText(TMsg::PublishKeptWithItsDocument);
  const QString io = qt_error_string(EIO);
  const struct {
    const char* what;
    Fault fault;
    QList<std::optional<QByteArray>> after;  // the document copy, its twin, the page
    QStringList failedWhy;                   // of the three, in that order; empty: written
  } cases[] = {
      {"the page cannot be written", PageWrite, older, {kept, kept, io}},
      {"the document copy cannot take its name", DocumentRename, older, {io, kept, kept}},
      {"the twin cannot take its name", TwinRename, {fresh[0], std::nullopt, fresh[2]}, {"", io, ""}},
      {"the page cannot take its name", PageRename, {fresh[0], fresh[1], older[2]}, {"", "", io}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString site = testenv::MakeDir("faulty-site");
    ASSERT_NO_FATAL_FAILURE(CopyFilesBelow(earlier, site));
    request.Folder = site;
    TPublishResult result;
    {
      std::optional<TSyncFault> sync;
      std::optional<TRenameFault> rename;
      switch (c.fault) {
        case PageWrite: sync.emplace("/.Trip.htm.olvanta-tmp-", EIO); break;
        case DocumentRename: rename.emplace("/olvanta/Trip.xml", EIO); break;
        case TwinRename: rename.emplace("/olvanta/Trip.xml.js", EIO); break;
        case PageRename: rename.emplace("/Trip.htm", EIO); break;
      }
      result = PublishProject(state, request);
      EXPECT_GT(sync ? sync->Failed() : rename->Failed(), 0) << "the fault was met";
    }
    ASSERT_TRUE(result.Published);
    EXPECT_EQ(read(site), c.after);
    for (qsizetype i = 0; i < names.size(); ++i) {
      SCOPED_TRACE(names[i].toStdString());
      const qsizetype failed = result.Failed.indexOf(names[i]);
      if (c.failedWhy[i].isEmpty()) {
        EXPECT_EQ(failed, -1);
        EXPECT_TRUE(result.Written.contains(names[i]));
      } else {
        ASSERT_GE(failed, 0);
        EXPECT_EQ(result.FailedWhy[failed], c.failedWhy[i]);
        EXPECT_FALSE(result.Written.contains(names[i]));
      }
    }
    for (const QString& file : FilesBelow(site))
      EXPECT_FALSE(IsTemporaryFileName(QFileInfo(file).fileName())) << file.toStdString();
  }
}

// A work document the program cannot load publishes nothing: one message
// says why, the publish fails (so no window and no upload follow), a folder
// published into before keeps every file as it was, its page with the
// document copy it names, and an empty folder stays empty.
TEST_F(PublishProjectTest, AWorkDocumentThatDoesNotLoadPublishesNothing) {
  state.ProjectFileName = testenv::MakeDir("projects") + "/Trip.vuv";
  const QString earlier = testenv::MakeDir("earlier");
  request.Folder = earlier;
  ASSERT_TRUE(PublishProject(state, request).Published);
  QHash<QString, QByteArray> published;
  for (const QString& file : FilesBelow(earlier)) published.insert(file, testenv::ReadBytes(earlier + "/" + file));
  ASSERT_TRUE(published.contains("Trip.htm"));
  ASSERT_TRUE(published.contains("olvanta/Trip.xml"));
  QStringList before = published.keys();
  before.sort();
  const QByteArray work = testenv::ReadBytes(state.ProjectXmlPath);

  const struct {
    const char* what;
    QByteArray doc;  // null: no document at all
  } cases[] = {
      {"cut off", "<zariroviz><broken"},
      {"a document type inside the root", "<zariroviz><!DOCTYPE x><broken>"},
      {"no map document", "<mapdata/>"},
      {"missing", QByteArray()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.doc.isNull())
      ASSERT_TRUE(QFile::remove(state.ProjectXmlPath));
    else
      ASSERT_TRUE(testenv::WriteBytes(state.ProjectXmlPath, c.doc));
    const QString empty = testenv::MakeDir("empty");
    for (const QString& folder : {empty, earlier}) {
      FakeUi::Instance().Reset();
      request.Folder = folder;
      const TPublishResult result = PublishProject(state, request);
      EXPECT_FALSE(result.Published);
      EXPECT_TRUE(result.Written.isEmpty());
      ASSERT_EQ(FakeUi::Instance().messages.size(), 1);
      const TShownMessage& box = FakeUi::Instance().messages.first();
      EXPECT_EQ(box.type, TMsgDlgType::mtError);
      EXPECT_TRUE(box.text.startsWith("Can't open xml file\r\nThe map was not published: its project document "
                                      "cannot be read ("))
          << box.text.toStdString();
      EXPECT_TRUE(box.text.contains(state.ProjectXmlPath)) << box.text.toStdString();
      EXPECT_TRUE(box.text.endsWith("). Nothing in the published folder was changed.")) << box.text.toStdString();
    }
    EXPECT_EQ(FilesBelow(empty), QStringList());
    ASSERT_EQ(FilesBelow(earlier), before);
    for (const QString& file : before)
      EXPECT_EQ(testenv::ReadBytes(earlier + "/" + file), published.value(file)) << file.toStdString();
  }
  ASSERT_TRUE(testenv::WriteBytes(state.ProjectXmlPath, work));
  request.Folder = earlier;
  EXPECT_TRUE(PublishProject(state, request).Published) << "the document readable again";
}

// Publishing into the work folder, or any folder inside it, however the
// folder is spelled or reached (or into a folder whose "olvanta" leads
// there), is refused before anything is written: the work document keeps
// test mode on and the work folder gains no page or twin. A folder beside it
// whose name merely begins the same is published.
TEST_F(PublishProjectTest, TheWorkFolderAndTheFoldersInsideItAreRefused) {
  AddConfigs();
  const QString outside = testenv::MakeDir("links");
  ASSERT_TRUE(QFile::link(QDir::cleanPath(WorkDir), outside + "/work"));
  ASSERT_TRUE(QFile::link(WorkProjectDir + "files", outside + "/files"));
  // A folder of the user's whose "olvanta" leads into the work folder.
  ASSERT_TRUE(QDir().mkpath(outside + "/site"));
  ASSERT_TRUE(QFile::link(QDir::cleanPath(WorkProjectDir), outside + "/site/olvanta"));
  const QString workFolder = QDir::cleanPath(WorkDir);
  const QStringList refused = {
      workFolder,
      WorkDir,
      QDir::cleanPath(WorkProjectDir),
      WorkProjectDir + "files",
      WorkProjectDir + "files/../modules",
      WorkProjectDir + "not/made/yet",
      outside + "/work",
      outside + "/work/olvanta",
      outside + "/files/new",
      outside + "/../" + QFileInfo(outside).fileName() + "/work",
      outside + "/site",
  };
  const QByteArray work = testenv::ReadBytes(state.ProjectXmlPath);
  QStringList before;
  ListFolderTree(WorkDir, before, true);
  for (const QString& folder : refused) {
    SCOPED_TRACE(folder.toStdString());
    FakeUi::Instance().Reset();
    EXPECT_TRUE(IsInWorkFolder(folder));
    request.Folder = folder;
    int commits = 0;
    request.CommitPending = [&] { return ++commits > 0; };
    const TPublishResult result = PublishProject(state, request);
    EXPECT_FALSE(result.Published);
    EXPECT_EQ(commits, 0) << "refused before the pending edits are written";
    EXPECT_EQ(FakeUi::Instance().MessageTexts(),
              QStringList{"The map cannot be published into " + folder +
                          ": publishing there would write into the work folder of the open project. Please choose "
                          "another folder."});
    EXPECT_EQ(FakeUi::Instance().messages.first().type, TMsgDlgType::mtError);
    QStringList after;
    ListFolderTree(WorkDir, after, true);
    EXPECT_EQ(after, before);
    EXPECT_EQ(testenv::ReadBytes(state.ProjectXmlPath), work);
  }
  EXPECT_EQ(ConfigAttr(state.ProjectXmlPath, "testmode", "value"), "on");

  FakeUi::Instance().Reset();
  request.CommitPending = {};
  request.Folder = workFolder + "-site";
  EXPECT_FALSE(IsInWorkFolder(request.Folder));
  ASSERT_TRUE(PublishProject(state, request).Published);
  EXPECT_TRUE(QFileInfo::exists(request.Folder + "/project1.htm"));
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
  ASSERT_TRUE(QDir(request.Folder).removeRecursively());
}

// The script twins are written once the files they mirror are in place:
// a module or map file among the user's pictures, which another thread
// copies, comes after many larger pictures, and each publish's twin holds
// the bytes that publish gave it. A name that leads among the user's files
// through a link the publish did not make gets no twin: the publish did not
// write the file there.
TEST_F(PublishProjectTest, TwinsOfTheUsersFilesHoldTheBytesOfTheirPublish) {
  for (int k = 0; k < 48; ++k)
    ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + QStringLiteral("files/a%1.png").arg(k, 2, 10, QLatin1Char('0')),
                                    kPng + QByteArray(512 * 1024, char('a' + k % 26))));
  EditProject([](pugi::xml_node root) {
    for (const char* module : {"files/zz.swf", "files/zz-map.swf", "linked.swf"})
      root.append_child("module").append_attribute("src") = module;
  });
  const QString base = dest + "/olvanta/";
  ASSERT_TRUE(QDir().mkpath(base));
  ASSERT_TRUE(QFile::link(base + "files/zz.swf", base + "linked.swf"));
  ASSERT_TRUE(testenv::WriteBytes(base + "linked.swf.js", ScriptTwinText("linked.swf", "an earlier file")));
  for (const char* bytes : {"first", "second, longer", "third"}) {
    SCOPED_TRACE(bytes);
    for (const char* name : {"files/zz.swf", "files/zz-map.swf"})
      ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + name, kPng + bytes));
    const TPublishResult result = PublishProject(state, request);
    ASSERT_TRUE(result.Published);
    EXPECT_EQ(result.Failed, QStringList());
    for (const char* name : {"files/zz.swf", "files/zz-map.swf"}) {
      EXPECT_EQ(testenv::ReadBytes(base + name), kPng + bytes) << name;
      EXPECT_EQ(testenv::ReadBytes(base + name + ".js"), ScriptTwinText(name, kPng + bytes)) << name;
      EXPECT_TRUE(result.Written.contains(QStringLiteral("olvanta/") + name + ".js")) << name;
    }
    EXPECT_FALSE(QFileInfo::exists(base + "linked.swf.js"));
    EXPECT_TRUE(QFileInfo(base + "linked.swf").isSymLink());
  }
}

// Twins are made only of the files this publish wrote, and only twins are
// removed as twins. A document that names a module under the name of a part
// of the player (in any letter case) leaves the player whole and names the
// module; a file a stranger left in the folder, however large, is not read;
// a file of the user's at a twin's name stays; an older twin of a file this
// publish did not write goes; a picture larger than a twin is made of is
// published and named without a twin.
TEST_F(PublishProjectTest, TwinsAreMadeOnlyOfWhatThisPublishWroteAndOnlyTwinsAreRemoved) {
  const QString base = dest + "/olvanta/";
  EditProject([](pugi::xml_node root) {
    for (const char* module : {"olvanta-base", "olvanta-player", "OLVANTA-LINE", "big.swf", "gone.swf",
                               "src/important", "files/huge.png"})
      root.append_child("module").append_attribute("src") = module;
  });
  // A stranger's sparse file of 16 GB.
  ASSERT_TRUE(testenv::WriteBytes(base + "big.swf", ".olv-x { }"));
  ASSERT_EQ(::truncate(QFile::encodeName(base + "big.swf").constData(), qint64(16) << 30), 0);
  const QByteArray theirs = "document.title = 'theirs, no twin';\n";
  ASSERT_TRUE(testenv::WriteBytes(base + "big.swf.js", theirs));
  ASSERT_TRUE(testenv::WriteBytes(base + "src/important.js", "the user's own"));
  ASSERT_TRUE(testenv::WriteBytes(base + "gone.swf.js", ScriptTwinText("gone.swf", "an earlier module")));
  ASSERT_TRUE(testenv::WriteBytes(base + "files/huge.png.js", ScriptTwinText("files/huge.png", kPng)));
  // A picture of the user's, larger than a twin is made of.
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "files/huge.png", kPng));
  ASSERT_EQ(::truncate(QFile::encodeName(WorkProjectDir + "files/huge.png").constData(), kLargestTwinnedFile + 1), 0);

  const TPublishResult result = PublishProject(state, request);
  ASSERT_TRUE(result.Published);
  EXPECT_EQ(result.Failed, QStringList());
  EXPECT_TRUE(result.Complete());
  for (const QString& name : MapPlayerFiles())
    EXPECT_EQ(testenv::ReadBytes(base + name),
              ProgramPlayer(name))
        << name.toStdString();
  EXPECT_EQ(QFileInfo(base + "big.swf").size(), qint64(16) << 30);
  EXPECT_EQ(testenv::ReadBytes(base + "big.swf.js"), theirs);
  EXPECT_EQ(testenv::ReadBytes(base + "src/important.js"), "the user's own");
  EXPECT_FALSE(QFileInfo::exists(base + "gone.swf.js"));
  EXPECT_EQ(QFileInfo(base + "files/huge.png").size(), kLargestTwinnedFile + 1);
  EXPECT_FALSE(QFileInfo::exists(base + "files/huge.png.js"));
  EXPECT_TRUE(result.Written.contains("olvanta/files/huge.png"));
  for (const QString& file : result.Written) EXPECT_FALSE(file.startsWith("olvanta/big.swf")) << file.toStdString();

  QStringList named;
  for (qsizetype i = 0; i < result.LeftOut.size(); ++i)
    if (result.LeftOutWhy[i] == TLeftOutReason::TwinTaken || result.LeftOutWhy[i] == TLeftOutReason::TwinTooLarge)
      named << result.LeftOut[i];
  named.sort();
  EXPECT_EQ(named, (QStringList{"OLVANTA-LINE", "files/huge.png", "olvanta-base", "olvanta-player"}));
  const QStringList lines = NotPublishedLines(result);
  EXPECT_TRUE(lines.contains("olvanta-base, which the project document names, is not shown on a page opened from "
                             "the disk: the copy of it that such a page reads would take the name of "
                             "olvanta/olvanta-base.js, a file the program publishes"))
      << lines.join("\n").toStdString();
  EXPECT_TRUE(lines.contains("files/huge.png is not shown on a page opened from the disk: it is larger than 64 MB, "
                             "the largest file such a page can be given a copy of"))
      << lines.join("\n").toStdString();

  // The window's preview writes again the twins of what the publish wrote,
  // of those alone: a changed map.xml gets its twin anew, nothing else moves.
  const QByteArray mapXml = testenv::ReadBytes(base + "map.xml") + "\n";
  ASSERT_TRUE(testenv::WriteBytes(base + "map.xml", mapXml));
  ASSERT_TRUE(testenv::WriteBytes(base + "gone.swf", ".olv-x { }"));
  const TScriptTwins again = RewritePublishedTwins(dest, result.PageFile, result.Written);
  EXPECT_TRUE(again.Ok()) << again.Error.toStdString();
  EXPECT_EQ(testenv::ReadBytes(base + "map.xml.js"), ScriptTwinText("map.xml", mapXml));
  EXPECT_EQ(testenv::ReadBytes(base + "big.swf.js"), theirs);
  EXPECT_EQ(testenv::ReadBytes(base + "src/important.js"), "the user's own");
  EXPECT_FALSE(QFileInfo::exists(base + "gone.swf.js"));
  for (const QString& name : MapPlayerFiles())
    EXPECT_EQ(testenv::ReadBytes(base + name),
              ProgramPlayer(name))
        << name.toStdString();
}

// The user's pictures, copied on a thread of their own, are each written
// whole or not at all, never through a link: a republish on a full disk
// leaves the earlier copy as it was and no part of the new one, and a link
// that stands at a picture's name is replaced, what it leads to untouched.
TEST_F(PublishProjectTest, TheUsersPicturesAreWrittenWholeAndNeverThroughALink) {
  const QString outside = testenv::MakeDir("victim");
  const struct {
    const char* what;
    qint64 limit;  // the largest file the process may write; 0: none
    bool linked;   // the published picture is a link to a file elsewhere
  } cases[] = {
      {"a full disk", 64 * 1024, false},
      {"a link at its name", 0, true},
      {"a link at its name, on a full disk", 64 * 1024, true},
  };
  const QByteArray older = kPng + QByteArray(1000, 'o');
  const QByteArray newer = kPng + QByteArray(200 * 1024, 'n');
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString site = testenv::MakeDir("whole-site");
    request.Folder = site;
    const QString published = site + "/olvanta/files/photo.png";
    ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "files/photo.png", older));
    ASSERT_TRUE(PublishProject(state, request).Published);
    const QString victim = outside + "/photo.png";
    if (c.linked) {
      ASSERT_TRUE(testenv::WriteBytes(victim, "not the site's"));
      ASSERT_TRUE(QFile::remove(published));
      ASSERT_TRUE(QFile::link(victim, published));
    }
    ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "files/photo.png", newer));
    TPublishResult result;
    {
      std::optional<TFileSizeLimit> full;
      if (c.limit) {
        full.emplace(c.limit);
        ASSERT_TRUE(full->Applied());
      }
      result = PublishProject(state, request);
    }
    ASSERT_TRUE(result.Published);
    const qsizetype failed = result.Failed.indexOf("olvanta/files/photo.png");
    if (c.limit) {
      ASSERT_GE(failed, 0);
      EXPECT_EQ(result.FailedWhy.value(failed), qt_error_string(EFBIG));
      EXPECT_EQ(c.linked ? testenv::ReadBytes(victim) : testenv::ReadBytes(published),
                c.linked ? QByteArray("not the site's") : older);
      EXPECT_EQ(QFileInfo(published).isSymLink(), c.linked);
    } else {
      EXPECT_LT(failed, 0);
      EXPECT_FALSE(QFileInfo(published).isSymLink());
      EXPECT_EQ(testenv::ReadBytes(published), newer);
    }
    if (c.linked) {
      EXPECT_EQ(testenv::ReadBytes(victim), "not the site's");
    }
    EXPECT_EQ(QDir(site + "/olvanta/files").entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{"photo.png", "usa.png"}))
        << "no part left beside them";
    QFile::remove(victim);
  }
}

// Every file a publish writes replaces a symbolic link standing at its name,
// never writes through it: the page, the document copy and its twin, the
// player's parts, the map files, the module, the user's pictures, the icons
// and the other twins. Each link here leads to a file of the user's, most
// of them the work project's: all of those stay as they were, and each name
// holds a file of its own with what a publish into an empty folder writes.
TEST_F(PublishProjectTest, ALinkAtAPublishedNameIsReplacedNeverWrittenThrough) {
  state.ProjectFileName = testenv::MakeDir("projects") + "/Trip.vuv";
  AddPlacemarks({"icons/standard/pin_red.png"});
  const QString outside = testenv::MakeDir("users-own");
  ASSERT_TRUE(testenv::WriteBytes(outside + "/notes.txt", "the user's notes"));
  const struct {
    const char* name;  // below the published folder
    QString leadsTo;
  } cases[] = {
      {"Trip.htm", state.ProjectXmlPath},
      {"olvanta/Trip.xml", state.ProjectXmlPath},
      {"olvanta/Trip.xml.js", outside + "/notes.txt"},
      {"olvanta/olvanta-base.js", WorkProjectDir + "map.xml"},
      {"olvanta/olvanta-player.js", WorkProjectDir + "files/usa.png"},
      {"olvanta/map.swf", WorkProjectDir + "files/usa.png"},
      {"olvanta/map.xml", WorkProjectDir + "map.xml"},
      {"olvanta/map.xml.js", WorkProjectDir + "map.xml"},
      {"olvanta/map.swf.js", WorkProjectDir + "map.swf"},
      {"olvanta/modules/standard.swf", outside + "/notes.txt"},
      {"olvanta/modules/standard.swf.js", WorkProjectDir + "modules/standard.swf"},
      {"olvanta/files/usa.png", outside + "/notes.txt"},
      {"olvanta/icons/standard/pin_red.png", WorkProjectDir + "icons/standard/pin_red.png"},
  };
  const QString reference = testenv::MakeDir("reference");
  request.Folder = reference;
  ASSERT_TRUE(PublishProject(state, request).Published);
  QStringList work;
  ListFolderTree(WorkDir, work, true);
  QHash<QString, QByteArray> before;
  for (const QString& file : work + QStringList{outside + "/notes.txt"})
    if (!file.endsWith('/')) before.insert(file, testenv::ReadBytes(file));

  for (const auto& c : cases) {
    ASSERT_TRUE(QDir().mkpath(QFileInfo(dest + "/" + c.name).absolutePath()));
    ASSERT_TRUE(QFile::link(c.leadsTo, dest + "/" + c.name)) << c.name;
  }
  request.Folder = dest;
  const TPublishResult result = PublishProject(state, request);
  ASSERT_TRUE(result.Published);
  EXPECT_EQ(result.Failed, QStringList());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString name = dest + "/" + c.name;
    EXPECT_FALSE(QFileInfo(name).isSymLink());
    EXPECT_TRUE(testenv::ReadBytes(name) == testenv::ReadBytes(reference + "/" + c.name)) << "what it holds";
    EXPECT_TRUE(result.Written.contains(c.name));
  }
  for (auto it = before.cbegin(); it != before.cend(); ++it)
    EXPECT_TRUE(testenv::ReadBytes(it.key()) == it.value()) << it.key().toStdString() << " was changed";
  EXPECT_EQ(FilesBelow(dest), FilesBelow(reference));
}

// Publishing names every file and folder of the user's files and the
// modules that it leaves out, and why, and the window's lines say so.
TEST_F(PublishProjectTest, WhatIsLeftOutIsNamedWithTheReason) {
  const QString outside = testenv::MakeDir("elsewhere");
  ASSERT_TRUE(testenv::WriteBytes(outside + "/far.png", kPng + "far"));
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "files/notes.txt", "n"));
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "files/photo.png", "<svg onload='alert(1)'/>"));
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "files/.hidden.png", kPng + "h"));
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "files/album/inner.png", kPng + "i"));
  ASSERT_TRUE(QFile::link(outside + "/far.png", WorkProjectDir + "files/linked.png"));
  ASSERT_TRUE(QFile::link(outside, WorkProjectDir + "files/linked-folder"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(WorkProjectDir + "files/pipe.png").constData(), 0600), 0);
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "modules/page.swf", "<html><script>alert(1)</script></html>"));
  ASSERT_TRUE(testenv::WriteBytes(WorkProjectDir + "icons/userdefined/run.js", "alert(1)"));
  AddPlacemarks({"icons/userdefined/run.js"});

  const TPublishResult result = PublishProject(state, request);
  ASSERT_TRUE(result.Published);
  EXPECT_EQ(result.Failed, QStringList());
  ASSERT_EQ(result.LeftOutWhy.size(), result.LeftOut.size());
  QStringList named;
  for (qsizetype i = 0; i < result.LeftOut.size(); ++i) {
    const char* why[] = {"not shown", "not its name", "hidden", "folder", "link"};
    named << result.LeftOut[i] + " " + why[int(result.LeftOutWhy[i])];
  }
  named.sort();
  EXPECT_EQ(named, (QStringList{"files/.hidden.png hidden", "files/album/ folder", "files/linked-folder link",
                                "files/linked.png link", "files/notes.txt not shown", "files/photo.png not its name",
                                "files/pipe.png not shown", "icons/userdefined/run.js not shown",
                                "modules/page.swf not its name"}));
  QStringList lines = NotPublishedLines(result);
  lines.sort();
  EXPECT_EQ(lines, (QStringList{"files/.hidden.png was left out: it is a hidden file",
                                "files/album/ was left out: it is a subfolder",
                                "files/linked-folder was left out: it is a symbolic link",
                                "files/linked.png was left out: it is a symbolic link",
                                "files/notes.txt was left out: it is of no kind the map shows",
                                "files/photo.png was left out: its content is not of the kind its name says",
                                "files/pipe.png was left out: it is of no kind the map shows",
                                "icons/userdefined/run.js was left out: it is of no kind the map shows",
                                "modules/page.swf was left out: its content is not of the kind its name says"}));
  EXPECT_EQ(FilesBelow(dest + "/olvanta/files"), QStringList{"usa.png"});
}

// What the window and the failure message say of files that could not be
// written: each with its reason, after them what was left out; one message
// with the count and the reason most failed for, the list in its details.
TEST(PublishReport, FailuresAreCountedWithTheirMostCommonReason) {
  TPublishResult result;
  result.Failed = {"olvanta/map.swf", "olvanta/files/a.png", "olvanta/files/b.png"};
  result.FailedWhy = {"Permission denied", "No space left on device", "No space left on device"};
  result.LeftOut = {"files/notes.txt", "modules/standard.swf.js"};
  result.LeftOutWhy = {TLeftOutReason::NotShown, TLeftOutReason::NotShown};
  // The twin is in the folder all the same: the program wrote its own.
  result.Written = {"olvanta/modules/standard.swf.js"};
  EXPECT_EQ(NotPublishedLines(result), (QStringList{"olvanta/map.swf could not be written: Permission denied",
                                                    "olvanta/files/a.png could not be written: No space left on device",
                                                    "olvanta/files/b.png could not be written: No space left on device",
                                                    "files/notes.txt was left out: it is of no kind the map shows"}));
  const TPublishFailureMessage message = PublishFailureMessage(result);
  EXPECT_EQ(message.Text,
            "The map was not published completely: 3 of its files could not be written into the published folder "
            "(No space left on device). Where an earlier publish left a copy of such a file, the folder keeps it. "
            "The files are listed under Details.");
  EXPECT_EQ(message.Details, "olvanta/map.swf could not be written: Permission denied\n"
                             "olvanta/files/a.png could not be written: No space left on device\n"
                             "olvanta/files/b.png could not be written: No space left on device");
  result.Failed.clear();
  result.FailedWhy.clear();
  EXPECT_TRUE(PublishFailureMessage(result).Text.isEmpty());
  EXPECT_EQ(NotPublishedLines(result), QStringList{"files/notes.txt was left out: it is of no kind the map shows"});
}

// The page published under another name than the project's is in the
// folder: the window's note of it stands apart, and the lines of what is not
// in the folder name only files that are not, whether there are some or
// none.
TEST(PublishReport, ThePageNameNoteIsNoLineOfWhatIsNotPublished) {
  const struct {
    const char* what;
    const char* projectPage;  // empty: the project's name was kept
    bool leftOut;
    const char* note;  // its start; empty: none
  } cases[] = {
      {"the project's name kept", "", false, ""},
      {"a part a server acts on", "Europe.var", false,
       "The page was published as Europe_var.htm, not Europe.var.htm: a web server may act on a part of the "
       "project's name"},
      {"a part a server acts on, a file left out", "Europe.var", true,
       "The page was published as Europe_var.htm, not Europe.var.htm"},
      {"a name the program publishes", "Map", false,
       "The page was published as Europe_var.htm, not Map.htm: the document copy beside it would take the name of "
       "olvanta/map.xml"},
      {"a name the program publishes, a file left out", "Map", true,
       "The page was published as Europe_var.htm, not Map.htm: the document copy beside it would take the name of "
       "olvanta/map.xml"},
      {"a name the player reads otherwise", "Europe 50%", false,
       "The page was published as Europe_var.htm, not Europe 50%.htm: the map player takes \"%\" for the start of an "
       "escape, so each \"%\" in the project's name was written with \"_\""},
      {"a name the player reads as a name the program publishes", " map", false,
       "The page was published as Europe_var.htm, not  map.htm: the map player drops blanks at the start of a name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TPublishResult result;
    result.Published = true;
    result.PageFile = "Europe_var.htm";
    result.ProjectPageName = QString::fromUtf8(c.projectPage);
    if (c.leftOut) {
      result.LeftOut = {"files/notes.txt"};
      result.LeftOutWhy = {TLeftOutReason::NotShown};
    }
    const QString note = PageNameNote(result);
    if (*c.note) {
      EXPECT_TRUE(note.startsWith(QString::fromUtf8(c.note))) << note.toStdString();
    } else {
      EXPECT_EQ(note, QString());
    }
    EXPECT_EQ(NotPublishedLines(result),
              c.leftOut ? QStringList{"files/notes.txt was left out: it is of no kind the map shows"} : QStringList());
  }
}

// When the page and its document are kept for the failure of one of them,
// the message gives that failure's reason, and the lines say why each of
// the others was not replaced.
TEST(PublishReport, FilesKeptWithTheirDocumentDoNotGiveTheReason) {
  TPublishResult result;
  result.Failed = {"olvanta/Trip.xml", "olvanta/Trip.xml.js", "Trip.htm"};
  const QString kept = "the earlier one is kept, as the page, the document copy it names and the copy's twin are "
                       "replaced together or not at all";
  result.FailedWhy = {kept, "File too large", kept};
  EXPECT_EQ(PublishFailureMessage(result).Text,
            "The map was not published completely: 3 of its files could not be written into the published folder "
            "(File too large). Where an earlier publish left a copy of such a file, the folder keeps it. "
            "The files are listed under Details.");
  EXPECT_EQ(NotPublishedLines(result).first(), "olvanta/Trip.xml could not be written: " + kept);
}

// A publish killed part way leaves the temporary files of the writes it
// had begun; the next publish removes them, beside the page and below
// "olvanta", and keeps everything else, names that merely look alike too.
TEST_F(PublishProjectTest, TheTemporaryFilesOfAKilledPublishAreRemoved) {
  state.ProjectFileName = testenv::MakeDir("projects") + "/project1.vuv";
  ASSERT_TRUE(PublishProject(state, request).Published);
  const QStringList leftovers = {".project1.htm.olvanta-tmp-Ab12Cd", "olvanta/.map.swf.olvanta-tmp-x9Y8z7",
                                 "olvanta/files/.usa.png.olvanta-tmp-000000",
                                 "olvanta/modules/.standard.swf.olvanta-tmp-QQQQQQ"};
  const QStringList kept = {"project1.htm.Backup", ".notes.olvanta-tmp-12345", "olvanta/files/.a.olvanta-tmp-abc-de",
                            "olvanta/files/usa.png.AbCdEf", "mine/.page.htm.olvanta-tmp-Ab12Cd"};
  for (const QString& name : leftovers + kept) ASSERT_TRUE(testenv::WriteBytes(dest + "/" + name, "part"));
  const QString outside = testenv::MakeDir("outside");
  ASSERT_TRUE(testenv::WriteBytes(outside + "/.theirs.olvanta-tmp-Ab12Cd", "theirs"));
  ASSERT_TRUE(QFile::link(outside + "/.theirs.olvanta-tmp-Ab12Cd", dest + "/olvanta/.linked.olvanta-tmp-Ab12Cd"));
  const QStringList before = FilesBelow(dest);

  ASSERT_TRUE(PublishProject(state, request).Published);
  QStringList expected = before;
  for (const QString& name : leftovers) expected.removeOne(name);
  EXPECT_EQ(FilesBelow(dest), expected);
  EXPECT_TRUE(QFileInfo(dest + "/olvanta/.linked.olvanta-tmp-Ab12Cd").isSymLink());
  EXPECT_EQ(testenv::ReadBytes(outside + "/.theirs.olvanta-tmp-Ab12Cd"), "theirs");
}

// A project document with a document type (and the entity it declares) and
// a style sheet instruction, which a visitor's browser would run on the
// published document: the copy holds neither, it is the work document as
// the program writes it, and the work document stays as it was.
TEST_F(PublishProjectTest, TheCopyHoldsNoDocumentTypeAndNoStyleSheetInstruction) {
  TXmlDocument loaded;
  ASSERT_TRUE(loaded.Load(state.ProjectXmlPath));
  const QByteArray body = loaded.ToText();
  const QByteArray work = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                          "<?xml-stylesheet type=\"text/xsl\" href=\"files/show.xsl\"?>\r\n"
                          "<!DOCTYPE zariroviz [<!ENTITY who \"someone\">]>\r\n" +
                          body;
  ASSERT_TRUE(testenv::WriteBytes(state.ProjectXmlPath, work));
  const TPublishResult result = PublishProject(state, request);
  ASSERT_TRUE(result.Published);
  EXPECT_TRUE(result.Written.contains("olvanta/project1.xml"));
  const QByteArray copy = testenv::ReadBytes(dest + "/olvanta/project1.xml");
  EXPECT_FALSE(copy.contains("<?"));
  EXPECT_FALSE(copy.contains("<!DOCTYPE"));
  EXPECT_FALSE(copy.contains("stylesheet"));
  EXPECT_FALSE(copy.contains("someone"));
  EXPECT_EQ(copy, body);
  EXPECT_EQ(testenv::ReadBytes(state.ProjectXmlPath), work);
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
}

TEST_F(PublishProjectTest, ConfirmsOnlyAFolderThatIsNotEmpty) {
  const QString question = "The selected folder is not empty.%sAll duplicated files will be overwritten. Continue?";
  EXPECT_TRUE(ConfirmPublishFolder(dest, question));
  EXPECT_TRUE(FakeUi::Instance().messages.isEmpty());
  ASSERT_TRUE(testenv::WriteBytes(dest + "/.hidden", "x"));
  for (const TModalResult answer : {mrOk, mrCancel}) {
    FakeUi::Instance().Reset();
    FakeUi::Instance().answers.enqueue(answer);
    EXPECT_EQ(ConfirmPublishFolder(dest, question), answer == mrOk);
    ASSERT_EQ(FakeUi::Instance().messages.size(), 1);
    const TShownMessage& box = FakeUi::Instance().messages.first();
    EXPECT_EQ(box.text, "The selected folder is not empty.\r\nAll duplicated files will be overwritten. Continue?");
    EXPECT_EQ(box.type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(box.buttons, mbOK | mbCancel);
  }
}

}  // namespace
