/*
 * Tests the form dialog and its one-line editor on a scripted console, which feeds queued keys and
 * runs queued checks in between, while the dialog is still open. The formDialog tests cover the
 * drawing, the moves between fields, and which values come back. The editField tests call the
 * editor directly at row 5, column 10, and cover typing, the exit keys, the cursor, a hang-up and
 * a long wait. The two larger tables build a fresh console for each case, so no keys or beeps
 * carry over.
 */
#include "menu/form_dialog.h"

#include <gtest/gtest.h>

#include "common/code_page_437.h"
#include "support/scripted_console.h"

namespace kt {
namespace {

std::vector<std::string> rows(const fixture::ScriptedConsole& scripted, int first, int last) {
  std::vector<std::string> texts;
  for (int row = first; row <= last; ++row) texts.push_back(scripted.text(row));
  return texts;
}

// The expected drawings are written in UTF-8 but the screen holds one code page 437 byte per cell,
// so they are converted before the rows are compared.
std::vector<std::string> cp437Rows(std::initializer_list<const char*> utf8) {
  std::vector<std::string> texts;
  for (const char* row : utf8) texts.push_back(utf8ToCp437(row));
  return texts;
}

TEST(FormDialog, DrawsTheBoxTitleKeysLabelsAndFieldFrames) {
  fixture::ScriptedConsole scripted;
  // The labels and widths differ on purpose: the longest label and the widest field set the box's
  // size, while the narrower field keeps a shorter frame.
  std::vector<FormField> fields{{"Low: ", 5, "10"}, {"High security: ", 8, "250"}};
  scripted.keys
      .check([&] {
        // L 15, W 8: the box is 31 wide inside, rows 6 to 13, columns 10 to 42.
        EXPECT_EQ(rows(scripted, 5, 14),
                  cp437Rows({
                      "                                                                                ",
                      "         ┌────────── Kill Users ─────────┐                                      ",
                      "         │                 ┌───────┐     │                                      ",
                      "         │ Low:            │ 10    │     │                                      ",
                      "         │                 └───────┘     │                                      ",
                      "         │                 ┌──────────┐  │                                      ",
                      "         │ High security:  │ 250      │  │                                      ",
                      "         │                 └──────────┘  │                                      ",
                      "         └ [ESC]=Quit──────── [F10]=Done─┘                                      ",
                      "                                                                                ",
                  }));
        EXPECT_EQ(scripted.attribute(8, 12), 0x70) << "black on white";
        // Row 14 and column 43 lie just outside the box and take attribute 8 as its shadow. The
        // shadow starts one row below the top, so the cell right of row 6 keeps 7.
        EXPECT_EQ(scripted.attribute(14, 11), 8);
        EXPECT_EQ(scripted.attribute(14, 43), 8);
        EXPECT_EQ(scripted.attribute(7, 43), 8);
        EXPECT_EQ(scripted.attribute(6, 43), 7);
        // The cursor starts on the first value: row 6 + 3 - 1 = 8 and column 10 + 15 + 5 = 30.
        EXPECT_EQ(scripted.console.screen.cursorRow(), 8);
        EXPECT_EQ(scripted.console.screen.cursorColumn(), 30);
        EXPECT_EQ(scripted.console.screen.cursorShape(), CursorShape::kUnderline);
      })
      .press(keys::kEsc);
  EXPECT_EQ(formDialog(scripted.console, 6, 10, "Kill Users", fields), kFormCancelled);
  // The comparison is with a newly made buffer, so anything the dialog leaves on the screen fails
  // the test.
  EXPECT_TRUE(scripted.console.screen == ScreenBuffer()) << "the screen is put back";
  EXPECT_EQ(scripted.console.screen.cursorShape(), CursorShape::kHidden);
}

TEST(FormDialog, ReturnsTheEditedValuesOrKeepsThemAllOnEsc) {
  // Typing overwrites from the first character, so 7 turns 10 into 70, while End and 9 turn 250
  // into 2509. In the case that goes back with Shift+Tab, the moves lead from the first field to
  // the second, back to the first and round to the last, where 4 turns 250 into 450. Shift+Tab
  // pressed before any field was left is ignored, so 3 still lands in the first field and gives
  // 30.
  struct Case {
    const char* what;
    std::vector<Key> keys;
    int result;
    std::string first, second;
  } cases[] = {
      {"enter through both fields", {Key::of('7'), keys::kEnter, keys::kEnd, Key::of('9'), keys::kEnter},
       kFormCompleted, "70", "2509"},
      {"F10 completes at once", {Key::of('5'), keys::kF10}, kFormCompleted, "50", "250"},
      {"Esc in the second field keeps the first as it was", {Key::of('7'), keys::kTab, Key::of('1'), keys::kEsc},
       kFormCancelled, "10", "250"},
      {"Tab wraps to the first field", {keys::kTab, keys::kTab, keys::kDelete, keys::kF10}, kFormCompleted, "0", "250"},
      {"Shift+Tab right after opening does nothing",
       {keys::kShiftTab, Key::of('3'), keys::kF10}, kFormCompleted, "30", "250"},
      {"after a Tab Shift+Tab goes back, and from the first to the last",
       {keys::kTab, keys::kShiftTab, keys::kShiftTab, Key::of('4'), keys::kF10}, kFormCompleted, "10", "450"},
      {"another extended key stays on the field once a field was left",
       {keys::kTab, keys::kF2, Key::of('8'), keys::kF10}, kFormCompleted, "10", "850"},
  };
  for (const Case& c : cases) {
    fixture::ScriptedConsole scripted;
    // The fields are made anew for each case because a completed dialog writes its values back
    // into them.
    std::vector<FormField> fields{{"Low: ", 5, "10"}, {"High security: ", 8, "250"}};
    for (Key key : c.keys) scripted.keys.press(key);
    EXPECT_EQ(formDialog(scripted.console, 6, 10, "Kill Users", fields), c.result) << c.what;
    EXPECT_EQ(fields[0].value, c.first) << c.what;
    EXPECT_EQ(fields[1].value, c.second) << c.what;
    // All keys must have been read, which shows that the dialog did not end before the last one.
    EXPECT_TRUE(scripted.keys.finished()) << c.what;
  }
}

TEST(FormDialog, AnOnlyFieldLeftWithEnterCompletes) {
  fixture::ScriptedConsole scripted;
  std::vector<FormField> fields{{"File Name: ", 40, ""}};
  // The \r is the Enter key. The only field is also the last one, so Enter completes the form
  // instead of moving on, and the blank inside the text is kept.
  scripted.keys.type("a b\r");
  EXPECT_EQ(formDialog(scripted.console, 8, 10, "Save Report", fields), kFormCompleted);
  EXPECT_EQ(fields[0].value, "a b");
}

TEST(FormDialog, FOneInAFieldShowsTheTitleInLowerCaseAsHelpTopic) {
  fixture::ScriptedConsole scripted;
  std::vector<std::string> topics;
  // This help function wipes the screen and hides the cursor, so the checks after F1 pass only if
  // the editor puts back both its text and its cursor.
  scripted.console.showHelp = [&](const std::string& topic) {
    topics.push_back(topic);
    scripted.console.screen.clear(0x07);
    scripted.console.screen.setCursorShape(CursorShape::kHidden);
  };
  std::vector<FormField> fields{{"String: ", 10, "ab"}};
  scripted.keys.press({keys::kRight, keys::kF1})
      .check([&] {
        // The sum is the left edge, the label's 8 characters, the 5 cells up to the value, and 1
        // for the Right key pressed before F1.
        EXPECT_EQ(scripted.console.screen.cursorColumn(), 10 + 8 + 5 + 1) << "the cursor where it was";
        EXPECT_EQ(scripted.console.screen.cursorShape(), CursorShape::kUnderline);
        EXPECT_EQ(scripted.text(10, 23, 32), "ab        ") << "the field is shown again";
      })
      .press(keys::kEnter);
  EXPECT_EQ(formDialog(scripted.console, 8, 10, "Search", fields), kFormCompleted);
  EXPECT_EQ(topics, std::vector<std::string>{"search"});
}

// One editor run: the text and width it starts with, the keys, and the value, exit key and number
// of beeps expected at the end.
struct EditCase {
  const char* what;
  std::string start;
  int width;
  bool acceptOtherKeys;
  std::vector<Key> keys;
  std::string value;
  Key exit;
  int beeps = 0;
};

TEST(EditField, KeysEditTheValueAndTheExitKeyEndsIt) {
  const Key a = Key::of('a'), b = Key::of('b'), x = Key::of('x');
  // In a full field the cursor stays on the last cell: at width 3, a, b, a fill it, then b and x
  // replace the third character in turn, which leaves abx. Inserting x before abc makes xabc,
  // which is cut to xab. Trailing blanks are dropped on exit, so a blank, a and two blanks come
  // back as a blank and a. In the control character case 0x1B counts as Esc and ends the editing
  // before Enter is read.
  const EditCase cases[] = {
      {"overwrite replaces from the first character", "hello", 10, false, {x, keys::kEnter}, "xello", keys::kEnter},
      {"overwrite appends at the end", "ab", 10, false, {keys::kEnd, x, keys::kTab}, "abx", keys::kTab},
      {"insert inserts before the cursor", "ab", 10, false, {keys::kInsert, x, keys::kEnter}, "xab", keys::kEnter},
      {"insert toggles back to overwrite", "ab", 10, false, {keys::kInsert, keys::kInsert, x, keys::kEnter}, "xb",
       keys::kEnter},
      {"backspace removes the character before the cursor", "abc", 10, false, {keys::kEnd, keys::kBackspace, keys::kF10},
       "ab", keys::kF10},
      {"backspace at the first position only beeps", "abc", 10, false, {keys::kBackspace, keys::kEnter}, "abc",
       keys::kEnter, 1},
      {"delete removes the character under the cursor", "abc", 10, false, {keys::kRight, keys::kDelete, keys::kEnter},
       "ac", keys::kEnter},
      {"delete behind the last character only beeps", "abc", 10, false, {keys::kEnd, keys::kDelete, keys::kEnter},
       "abc", keys::kEnter, 1},
      {"right stops one behind the text", "ab", 10, false, {keys::kRight, keys::kRight, keys::kRight, x, keys::kEnter},
       "abx", keys::kEnter},
      {"left stops at the first position", "ab", 10, false, {keys::kLeft, x, keys::kEnter}, "xb", keys::kEnter},
      {"home goes to the first position", "abc", 10, false, {keys::kEnd, keys::kHome, x, keys::kEnter}, "xbc",
       keys::kEnter},
      {"Esc discards the working text", "abc", 10, false, {x, x, keys::kEsc}, "abc", keys::kEsc},
      {"trailing blanks go, leading ones stay", "", 10, false,
       {Key::of(' '), a, Key::of(' '), Key::of(' '), keys::kEnter}, " a", keys::kEnter},
      {"the text is cut to the width and the cursor stays in it", "", 3, false, {a, b, a, b, x, keys::kEnter}, "abx",
       keys::kEnter},
      {"insert into a full field pushes the last character out", "abc", 3, false,
       {keys::kInsert, x, keys::kEnter}, "xab", keys::kEnter},
      {"end in a full field stays on the last cell", "abc", 3, false, {keys::kEnd, x, keys::kEnter}, "abx",
       keys::kEnter},
      {"another extended key is ignored", "ab", 10, false, {keys::kF2, keys::kShiftTab, x, keys::kEnter}, "xb",
       keys::kEnter},
      {"another extended key is accepted like Enter", "ab", 10, true, {x, keys::kShiftTab}, "xb", keys::kShiftTab},
      {"control characters are not typed", "ab", 10, false, {Key::of('\x01'), Key::of('\x1B'), keys::kEnter}, "ab",
       keys::kEsc},
      {"a value longer than the field is cut", "abcdef", 4, false, {keys::kEnter}, "abcd", keys::kEnter},
  };
  for (const EditCase& c : cases) {
    fixture::ScriptedConsole scripted;
    for (Key key : c.keys) scripted.keys.press(key);
    std::string value = c.start;
    Key exit = editField(scripted.console, value, 5, 10, c.width, c.acceptOtherKeys, "topic");
    // After Esc the start text must come back untouched, whatever the table gives as the value.
    EXPECT_EQ(value, c.exit == keys::kEsc ? c.start : c.value) << c.what;
    EXPECT_EQ(exit, c.exit) << c.what;
    EXPECT_EQ(scripted.display.beeps, c.beeps) << c.what;
    // The editor shows the cursor while it runs and must hide it again on every way out listed in
    // the table, Esc included.
    EXPECT_EQ(scripted.console.screen.cursorShape(), CursorShape::kHidden) << c.what;
  }
}

TEST(EditField, ShowsTheWorkingTextPaddedWithTheCursorInItsShape) {
  fixture::ScriptedConsole scripted;
  // Dots in 0x70 stand in the field beforehand. The check then shows that the editor replaces them
  // with the text and its padding but keeps their colour.
  scripted.console.screen.write(5, 10, "....", 0x70);
  std::string value = "ab";
  scripted.keys
      .check([&] {
        EXPECT_EQ(scripted.text(5, 9, 14), " ab   ");
        EXPECT_EQ(scripted.attribute(5, 13), 0x70) << "in the colour the field was drawn in";
        EXPECT_EQ(scripted.console.screen.cursorColumn(), 10);
        EXPECT_EQ(scripted.console.screen.cursorShape(), CursorShape::kUnderline);
      })
      .press({keys::kInsert, Key::of('x')})
      .check([&] {
        EXPECT_EQ(scripted.text(5, 10, 13), "xab ");
        EXPECT_EQ(scripted.console.screen.cursorColumn(), 11);
        EXPECT_EQ(scripted.console.screen.cursorShape(), CursorShape::kBlock);
      })
      .press(keys::kEnter);
  editField(scripted.console, value, 5, 10, 4, false, "");
  EXPECT_EQ(value, "xab");
}

TEST(EditField, AHangUpLeavesTheFrontEnd) {
  fixture::ScriptedConsole scripted;
  // A hang-up comes out of the editor as an exception and not as a key, so a normal return is a
  // failure here.
  scripted.keys.hangUp();
  std::string value;
  try {
    editField(scripted.console, value, 5, 10, 4, false, "");
    FAIL() << "no exit";
  } catch (const LeaveFrontEnd& leave) {
    EXPECT_EQ(leave.status, 1);
  }
}

TEST(EditField, WaitsWithoutClockOrScreenSaver) {
  fixture::ScriptedConsole scripted;
  // The z after the long idle time must reach the value, because a key used up to wake the screen
  // would leave it empty.
  scripted.keys.idle(300'000).press(Key::of('z')).press(keys::kEnter);
  std::string value;
  editField(scripted.console, value, 5, 10, 4, false, "");
  EXPECT_EQ(value, "z") << "the key after a long wait is typed, not swallowed by a screen saver";
}

}  // namespace
}  // namespace kt
