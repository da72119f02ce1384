#pragma once
// The figures of the message area report: one pass over MSGHDR.BBS, one over
// LASTREAD.BBS.
#include <array>
#include <cstdint>
#include <string>

#include "bbsfiles/message_files.h"

namespace kt {

struct BoardCounts {
  // 64-bit: a large base passes the 16 and 32 bits the BBS counts in.
  std::int64_t total = 0;
  std::int64_t local = 0;
  std::int64_t reads = 0;
  std::int64_t users = 0;
  std::int64_t bytes = 0;
  std::int64_t firstHeader = 0;  // 1-based record number of the area's first header; 0 without messages
};

// Area k at [k - 1].
using BoardTable = std::array<BoardCounts, kBoardCount>;

// Adds each header of the file to its area; a header whose area is not one of
// 1..200 belongs to none and is passed over. A missing file holds no headers.
void countHeaders(const std::string& headersFile, BoardTable& boards);

// Counts, for each area, the last-read records whose entry for the area is at
// least the record number of its first header.
void countReaders(const std::string& lastReadFile, BoardTable& boards);

}  // namespace kt
