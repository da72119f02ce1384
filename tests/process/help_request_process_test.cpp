// ktool as a process: "KEYWORD ?" shows help and changes nothing, the demo
// BBS's nightly script runs, the Linux options need no BBS, and an installed
// program finds its help file.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "app/keyword_table.h"
#include "common/text.h"
#include "process/ktool_process.h"
#include "support/host_files.h"

namespace kt::fixture {
namespace {

namespace fs = std::filesystem;

// Every file under a directory with its bytes.
std::map<std::string, std::string> allFiles(const std::string& root) {
  // Directories get an entry too, so one that was created or removed shows up even when empty.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(root))
    files[entry.path().string()] = entry.is_regular_file() ? readHostFile(entry.path().string()) : "<directory>";
  return files;
}

// A topic of the help file as the screen shows it: the lines after its
// marker line up to the "*end*" line.
std::string topicText(const std::string& helpFile, const std::string& topic) {
  std::size_t marker = helpFile.find("*" + topic + "*\r\n");
  // The returned text names the missing topic and should not occur in the program's output, so the
  // caller's search fails with a readable reason.
  if (marker == std::string::npos) return "<no topic " + topic + ">";
  // Skips the marker line with its two line-end bytes.
  std::size_t start = helpFile.find("\r\n", marker) + 2;
  std::size_t end = helpFile.find("*end*", start);
  std::string text = helpFile.substr(start, end - start);
  std::string shown;
  // Each CR LF becomes one newline, as the process output has it: "Main help.\r\n" turns into
  // "Main help.\n". The extra step of i passes over the LF.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text.compare(i, 2, "\r\n") == 0) {
      shown += '\n';
      ++i;
    } else {
      shown += text[i];
    }
  return shown;
}

// Gives each test a freshly built demo BBS in a temporary directory, with the project's real help
// file and an environment that maps the demo onto DOS drives.
class DemoBbsProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = makeTempDir("ktool-demo-");
    ProcessResult made = runProcess(MAKE_DEMO_BBS_BINARY, {root_ + "/demo"}, {{"PATH", "/usr/bin:/bin"}});
    // A fatal failure in SetUp keeps the test body from running on a half-built demo.
    ASSERT_EQ(made.exitStatus, 0) << made.errors;
    helpFile_ = readHostFile(std::string(KTOOL_SOURCE_DIR) + "/help/ktool.h01");
    writeHostFile(root_ + "/demo/KTOOL/ktool.h01", helpFile_);
    // Drive D: is a directory inside drive C:, so one snapshot of the demo tree covers both.
    environment_ = {{"KBBS_DRIVES", "C=" + root_ + "/demo;D=" + root_ + "/demo/CDROM"},
                    {"KBBS", "C:\\BBS"},
                    {"TMP", "C:\\BBS\\TEMP"},
                    {"KTOOL_HOME", "C:\\KTOOL\\"},
                    {"FD", "C:\\FD"},
                    {"LC_ALL", "C"},
                    {"PATH", "/usr/bin:/bin"},
                    // SETYELL never reaches the Scroll Lock of a console the tests run on.
                    {"KTOOL_CONSOLE", "/dev/null"}};
  }
  void TearDown() override { removeHostTree(root_); }

  std::string root_;
  std::string helpFile_;
  std::map<std::string, std::string> environment_;
};

TEST_F(DemoBbsProcess, QuestionMarkAfterEveryKeywordShowsItsHelpAndChangesNoFile) {
  // Taken once and compared after the last keyword, so a change by one of the commands fails the
  // test without naming the keyword.
  const auto before = allFiles(root_ + "/demo");
  // The loop follows the program's own table, so a new keyword is tested here as soon as it is
  // entered and needs a topic in the help file.
  for (const KeywordEntry& entry : keywordTable()) {
    ProcessResult result = runKtool({entry.keyword, "?"}, environment_, root_ + "/demo/BBS");
    EXPECT_EQ(result.exitStatus, 0) << entry.keyword;
    std::string shown = afterDateLine(result.output);
    EXPECT_TRUE(contains(shown, topicText(helpFile_, entry.helpTopic) + "\n")) << entry.keyword << ":\n" << shown;
    EXPECT_FALSE(contains(shown, "Unknown command")) << entry.keyword;
    EXPECT_FALSE(contains(shown, "no help is available")) << entry.keyword;
    // Two times are accepted, since a run may pass into the next second.
    EXPECT_TRUE(endsWith(shown, "\nActive: 00:00:00\n") || endsWith(shown, "\nActive: 00:00:01\n")) << shown;
  }
  EXPECT_TRUE(allFiles(root_ + "/demo") == before);
}

// "/?", as DOS asks for help, after a keyword that takes no argument: its
// topic alone, and the BBS's files stay as they are ("PACK /?" packs nothing).
TEST_F(DemoBbsProcess, SlashQuestionMarkAfterEveryKeywordWithoutArgumentShowsItsHelpAndChangesNoFile) {
  const auto before = allFiles(root_ + "/demo");
  for (const KeywordEntry& entry : keywordTable()) {
    if (entry.form != ArgumentForm::kNone) continue;
    ProcessResult result = runKtool({entry.keyword, "/?"}, environment_, root_ + "/demo/BBS");
    EXPECT_EQ(result.exitStatus, 0) << entry.keyword;
    std::string shown = afterDateLine(result.output);
    const std::string topic = topicText(helpFile_, entry.helpTopic) + "\n";
    EXPECT_TRUE(shown == topic + "Active: 00:00:00\n" || shown == topic + "Active: 00:00:01\n")
        << entry.keyword << ":\n" << shown;
  }
  EXPECT_TRUE(allFiles(root_ + "/demo") == before);
}

// The demo's nightly script runs every command on real work: no command
// misses a file it needs, none ends in the error trap.
TEST_F(DemoBbsProcess, NightlyScriptDoesEveryCommandsWork) {
  ProcessResult result = runKtool({"AUTO", "C:\\BBS\\NIGHTLY.KTS"}, environment_, root_ + "/demo/BBS");
  EXPECT_EQ(result.exitStatus, 0) << result.errors;
  // A script goes on after a line that fails and can still end with status 0, so the output itself
  // is searched for messages of failure.
  for (const char* failure : {"Can't find", "not found", "Unknown command", "occurred in module", "Disk not",
                              "No new files.", "nothing to do"})
    EXPECT_FALSE(contains(result.output, failure)) << failure << ":\n" << result.output;
  // The absence of errors does not prove work, so these lines, taken from many different commands,
  // must be present as well.
  for (const char* done :
       {" 4 files sent, 1 files received\n", "Total Files Removed: 2\n", "New Uploads: NEWTOOL.ZIP\n",
        "Programming: ASMTUT.ZIP\n", "Total Files Added: 2\n", "Sorting D:\\SHARE\\FILES.BBS\n",
        "Posting C:\\BBS\\TEMP\\announce.txt to board 6\n", "Writing C:\\BBS\\TEXT\\DOORGR1.ANS/ASC\n",
        "Last Caller:        John Reese\n", "  6 New Files ", "   100 Sysop\n", "BBS Name : The Machine\n",
        "Posting C:\\BBS\\TEMP\\ktool.tmp to board 1\n", "Converting local calls to 2400 baud.\n", "Adding John Reese\n",
        "Trimming C:\\LOGS\\SYSTEM.LOG after 30 days.\n", "Set Yell Control\n"})
    EXPECT_TRUE(contains(result.output, done)) << done << ":\n" << result.output;
  // Compared whole: ten directories of drive C: and then one of D:, in this order.
  EXPECT_EQ(readHostFile(root_ + "/demo/BBS/FREQDIRS.TXT"),
            crlfLines({"C:\\FILES\\UPLOADS", "C:\\FILES\\DOSUTIL", "C:\\FILES\\GAMES", "C:\\FILES\\COMM",
                       "C:\\FILES\\PROG", "C:\\FILES\\GIF", "C:\\FILES\\WINDOWS", "C:\\FILES\\TEXTS",
                       "C:\\FILES\\NODELIST", "C:\\FILES\\BBSSOFT", "D:\\SHARE"}));
  EXPECT_TRUE(contains(readHostFile(root_ + "/demo/BBS/TEMP/INFO.TXT"), "Last Caller:        John Reese\r\n"));
  // The screen names both files in one line, DOORGR1.ANS/ASC; on the disk the name is in lower
  // case.
  EXPECT_TRUE(hostFileExists(root_ + "/demo/BBS/TEXT/doorgr1.asc"));
  EXPECT_TRUE(hostFileExists(root_ + "/demo/BBS/TEXT/alias.asc"));
  for (const char* list : {"/demo/FILES/TEXTS/ALLFILES.TXT", "/demo/FILES/TEXTS/NEWFILES.TXT"}) {
    const std::string text = readHostFile(root_ + list);
    EXPECT_TRUE(contains(text, "The Kestrel's Nest, 24 hours a day")) << list;  // the banner
    // Both lists must close with the same two lines, the last of them 1 + 77 + 1 = 79 characters
    // wide. A list cut short fails here even if its banner is right.
    EXPECT_TRUE(endsWith(text, "Created by KBBS UTILITIES  v0.44                      \xB3\r\n" + std::string("\xD4") +
                                   std::string(77, '\xCD') + "\xBE\r\n"))
        << list;
  }
}

// The demo's yell tune plays whole: every line is music the speaker plays.
TEST_F(DemoBbsProcess, TheYellTuneIsWrittenIntoTheWavFile) {
  // With this variable set, the tune goes to a file that the test can examine.
  environment_["KTOOL_WAV"] = root_ + "/yell.wav";
  ProcessResult result = runKtool({"PLAY", "C:\\BBS\\KBBSYELL.CTL"}, environment_, root_ + "/demo/BBS");
  EXPECT_EQ(result.exitStatus, 0) << result.errors;
  EXPECT_EQ(afterDateLine(result.output),
            "Playing Yell File\n-----------------\nPress any key to stop.\nActive: 00:00:00\n");
  // Far more than a WAV header takes, so the file must hold sound data as well.
  EXPECT_GT(readHostFile(root_ + "/yell.wav").size(), 44100u);
}

// The nightly script posts the nodelist's news and rebuilds the BBS list of the
// demo's zone in the BBS directory, which the BBS-list report then shows.
TEST_F(DemoBbsProcess, NightlyScriptPostsTheNodelistNewsAndListsTheZone) {
  ProcessResult result = runKtool({"AUTO", "C:\\BBS\\NIGHTLY.KTS"}, environment_, root_ + "/demo/BBS");
  EXPECT_EQ(result.exitStatus, 0) << result.errors;
  // The zone list is matched as one block, so the order of the five names and the total must both
  // be right. The last two texts come from the report that reads the list.
  for (const char* done : {"Posting C:\\BBS\\TEMP\\nodenews.txt to board 10\n",
                           "Including Zone 2, All nets.\n\nPolder Point\nThe Kestrel's Nest\nThe Machine\n"
                           "Night Shift\nSpaarne BBS\n\nTotal systems included: 5\n",
                           "BBS Name : Spaarne BBS\n", "Baud     : 33600\n"})
    EXPECT_TRUE(contains(result.output, done)) << done << ":\n" << result.output;
  // The text of the message is temporary and must be gone once it has been posted.
  EXPECT_FALSE(hostFileExists(root_ + "/demo/BBS/TEMP/nodenews.txt"));
}

TEST(ProgramOptions, HelpAndVersionNeedNoBbs) {
  const std::map<std::string, std::string> bare = {{"PATH", "/usr/bin:/bin"}, {"LC_ALL", "C"}};
  ProcessResult help = runKtool({"--help"}, bare);
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_TRUE(startsWith(help.output, "KBBS UTILITIES v0.44\nMaintenance utility for Kestrel BBS.\n\n"
                                      "Usage: ktool KEYWORD [argument text] [> FILE | >> FILE]\n"))
      << help.output;
  for (const KeywordEntry& entry : keywordTable())
    EXPECT_TRUE(contains(help.output, "\n" + std::string(entry.handler ? "  " : "* ") + padRight(entry.keyword, 14) +
                                          entry.description + "\n"))
        << entry.keyword;
  EXPECT_TRUE(contains(help.output, "\nExit status: 0 when every command did its work")) << help.output;
  EXPECT_EQ(help.errors, "");

  ProcessResult shortHelp = runKtool({"-h"}, bare);
  EXPECT_EQ(shortHelp.exitStatus, 0);
  EXPECT_EQ(shortHelp.output, help.output);

  ProcessResult version = runKtool({"--version"}, bare);
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.output, "ktool (KBBS UTILITIES) 0.44\n");
  EXPECT_EQ(version.errors, "");
}

// A word starting with "-" where the keyword belongs is an option: one that is
// not known (or a known one with more words) runs nothing, even on a working
// BBS, and gives the usage on standard error with status 2.
TEST_F(KtoolProcessTest, UnknownOptionsRunNothing) {
  const std::string usage = "Usage: ktool KEYWORD [argument text] [> FILE | >> FILE]\n"
                            "       ktool --help | -h | --version\n"
                            "Try \"ktool --help\" for the keywords and exit statuses.\n";
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"-x"}, {"--bogus"}, {"--help", "HELP"}, {"-", "HELP"}, {"--VERSION"}}) {
    std::string line;
    for (const std::string& word : arguments) line += (line.empty() ? "" : " ") + word;
    SCOPED_TRACE(line);
    ProcessResult result = run(arguments);
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.errors, "ktool: unknown option " + line + "\n" + usage);
  }
}

// PREFIX/bin/ktool finds its help file in PREFIX/share/ktool/ unless one lies
// beside it.
TEST(InstalledProgram, FindsItsHelpFileUnderShare) {
  TempBbs bbs;
  const std::string prefix = bbs.root() + "/prefix";
  makeHostDirs(prefix + "/bin");
  makeHostDirs(prefix + "/share/ktool");
  fs::copy_file(KTOOL_BINARY, prefix + "/bin/ktool");
  writeHostFile(prefix + "/share/ktool/ktool.h01", crlfLines({"*main*", "Shared help.", "*end*"}));
  auto environment = ktoolEnvironment(bbs, "");
  environment.erase("KTOOL_HOME");

  ProcessResult shared = runProcess(prefix + "/bin/ktool", {"HELP"}, environment);
  EXPECT_EQ(afterDateLine(shared.output), "Shared help.\n\nActive: 00:00:00\n");

  writeHostFile(prefix + "/bin/ktool.h01", crlfLines({"*main*", "Help beside the program.", "*end*"}));
  ProcessResult beside = runProcess(prefix + "/bin/ktool", {"HELP"}, environment);
  EXPECT_EQ(afterDateLine(beside.output), "Help beside the program.\n\nActive: 00:00:00\n");

  // A sysop's KTOOL_HOME holds the BBS's own files; without help files there,
  // the installed ones are used.
  std::filesystem::remove(prefix + "/bin/ktool.h01");
  makeHostDirs(bbs.root() + "/HOME");
  environment["KTOOL_HOME"] = bbs.root() + "/HOME";
  ProcessResult home = runProcess(prefix + "/bin/ktool", {"HELP"}, environment);
  EXPECT_EQ(home.exitStatus, 0);
  EXPECT_EQ(afterDateLine(home.output), "Shared help.\n\nActive: 00:00:00\n");
  writeHostFile(bbs.root() + "/HOME/ktool.h01", crlfLines({"*main*", "The sysop's own help.", "*end*"}));
  EXPECT_EQ(afterDateLine(runProcess(prefix + "/bin/ktool", {"HELP"}, environment).output),
            "The sysop's own help.\n\nActive: 00:00:00\n");
}

}  // namespace
}  // namespace kt::fixture
