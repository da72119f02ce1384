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

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// The first line end from `from` on (a plain loop: lines are short).
std::size_t nextLineEnd(std::string_view bytes, std::size_t from) {
  for (std::size_t at = from; at < bytes.size(); ++at)
    if (isLineEnd(bytes[at])) return at;
  return std::string_view::npos;
}

// Where the line that holds `at` starts, looking back no further than `from`.
std::size_t lineStartBefore(std::string_view bytes, std::size_t at, std::size_t from) {
  while (at > from && !isLineEnd(bytes[at - 1])) --at;
  return at;
}

// Where the whole lines from `from` end: behind the last line end, but before
// a last line ended by a CR that may yet be followed by its LF.
std::size_t endOfWholeLines(std::string_view bytes, std::size_t from) {
  std::size_t end = bytes.size();
  if (end > from && bytes[end - 1] == '\r') --end;
  return lineStartBefore(bytes, end, from);
}

constexpr std::string_view kMarker = "Lost Carrier Check";

// Where the line that holds `at` ends, its line end included.
std::size_t behindLine(std::string_view log, std::size_t at) {
  const std::size_t end = findLineEnd(log, at);
  if (end == std::string_view::npos) return log.size();
  return end + ((log[end] == '\r' && end + 1 < log.size() && log[end + 1] == '\n') ? 2 : 1);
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
  std::size_t marker = std::string_view::npos;
  for (std::size_t at = log.find(kMarker); at != std::string_view::npos; at = log.find(kMarker, at + 1)) marker = at;
  if (marker == std::string_view::npos) return 0;
  return behindLine(log, marker);
}

std::string callerAtWalkStart(std::string_view log, std::size_t start) {
  if (start == 0 || start > log.size()) return {};
  // The marker's line ends where the walk starts.
  std::size_t markerLine = start;
  while (markerLine > 0 && isLineEnd(log[markerLine - 1])) --markerLine;
  markerLine = lineStartBefore(log, markerLine, 0);
  std::size_t from = 0;
  for (std::size_t at = log.find(kMarker); at != std::string_view::npos && at < markerLine; at = log.find(kMarker, at + 1))
    from = behindLine(log, at);
  LostCarrierWalk walk([](const LostCarrier&) {});
  walk.finish(log.substr(from, markerLine - from));
  return walk.caller();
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
  // Only a line that holds "line" ("online", "offline") changes the walk: the
  // lines between two such are passed over, not looked at one by one.
  std::size_t start = 0;
  for (;;) {
    const std::size_t word = bytes.find("line", start);
    if (word == std::string_view::npos) return endOfWholeLines(bytes, start);
    const std::size_t lineStart = lineStartBefore(bytes, word, start);
    const std::size_t end = nextLineEnd(bytes, word);
    if (end == std::string_view::npos) return lineStart;
    std::size_t next = end + 1;
    if (bytes[end] == '\r') {
      // A CR at the end may yet be followed by its LF.
      if (next == bytes.size()) return lineStart;
      if (bytes[next] == '\n') ++next;
    }
    line(bytes.substr(lineStart, end - lineStart));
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
