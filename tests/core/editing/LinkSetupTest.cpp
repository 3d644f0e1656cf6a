// A region's link: kinds, map search, targets, and the link dialog's input and result.
#include <gtest/gtest.h>

#include "core/editing/LinkSetup.h"
#include "support/QtPrinters.h"

namespace {

// Expected map links are built from the same constant the code declares, so a changed search
// address needs no edits in the tables; the encoding test separately pins its https scheme.
const QString kSearch = QLatin1String(MapSearchAddress);

TEST(LinkSetupTest, LinkKindTable) {
  const struct {
    QString link;
    TLinkKind kind;
  } cases[] = {
      {QString(), TLinkKind::WebAddress},
      {QStringLiteral("   "), TLinkKind::WebAddress},
      {QStringLiteral("http://"), TLinkKind::WebAddress},
      {QStringLiteral("http://example.com/a"), TLinkKind::WebAddress},
      {QStringLiteral("https://example.com/a"), TLinkKind::WebAddress},
      {QStringLiteral("see http://example.com"), TLinkKind::WebAddress},
      {QStringLiteral("page.htm"), TLinkKind::FileLocation},
      {QStringLiteral("files/report.pdf"), TLinkKind::FileLocation},
      {QStringLiteral("ftp://example.com/file"), TLinkKind::FileLocation},
      {kSearch + QStringLiteral("Paris"), TLinkKind::MapSearch},
      {kSearch, TLinkKind::MapSearch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link.toStdString());
    EXPECT_EQ(LinkKindOf(c.link), c.kind);
  }
}

// The text is encoded as one piece, so reserved characters cannot change the shape of the address:
// left bare, the # in "A&B#c?d=e" would start a fragment and cut off the rest. Characters outside
// ASCII are encoded byte by byte from UTF-8, which turns "ü" into %C3%BC.
TEST(LinkSetupTest, MapSearchTextIsPercentEncoded) {
  EXPECT_TRUE(kSearch.startsWith(QLatin1String("https://")));
  EXPECT_EQ(MapSearchLink(QStringLiteral("Paris")), kSearch + QStringLiteral("Paris"));
  EXPECT_EQ(MapSearchLink(QStringLiteral("New York, USA")), kSearch + QStringLiteral("New%20York%2C%20USA"));
  EXPECT_EQ(MapSearchLink(QStringLiteral("A&B#c?d=e")), kSearch + QStringLiteral("A%26B%23c%3Fd%3De"));
  EXPECT_EQ(MapSearchLink(QStringLiteral("Zürich")), kSearch + QStringLiteral("Z%C3%BCrich"));
  // No text gives the bare address, which the kind table above still counts as a map search.
  EXPECT_EQ(MapSearchLink(QString()), kSearch);
  EXPECT_TRUE(IsMapSearchLink(MapSearchLink(QStringLiteral("New York"))));
  EXPECT_FALSE(IsMapSearchLink(QStringLiteral("http://example.com/")));
}

TEST(LinkSetupTest, OpenButtonAndOkRules) {
  const struct {
    QString location;
    bool enabled;
    bool openable;
    QString accepted;
  } cases[] = {
      {QString(), false, false, QString()},
      {QStringLiteral("  "), false, false, QStringLiteral("  ")},
      {QStringLiteral("http://"), false, false, QString()},
      {QStringLiteral(" HTTP:// "), false, false, QString()},
      {QStringLiteral("http://example.com"), true, true, QStringLiteral("http://example.com")},
      {QStringLiteral(" HTTPS://Example.com/x?y=1 "), true, true, QStringLiteral(" HTTPS://Example.com/x?y=1 ")},
      {QStringLiteral("www.example.com"), true, false, QStringLiteral("www.example.com")},
      {QStringLiteral("https://"), true, false, QStringLiteral("https://")},
      {QStringLiteral("javascript:alert(1)"), true, false, QStringLiteral("javascript:alert(1)")},
      {QStringLiteral("file:///etc/passwd"), true, false, QStringLiteral("file:///etc/passwd")},
      {QStringLiteral("page.htm"), true, false, QStringLiteral("page.htm")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.location.toStdString());
    EXPECT_EQ(GoToUrlEnabled(c.location), c.enabled);
    EXPECT_EQ(IsOpenableWebAddress(c.location), c.openable);
    EXPECT_EQ(AcceptedLocation(c.location), c.accepted);
  }
}

// The stored link fills the box of its own kind and leaves the other one empty, while the location
// is set for each kind.
TEST(LinkSetupTest, DialogInputFromStoredLink) {
  const QString search = QStringLiteral("San Jose");
  {
    SCOPED_TRACE("web address");
    const TLinkDialogInput in = LinkDialogInputFor(QStringLiteral("https://a.org"), QString(), QString(), search);
    EXPECT_EQ(in.kind, TLinkKind::WebAddress);
    EXPECT_EQ(in.location, QStringLiteral("https://a.org"));
    EXPECT_EQ(in.webAddress, QStringLiteral("https://a.org"));
    EXPECT_EQ(in.fileLocation, QString());
  }
  {
    SCOPED_TRACE("file location");
    const TLinkDialogInput in = LinkDialogInputFor(QStringLiteral("doc.pdf"), QString(), QString(), search);
    EXPECT_EQ(in.kind, TLinkKind::FileLocation);
    EXPECT_EQ(in.location, QStringLiteral("doc.pdf"));
    EXPECT_EQ(in.webAddress, QString());
    EXPECT_EQ(in.fileLocation, QStringLiteral("doc.pdf"));
  }
  {
    SCOPED_TRACE("map search takes the region's current search text");
    // The text inside the stored link is dropped: "Old Name" goes in, but the location is rebuilt
    // from the search argument and comes out as San%20Jose. Neither box is filled for this kind.
    const TLinkDialogInput in =
        LinkDialogInputFor(MapSearchLink(QStringLiteral("Old Name")), QString(), QString(), search);
    EXPECT_EQ(in.kind, TLinkKind::MapSearch);
    EXPECT_EQ(in.location, kSearch + QStringLiteral("San%20Jose"));
    EXPECT_EQ(in.webAddress, QString());
    EXPECT_EQ(in.fileLocation, QString());
  }
}

// An empty stored target means the same window, yet the last custom name is still offered:
// "frame9" comes back beside Same. A name other than "_blank" is a custom target.
TEST(LinkSetupTest, DialogTargetFromStoredTarget) {
  const struct {
    QString stored;
    QString lastCustom;
    TLinkTargetKind kind;
    QString custom;
  } cases[] = {
      {QString(), QStringLiteral("frame9"), TLinkTargetKind::Same, QStringLiteral("frame9")},
      {QStringLiteral("_blank"), QString(), TLinkTargetKind::Popup, QString()},
      {QStringLiteral("mainframe"), QStringLiteral("mainframe"), TLinkTargetKind::Custom, QStringLiteral("mainframe")},
      // The standard names keep their name instead of an empty specific target.
      {QStringLiteral("_top"), QString(), TLinkTargetKind::Custom, QStringLiteral("_top")},
      {QStringLiteral("_parent"), QString(), TLinkTargetKind::Custom, QStringLiteral("_parent")},
      {QStringLiteral("_self"), QString(), TLinkTargetKind::Custom, QStringLiteral("_self")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.toStdString());
    const TLinkDialogInput in = LinkDialogInputFor(QStringLiteral("http://a.org"), c.stored, c.lastCustom, QString());
    EXPECT_EQ(in.target, c.kind);
    EXPECT_EQ(in.customTarget, c.custom);
  }
}

// Unlike AcceptedLocation, this trims the link. The last member keeps the custom name even when
// the chosen target does not use it ("f" with Same), so it can be handed to LinkDialogInputFor as
// the last custom name next time.
TEST(LinkSetupTest, StoredLinkFromDialog) {
  EXPECT_EQ(StoredLinkFrom(QStringLiteral(" http://a.org "), TLinkTargetKind::Same, QStringLiteral("f")),
            (TStoredLink{QStringLiteral("http://a.org"), QString(), QStringLiteral("f")}));
  EXPECT_EQ(StoredLinkFrom(QStringLiteral("Http://"), TLinkTargetKind::Popup, QString()),
            (TStoredLink{QString(), QStringLiteral("_blank"), QString()}));
  EXPECT_EQ(StoredLinkFrom(QStringLiteral("a.pdf"), TLinkTargetKind::Custom, QStringLiteral("win2")),
            (TStoredLink{QStringLiteral("a.pdf"), QStringLiteral("win2"), QStringLiteral("win2")}));
  // A specific target without a name stores an empty target: the same window.
  EXPECT_EQ(StoredLinkFrom(QStringLiteral("a.pdf"), TLinkTargetKind::Custom, QString()).target, QString());
}

// Opening the dialog and pressing OK without a change must not alter the target. If "_top" came
// back as Custom with an empty name, StoredLinkFrom would store an empty target and the link would
// quietly move to the same window.
TEST(LinkSetupTest, StoredTopTargetSurvivesReopenAndOk) {
  for (const char* name : {"_top", "_parent", "_self"}) {
    SCOPED_TRACE(name);
    const QString stored = QString::fromLatin1(name);
    const TLinkDialogInput in = LinkDialogInputFor(QStringLiteral("http://a.org"), stored, QString(), QString());
    EXPECT_EQ(StoredLinkFrom(in.location, in.target, in.customTarget).target, stored);
  }
}

}  // namespace
