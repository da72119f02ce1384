#pragma once
// A record file as the rewrites of the user base read it: the whole file
// mapped for reading, so that records come straight from the file cache, in
// any order, without being copied first. Reading a record beyond the end gives
// zero bytes, a partial last record is completed with zeros, as reading the
// file record by record would.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/record_file.h"
#include "common/text_file.h"
#include "platform/env.h"
#include "users/user_base_appender.h"

namespace kt {

template <typename Record>
class RecordImage {
 public:
  RecordImage() = default;
  // The whole file; empty when it does not exist.
  static RecordImage load(const std::string& path) {
    RecordImage image;
    if (!fileExists(path)) return image;
    image.mapping_ = env().mapForReading(path);
    image.bytes_ = image.mapping_->bytes();
    return image;
  }

  std::uint64_t length() const { return bytes_.size(); }
  // Rounded to the nearest whole record.
  std::int64_t count() const { return roundedRecordCount(bytes_.size(), Record::kSize); }
  // True when record `index` lies completely inside the image.
  bool holdsWhole(std::int64_t index) const {
    return index >= 0 && static_cast<std::uint64_t>(index + 1) * Record::kSize <= bytes_.size();
  }

  Record read(std::int64_t index) const { return Record(bytesOf(index)); }
  // The bytes the image holds of record `index`: all of them, fewer for a
  // partial last record, none beyond the end.
  std::string_view bytesOf(std::int64_t index) const {
    const std::uint64_t offset = static_cast<std::uint64_t>(index) * Record::kSize;
    if (index < 0 || offset >= bytes_.size()) return {};
    return bytes_.substr(static_cast<std::size_t>(offset), Record::kSize);
  }

  std::string_view bytes() const { return bytes_; }

  // Asks the processor to fetch record `index` into its caches ahead of a
  // read, so that reading records out of file order need not wait for each.
  void prefetch(std::int64_t index) const {
    const std::string_view record = bytesOf(index);
    for (std::size_t at = 0; at < record.size(); at += 64) __builtin_prefetch(record.data() + at);
  }

 private:
  std::unique_ptr<MappedFile> mapping_;
  std::string_view bytes_;
};

// The records of an image read front to back a few records ahead of their
// use, each given to `ahead` when it is read (to fetch what it points at
// early); read(i) then returns record i, which stays valid and may be changed
// until record i + kAhead is read. Indexes must be asked for in order.
template <typename Record, typename Ahead>
class RecordsReadAhead {
 public:
  static constexpr std::int64_t kAhead = 4;

  RecordsReadAhead(const RecordImage<Record>& image, std::int64_t count, Ahead ahead)
      : image_(image), count_(count), ahead_(ahead) {
    for (std::int64_t j = 0; j < kAhead - 1; ++j) fetch(j);
  }
  Record& read(std::int64_t index) {
    fetch(index + kAhead - 1);
    return window_[static_cast<std::size_t>(index % kAhead)];
  }

 private:
  void fetch(std::int64_t index) {
    if (index >= count_) return;
    Record& slot = window_[static_cast<std::size_t>(index % kAhead)];
    slot = image_.read(index);
    ahead_(slot);
  }

  const RecordImage<Record>& image_;
  std::int64_t count_;
  Ahead ahead_;
  std::array<Record, kAhead> window_;
};

// Records copied in order from an image to an appender: whole records that
// lie next to each other in the image are gathered and appended as one piece,
// so that a long run goes out in one write straight from the file's pages. A
// record not wholly in the image is appended completed with zeros.
template <typename Record>
class RecordRunCopier {
 public:
  RecordRunCopier(const RecordImage<Record>& from, FileAppender& to) : from_(from), to_(to) {}

  void copy(std::int64_t index) {
    if (from_.holdsWhole(index) && index == runEnd_ && runEnd_ > runStart_) {
      ++runEnd_;
      return;
    }
    flush();
    if (from_.holdsWhole(index)) {
      runStart_ = index;
      runEnd_ = index + 1;
    } else {
      to_.appendRecord(from_.bytesOf(index), Record::kSize);
    }
  }
  // Appends other bytes after the records copied so far.
  void append(std::string_view bytes) {
    flush();
    to_.append(bytes);
  }
  // Appends the run gathered so far; due before the appender is finished.
  void flush() {
    if (runEnd_ > runStart_)
      to_.append(from_.bytes().substr(static_cast<std::size_t>(runStart_) * Record::kSize,
                                      static_cast<std::size_t>(runEnd_ - runStart_) * Record::kSize));
    runStart_ = runEnd_ = 0;
  }

 private:
  const RecordImage<Record>& from_;
  FileAppender& to_;
  std::int64_t runStart_ = 0, runEnd_ = 0;
};

// A whole record file as records in memory, for a command that changes them
// (a partial last record completed with zeros).
template <typename Record>
std::vector<Record> readRecordsWhole(const std::string& path) {
  const auto image = RecordImage<Record>::load(path);
  std::vector<Record> records;
  records.reserve(static_cast<std::size_t>(image.count()));
  for (std::int64_t i = 0; i < image.count(); ++i) records.emplace_back(image.bytesOf(i));
  return records;
}

}  // namespace kt
