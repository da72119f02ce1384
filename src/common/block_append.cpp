#include "common/block_append.h"

#include <memory>

#include "common/file_helpers.h"
#include "platform/env.h"

namespace kt {

namespace {

// How often a part record at the end is looked at again, a millisecond
// apart, before it counts as left over (a record half written shows so).
constexpr int kLooksAtAPartRecord = 5;

// After a failed append: the bytes, whole or in part, are taken out again
// when nothing follows them.
void takeBack(const std::string& path, std::uint64_t at, std::string_view record) noexcept {
  try {
    std::unique_ptr<File> file = env().open(path, OpenMode::kReadWrite);
    const std::uint64_t length = file->length();
    if (length > at && length - at <= record.size()) {
      std::string found(static_cast<std::size_t>(length - at), '\0');
      if (file->readAt(at, found.data(), found.size()) == found.size() && record.starts_with(found)) file->truncate(at);
    }
    file->close();
  } catch (const DosError&) {
  }
}

// Appends `bytes` at the end of the open file, which was `at` long.
void appendAt(std::unique_ptr<File>& file, const std::string& path, std::uint64_t at, std::string_view bytes) {
  try {
    file->append(bytes.data(), bytes.size());
    file->close();
  } catch (const DosError&) {
    closeQuietly(file);
    takeBack(path, at, bytes);
    throw;
  }
}

}  // namespace

void appendBlock(const std::string& path, std::string_view bytes) {
  std::unique_ptr<File> file = env().open(path, OpenMode::kAppend);
  file->takeTurn();  // a DOS node that seeks the end and then writes waits meanwhile
  const std::uint64_t at = file->length();
  appendAt(file, path, at, bytes);
}

void appendRecord(const std::string& path, std::string_view record) {
  std::unique_ptr<File> file = env().open(path, OpenMode::kAppend);
  file->takeTurn();  // a DOS node that seeks the end and then writes waits meanwhile
  std::uint64_t at = file->length();
  for (int look = 0; look < kLooksAtAPartRecord && at % record.size() != 0; ++look) {
    env().sleepMilliseconds(1);
    const std::uint64_t now = file->length();
    if (now == at) break;
    at = now;
  }
  if (at % record.size() != 0) {
    at -= at % record.size();
    try {
      file->truncate(at);
    } catch (const DosError&) {
      closeQuietly(file);
      throw;
    }
  }
  appendAt(file, path, at, record);
}

}  // namespace kt
