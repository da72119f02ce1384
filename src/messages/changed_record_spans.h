#pragma once
// The records a scan changes in the buffer of one read, written back out of
// that buffer: changed records with at most `maxGap` unchanged ones between
// them go out in one write, the unchanged ones exactly as they were read. The
// scan changes the records in the buffer itself, so nothing is copied.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/env.h"

namespace kt {

class ChangedRecordSpans {
 public:
  ChangedRecordSpans(File& file, std::size_t recordSize, std::int64_t maxGap)
      : file_(file), recordSize_(recordSize), maxGap_(maxGap) {}

  // Record `index` of the current read has changed (marks may come in any order).
  void changed(std::int64_t index) { changed_.push_back(index); }
  bool empty() const { return changed_.empty(); }
  // Writes the changed records out of `records`, the buffer of the current
  // read (record `first` at its start), and forgets them, written or not.
  void writeFrom(std::int64_t first, std::string_view records);
  void forget() { changed_.clear(); }

 private:
  File& file_;
  std::size_t recordSize_;
  std::int64_t maxGap_;
  std::vector<std::int64_t> changed_;
};

}  // namespace kt
