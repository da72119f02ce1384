#include "reports/board_counts.h"

#include <vector>

#include "bbsfiles/user_files.h"
#include "common/text_file.h"
#include "messages/header_scan.h"
#include "platform/env.h"

namespace kt {

namespace {

constexpr std::size_t kLastReadsPerRead = 320;  // 128 KB

}  // namespace

void countHeaders(const std::string& headersFile, BoardTable& boards) {
  if (!fileExists(headersFile)) return;
  auto headers = env().open(headersFile, OpenMode::kRead);
  forEachHeader(*headers, [&](std::int64_t index, const MessageHeaderRecord& header) {
    const int board = header.board();
    if (!isValidBoard(board)) return;
    BoardCounts& counts = boards[static_cast<std::size_t>(board - 1)];
    ++counts.total;
    if (header.attributes() & message_attribute::kLocal) ++counts.local;
    counts.reads += header.receivedCount();
    counts.bytes += std::int64_t{header.blockCount()} * 256;
    if (counts.firstHeader == 0) counts.firstHeader = index + 1;
  });
  headers->close();
}

void countReaders(const std::string& lastReadFile, BoardTable& boards) {
  if (!fileExists(lastReadFile)) return;
  std::array<std::int64_t, kBoardCount> first;
  for (std::size_t k = 0; k < first.size(); ++k) first[k] = boards[k].firstHeader;
  std::array<std::int64_t, kBoardCount> users{};
  auto file = env().open(lastReadFile, OpenMode::kRead);
  std::vector<char> buffer(kLastReadsPerRead * LastReadRecord::kSize);
  for (std::uint64_t offset = 0;;) {
    const std::size_t got = file->readAt(offset, buffer.data(), buffer.size());
    const std::size_t count = got / LastReadRecord::kSize;
    for (std::size_t r = 0; r < count; ++r) {
      const auto* entry = reinterpret_cast<const unsigned char*>(buffer.data() + r * LastReadRecord::kSize);
      for (std::size_t k = 0; k < kBoardCount; ++k) {
        const std::int16_t lastRead = static_cast<std::int16_t>(entry[2 * k] | (entry[2 * k + 1] << 8));
        users[k] += lastRead >= first[k];
      }
    }
    if (count < kLastReadsPerRead) break;
    offset += got;
  }
  file->close();
  for (std::size_t k = 0; k < users.size(); ++k) boards[k].users = users[k];
}

}  // namespace kt
