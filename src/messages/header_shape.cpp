#include "messages/header_shape.h"

#include <cstddef>
#include <utility>

namespace kt {

bool holdsAMessageHeader(const MessageHeaderRecord& header) {
  // (offset of the length byte, the most characters the field holds)
  constexpr std::pair<std::size_t, std::uint8_t> kTexts[] = {
      {27, 5}, {33, 8}, {42, 35}, {78, 35}, {MessageHeaderRecord::kSubjectOffset, MessageHeaderRecord::kSubjectWidth}};
  for (const auto& [offset, longest] : kTexts)
    if (header.u8(offset) > longest) return false;
  return header.number() != 0xFFFF;
}

}  // namespace kt
