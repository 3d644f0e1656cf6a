/*
 * Moves the values of lines, curves and paths between their stored records and the one form their
 * pages share. The LineFormOf overloads start from a new form and fill in what their kind has,
 * through TakeCommon and TakeEnds; the LineFormTo overloads write into a record the caller
 * supplies, through PutName, PutEnd and ParaOf. Symbols and thickness travel as a TListChoice,
 * which carries either a list index or the stored text that matched no entry, so such a text
 * survives a round trip.
 */
#include "core/overlays/LineForm.h"

#include <algorithm>
#include <cmath>

#include "core/base/uLibrary.h"
#include "core/overlays/CoordText.h"
#include "core/overlays/MapConversions.h"

namespace {

QColor ColorOfText(const QString& rrggbb) { return QColor::fromRgb(HexToColor(rrggbb)); }
// QColor::rgb puts the alpha byte on top, so opaque red is 0xFFFF0000; the mask leaves 0xFF0000
// for the six-digit text.
QString TextOfColor(const QColor& color) { return ColorToHex(color.rgb() & 0xFFFFFFu); }

QString OpacityText(int opacity) { return QString::number(std::clamp(opacity, 0, 100)); }

// What the three kinds share: name, category, colour, opacity, thickness,
// symbols, link and tooltip.
void TakeCommon(TLineForm& form, const QString& name, int category, const QString& color, const QString& opacity,
                const QString& thickness, const QString& arrowStart, const QString& arrowEnd, const TOverlayUrl& click,
                const QString& tooltip) {
  form.Name = name;
  form.Category = category;
  form.Color = ColorOfText(color);
  form.Opacity = OpacityOfText(opacity);
  form.Thickness = ThicknessChoiceOf(thickness);
  form.ArrowStart = ArrowChoiceOf(arrowStart);
  form.ArrowEnd = ArrowChoiceOf(arrowEnd);
  form.Link = OverlayLinkFormOf(click);
  form.Tooltip = tooltip;
}

// The two ends of a line or curve: positions and symbol positions.
void TakeEnds(TLineForm& form, const TOverlayLineEnd& from, const TOverlayLineEnd& to) {
  form.ArrowStartPos = from.ArrowPos;
  form.ArrowEndPos = to.ArrowPos;
  form.AX = from.X;
  form.AY = from.Y;
  form.BX = to.X;
  form.BY = to.Y;
}

TOverlayLinePara ParaOf(const TLineForm& form) {
  // The stored form has no style number, only two dash lengths. LineStyleOf goes the other way by
  // joining them with a comma for the lookup.
  const TOverlayDash dash = OverlayStyleDash(form.Style);
  return {dash.LineLen, dash.LineDiff, TextOfColor(form.Color), ThicknessTextOf(form.Thickness),
          OpacityText(form.Opacity)};
}

int LineStyleOf(const TOverlayLinePara& para) { return DashToLineStyle(para.LineLen + QLatin1Char(',') + para.LineDiff); }

template <class TRecord>
void PutName(const TLineForm& form, TRecord& rec) {
  rec.Name = form.Name;
  // Limits the category to 0 to 20, so 25 is written as 20.
  rec.CategoryId = std::clamp(form.Category, 0, kOverlayCategoryCount - 1);
  rec.HasCategoryId = true;
}

void PutEnd(const QString& x, const QString& y, const TListChoice& arrow, const QString& pos, TOverlayLineEnd& end) {
  end.X = x;
  end.Y = y;
  end.ArrowType = ArrowTextOf(arrow);
  end.ArrowPos = OverlayArrowPos(pos);
}

}  // namespace

const QStringList& OverlayArrowTypes() {
  static const QStringList words = {QStringLiteral("none"), QStringLiteral("filltri"), QStringLiteral("twoline"),
                                    QStringLiteral("dots")};
  return words;
}

TListChoice ArrowChoiceOf(const QString& stored) {
  // The comparison is case-sensitive: " dots " gives entry 3, but "Dots" gives none and is kept as
  // it was stored, blanks included.
  const int index = int(OverlayArrowTypes().indexOf(stored.trimmed()));
  return index >= 0 ? TListChoice{index, QString()} : TListChoice{-1, stored};
}

TListChoice ThicknessChoiceOf(const QString& stored) {
  const QString t = stored.trimmed();
  // Texts are compared, not numbers: "3" gives entry 2, while "03" and "3.0" match nothing and are
  // kept.
  for (int i = 0; i < kLineThicknessCount; ++i)
    if (t == QString::number(i + 1)) return {i, QString()};
  return {-1, stored};
}

QString ArrowTextOf(const TListChoice& choice) {
  // An index past the end of the list is treated like -1 and gives the kept text, so the list is
  // never read outside its bounds.
  return choice.Index >= 0 && choice.Index < OverlayArrowTypes().size() ? OverlayArrowTypes()[choice.Index]
                                                                         : choice.Stored;
}

QString ThicknessTextOf(const TListChoice& choice) {
  return choice.Index >= 0 && choice.Index < kLineThicknessCount ? QString::number(choice.Index + 1) : choice.Stored;
}

int OpacityOfText(const QString& stored) {
  double value = 0;
  if (!ReadDecimal(stored, value)) return 100;
  // Clamping comes before rounding, so a huge stored number cannot overflow the conversion: 45.5
  // gives 46, 250 gives 100.
  return int(std::llround(std::clamp(value, 0.0, 100.0)));
}

void ClearLineForm(TLineForm& form) {
  // Only what is copied into the fresh form outlives the clearing; a field that should stay has to
  // be added here.
  TLineForm fresh;
  fresh.Color = form.Color;
  fresh.Category = form.Category;
  form = fresh;
}

TLineForm LineFormOf(const TOverlayLine& rec) {
  TLineForm form;
  TakeCommon(form, rec.Name, rec.CategoryId, rec.Para.Color, rec.Para.Opacity, rec.Para.Thickness, rec.From.ArrowType,
             rec.To.ArrowType, rec.Click, rec.Tooltip);
  form.Style = LineStyleOf(rec.Para);
  TakeEnds(form, rec.From, rec.To);
  return form;
}

TLineForm LineFormOf(const TOverlayCurve& rec) {
  TLineForm form;
  TakeCommon(form, rec.Name, rec.CategoryId, rec.Color, rec.Opacity, rec.Thickness, rec.From.ArrowType,
             rec.To.ArrowType, rec.Click, rec.Tooltip);
  // Style is left at the new form's 0, since a curve record gives no dash.
  TakeEnds(form, rec.From, rec.To);
  form.PX = rec.ControlX;
  form.PY = rec.ControlY;
  return form;
}

TLineForm LineFormOf(const TOverlayPath& rec) {
  TLineForm form;
  // A path holds its symbol types directly rather than in two ends, and the symbol positions keep
  // the new form's "0".
  TakeCommon(form, rec.Name, rec.CategoryId, rec.Para.Color, rec.Para.Opacity, rec.Para.Thickness, rec.FromArrowType,
             rec.ToArrowType, rec.Click, rec.Tooltip);
  form.Style = LineStyleOf(rec.Para);
  form.Coords = rec.Coords;
  return form;
}

void LineFormTo(const TLineForm& form, TOverlayLine& rec) {
  PutName(form, rec);
  PutEnd(form.AX, form.AY, form.ArrowStart, form.ArrowStartPos, rec.From);
  PutEnd(form.BX, form.BY, form.ArrowEnd, form.ArrowEndPos, rec.To);
  rec.Para = ParaOf(form);
  rec.Click = OverlayUrlOf(form.Link);
  rec.Tooltip = form.Tooltip;
}

void LineFormTo(const TLineForm& form, TOverlayCurve& rec) {
  PutName(form, rec);
  PutEnd(form.AX, form.AY, form.ArrowStart, form.ArrowStartPos, rec.From);
  PutEnd(form.BX, form.BY, form.ArrowEnd, form.ArrowEndPos, rec.To);
  rec.ControlX = form.PX;
  rec.ControlY = form.PY;
  // ParaOf also works out a dash from Style; only colour, thickness and opacity are taken over, as
  // the curve keeps these three in fields of its own.
  const TOverlayLinePara para = ParaOf(form);
  rec.Color = para.Color;
  rec.Thickness = para.Thickness;
  rec.Opacity = para.Opacity;
  rec.Click = OverlayUrlOf(form.Link);
  rec.Tooltip = form.Tooltip;
}

void LineFormTo(const TLineForm& form, TOverlayPath& rec) {
  PutName(form, rec);
  rec.Coords = form.Coords;
  rec.FromArrowType = ArrowTextOf(form.ArrowStart);
  rec.ToArrowType = ArrowTextOf(form.ArrowEnd);
  rec.Para = ParaOf(form);
  rec.Click = OverlayUrlOf(form.Link);
  rec.Tooltip = form.Tooltip;
}

bool LinePositionSet(const TLineForm& form, TOverlayKind kind) {
  if (kind == TOverlayKind::Path) return !form.Coords.isEmpty();
  return !form.AX.isEmpty() && !form.AY.isEmpty() && !form.BX.isEmpty() && !form.BY.isEmpty();
}

TFlashVarList LineEditKeys(const TLineForm& form, TOverlayKind kind, const QString& itemId) {
  if (kind == TOverlayKind::Curve)
    return {{QStringLiteral("curveCoord"),
             QStringList{form.AX, form.AY, form.BX, form.BY, form.PX, form.PY}.join(QLatin1Char(','))}};
  if (kind == TOverlayKind::Path)
    return {{QStringLiteral("pathCoord"), form.Coords}, {QStringLiteral("em_objectid"), itemId}};
  return {};
}
