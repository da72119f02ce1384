#pragma once
// What the lists count of an area, and of all areas together: 64-bit, as an
// area of today's size holds more than 4 GB.
#include <cstdint>

namespace kt {

struct ListFigures {
  std::int64_t files = 0;       // listed files found on disk
  std::int64_t fresh = 0;       // of them, the new ones
  std::int64_t bytes = 0;
  std::int64_t freshBytes = 0;

  void add(const ListFigures& other) {
    files += other.files;
    fresh += other.fresh;
    bytes += other.bytes;
    freshBytes += other.freshBytes;
  }
};

}  // namespace kt
