#include "bbsfiles/message_files.h"

#include <cstring>

#include "common/system_config.h"

namespace kt {

namespace {

// The counters are 16-bit values that the BBS and this system count up and
// down by one without a range check (an inconsistent base may wrap round).
std::uint16_t plusOne(std::uint16_t v) { return static_cast<std::uint16_t>(v + 1); }
std::uint16_t minusOne(std::uint16_t v) { return static_cast<std::uint16_t>(v - 1); }

}  // namespace

void MessageInfoRecord::countAdded(int board) {
  setActiveMessages(plusOne(activeMessages()));
  setActiveOnBoard(board, plusOne(activeOnBoard(board)));
}

void MessageInfoRecord::countRemoved(int board) {
  setActiveMessages(minusOne(activeMessages()));
  setActiveOnBoard(board, minusOne(activeOnBoard(board)));
}

std::string MessageHeaderRecord::originText() const {
  return std::to_string(originZone()) + ":" + std::to_string(originNet()) + "/" + std::to_string(originNode());
}

void MessageTextBlock::setText(std::string_view text) {
  std::size_t length = std::min(text.size(), kTextCapacity);
  std::memset(data(), 0, kSize);
  setU8(0, static_cast<std::uint8_t>(length));
  if (length > 0) std::memcpy(data() + 1, text.data(), length);
}

std::string messageBaseFile(const char* name) { return systemConfig().msgBasePath + name; }

}  // namespace kt
