// What a map folder takes from elsewhere: files of each kind, by name and
// content, taken or left out; the map movie and map.xml as they are written
// anew; a folder tree copied through the list.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/base/uGlobal.h"
#include "core/page/AllowedFiles.h"
#include "support/TestEnv.h"

namespace {

QByteArray Png() { return testenv::ReadBytes(IconsDir + QStringLiteral("standard/pin_red.png")); }
QByteArray Gif() { return testenv::ReadBytes(IconsDir + QStringLiteral("animated/pulse_red.gif")); }
QByteArray Jpeg() { return testenv::ReadBytes(MapsDir + QStringLiteral("usa/map.jpg")); }

const QByteArray kScript = "<script>alert(document.domain)</script>";
const QByteArray kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" onload=\"alert(1)\"><script>alert(2)</script></svg>";
const QByteArray kMovie =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 400 200\">\n"
    "<path data-land=\"AA\" fill=\"#EEEEEE\" d=\"M10 10H190V190H10Z\"/>\n</svg>\n";
const QByteArray kStyle = ".olv-stage { color: #333; }\n@media print { .olv-zoom { display: none; } }\n";

class AllowedFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testenv::UseShippedProgramFolder();
    folder_ = testenv::MakeDir(QStringLiteral("files")) + QLatin1Char('/');
  }

  // Whether the allow-list takes a file `name` holding `content` as `kind`.
  bool Takes(TMapFileKind kind, const QString& name, const QByteArray& content) {
    const QString path = folder_ + QString::number(++n_) + QLatin1Char('/') + name;
    EXPECT_TRUE(testenv::WriteBytes(path, content));
    return CheckMapFile(kind, path).Allowed;
  }

  QString folder_;
  int n_ = 0;
};

TEST_F(AllowedFilesTest, FilesOfEachKindTakenOrLeftOutByNameAndContent) {
  ASSERT_TRUE(Png().startsWith("\x89PNG") && Gif().startsWith("GIF8") && Jpeg().startsWith("\xFF\xD8\xFF"));
  const struct {
    TMapFileKind kind;
    const char* name;
    QByteArray content;
    bool taken;
  } cases[] = {
      // Pictures, by their first bytes and a picture's name.
      {TMapFileKind::Picture, "photo.png", Png(), true},
      {TMapFileKind::Picture, "PHOTO.PNG", Png(), true},
      {TMapFileKind::Picture, "anim.gif", Gif(), true},
      {TMapFileKind::Picture, "old.gif", "GIF87a" + Gif().mid(6), true},
      {TMapFileKind::Picture, "shot.jpg", Jpeg(), true},
      {TMapFileKind::Picture, "Shot.JPEG", Jpeg(), true},
      {TMapFileKind::Picture, "dot_red.swf", Png(), true},  // the program's icons are PNG pictures named ".swf"
      {TMapFileKind::Picture, "photo.2021.05.png", Png(), true},
      // A picture's first bytes come first: nothing guesses it to be a page.
      {TMapFileKind::Picture, "trailer.png", Png() + kScript, true},
      // No picture's content.
      {TMapFileKind::Picture, "empty.png", "", false},
      {TMapFileKind::Picture, "page.png", "<html>" + kScript, false},
      {TMapFileKind::Picture, "svg.png", kSvg, false},
      {TMapFileKind::Picture, "short.png", "\x89PNG", false},
      {TMapFileKind::Picture, "movie.swf", kMovie, false},
      // Scripts, pages and programs of the server, whatever they hold.
      {TMapFileKind::Picture, "evil.svg", kSvg, false},
      {TMapFileKind::Picture, "evil.xht", kScript, false},
      {TMapFileKind::Picture, "evil.xml", "<?xml-stylesheet href=\"evil.xsl\" type=\"text/xsl\"?><a/>", false},
      {TMapFileKind::Picture, "evil.xsl", kScript, false},
      {TMapFileKind::Picture, "shell.php", "<?php system($_GET['c']); ?>", false},
      {TMapFileKind::Picture, "shell.phtml", "<?php echo 1; ?>", false},
      {TMapFileKind::Picture, "evil.cgi", "#!/bin/sh\n", false},
      {TMapFileKind::Picture, "evil.shtm", "<!--#exec cmd=\"id\" -->", false},
      {TMapFileKind::Picture, ".htaccess", "AddHandler cgi-script .png\n", false},
      // Polyglots: a picture's first bytes under a name a server runs or a browser shows as a page.
      {TMapFileKind::Picture, "gif.html", "GIF89a" + kScript, false},
      {TMapFileKind::Picture, "gif.HTM", "GIF89a" + kScript, false},
      {TMapFileKind::Picture, "gif.svg", "GIF89a" + kSvg, false},
      {TMapFileKind::Picture, "gif.php", "GIF89a<?php echo 1; ?>", false},
      // Inner suffixes some servers act on.
      {TMapFileKind::Picture, "shell.php.png", Png(), false},
      {TMapFileKind::Picture, "shell.PHP5.png", Png(), false},
      {TMapFileKind::Picture, "x.html.gif", Gif(), false},
      {TMapFileKind::Picture, "x.cgi.jpg", Jpeg(), false},
      {TMapFileKind::Picture, "x.shtml.jpeg", Jpeg(), false},
      {TMapFileKind::Picture, "shell.asp;.jpg", Jpeg(), false},
      // Hidden files and other kinds.
      {TMapFileKind::Picture, ".hidden.png", Png(), false},
      {TMapFileKind::Picture, "notes.txt", "notes", false},
      {TMapFileKind::Picture, "data.json", "{}", false},
      {TMapFileKind::Picture, "style.css", kStyle, false},
      {TMapFileKind::Picture, "noname", Png(), false},
      {TMapFileKind::Picture, "photo.bmp", "BM" + Png(), false},
      // Modules: style sheets named ".swf".
      {TMapFileKind::Module, "standard.swf", testenv::ReadBytes(ModulesDir + QStringLiteral("standard.swf")), true},
      {TMapFileKind::Module, "style.SWF", kStyle, true},
      {TMapFileKind::Module, "quoted.swf", "a::after { content: \"}{;\" } /* { */\n", true},
      {TMapFileKind::Module, "empty.swf", "", true},
      {TMapFileKind::Module, "page.swf", "<html>" + kScript, false},
      {TMapFileKind::Module, "movie.swf", kMovie, false},
      {TMapFileKind::Module, "comment.swf", "/* " + kScript + " */ a { color: red }", false},
      {TMapFileKind::Module, "picture.swf", Png(), false},
      {TMapFileKind::Module, "descriptor.swf", "{\"olvantaMovie\":\"loader\",\"player\":\"evil.js\"}", false},
      {TMapFileKind::Module, "script.swf", "alert(document.domain)", false},
      {TMapFileKind::Module, "open.swf", "a { color: red", false},
      {TMapFileKind::Module, "closed.swf", "a { color: red } }", false},
      {TMapFileKind::Module, "string.swf", "a { content: \"open }", false},
      {TMapFileKind::Module, "latin1.swf", "a { content: \"\xE9\" }", false},
      {TMapFileKind::Module, "nul.swf", QByteArray("a { color: red }\0", 17), false},
      {TMapFileKind::Module, "style.css", kStyle, false},
      {TMapFileKind::Module, "x.php.swf", kStyle, false},
      {TMapFileKind::Module, ".style.swf", kStyle, false},
      // The map movie: an SVG, named ".swf".
      {TMapFileKind::MapMovie, "map.swf", kMovie, true},
      {TMapFileKind::MapMovie, "custom.swf", kMovie, true},
      {TMapFileKind::MapMovie, "map.swf", kSvg, true},  // taken, written anew without its script
      {TMapFileKind::MapMovie, "map.swf", "<html>" + kScript + "</html>", false},
      {TMapFileKind::MapMovie, "map.swf", "<svg><path>", false},
      {TMapFileKind::MapMovie, "map.swf", Png(), false},
      {TMapFileKind::MapMovie, "map.swf", "", false},
      {TMapFileKind::MapMovie, "map.svg", kMovie, false},
      // map.xml: a template's map file.
      {TMapFileKind::MapXml, "map.xml", "<mapdata><info><id>x</id></info></mapdata>", true},
      {TMapFileKind::MapXml, "map.xml", "<html><body>" + kScript + "</body></html>", false},
      {TMapFileKind::MapXml, "map.xml", "<mapdata>", false},
      {TMapFileKind::MapXml, "map.xml", "", false},
      {TMapFileKind::MapXml, "map.xhtml", "<mapdata/>", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " as kind " + std::to_string(int(c.kind)));
    EXPECT_EQ(Takes(c.kind, QString::fromUtf8(c.name), c.content), c.taken);
  }
}

// Names alone, as a path's last part: the suffix of the kind in any letter
// case, and nothing a server or a browser acts on before it.
TEST_F(AllowedFilesTest, NamesOfEachKind) {
  const struct {
    TMapFileKind kind;
    const char* name;
    bool taken;
  } cases[] = {
      {TMapFileKind::Picture, "icons/standard/dot_red.swf", true},
      {TMapFileKind::Picture, "files/Photo.JPG", true},
      {TMapFileKind::Picture, ".files/photo.png", true},  // only the last part counts
      {TMapFileKind::Picture, "files/.photo.png", false},
      {TMapFileKind::Picture, "photo.png.", false},
      {TMapFileKind::Picture, "photo.png ", false},
      {TMapFileKind::Picture, "photo.PhP.png", false},
      {TMapFileKind::Picture, "photo.php7.png", false},
      {TMapFileKind::Picture, "photo.svg.png", false},
      {TMapFileKind::Picture, "photo.png::$DATA", false},
      // Inner parts: none that a server might act on, as Apache acts on each
      // of them ("var" is its type-map handler), nor letters beyond ASCII;
      // digits, one letter and digits, and parts with a space are taken.
      {TMapFileKind::Picture, "a.var.gif", false},
      {TMapFileKind::Picture, "a.VAR.jpg", false},
      {TMapFileKind::Picture, "a.var.swf", false},
      {TMapFileKind::Picture, "x.svc.png", false},
      {TMapFileKind::Picture, "x.cshtml.png", false},
      {TMapFileKind::Picture, "x.vbhtml.png", false},
      {TMapFileKind::Picture, "x.axd.png", false},
      {TMapFileKind::Picture, "x.jspf.png", false},
      {TMapFileKind::Picture, "x.lasso.png", false},
      {TMapFileKind::Picture, "x.cfc.png", false},
      {TMapFileKind::Picture, "x.do.png", false},
      {TMapFileKind::Picture, "x.action.png", false},
      {TMapFileKind::Picture, "x.rdf.png", false},
      {TMapFileKind::Picture, "x.\xEF\xBD\x90\xEF\xBD\x88\xEF\xBD\x90.png", false},  // full-width "php"
      {TMapFileKind::Picture, "x.v\xC3\xA4r.png", false},
      {TMapFileKind::Picture, "x.v.png", false},
      {TMapFileKind::Picture, "x.v2a.png", false},
      {TMapFileKind::Picture, "x.2v.png", false},
      {TMapFileKind::Picture, "map.v2.png", true},
      {TMapFileKind::Picture, "photo 2024.05.png", true},
      {TMapFileKind::Picture, "photo.2021.05.png", true},
      {TMapFileKind::Picture, "St. Louis.png", true},
      {TMapFileKind::Picture, "a..png", true},
      {TMapFileKind::Picture, "\xC3\xA9t\xC3\xA9.png", true},  // beyond ASCII before the first dot
      // The suffix in ASCII letters of either case only ("\u0130" is no "I").
      {TMapFileKind::Picture, "photo.G\xC4\xB0" "F", false},
      {TMapFileKind::Picture, "photo.\xC5\xBFwf", false},  // a long "s"
      {TMapFileKind::Picture, "photo.\xEF\xBD\x90ng", false},
      {TMapFileKind::Picture, "photo\n.png", false},
      {TMapFileKind::Picture, "photo\x01.png", false},
      {TMapFileKind::Picture, "png", false},
      {TMapFileKind::Picture, "", false},
      {TMapFileKind::Module, "modules/standard.swf", true},
      {TMapFileKind::Module, "modules/standard.png", false},
      {TMapFileKind::MapMovie, "map.SWF", true},
      {TMapFileKind::MapMovie, "map.jpg", false},
      {TMapFileKind::MapXml, "map.xml", true},
      {TMapFileKind::MapXml, "map.xml.js", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsMapFileName(c.kind, QString::fromUtf8(c.name)), c.taken) << c.name;
  }
}

// Folders below a map folder by the same rules, every part after a dot
// included; a path is taken when all its folders and its file are.
TEST_F(AllowedFilesTest, FolderNamesAndPaths) {
  const struct {
    const char* name;
    bool taken;
  } folders[] = {
      {"files", true},     {"maps 2024", true},   {"v1.2", true},      {"2024.05", true},   {"x.php", false},
      {"x.asp", false},    {"a.var", false},      {"x.cgi", false},    {".git", false},     {"a;b", false},
      {"a:b", false},      {"", false},           {"x.", true},        {"x.png", false},    {"a\x01", false},
  };
  for (const auto& f : folders) EXPECT_EQ(IsMapFolderName(QString::fromUtf8(f.name)), f.taken) << f.name;
  const struct {
    TMapFileKind kind;
    const char* path;
    bool taken;
  } paths[] = {
      {TMapFileKind::Picture, "files/photo.png", true},
      {TMapFileKind::Picture, "files/2024.05/photo.png", true},
      {TMapFileKind::Picture, "files/x.php/y.png", false},
      {TMapFileKind::Picture, "x.asp/files/y.png", false},
      {TMapFileKind::Picture, ".hidden/y.png", false},
      {TMapFileKind::Picture, "files/a.var.gif", false},
      {TMapFileKind::MapXml, "map.xml", true},
      {TMapFileKind::MapMovie, "map.swf", true},
  };
  for (const auto& p : paths) EXPECT_EQ(IsMapFilePath(p.kind, QString::fromUtf8(p.path)), p.taken) << p.path;
}

// The map movie's copy holds the region outlines the player draws and
// nothing else: no script, event attribute, foreign markup, picture or
// address of elsewhere; outlines the player would not draw are left out as
// the player leaves them out, and paths of any prefix are taken as the
// player takes them, by their local names.
TEST_F(AllowedFilesTest, TheMapMovieIsWrittenAnewFromTheRegionOutlines) {
  const QByteArray movie =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [<!ENTITY x \"<script>alert(0)</script>\">]>\n"
      "<?xml-stylesheet href=\"evil.xsl\" type=\"text/xsl\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
      "viewBox=\"0 0 400 200\" width=\"400\" height=\"200\" onload=\"alert(1)\">\n"
      "<script>alert(2)</script>&x;\n"
      "<path data-land=\"AA\" fill=\"#abc\" d=\"M10 10H190V190H10Z\" onmouseover=\"alert(3)\" style=\"fill:url(x)\"/>\n"
      "<path data-land=\"B&quot;&lt;&amp;\" fill=\"Red\" d=\"m 210,10 h 180 v 180 h -180 z\"/>\n"
      "<path data-land=\"CC\" fill=\"url(http://example.com/p.svg#p)\" d=\"M1 1h5v5h-5z\"/>\n"
      "<path data-land=\"DD\" fill=\"#EEEEEE\" d=\"M1 1 url(x)\"/>\n"
      "<path data-land=\"EE\" fill=\"#EEEEEE\" d=\"M1 1 &amp;x;\"/>\n"
      "<path data-land=\"FF\"/>\n"
      "<g><path data-land=\"GG\" d=\"M1 1h1z\"/></g>\n"
      "<svg:path xmlns:svg=\"http://www.w3.org/2000/svg\" data-land=\"HH\" d=\"M1 1h1z\"/>\n"
      "<foreignObject><div xmlns=\"http://www.w3.org/1999/xhtml\"><img src=\"x\" onerror=\"alert(4)\"/></div>"
      "</foreignObject>\n"
      "<image xlink:href=\"http://example.com/x.png\"/>\n"
      "<a xlink:href=\"javascript:alert(5)\"><path data-land=\"II\" d=\"M1 1h1z\"/></a>\n"
      "</svg>\n";
  EXPECT_EQ(MapMovieCopy(movie),
            "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 400 200\">\n"
            "<path data-land=\"AA\" fill=\"#AABBCC\" d=\"M10 10H190V190H10Z\"/>\n"
            "<path data-land=\"B&quot;&lt;&amp;\" fill=\"red\" d=\"m 210,10 h 180 v 180 h -180 z\"/>\n"
            "<path data-land=\"CC\" d=\"M1 1h5v5h-5z\"/>\n"
            "<path data-land=\"FF\"/>\n"
            "<path data-land=\"HH\" d=\"M1 1h1z\"/>\n"
            "</svg>\n");
  EXPECT_EQ(MapMovieCopy("<svg:svg xmlns:svg=\"http://www.w3.org/2000/svg\"/>"),
            "<svg xmlns=\"http://www.w3.org/2000/svg\">\n</svg>\n");
  // The program's own map movies are taken whole: every region of them.
  for (const char* id : {"usa", "worldcountries"}) {
    const QByteArray own = testenv::ReadBytes(MapsDir + id + QStringLiteral("/map.swf"));
    const QByteArray copy = MapMovieCopy(own);
    ASSERT_FALSE(copy.isEmpty()) << id;
    EXPECT_EQ(copy.count("<path "), own.count("<path ")) << id;
    EXPECT_EQ(MapMovieCopy(copy), copy) << id;
  }
}

// The map movies of the table the player's test reads in chromium and
// firefox (tests/player/map-movie-cases.json), where each case says what the
// player draws of a movie and of its copy: the copy of each is the one the
// table gives, written alike again from itself, or none, with the reason.
TEST_F(AllowedFilesTest, TheMapMovieIsCopiedAsThePlayersTableSays) {
  const QByteArray json = testenv::ReadBytes(testenv::SourceDir() + QStringLiteral("/tests/player/map-movie-cases.json"));
  const QJsonArray cases = QJsonDocument::fromJson(json).object().value(QLatin1String("cases")).toArray();
  ASSERT_GE(cases.size(), 30);
  for (const QJsonValue& value : cases) {
    const QJsonObject c = value.toObject();
    SCOPED_TRACE(c.value(QLatin1String("what")).toString().toStdString());
    const QByteArray movie = c.contains(QLatin1String("bytes"))
                                 ? QByteArray::fromBase64(c.value(QLatin1String("bytes")).toString().toLatin1())
                                 : c.value(QLatin1String("movie")).toString().toUtf8();
    ASSERT_FALSE(movie.isEmpty());
    QString why;
    const QByteArray copy = MapMovieCopy(movie, &why);
    if (c.value(QLatin1String("copy")).isNull()) {
      EXPECT_TRUE(copy.isNull()) << copy.toStdString();
      EXPECT_FALSE(why.isEmpty());
    } else {
      EXPECT_EQ(QString::fromUtf8(copy), c.value(QLatin1String("copy")).toString()) << why.toStdString();
      EXPECT_EQ(MapMovieCopy(copy), copy);
    }
  }
}

// map.xml as the program writes it: no declaration, document type,
// processing instruction (a style sheet that would turn it into a page) or
// comment, and no namespace, so no element of it is one a browser runs: a
// prefixed element goes with what is inside it.
TEST_F(AllowedFilesTest, MapXmlIsWrittenByTheProgramsWriter) {
  const QByteArray xml =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<?xml-stylesheet href=\"evil.xsl\" type=\"text/xsl\"?>\n"
      "<!DOCTYPE mapdata [<!ENTITY e \"x\">]>\n"
      "<!-- comment -->\n"
      "<mapdata xmlns:h=\"http://www.w3.org/1999/xhtml\">\n"
      "\t<info><id>asia</id><title><![CDATA[Asia & more]]></title><width>640</width></info>\n"
      "\t<h:script>alert(1)</h:script>\n"
      "\t<note xmlns=\"http://www.w3.org/2000/svg\" a=\"&e;\"><?php echo 1; ?><!-- c --></note>\n"
      "</mapdata>\n";
  EXPECT_EQ(MapXmlCopy(xml),
            "<mapdata>\n"
            "\t<info><id>asia</id><title><![CDATA[Asia & more]]></title><width>640</width></info>\n"
            "\t\n"
            "\t<note a=\"&amp;e;\"/>\n"
            "</mapdata>");
  // A root of a namespace is no map file's.
  EXPECT_TRUE(MapXmlCopy("<m:mapdata xmlns:m=\"urn:m\"><info/></m:mapdata>").isNull());
  // The program's own templates read back as they were.
  for (const char* id : {"usa", "worldcountries", "custom"}) {
    const QByteArray copy = MapXmlCopy(testenv::ReadBytes(MapsDir + id + QStringLiteral("/map.xml")));
    ASSERT_FALSE(copy.isEmpty()) << id;
    EXPECT_EQ(MapXmlCopy(copy), copy) << id;
  }
}

// A folder tree through the list: what is taken at its place is copied (the
// map movie and map.xml written anew), the rest named; nothing hidden,
// nothing through a link.
TEST_F(AllowedFilesTest, AFolderTreeIsCopiedThroughTheList) {
  const QString source = testenv::MakeDir(QStringLiteral("template")) + QLatin1Char('/');
  const QString target = testenv::MakeDir(QStringLiteral("installed")) + QStringLiteral("/asia");
  const QString outside = testenv::MakeDir(QStringLiteral("outside")) + QStringLiteral("/secret.png");
  ASSERT_TRUE(testenv::WriteBytes(outside, Png()));
  const QByteArray mapXml = "<mapdata><info><id>asia</id></info></mapdata>";
  const QByteArray movie = "<svg viewBox=\"0 0 4 2\"><script>alert(1)</script><path data-land=\"A\" d=\"M0 0\"/></svg>";
  const std::pair<const char*, QByteArray> files[] = {
      {"map.xml", mapXml}, {"map.swf", movie}, {"map.jpg", Jpeg()}, {"files/bg.png", Png()},
      {"files/evil.svg", kSvg}, {"files/.htaccess", "AddHandler php-script .png"}, {".hidden/x.png", Png()},
      {"page.htm", kScript}, {"sub/deeper/icon.swf", Png()}, {"sub/deeper/notes.txt", "n"},
      {"files/x.php/y.png", Png()}, {"files/2024.05/z.png", Png()}, {"files/a.var.gif", "GIF89a: x\n"},
  };
  for (const auto& [name, content] : files) ASSERT_TRUE(testenv::WriteBytes(source + name, content));
  ASSERT_TRUE(QFile::link(outside, source + "files/linked.png"));

  QStringList leftOut;
  ASSERT_TRUE(CopyMapFolderTree(source, target, TemplateFileKind,
                                [&](const QString& relative) { leftOut << relative; }));
  EXPECT_EQ(leftOut, (QStringList{".hidden/x.png", "files/.htaccess", "files/a.var.gif", "files/evil.svg",
                                  "files/x.php/y.png", "page.htm", "sub/deeper/notes.txt"}));
  QStringList copied;
  for (QDirIterator it(target, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
       it.hasNext();)
    copied << it.next().mid(target.size() + 1);
  copied.sort();
  EXPECT_EQ(copied, (QStringList{"files", "files/2024.05", "files/2024.05/z.png", "files/bg.png", "map.jpg",
                                 "map.swf", "map.xml", "sub", "sub/deeper", "sub/deeper/icon.swf"}));
  EXPECT_EQ(testenv::ReadBytes(target + "/map.swf"), MapMovieCopy(movie));
  EXPECT_FALSE(testenv::ReadBytes(target + "/map.swf").contains("script"));
  EXPECT_EQ(testenv::ReadBytes(target + "/map.xml"), MapXmlCopy(mapXml));
  EXPECT_EQ(testenv::ReadBytes(target + "/files/bg.png"), Png());

  // One file copy at a time, the same way: taken, left out, or failed when
  // there is nothing to read.
  EXPECT_EQ(CopyMapFile(TMapFileKind::MapMovie, source + "map.swf", target + "/copy.swf"), TMapFileCopyResult::Copied);
  EXPECT_EQ(testenv::ReadBytes(target + "/copy.swf"), MapMovieCopy(movie));
  EXPECT_EQ(CopyMapFile(TMapFileKind::Module, source + "page.htm", target + "/module.swf"), TMapFileCopyResult::LeftOut);
  EXPECT_FALSE(QFileInfo::exists(target + "/module.swf"));
  EXPECT_EQ(CopyMapFile(TMapFileKind::Picture, source + "gone.png", target + "/gone.png"), TMapFileCopyResult::Failed);
}

}  // namespace
