#pragma once
// The positions of a list of short texts (region ids, the keys of a table's
// rows) found by text, for joining a large list with another that comes in
// its own order.

#include <QStringView>
#include <QtGlobal>

#include <cstdint>
#include <vector>

// Each text is looked up where one of the two lists is read in its own order
// and the other's positions come at random: with thousands of texts, a table
// whose keys point at strings spread over the heap reaches main memory for
// nearly every look-up. This one keeps a copy of the texts in one block and
// the table itself in small entries, which stay in the processor's cache far
// longer. Texts are compared exactly, code unit by code unit (letter case
// counting, nothing trimmed). Up to 2^31 texts of 2^32 code units in all.
class TKeyPositions {
 public:
  // The texts key(0) ... key(count - 1); `key` gives each as a QStringView
  // (or anything that converts to one). The texts are copied.
  template <class Key>
  TKeyPositions(qsizetype count, Key key) {
    Reserve(count);
    for (qsizetype i = 0; i < count; ++i) Add(key(i));
    Index();
  }
  // Texts added one by one: Add each in the order of their positions, then
  // Index once before the first look-up.
  TKeyPositions() = default;
  void Reserve(qsizetype count) { starts_.reserve(std::size_t(count) + 1); }
  void Add(QStringView text) {
    Q_ASSERT(slots_.empty());
    starts_.push_back({std::uint32_t(units_.size()), -1});
    units_.insert(units_.end(), text.utf16(), text.utf16() + text.size());
  }
  void Index();

  // The first position of `text`, or -1 when no text equals it.
  qsizetype First(QStringView text) const;
  // The next position after `position` with the same text, or -1.
  qsizetype Next(qsizetype position) const { return starts_[std::size_t(position)].next; }
  // How many texts there are, and how many distinct ones (once indexed).
  qsizetype Count() const { return qsizetype(slots_.empty() ? starts_.size() : starts_.size() - 1); }
  qsizetype DistinctCount() const { return distinct_; }

 private:
  struct TStart {
    std::uint32_t unit;  // where the text begins in units_
    std::int32_t next;   // the next position of the same text, -1 for none
  };
  struct TSlot {
    std::uint32_t hash;
    std::int32_t position;  // the first position of the text, -1 for an empty slot
  };

  static std::uint32_t Hash(QStringView text);
  std::size_t SlotOf(std::uint32_t hash) const {
    return std::size_t((std::uint64_t(hash) * slots_.size()) >> 32);
  }
  QStringView Text(std::int32_t position) const {
    const std::uint32_t from = starts_[std::size_t(position)].unit;
    return QStringView(units_.data() + from, qsizetype(starts_[std::size_t(position) + 1].unit - from));
  }

  std::vector<char16_t> units_;  // the texts one after another
  std::vector<TStart> starts_;   // one per position, and one for the end once indexed
  std::vector<TSlot> slots_;     // open addressing, the next slot on a collision
  qsizetype distinct_ = 0;
};
