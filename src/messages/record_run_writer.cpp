#include "messages/record_run_writer.h"

namespace kt {

bool RecordRunWriter::canBridgeTo(std::int64_t index) const {
  return runOpen() && index >= nextIndex_ && bridged_ + (index - nextIndex_) <= maxBridge_;
}

void RecordRunWriter::write(std::int64_t index, std::string_view bytes) {
  if (runOpen() && index != nextIndex_) flush();
  if (!runOpen()) {
    runStart_ = index;
    nextIndex_ = index;
  }
  held_.append(bytes.substr(0, recordSize_));
  runBytes_ = held_.size();
  bridged_ = 0;
  ++nextIndex_;
}

void RecordRunWriter::keepAll(std::int64_t index, std::string_view records) {
  auto count = static_cast<std::int64_t>(records.size() / recordSize_);
  if (!runOpen() || count == 0) return;
  if (index != nextIndex_ || bridged_ + count > maxBridge_) {
    flush();
    return;
  }
  held_.append(records.substr(0, static_cast<std::size_t>(count) * recordSize_));
  bridged_ += count;
  nextIndex_ += count;
}

// The bridge after the last changed record is not written. The records are
// dropped whether the write succeeds or not (the buffer keeps its capacity
// for the next run).
void RecordRunWriter::flush() {
  std::size_t count = runBytes_;
  runBytes_ = 0;
  bridged_ = 0;
  if (count == 0) {
    held_.clear();
    return;
  }
  try {
    file_.writeAt(static_cast<std::uint64_t>(runStart_) * recordSize_, held_.data(), count);
  } catch (...) {
    held_.clear();
    throw;
  }
  held_.clear();
}

}  // namespace kt

namespace kt {

void RecordRunWriter::discard() {
  runBytes_ = 0;
  bridged_ = 0;
  held_.clear();
}

}  // namespace kt
