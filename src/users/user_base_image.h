#pragma once
// A record file as the rewrites of the user base read it: the whole file
// mapped for reading, so that records come straight from the file cache, in
// any order, without being copied first. Reading a record beyond the end gives
// zero bytes, a partial last record is completed with zeros, as reading the
// file record by record would.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/record_file.h"
#include "common/text_file.h"
#include "platform/env.h"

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
    image.path_ = path;
    return image;
  }

  // Throws when another program shortened the file while it was read: what
  // was read from it cannot be trusted. For a rewrite, once it has read all it
  // needs and before the new files take the old ones' place.
  void requireWhole() const {
    if (mapping_ && mapping_->wasCut())
      throw DosError(dos_error::kInputPastEnd, path_ + " was shortened by another program while it was read");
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
  std::string path_;
};

}  // namespace kt
