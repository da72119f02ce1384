#include "common/crc32.h"

#include <array>
#include <cstddef>
#include <cstdio>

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

// The tables that advance the register by four bytes at once: kBy4[k][n] is
// the effect of byte n followed by k zero bytes.
constexpr std::array<std::array<std::uint32_t, 256>, 4> makeTablesBy4() {
  std::array<std::array<std::uint32_t, 256>, 4> tables{};
  tables[0] = kTable;
  for (std::size_t k = 1; k < 4; ++k)
    for (std::size_t n = 0; n < 256; ++n)
      tables[k][n] = (tables[k - 1][n] >> 8) ^ kTable[tables[k - 1][n] & 0xFF];
  return tables;
}

constexpr std::array<std::array<std::uint32_t, 256>, 4> kBy4 = makeTablesBy4();

// The letters a..z in upper case, as toUpper converts them.
constexpr std::array<unsigned char, 256> makeUpperCase() {
  std::array<unsigned char, 256> upper{};
  for (unsigned c = 0; c < 256; ++c) upper[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  return upper;
}

constexpr std::array<unsigned char, 256> kUpperCase = makeUpperCase();

}  // namespace

// Names are hashed for every user of a rewrite: four bytes per step.
std::int32_t crc32OfUpperCase(std::string_view text) {
  std::uint32_t crc = 0xFFFFFFFFu;
  std::size_t i = 0;
  for (; i + 4 <= text.size(); i += 4) {
    auto upper = [&](std::size_t at) { return static_cast<std::uint32_t>(kUpperCase[static_cast<unsigned char>(text[i + at])]); };
    crc ^= upper(0) | (upper(1) << 8) | (upper(2) << 16) | (upper(3) << 24);
    crc = kBy4[3][crc & 0xFF] ^ kBy4[2][(crc >> 8) & 0xFF] ^ kBy4[1][(crc >> 16) & 0xFF] ^ kBy4[0][crc >> 24];
  }
  for (; i < text.size(); ++i) crc = kTable[(crc ^ kUpperCase[static_cast<unsigned char>(text[i])]) & 0xFF] ^ (crc >> 8);
  return static_cast<std::int32_t>(crc);
}

// Four bytes per step: whole files are hashed (a record of a change notes what it read).
std::int32_t crc32(std::string_view text) {
  std::uint32_t crc = 0xFFFFFFFFu;
  std::size_t i = 0;
  for (; i + 4 <= text.size(); i += 4) {
    auto byte = [&](std::size_t at) { return static_cast<std::uint32_t>(static_cast<unsigned char>(text[i + at])); };
    crc ^= byte(0) | (byte(1) << 8) | (byte(2) << 16) | (byte(3) << 24);
    crc = kBy4[3][crc & 0xFF] ^ kBy4[2][(crc >> 8) & 0xFF] ^ kBy4[1][(crc >> 16) & 0xFF] ^ kBy4[0][crc >> 24];
  }
  for (; i < text.size(); ++i) crc = kTable[(crc ^ static_cast<unsigned char>(text[i])) & 0xFF] ^ (crc >> 8);
  // The register itself is the result: no final inversion.
  return static_cast<std::int32_t>(crc);
}

std::string crc32Digits(std::int32_t crc) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X", static_cast<std::uint32_t>(crc));
  return digits;
}

}  // namespace kt
