#include "system/lost_carrier_walk.h"

#include "common/format.h"
#include "common/text.h"

namespace kt {

namespace {

constexpr std::size_t kNameStart = 17;  // the 18th character

std::string charactersAt(std::string_view line, std::size_t start, std::size_t count) {
  if (start >= line.size()) return {};
  return std::string(line.substr(start, count));
}

}  // namespace

std::optional<std::string> loggedOnCaller(std::string_view line) {
  const std::size_t word = line.find("online");
  // The name ends two places before the word: one blank stands between them.
  if (word == std::string_view::npos || word < kNameStart + 2) return std::nullopt;
  return std::string(line.substr(kNameStart, word - 1 - kNameStart));
}

std::size_t walkStart(std::string_view log) {
  // Searched forwards (a memchr-driven search): a backward search compares
  // at every byte of a log of megabytes.
  constexpr std::string_view kMarker = "Lost Carrier Check";
  std::size_t marker = std::string_view::npos;
  for (std::size_t at = log.find(kMarker); at != std::string_view::npos; at = log.find(kMarker, at + 1)) marker = at;
  if (marker == std::string_view::npos) return 0;
  const std::size_t end = findLineEnd(log, marker);
  if (end == std::string_view::npos) return log.size();
  return end + ((log[end] == '\r' && end + 1 < log.size() && log[end + 1] == '\n') ? 2 : 1);
}

std::string carrierCheckLine(const DateTime& now) {
  return formatDate(now, "dd-mmm-yy") + " " + formatDate(now, "hh:mm") + "  KBBS Utilities Lost Carrier Check\r\n";
}

void LostCarrierWalk::line(std::string_view line) {
  if (contains(line, "online")) caller_ = loggedOnCaller(line).value_or(std::string());
  if (!contains(line, "offline")) return;
  if (!contains(line, "Carrier lost")) {
    caller_.clear();
    return;
  }
  if (caller_.empty()) return;
  // The caller stays current: a second lost carrier without a log-on between counts again.
  onLostCarrier_(LostCarrier{charactersAt(line, 0, 9), charactersAt(line, 10, 5), caller_});
}

std::size_t LostCarrierWalk::wholeLines(std::string_view bytes) {
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = findLineEnd(bytes, start);
    if (end == std::string_view::npos) return start;
    std::size_t next = end + 1;
    if (bytes[end] == '\r') {
      // A CR at the end may yet be followed by its LF.
      if (next == bytes.size()) return start;
      if (bytes[next] == '\n') ++next;
    }
    line(bytes.substr(start, end - start));
    start = next;
  }
}

void LostCarrierWalk::finish(std::string_view rest) {
  const std::size_t used = wholeLines(rest);
  rest = rest.substr(used);
  if (!rest.empty() && rest.back() == '\r') rest.remove_suffix(1);
  if (!rest.empty()) line(rest);
}

}  // namespace kt
