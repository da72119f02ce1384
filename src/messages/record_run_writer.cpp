#include "messages/record_run_writer.h"

namespace kt {

std::int64_t RecordRunWriter::nextIndex() const {
  return runStart_ + static_cast<std::int64_t>((run_.size() + bridge_.size()) / recordSize_);
}

bool RecordRunWriter::canBridgeTo(std::int64_t index) const {
  if (run_.empty() || index < nextIndex()) return false;
  return static_cast<std::int64_t>(bridge_.size() / recordSize_) + (index - nextIndex()) <= maxBridge_;
}

void RecordRunWriter::write(std::int64_t index, std::string_view bytes) {
  if (!run_.empty() && index != nextIndex()) flush();
  if (run_.empty()) runStart_ = index;
  run_.append(bridge_);
  bridge_.clear();
  run_.append(bytes.substr(0, recordSize_));
}

void RecordRunWriter::keep(std::int64_t index, std::string_view bytes) {
  if (run_.empty()) return;
  if (index != nextIndex() || static_cast<std::int64_t>(bridge_.size() / recordSize_) >= maxBridge_) {
    flush();
    return;
  }
  bridge_.append(bytes.substr(0, recordSize_));
}

void RecordRunWriter::flush() {
  bridge_.clear();
  if (run_.empty()) return;
  std::string run = std::move(run_);
  run_.clear();
  file_.writeAt(static_cast<std::uint64_t>(runStart_) * recordSize_, run.data(), run.size());
}

}  // namespace kt
