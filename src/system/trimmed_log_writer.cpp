#include "system/trimmed_log_writer.h"

#include "common/text.h"
#include "system/log_line_age.h"

namespace kt {

TrimmedLogWriter::TrimmedLogWriter(double days, const DateTime& now, Sink sink)
    : days_(days), now_(now), sink_(std::move(sink)) {}

void TrimmedLogWriter::feed(std::string_view bytes) {
  if (ended_) return;
  const std::size_t eof = bytes.find('\x1a');
  if (eof != std::string_view::npos) {
    bytes = bytes.substr(0, eof);
    ended_ = true;
  }
  pending_.append(bytes);
  takeLines(ended_);
}

void TrimmedLogWriter::finish() {
  takeLines(true);
  if (!pending_.empty()) line(pending_);
  pending_.clear();
}

void TrimmedLogWriter::takeLines(bool atEnd) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = findLineEnd(pending_, start);
    if (end == std::string::npos) break;
    // A CR at the end of a piece may be the first half of CR LF.
    if (pending_[end] == '\r' && end + 1 == pending_.size() && !atEnd) break;
    line(std::string_view(pending_).substr(start, end - start));
    start = end + ((pending_[end] == '\r' && end + 1 < pending_.size() && pending_[end + 1] == '\n') ? 2 : 1);
  }
  pending_.erase(0, start);
}

void TrimmedLogWriter::line(std::string_view text) {
  if (!retaining_) {
    // A log holds many lines of one day in a row: the age of a date, which
    // lies in its first nine characters alone, is worked out once.
    const std::string_view date = text.substr(0, 9);
    if (date.size() < 9 || date != lastDate_) {
      lastDate_ = date;
      lastAge_ = logLineAgeInDays(text, now_);
    }
    retaining_ = lastAge_ && *lastAge_ <= days_;
    if (!retaining_) return;
  }
  sink_(text);
  sink_("\r\n");
}

}  // namespace kt
