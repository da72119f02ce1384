#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kt {

// CRC-32 register (reflected polynomial 0xEDB88320, starting at all ones) after
// the bytes of `text`, without the final inversion, as a signed value.
// "abc" gives 0xCADBBE3D; an empty text gives -1.
std::int32_t crc32(std::string_view text);

// crc32(toUpper(text)), without making the upper-cased copy.
std::int32_t crc32OfUpperCase(std::string_view text);

// A CRC value as the BBS names files after it: eight upper-case hexadecimal
// digits, leading zeros kept.
std::string crc32Digits(std::int32_t crc);

}  // namespace kt
