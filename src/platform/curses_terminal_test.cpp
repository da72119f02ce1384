#include "platform/curses_terminal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/scratch_dir_for_tests.h"
#include "support/terminal_run.h"

namespace kt {
namespace {

// An xterm's keys as it sends them once curses has put its keypad in
// transmit mode ("\x1B[?1h").
TEST(CursesTerminal, TheTerminalsKeysArriveAsDosKeys) {
  struct Case {
    std::string bytes;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"\x1BOA\x1BOB\x1BOD\x1BOC", {keys::kUp, keys::kDown, keys::kLeft, keys::kRight}},
      {"\x1BOH\x1BOF\x1B[5~\x1B[6~", {keys::kHome, keys::kEnd, keys::kPgUp, keys::kPgDn}},
      {"\x1B[2~\x1B[3~\x1B[Z", {keys::kInsert, keys::kDelete, keys::kShiftTab}},
      {"\x1BOP\x1BOS\x1B[15~\x1B[21~", {keys::kF1, keys::kF4, keys::kF5, keys::kF10}},
      {"\x1B[1;5H\x1B[1;5F", {keys::kCtrlHome, keys::kCtrlEnd}},
      {"\x7F\b\t\r", {keys::kBackspace, keys::kBackspace, keys::kTab, keys::kEnter}},
      {"a\xC3\xA9Z", {Key::of('a'), Key::of('\x82'), Key::of('Z')}},  // é typed in UTF-8
      {"\x1Bq\x1Bz", {keys::kAltQ, keys::kAltZ}},
      {"\x1B[99~x", {Key::of('x')}},  // a sequence no key of the terminal sends is nothing
  };
  testing_platform::ScratchDir dir;
  const std::string received = dir / "keys";
  std::string typed;
  std::vector<Key> expected;
  for (const Case& c : cases) {
    typed += c.bytes;
    expected.insert(expected.end(), c.keys.begin(), c.keys.end());
  }
  typed += "\x1B";  // Esc alone, last: after the escape delay it is Esc
  const fixture::TerminalRun run = fixture::runOnTerminal(
      [&] {
        ::setenv("LC_ALL", "C.UTF-8", 1);
        std::string whyNot;
        std::unique_ptr<CursesTerminal> terminal = CursesTerminal::open(whyNot);
        if (!terminal) return 2;
        std::ofstream out(received, std::ios::binary);
        while (true) {
          const KeyEvent event = terminal->nextKey(5000);
          if (event.kind != KeyEvent::kKey) return 3;
          if (event.key == keys::kEsc) return 0;
          out << event.key.text();
        }
      },
      typed, "\x1B[?1h");
  EXPECT_EQ(run.status, 0);
  std::string expectedText;
  for (const Key& key : expected) expectedText += key.text();
  std::ifstream in(received, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), expectedText);
}

TEST(CursesTerminal, NoTerminalNoFrontEnd) {
  // Standard input and output of the tests are no terminal.
  if (::isatty(0) == 1 && ::isatty(1) == 1) GTEST_SKIP() << "the tests run on a terminal";
  std::string whyNot = "stale";
  EXPECT_EQ(CursesTerminal::open(whyNot), nullptr);
  EXPECT_EQ(whyNot, "");
}

}  // namespace
}  // namespace kt
