#pragma once
// Walks MSGHDR.BBS in file order, reading many headers with each read, so that
// a scan of a large base costs about what reading the file once costs.
#include <cstdint>
#include <string_view>
#include <vector>

#include "bbsfiles/message_files.h"
#include "platform/env.h"

namespace kt {

// About 128 KB a read: large enough to cost few calls, small enough to stay in
// the processor's cache while the headers are looked at.
inline constexpr std::size_t kHeadersPerRead = 700;

// Changed headers with at most this many unchanged ones between them go out
// in one write: about 12 KB of headers costs less to write again than the
// write call it saves (a write into a file's cached pages costs the more the
// larger the kernel keeps its page blocks).
inline constexpr std::int64_t kMaxBridgedHeaders = 64;

// The headers of an open file (its rounded record count; a partial last
// record is completed with zeros), one read at a time. The records of a read
// are read straight into the buffer that a scan looks at and may change, and
// that the changed ones are written back from.
class HeaderReads {
 public:
  explicit HeaderReads(File& headers);

  // Reads the next headers; false at the end of the file.
  bool next();
  // The 0-based record index of the first header of the current read.
  std::int64_t first() const { return first_; }
  std::size_t count() const { return count_; }
  MessageHeaderRecord& operator[](std::size_t i) { return buffer_[i]; }
  // The records of the current read as they stand now.
  std::string_view bytes() const;

 private:
  File& headers_;
  std::int64_t total_;
  std::int64_t first_ = 0;
  std::size_t count_ = 0;
  std::vector<MessageHeaderRecord> buffer_;
};

// Calls visit(index, header) for every header of the open file, `index` being
// the 0-based record index, and afterEachRead(first, records) once the headers
// of one read have all been visited (the records as the visits left them).
template <typename Visit, typename AfterEachRead>
void forEachHeader(File& headers, Visit&& visit, AfterEachRead&& afterEachRead) {
  HeaderReads reads(headers);
  while (reads.next()) {
    for (std::size_t i = 0; i < reads.count(); ++i) visit(reads.first() + static_cast<std::int64_t>(i), reads[i]);
    afterEachRead(reads.first(), reads.bytes());
  }
}

template <typename Visit>
void forEachHeader(File& headers, Visit&& visit) {
  forEachHeader(headers, std::forward<Visit>(visit), [](std::int64_t, std::string_view) {});
}

}  // namespace kt
