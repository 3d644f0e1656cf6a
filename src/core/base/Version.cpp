/*
 * Fills the constant product record once at start-up and derives the website link from it.
 */
#include "core/base/Version.h"

namespace {

const QString kSite = QStringLiteral("https://www.cartoloom.com/");
const QString kQuery = QStringLiteral("?olvanta");

TVersion MakeCurrentVersion() {
  TVersion v;
  v.VersionText = QStringLiteral("7.00");
  v.WebsiteLinkMode = false;
  v.PublisherName = QStringLiteral("Cartoloom");
  v.HomePage = kSite;
  v.CopyrightText = QStringLiteral("Copyright \u00A9 2026 Cartoloom. All rights reserved.");
  v.UserGuideLinkMode = 1;
  v.UserGuidePage = kSite + QStringLiteral("user-guide/") + kQuery;
  v.SupportLinkMode = 0;
  v.ContactPage = kSite + QStringLiteral("contact-us/") + kQuery;
  v.Links.ForumPage = kSite + QStringLiteral("forum/") + kQuery;
  v.Links.TemplatesPage = kSite + QStringLiteral("templates/") + kQuery;
  return v;
}

}  // namespace

// Initialised at run time, after kSite and kQuery because they stand above it. Static initialisers
// in other source files may run earlier and must not read it.
const TVersion CurrentVersion = MakeCurrentVersion();

QString TVersion::WebsiteLink() const { return WebsiteLinkMode ? HomePage : HomePage + kQuery; }
