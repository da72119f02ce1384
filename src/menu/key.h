#pragma once
// A key as DOS reports it: a character, or a zero byte and the scan code of an
// extended key (function keys, cursor keys, Alt+letter).
#include <cstdint>
#include <string>

namespace kt {

struct Key {
  std::uint8_t character = 0;  // code page 437; 0 for an extended key
  std::uint8_t scan = 0;       // the scan code of an extended key

  static constexpr Key of(char c) { return Key{static_cast<std::uint8_t>(c), 0}; }
  static constexpr Key extended(std::uint8_t scan) { return Key{0, scan}; }
  constexpr bool isExtended() const { return character == 0; }
  // One character, or a zero byte followed by the scan code.
  std::string text() const {
    return isExtended() ? std::string{'\0', static_cast<char>(scan)} : std::string(1, static_cast<char>(character));
  }
  bool operator==(const Key&) const = default;
};

namespace keys {
inline constexpr Key kEnter = Key::of('\r');
inline constexpr Key kEsc = Key::of('\x1B');
inline constexpr Key kTab = Key::of('\t');
inline constexpr Key kBackspace = Key::of('\b');
inline constexpr Key kShiftTab = Key::extended(15);
inline constexpr Key kF1 = Key::extended(59);
inline constexpr Key kF2 = Key::extended(60);
inline constexpr Key kF3 = Key::extended(61);
inline constexpr Key kF4 = Key::extended(62);
inline constexpr Key kF5 = Key::extended(63);
inline constexpr Key kF6 = Key::extended(64);
inline constexpr Key kF7 = Key::extended(65);
inline constexpr Key kF8 = Key::extended(66);
inline constexpr Key kF9 = Key::extended(67);
inline constexpr Key kF10 = Key::extended(68);
inline constexpr Key kHome = Key::extended(71);
inline constexpr Key kUp = Key::extended(72);
inline constexpr Key kPgUp = Key::extended(73);
inline constexpr Key kLeft = Key::extended(75);
inline constexpr Key kRight = Key::extended(77);
inline constexpr Key kEnd = Key::extended(79);
inline constexpr Key kDown = Key::extended(80);
inline constexpr Key kPgDn = Key::extended(81);
inline constexpr Key kInsert = Key::extended(82);
inline constexpr Key kDelete = Key::extended(83);
inline constexpr Key kCtrlEnd = Key::extended(117);
inline constexpr Key kCtrlHome = Key::extended(119);

// Alt+letter: the scan code of the letter's key; nothing for another character.
constexpr Key alt(char letter) {
  constexpr std::uint8_t kScans[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                       49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return Key{};
  return Key::extended(kScans[letter - 'A']);
}
inline constexpr Key kAltQ = alt('Q');
inline constexpr Key kAltZ = alt('Z');
}  // namespace keys

}  // namespace kt
