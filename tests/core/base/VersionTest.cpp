/*
 * Checks the fixed product data and that the page addresses are built on HomePage with the
 * expected query.
 */
#include <gtest/gtest.h>

#include "core/base/Version.h"
#include "support/QtPrinters.h"

namespace {

TEST(Version, ProductInformation) {
  EXPECT_EQ(CurrentVersion.VersionText, QStringLiteral("7.00"));
  EXPECT_FALSE(CurrentVersion.WebsiteLinkMode);
  EXPECT_EQ(CurrentVersion.UserGuideLinkMode, 1);
  EXPECT_EQ(CurrentVersion.SupportLinkMode, 0);
  EXPECT_FALSE(CurrentVersion.PublisherName.isEmpty());
  EXPECT_FALSE(CurrentVersion.CopyrightText.isEmpty());
  // Each page lies on the product site and carries the program's query.
  const struct {
    QString page;
    const char* path;
  } pages[] = {
      {CurrentVersion.UserGuidePage, "user-guide/?olvanta"},
      {CurrentVersion.ContactPage, "contact-us/?olvanta"},
      {CurrentVersion.TemplatesPage(), "templates/?olvanta"},
  };
  for (const auto& p : pages) {
    EXPECT_TRUE(p.page.startsWith(CurrentVersion.HomePage)) << p.path;
    EXPECT_TRUE(p.page.endsWith(QLatin1String(p.path))) << p.path;
  }
  EXPECT_EQ(CurrentVersion.WebsiteLink(), CurrentVersion.HomePage + QStringLiteral("?olvanta"));
  // Changes a copy, so the global CurrentVersion stays as other tests expect it. With
  // WebsiteLinkMode true the link is HomePage alone; with false, as checked above, the query is
  // appended.
  TVersion plain = CurrentVersion;
  plain.WebsiteLinkMode = true;
  EXPECT_EQ(plain.WebsiteLink(), CurrentVersion.HomePage);
}

}  // namespace
