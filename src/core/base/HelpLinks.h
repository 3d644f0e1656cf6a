#pragma once
// The product's web pages as the Help menu and the About box open them, by
// the link modes of the product information.

struct TVersion;

// "Online User Guide...": modes 0 and 1 open the page (a blank one is
// ignored), any other mode nothing.
void OpenUserGuidePage(const TVersion& version);
// "Contact Support...": the same by the support link mode.
void OpenSupportPage(const TVersion& version);
// The About box's website link.
void OpenWebsite(const TVersion& version);
// "Olvanta Forum...".
void OpenForumPage(const TVersion& version);
// "More Interactive Maps".
void OpenTemplatesGallery(const TVersion& version);
// The About box's "Help" button: the contact page, whatever the mode.
void OpenContactPage(const TVersion& version);
// Whether the user guide has a menu item at all.
bool UserGuideItemVisible(const TVersion& version);
