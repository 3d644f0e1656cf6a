#pragma once
// The names of one owner's mouse-event controls. Placemarks and custom
// regions carry the same controls; a region's names put "Region" after the
// kind prefix of the placemark's (rdStyleTooltips1 -> rdRegionStyleTooltips1,
// edMouseOverInfoBoxImage -> edRegionMouseOverInfoBoxImage). Language files
// and tests address the controls by these names.

#include <QString>

struct TMouseEventNames {
  QString Owner;             // "" for placemarks, "Region" for regions
  QString AnchorOwner;       // caption of anchor cell 0: "(Placemark)", "(Region)"
  int FirstPicture = 1;      // the kind pictures are TntImage<n>, counted on from here
  bool OthersEnterChecks = true;  // entering the "Others" target field checks "Others"
  QString ClickRoundCorner;  // name of the click info box's Round Corner box
  QString ClickAnchorCaption;  // the caption over the click info box's anchor grid
  QString Cell0Hint;           // the hint of anchor cell 0 (both grids)
  // The hints of the mouse-over info box's picture buttons: Load, Delete, Remote.
  QString OverLoadHint, OverDeleteHint, OverRemoteHint;

  // prefix + owner + rest: Name("rd", "StyleTooltips1").
  QString Name(const char* prefix, const QString& rest) const {
    return QLatin1String(prefix) + Owner + rest;
  }
  // Anchor grid kinds: "mouseover", "mouseclick", "regionmouseover", "regionmouseclick".
  QString AnchorKind(bool click) const {
    return Owner.toLower() + (click ? QStringLiteral("mouseclick") : QStringLiteral("mouseover"));
  }

  static TMouseEventNames Placemark() {
    return {QString(), QStringLiteral("(Placemark)"), 1, true, QStringLiteral("cbPointClickInfoBoxRoundCorner"),
            QStringLiteral("Anchor the infobox to"), QString(), QStringLiteral("Browse..."), QString(), QString()};
  }
  static TMouseEventNames Region() {
    return {QStringLiteral("Region"), QStringLiteral("(Region)"), 8, false,
            QStringLiteral("cpbRegionPointClickInfoBoxRoundCorner"), QStringLiteral("Anchor the position to"),
            QStringLiteral("Top Left"), QStringLiteral("Browse image"), QStringLiteral("Delete image"),
            QStringLiteral("Use Remote Image")};
  }
};
