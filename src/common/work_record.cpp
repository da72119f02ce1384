#include "common/work_record.h"

#include <algorithm>
#include <memory>

#include "common/crc32.h"
#include "common/directory_sync.h"
#include "common/file_helpers.h"
#include "common/path_text.h"
#include "common/text.h"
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

// A record is created new, its hidden name as spelled, without a search of its
// directory for other spellings (a long listing, when the directory just
// changed); one left over is written over.
std::unique_ptr<File> openRecord(const std::string& path) {
  try {
    return env().open(path, OpenMode::kCreateNew);
  } catch (const DosError& error) {
    if (error.code() != dos_error::kFileAlreadyExists) throw;
  }
  return env().open(path, OpenMode::kCreate);
}

}  // namespace

void writeWorkRecord(const std::string& path, std::string_view text) {
  writeWorkRecords({{path, std::string(text)}});
}

void writeWorkRecords(const std::vector<std::pair<std::string, std::string>>& records) {
  std::vector<std::unique_ptr<File>> files;
  try {
    for (const auto& [path, text] : records) {
      const std::string bytes = sealed(text);
      files.push_back(openRecord(path));
      files.back()->writeAt(0, bytes.data(), bytes.size());
      files.back()->startWriteback();
    }
    for (std::unique_ptr<File>& file : files) {
      file->sync();
      file->close();
    }
  } catch (const DosError&) {
    for (std::unique_ptr<File>& file : files) closeQuietly(file);
    for (std::size_t i = 0; i < files.size(); ++i) {
      try {
        env().remove(records[i].first);
      } catch (const DosError&) {
      }
    }
    throw;
  }
  std::vector<std::string> flushed;
  for (const auto& record : records) {
    const std::string directory = toUpper(directoryOf(record.first));
    if (std::find(flushed.begin(), flushed.end(), directory) != flushed.end()) continue;
    syncDirectoryOf(record.first);
    flushed.push_back(directory);
  }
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
