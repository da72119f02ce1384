#pragma once
// Writes the records a scan changes back into their file in few calls: records
// changed one right after the other go out in one write, and so do changed
// records with at most `maxBridge` unchanged records between them — those are
// written back exactly as the scan read them, so their bytes stay the same.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/env.h"

namespace kt {

class RecordRunWriter {
 public:
  RecordRunWriter(File& file, std::size_t recordSize, std::int64_t maxBridge = 0)
      : file_(file), recordSize_(recordSize), maxBridge_(maxBridge) {}

  // Record `index` now holds `bytes` (recordSize of them).
  void write(std::int64_t index, std::string_view bytes);
  // Records `index`, `index` + 1, … are unchanged and hold `records` (a whole
  // number of them) as read; they may bridge the gap between two changed
  // records (when they follow the run and fit in the bridge).
  void keepAll(std::int64_t index, std::string_view records);
  // True when a run is open and the records from its end up to `index` (not
  // included) fit in the bridge.
  bool canBridgeTo(std::int64_t index) const;
  std::size_t recordSize() const { return recordSize_; }
  // The record a keepAll() would add next: the one after the run and its bridge.
  std::int64_t nextIndex() const { return nextIndex_; }
  // Writes the records still held.
  void flush();
  // Drops the records still held without writing them.
  void discard();

 private:
  bool runOpen() const { return runBytes_ != 0; }

  File& file_;
  std::size_t recordSize_;
  std::int64_t maxBridge_;
  std::int64_t runStart_ = 0;
  std::int64_t nextIndex_ = 0;  // the record after those held
  std::int64_t bridged_ = 0;    // unchanged records held after the last changed one
  std::size_t runBytes_ = 0;    // the bytes held up to the last changed record
  std::string held_;            // records from runStart_ on: the run, then its bridge
};

}  // namespace kt
