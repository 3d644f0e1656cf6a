/*
 * Converts between the editable forms of mouse events and the text-valued records of the document.
 * Writing picks the record's type word from the form's kind and fills only the matching part;
 * reading tests that word and fills a form that starts from its defaults. Info boxes pass through
 * one shared pair of helpers for both events, while their description travels separately because
 * the event form holds it. Numbers and colours become text on the way out and are parsed with a
 * fallback on the way in.
 */
#include "core/overlays/MouseEventForms.h"

#include <algorithm>

#include "core/base/uLibrary.h"

namespace {

// Used both for writing and for comparing on reading, so a change here also alters how existing
// documents are read.
const QString kYes = QStringLiteral("yes");
const QString kNo = QStringLiteral("no");

QString Number(int n) { return QString::number(n); }

// Only a blank text takes the fallback; any other text goes to HexToColor as it stands, untrimmed.
quint32 StoredColor(const QString& text, quint32 fallback) {
  return text.trimmed().isEmpty() ? fallback : HexToColor(text);
}

TOverlayInfoBox InfoBoxRecord(const TInfoBoxForm& f, bool horizontal, const QString& description) {
  TOverlayInfoBox b;
  b.IboxType = horizontal ? QStringLiteral("2") : QStringLiteral("1");
  b.IboxBgColor = ColorToHex(f.BgColor);
  b.IboxBgAlpha = Number(f.BgOpacity);
  b.IboxBorderColor = ColorToHex(f.BorderColor);
  b.IboxSymbolColor = ColorToHex(f.SymbolColor);
  b.IboxOrientation = Number(f.Anchor);
  // The record stores the opposite of the form's flag: rounded corners are written as "no".
  b.DisableRoundCorner = f.RoundCorner ? kNo : kYes;
  b.TxtWidth = Number(f.TextWidth);
  b.TxtHeight = Number(f.TextHeight);
  b.Text = description;
  b.ImgWidth = Number(f.ImageWidth);
  b.ImgHeight = Number(f.ImageHeight);
  b.ImgSrc = f.Image;
  b.ImgLink = f.Link;
  b.ImgTarget = f.Target;
  return b;
}

TInfoBoxForm InfoBoxFormOf(const TOverlayInfoBox& b) {
  TInfoBoxForm f;
  // Each fallback is the field's own current value, which is still the default because every field
  // is assigned just once.
  f.BgColor = StoredColor(b.IboxBgColor, f.BgColor);
  f.BgOpacity = StoredNumber(b.IboxBgAlpha, f.BgOpacity, kOpacityMin, kOpacityMax);
  f.BorderColor = StoredColor(b.IboxBorderColor, f.BorderColor);
  f.SymbolColor = StoredColor(b.IboxSymbolColor, f.SymbolColor);
  f.Anchor = AnchorCellOf(b.IboxOrientation);
  // Only the exact text "yes" turns rounding off; an empty or differently cased text leaves the
  // corners round.
  f.RoundCorner = b.DisableRoundCorner != kYes;
  f.TextWidth = StoredNumber(b.TxtWidth, f.TextWidth, kPixelsMin, kPixelsMax);
  f.TextHeight = StoredNumber(b.TxtHeight, f.TextHeight, kPixelsMin, kPixelsMax);
  f.ImageWidth = StoredNumber(b.ImgWidth, f.ImageWidth, kPixelsMin, kPixelsMax);
  f.ImageHeight = StoredNumber(b.ImgHeight, f.ImageHeight, kPixelsMin, kPixelsMax);
  f.Image = b.ImgSrc;
  f.Link = b.ImgLink;
  f.Target = b.ImgTarget;
  return f;
}

}  // namespace

int StoredNumber(const QString& text, int fallback, int min, int max) {
  bool ok = false;
  // Parsing in 64 bits lets a number too big for int still be clamped: "5000000000" with a maximum
  // of 9999 gives 9999, whereas a 32-bit parse would fail and give the fallback. The clamp needs
  // min <= max.
  const qlonglong n = text.trimmed().toLongLong(&ok);
  if (!ok) return fallback;
  return int(std::clamp<qlonglong>(n, min, max));
}

int AnchorCellOf(const QString& text, int firstCell) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  // The condition covers the whole conjunction: "9" gives 9, "10" gives 0. Out-of-range cells are
  // not clamped to the nearest one, unlike in StoredNumber.
  return ok && n >= firstCell && n <= 9 ? n : 0;
}

// Settings of the kinds that are not chosen are left out of the record, so they do not survive a
// write and a later read. The switch has no default: a new kind needs its own case, or the record
// keeps its initial type.
TOverlayMouseOver MouseOverRecord(const TMouseOverForm& form) {
  TOverlayMouseOver rec;
  switch (form.Kind) {
    case TMouseOverKind::StandardTooltip:
      rec.Type = QStringLiteral("tooltip");
      rec.Tooltip = form.Description;
      break;
    case TMouseOverKind::StyleTooltip1:
    case TMouseOverKind::StyleTooltip2: {
      rec.Type = QStringLiteral("styletooltip");
      const TStyleTooltipForm& s = form.Style;
      rec.StyleTooltip.BoxType = form.Kind == TMouseOverKind::StyleTooltip1 ? QStringLiteral("1") : QStringLiteral("2");
      rec.StyleTooltip.BoxBgColor = ColorToHex(s.BgColor);
      rec.StyleTooltip.BoxAlpha = Number(s.Opacity);
      rec.StyleTooltip.BoxWidth = Number(s.Width);
      rec.StyleTooltip.BoxBorderColor = ColorToHex(s.BorderColor);
      rec.StyleTooltip.DisableRoundCorner = s.RoundCorner ? kNo : kYes;
      rec.StyleTooltip.Text = form.Description;
      break;
    }
    case TMouseOverKind::InfoBoxH:
    case TMouseOverKind::InfoBoxV:
      rec.Type = QStringLiteral("infobox");
      // The same flag decides the stored box type, "2" for horizontal and "1" for vertical, which
      // MouseOverFormOf reverses.
      rec.InfoBox = InfoBoxRecord(form.InfoBox, form.Kind == TMouseOverKind::InfoBoxH, form.Description);
      break;
  }
  return rec;
}

// A record whose type matches none of the three words gives the untouched default form, that is
// StyleTooltip1 with an empty description.
TMouseOverForm MouseOverFormOf(const TOverlayMouseOver& rec) {
  TMouseOverForm form;
  if (rec.Type == QLatin1String("tooltip")) {
    form.Kind = TMouseOverKind::StandardTooltip;
    form.Description = rec.Tooltip;
  } else if (rec.Type == QLatin1String("styletooltip")) {
    const TOverlayStyleTooltip& s = rec.StyleTooltip;
    // Any box type other than "1", even an empty one, reads as StyleTooltip2 and would be written
    // back as "2".
    form.Kind = s.BoxType == QLatin1String("1") ? TMouseOverKind::StyleTooltip1 : TMouseOverKind::StyleTooltip2;
    form.Description = s.Text;
    form.Style.BgColor = StoredColor(s.BoxBgColor, form.Style.BgColor);
    form.Style.Opacity = StoredNumber(s.BoxAlpha, form.Style.Opacity, kOpacityMin, kOpacityMax);
    form.Style.Width = StoredNumber(s.BoxWidth, form.Style.Width, kPixelsMin, kPixelsMax);
    form.Style.BorderColor = StoredColor(s.BoxBorderColor, form.Style.BorderColor);
    form.Style.RoundCorner = s.DisableRoundCorner != kYes;
  } else if (rec.Type == QLatin1String("infobox")) {
    // A box type other than "1" falls to the horizontal kind here, as it does for clicks.
    form.Kind = rec.InfoBox.IboxType == QLatin1String("1") ? TMouseOverKind::InfoBoxV : TMouseOverKind::InfoBoxH;
    form.Description = rec.InfoBox.Text;
    form.InfoBox = InfoBoxFormOf(rec.InfoBox);
  }
  return form;
}

// For a web address the description and box settings are not written; for an info box the form's
// link is not written, as the box has its own link and target.
TOverlayMouseClick MouseClickRecord(const TMouseClickForm& form) {
  TOverlayMouseClick rec;
  if (form.Kind == TMouseClickKind::UrlAddress) {
    rec.Type = QStringLiteral("url");
    rec.Url = OverlayUrlOf(form.Link);
  } else {
    rec.Type = QStringLiteral("infobox");
    rec.InfoBox = InfoBoxRecord(form.InfoBox, form.Kind == TMouseClickKind::InfoBoxH, form.Description);
  }
  return rec;
}

TMouseClickForm MouseClickFormOf(const TOverlayMouseClick& rec) {
  TMouseClickForm form;
  // Kind needs no assignment in this branch because the form starts as UrlAddress; an unknown type
  // also ends there, with the default link.
  if (rec.Type == QLatin1String("url")) {
    form.Link = OverlayLinkFormOf(rec.Url);
  } else if (rec.Type == QLatin1String("infobox")) {
    form.Kind = rec.InfoBox.IboxType == QLatin1String("1") ? TMouseClickKind::InfoBoxV : TMouseClickKind::InfoBoxH;
    form.Description = rec.InfoBox.Text;
    form.InfoBox = InfoBoxFormOf(rec.InfoBox);
  }
  return form;
}

QList<TLinkTargetItem> LinkTargetItems() {
  return {
      {QStringLiteral("New Window ( _blank )"), QStringLiteral("_blank")},
      {QStringLiteral("Same Window ( _self )"), QStringLiteral("_self")},
      {QStringLiteral("Parent Frame ( _parent )"), QStringLiteral("_parent")},
      {QStringLiteral("Root Frame ( _top )"), QStringLiteral("_top")},
  };
}
