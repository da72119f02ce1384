#pragma once
// Reading the users of an image in order while what each points at is
// fetched a few users ahead.
#include <array>
#include <cstdint>

#include "users/user_base_image.h"

namespace kt {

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

}  // namespace kt
