/*
 * Shows a file as it will be once its held changes are made. Reads lay the held bytes over the
 * file's own, and writes compare against that same view, so a later write builds on earlier ones.
 * Appending starts at the longer of the two ends.
 */
#include "common/held_writes_file.h"

#include <algorithm>
#include <cstring>

namespace kt {

HeldWritesFile::HeldWritesFile(File& file, std::string path, InPlaceChanges& changes)
    : file_(file), path_(std::move(path)), changes_(changes) {}

std::uint64_t HeldWritesFile::length() { return std::max(file_.length(), changes_.endOf(path_)); }

std::size_t HeldWritesFile::readAt(std::uint64_t offset, void* buffer, std::size_t count) {
  auto* bytes = static_cast<char*>(buffer);
  std::size_t got = file_.readAt(offset, bytes, count);
  const std::uint64_t heldEnd = changes_.endOf(path_);
  // With 10 bytes in the file and held bytes up to 20, reading 16 from offset 0 gets 10 and zeros
  // 6.
  if (got < count && heldEnd > offset + got) {
    // Held bytes past the file's end: what lies between reads as zeros.
    const std::size_t until = static_cast<std::size_t>(std::min<std::uint64_t>(heldEnd - offset, count));
    std::memset(bytes + got, 0, until - got);
    got = until;
  }
  changes_.overlay(path_, offset, bytes, got);
  return got;
}

void HeldWritesFile::writeAt(std::uint64_t offset, const void* data, std::size_t count) {
  std::string now(count, '\0');
  // Shorter than count when the write runs past the present end.
  now.resize(readAt(offset, now.data(), count));
  changes_.addDifferences(path_, offset, now, std::string_view(static_cast<const char*>(data), count));
}

void HeldWritesFile::append(const void* data, std::size_t count) { writeAt(length(), data, count); }

void HeldWritesFile::truncate(std::uint64_t) { throw DosError(dos_error::kBadFileMode, "truncate " + path_); }

}  // namespace kt
