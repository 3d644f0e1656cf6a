// The rules of the editor's map scheme, without a browser: which file a
// request is answered with, what a page may ask for at all, the content
// types and the page policy put into every page.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "core/base/uGlobal.h"
#include "core/page/MapRequest.h"
#include "core/page/PlayerFiles.h"
#include "support/TestEnv.h"

namespace {

const QByteArray kBom = "\xEF\xBB\xBF";

QByteArray Meta() { return MapPagePolicyMeta().toLatin1(); }

// A program folder whose player files say that they are the program's, and
// a work folder holding a project that brings a player, scripts and links of
// its own; beside it a file that no page may read.
struct TFolders {
  QString work;
  QString outside;
  TFolders() {
    testenv::UseEmptyProgramFolder();
    QDir().mkpath(FilesDir);
    for (const QString& name : MapPlayerFiles() + MapPlayerBaseParts()) {
      if (name != MapPlayerBaseFile()) {
        EXPECT_TRUE(testenv::WriteBytes(FilesDir + name, "program " + name.toUtf8()));
      }
    }
    work = testenv::MakeDir("work") + "/";
    outside = testenv::MakeDir("outside") + "/";
    EXPECT_TRUE(testenv::WriteBytes(outside + "secret.txt", "secret"));
    const struct {
      const char* name;
      const char* text;
    } files[] = {
        {"olvanta.htm", "<!DOCTYPE html><p>page</p>"},
        {"olvanta/project.xml", "<zariroviz/>"},
        {"olvanta/loader.swf", R"({"olvantaMovie":"loader","player":"evil.js"})"},
        {"olvanta/olvanta-player.js", "project player"},
        {"olvanta/olvanta-base.js", "project base"},
        {"olvanta/olvanta-files.js", "project part"},
        {"olvanta/evil.js", "evil"},
        {"olvanta/project.xml.js", "OlvantaTwin(\"project.xml\", \"<zariroviz/>\");"},
        {"olvanta/icons/dot.png", "png"},
        {"a b#c%d?.xml", "odd name"},
    };
    for (const auto& f : files) EXPECT_TRUE(testenv::WriteBytes(work + f.name, f.text));
    EXPECT_TRUE(QFile::link(outside + "secret.txt", work + "olvanta/out.xml"));
    EXPECT_TRUE(QFile::link(outside, work + "olvanta/link"));
    EXPECT_TRUE(QFile::link(work + "olvanta/project.xml", work + "olvanta/alias.xml"));
    // Hard links: one to a file outside, one between two files of the folder.
    EXPECT_TRUE(testenv::WriteBytes(outside + "linked.txt", "linked"));
    EXPECT_EQ(::link(QFile::encodeName(outside + "linked.txt").constData(),
                     QFile::encodeName(work + "olvanta/hard.xml").constData()),
              0);
    EXPECT_TRUE(testenv::WriteBytes(work + "olvanta/notes.xml", "<notes/>"));
    EXPECT_EQ(::link(QFile::encodeName(work + "olvanta/notes.xml").constData(),
                     QFile::encodeName(work + "olvanta/notes-too.xml").constData()),
              0);
    EXPECT_EQ(::mkfifo(QFile::encodeName(work + "olvanta/pipe.xml").constData(), 0600), 0);
    WorkDir = work;
  }
};

TEST(MapRequest, WorkFilesInsideTheFolderAndTheProgramsPlayer) {
  const TFolders f;
  using K = TMapTarget::Kind;
  const struct {
    QString url;
    K what;
    QByteArray body;  // the answer's body (pages: without the policy)
  } cases[] = {
      {"olvanta://work/olvanta/project.xml", K::WorkFile, "<zariroviz/>"},
      {"olvanta://work/olvanta/project.xml?x=1#top", K::WorkFile, "<zariroviz/>"},
      {"olvanta://work/olvanta/icons/dot.png", K::WorkFile, "png"},
      {"olvanta://work/olvanta/alias.xml", K::WorkFile, "<zariroviz/>"},
      {"olvanta://work/a%20b%23c%25d%3F.xml", K::WorkFile, "odd name"},
      {MapWorkUrl(f.work + "a b#c%d?.xml", f.work).toString(), K::WorkFile, "odd name"},
      // The player is the program's, in whatever folder it is asked for.
      {"olvanta://work/olvanta/olvanta-player.js", K::PlayerFile, "program olvanta-player.js"},
      {"olvanta://work/olvanta/loader.swf", K::PlayerFile, "program loader.swf"},
      {"olvanta://work/olvanta/olvanta-placemark.js", K::PlayerFile, "program olvanta-placemark.js"},
      {"olvanta://work/no/such/folder/olvanta-player.js", K::PlayerFile, "program olvanta-player.js"},
      {"olvanta://work/olvanta-legend.js", K::PlayerFile, "program olvanta-legend.js"},
      // Any other script: a stray part, a twin, the project's own.
      {"olvanta://work/olvanta/evil.js", K::Denied, ""},
      {"olvanta://work/olvanta/project.xml.js", K::Denied, ""},
      {"olvanta://work/olvanta/olvanta-files.js", K::Denied, ""},
      {"olvanta://work/olvanta/EVIL.JS", K::Denied, ""},
      {"olvanta://work/olvanta/OLVANTA-PLAYER.JS", K::Denied, ""},
      {"olvanta://work/olvanta/module.mjs", K::Denied, ""},
      // Leaving the folder.
      {"olvanta://work/olvanta/../olvanta.htm", K::Denied, ""},
      {"olvanta://work/olvanta/%2e%2e/%2e%2e/etc/passwd", K::Denied, ""},
      {"olvanta://work/%2E%2E/outside/secret.txt", K::Denied, ""},
      {"olvanta://work//etc/passwd", K::Denied, ""},
      {"olvanta://work/%2Fetc%2Fpasswd", K::Denied, ""},
      {"olvanta://work/olvanta%5C..%5C..%5Csecret.txt", K::Denied, ""},
      {"olvanta://work/olvanta/project.xml%00.png", K::Denied, ""},
      {"olvanta://work/olvanta/out.xml", K::Denied, ""},
      {"olvanta://work/olvanta/link/secret.txt", K::Denied, ""},
      // A file with a second name may be any file of the user's.
      {"olvanta://work/olvanta/hard.xml", K::Denied, ""},
      {"olvanta://work/olvanta/notes.xml", K::Denied, ""},
      // Other addresses.
      {"olvanta://other/olvanta/project.xml", K::Denied, ""},
      {"olvanta://work:8080/olvanta/project.xml", K::Denied, ""},
      {"olvanta://user@work/olvanta/project.xml", K::Denied, ""},
      {"file://" + f.work + "olvanta/project.xml", K::Denied, ""},
      {"http://work/olvanta/project.xml", K::Denied, ""},
      // Nothing to answer.
      {"olvanta://work/", K::NotFound, ""},
      {"olvanta://work/olvanta/", K::NotFound, ""},
      {"olvanta://work/olvanta", K::NotFound, ""},
      {"olvanta://work/olvanta/missing.xml", K::NotFound, ""},
      {"olvanta://work/olvanta/pipe.xml", K::NotFound, ""},
  };
  TMapFiles files;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url.toStdString());
    const QUrl url(c.url);
    EXPECT_EQ(MapRequestTarget(url, f.work).What, c.what);
    const TMapFiles::TAnswer answer = files.Answer(url);
    EXPECT_EQ(answer.What, c.what);
    EXPECT_EQ(answer.Body, c.body);
  }
  // Where the rules are asked for a file of the work folder, the file is named.
  const TMapTarget project = MapRequestTarget(QUrl("olvanta://work/olvanta/project.xml"), f.work);
  EXPECT_EQ(project.Path, QFileInfo(f.work + "olvanta/project.xml").canonicalFilePath());
  EXPECT_EQ(MapRequestTarget(QUrl("olvanta://work/x/loader.swf"), f.work).Name, "loader.swf");
  // The work folder is read when asked: another one answers for itself.
  WorkDir = f.outside;
  EXPECT_EQ(files.Answer(QUrl("olvanta://work/secret.txt")).Body, "secret");
  EXPECT_EQ(files.Answer(QUrl("olvanta://work/olvanta/project.xml")).What, K::NotFound);
}

TEST(MapRequest, PlayerBaseJoinedFromTheProgramsPartsUntilOneChanges) {
  const TFolders f;
  TMapFiles files;
  const QUrl base("olvanta://work/olvanta/olvanta-base.js");
  bool ok = false;
  const QByteArray joined = JoinedMapPlayerBase(ok);
  ASSERT_TRUE(ok);
  TMapFiles::TAnswer answer = files.Answer(base);
  EXPECT_EQ(answer.What, TMapTarget::PlayerFile);
  EXPECT_EQ(answer.Body, joined);
  EXPECT_FALSE(answer.Body.contains("project base"));
  EXPECT_EQ(answer.ContentType, "text/javascript; charset=utf-8");

  // A part that changes is joined again; one that goes leaves no base.
  const QString part = FilesDir + MapPlayerBaseParts().value(2);
  ASSERT_TRUE(testenv::WriteBytes(part, "a changed part"));
  EXPECT_TRUE(files.Answer(base).Body.contains("a changed part"));
  ASSERT_TRUE(QFile::remove(part));
  EXPECT_EQ(files.Answer(base).What, TMapTarget::NotFound);
  EXPECT_TRUE(files.Answer(base).Body.isEmpty());
}

TEST(MapRequest, PagesAnsweredWithThePolicyAndEveryFileWithItsType) {
  const TFolders f;
  TMapFiles files;
  const TMapFiles::TAnswer page = files.Answer(QUrl("olvanta://work/olvanta.htm"));
  EXPECT_EQ(page.What, TMapTarget::WorkFile);
  EXPECT_EQ(page.ContentType, "text/html; charset=utf-8");
  EXPECT_EQ(page.Body, "<!DOCTYPE html>" + Meta() + "<p>page</p>");
  EXPECT_EQ(files.Answer(QUrl("olvanta://work/olvanta/project.xml")).ContentType, "text/xml");
  EXPECT_EQ(files.Answer(QUrl("olvanta://work/olvanta/loader.swf")).ContentType, "application/octet-stream");

  const struct {
    const char* name;
    const char* type;
  } types[] = {
      {"a.htm", "text/html; charset=utf-8"},
      {"A.HTML", "text/html; charset=utf-8"},
      {"olvanta-player.js", "text/javascript; charset=utf-8"},
      {"project.xml", "text/xml"},
      {"style.css", "text/css"},
      {"map.svg", "image/svg+xml"},
      {"dot.PNG", "image/png"},
      {"photo.jpg", "image/jpeg"},
      {"photo.jpeg", "image/jpeg"},
      {"anim.gif", "image/gif"},
      {"old.bmp", "image/bmp"},
      {"data.json", "application/json"},
      {"font.woff2", "font/woff2"},
      {"map.swf", "application/octet-stream"},
      {"folder.d/noextension", "application/octet-stream"},
      {"archive.tar.gz", "application/octet-stream"},
  };
  for (const auto& t : types) EXPECT_EQ(MapContentType(t.name), t.type) << t.name;
  EXPECT_TRUE(IsMapPageName("a/b.HTM"));
  EXPECT_FALSE(IsMapPageName("map.svg"));
  EXPECT_FALSE(IsMapPageName("htm"));
}

// The policy comes first in a page, but after a byte-order mark and the
// document type (before it the page would be drawn in quirks mode).
TEST(MapRequest, PolicyFirstInEveryPage) {
  const QByteArray meta = Meta();
  QByteArray utf16 = "\xFF\xFE";
  for (const QChar c : QStringLiteral("<!DOCTYPE html><p>\u00e9</p>")) {
    utf16 += char(c.unicode() & 0xFF);
    utf16 += char(c.unicode() >> 8);
  }
  QByteArray utf16be = "\xFE\xFF";
  for (const QChar c : QStringLiteral("<p>x</p>")) {
    utf16be += char(c.unicode() >> 8);
    utf16be += char(c.unicode() & 0xFF);
  }
  const struct {
    QByteArray page;
    QByteArray expected;
  } cases[] = {
      {"<!DOCTYPE html>\n<html><head>", "<!DOCTYPE html>" + meta + "\n<html><head>"},
      {kBom + "<!doctype html><p>x", kBom + "<!doctype html>" + meta + "<p>x"},
      {kBom + "\r\n <!DocType html SYSTEM \"about:legacy-compat\">x", kBom + "\r\n <!DocType html SYSTEM \"about:legacy-compat\">" + meta + "x"},
      {"<html><head><script>x()</script>", meta + "<html><head><script>x()</script>"},
      {kBom + "<p>x", kBom + meta + "<p>x"},
      {"<!-- first --><!DOCTYPE html>", meta + "<!-- first --><!DOCTYPE html>"},
      {"<!DOCTYPE html", meta + "<!DOCTYPE html"},
      {"<!DOCTYP", meta + "<!DOCTYP"},
      {"", meta},
      {utf16, kBom + "<!DOCTYPE html>" + meta + "<p>\xC3\xA9</p>"},
      {utf16be, kBom + meta + "<p>x</p>"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithMapPagePolicy(c.page), c.expected) << c.page.toStdString();

  const QString policy = MapPagePolicy();
  for (const char* rule : {"default-src 'none'", "script-src 'self'", "connect-src 'self'", "img-src 'self';",
                           "font-src 'self';", "object-src 'none'", "frame-src 'none'", "worker-src 'none'",
                           "base-uri 'none'", "form-action 'none'"})
    EXPECT_TRUE(policy.contains(QLatin1String(rule))) << rule;
  // Pictures and fonts come from the work folder only: the player makes none
  // of its own from data: or blob: addresses.
  for (const char* source : {"data:", "blob:", "unsafe-eval"}) EXPECT_FALSE(policy.contains(source)) << source;
  EXPECT_EQ(policy.count("unsafe-inline"), 1) << "inline styles only";
}

TEST(MapRequest, AddressesOfWorkFiles) {
  const QString work = testenv::MakeDir("work") + "/";
  const struct {
    QString path;
    bool folder;
    const char* url;  // empty: none
  } cases[] = {
      {work + "olvanta.htm", false, "olvanta://work/olvanta.htm"},
      {work + "olvanta/loader.swf", false, "olvanta://work/olvanta/loader.swf"},
      {work + "olvanta", true, "olvanta://work/olvanta/"},
      {work + "olvanta/", true, "olvanta://work/olvanta/"},
      {work, true, "olvanta://work/"},
      {work + "a b#c%d?.xml", false, "olvanta://work/a%20b%23c%25d%3F.xml"},
      {work + "olvanta/./x.xml", false, "olvanta://work/olvanta/x.xml"},
      {work, false, ""},
      {work + "../x.htm", false, ""},
      {work.chopped(1) + "-other/x.htm", false, ""},
      {"/etc/passwd", false, ""},
      {"", false, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MapWorkUrl(c.path, work, c.folder).toString(QUrl::FullyEncoded), QString::fromUtf8(c.url))
        << c.path.toStdString();
}

// What the web engine may ask for at all, before the scheme is asked.
TEST(MapRequest, RequestsAPageMayMake) {
  using R = TMapRequestKind;
  const struct {
    const char* url;
    R kind;
    bool allowed;
  } cases[] = {
      {"olvanta://work/olvanta.htm", R::Frame, true},
      {"olvanta://work/pages/Other.HTML", R::Frame, true},
      // Documents that run scripts without a page's policy.
      {"olvanta://work/olvanta/map.svg", R::Frame, false},
      {"olvanta://work/olvanta/project.xml", R::Frame, false},
      {"olvanta://work/olvanta/loader.swf", R::Frame, false},
      {"olvanta://work/olvanta/olvanta-player.js", R::Script, true},
      {"olvanta://work/deep/olvanta-base.js", R::Script, true},
      {"olvanta://work/olvanta/evil.js", R::Script, false},
      {"olvanta://work/olvanta/project.xml", R::Script, false},
      {"olvanta://work/olvanta/dot.png", R::Script, false},
      {"olvanta://work/olvanta/loader.swf", R::Script, false},
      {"olvanta://work/olvanta/project.xml", R::Other, true},
      {"olvanta://work/olvanta/dot.png", R::Other, true},
      {"olvanta://other/olvanta/dot.png", R::Other, false},
      {"http://127.0.0.1:8000/", R::Other, false},
      {"https://example.com/x.png", R::Other, false},
      {"ws://127.0.0.1:8000/", R::Other, false},
      {"file:///etc/passwd", R::Other, false},
      {"file:///etc/passwd", R::Frame, false},
      {"qrc:/qtwebchannel/qwebchannel.js", R::Script, false},
  };
  for (const auto& c : cases) EXPECT_EQ(MapRequestAllowed(QUrl(c.url), c.kind), c.allowed) << c.url;
}

}  // namespace
