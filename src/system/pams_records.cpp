/*
 * Turns lines into records by way of a queue: next() has splitLine() append fields until 23 are
 * waiting, then moves them out and advances taken_, so line ends and record ends need not match.
 */
#include "system/pams_records.h"

#include "platform/dos_error.h"

namespace kt {

void PamsRecordReader::splitLine(std::string_view line) {
  std::size_t pos = 0;
  for (;;) {
    while (pos < line.size() && line[pos] == ' ') ++pos;
    // The field is added before the line's end is tested, so "a," gives "a" and an empty field.
    std::string& field = pending_.emplace_back();
    if (pos < line.size() && line[pos] == '"') {
      const std::size_t close = line.find('"', pos + 1);
      field = line.substr(pos + 1, close == std::string_view::npos ? std::string_view::npos : close - pos - 1);
      pos = close == std::string_view::npos ? line.size() : close + 1;
      const std::size_t comma = line.find(',', pos);
      if (comma == std::string_view::npos) return;
      pos = comma + 1;
      continue;
    }
    const std::size_t comma = line.find(',', pos);
    field = line.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos);
    if (comma == std::string_view::npos) return;
    pos = comma + 1;
  }
}

bool PamsRecordReader::next(PamsRecord& record) {
  std::string_view line;
  while (pending_.size() - taken_ < kPamsFieldCount) {
    // Fields already handed out must go before the end-of-file test: left in place, they would
    // make a complete last record look like a broken one.
    if (taken_ > 0) {
      pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(taken_));
      taken_ = 0;
    }
    if (!lines_.next(line)) {
      if (pending_.empty()) return false;
      throw DosError(dos_error::kInputPastEnd, "the PAMS list ends inside a record");
    }
    if (!line.empty()) splitLine(line);
  }
  for (std::size_t k = 0; k < kPamsFieldCount; ++k) record[k] = std::move(pending_[taken_ + k]);
  taken_ += kPamsFieldCount;
  return true;
}

}  // namespace kt
