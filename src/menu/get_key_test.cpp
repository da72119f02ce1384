/*
 * Checks the waiting loop against a scripted clock, so that minutes of idle time pass without real
 * waiting. Idle time and keys are queued first and used up by the getKey calls that follow; what
 * one call leaves in the script is there for the next.
 */
#include "menu/get_key.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/scripted_console.h"

namespace kt {
namespace {

TEST(GetKey, KeepsTheClockInTheFrameWhileWaiting) {
  fixture::ScriptedConsole scripted;  // Wednesday 23 Dec 2026, 2:05:09 pm
  scripted.keys.idle(2000).press(keys::kEnter);
  EXPECT_EQ(getKey(scripted.console, true), keys::kEnter);
  // Two frame columns, ten characters of time and the three blanks written after it make 15.
  EXPECT_EQ(scripted.text(2, 1, 15), "  2:05:11 pm   ");
  EXPECT_EQ(scripted.text(2, 67, 78), "   Wednesday");
  EXPECT_EQ(scripted.text(3, 67, 78), " 23 Dec 2026");
  EXPECT_EQ(scripted.attribute(2, 3), 0x30);

  fixture::ScriptedConsole still;
  still.keys.idle(2000).press(keys::kEsc);
  EXPECT_EQ(getKey(still.console, false), keys::kEsc);
  EXPECT_EQ(still.text(2, 1, 15), std::string(15, ' ')) << "a clock standing still is not drawn";
}

TEST(GetKey, TheScreenSaverStartsAfterFourMinutesAndSwallowsTheKeyThatEndsIt) {
  fixture::ScriptedConsole scripted;
  scripted.console.screen.write(10, 10, "MENU", 0x17);
  const ScreenBuffer before = scripted.console.screen;
  // The idle time after x is left for the second call: 240 s until the saver starts and 3 s of its
  // run.
  scripted.keys.idle(239'000).press(Key::of('x')).idle(240'000 + 3'000);
  // The first key comes before the saver; then the saver runs three seconds.
  EXPECT_EQ(getKey(scripted.console, false), Key::of('x'));

  scripted.keys.press(Key::of('a')).press(Key::of('b'));
  // 240 s pass: the saver has run three seconds when 'a' ends it; 'a' is lost.
  EXPECT_EQ(getKey(scripted.console, false), Key::of('b'));
  EXPECT_TRUE(scripted.console.screen == before);
}

TEST(GetKey, TheSaverMovesTheTextAlongTheRows) {
  struct Spy : public Display {
    std::vector<ScreenBuffer> shown;
    void show(const ScreenBuffer& screen) override { shown.push_back(screen); }
    void beep() override {}
    void suspend() override {}
    void resume() override {}
  } spy;
  fixture::ManualClock clock;
  fixture::ScriptedKeySource keys(clock);
  Console console(keys, spy, clock, VideoMode::kColour80);
  // The text spends 60 seconds on row 1, one for each start column, so 61 seconds are enough to
  // see it on row 2. The first key ends the saver and Enter is the one returned.
  keys.idle(240'000 + 61'000).press(Key::of('a')).press(keys::kEnter);
  EXPECT_EQ(getKey(console, false), keys::kEnter);
  // The frame where the text starts on row 2: row 1 has been erased.
  auto onRowTwo = std::find_if(spy.shown.begin(), spy.shown.end(), [](const ScreenBuffer& frame) {
    return frame.rowText(2).substr(0, 18) == " Press any key ...";
  });
  ASSERT_NE(onRowTwo, spy.shown.end());
  EXPECT_EQ(std::string(onRowTwo->rowText(1)), std::string(80, ' '));
  EXPECT_EQ(onRowTwo->cell(2, 2).attribute, 0x07);
  // The frame just before has the text at its last start column, 60, which is offset 59 in the
  // row.
  auto atColumnSixty = std::prev(onRowTwo);
  EXPECT_EQ(std::string(atColumnSixty->rowText(1).substr(59, 18)), " Press any key ...");
}

TEST(GetKey, AHungUpTerminalLeavesTheFrontEndWithStatusOne) {
  fixture::ScriptedConsole scripted;
  scripted.keys.hangUp();
  try {
    getKey(scripted.console, true);
    FAIL();
  } catch (const LeaveFrontEnd& leave) {
    EXPECT_EQ(leave.status, 1);
  }
}

}  // namespace
}  // namespace kt
