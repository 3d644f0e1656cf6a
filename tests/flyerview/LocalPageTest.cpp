// What a page from the disk may load, by the rules alone: the folder of its
// address, and each request by where the file lies, where its links lead and
// what kind of file it is asked as.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "flyerview/LocalPage.h"
#include "support/ByteNameLinks.h"
#include "support/TestEnv.h"

namespace {

QUrl File(const QString& path) { return QUrl::fromLocalFile(path); }

// "Picture", "Page"...: the kind's name, for the messages.
const char* KindName(TLocalLoad kind) {
  switch (kind) {
    case TLocalLoad::Page:
      return "Page";
    case TLocalLoad::Frame:
      return "Frame";
    case TLocalLoad::Picture:
      return "Picture";
    case TLocalLoad::StyleSheet:
      return "StyleSheet";
    case TLocalLoad::Script:
      return "Script";
    case TLocalLoad::Font:
      return "Font";
    case TLocalLoad::Other:
      return "Other";
  }
  return "?";
}

TEST(FlyerviewLocalFolder, LoadsEachFileOnlyInsideTheFolderAndAsWhatItIs) {
  const QString base = testenv::MakeDir("disk");
  const QString root = base + "/offer";
  const QString out = base + "/outside";
  for (const char* name : {"offer.htm", "page.htm", "pic.png", "PIC2.PNG", "my pic.png", "sub/pic2.png",
                           "style.css", "extra.js", "mod.mjs", "fonts/offer.ttf", "prices.txt", "data.json",
                           ".hidden.png", ".cache/pic.png", "sub/.x/pic.png"})
    ASSERT_TRUE(testenv::WriteBytes(root + "/" + name, "x"));
  ASSERT_TRUE(testenv::WriteBytes(out + "/out.png", "x"));
  ASSERT_TRUE(testenv::WriteBytes(out + "/page.htm", "x"));
  ASSERT_TRUE(QFile::link(root + "/pic.png", root + "/in-link.png"));
  ASSERT_TRUE(QFile::link(out + "/out.png", root + "/out-link.png"));
  ASSERT_TRUE(QFile::link(root + "/prices.txt", root + "/kind-link.js"));
  ASSERT_TRUE(QFile::link(root + "/.cache/pic.png", root + "/hidden-link.png"));
  ASSERT_TRUE(QFile::link(out, root + "/folder-link"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(root + "/sub/pipe.png").constData(), 0600), 0);

  const TLocalFolder folder(File(root + "/offer.htm"));
  ASSERT_TRUE(folder.IsLocal());
  EXPECT_EQ(folder.Path(), root);

  using K = TLocalLoad;
  const struct {
    QUrl url;
    K kind;
    bool allowed;
  } cases[] = {
      // Web addresses are not the rules' business.
      {QUrl("https://www.example.com/pic.png"), K::Picture, true},
      {QUrl("https://www.example.com/data"), K::Other, true},
      {QUrl("http://www.example.com/"), K::Frame, true},
      // The page itself, its pictures, style sheets, scripts and fonts.
      {File(root + "/offer.htm"), K::Page, true},
      {File(root + "/pic.png"), K::Picture, true},
      {File(root + "/PIC2.PNG"), K::Picture, true},
      {File(root + "/my pic.png"), K::Picture, true},
      {File(root + "/sub/pic2.png"), K::Picture, true},
      {File(root + "/style.css"), K::StyleSheet, true},
      {File(root + "/extra.js"), K::Script, true},
      {File(root + "/mod.mjs"), K::Script, true},
      {File(root + "/fonts/offer.ttf"), K::Font, true},
      {QUrl("file://" + root + "/sub/../pic.png"), K::Picture, true},
      // Links to other pages inside, there or not.
      {File(root + "/page.htm"), K::Page, true},
      {File(root + "/prices.txt"), K::Page, true},
      {File(root + "/sub"), K::Page, true},
      {File(root), K::Page, true},
      {File(root + "/missing.htm"), K::Page, true},
      // Nothing local is read by a script, shown in a frame or an object, or
      // loaded as media, a worker or a prefetch.
      {File(root + "/prices.txt"), K::Other, false},
      {File(root + "/pic.png"), K::Other, false},
      {File(root + "/page.htm"), K::Frame, false},
      {File(root + "/offer.htm"), K::Frame, false},
      {File(root + "/pic.png"), K::Frame, false},
      // Only as what the file's extension says it is.
      {File(root + "/prices.txt"), K::Script, false},
      {File(root + "/prices.txt"), K::StyleSheet, false},
      {File(root + "/prices.txt"), K::Picture, false},
      {File(root + "/prices.txt"), K::Font, false},
      {File(root + "/data.json"), K::Script, false},
      {File(root + "/pic.png"), K::Script, false},
      {File(root + "/style.css"), K::Picture, false},
      {File(root + "/extra.js"), K::StyleSheet, false},
      // Hidden files and folders, links leading out, hidden or to another
      // kind, and what is no regular file.
      {File(root + "/.hidden.png"), K::Picture, false},
      {File(root + "/.cache/pic.png"), K::Picture, false},
      {File(root + "/sub/.x/pic.png"), K::Picture, false},
      {File(root + "/in-link.png"), K::Picture, true},
      {File(root + "/out-link.png"), K::Picture, false},
      {File(root + "/hidden-link.png"), K::Picture, false},
      {File(root + "/kind-link.js"), K::Script, false},
      {File(root + "/folder-link/out.png"), K::Picture, false},
      {File(root + "/folder-link/page.htm"), K::Page, false},
      {File(root + "/sub/pipe.png"), K::Picture, false},
      {File(root + "/sub"), K::Picture, false},
      {File(root + "/missing.png"), K::Picture, false},
      // Outside the folder.
      {File(out + "/out.png"), K::Picture, false},
      {File(out + "/page.htm"), K::Page, false},
      {File(out + "/missing.htm"), K::Page, false},
      {QUrl("file://" + root + "/sub/../../outside/out.png"), K::Picture, false},
      {File(base), K::Page, false},
      {File(QDir::rootPath()), K::Page, false},
      {QUrl("file://otherhost" + root + "/pic.png"), K::Picture, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(folder.Allows(c.url, c.kind), c.allowed) << c.url.toString().toStdString() << " as " << KindName(c.kind);
}

// A folder from someone else holds harmless files and, under names whose
// bytes are no UTF-8 (or not the name they decode to), links to files
// anywhere. Decoded as text the escapes of such a name become the harmless
// file's name; the engine opens the raw bytes, the link. Each is refused,
// whatever it is asked as.
TEST(FlyerviewLocalFolder, LoadsOnlyTheBytesTheRulesLookedAt) {
  const QString base = testenv::MakeDir("disk");
  const QString root = base + "/offer";
  const QString out = base + "/outside";
  const QByteArray replacement = "\xEF\xBF\xBD";  // what text decoding makes of a byte that is no UTF-8
  TByteNameLinks links;
  ASSERT_TRUE(testenv::WriteBytes(root + "/offer.htm", "x"));
  ASSERT_TRUE(testenv::WriteBytes(root + "/pic.png", "x"));
  ASSERT_TRUE(testenv::WriteBytes(root + "/sub/pic2.png", "x"));
  for (const char* name : {"out.css", "out.js", "out.mjs", "out.png", "out.htm", "pics/out.png"})
    ASSERT_TRUE(testenv::WriteBytes(out + "/" + name, "x"));
  // The bytes the engine opens (links out) and the harmless file that the
  // rules took them for.
  const struct {
    QByteArray bytes;
    QByteArray decoded;
  } names[] = {
      {"\xFF.css", replacement + ".css"},
      {"\xFF.js", replacement + ".js"},
      {"\xFF.mjs", replacement + ".mjs"},
      {"\xFF.png", replacement + ".png"},
      {"\xFF.htm", replacement + ".htm"},
      {"\xC0\xAF.css", replacement.repeated(2) + ".css"},          // an overlong "/"
      {"\xED\xA0\x80.css", replacement.repeated(3) + ".css"},      // a surrogate
      {"\xF4\x90\x80\x80.css", replacement.repeated(4) + ".css"},  // beyond U+10FFFF
      {"\xEF\xBF\xBE.css", replacement.repeated(3) + ".css"},      // U+FFFE, UTF-8 all the same
  };
  for (const auto& name : names) {
    const QString decoy = root + "/" + QString::fromUtf8(name.decoded);
    if (!QFile::exists(decoy)) {
      ASSERT_TRUE(testenv::WriteBytes(decoy, "x"));
    }
    const QString target = out + "/out." + QFileInfo(QString::fromUtf8(name.decoded)).suffix();
    ASSERT_TRUE(links.Make(target, root, name.bytes)) << name.bytes.toHex().toStdString();
  }
  // A harmless folder, and a link to a folder outside at the bytes that decode to it.
  ASSERT_TRUE(testenv::WriteBytes(root + "/" + QString::fromUtf8(replacement) + "/out.png", "x"));
  ASSERT_TRUE(links.Make(out + "/pics", root, "\xFF"));
  // A link out that an engine cutting the name at a NUL would open.
  ASSERT_TRUE(QFile::link(out + "/out.htm", root + "/page.htm"));
  // Names that are UTF-8 and what the rules read: allowed.
  for (const char* name :
       {"\xC3\xA9t\xC3\xA9.css", "\xE5\x9C\xB0\xE5\x9B\xBE/pic.png", "a\\b.png", "a;b.css", "a%b.css"})
    ASSERT_TRUE(testenv::WriteBytes(root + "/" + QString::fromUtf8(name), "x"));

  const TLocalFolder folder(File(root + "/offer.htm"));
  const QString prefix = QUrl::fromLocalFile(root).toString(QUrl::FullyEncoded) + "/";
  using K = TLocalLoad;
  const struct {
    const char* name;  // after the folder's address, as the page writes it
    K kind;
    bool allowed;
  } cases[] = {
      // The bytes that are no UTF-8, as each kind of request.
      {"%FF.css", K::StyleSheet, false},
      {"%ff.css", K::StyleSheet, false},
      {"%FF.js", K::Script, false},
      {"%FF.mjs", K::Script, false},
      {"%FF.png", K::Picture, false},
      {"%FF.htm", K::Page, false},
      {"%FF/out.png", K::Picture, false},
      {"%FF", K::Page, false},
      {"%C0%AF.css", K::StyleSheet, false},
      {"%ED%A0%80.css", K::StyleSheet, false},
      {"%F4%90%80%80.css", K::StyleSheet, false},
      {"%EF%BF%BE.css", K::StyleSheet, false},
      // An escaped NUL or "/": the name the rules read is not the one opened.
      {"page.htm%00.htm", K::Page, false},
      {"sub%2Fpic2.png", K::Picture, false},
      {"sub%2f..%2fpic.png", K::Picture, false},
      // The harmless files by their own names, and names in UTF-8.
      {"%EF%BF%BD.css", K::StyleSheet, true},
      {"%EF%BF%BD/out.png", K::Picture, true},
      {"%C3%A9t%C3%A9.css", K::StyleSheet, true},
      {"\xC3\xA9t\xC3\xA9.css", K::StyleSheet, true},
      {"%E5%9C%B0%E5%9B%BE/pic.png", K::Picture, true},
      {"a%5Cb.png", K::Picture, true},
      {"a;b.css", K::StyleSheet, true},
      {"a%25b.css", K::StyleSheet, true},
      {"%70ic.png", K::Picture, true},
      {"sub//pic2.png", K::Picture, true},
      {"pic.png?v=%FF#%FF", K::Picture, true},
      {"offer.htm?%FF", K::Page, true},
  };
  for (const auto& c : cases) {
    const QUrl url(prefix + QString::fromUtf8(c.name));
    EXPECT_EQ(folder.Allows(url, c.kind), c.allowed) << c.name << " as " << KindName(c.kind);
  }

  // A page given by such an address is not shown either, nor anything beside it.
  const TLocalFolder linked(QUrl(prefix + "%FF.htm"));
  EXPECT_FALSE(linked.Allows(QUrl(prefix + "%FF.htm"), K::Page));
  EXPECT_FALSE(linked.Allows(QUrl(prefix + "%FF.css"), K::StyleSheet));
  const TLocalFolder inFolder(QUrl(prefix + "%FF/out.htm"));
  EXPECT_FALSE(inFolder.Allows(QUrl(prefix + "%FF/out.png"), K::Picture));
}

TEST(FlyerviewLocalFolder, TheFolderIsTheOneTheAddressNames) {
  const QString base = testenv::MakeDir("disk");
  ASSERT_TRUE(testenv::WriteBytes(base + "/offer/offer.htm", "x"));
  ASSERT_TRUE(testenv::WriteBytes(base + "/offer/pic.png", "x"));
  ASSERT_TRUE(testenv::WriteBytes(base + "/elsewhere/pic.png", "x"));

  // A web page: no local file at all.
  const TLocalFolder web(QUrl("https://www.example.com/offer.htm"));
  EXPECT_FALSE(web.IsLocal());
  EXPECT_TRUE(web.Path().isEmpty());
  EXPECT_FALSE(web.Allows(File(base + "/offer/pic.png"), TLocalLoad::Picture));
  EXPECT_TRUE(web.Allows(QUrl("https://www.example.com/pic.png"), TLocalLoad::Picture));

  // A folder: its own files.
  const TLocalFolder named(File(base + "/offer"));
  EXPECT_EQ(named.Path(), base + "/offer");
  EXPECT_TRUE(named.Allows(File(base + "/offer"), TLocalLoad::Page));
  EXPECT_TRUE(named.Allows(File(base + "/offer/pic.png"), TLocalLoad::Picture));

  // A page by a link from elsewhere: it is shown, and the files beside the
  // link are its own, not those beside the file it leads to.
  ASSERT_TRUE(QFile::link(base + "/offer/offer.htm", base + "/elsewhere/linked.htm"));
  const TLocalFolder linked(File(base + "/elsewhere/linked.htm"));
  EXPECT_EQ(linked.Path(), base + "/elsewhere");
  EXPECT_TRUE(linked.Allows(File(base + "/elsewhere/linked.htm"), TLocalLoad::Page));
  EXPECT_TRUE(linked.Allows(File(base + "/elsewhere/pic.png"), TLocalLoad::Picture));
  EXPECT_FALSE(linked.Allows(File(base + "/offer/pic.png"), TLocalLoad::Picture));
  EXPECT_FALSE(linked.Allows(File(base + "/offer/offer.htm"), TLocalLoad::Page));

  // A page that is not there: the engine may say so, and nothing else is loaded.
  const TLocalFolder missing(File(base + "/gone/offer.htm"));
  EXPECT_TRUE(missing.IsLocal());
  EXPECT_TRUE(missing.Allows(File(base + "/gone/offer.htm"), TLocalLoad::Page));
  EXPECT_FALSE(missing.Allows(File(base + "/gone/pic.png"), TLocalLoad::Picture));
  EXPECT_FALSE(missing.Allows(File(base + "/gone/other.htm"), TLocalLoad::Page));
}

}  // namespace
