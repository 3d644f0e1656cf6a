#pragma once
// Product information shown by the About box and used by the Help menu.

#include <QString>

struct TVersionLinks {
  QString ForumPage;
  QString NewsPage;
  QString TemplatesPage;  // the template gallery; the only link the editor reads
};

struct TVersion {
  QString VersionText;
  bool WebsiteLinkMode = false;  // false: the home page gets "?olvanta" appended
  QString PublisherName;
  QString HomePage;
  QString CopyrightText;
  int UserGuideLinkMode = 1;  // 0 shell open, 1 OpenURL, 2 the menu item is hidden
  QString UserGuidePage;
  int SupportLinkMode = 0;  // 0 OpenURL, 1 shell open
  QString ContactPage;
  TVersionLinks Links;

  const QString& TemplatesPage() const { return Links.TemplatesPage; }
  // The address the About box's website link opens.
  QString WebsiteLink() const;
};

extern const TVersion CurrentVersion;
