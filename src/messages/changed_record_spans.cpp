/*
 * Writes marked records back out of a read buffer in a few joined runs. Marks are sorted, those
 * outside the buffer or repeated are passed over, and the rest grow a range from `start` up to,
 * but not including, `end`.
 */
#include "messages/changed_record_spans.h"

#include <algorithm>

namespace kt {

void ChangedRecordSpans::writeFrom(std::int64_t first, std::string_view records) {
  std::vector<std::int64_t> changed;
  changed.swap(changed_);  // forgotten whatever the writes do
  if (changed.empty()) return;
  if (!std::is_sorted(changed.begin(), changed.end())) std::sort(changed.begin(), changed.end());
  const auto held = static_cast<std::int64_t>(records.size() / recordSize_);
  auto writeSpan = [&](std::int64_t start, std::int64_t end) {
    const auto offset = static_cast<std::size_t>(start - first) * recordSize_;
    file_.writeAt(static_cast<std::uint64_t>(start) * recordSize_, records.data() + offset,
                  static_cast<std::size_t>(end - start) * recordSize_);
  };
  std::int64_t start = -1, end = -1;
  for (std::int64_t index : changed) {
    if (index < first || index >= first + held || index < end) continue;  // outside the read, or twice
    // With a maxGap_ of 2, marks 3 and 6 share a write: end is 4 and 6 - 4 = 2. Mark 7 would start
    // a new one.
    if (start >= 0 && index - end <= maxGap_) {
      end = index + 1;
      continue;
    }
    if (start >= 0) writeSpan(start, end);
    start = index;
    end = index + 1;
  }
  if (start >= 0) writeSpan(start, end);
  changed_.swap(changed);
  changed_.clear();  // keeps the capacity for the next read
}

}  // namespace kt
