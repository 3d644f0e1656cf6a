// The Help menu's and the About box's pages, opened by the link modes of the
// product information; what was opened is recorded by the scripted user.
#include <gtest/gtest.h>

#include <functional>

#include "core/base/HelpLinks.h"
#include "core/base/Version.h"
#include "support/FakeUi.h"

namespace {

// Works on a copy of CurrentVersion and sets the link modes and the addresses itself, so the
// table's expectations do not change when the product's own pages do. A field not set here keeps
// the product's value. The bool lands in WebsiteLinkMode: false expects the home page with the
// query added, true the bare address.
TVersion Product(int userGuideMode, int supportMode, bool websiteAsItStands = false) {
  TVersion v = CurrentVersion;
  v.UserGuideLinkMode = userGuideMode;
  v.SupportLinkMode = supportMode;
  v.WebsiteLinkMode = websiteAsItStands;
  v.HomePage = QStringLiteral("https://maps.example/");
  v.UserGuidePage = QStringLiteral("https://maps.example/guide/?olvanta");
  v.ContactPage = QStringLiteral("https://maps.example/contact/?olvanta");
  v.Links.ForumPage = QStringLiteral("https://maps.example/forum/?olvanta");
  v.Links.TemplatesPage = QStringLiteral("https://maps.example/templates/?olvanta");
  return v;
}

TEST(HelpLinks, LinkModesTable) {
  const QString guide = QStringLiteral("https://maps.example/guide/?olvanta");
  const QString contact = QStringLiteral("https://maps.example/contact/?olvanta");
  const struct {
    const char* label;
    std::function<void()> open;
    // The whole list of addresses the call should record; {} means that it must open nothing.
    QStringList opened;
  } cases[] = {
      {"user guide, mode 0", [] { OpenUserGuidePage(Product(0, 0)); }, {guide}},
      {"user guide, mode 1", [] { OpenUserGuidePage(Product(1, 0)); }, {guide}},
      {"user guide, mode 2 (item hidden)", [] { OpenUserGuidePage(Product(2, 0)); }, {}},
      {"user guide, mode 7", [] { OpenUserGuidePage(Product(7, 0)); }, {}},
      {"support, mode 0", [] { OpenSupportPage(Product(1, 0)); }, {contact}},
      {"support, mode 1", [] { OpenSupportPage(Product(1, 1)); }, {contact}},
      {"support, mode 2", [] { OpenSupportPage(Product(1, 2)); }, {}},
      {"About help button, any mode", [] { OpenContactPage(Product(1, 2)); }, {contact}},
      {"website with the query", [] { OpenWebsite(Product(1, 0, false)); },
       {QStringLiteral("https://maps.example/?olvanta")}},
      {"website as it stands", [] { OpenWebsite(Product(1, 0, true)); }, {QStringLiteral("https://maps.example/")}},
      {"forum", [] { OpenForumPage(Product(1, 0)); }, {QStringLiteral("https://maps.example/forum/?olvanta")}},
      {"template gallery", [] { OpenTemplatesGallery(Product(1, 0)); },
       {QStringLiteral("https://maps.example/templates/?olvanta")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The record is shared by all cases: without the reset the second case would still see the
    // first one's address and fail.
    FakeUi::Instance().Reset();
    c.open();
    EXPECT_EQ(FakeUi::Instance().openedUrls, c.opened);
  }
}

TEST(HelpLinks, BlankPagesOpenNothing) {
  TVersion v = Product(0, 0);
  v.UserGuidePage = QStringLiteral("  ");
  v.ContactPage = QString();
  FakeUi::Instance().Reset();
  // Modes 0 and 1 do open a page in the table above, so here only the blank address, spaces alone
  // or a null string, can be what stops them. The single reset before the loop lets one final
  // check cover all four calls.
  for (int mode : {0, 1}) {
    v.UserGuideLinkMode = mode;
    v.SupportLinkMode = mode;
    OpenUserGuidePage(v);
    OpenSupportPage(v);
  }
  EXPECT_TRUE(FakeUi::Instance().openedUrls.isEmpty());
}

// Mode 3 counts as visible: only the value 2 hides the item, not every value outside 0 and 1.
TEST(HelpLinks, UserGuideItemHiddenOnlyInMode2) {
  for (int mode : {0, 1, 2, 3}) EXPECT_EQ(UserGuideItemVisible(Product(mode, 0)), mode != 2) << mode;
}

TEST(HelpLinks, ProductPagesLieOnTheProductSite) {
  // Checks the real CurrentVersion rather than Product(), so an edit that moves one of these pages
  // off HomePage or drops its query fails here.
  for (const QString& page : {CurrentVersion.UserGuidePage, CurrentVersion.ContactPage,
                              CurrentVersion.Links.ForumPage, CurrentVersion.TemplatesPage()}) {
    EXPECT_TRUE(page.startsWith(CurrentVersion.HomePage)) << page.toStdString();
    EXPECT_TRUE(page.endsWith(QStringLiteral("/?olvanta"))) << page.toStdString();
  }
}

}  // namespace
