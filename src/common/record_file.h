#pragma once
// Record I/O over the BBS's headerless fixed-record files.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/env.h"

namespace kt {

// File length divided by record length, rounded to the nearest whole number.
std::int64_t roundedRecordCount(std::uint64_t fileLength, std::size_t recordLength);

// Record count of a file: 0 for a missing or empty file.
std::int64_t recordCount(const std::string& path, std::size_t recordLength);

// Reads record `index` of an open file. A record beyond the end reads as zero
// bytes; a partial last record is completed with zeros.
template <typename Record>
Record readRecord(File& file, std::int64_t index) {
  std::string raw(Record::kSize, '\0');
  file.readAt(static_cast<std::uint64_t>(index) * Record::kSize, raw.data(), raw.size());
  return Record(raw);
}

// Writes record `index`; writing at the record count extends the file.
template <typename Record>
void writeRecord(File& file, std::int64_t index, const Record& record) {
  file.writeAt(static_cast<std::uint64_t>(index) * Record::kSize, record.data(), Record::kSize);
}

// The whole file as records (the last one completed with zeros).
template <typename Record>
std::vector<Record> readAllRecords(const std::string& path) {
  std::vector<Record> records;
  std::int64_t count = recordCount(path, Record::kSize);
  if (count == 0) return records;
  auto file = env().open(path, OpenMode::kRead);
  std::string raw(static_cast<std::size_t>(count) * Record::kSize, '\0');
  file->readAt(0, raw.data(), raw.size());
  file->close();
  records.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i)
    records.emplace_back(std::string_view(raw).substr(static_cast<std::size_t>(i) * Record::kSize, Record::kSize));
  return records;
}

// The whole records of the file, at most `limit` of them; a partial record
// at its end is no record (for the tables whose readers count only whole ones).
template <typename Record>
std::vector<Record> readWholeRecords(const std::string& path, std::size_t limit = SIZE_MAX) {
  auto file = env().open(path, OpenMode::kRead);
  std::string raw(static_cast<std::size_t>(std::min<std::uint64_t>(file->length() / Record::kSize, limit)) * Record::kSize,
                  '\0');
  raw.resize(file->readAt(0, raw.data(), raw.size()) / Record::kSize * Record::kSize);
  file->close();
  std::vector<Record> records;
  records.reserve(raw.size() / Record::kSize);
  for (std::size_t at = 0; at < raw.size(); at += Record::kSize)
    records.emplace_back(std::string_view(raw).substr(at, Record::kSize));
  return records;
}

// Writes a new file holding exactly `records`, in one pass.
template <typename Record>
void writeAllRecords(const std::string& path, const std::vector<Record>& records) {
  auto file = env().open(path, OpenMode::kCreate);
  std::string raw;
  raw.reserve(records.size() * Record::kSize);
  for (const Record& r : records) raw.append(r.bytes());
  if (!raw.empty()) file->append(raw.data(), raw.size());
  file->close();
}

}  // namespace kt
