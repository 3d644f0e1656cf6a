/*
 * Translates between overlay kinds, element names and the editor's type words, and brings dash
 * styles, arrow positions and category numbers into their valid ranges. The name lookups scan the
 * same constant tables in both directions, so a kind's names are kept in one row. A name without a
 * match gives false or empty text, and a number out of range falls back to 0.
 */
#include "core/document/OverlayTypes.h"

#include <cstring>

namespace {

struct TKindName {
  TOverlayKind kind;
  const char* element;
  const char* word;
};

// The word of the Region row is not used: both type word functions handle regions through
// kRegionTypes, because their word also depends on the region type.
constexpr TKindName kKinds[] = {
    {TOverlayKind::Point, "point", "point"},       {TOverlayKind::Line, "line", "line"},
    {TOverlayKind::Curve, "curve", "curve"},       {TOverlayKind::TextLabel, "ctxtlabel", "txtlabel"},
    {TOverlayKind::Logo, "maplogo", "logo"},       {TOverlayKind::Legend, "legend", "legend"},
    {TOverlayKind::Region, "region", "region"},    {TOverlayKind::Path, "path", "path"},
};

constexpr const char* kRegionTypes[] = {"rect", "circle", "poly"};

const char* const kDash[5][2] = {{"1", "0"}, {"1", "4"}, {"4", "8"}, {"8", "8"}, {"16", "8"}};

}  // namespace

const char* OverlayElementName(TOverlayKind kind) {
  for (const TKindName& k : kKinds)
    if (k.kind == kind) return k.element;
  return "";
}

bool OverlayKindOfElement(const char* name, TOverlayKind& kind) {
  for (const TKindName& k : kKinds)
    if (std::strcmp(k.element, name) == 0) {
      kind = k.kind;
      return true;
    }
  return false;
}

QString OverlayTypeWord(TOverlayKind kind, const QString& regionType) {
  if (kind == TOverlayKind::Region) {
    for (const char* type : kRegionTypes)
      if (regionType == QLatin1String(type)) return QStringLiteral("region_") + regionType;
    return QString();
  }
  for (const TKindName& k : kKinds)
    if (k.kind == kind) return QLatin1String(k.word);
  return QString();
}

bool OverlayKindOfTypeWord(const QString& word, TOverlayKind& kind, QString& regionType) {
  for (const char* type : kRegionTypes)
    if (word == QStringLiteral("region_") + QLatin1String(type)) {
      kind = TOverlayKind::Region;
      regionType = QLatin1String(type);
      return true;
    }
  for (const TKindName& k : kKinds)
    if (k.kind != TOverlayKind::Region && word == QLatin1String(k.word)) {
      kind = k.kind;
      regionType.clear();
      return true;
    }
  return false;
}

TOverlayDash OverlayStyleDash(int style) {
  // Keeps the index inside the five rows of kDash; 7 or -1 becomes the solid style 0.
  if (style < 0 || style > 4) style = 0;
  return {QLatin1String(kDash[style][0]), QLatin1String(kDash[style][1])};
}

// Style 0 is not compared, as it is also the fallback: "4"/"8" gives 2, while "1"/"0" and "5"/"5"
// both give 0.
int OverlayDashStyle(const QString& lineLen, const QString& lineDiff) {
  for (int style = 4; style > 0; --style)
    if (lineLen == QLatin1String(kDash[style][0]) && lineDiff == QLatin1String(kDash[style][1]))
      return style;
  return 0;
}

QString OverlayArrowPos(const QString& text) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  // The number is written anew, so " 07 " becomes "7"; text too large for an int fails toInt and
  // gives "0".
  return ok && n >= 0 && n <= 99 ? QString::number(n) : QStringLiteral("0");
}

int OverlayCategoryNumber(const QString& text) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  return ok && n >= 0 && n <= 20 ? n : 0;
}
