#pragma once
// A record file held whole in memory, for files a command reads out of record
// order. Reading a record beyond the end gives zero bytes, a partial last
// record is completed with zeros, as reading the file record by record would.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/record_file.h"
#include "common/text_file.h"

namespace kt {

template <typename Record>
class RecordImage {
 public:
  RecordImage() = default;
  // The whole file; empty when it does not exist. The buffer is not cleared
  // first: the file's bytes are the first to touch it.
  static RecordImage load(const std::string& path) {
    RecordImage image;
    if (!fileExists(path)) return image;
    auto file = env().open(path, OpenMode::kRead);
    const std::uint64_t length = file->length();
    image.bytes_.reset(new char[length]);
    image.length_ = file->readAt(0, image.bytes_.get(), length);
    file->close();
    return image;
  }

  std::uint64_t length() const { return length_; }
  // Rounded to the nearest whole record.
  std::int64_t count() const { return roundedRecordCount(length_, Record::kSize); }
  // True when record `index` lies completely inside the image.
  bool holdsWhole(std::int64_t index) const {
    return index >= 0 && static_cast<std::uint64_t>(index + 1) * Record::kSize <= length_;
  }

  Record read(std::int64_t index) const { return Record(bytesOf(index)); }
  // The bytes the image holds of record `index`: all of them, fewer for a
  // partial last record, none beyond the end.
  std::string_view bytesOf(std::int64_t index) const {
    const std::uint64_t offset = static_cast<std::uint64_t>(index) * Record::kSize;
    if (index < 0 || offset >= length_) return {};
    return bytes().substr(static_cast<std::size_t>(offset), Record::kSize);
  }

  std::string_view bytes() const { return {bytes_.get(), static_cast<std::size_t>(length_)}; }

 private:
  std::unique_ptr<char[]> bytes_;
  std::uint64_t length_ = 0;
};

// A whole record file as records, read in one piece straight into them (a
// partial last record completed with zeros).
template <typename Record>
std::vector<Record> readRecordsWhole(const std::string& path) {
  static_assert(sizeof(Record) == Record::kSize, "records are their bytes");
  std::vector<Record> records;
  if (!fileExists(path)) return records;
  auto file = env().open(path, OpenMode::kRead);
  records.resize(static_cast<std::size_t>(roundedRecordCount(file->length(), Record::kSize)));
  file->readAt(0, records.data(), records.size() * Record::kSize);
  file->close();
  return records;
}

}  // namespace kt
