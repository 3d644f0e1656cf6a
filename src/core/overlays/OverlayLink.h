#pragma once
// The link of an overlay as its page shows it: the address and one of three
// targets. Stored targets: "_self" is the same window, "_blank" a popup
// window, any other text (also "_top" or empty) is an other window by that
// name and is written back as it stands.

#include <QString>

#include "core/document/OverlayTypes.h"

enum class TOverlayLinkTarget { Same, Popup, Others };

struct TOverlayLinkForm {
  QString Url;
  TOverlayLinkTarget Target = TOverlayLinkTarget::Popup;
  QString OthersText;  // kept while another target is chosen
  bool operator==(const TOverlayLinkForm&) const = default;
};

// The page's link of a stored `url`; the other-target text is empty unless
// the target is an other one.
TOverlayLinkForm OverlayLinkFormOf(const TOverlayUrl& url);
TOverlayUrl OverlayUrlOf(const TOverlayLinkForm& form);
