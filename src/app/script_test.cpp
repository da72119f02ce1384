/*
 * Runs small scripts through runScript and compares the whole screen text, so the order of the
 * output and its line ends count too.
 */
#include "app/script.h"

#include "app/app_test_support.h"

namespace kt {
namespace {

using ScriptTest = CommandTest;

// The rule below the title is as long as the title, one 0xC4 byte for each character.
std::string heading(const std::string& title) {
  return title + "\r\n" + std::string(title.size(), '\xC4') + "\r\n";
}

TEST_F(ScriptTest, HelpForMissingNameOrQuestionMark) {
  runScript("");
  runScript("X?");
  EXPECT_EQ(screen_.text(), "Auto help.\r\n\r\nAuto help.\r\n\r\n");
}

TEST_F(ScriptTest, MissingScript) {
  runScript("NIGHTLY.TXT");
  EXPECT_EQ(screen_.text(), "Can't find NIGHTLY.TXT\r\n\r\n");
}

TEST_F(ScriptTest, RunsTheLinesItHadWhenStarted) {
  // The script rewrites itself on its first line; the old lines still run.
  putHostFile("SELF.TXT", fixture::crlfLines({"HELP > SELF.TXT", "FOO one", "BAR two"}));
  runScript("SELF.TXT");
  EXPECT_EQ(screen_.text(), heading("Executing Script File: SELF.TXT") +
                                "Main help.\r\n\r\nUnknown command: FOO one\r\n\r\nUnknown command: BAR two\r\n\r\n");
}

TEST_F(ScriptTest, ScriptsNestAndSelfReferenceStops) {
  // A.TXT's second line must wait until B.TXT has finished, so "FOO b" is reported first.
  putHostFile("A.TXT", fixture::crlfLines({"AUTO B.TXT", "FOO a"}));
  putHostFile("B.TXT", fixture::crlfLines({"FOO b"}));
  runScript("A.TXT");
  EXPECT_EQ(screen_.text(), heading("Executing Script File: A.TXT") + heading("Executing Script File: B.TXT") +
                                "Unknown command: FOO b\r\n\r\nUnknown command: FOO a\r\n\r\n");

  screen_.clear();
  putHostFile("LOOP.TXT", fixture::crlfLines({"AUTO loop.txt"}));
  runScript("LOOP.TXT");
  std::string expected;
  // The calls at depths 0 to 15 each print a heading; the seventeenth finds the depth at 16 and
  // prints the refusal instead.
  for (int i = 0; i < 16; ++i) expected += heading("Executing Script File: LOOP.TXT");
  expected += "Scripts nested more than 16 deep: LOOP.TXT not run.\r\n\r\n";
  EXPECT_EQ(screen_.text(), expected);
}

}  // namespace
}  // namespace kt
