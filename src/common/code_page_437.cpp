/*
 * Converts between code page 437 bytes and Unicode characters with fixed tables. Showing a byte is
 * a plain table lookup. The way back splits typed text into UTF-8 sequences and looks each decoded
 * character up in a sorted copy of the upper half, which is built on first use and then shared.
 * Whatever cannot be converted becomes one question mark, so conversion goes on to the end of the
 * text.
 */
#include "common/code_page_437.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace kt {

namespace {

// The glyphs of the control bytes 0..31 (0 shows as a blank).
constexpr char16_t kLowGlyphs[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,  // 0
    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,  // 8
    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,  // 16
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,  // 24
};

constexpr char16_t kDeleteGlyph = 0x2302;  // byte 127

// The characters of the bytes 128..255.
constexpr char16_t kUpperHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 248
};

// The upper half's characters in order, each with its byte, for the way back.
using ReverseEntry = std::pair<char32_t, unsigned char>;

const std::array<ReverseEntry, 128>& upperHalfByCharacter() {
  static const std::array<ReverseEntry, 128> table = [] {
    std::array<ReverseEntry, 128> entries;
    for (int i = 0; i < 128; ++i) entries[i] = {kUpperHalf[i], static_cast<unsigned char>(128 + i)};
    // Pairs sort by character first, which the binary search in cp437ByteOf relies on.
    std::sort(entries.begin(), entries.end());
    return entries;
  }();
  return table;
}

}  // namespace

// The caller must pass a position inside the text, since the lead byte is read unchecked. On a
// result of 0 the character may hold a half-built value and must not be used.
std::size_t decodeUtf8(std::string_view text, std::size_t at, char32_t& character) {
  const auto lead = static_cast<unsigned char>(text[at]);
  std::size_t length;
  char32_t minimum;
  if (lead < 0x80) {
    character = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, minimum = 0x80, character = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, minimum = 0x800, character = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, minimum = 0x10000, character = lead & 0x07;
  } else {
    return 0;
  }
  // Keeps the loop below from reading past the end when a sequence is cut short.
  if (text.size() - at < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return 0;
    // Each following byte adds six bits: C3 A9 starts with 3 and gives (3 << 6) | 0x29 = 0xE9.
    character = (character << 6) | (next & 0x3F);
  }
  // The minimum catches overlong forms: C0 AF decodes to 0x2F, below the 0x80 a two-byte sequence
  // must reach.
  if (character < minimum || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) return 0;
  return length;
}

char cp437ByteOf(char32_t character) {
  if (character < 0x80) return static_cast<char>(character);
  const auto& table = upperHalfByCharacter();
  // Byte 0 sorts before every byte in the table, so the search lands on the character's own entry
  // if there is one; 0xE9 finds byte 130.
  auto found = std::lower_bound(table.begin(), table.end(), ReverseEntry{character, 0});
  if (found == table.end() || found->first != character) return '?';
  return static_cast<char>(found->second);
}

char32_t cp437Glyph(unsigned char byte) {
  if (byte < 32) return kLowGlyphs[byte];
  // Must come before the next test, which would return 127 unchanged.
  if (byte == 127) return kDeleteGlyph;
  if (byte < 128) return byte;
  return kUpperHalf[byte - 128];
}

std::string utf8ToCp437(std::string_view text) {
  std::string out;
  // Enough for the whole result: each step takes at least one byte and adds exactly one.
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    char32_t character = 0;
    const std::size_t length = decodeUtf8(text, at, character);
    if (length == 0) {
      out += '?';
      // Skips a single byte only, so a valid character right after a bad byte is still decoded.
      ++at;
      continue;
    }
    out += cp437ByteOf(character);
    at += length;
  }
  return out;
}

}  // namespace kt
