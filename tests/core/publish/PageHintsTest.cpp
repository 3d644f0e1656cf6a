// The files a published page announces to the browser for its map's player:
// what is announced, as what, in which order, and what is left to the player.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include "core/publish/PageHints.h"
#include "core/xml/XmlDocument.h"
#include "support/TestEnv.h"

namespace {

const QString kModule = QStringLiteral("<module id=\"standard\" src=\"modules/standard.swf\">%1</module>");

// The player's own scripts, which every page announces first.
const QStringList kPlayer = {"script olvanta/olvanta-player.js", "script olvanta/olvanta-base.js"};

QString Point(const QString& icon) {
  return QStringLiteral("<point id=\"1\" x=\"1\" y=\"2\"><data id=\"pointtype\" value=\"%1\"/></point>").arg(icon);
}

// "as href" of each hint, for a document `body` inside the root with `rootAttrs`.
QStringList Hints(const QString& rootAttrs, const QString& body, const QString& dataSource = QStringLiteral("world.xml"),
                  const QSet<QString>& missing = {}) {
  TXmlDocument doc;
  EXPECT_TRUE(doc.LoadText(QStringLiteral("<zariroviz%1>%2</zariroviz>").arg(rootAttrs, body).toUtf8()));
  QStringList out;
  for (const TPageHint& hint : PlayerPageHints(doc, QStringLiteral("olvanta/"), dataSource,
                                               [&](const QString& name) { return !missing.contains(name); }))
    out.append(hint.As + QLatin1Char(' ') + hint.Href);
  return out;
}

TEST(PageHints, AWorldOfPlacemarksAnnouncesEveryFileThePlayerAsksForFirst) {
  const QString body = kModule.arg(QStringLiteral("<config id=\"bgimage\" value=\" files/sea.jpg \"/>")) +
                       Point(QStringLiteral("icons/standard/pin_red.png")) +
                       Point(QStringLiteral("icons/standard/pin_red.png")) + Point(QStringLiteral("icons/a/b.png"));
  EXPECT_EQ(Hints(QStringLiteral(" src=\"map.swf\""), body),
            kPlayer + QStringList({"script olvanta/olvanta-placemark.js",
                         "fetch olvanta/world.xml", "fetch olvanta/map.swf", "fetch olvanta/modules/standard.swf",
                         "image olvanta/icons/standard/pin_red.png", "image olvanta/icons/a/b.png",
                         "image olvanta/files/sea.jpg"}));
}

TEST(PageHints, TheMapAndTheOverlayPartsAsThePlayerReadsThem) {
  const QString curve = QStringLiteral("<curve id=\"1\"/>");
  const QString path = QStringLiteral("<path id=\"2\"/>");
  const struct {
    const char* what;
    QString rootAttrs;
    QString body;
    QStringList hints;
  } cases[] = {
      {"no src is map.swf", "", "", kPlayer + QStringList{"fetch olvanta/world.xml", "fetch olvanta/map.swf"}},
      {"a map picture and its size",
       " src=\"map.png\"",
       "",
       kPlayer + QStringList{"fetch olvanta/world.xml", "image olvanta/map.png", "fetch olvanta/map.xml"}},
      {"a movie in any case", " src=\"MAP.SWF\"", "",
       kPlayer + QStringList{"fetch olvanta/world.xml", "fetch olvanta/MAP.SWF"}},
      {"curves and paths draw with the line part, each part once",
       " src=\"map.swf\"",
       curve + path + curve + QStringLiteral("<ctxtlabel/><maplogo/><region/><legend/><land id=\"x\"/>"),
       kPlayer + QStringList{"script olvanta/olvanta-line.js", "script olvanta/olvanta-curve.js",
        "script olvanta/olvanta-path.js", "script olvanta/olvanta-label.js", "script olvanta/olvanta-image.js",
        "script olvanta/olvanta-region.js", "script olvanta/olvanta-legend.js", "fetch olvanta/world.xml",
        "fetch olvanta/map.swf"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Hints(c.rootAttrs, c.body), c.hints) << c.what;
}

// Names the player does not ask for under the same address, and files the
// folder does not hold, are left to the player.
TEST(PageHints, OnlyPlainNamesOfFilesThere) {
  const QString names[] = {"../outside.png",      "/etc/passwd.png", "http://example.com/a.png", "a b.png",
                           "%2e%2e/a.png",        "a.png?x=1",       "a.png#x",                  "icons//a.png",
                           "icons/./a.png",       ".hidden.png",     "\" onload=\"x.png",        "a\\b.png",
                           QString::fromUtf8("ä.png"), "icons/"};
  const QStringList bare = kPlayer + QStringList{"fetch olvanta/world.xml", "fetch olvanta/map.swf"};
  for (const QString& name : names) {
    QStringList expected = bare;
    expected.insert(2, QStringLiteral("script olvanta/olvanta-placemark.js"));
    EXPECT_EQ(Hints(QString(), Point(name.toHtmlEscaped())), expected) << qPrintable(name);
    EXPECT_FALSE(IsPlainMapFolderName(name)) << qPrintable(name);
  }
  // Not there: the module, an icon, the background picture, the map.
  const QString body = kModule.arg(QStringLiteral("<config id=\"bgimage\" value=\"files/sea.jpg\"/>")) +
                       Point(QStringLiteral("icons/gone.png"));
  EXPECT_EQ(Hints(QString(), body, QStringLiteral("world.xml"),
                  {"modules/standard.swf", "icons/gone.png", "files/sea.jpg", "map.swf"}),
            kPlayer + QStringList({"script olvanta/olvanta-placemark.js", "fetch olvanta/world.xml"}));
  // A document the player reads only once its reader has come.
  for (const QString& source : {QStringLiteral("sub/world.xml"), QStringLiteral("world.txt"), QStringLiteral("a b.xml")})
    EXPECT_EQ(Hints(QString(), QString(), source), kPlayer + QStringList({"fetch olvanta/map.swf"}))
        << qPrintable(source);
}

TEST(PageHints, AtMostSoManyPlacemarkPicturesAndNoneForAnotherDocument) {
  QString body;
  for (int i = 0; i < kMaxHintedPictures + 5; ++i) body += Point(QStringLiteral("icons/i%1.png").arg(i));
  const QStringList hints = Hints(QString(), body);
  EXPECT_EQ(hints.filter(QStringLiteral("image ")).size(), kMaxHintedPictures);
  EXPECT_EQ(hints.last(), QStringLiteral("image olvanta/icons/i%1.png").arg(kMaxHintedPictures - 1));

  TXmlDocument other;
  ASSERT_TRUE(other.LoadText("<svg src=\"map.swf\"/>"));
  EXPECT_TRUE(PlayerPageHints(other, QStringLiteral("olvanta/"), QStringLiteral("a.xml"), [](const QString&) { return true; })
                  .isEmpty());
  // A map folder that is no plain relative folder announces nothing.
  TXmlDocument doc;
  ASSERT_TRUE(doc.LoadText("<zariroviz/>"));
  for (const QString& base : {QStringLiteral("../olvanta/"), QStringLiteral("http://x/"), QStringLiteral("olvanta")})
    EXPECT_TRUE(PlayerPageHints(doc, base, QStringLiteral("a.xml"), [](const QString&) { return true; }).isEmpty())
        << qPrintable(base);
}

TEST(PageHints, MarkupAsksAsThePlayerDoes) {
  EXPECT_EQ(PageHintMarkup({}), QString());
  EXPECT_EQ(PageHintMarkup({{"olvanta/olvanta-base.js", "script"}, {"olvanta/a.xml", "fetch"}, {"olvanta/i.png", "image"}}),
            QStringLiteral("<link rel=\"preload\" href=\"olvanta/olvanta-base.js\" as=\"script\">\n"
                           "<link rel=\"preload\" href=\"olvanta/a.xml\" as=\"fetch\" crossorigin>\n"
                           "<link rel=\"preload\" href=\"olvanta/i.png\" as=\"image\">\n"));
}

// The parts announced for each overlay kind are the parts the player's own
// script loads for it: a kind or part added to one and not the other would
// have the browser fetch a part in vain, or the player wait for one.
TEST(PageHints, EachKindAnnouncesThePartsThePlayerLoadsForIt) {
  QFile script(testenv::SourceDir() + QStringLiteral("/data/Files/olvanta-player.js"));
  ASSERT_TRUE(script.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(script.readAll());
  const QRegularExpressionMatch table =
      QRegularExpression(QStringLiteral("var KIND_PARTS = \\{([^}]*)\\};")).match(text);
  ASSERT_TRUE(table.hasMatch()) << "the player's table of overlay parts was not found";
  const QRegularExpression entry(QStringLiteral("([A-Za-z]+):\\s*\\[([^\\]]*)\\]"));
  const QRegularExpression name(QStringLiteral("\"([^\"]+)\""));
  int kinds = 0;
  for (auto e = entry.globalMatch(table.captured(1)); e.hasNext(); ++kinds) {
    const QRegularExpressionMatch kind = e.next();
    QStringList expected = kPlayer;
    for (auto n = name.globalMatch(kind.captured(2)); n.hasNext();)
      expected.append(QStringLiteral("script olvanta/") + n.next().captured(1));
    expected.append(QStringLiteral("fetch olvanta/world.xml"));
    expected.append(QStringLiteral("fetch olvanta/map.swf"));
    const QString item = QStringLiteral("<%1 id=\"1\"/>").arg(kind.captured(1));
    EXPECT_EQ(Hints(QString(), item), expected) << qPrintable(kind.captured(1));
  }
  EXPECT_GE(kinds, 8);
}

}  // namespace
