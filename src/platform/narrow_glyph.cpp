#include "platform/narrow_glyph.h"

#include <string_view>

#include "common/screen_text.h"

namespace kt {

namespace {

// The lines of the box-drawing characters 0xB3..0xDA, single and double
// alike: the directions each one reaches out to.
enum : std::uint8_t { kUp = 1, kDown = 2, kLeft = 4, kRight = 8 };
constexpr std::uint8_t kBoxLines[0xDA - 0xB3 + 1] = {
    kUp | kDown,                   // B3 │
    kUp | kDown | kLeft,           // B4 ┤
    kUp | kDown | kLeft,           // B5 ╡
    kUp | kDown | kLeft,           // B6 ╢
    kDown | kLeft,                 // B7 ╖
    kDown | kLeft,                 // B8 ╕
    kUp | kDown | kLeft,           // B9 ╣
    kUp | kDown,                   // BA ║
    kDown | kLeft,                 // BB ╗
    kUp | kLeft,                   // BC ╝
    kUp | kLeft,                   // BD ╜
    kUp | kLeft,                   // BE ╛
    kDown | kLeft,                 // BF ┐
    kUp | kRight,                  // C0 └
    kUp | kLeft | kRight,          // C1 ┴
    kDown | kLeft | kRight,        // C2 ┬
    kUp | kDown | kRight,          // C3 ├
    kLeft | kRight,                // C4 ─
    kUp | kDown | kLeft | kRight,  // C5 ┼
    kUp | kDown | kRight,          // C6 ╞
    kUp | kDown | kRight,          // C7 ╟
    kUp | kRight,                  // C8 ╚
    kDown | kRight,                // C9 ╔
    kUp | kLeft | kRight,          // CA ╩
    kDown | kLeft | kRight,        // CB ╦
    kUp | kDown | kRight,          // CC ╠
    kLeft | kRight,                // CD ═
    kUp | kDown | kLeft | kRight,  // CE ╬
    kUp | kLeft | kRight,          // CF ╧
    kUp | kLeft | kRight,          // D0 ╨
    kDown | kLeft | kRight,        // D1 ╤
    kDown | kLeft | kRight,        // D2 ╥
    kUp | kRight,                  // D3 ╙
    kUp | kRight,                  // D4 ╘
    kDown | kRight,                // D5 ╒
    kDown | kRight,                // D6 ╓
    kUp | kDown | kLeft | kRight,  // D7 ╫
    kUp | kDown | kLeft | kRight,  // D8 ╪
    kUp | kLeft,                   // D9 ┘
    kDown | kRight,                // DA ┌
};

char lineLetter(std::uint8_t lines) {
  switch (lines) {
    case kUp | kDown: return 'x';
    case kLeft | kRight: return 'q';
    case kDown | kRight: return 'l';
    case kDown | kLeft: return 'k';
    case kUp | kRight: return 'm';
    case kUp | kLeft: return 'j';
    case kUp | kDown | kRight: return 't';
    case kUp | kDown | kLeft: return 'u';
    case kDown | kLeft | kRight: return 'w';
    case kUp | kLeft | kRight: return 'v';
    default: return 'n';
  }
}

// Other characters the line-drawing set has.
char otherLineDrawingLetter(std::uint8_t byte) {
  switch (byte) {
    case 0xB0:
    case 0xB1:
    case 0xB2: return 'a';  // shades: the checker board
    case 0xDB: return '0';  // full block
    case 0xF8: return 'f';  // degree
    case 0xF1: return 'g';  // plus or minus
    case 0xF3: return 'y';  // less than or equal
    case 0xF2: return 'z';  // greater than or equal
    case 0xE3: return '{';  // pi
    case 0x9C: return '}';  // pound sign
    case 0xF9:
    case 0xFA: return '~';  // bullet
    default: return 0;
  }
}

}  // namespace

NarrowGlyph narrowGlyph(std::uint8_t byte) {
  if (byte >= 0xB3 && byte <= 0xDA) return {true, lineLetter(kBoxLines[byte - 0xB3])};
  if (char letter = otherLineDrawingLetter(byte)) return {true, letter};
  const std::string_view standIn = asciiStandIn(byte);
  return {false, standIn.empty() ? '?' : standIn[0]};
}

}  // namespace kt
