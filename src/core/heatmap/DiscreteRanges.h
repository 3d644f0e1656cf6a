#pragma once
// The discrete heat map: sorted range limits L1 < ... < Ln cut the number
// line into n + 1 bands, one colour each. Colour 0 is the band below L1,
// colour i the band from Li to Li+1, colour n the band from Ln upwards.
// The two lists travel as comma-joined texts; the dialogs edit them through
// the functions below, which hold no window state.

#include <QString>
#include <QStringList>

#include <optional>

struct TDiscreteRanges {
  QStringList Ranges;  // limits as typed, ascending after every addition
  QStringList Colors;  // RRGGBB, one a band

  bool operator==(const TDiscreteRanges&) const = default;
};

// The colour a new band starts with.
inline constexpr const char* NewBandColor = "000000";

// Both texts split by the comma-text rule as they stand: no sorting, and the
// two lengths are not compared.
TDiscreteRanges SplitDiscreteRanges(const QString& rangeValue, const QString& colorValue);
// A list joined back with ","; empty for an empty list.
QString JoinDiscreteList(const QStringList& list);

// The entries typed into the limit input, each trimmed; nothing when one of
// them is not a decimal number with "." (an empty entry included, as "1,,2"
// and "1," give). A blank text gives no entries.
std::optional<QStringList> ParseRangeLimits(const QString& text);

// Numeric order of two limits, as a strict weak order: numbers ascending,
// and any text that is not a finite number after every number.
bool RangeLimitLess(const QString& a, const QString& b);
// Sorts the limits by RangeLimitLess, keeping equal ones in their order.
void SortRangeLimits(QStringList& ranges);

// Adds limits in entry order: each is trimmed and skipped when the list holds
// the same text (letter case aside; 10 and 10.0 differ); otherwise appended,
// the list sorted, and "000000" appended to the colours, twice when the list
// now holds exactly one limit. Colours are appended at the end whatever
// place the limit sorts into. Returns how many limits were added.
int AddRangeLimits(TDiscreteRanges& lists, const QStringList& entries);

// Removes limit `index`. No limit left: the colours are emptied too.
// Otherwise the last colour goes, when there is one. Returns the limit to
// select afterwards (the same position, or the last), -1 when none is left
// or `index` was out of range (nothing changes then).
int DeleteRangeLimit(TDiscreteRanges& lists, int index);

// The caption of colour `index` with the given limits: "N/A" without limits
// and beyond the last band; "< L1", "Li to Li+1", ">= Ln".
QString BandCaption(const QStringList& ranges, int index);

// What the colour buttons allow with `selected` (-1: none) of `count` colours.
struct TColorSelection {
  bool MoveUp = false;
  bool MoveDown = false;
  bool PickerShown = false;
};
TColorSelection ColorSelectionOf(int selected, int count);

// Exchanges colour `index` with its neighbour above (`up`) or below; the
// index it now stands at, or `index` when it cannot move.
int MoveColor(QStringList& colors, int index, bool up);

// `count` colours from `start` to `end` (RRGGBB): the first is `start`, the
// last `end`, and in between each component steps by the difference divided
// by count - 1, truncated toward zero; two upper-case hex digits a component.
// One colour is `start`; none for a count below 1.
QStringList GradientColors(const QString& start, const QString& end, int count);
