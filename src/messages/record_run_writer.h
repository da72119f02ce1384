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
  // Record `index` is unchanged and holds `bytes` as read; it may bridge the
  // gap between two changed records.
  void keep(std::int64_t index, std::string_view bytes);
  // Writes the records still held.
  void flush();

 private:
  std::int64_t nextIndex() const;

  File& file_;
  std::size_t recordSize_;
  std::int64_t maxBridge_;
  std::int64_t runStart_ = 0;
  std::string run_;     // records from runStart_ on, ending in a changed one
  std::string bridge_;  // unchanged records read after the run
};

}  // namespace kt
