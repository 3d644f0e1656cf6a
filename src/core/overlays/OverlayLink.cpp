/*
 * Splits a stored link target into a choice plus free text, and joins them again when writing.
 */
#include "core/overlays/OverlayLink.h"

TOverlayLinkForm OverlayLinkFormOf(const TOverlayUrl& url) {
  TOverlayLinkForm form;
  form.Url = url.Src;
  if (url.Target == QLatin1String("_blank")) {
    form.Target = TOverlayLinkTarget::Popup;
  } else if (url.Target == QLatin1String("_self")) {
    form.Target = TOverlayLinkTarget::Same;
  } else {
    form.Target = TOverlayLinkTarget::Others;
    form.OthersText = url.Target;
  }
  return form;
}

TOverlayUrl OverlayUrlOf(const TOverlayLinkForm& form) {
  switch (form.Target) {
    case TOverlayLinkTarget::Same: return {form.Url, QStringLiteral("_self")};
    case TOverlayLinkTarget::Popup: return {form.Url, QStringLiteral("_blank")};
    case TOverlayLinkTarget::Others: break;
  }
  // The text goes out unchecked, so "_blank" typed under Others reads back as Popup with an empty
  // OthersText.
  return {form.Url, form.OthersText};
}
