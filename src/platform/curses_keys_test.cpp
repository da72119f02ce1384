/*
 * Checks the translation of curses input into DOS keys: key codes, typed characters and the letter
 * that follows an Esc. The first two tests each walk a table of inputs and expected keys, where
 * std::nullopt means that the input is no key. No curses screen is started here, since the
 * functions take their input as arguments.
 */
#include "platform/curses_keys.h"

#include <gtest/gtest.h>
#include <ncursesw/curses.h>

namespace kt {
namespace {

TEST(CursesKeys, CursesKeyCodesBecomeDosKeys) {
  // Curses assigns these codes at run time, so the test picks its own; 600 to 605 lie above
  // KEY_MAX (511) and cannot collide with a fixed code.
  const CtrlKeyCodes ctrl{.home = 600, .end = 601, .left = 602, .right = 603, .pageUp = 604, .pageDown = 605};
  struct Case {
    int code;
    std::optional<Key> key;
  };
  // F13 and F22 are the two ends of the shifted function keys in DOS: 84 + (22 - 13) = 93.
  const Case cases[] = {
      {KEY_UP, keys::kUp},           {KEY_DOWN, keys::kDown},         {KEY_LEFT, keys::kLeft},
      {KEY_RIGHT, keys::kRight},     {KEY_HOME, keys::kHome},         {KEY_END, keys::kEnd},
      {KEY_PPAGE, keys::kPgUp},      {KEY_NPAGE, keys::kPgDn},        {KEY_IC, keys::kInsert},
      {KEY_DC, keys::kDelete},       {KEY_BTAB, keys::kShiftTab},     {KEY_BACKSPACE, keys::kBackspace},
      {KEY_ENTER, keys::kEnter},     {KEY_F(1), keys::kF1},           {KEY_F(2), keys::kF2},
      {KEY_F(3), keys::kF3},         {KEY_F(4), keys::kF4},           {KEY_F(10), keys::kF10},
      {KEY_F(11), Key::extended(133)}, {KEY_F(13), Key::extended(84)}, {KEY_F(22), Key::extended(93)},
      {KEY_FIND, keys::kHome},       {KEY_SELECT, keys::kEnd},        {KEY_A1, keys::kHome},
      {KEY_C3, keys::kPgDn},         {600, keys::kCtrlHome},          {601, keys::kCtrlEnd},
      {602, Key::extended(115)},     {603, Key::extended(116)},       {604, Key::extended(132)},
      {605, Key::extended(118)},     {KEY_MOUSE, std::nullopt},       {KEY_F(40), std::nullopt},
      {0, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(dosKeyOfCode(c.code, ctrl), c.key) << c.code;
  // A terminal without Ctrl+cursor keys: code 0 is no key of them.
  EXPECT_EQ(dosKeyOfCode(600, CtrlKeyCodes{}), std::nullopt);
}

TEST(CursesKeys, TypedCharactersInCodePage437) {
  struct Case {
    char32_t character;
    std::optional<Key> key;
  };
  const Case cases[] = {
      {'a', Key::of('a')},         {'Q', Key::of('Q')},        {'\r', keys::kEnter},     {'\t', keys::kTab},
      {0x7F, keys::kBackspace},    {'\b', keys::kBackspace},   {0x1B, keys::kEsc},       {0x03, Key::of('\x03')},
      {U'\u00E9', Key::of('\x82')}, {U'\u00DC', Key::of('\x9A')}, {U'\u2500', Key::of('\xC4')},
      {U'\u20AC', std::nullopt},   {0, std::nullopt},          {0xD800, std::nullopt},  {0x110000, std::nullopt},
  };
  // The cast makes a failure print the character as a number.
  for (const Case& c : cases) EXPECT_EQ(dosKeyOfCharacter(c.character), c.key) << static_cast<unsigned>(c.character);
}

// Both cases of a letter give the same Alt key; a digit, punctuation or an accented letter gives
// none.
TEST(CursesKeys, EscapeAndALetterIsAlt) {
  EXPECT_EQ(altKeyOf('q'), keys::kAltQ);
  EXPECT_EQ(altKeyOf('Q'), keys::kAltQ);
  EXPECT_EQ(altKeyOf('z'), keys::kAltZ);
  EXPECT_EQ(altKeyOf('['), std::nullopt);
  EXPECT_EQ(altKeyOf('1'), std::nullopt);
  EXPECT_EQ(altKeyOf(U'\u00E9'), std::nullopt);
}

}  // namespace
}  // namespace kt
