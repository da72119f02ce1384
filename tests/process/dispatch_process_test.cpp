// ktool as a process: redirection, HELP, AUTO, unknown commands.
#include <gtest/gtest.h>

#include <filesystem>

#include "process/ktool_process.h"
#include "support/host_files.h"

namespace kt::fixture {
namespace {

// Runs the real program in a fresh test BBS for each test. Relative file names in the arguments
// end up in the BBS root, where the tests look for them.
class DispatchProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    helpDir_ = bbs_.root() + "/HELP";
    makeHostDirs(helpDir_);
    // Only these two topics exist, so "Main help." in an output shows that HELP ran without a
    // topic.
    writeHostFile(helpDir_ + "/ktool.h01",
                  crlfLines({"*main*", "Main help.", "*end*", "*auto*", "Runs a script.", "*end*"}));
    environment_ = ktoolEnvironment(bbs_, helpDir_);
  }
  ProcessResult run(const std::vector<std::string>& arguments) {
    return runKtool(arguments, environment_, bbs_.root());
  }

  TempBbs bbs_;
  std::string helpDir_;
  std::map<std::string, std::string> environment_;
};

// The redirect file's header: title, 72-character rule, date line, empty line.
void expectRedirectHeader(const std::string& file, const std::string& body) {
  std::string title = "KBBS UTILITIES v0.44 \r\n" + std::string(72, '\xC4') + "\r\n";
  // Also fails if the file is shorter than the title. The search for the date line's end starts
  // behind the title, as the title holds line ends of its own.
  ASSERT_EQ(file.compare(0, title.size(), title), 0) << file;
  std::size_t dateEnd = file.find("\r\n", title.size());
  ASSERT_NE(dateEnd, std::string::npos);
  EXPECT_TRUE(isDateLine(file.substr(title.size(), dateEnd - title.size())));
  // Starts at the date line's own line end, so the first CRLF closes that line and the second is
  // the empty line. The body must reach to the end of the file.
  EXPECT_EQ(file.substr(dateEnd), "\r\n\r\n" + body);
}

TEST_F(DispatchProcess, RedirectionWritesHeaderThenReportAndShowsItOnScreen) {
  // No shell is involved: ">" and the name reach ktool as plain arguments. The screen text has LF,
  // the file CRLF, and the "Active" line goes to the screen only.
  ProcessResult result = run({"HELP", ">", "OUT.TXT"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(afterDateLine(result.output), "Main help.\n\nActive: 00:00:00\n");
  expectRedirectHeader(readHostFile(bbs_.root() + "/OUT.TXT"), "Main help.\r\n\r\n");
}

TEST_F(DispatchProcess, AppendingRedirectionAddsNoHeader) {
  writeHostFile(bbs_.root() + "/LOG.TXT", "old\r\n");
  // Here the operator sits inside a single argument without spaces, and the command is in lower
  // case.
  ProcessResult result = run({"help>>LOG.TXT"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(readHostFile(bbs_.root() + "/LOG.TXT"), "old\r\nMain help.\r\n\r\n");
}

TEST_F(DispatchProcess, CommentLineCreatesNoFile) {
  // The semicolon makes the whole line a comment, the redirection included, so the file must not
  // even be created.
  ProcessResult result = run({";HELP > X.TXT"});
  EXPECT_EQ(afterDateLine(result.output), "Active: 00:00:00\n");
  EXPECT_FALSE(hostFileExists(bbs_.root() + "/X.TXT"));
}

TEST_F(DispatchProcess, RedirectFileThatCannotBeCreatedStopsTheCommand) {
  ProcessResult result = run({"HELP", ">", bbs_.root() + "/NO/SUCH/DIR/OUT.TXT"});
  EXPECT_EQ(result.exitStatus, 2);
  // The text of HELP is absent: the output file is opened before the command runs, and a failure
  // there stops it.
  EXPECT_EQ(afterDateLine(result.output), "Can't create output file " + bbs_.root() +
                                              "/NO/SUCH/DIR/OUT.TXT.  Command not run.\n\nActive: 00:00:00\n");
}

TEST_F(DispatchProcess, ScriptRunsEachLineWithItsOwnRedirection) {
  // The empty line counts as an unknown command with an empty name. "bogus x" after it is still
  // reached, so an unknown command does not end the script, but the exit status stays 2.
  writeHostFile(bbs_.root() + "/NIGHTLY.TXT", crlfLines({"HELP", ";a comment", "HELP >> PART.TXT", "", "bogus x"}));
  ProcessResult result = run({"AUTO", "nightly.txt"});
  EXPECT_EQ(result.exitStatus, 2);  // the unknown commands
  std::string rule(std::string("Executing Script File: NIGHTLY.TXT").size(), '-');
  EXPECT_EQ(afterDateLine(result.output), "Executing Script File: NIGHTLY.TXT\n" + rule +
                                              "\nMain help.\n\nMain help.\n\nUnknown command:  \n\n"
                                              "Unknown command: bogus x\n\nActive: 00:00:00\n");
  // PART.TXT did not exist before, and ">>" still writes no header.
  EXPECT_EQ(readHostFile(bbs_.root() + "/PART.TXT"), "Main help.\r\n\r\n");
}

TEST_F(DispatchProcess, ScriptRunningItselfStops) {
  writeHostFile(bbs_.root() + "/LOOP.TXT", crlfLines({"AUTO LOOP.TXT"}));
  ProcessResult result = run({"AUTO", "LOOP.TXT"});
  EXPECT_EQ(result.exitStatus, 2);
  // Searched for, not compared whole, because each nested level may add its own output before the
  // limit stops it.
  EXPECT_NE(result.output.find("Scripts nested more than 16 deep: LOOP.TXT not run.\n\n"), std::string::npos);
  EXPECT_NE(result.output.find("Active: "), std::string::npos);
}

// Neither the program directory, nor beside the program, nor an installed
// share/ktool/ holds the help file.
TEST_F(DispatchProcess, HelpFileMissing) {
  // The BBS root has the help file only in its HELP subdirectory, so this setting leads nowhere.
  environment_["KTOOL_HOME"] = bbs_.root();
  makeHostDirs(bbs_.root() + "/bin");
  // A copy is started from an otherwise empty bin directory, so that no help file near the built
  // program can be found.
  std::filesystem::copy_file(KTOOL_BINARY, bbs_.root() + "/bin/ktool");
  ProcessResult result = runProcess(bbs_.root() + "/bin/ktool", {"?"}, environment_);
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(afterDateLine(result.output), "Can't Find Help File!\n\nActive: 00:00:00\n");
}

}  // namespace
}  // namespace kt::fixture
