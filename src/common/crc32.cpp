#include "common/crc32.h"

#include <array>

namespace kt {

namespace {

constexpr std::array<std::uint32_t, 256> makeTable() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

constexpr std::array<std::uint32_t, 256> kTable = makeTable();

// The letters a..z in upper case, as toUpper converts them.
constexpr std::array<unsigned char, 256> makeUpperCase() {
  std::array<unsigned char, 256> upper{};
  for (unsigned c = 0; c < 256; ++c) upper[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return upper;
}

constexpr std::array<unsigned char, 256> kUpperCase = makeUpperCase();

}  // namespace

std::int32_t crc32OfUpperCase(std::string_view text) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : text) crc = kTable[(crc ^ kUpperCase[byte]) & 0xFF] ^ (crc >> 8);
  return static_cast<std::int32_t>(crc);
}

std::int32_t crc32(std::string_view text) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : text) crc = kTable[(crc ^ byte) & 0xFF] ^ (crc >> 8);
  // The register itself is the result: no final inversion.
  return static_cast<std::int32_t>(crc);
}

}  // namespace kt
