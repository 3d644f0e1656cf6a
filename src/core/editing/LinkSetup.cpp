/*
 * Classifies a region's link text and converts it between its stored form and the values a dialog
 * edits. LinkDialogInputFor picks the kind through LinkKindOf and fills the matching field, and
 * StoredLinkFrom turns the edited location and target back into stored strings. An empty target
 * stands for Same and "_blank" for Popup, and both functions have to agree on that.
 */
#include "core/editing/LinkSetup.h"

#include <QUrl>

namespace {

const QLatin1String kHttp("http://");

bool IsBareHttp(const QString& location) { return location.trimmed().toLower() == kHttp; }

}  // namespace

QString MapSearchLink(const QString& searchText) {
  // Percent-encoding yields plain ASCII, so fromLatin1 loses nothing: "New York" becomes
  // "New%20York".
  return QLatin1String(MapSearchAddress) + QString::fromLatin1(QUrl::toPercentEncoding(searchText));
}

bool IsMapSearchLink(const QString& link) { return link.startsWith(QLatin1String(MapSearchAddress)); }

TLinkKind LinkKindOf(const QString& link) {
  if (IsMapSearchLink(link)) return TLinkKind::MapSearch;
  if (!link.contains(kHttp) && !link.contains(QLatin1String("https://")) && !link.trimmed().isEmpty())
    return TLinkKind::FileLocation;
  return TLinkKind::WebAddress;
}

bool GoToUrlEnabled(const QString& location) { return !location.trimmed().isEmpty() && !IsBareHttp(location); }

bool IsOpenableWebAddress(const QString& location) {
  const QUrl url(location.trimmed(), QUrl::StrictMode);
  // A name typed without a scheme parses as a relative path with an empty host, so it is refused
  // here.
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

QString AcceptedLocation(const QString& location) { return IsBareHttp(location) ? QString() : location; }

TLinkDialogInput LinkDialogInputFor(const QString& url, const QString& storedTarget, const QString& lastCustomTarget,
                                    const QString& searchText) {
  TLinkDialogInput input;
  input.kind = LinkKindOf(url);
  switch (input.kind) {
    case TLinkKind::MapSearch:
      // Rebuilt from the current search text, so a search stored with older words is not shown.
      input.location = MapSearchLink(searchText);
      break;
    case TLinkKind::FileLocation:
      input.location = url;
      input.fileLocation = url;
      break;
    case TLinkKind::WebAddress:
      input.location = url;
      input.webAddress = url;
      break;
  }
  if (storedTarget.isEmpty()) {
    input.target = TLinkTargetKind::Same;
    input.customTarget = lastCustomTarget;
  } else if (storedTarget == QLatin1String("_blank")) {
    input.target = TLinkTargetKind::Popup;
    input.customTarget = lastCustomTarget;
  } else {
    // The stored name itself: a remembered custom name is empty for the
    // standard targets, and showing that would drop "_top" on OK.
    input.target = TLinkTargetKind::Custom;
    input.customTarget = storedTarget;
  }
  return input;
}

TStoredLink StoredLinkFrom(const QString& location, TLinkTargetKind target, const QString& customTarget) {
  TStoredLink link;
  link.url = AcceptedLocation(location).trimmed();
  // Kept whatever the target is, so a name typed before choosing Same or Popup can come back later
  // as lastCustomTarget.
  link.lastCustomTarget = customTarget;
  switch (target) {
    case TLinkTargetKind::Same:
      break;
    case TLinkTargetKind::Popup:
      link.target = QStringLiteral("_blank");
      break;
    case TLinkTargetKind::Custom:
      link.target = customTarget;
      break;
  }
  return link;
}
