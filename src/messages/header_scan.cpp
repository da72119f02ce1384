/*
 * Steps through the header records in blocks held in one reused buffer. The record total is taken
 * once, at construction, and next() must succeed before there are records to look at.
 */
#include "messages/header_scan.h"

#include <algorithm>
#include <cstring>

#include "common/record_file.h"

namespace kt {

static_assert(sizeof(MessageHeaderRecord) == MessageHeaderRecord::kSize, "headers are read straight into records");

HeaderReads::HeaderReads(File& headers)
    : headers_(headers), total_(roundedRecordCount(headers.length(), MessageHeaderRecord::kSize)) {
  buffer_.resize(static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(kHeadersPerRead), total_)));
}

bool HeaderReads::next() {
  // count_ is still that of the previous read, zero before the first: 1500 records come as 700,
  // 700 and 100.
  first_ += static_cast<std::int64_t>(count_);
  count_ = 0;
  if (first_ >= total_) return false;
  const auto inRead = static_cast<std::size_t>(std::min<std::int64_t>(static_cast<std::int64_t>(kHeadersPerRead), total_ - first_));
  char* bytes = reinterpret_cast<char*>(buffer_.data());
  const std::size_t wanted = inRead * MessageHeaderRecord::kSize;
  std::size_t got = headers_.readAt(static_cast<std::uint64_t>(first_) * MessageHeaderRecord::kSize, bytes, wanted);
  // Without this, records of the previous read would show through.
  std::memset(bytes + got, 0, wanted - got);  // a partial last record reads as zeros behind its bytes
  count_ = inRead;
  return true;
}

// The view points into the buffer, so the following next() overwrites what it shows.
std::string_view HeaderReads::bytes() const {
  return {reinterpret_cast<const char*>(buffer_.data()), count_ * MessageHeaderRecord::kSize};
}

}  // namespace kt
