// The exit status that cron and monitoring read: 0 when every command did its
// work, 1 when the error trap ended the program, 2 when a command was refused.
#include <gtest/gtest.h>

#include "common/text.h"
#include "process/ktool_process.h"
#include "support/host_files.h"

namespace kt::fixture {
namespace {

using ExitStatusProcess = KtoolProcessTest;

TEST_F(ExitStatusProcess, RefusedCommandsEndWithTwoAndHelpAskedForWithZero) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
  };
  const std::vector<Case> cases = {
      {{"HELP"}, 0},
      {{"?"}, 0},
      {{"help"}, 0},
      {{"KILL", "?"}, 0},      // help asked for, answered by the command
      {{"PACK", "/?"}, 0},     // help asked for, answered by the dispatcher
      {{"AUTO", "?"}, 0},
      {{";", "a", "comment"}, 0},
      {{"KILL"}, 2},           // help shown for missing arguments
      {{"AUTO"}, 2},
      {{"AUTO", "NOSUCH.KTS"}, 2},
      {{"AUTO", "Q:\\NIGHTLY.KTS"}, 2},  // a drive the map does not name
      {{"BOGUS", "x"}, 2},
      {{"HELP", ">", "A|B"}, 2},
      {{"HELP", ">", bbs_.root() + "/NO/SUCH/DIR/OUT.TXT"}, 2},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& word : c.arguments) line += word + " ";
    SCOPED_TRACE(line);
    ProcessResult result = run(c.arguments, bbs_.root());
    EXPECT_EQ(result.exitStatus, c.status) << result.output;
    // A run may cross a second's boundary, or wait a moment on a busy disk.
    EXPECT_TRUE(contains(result.output, "\nActive: 00:00:0")) << result.output;
  }
}

// A script goes on after a refused line and ends with the highest status of
// its lines; the error trap ends it (and the program) with 1.
TEST_F(ExitStatusProcess, AScriptEndsWithTheHighestStatusOfItsLines) {
  writeHostFile(bbs_.root() + "/GOOD.KTS", crlfLines({"HELP", "; a comment", "KILL ?"}));
  writeHostFile(bbs_.root() + "/REFUSED.KTS", crlfLines({"HELP", "BOGUS", "AUTO NOSUCH.KTS", "HELP > OUT.TXT"}));
  writeHostFile(bbs_.root() + "/NESTED.KTS", crlfLines({"AUTO GOOD.KTS", "AUTO REFUSED.KTS", "AUTO GOOD.KTS"}));
  writeHostFile(bbs_.root() + "/DORINFO1.DEF", "ONE LINE\r\n");
  writeHostFile(bbs_.root() + "/TRAPPED.KTS", crlfLines({"BOGUS", "DOORBAUD DORINFO1.DEF 9600", "HELP"}));

  EXPECT_EQ(run({"AUTO", "GOOD.KTS"}, bbs_.root()).exitStatus, 0);

  ProcessResult refused = run({"AUTO", "REFUSED.KTS"}, bbs_.root());
  EXPECT_EQ(refused.exitStatus, 2);
  EXPECT_TRUE(contains(readHostFile(bbs_.root() + "/OUT.TXT"), "Main help.")) << "the line after the refusals ran";

  ProcessResult nested = run({"AUTO", "NESTED.KTS"}, bbs_.root());
  EXPECT_EQ(nested.exitStatus, 2);
  const std::string good = "Executing Script File: GOOD.KTS\n";
  const std::size_t second = nested.output.rfind(good);
  EXPECT_TRUE(second != std::string::npos && nested.output.find(good) < second) << nested.output;

  ProcessResult trapped = run({"AUTO", "TRAPPED.KTS"}, bbs_.root());
  EXPECT_EQ(trapped.exitStatus, 1);
  EXPECT_TRUE(endsWith(trapped.output, "Error 62 occurred in module DOORS.  See manual for details.\n"))
      << trapped.output;
}

}  // namespace
}  // namespace kt::fixture
