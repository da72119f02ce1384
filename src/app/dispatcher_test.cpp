/*
 * Runs whole command lines through dispatchCommand on a temporary BBS and compares the captured
 * screen, and the files written, with the exact text expected. The screen text keeps growing until
 * clear() is called, so a test that does not clear compares the sum of its commands or just the
 * end of it. The tests that walk the keyword table choose what to expect by an entry's handler and
 * argument form. Commands that may end the program go through shownByRunning, which turns that
 * exit into a status.
 */
#include "app/dispatcher.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

#include "app/app_test_support.h"
#include "app/keyword_table.h"
#include "common/text.h"
#include "common/program_exit.h"

namespace kt {
namespace {

using DispatcherTest = CommandTest;

// The first two header lines of a redirect file; the date line after them changes from run to run,
// so it is left out here.
std::string headerPrefix() { return "KBBS UTILITIES v0.44 \r\n" + std::string(72, '\xC4') + "\r\n"; }

// The redirect file's text after its four header lines.
std::string bodyAfterHeader(const std::string& file) {
  EXPECT_EQ(file.compare(0, headerPrefix().size(), headerPrefix()), 0);
  // The search starts behind the fixed lines and so finds the end of the date line. The blank line
  // after it is the fourth header line, and skipping those 4 bytes gives the body.
  std::size_t dateEnd = file.find("\r\n", headerPrefix().size());
  EXPECT_EQ(file.compare(dateEnd, 4, "\r\n\r\n"), 0);
  return file.substr(dateEnd + 4);
}

TEST_F(DispatcherTest, KeywordsMatchInAnyCase) {
  for (const char* line : {"help", "Help", "HELP", "?"}) {
    screen_.clear();
    dispatchCommand(line);
    EXPECT_EQ(screen_.text(), "Main help.\r\n\r\n") << line;
  }
}

// The message always puts a blank between command word and argument text, even if both are empty:
// the empty line shows two blanks after the colon, and "PACK" shows one after the word.
TEST_F(DispatcherTest, UnknownCommandsAndComments) {
  struct Case {
    const char* line;
    const char* shown;
  } cases[] = {
      {"FOO BAR", "Unknown command: FOO BAR\r\n\r\n"},
      {"foo  two  blanks", "Unknown command: foo  two  blanks\r\n\r\n"},
      {"", "Unknown command:  \r\n\r\n"},
      {";HELP", ""},
      {"; a comment > X.TXT", ""},
      {"PACK", "Unknown command: PACK \r\n\r\n"},  // a keyword whose command is not built
  };
  for (const Case& c : cases) {
    // The PACK row holds only while the table gives PACK no handler; otherwise the line would
    // really pack.
    if (std::string(c.line) == "PACK" && findKeyword("PACK")->handler) continue;
    screen_.clear();
    dispatchCommand(c.line);
    EXPECT_EQ(screen_.text(), c.shown) << c.line;
  }
  // A line starting with ";" is not searched for ">", so the comment row must not have made its
  // file.
  EXPECT_FALSE(fixture::hostFileExists(bbs_.root() + "/X.TXT"));
}

TEST_F(DispatcherTest, TwoBlanksPassAnArgumentStartingWithABlank) {
  // Only the first blank separates word and argument, so the argument is " x.txt" and its own
  // blank shows up as the second one after "find".
  dispatchCommand("auto  x.txt");
  EXPECT_EQ(screen_.text(), "Can't find  X.TXT\r\n\r\n");
}

TEST_F(DispatcherTest, RedirectionIsFoundAnywhereInTheLine) {
  // The text after ">" is the file name, even inside an argument.
  dispatchCommand("AUTO some>thing.txt");
  // The cut leaves "AUTO some" to run, and its output goes both to the screen and to thing.txt.
  EXPECT_EQ(screen_.text(), "Can't find SOME\r\n\r\n");
  EXPECT_EQ(bodyAfterHeader(hostFile("thing.txt")), "Can't find SOME\r\n\r\n");
}

TEST_F(DispatcherTest, RedirectCreatesNewFileAndAppendKeepsOld) {
  putHostFile("OUT.TXT", "old text that goes\r\n");
  dispatchCommand("HELP > OUT.TXT");
  EXPECT_EQ(bodyAfterHeader(hostFile("OUT.TXT")), "Main help.\r\n\r\n");
  // ">>" must be looked for before ">", or the file name would become ">OUT.TXT". The expected
  // body also shows that appending writes no second header.
  dispatchCommand("HELP >>OUT.TXT  ");
  EXPECT_EQ(bodyAfterHeader(hostFile("OUT.TXT")), "Main help.\r\n\r\nMain help.\r\n\r\n");
  // The channel must be back at the redirect file it had before the line, which is none here; a
  // pointer left behind would point to a destroyed object.
  EXPECT_EQ(outputChannel().redirectFile, nullptr);
}

TEST_F(DispatcherTest, ScriptLinesWriteIntoTheOuterFileUnlessTheyRedirect) {
  // The middle line writes to INNER.TXT alone. FOO after it shows that the outer file is put back
  // once the inner redirection ends.
  putHostFile("S.TXT", fixture::crlfLines({"HELP", "HELP > INNER.TXT", "FOO"}));
  dispatchCommand("AUTO S.TXT > OUTER.TXT");
  std::string heading = "Executing Script File: S.TXT";
  EXPECT_EQ(bodyAfterHeader(hostFile("OUTER.TXT")), heading + "\r\n" + std::string(heading.size(), '\xC4') +
                                                        "\r\nMain help.\r\n\r\nUnknown command: FOO \r\n\r\n");
  EXPECT_EQ(bodyAfterHeader(hostFile("INNER.TXT")), "Main help.\r\n\r\n");
  EXPECT_EQ(outputChannel().redirectFile, nullptr);
}

// One target lies in a directory that does not exist, the other is an empty name. The screen is
// not cleared in between, so the second comparison holds both messages.
TEST_F(DispatcherTest, RedirectFileThatCannotBeOpenedRunsNothing) {
  dispatchCommand("HELP > NODIR/OUT.TXT");
  EXPECT_EQ(screen_.text(), "Can't create output file NODIR/OUT.TXT.  Command not run.\r\n\r\n");
  dispatchCommand("HELP >");
  EXPECT_EQ(screen_.text(), "Can't create output file NODIR/OUT.TXT.  Command not run.\r\n\r\n"
                            "Can't create output file .  Command not run.\r\n\r\n");
}

TEST(KeywordTable, HoldsEveryKeywordOnceInOrder) {
  auto table = keywordTable();
  ASSERT_EQ(table.size(), 64u);
  EXPECT_STREQ(table.front().keyword, "AUTO");
  EXPECT_STREQ(table.back().keyword, "SORTFLSEARCH");
  for (std::size_t i = 0; i < table.size(); ++i)
    for (std::size_t j = i + 1; j < table.size(); ++j) EXPECT_STRNE(table[i].keyword, table[j].keyword);
  EXPECT_EQ(findKeyword("POST")->form, ArgumentForm::kAsTyped);
  EXPECT_EQ(findKeyword("BOARDS")->form, ArgumentForm::kAsTyped);
  EXPECT_EQ(findKeyword("PACK")->form, ArgumentForm::kNone);
  // The lookup itself heeds case; the dispatcher turns the word into upper case before it calls
  // findKeyword.
  EXPECT_EQ(findKeyword("post"), nullptr);
}

}  // namespace
}  // namespace kt

namespace kt {
namespace {

// A help file with one line per topic of the keyword table.
std::string helpFileOfEveryTopic() {
  std::string text;
  for (const KeywordEntry& entry : keywordTable())
    text += fixture::crlfLines({std::string("*") + entry.helpTopic + "*", std::string("Help on ") + entry.helpTopic + ".",
                                "*end*"});
  // The nattr topic is added by hand, since FATT and FREQ show it after their own topic.
  return text + fixture::crlfLines({"*nattr*", "Help on nattr.", "*end*"});
}

TEST_F(DispatcherTest, QuestionMarkShowsTheTopicOfEveryKeywordInsteadOfRunningIt) {
  setHelp(helpFileOfEveryTopic());
  for (const KeywordEntry& entry : keywordTable()) {
    // Blanks around the "?" do not count: a script line "PACK ? " asks for help too.
    for (const char* question : {" ?", "  ?", " ? ", " ?  "}) {
      std::string line = std::string(entry.keyword) + question;
      screen_.clear();
      dispatchCommand(line);
      std::string topic = std::string("Help on ") + entry.helpTopic + ".\r\n\r\n";
      // The netmail commands explain their attribute letters after their own topic.
      if (entry.keyword == std::string("FATT") || entry.keyword == std::string("FREQ")) topic += "Help on nattr.\r\n\r\n";
      // A command that takes an argument answers "?" itself and prints a heading first, so only
      // the end of the screen is compared. In the other cases, a keyword without a handler among
      // them, the dispatcher shows the topic alone and the whole screen must match.
      bool takesArgument = entry.form != ArgumentForm::kNone && entry.handler;
      if (takesArgument)  // the command's own help test, after its heading
        EXPECT_TRUE(endsWith(screen_.text(), topic)) << line << ": " << screen_.text();
      else
        EXPECT_EQ(screen_.text(), topic) << line;
    }
  }
}

TEST(KeywordTable, EveryKeywordHasATopicInTheHelpFile) {
  std::string helpFile = fixture::readHostFile(std::string(KTOOL_SOURCE_DIR) + "/help/ktool.h01");
  for (const KeywordEntry& entry : keywordTable()) {
    ASSERT_STRNE(entry.helpTopic, "") << entry.keyword;
    // The marker must fill a line of its own, with a line end before it as well: a topic on the
    // very first line of the file would not be found.
    EXPECT_TRUE(contains(helpFile, std::string("\r\n*") + entry.helpTopic + "*\r\n")) << entry.keyword;
  }
}

TEST_F(DispatcherTest, OtherArgumentTextIsIgnoredByCommandsWithoutArguments) {
  setHelp(helpFileOfEveryTopic());
  // "? HELP" has no "?" in its argument text, so it gets past the dispatcher's own help answer and
  // reaches the command, which shows the same topic.
  for (const char* line : {"? ??", "HELP /?", "help ? x", "? HELP"}) {
    screen_.clear();
    dispatchCommand(line);
    EXPECT_EQ(screen_.text(), "Help on main.\r\n\r\n") << line;
  }
  // A keyword whose command is not built stays an unknown command for any text but "?".
  for (const KeywordEntry& entry : keywordTable()) {
    // Without a handler only a lone "?" asks for the topic, so "/?" falls through to the unknown
    // command message.
    if (entry.handler) continue;
    std::string line = std::string(entry.keyword) + " /?";
    screen_.clear();
    dispatchCommand(line);
    EXPECT_EQ(screen_.text(), "Unknown command: " + line + "\r\n\r\n");
  }
}

// Every file under a directory with its bytes.
std::map<std::string, std::string> filesIn(const std::string& hostDir) {
  // Directories are entered too, with a fixed text, so that a new empty directory also makes two
  // snapshots differ.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(hostDir))
    files[entry.path()] = entry.is_regular_file() ? fixture::readHostFile(entry.path()) : "<directory>";
  return files;
}

// The screen and the status of a command line run to its end (the error trap
// ends the program with status 1).
std::string shownByRunning(ScreenCapture& screen, const std::string& line) {
  screen.clear();
  int status = 0;
  try {
    dispatchCommand(line);
  } catch (const ProgramExit& exit) {
    status = exit.status;
  }
  // With the status added to the text, one comparison covers both: a command that returns normally
  // ends in "<status 0>".
  return screen.text() + "<status " + std::to_string(status) + ">";
}

std::vector<const KeywordEntry*> commandsWithoutArguments() {
  std::vector<const KeywordEntry*> entries;
  // The loop variable has to be a reference, as the addresses collected must be those of the
  // entries and not of a copy that ends with each turn.
  for (const KeywordEntry& entry : keywordTable())
    if (entry.form == ArgumentForm::kNone && entry.handler) entries.push_back(&entry);
  return entries;
}

// DOS asks for help with "/?": for a command that takes no argument, a "?"
// anywhere in the text shows its topic, and the command does not run.
TEST_F(DispatcherTest, AQuestionMarkAnywhereAfterAKeywordWithoutArgumentShowsTheTopicAndRunsNothing) {
  setHelp(helpFileOfEveryTopic());
  // The fixed count keeps the loop below from passing on an empty or shortened list; a new command
  // without an argument must raise it.
  ASSERT_EQ(commandsWithoutArguments().size(), 10u);
  // The snapshot is taken after setHelp, because the help file lies under the BBS root and writing
  // it would count as a change.
  const auto before = filesIn(bbs_.root());
  for (const KeywordEntry* entry : commandsWithoutArguments())
    for (const char* text : {" /?", " -?", " /H?", " ??", " now?", "  /?  ", " ?x"}) {
      const std::string line = entry->keyword + std::string(text);
      EXPECT_EQ(shownByRunning(screen_, line), "Help on " + std::string(entry->helpTopic) + ".\r\n\r\n<status 0>")
          << line;
    }
  EXPECT_TRUE(filesIn(bbs_.root()) == before);
}

TEST_F(DispatcherTest, AnyOtherTextAfterAKeywordWithoutArgumentIsIgnored) {
  setHelp(helpFileOfEveryTopic());
  for (const KeywordEntry* entry : commandsWithoutArguments()) {
    // None of these texts holds a "?", so the commands do run, once alone and three times with
    // text on the same BBS. A command whose output depends on what its earlier run changed would
    // fail here.
    const std::string alone = shownByRunning(screen_, entry->keyword);
    for (const char* text : {" NOW", " /H", "  all users "})
      EXPECT_EQ(shownByRunning(screen_, entry->keyword + std::string(text)), alone) << entry->keyword << text;
  }
}

std::vector<std::string> namesIn(const std::string& hostDir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(hostDir)) names.push_back(entry.path());
  // Directory iteration has no fixed order, so the names are sorted to make two lists comparable.
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(DispatcherTest, RedirectTargetThatIsNoFileNameRunsNothing) {
  const std::vector<std::string> before = namesIn(bbs_.root());
  // The name is everything after the first mark, so "HELP > A.TXT > B.TXT" asks for a file called
  // "A.TXT > B.TXT" and must not write to either.
  const char* targets[] = {"A.TXT > B.TXT", "A<B.TXT", "A|B.TXT", "\"A.TXT\"", "A\x01.TXT", "A\tB.TXT",
                           "A B.TXT",       "A*.TXT",  "A?.TXT",  "AB:C.TXT", "OUT\x7F.TXT"};
  for (const char* target : targets) {
    screen_.clear();
    dispatchCommand(std::string("HELP > ") + target);
    EXPECT_EQ(screen_.text(), std::string("Can't create output file ") + target + ".  Command not run.\r\n\r\n")
        << target;
    dispatchCommand(std::string("HELP >> ") + target);
    // The screen still holds the message of the ">" line, so only its end is compared.
    EXPECT_TRUE(endsWith(screen_.text(), std::string("Can't create output file ") + target + ".  Command not run.\r\n\r\n"))
        << target;
  }
  // Neither mark may leave a file behind, not even an empty one.
  EXPECT_EQ(namesIn(bbs_.root()), before);
}

}  // namespace
}  // namespace kt

