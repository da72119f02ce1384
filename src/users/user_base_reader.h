#pragma once
// A record file read front to back in chunks, for files that a command only
// needs in record order: little memory, and every byte read once. Reading a
// record beyond the end gives zero bytes, a partial last record is completed
// with zeros, as reading the file record by record would.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "common/text_file.h"
#include "platform/env.h"

namespace kt {

template <typename Record>
class SequentialRecordReader {
 public:
  static constexpr std::size_t kChunkRecords = std::max<std::size_t>(1, (256 * 1024) / Record::kSize);

  // A missing file reads as an empty one.
  explicit SequentialRecordReader(const std::string& path) {
    if (!fileExists(path)) return;
    file_ = env().open(path, OpenMode::kRead);
    length_ = file_->length();
    buffer_.resize(kChunkRecords * Record::kSize);
  }
  ~SequentialRecordReader() {
    try {
      if (file_) file_->close();
    } catch (const DosError&) {
      // Nothing was written; a failing close of a file only read loses nothing.
    }
  }
  SequentialRecordReader(const SequentialRecordReader&) = delete;
  SequentialRecordReader& operator=(const SequentialRecordReader&) = delete;

  std::uint64_t length() const { return length_; }
  bool holdsWhole(std::int64_t index) const {
    return index >= 0 && static_cast<std::uint64_t>(index + 1) * Record::kSize <= length_;
  }

  // Record `index`. Reading is fastest when the indexes never decrease; an
  // index behind the chunk read last reads its chunk again.
  Record read(std::int64_t index) { return Record(bytesOf(index)); }
  // The bytes the file holds of record `index`: all of them, fewer for a
  // partial last record, none beyond the end. Valid until the next read.
  std::string_view bytesOf(std::int64_t index) {
    const std::uint64_t offset = static_cast<std::uint64_t>(index) * Record::kSize;
    if (!file_ || index < 0 || offset >= length_) return {};
    if (first_ < 0 || index < first_ || index >= first_ + static_cast<std::int64_t>(kChunkRecords)) load(index);
    const std::size_t at = static_cast<std::size_t>(index - first_) * Record::kSize;
    return std::string_view(buffer_.data() + at, std::min(Record::kSize, filled_ - std::min(filled_, at)));
  }

 private:
  void load(std::int64_t index) {
    first_ = index;
    filled_ = file_->readAt(static_cast<std::uint64_t>(index) * Record::kSize, buffer_.data(), buffer_.size());
  }

  std::unique_ptr<File> file_;
  std::uint64_t length_ = 0;
  std::string buffer_;
  std::int64_t first_ = -1;
  std::size_t filled_ = 0;
};

}  // namespace kt
