/*
 * Edits the limits and colours of a heat map as two lists of text. Limits are read as numbers only
 * to check or order them, so the typed spelling is what is stored. Adding and deleting limits
 * alter the colours at the end of their list, which keeps n + 1 colours for n limits if the lists
 * started that way. Captions, colour moves and gradients work on the lists by position.
 */
#include "core/heatmap/DiscreteRanges.h"

#include <algorithm>
#include <vector>

#include "core/base/CommaText.h"
#include "core/base/uLibrary.h"
#include "core/grid/CellRules.h"

namespace {

struct TLimitKey {
  bool number = false;
  double value = 0;
};

TLimitKey KeyOf(const QString& text) {
  TLimitKey key;
  key.number = ReadCellDecimal(text, key.value);
  return key;
}

// Two texts that are not numbers compare as equal, neither being less, so the stable sort leaves
// them in their order behind the numbers.
bool KeyLess(const TLimitKey& a, const TLimitKey& b) {
  if (a.number != b.number) return a.number;
  return a.number && a.value < b.value;
}

}  // namespace

TDiscreteRanges SplitDiscreteRanges(const QString& rangeValue, const QString& colorValue) {
  return {SplitCommaText(rangeValue), SplitCommaText(colorValue)};
}

QString JoinDiscreteList(const QStringList& list) { return list.join(QLatin1Char(',')); }

std::optional<QStringList> ParseRangeLimits(const QString& text) {
  QStringList limits;
  double value = 0;
  for (const QString& entry : SplitCommaText(text)) {
    const QString limit = entry.trimmed();
    // One bad entry rejects the whole input, so a caller never gets part of a list.
    if (!ReadCellDecimal(limit, value)) return std::nullopt;
    limits << limit;
  }
  return limits;
}

bool RangeLimitLess(const QString& a, const QString& b) { return KeyLess(KeyOf(a), KeyOf(b)); }

void SortRangeLimits(QStringList& ranges) {
  // Each text is read once; the texts travel with their keys.
  std::vector<std::pair<TLimitKey, QString>> keyed;
  keyed.reserve(std::size_t(ranges.size()));
  for (const QString& text : ranges) keyed.emplace_back(KeyOf(text), text);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return KeyLess(a.first, b.first); });
  for (qsizetype i = 0; i < ranges.size(); ++i) ranges[i] = keyed[std::size_t(i)].second;
}

int AddRangeLimits(TDiscreteRanges& lists, const QStringList& entries) {
  int added = 0;
  for (const QString& entry : entries) {
    const QString limit = entry.trimmed();
    // The test sees limits added earlier in this loop, so entering "5,5" adds one limit.
    if (lists.Ranges.contains(limit, Qt::CaseInsensitive)) continue;
    lists.Ranges << limit;
    SortRangeLimits(lists.Ranges);
    lists.Colors << QLatin1String(NewBandColor);
    // One limit makes two bands. From empty lists, adding 10 and then 5 gives the limits 5, 10 and
    // three colours.
    if (lists.Ranges.size() == 1) lists.Colors << QLatin1String(NewBandColor);
    ++added;
  }
  return added;
}

int DeleteRangeLimit(TDiscreteRanges& lists, int index) {
  if (index < 0 || index >= lists.Ranges.size()) return -1;
  lists.Ranges.removeAt(index);
  if (lists.Ranges.isEmpty()) {
    lists.Colors.clear();
    return -1;
  }
  if (!lists.Colors.isEmpty()) lists.Colors.removeLast();
  // From 5, 10, 20, deleting index 2 returns 1, while deleting index 0 returns 0, now the limit
  // 10.
  return std::min(index, int(lists.Ranges.size()) - 1);
}

// `index` counts bands, so it may equal the number of limits: 10 and 20 give "< 10", "10 to 20"
// and ">= 20" for 0, 1 and 2.
QString BandCaption(const QStringList& ranges, int index) {
  const int n = int(ranges.size());
  if (n == 0 || index < 0 || index > n) return QStringLiteral("N/A");
  if (index == 0) return QStringLiteral("< ") + ranges.first();
  if (index == n) return QStringLiteral(">= ") + ranges.last();
  return ranges.at(index - 1) + QStringLiteral(" to ") + ranges.at(index);
}

TColorSelection ColorSelectionOf(int selected, int count) {
  TColorSelection s;
  if (selected < 0 || selected >= count) return s;
  s.MoveUp = selected > 0;
  s.MoveDown = selected < count - 1;
  s.PickerShown = true;
  return s;
}

int MoveColor(QStringList& colors, int index, bool up) {
  const int other = up ? index - 1 : index + 1;
  if (index < 0 || index >= colors.size() || other < 0 || other >= colors.size()) return index;
  colors.swapItemsAt(index, other);
  return other;
}

// The end colour is put in as given, so the last step absorbs what truncation lost: 000000 to
// 0A0A0A in 4 colours has step 10 / 3 = 3 and gives 000000, 030303, 060606, 0A0A0A.
QStringList GradientColors(const QString& start, const QString& end, int count) {
  QStringList colors;
  if (count < 1) return colors;
  const quint32 s = HexToColor(start);
  const quint32 e = HexToColor(end);
  colors << ColorToHex(s);
  // Returning here also keeps count - 1 from being a zero divisor below.
  if (count == 1) return colors;
  int step[3];
  for (int c = 0; c < 3; ++c) {
    const int shift = 16 - 8 * c;
    // Integer division truncates toward zero, as the steps must.
    step[c] = (int((e >> shift) & 0xFF) - int((s >> shift) & 0xFF)) / (count - 1);
  }
  for (int i = 1; i < count - 1; ++i) {
    quint32 rgb = 0;
    for (int c = 0; c < 3; ++c) {
      const int shift = 16 - 8 * c;
      // Steps truncated toward zero never pass the end value, so each component stays within 0 to
      // 255 and cannot spill into its neighbour's bits. A falling component has a negative step:
      // 255 to 0 in 3 colours goes 255, 128, 0.
      rgb |= quint32(int((s >> shift) & 0xFF) + i * step[c]) << shift;
    }
    colors << ColorToHex(rgb);
  }
  colors << ColorToHex(e);
  return colors;
}
