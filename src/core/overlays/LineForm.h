#pragma once
// The fields of the line, curve and path pages as values, and how they are
// moved to and from the stored records. The three pages share one form: a
// curve has no style and a control point, a path has a coordinate text
// instead of two ends and no symbol positions.
//
// A stored element shows whole: what it lacks shows as a new item's value, so
// nothing of the item shown before stays on the page. A list that cannot show
// the stored text (a symbol that is none of the four words, a thickness that
// is not 1 to 6) shows no entry, and while no entry is chosen Apply writes the
// stored text back unchanged.

#include <QColor>
#include <QString>
#include <QStringList>

#include "core/document/OverlayTypes.h"
#include "core/overlays/OverlayLink.h"
#include "core/page/FlashVars.h"

// The symbols at the ends of lines, curves and paths, in list order: "none",
// "filltri", "twoline", "dots".
const QStringList& OverlayArrowTypes();
constexpr int kLineThicknessCount = 6;   // list entries 0-5 are thickness 1-6
constexpr int kLineStyleCount = 5;       // list entries 0-4, see LineStyleToDash
constexpr int kOverlayCategoryCount = 21;  // "0" (unassigned) to "20"

// An entry of a fixed list chosen by a stored text.
struct TListChoice {
  int Index = 0;   // -1: no entry, Stored is kept
  QString Stored;  // the stored text when it matched no entry
  bool operator==(const TListChoice&) const = default;
};
// The entry whose text equals `stored` (blanks trimmed), else none.
TListChoice ArrowChoiceOf(const QString& stored);
TListChoice ThicknessChoiceOf(const QString& stored);
// The text written for a choice: the entry's, or the kept stored text.
QString ArrowTextOf(const TListChoice& choice);
QString ThicknessTextOf(const TListChoice& choice);

// An opacity as its spin box (0-100) shows it: a stored number rounded and
// kept within 0-100; a text that is no number shows 100, as the map draws it.
int OpacityOfText(const QString& stored);

struct TLineForm {
  QString Name;
  int Category = 0;  // 0-20
  int Style = 0;     // 0-4; lines and paths
  QColor Color = Qt::black;
  int Opacity = 80;  // 0-100
  TListChoice Thickness;
  TListChoice ArrowStart;
  TListChoice ArrowEnd;
  QString ArrowStartPos = QStringLiteral("0");  // as typed; written 0-99, else "0"
  QString ArrowEndPos = QStringLiteral("0");
  // Positions as the edit panel reported them or the element gave them.
  QString AX, AY, BX, BY;  // start and end (lines, curves)
  QString PX, PY;          // control point (curves)
  QString Coords;          // a path's course, never parsed
  TOverlayLinkForm Link;
  QString Tooltip;
  bool operator==(const TLineForm&) const = default;
};

// A new item's values; the colour and the category stay as they are.
void ClearLineForm(TLineForm& form);

// A stored element onto the form (everything but the name's id).
TLineForm LineFormOf(const TOverlayLine& rec);
TLineForm LineFormOf(const TOverlayCurve& rec);
TLineForm LineFormOf(const TOverlayPath& rec);
// The form into a record; the Id and anything the form does not hold stay.
void LineFormTo(const TLineForm& form, TOverlayLine& rec);
void LineFormTo(const TLineForm& form, TOverlayCurve& rec);
void LineFormTo(const TLineForm& form, TOverlayPath& rec);

// Apply needs both ends of a line or curve (not the control point) and a
// path's course.
bool LinePositionSet(const TLineForm& form, TOverlayKind kind);

// The coordinate keys of the edit panel while a stored item is edited: a
// curve's three points ("curveCoord"), a path's course with its id
// ("pathCoord", "em_objectid"); none for a line.
TFlashVarList LineEditKeys(const TLineForm& form, TOverlayKind kind, const QString& itemId);
