#pragma once
// Walks MSGHDR.BBS in file order, reading many headers with each read, so that
// a scan of a large base costs about what reading the file once costs.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "bbsfiles/message_files.h"
#include "common/record_file.h"
#include "platform/env.h"

namespace kt {

// About 128 KB a read: large enough to cost few calls, small enough to stay in
// the processor's cache while the headers are looked at.
inline constexpr std::size_t kHeadersPerRead = 700;

// Calls visit(index, header) for every header of the open file (its rounded
// record count; a partial last record is completed with zeros), `index` being
// the 0-based record index, and afterEachRead() once the headers of one read
// have all been visited.
template <typename Visit, typename AfterEachRead>
void forEachHeader(File& headers, Visit&& visit, AfterEachRead&& afterEachRead) {
  // The headers are read straight into the records the visitor gets.
  static_assert(sizeof(MessageHeaderRecord) == MessageHeaderRecord::kSize);
  const std::int64_t count = roundedRecordCount(headers.length(), MessageHeaderRecord::kSize);
  std::vector<MessageHeaderRecord> chunk(static_cast<std::size_t>(std::min<std::int64_t>(kHeadersPerRead, count)));
  char* bytes = reinterpret_cast<char*>(chunk.data());
  for (std::int64_t first = 0; first < count; first += kHeadersPerRead) {
    std::int64_t inChunk = std::min<std::int64_t>(kHeadersPerRead, count - first);
    std::size_t wanted = static_cast<std::size_t>(inChunk) * MessageHeaderRecord::kSize;
    std::size_t got = headers.readAt(static_cast<std::uint64_t>(first) * MessageHeaderRecord::kSize, bytes, wanted);
    std::memset(bytes + got, 0, wanted - got);  // a partial last record reads as zeros behind its bytes
    for (std::int64_t i = 0; i < inChunk; ++i) visit(first + i, chunk[static_cast<std::size_t>(i)]);
    afterEachRead();
  }
}

template <typename Visit>
void forEachHeader(File& headers, Visit&& visit) {
  forEachHeader(headers, std::forward<Visit>(visit), [] {});
}

}  // namespace kt
