#include "reports/board_counts.h"

#include <algorithm>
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
  // An entry is an s16: an area whose first header lies beyond 32767 has no
  // reader. The others compare in 16 bits, counted per read in 16 bits (a
  // read holds fewer than 32768 records), which the compiler turns into
  // vector instructions: 32,000 records of 200 entries cost little more than
  // reading them.
  std::array<std::int16_t, kBoardCount> threshold;
  for (std::size_t k = 0; k < kBoardCount; ++k)
    threshold[k] = static_cast<std::int16_t>(std::min<std::int64_t>(boards[k].firstHeader, INT16_MAX));
  std::array<std::int64_t, kBoardCount> users{};
  auto file = env().open(lastReadFile, OpenMode::kRead);
  // The records are read straight into their entries (little-endian, as the host stores them).
  using Entries = std::array<std::int16_t, kBoardCount>;
  static_assert(sizeof(Entries) == LastReadRecord::kSize);
  std::vector<Entries> buffer(kLastReadsPerRead);
  for (std::uint64_t offset = 0;;) {
    const std::size_t got = file->readAt(offset, buffer.data(), buffer.size() * sizeof(Entries));
    const std::size_t count = got / LastReadRecord::kSize;
    std::array<std::int16_t, kBoardCount> inRead{};
    for (std::size_t r = 0; r < count; ++r) {
      const Entries& entries = buffer[r];
      for (std::size_t k = 0; k < kBoardCount; ++k) inRead[k] = static_cast<std::int16_t>(inRead[k] + (entries[k] >= threshold[k]));
    }
    for (std::size_t k = 0; k < kBoardCount; ++k) users[k] += inRead[k];
    if (count < kLastReadsPerRead) break;
    offset += got;
  }
  file->close();
  for (std::size_t k = 0; k < kBoardCount; ++k) boards[k].users = boards[k].firstHeader > INT16_MAX ? 0 : users[k];
}

}  // namespace kt
