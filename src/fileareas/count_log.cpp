/*
 * Reads a transfer log that another program may be appending to. logAsRead takes the log from its
 * start and drops a last line that is still growing; linesLoggedMeanwhile later reads on from the
 * counted offset, finds the run's marker and returns the lines that came in between.
 */
#include "fileareas/count_log.h"

#include <algorithm>
#include <memory>

#include "common/text_file.h"
#include "platform/env.h"

namespace kt {

namespace {

constexpr int kLooksAtAnOpenEnd = 5;

std::string bytesFrom(const std::string& path, std::uint64_t offset) {
  std::unique_ptr<File> file = env().open(path, OpenMode::kRead);
  const std::uint64_t length = file->length();
  if (length <= offset) return {};
  std::string bytes(static_cast<std::size_t>(length - offset), '\0');
  bytes.resize(file->readAt(offset, bytes.data(), bytes.size()));
  return bytes;
}

}  // namespace

std::string logAsRead(const std::string& path) {
  std::string bytes = bytesFrom(path, 0);
  // A last line without an end is accepted as soon as the length holds still for one look. If the
  // log keeps growing, the bytes are cut after the last line end: "A\r\nB" becomes "A\r\n".
  for (int look = 0; look < kLooksAtAnOpenEnd && !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\x1a';
       ++look) {
    env().sleepMilliseconds(1);
    if (env().fileLength(path) == bytes.size()) return bytes;
  }
  if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\x1a' && env().fileLength(path) != bytes.size()) {
    const std::size_t lineEnd = bytes.find_last_of('\n');
    bytes.resize(lineEnd == std::string::npos ? 0 : lineEnd + 1);
  }
  return bytes;
}

std::vector<std::string> linesLoggedMeanwhile(const std::string& path, std::string_view marker, std::uint64_t& counted) {
  const std::size_t first = marker.find_first_not_of("\r\n");
  marker.remove_prefix(first == std::string_view::npos ? marker.size() : first);
  // A final byte 26 is left out of the search, so `counted` ends up before it.
  if (marker.ends_with('\x1a')) marker.remove_suffix(1);
  // The marker may take the place of a final end-of-file byte.
  const std::uint64_t from = counted > 0 ? counted - 1 : 0;
  const std::string bytes = bytesFrom(path, from);
  const std::size_t at = bytes.find(marker);
  if (marker.empty() || at == std::string::npos) return {};
  // Skips the one byte read before `counted`, unless the marker starts on it. With counted 100 the
  // read starts at 99; a marker found at 41 gives the bytes 1 to 40 as lines.
  const std::size_t gap = std::min(static_cast<std::size_t>(counted - from), at);
  counted = from + at + marker.size();
  return splitTextLines(std::string_view(bytes).substr(gap, at - gap));
}

}  // namespace kt
