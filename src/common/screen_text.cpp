#include "common/screen_text.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "common/code_page_437.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kt {

namespace {

// ASCII stand-ins of the bytes 128..255 for a terminal that is not UTF-8.
constexpr const char* kAsciiUpperHalf[128] = {
    "C",  "u",  "e",   "a",   "a",  "a",  "a",  "c",  "e",  "e",  "e",  "i",  "i",  "i",  "A",  "A",   // 128
    "E",  "ae", "AE",  "o",   "o",  "o",  "u",  "u",  "y",  "O",  "U",  "c",  "L",  "Y",  "Pt", "f",   // 144
    "a",  "i",  "o",   "u",   "n",  "N",  "a",  "o",  "?",  "-",  "-",  "1/2", "1/4", "!", "<<", ">>",  // 160
    "#",  "#",  "#",   "|",   "+",  "+",  "+",  "+",  "+",  "+",  "|",  "+",  "+",  "+",  "+",  "+",   // 176
    "+",  "+",  "+",   "+",   "-",  "+",  "+",  "+",  "+",  "+",  "+",  "+",  "+",  "=",  "+",  "+",   // 192
    "+",  "+",  "+",   "+",   "+",  "+",  "+",  "+",  "+",  "+",  "+",  "#",  "#",  "#",  "#",  "#",   // 208
    "a",  "ss", "G",   "p",   "S",  "s",  "u",  "t",  "F",  "O",  "O",  "d",  "oo", "f",  "e",  "n",   // 224
    "=",  "+-", ">=",  "<=",  "?",  "?",  "/",  "~",  "o",  ".",  ".",  "v",  "n",  "2",  "#",  " ",   // 240
};

// How one byte is shown: up to three bytes of output.
struct Shown {
  std::uint8_t length = 0;
  char bytes[3] = {};
};

Shown shownAs(std::string_view text) {
  Shown shown;
  shown.length = static_cast<std::uint8_t>(text.size());
  std::memcpy(shown.bytes, text.data(), text.size());
  return shown;
}

Shown utf8Of(char32_t character) {
  Shown shown;
  if (character < 0x80) {
    shown.length = 1;
    shown.bytes[0] = static_cast<char>(character);
  } else if (character < 0x800) {
    shown.length = 2;
    shown.bytes[0] = static_cast<char>(0xC0 | (character >> 6));
    shown.bytes[1] = static_cast<char>(0x80 | (character & 0x3F));
  } else {
    shown.length = 3;
    shown.bytes[0] = static_cast<char>(0xE0 | (character >> 12));
    shown.bytes[1] = static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    shown.bytes[2] = static_cast<char>(0x80 | (character & 0x3F));
  }
  return shown;
}

struct ScreenTables {
  std::array<Shown, 256> utf8;
  std::array<Shown, 256> ascii;
};

const ScreenTables& screenTables() {
  static const ScreenTables tables = [] {
    ScreenTables t;
    for (int b = 0; b < 256; ++b) {
      const auto byte = static_cast<unsigned char>(b);
      t.utf8[b] = utf8Of(cp437Glyph(byte));
      if (b >= 128) {
        t.ascii[b] = shownAs(kAsciiUpperHalf[b - 128]);
      } else if (b == 0) {
        t.ascii[b] = shownAs(" ");
      } else if (b < 32 || b == 127) {
        t.ascii[b] = shownAs("?");
      } else {
        t.ascii[b] = shownAs(std::string_view(reinterpret_cast<const char*>(&byte), 1));
      }
    }
    return t;
  }();
  return tables;
}

// Bytes that go to the screen as they are: printable ASCII and the line feed.
constexpr std::array<bool, 256> kPlain = [] {
  std::array<bool, 256> plain{};
  for (int b = 32; b < 127; ++b) plain[b] = true;
  plain['\n'] = true;
  return plain;
}();

// True when one of the eight bytes of `word` may need changing: a byte below
// 32 (the line feed too, sorted out by the caller), 127, or one of the upper half.
bool mayNeedChange(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  constexpr std::uint64_t kHigh = kOnes * 0x80;
  const std::uint64_t below32 = (word - kOnes * 32) & ~word & kHigh;
  const std::uint64_t deletes = word ^ (kOnes * 127);
  const std::uint64_t is127 = (deletes - kOnes) & ~deletes & kHigh;
  return ((word & kHigh) | below32 | is127) != 0;
}

// The end of the run of plain bytes from `at` on, sixteen (or eight) bytes at a time.
std::size_t plainRunEnd(std::string_view text, std::size_t at) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
#if defined(__SSE2__)
  const __m128i below = _mm_set1_epi8(31), above = _mm_set1_epi8(127), lineFeed = _mm_set1_epi8('\n');
  while (at + 16 <= text.size()) {
    const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
    // Compared as signed bytes: the upper half is negative, so not above 31.
    const __m128i printable = _mm_and_si128(_mm_cmpgt_epi8(chunk, below), _mm_cmplt_epi8(chunk, above));
    const auto plain = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(printable, _mm_cmpeq_epi8(chunk, lineFeed))));
    if (plain != 0xFFFF) return at + static_cast<std::size_t>(std::countr_one(plain));
    at += 16;
  }
#endif
  while (at + 8 <= text.size()) {
    std::uint64_t word;
    std::memcpy(&word, bytes + at, 8);
    if (!mayNeedChange(word)) {
      at += 8;
      continue;
    }
    for (const std::size_t end = at + 8; at < end; ++at)
      if (!kPlain[bytes[at]]) return at;
  }
  while (at < text.size() && kPlain[bytes[at]]) ++at;
  return at;
}

}  // namespace

std::string toScreenText(std::string_view text, bool utf8) {
  const std::array<Shown, 256>& table = utf8 ? screenTables().utf8 : screenTables().ascii;
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  std::size_t i = 0;
  while (i < text.size()) {
    // A run of bytes shown as they are goes over in one copy.
    const std::size_t run = plainRunEnd(text, i);
    out.append(text, i, run - i);
    if (run == text.size()) break;
    i = run;
    if (text[i] == '\r') {
      // A CR LF pair, or a lone CR, is one line break.
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += '\n';
    } else {
      const Shown& shown = table[static_cast<unsigned char>(text[i])];
      out.append(shown.bytes, shown.length);
    }
    ++i;
  }
  return out;
}

std::string_view asciiStandIn(unsigned char byte) {
  const Shown& shown = screenTables().ascii[byte];
  return {shown.bytes, shown.length};
}

}  // namespace kt
