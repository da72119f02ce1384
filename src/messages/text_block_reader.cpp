/*
 * Serves text blocks from a window that is refilled, starting at the wanted block, whenever the
 * index falls outside it. The file's length is taken once, at construction.
 */
#include "messages/text_block_reader.h"

#include <algorithm>
#include <cstring>

#include "bbsfiles/message_files.h"

namespace kt {

TextBlockReader::TextBlockReader(File& texts) : texts_(texts), fileLength_(texts.length()) {}

std::string_view TextBlockReader::blockText(std::uint16_t index) {
  constexpr std::uint64_t kBlock = MessageTextBlock::kSize;
  if (index < windowStart_ || index >= windowStart_ + windowBlocks_) {
    std::uint64_t offset = static_cast<std::uint64_t>(index) * kBlock;
    if (offset >= fileLength_) return {};
    windowStart_ = index;
    // Rounded up, so a partial last block counts as a block.
    windowBlocks_ = std::min(kBlocksPerRead, (fileLength_ - offset + kBlock - 1) / kBlock);
    const std::size_t wanted = windowBlocks_ * kBlock;
    if (window_.size() < wanted) window_.resize(wanted);
    std::size_t got = texts_.readAt(offset, window_.data(), wanted);
    std::memset(window_.data() + got, 0, wanted - got);  // a short last block reads as zeros behind its bytes
  }
  const char* block = window_.data() + (index - windowStart_) * kBlock;
  // Without the unsigned cast, a length byte above 127 could turn negative, then huge, and be
  // capped at the capacity instead.
  const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(block[0]), MessageTextBlock::kTextCapacity);
  return {block + 1, length};
}

}  // namespace kt
