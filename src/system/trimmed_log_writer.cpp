#include "system/trimmed_log_writer.h"

#include <cstring>

#include "system/log_line_age.h"

namespace kt {

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// The line ends of one text, found with memchr and remembered, so that a text
// of many lines is searched once for each byte: neither a log without CRs nor
// one without LFs has its rest searched again for every line.
class LineEnds {
 public:
  explicit LineEnds(std::string_view text) : text_(text) {}
  // The first CR or LF from `from` on.
  std::size_t from(std::size_t from) {
    return std::min(next(cr_, '\r', from), next(lf_, '\n', from));
  }

 private:
  struct Found {
    std::size_t searchedFrom = 0;
    std::size_t at = 0;
    bool searched = false;
  };
  std::size_t next(Found& found, char byte, std::size_t from) {
    if (found.searched && from >= found.searchedFrom && (found.at == kNone || from <= found.at)) return found.at;
    const void* hit = from < text_.size() ? std::memchr(text_.data() + from, byte, text_.size() - from) : nullptr;
    found = {from, hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - text_.data()) : kNone, true};
    return found.at;
  }

  std::string_view text_;
  Found cr_, lf_;
};

}  // namespace

TrimmedLogWriter::TrimmedLogWriter(double days, const DateTime& now, Sink sink)
    : days_(days), now_(now), sink_(std::move(sink)) {}

void TrimmedLogWriter::feed(std::string_view bytes) {
  if (ended_) return;
  const std::size_t eof = bytes.find('\x1a');
  if (eof != kNone) {
    bytes = bytes.substr(0, eof);
    ended_ = true;
  }
  if (!pending_.empty()) {
    // The open line carried over ends in this piece: it, up to the first LF,
    // is taken with what was carried.
    const std::size_t lf = bytes.find('\n');
    const std::size_t head = lf == kNone ? bytes.size() : lf + 1;
    pending_.append(bytes.substr(0, head));
    bytes.remove_prefix(head);
    pending_.erase(0, takeLines(pending_, ended_ && bytes.empty()));
    if (!pending_.empty()) return;  // then nothing of the piece is left
  }
  pending_.assign(bytes.substr(takeLines(bytes, ended_)));
}

void TrimmedLogWriter::finish() {
  pending_.erase(0, takeLines(pending_, true));
  if (!pending_.empty()) {
    if (keeps(pending_)) {
      sink_(pending_);
      sink_("\r\n");
    }
  }
  pending_.clear();
}

std::size_t TrimmedLogWriter::takeLines(std::string_view text, bool atEnd) {
  LineEnds ends(text);
  std::size_t start = 0;
  // Kept lines that end in CR LF already go out as they stand, many in one piece.
  std::size_t runStart = 0, runEnd = 0;
  const auto sendRun = [&] {
    if (runEnd > runStart) sink_(text.substr(runStart, runEnd - runStart));
    runStart = runEnd = 0;
  };
  for (;;) {
    const std::size_t end = ends.from(start);
    if (end == kNone) break;
    // A CR at the end of a piece may be the first half of CR LF.
    if (text[end] == '\r' && end + 1 == text.size() && !atEnd) break;
    const bool crLf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    const std::size_t next = end + (crLf ? 2 : 1);
    if (keeps(text.substr(start, end - start))) {
      if (crLf) {
        if (runEnd != start) {
          sendRun();
          runStart = start;
        }
        runEnd = next;
      } else {
        sendRun();
        sink_(text.substr(start, end - start));
        sink_("\r\n");
      }
    }
    start = next;
  }
  sendRun();
  return start;
}

bool TrimmedLogWriter::keeps(std::string_view line) {
  if (retaining_) return true;
  // A log holds many lines of one day in a row: the age of a date, which
  // lies in its first nine characters alone, is worked out once.
  const std::string_view date = line.substr(0, 9);
  if (date.size() < 9 || date != lastDate_) {
    lastDate_ = date;
    lastAge_ = logLineAgeInDays(line, now_);
  }
  retaining_ = lastAge_ && *lastAge_ <= days_;
  return retaining_;
}

}  // namespace kt
