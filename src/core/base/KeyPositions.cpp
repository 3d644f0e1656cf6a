#include "core/base/KeyPositions.h"

#include <QHashFunctions>

std::uint32_t TKeyPositions::Hash(QStringView text) {
  // Qt's string hash with the program's seed, as QHash uses it: texts from
  // someone else's file cannot be made to fall into one slot.
  const std::size_t h = qHash(text, qGlobalQHashSeed());
  return std::uint32_t(h ^ (std::uint64_t(h) >> 32));
}

void TKeyPositions::Index() {
  Q_ASSERT(slots_.empty());
  const std::size_t count = starts_.size();
  starts_.push_back({std::uint32_t(units_.size()), -1});
  // At most two thirds of the slots taken: a look-up reads one or two slots
  // on average, nearly always in one cache line.
  slots_.assign(count + count / 2 + 1, TSlot{0, -1});
  // From the last position to the first, so that each text's slot ends with
  // its first position and every position leads to the next one of its text.
  for (std::size_t i = count; i-- > 0;) {
    const QStringView text = Text(std::int32_t(i));
    const std::uint32_t hash = Hash(text);
    std::size_t s = SlotOf(hash);
    for (;; s = s + 1 == slots_.size() ? 0 : s + 1) {
      TSlot& slot = slots_[s];
      if (slot.position < 0) {
        slot = {hash, std::int32_t(i)};
        ++distinct_;
        break;
      }
      if (slot.hash == hash && Text(slot.position) == text) {
        starts_[i].next = slot.position;
        slot.position = std::int32_t(i);
        break;
      }
    }
  }
}

qsizetype TKeyPositions::First(QStringView text) const {
  if (slots_.empty()) return -1;  // not indexed
  const std::uint32_t hash = Hash(text);
  for (std::size_t s = SlotOf(hash);; s = s + 1 == slots_.size() ? 0 : s + 1) {
    const TSlot& slot = slots_[s];
    if (slot.position < 0) return -1;
    if (slot.hash == hash && Text(slot.position) == text) return slot.position;
  }
}
