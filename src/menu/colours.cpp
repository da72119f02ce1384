/*
 * Turns a colour name into an attribute byte. namedColour finds the name's index in kNames and
 * uses it to pick a foreground and background pair, from the digit string in colour or through
 * monochromePair in monochrome. setColour goes through the same lookup and leaves the current
 * attribute alone when it gives nothing. The names, the digit string and the cases of
 * monochromePair share one order, so a change to one must be made in the others.
 */
#include "menu/colours.h"

#include <string>

#include "common/text.h"

namespace kt {

namespace {
// Six pairs of two-digit numbers, foreground and background, in the order of kNames.
constexpr std::string_view kColourScheme = "070101072301170700030007";
constexpr std::string_view kNames[] = {"NORMAL", "REVERSED", "NORMAL FLASH", "REVERSED FLASH", "NORMAL INFO", "SELECT"};

struct Pair {
  int foreground, background;
};

Pair schemePair(std::size_t index) {
  auto number = [](std::string_view digits) { return (digits[0] - '0') * 10 + (digits[1] - '0'); };
  // Each pair takes four digits. Index 2, "NORMAL FLASH", reads "2301": foreground 23, background
  // 1. A foreground of 16 or more carries the flash, giving 0x97.
  std::string_view pair = kColourScheme.substr(index * 4, 4);
  return {number(pair.substr(0, 2)), number(pair.substr(2, 2))};
}

// Monochrome replaces four of the scheme's pairs; the flashing ones keep the
// scheme's own.
Pair monochromePair(std::size_t index) {
  switch (index) {
    case 0: return Pair{7, 0};
    case 1: return Pair{0, 7};
    case 4: return Pair{7, 0};
    case 5: return Pair{7, 0};
    default: return schemePair(index);
  }
}
}  // namespace

std::optional<std::uint8_t> namedColour(VideoMode mode, std::string_view name) {
  const std::string key = toUpper(trimTrailingBlanks(name));
  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    if (key != kNames[i]) continue;
    if (mode == VideoMode::kColour80) {
      Pair pair = schemePair(i);
      return attributeOf(pair.foreground, pair.background);
    }
    if (mode == VideoMode::kMonochrome) {
      Pair pair = monochromePair(i);
      return attributeOf(pair.foreground, pair.background);
    }
    // A known name still gives nothing in the remaining modes.
    return std::nullopt;
  }
  return std::nullopt;
}

void clearToWhiteOnBlack(Console& console) {
  console.screen.clear(kWhiteOnBlack);
  console.screen.setCurrentAttribute(kWhiteOnBlack);
  console.screen.setCursor(1, 1);
  console.screen.setCursorShape(CursorShape::kUnderline);
  // The steps above change only the buffer; this brings the display up to date.
  console.refresh();
}

void setColour(Console& console, std::string_view name) {
  if (std::optional<std::uint8_t> attribute = namedColour(console.mode, name))
    console.screen.setCurrentAttribute(*attribute);
}

}  // namespace kt
