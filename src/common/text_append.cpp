#include "common/text_append.h"

#include <memory>

#include "common/file_helpers.h"
#include "platform/env.h"

namespace kt {

namespace {

constexpr int kLooksAtAnOpenEnd = 5;

// What goes in front of the new lines so that they start on a line of their
// own, after a text whose last byte is `lastByte` (0: an empty text).
std::string lineEndNeeded(char lastByte) {
  if (lastByte == 0 || lastByte == '\n') return "";
  if (lastByte == '\r') return "\n";
  return "\r\n";
}

// The last two bytes of a file `length` long (fewer when it is shorter).
std::string lastBytes(File& file, std::uint64_t length) {
  const std::uint64_t from = length >= 2 ? length - 2 : 0;
  std::string tail(static_cast<std::size_t>(length - from), '\0');
  tail.resize(file.readAt(from, tail.data(), tail.size()));
  return tail;
}

// After a failed append: the bytes it wrote, whole or in part, are taken out
// again when nothing follows them, and a dropped end marker is put back when
// they were the first thing after it. Lines another program appended behind
// them stay, and so do ours then.
void takeBack(const std::string& path, std::uint64_t at, std::string_view bytes, bool endMarkerDropped) noexcept {
  try {
    std::unique_ptr<File> file = env().open(path, OpenMode::kReadWrite);
    const std::uint64_t length = file->length();
    const auto endsWith = [&](std::uint64_t from, std::string_view expected) {
      std::string found(expected.size(), '\0');
      return file->readAt(from, found.data(), found.size()) == found.size() && found == expected;
    };
    if (length >= at && length - at <= bytes.size()) {
      if (endsWith(at, bytes.substr(0, static_cast<std::size_t>(length - at)))) {
        file->truncate(at);
        if (endMarkerDropped) file->append("\x1a", 1);
      }
    } else if (length > at + bytes.size() && endsWith(length - bytes.size(), bytes)) {
      file->truncate(length - bytes.size());
    }
    file->close();
  } catch (const DosError&) {
  }
}

}  // namespace

void appendTextLines(const std::string& path, std::string_view lines) {
  // Through O_APPEND, in one write: a DOS node appending to the same file at the
  // same moment lands before or after these lines, never inside or under them.
  std::unique_ptr<File> file = env().open(path, OpenMode::kAppend);
  // A DOS node seeks the end and then writes: while this append looks at the
  // end and writes, it waits to open the file.
  file->takeTurn();
  std::uint64_t at = file->length();
  std::string tail = lastBytes(*file, at);
  // A text that seems to end inside a line may be a node's line half written
  // (a write across a page shows in two steps): looked at again until it holds still.
  for (int look = 0; look < kLooksAtAnOpenEnd && !tail.empty() && tail.back() != '\n'; ++look) {
    env().sleepMilliseconds(1);
    const std::uint64_t now = file->length();
    if (now == at) break;
    at = now;
    tail = lastBytes(*file, at);
  }
  bool endMarkerDropped = false;
  try {
    if (!tail.empty() && tail.back() == '\x1a' && file->length() == at) {
      file->truncate(--at);
      tail.pop_back();
      endMarkerDropped = true;
    }
  } catch (const DosError&) {
    closeQuietly(file);
    throw;
  }
  std::string bytes = lineEndNeeded(at == 0 || tail.empty() ? 0 : tail.back());
  bytes.append(lines);
  try {
    file->append(bytes.data(), bytes.size());
    file->close();
  } catch (const DosError&) {
    closeQuietly(file);
    takeBack(path, at, bytes, endMarkerDropped);
    throw;
  }
}

}  // namespace kt
