/*
 * Picks the answer by the address's scheme first, then by the page's folder and `newWindow`; it
 * opens nothing itself, the caller acts on the result.
 */
#include "flyerview/LinkRules.h"

#include <QString>

namespace {

bool SchemeIs(const QString& scheme, const char* name) { return scheme == QLatin1String(name); }

}  // namespace

TLinkWay LinkWay(const TLocalFolder& folder, const QUrl& url, bool newWindow) {
  const QString scheme = url.scheme().toLower();
  if (SchemeIs(scheme, "http") || SchemeIs(scheme, "https")) {
    if (folder.IsLocal()) return TLinkWay::WebAddressRefused;
    return newWindow ? TLinkWay::Browser : TLinkWay::Window;
  }
  if (SchemeIs(scheme, "mailto")) return TLinkWay::Mail;
  // For a web page the folder is empty, so Allows refuses every file.
  if (SchemeIs(scheme, "file")) return folder.Allows(url, TLocalLoad::Page) ? TLinkWay::Window : TLinkWay::FileRefused;
  // about:blank passes in the window, but is refused for a new one.
  if (!newWindow && (SchemeIs(scheme, "about") || SchemeIs(scheme, "data") || SchemeIs(scheme, "blob")))
    return TLinkWay::Window;
  return TLinkWay::AddressRefused;
}
