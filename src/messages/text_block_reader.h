#pragma once
// Reads single blocks of MSGTXT.BBS through a large window, so that looking at
// the first block of every message in header order reads the file about once.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/env.h"

namespace kt {

class TextBlockReader {
 public:
  explicit TextBlockReader(File& texts);

  // The text bytes of the block at `index` (its length byte, at most 255), as
  // stored. A block beyond the end of the file reads as an empty block; the
  // view is valid until the next call.
  std::string_view blockText(std::uint16_t index);

 private:
  static constexpr std::uint64_t kBlocksPerRead = 512;  // 128 KB
  File& texts_;
  std::uint64_t fileLength_;
  std::uint64_t windowStart_ = 0;  // first block held
  std::uint64_t windowBlocks_ = 0;
  std::string window_;
};

}  // namespace kt
