// What a page from the disk may load, by the rules alone: the folder of its
// address, and each request by where the file lies, where its links lead and
// what kind of file it is asked as.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QUrl>

#include "flyerview/LocalPage.h"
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
