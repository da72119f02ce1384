#include "common/text_append.h"

#include <memory>

#include "platform/env.h"

namespace kt {

namespace {

// What goes in front of the new lines at `at` (the old length, less a final
// byte 26) so that they start on a line of their own.
std::string lineEndNeeded(char lastByte, std::uint64_t at) {
  if (at == 0 || lastByte == '\n') return "";
  if (lastByte == '\r') return "\n";
  return "\r\n";
}

// Back to the old length and, when it was overwritten, the old last byte.
void restore(const std::string& path, std::uint64_t oldLength, bool endMarkerDropped) noexcept {
  try {
    auto file = env().open(path, OpenMode::kReadWrite);
    file->truncate(oldLength);
    if (endMarkerDropped) file->writeAt(oldLength - 1, "\x1a", 1);
    file->close();
  } catch (const DosError&) {
  }
}

}  // namespace

void appendTextLines(const std::string& path, std::string_view lines) {
  auto file = env().open(path, OpenMode::kReadWrite);
  const std::uint64_t oldLength = file->length();
  char tail[2] = {0, 0};
  std::size_t got = 0;
  if (oldLength > 0) {
    const std::uint64_t from = oldLength >= 2 ? oldLength - 2 : 0;
    got = file->readAt(from, tail, static_cast<std::size_t>(oldLength - from));
  }
  std::uint64_t at = oldLength;
  char last = got > 0 ? tail[got - 1] : 0;
  const bool dropEndMarker = got > 0 && last == '\x1a';
  if (dropEndMarker) {
    --at;
    last = got > 1 ? tail[0] : 0;
  }
  std::string bytes = lineEndNeeded(last, at);
  bytes.append(lines);
  try {
    file->writeAt(at, bytes.data(), bytes.size());
    std::unique_ptr<File> closing = std::move(file);
    closing->close();
  } catch (const DosError&) {
    file.reset();
    restore(path, oldLength, dropEndMarker);
    throw;
  }
}

}  // namespace kt
