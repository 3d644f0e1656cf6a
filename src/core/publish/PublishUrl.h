#pragma once
// The web address proposed for an uploaded page, and which addresses the
// upload window's links may open.

#include <QString>

struct TPublishUrl {
  QString Url;         // the possible address
  QString Suggestion;  // the same without "/public_html" and "/htdocs"; empty when that is Url itself
};

// From `text` (the address so far): an empty text or exactly "http://"
// becomes "http://" + host + remote folder + page file, the folder's and the
// file's names escaped as an address needs them (a space as %20, "#" as
// %23, "%" as %25, a letter beyond ASCII as its UTF-8 bytes); any other text
// is an address the user gave, whose escapes stay as they are and whose
// spaces and letters beyond ASCII are escaped. A text whose last part has no
// extension and that does not end in "/" gets a "/"; with `replaceFileName`
// everything after the last "/" becomes `pageFile`, escaped.
TPublishUrl SetPublishUrl(QString text, bool replaceFileName, const QString& host, const QString& remoteFolder,
                          const QString& pageFile);

// True for an http or https address with a host: the only addresses the
// upload window hands to the browser.
bool IsWebAddress(const QString& text);
