#pragma once
// The rules of a region's link: its three kinds, the map-search address, the
// target window, and how the link dialog is filled from a region's stored
// link and read back into it.

#include <QString>

// The map service's search page, ending where the search text goes. A link
// that begins with it is a map search.
inline constexpr char MapSearchAddress[] = "https://www.google.com/maps/search/?api=1&query=";

enum class TLinkKind { WebAddress, FileLocation, MapSearch };
enum class TLinkTargetKind { Same, Popup, Custom };

// The map-search address with the search text percent-encoded after it.
QString MapSearchLink(const QString& searchText);
bool IsMapSearchLink(const QString& link);

// A map search when it begins with the map-search address; else a file
// location when it holds neither "http://" nor "https://" and is not blank;
// else a web address.
TLinkKind LinkKindOf(const QString& link);

// "Open..." is enabled for a location that is not blank and not "http://" alone.
bool GoToUrlEnabled(const QString& location);
// Only http and https addresses with a host are opened.
bool IsOpenableWebAddress(const QString& location);
// The location as OK leaves it: "http://" alone (any case, blanks around) is empty.
QString AcceptedLocation(const QString& location);

// What the link dialog shows for a region's stored link.
struct TLinkDialogInput {
  TLinkKind kind = TLinkKind::WebAddress;
  QString location;
  QString webAddress;
  QString fileLocation;
  TLinkTargetKind target = TLinkTargetKind::Same;
  QString customTarget;
};

// `url` and `storedTarget` as stored for the region, `lastCustomTarget` the
// last specific window name chosen, `searchText` the region's search text.
// A stored target other than "" and "_blank" (also "_top", "_parent",
// "_self") shows as a specific target with its own name.
TLinkDialogInput LinkDialogInputFor(const QString& url, const QString& storedTarget, const QString& lastCustomTarget,
                                    const QString& searchText);

// What the region stores after OK.
struct TStoredLink {
  QString url;
  QString target;
  QString lastCustomTarget;

  bool operator==(const TStoredLink&) const = default;
};

TStoredLink StoredLinkFrom(const QString& location, TLinkTargetKind target, const QString& customTarget);
