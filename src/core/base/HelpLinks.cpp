#include "core/base/HelpLinks.h"

#include "core/base/Version.h"
#include "core/base/uLibrary.h"

// Modes 0 and 1 differ only in how the system was asked to open the page;
// the desktop has one way, so both open it the same.
void OpenUserGuidePage(const TVersion& version) {
  if (version.UserGuideLinkMode == 0 || version.UserGuideLinkMode == 1) OpenURL(version.UserGuidePage);
}

void OpenSupportPage(const TVersion& version) {
  if (version.SupportLinkMode == 0 || version.SupportLinkMode == 1) OpenURL(version.ContactPage);
}

void OpenWebsite(const TVersion& version) { OpenURL(version.WebsiteLink()); }
void OpenForumPage(const TVersion& version) { OpenURL(version.Links.ForumPage); }
void OpenTemplatesGallery(const TVersion& version) { OpenURL(version.TemplatesPage()); }
void OpenContactPage(const TVersion& version) { OpenURL(version.ContactPage); }
bool UserGuideItemVisible(const TVersion& version) { return version.UserGuideLinkMode != 2; }
