#include "common/work_record.h"

#include <memory>

#include "common/crc32.h"
#include "common/directory_sync.h"
#include "common/file_helpers.h"
#include "platform/env.h"

namespace kt {

namespace {

// The record ends in a line holding the CRC of everything before it: a record
// cut short, or torn by a power failure, does not end so.
constexpr std::string_view kEndMark = "END ";

std::string sealed(std::string_view text) {
  std::string bytes(text);
  bytes.append(kEndMark);
  bytes.append(crc32Digits(crc32(text)));
  bytes.append("\r\n");
  return bytes;
}

}  // namespace

void writeWorkRecord(const std::string& path, std::string_view text) {
  const std::string bytes = sealed(text);
  std::unique_ptr<File> file = env().open(path, OpenMode::kCreate);
  try {
    file->writeAt(0, bytes.data(), bytes.size());
    file->sync();
    file->close();
  } catch (const DosError&) {
    closeQuietly(file);
    try {
      env().remove(path);
    } catch (const DosError&) {
    }
    throw;
  }
  syncDirectoryOf(path);
}

std::optional<std::string> readWorkRecord(const std::string& path) {
  std::string bytes;
  try {
    std::unique_ptr<File> file = env().open(path, OpenMode::kRead);
    bytes.resize(static_cast<std::size_t>(file->length()));
    bytes.resize(file->readAt(0, bytes.data(), bytes.size()));
  } catch (const DosError& error) {
    if (error.code() == dos_error::kFileNotFound) return std::nullopt;
    throw;
  }
  const std::size_t seal = kEndMark.size() + 8 + 2;
  if (bytes.size() < seal) return std::nullopt;
  std::string text = bytes.substr(0, bytes.size() - seal);
  if (bytes.compare(text.size(), std::string::npos, sealed(text).substr(text.size())) != 0) return std::nullopt;
  return text;
}

void removeWorkRecord(const std::string& path) {
  try {
    env().remove(path);
  } catch (const DosError& error) {
    if (error.code() != dos_error::kFileNotFound) throw;
  }
  syncDirectoryOf(path);
}

}  // namespace kt
