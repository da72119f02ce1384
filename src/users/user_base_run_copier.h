#pragma once
// Copying records of an image to a new file in runs.
#include <cstdint>
#include <string_view>

#include "users/user_base_appender.h"
#include "users/user_base_image.h"

namespace kt {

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

}  // namespace kt
