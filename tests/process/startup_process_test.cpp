// ktool as a process: start-up messages, exit status, the "Active: " line.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <regex>

#include "common/text.h"
#include "process/ktool_process.h"
#include "support/host_files.h"

namespace kt::fixture {
namespace {

using StartupProcess = KtoolProcessTest;

// The exact time in the last line holds because HELP is done in less than a second.
TEST_F(StartupProcess, CommandModeEndsWithActiveLine) {
  ProcessResult result = run({"HELP"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(afterDateLine(result.output), "Main help.\n\nActive: 00:00:00\n");
}

// A refused command ends with status 2, unlike a failed start-up with status 1, and it still gets
// the closing line.
TEST_F(StartupProcess, ActiveLineFollowsACommandsOwnRefusal) {
  ProcessResult result = run({"FOO", "BAR"});
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(afterDateLine(result.output), "Unknown command: FOO BAR\n\nActive: 00:00:00\n");
}

// Each case spoils one thing in a sound BBS and expects the one message that belongs to it, with
// status 1.
TEST_F(StartupProcess, FatalConfigurationFailures) {
  struct Case {
    const char* what;
    // Gets the BBS and the environment by reference and runs before ktool starts, so it can change
    // files on disk as well as variables.
    std::function<void(TempBbs&, std::map<std::string, std::string>&)> breakIt;
    std::string message;
  };
  const std::string bbsDir = bbs_.bbsDir();
  std::vector<Case> cases = {
      {"no KBBS", [](TempBbs&, auto& e) { e.erase("KBBS"); }, "KBBS environment variable not found."},
      {"empty KBBS", [](TempBbs&, auto& e) { e["KBBS"] = ""; }, "KBBS environment variable not found."},
      {"KBBS no directory", [](TempBbs& b, auto& e) { e["KBBS"] = b.root() + "/NOWHERE"; },
       bbs_.root() + "/NOWHERE directory not found."},
      {"no CONFIG.BBS", [](TempBbs& b, auto&) { std::remove((b.bbsDir() + "CONFIG.BBS").c_str()); },
       bbsDir + "CONFIG.BBS not found."},
      {"bad text path",
       [](TempBbs& b, auto&) {
         // Setting the field changes only the builder; writeConfiguration puts it on disk, where
         // ktool reads it.
         b.configBbs.textPath = b.root() + "/BBS/NOTEXT";
         b.writeConfiguration();
       },
       toUpper(bbs_.root()) + "/BBS/NOTEXT/ invalid text path."},
      {"no KCONFIG.BBS", [](TempBbs& b, auto&) { std::remove((b.bbsDir() + "KCONFIG.BBS").c_str()); },
       bbsDir + "KCONFIG.BBS not found."},
      {"bad message base",
       [](TempBbs& b, auto&) {
         b.kconfig.msgBasePath = b.root() + "/BBS/NOMSG";
         b.writeConfiguration();
       },
       toUpper(bbs_.root()) + "/BBS/NOMSG/ invalid message base path."},
      {"bad common path",
       [](TempBbs& b, auto&) {
         // Mixed case on purpose: the message repeats this path as written, while the text and
         // message base paths come back in capitals.
         b.kconfig.commonPath = b.root() + "/BBS/NoCommon";
         b.writeConfiguration();
       },
       bbs_.root() + "/BBS/NoCommon/ invalid common path."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new BBS for each case, so that the damage of one does not reach the next.
    TempBbs bbs;
    auto environment = ktoolEnvironment(bbs, helpDir_);
    c.breakIt(bbs, environment);
    std::string expected = c.message;
    // Paths were made from the fixture's own root; rebase them on this BBS.
    expected = std::regex_replace(expected, std::regex(bbs_.root()), bbs.root());
    // Messages with an upper-cased path hold the root in capitals, which the first replacement
    // does not match: for a root /tmp/a1 the text has /TMP/A1, and that needs a replacement of its
    // own.
    expected = std::regex_replace(expected, std::regex(toUpper(bbs_.root())), toUpper(bbs.root()));
    ProcessResult result = runKtool({"HELP"}, environment);
    EXPECT_EQ(result.exitStatus, 1);
    // The whole output is compared, so a fatal start-up prints neither the date line nor the
    // "Active: " line.
    EXPECT_EQ(result.output, bannerText() + expected);
  }
}

TEST_F(StartupProcess, PathsFromFilesAreUpperCased) {
  // The text and message base paths are upper-cased; the common path keeps its case.
  makeHostDirs(bbs_.root() + "/BBS/MixedCase");
  // The directory exists under exactly this name, so status 0 shows that the configured path was
  // accepted.
  bbs_.kconfig.commonPath = bbs_.root() + "/BBS/MixedCase";
  bbs_.writeConfiguration();
  ProcessResult result = run({"HELP"});
  EXPECT_EQ(result.exitStatus, 0) << result.output;
}

TEST_F(StartupProcess, KBBSWithOrWithoutSeparatorGivesOneSeparator) {
  // The missing directory is there to bring out the warning, which prints the BBS directory as
  // ktool holds it and so shows how many separators it ends with.
  environment_["KTOOL"] = bbs_.root() + "/MISSING";
  for (std::string kbbs : {bbs_.root() + "/BBS", bbs_.root() + "/BBS/"}) {
    environment_["KBBS"] = kbbs;
    std::string warning = bbs_.root() + "/MISSING directory not found.  Using " + bbs_.root() + "/BBS/\n\n";
    // Only the stretch right after the banner is compared; what HELP prints after it does not
    // matter here.
    EXPECT_EQ(run({"HELP"}).output.compare(bannerText().size(), warning.size(), warning), 0) << kbbs;
  }
}

TEST_F(StartupProcess, MissingToolDirectoryWarnsAndUsesBbsDir) {
  environment_["KTOOL"] = bbs_.root() + "/NOTOOLS";
  ProcessResult result = run({"HELP"});
  EXPECT_EQ(result.exitStatus, 0);
  std::string warning = bbs_.root() + "/NOTOOLS directory not found.  Using " + bbs_.bbsDir() + "\n\n";
  // An assertion, because the next line cuts the output at a place that is right only when the
  // warning is there.
  ASSERT_EQ(result.output.compare(bannerText().size(), warning.size(), warning), 0) << result.output;
  std::string rest = result.output.substr(bannerText().size() + warning.size());
  // The warning stands between the banner and the date line, so it is cut out and the banner put
  // back before afterDateLine sees the text.
  EXPECT_EQ(afterDateLine(bannerText() + rest), "Main help.\n\nActive: 00:00:00\n");
}

TEST_F(StartupProcess, ConfigurationIsReadFromToolDir) {
  // CONFIG.BBS and KCONFIG.BBS are taken from KTOOL's directory, not from KBBS.
  std::string toolDir = bbs_.root() + "/TOOLS/";
  makeHostDirs(toolDir);
  environment_["KTOOL"] = toolDir;
  // The directory exists but is empty. That is an error even though the BBS directory holds both
  // files: the fall-back is for a KTOOL directory that does not exist.
  ProcessResult missing = run({"HELP"});
  EXPECT_EQ(missing.output, bannerText() + toolDir + "CONFIG.BBS not found.");
  EXPECT_EQ(missing.exitStatus, 1);

  // These two files are enough: no language file is put here, and the run below still succeeds.
  writeHostFile(toolDir + "CONFIG.BBS", bbs_.configBbs.bytes());
  writeHostFile(toolDir + "KCONFIG.BBS", bbs_.kconfig.bytes());
  ProcessResult found = run({"HELP"});
  EXPECT_EQ(found.exitStatus, 0);
  EXPECT_EQ(afterDateLine(found.output), "Main help.\n\nActive: 00:00:00\n");
}

TEST_F(StartupProcess, LanguageFileMessages) {
  // The name is given in small letters without an extension; the message shows it in capitals with
  // .LNG added.
  writeHostFile(bbs_.bbsDir() + "LANGUAGE.CTL", "french\r\n");
  ProcessResult named = run({"HELP"});
  EXPECT_EQ(named.exitStatus, 1);
  EXPECT_EQ(named.output, bannerText() + "Can't find FRENCH.LNG language file.\n\n");

  // An empty LANGUAGE.CTL names no language, so ktool looks for a language file by itself; with
  // ENGLISH.LNG removed it finds none.
  writeHostFile(bbs_.bbsDir() + "LANGUAGE.CTL", "");
  std::remove((bbs_.bbsDir() + "ENGLISH.LNG").c_str());
  ProcessResult none = run({"HELP"});
  EXPECT_EQ(none.exitStatus, 1);
  EXPECT_EQ(none.output, bannerText() + "Can't find any language file.\n\n");

  // A language file of another name will do, and its small letters do not hide it.
  writeHostFile(bbs_.bbsDir() + "zulu.lng", bbs_.language.bytes());
  EXPECT_EQ(run({"HELP"}).exitStatus, 0);
}

// An argument of blanks alone counts as no command line. The run ends with status 1 and no
// "Active: " line.
TEST_F(StartupProcess, EmptyCommandLineAsksForTheMenu) {
  for (std::vector<std::string> arguments : {std::vector<std::string>{}, std::vector<std::string>{"   "}}) {
    ProcessResult result = run(arguments);
    EXPECT_EQ(result.exitStatus, 1);
    EXPECT_EQ(afterDateLine(result.output),
              "The menu needs a terminal; without one give ktool a command line (ktool HELP lists them).\n");
  }
}

}  // namespace
}  // namespace kt::fixture

namespace kt::fixture {
namespace {

TEST(StartupOnDrives, DosPathsResolveThroughTheDriveMap) {
  TempBbs bbs;
  // Drive letter and directory names are in mixed case here and below, and still have to lead to
  // the BBS's own directories.
  bbs.configBbs.textPath = "C:\\bbs\\text";
  bbs.kconfig.msgBasePath = "c:\\BBS\\MsgBase";
  // The first two ".." leave COMMON and BBS, the third has nothing left to leave, and the rest
  // leads back to C:\BBS\COMMON.
  bbs.kconfig.commonPath = "C:\\BBS\\COMMON\\..\\..\\..\\BBS\\COMMON";  // ".." stops at the drive's root
  bbs.writeConfiguration();
  writeHostFile(bbs.root() + "/HELP/ktool.h01", crlfLines({"*main*", "Main help.", "*end*"}));
  auto environment = ktoolEnvironment(bbs, bbs.root() + "/HELP");
  environment["KBBS_DRIVES"] = "C=" + bbs.root();
  environment["KBBS"] = "C:\\BBS";
  environment["TMP"] = "C:\\TMP";
  ProcessResult result = runKtool({"HELP"}, environment);
  EXPECT_EQ(result.exitStatus, 0) << result.output;
  EXPECT_EQ(afterDateLine(result.output), "Main help.\n\nActive: 00:00:00\n");

  // KBBS_DRIVES still maps only C, so the same BBS cannot be reached under this letter.
  environment["KBBS"] = "D:\\BBS";  // not mapped: not ready
  result = runKtool({"HELP"}, environment);
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.output, bannerText() + "D:\\BBS directory not found.");
}

// A TempBbs on drive C, its configuration in DOS paths, for runs with the
// current directory inside and outside the drive map.
struct BbsOnDriveC {
  BbsOnDriveC() {
    bbs.configBbs.textPath = "C:\\BBS\\TEXT";
    bbs.kconfig.msgBasePath = "C:\\BBS\\MSGBASE";
    bbs.kconfig.commonPath = "C:\\BBS\\COMMON";
    // Has to follow the three paths, since it writes them into the files ktool reads.
    bbs.writeConfiguration();
    writeHostFile(bbs.root() + "/HELP/ktool.h01", crlfLines({"*main*", "Main help.", "*end*"}));
    environment = ktoolEnvironment(bbs, bbs.root() + "/HELP");
    environment["KBBS_DRIVES"] = "C=" + bbs.root();
    // Replaces the KBBS that ktoolEnvironment set; a test may change it again before it calls run.
    environment["KBBS"] = "C:\\BBS";
  }
  ProcessResult run(const std::string& workingDirectory) { return runKtool({"HELP"}, environment, workingDirectory); }
  TempBbs bbs;
  std::map<std::string, std::string> environment;
};

// An empty path is shown as a lone backslash and stops the run. If it were taken as the current
// directory, the result would depend on where ktool was started, so each case runs from several
// places.
TEST(StartupOnDrives, EmptyConfiguredDirectoriesStopStartUpWhereverTheCurrentDirectoryIs) {
  const struct {
    const char* what;
    std::function<void(TempBbs&)> blank;
    std::string message;
  } cases[] = {
      {"KCONFIG.BBS of 60 bytes",
       [](TempBbs& b) { writeHostFile(b.bbsDir() + "KCONFIG.BBS", b.kconfig.bytes().substr(0, 60)); },
       "\\ invalid message base path."},
      {"empty message base path",
       [](TempBbs& b) {
         b.kconfig.msgBasePath = "";
         b.writeConfiguration();
       },
       "\\ invalid message base path."},
      {"empty common path",
       [](TempBbs& b) {
         b.kconfig.commonPath = "";
         b.writeConfiguration();
       },
       "\\ invalid common path."},
      {"empty text path in both files",
       [](TempBbs& b) {
         b.configBbs.textPath = "";
         b.writeConfiguration();
       },
       "\\ invalid text path."},
  };
  for (const auto& c : cases) {
    BbsOnDriveC drive;
    // The blank path is written once and the three runs below share it; only KBBS and the current
    // directory change between them.
    c.blank(drive.bbs);
    // The current directory on drive C or outside the map; KBBS on C or a host path.
    const std::string root = drive.bbs.root();
    // The host's root directory "/" lies outside the map, since drive C begins at the BBS's own
    // root.
    const std::pair<std::string, std::string> runs[] = {
        {root + "/BBS", "C:\\BBS"}, {"/", "C:\\BBS"}, {"/", root + "/BBS"}};
    for (const auto& [cwd, kbbs] : runs) {
      SCOPED_TRACE(std::string(c.what) + ", in " + cwd + ", KBBS " + kbbs);
      drive.environment["KBBS"] = kbbs;
      ProcessResult result = drive.run(cwd);
      EXPECT_EQ(result.exitStatus, 1);
      EXPECT_EQ(result.output, bannerText() + c.message);
      EXPECT_EQ(result.errors, "");
    }
  }
}

// The same cut to 60 bytes without a drive map: the message base path is missing from what is left
// and is reported like an empty one.
TEST(StartupOnDrives, ShortKConfigStopsStartUpOnAHostPathBbs) {
  TempBbs bbs;
  writeHostFile(bbs.bbsDir() + "KCONFIG.BBS", bbs.kconfig.bytes().substr(0, 60));
  ProcessResult result = runKtool({"HELP"}, ktoolEnvironment(bbs, bbs.root()), "/");
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.output, bannerText() + "\\ invalid message base path.");
  // A start-up that fails over the short file leaves it in place.
  EXPECT_TRUE(hostFileExists(bbs.bbsDir() + "KCONFIG.BBS"));
}

// The screen keeps its usual message, and standard error adds which drive is at fault and why.
TEST(StartupOnDrives, DriveMapFaultsAreNamedOnStandardError) {
  const struct {
    const char* what;
    std::map<std::string, std::string> variables;
    std::string output;  // after the banner; "" for a run that goes on
    std::string errors;  // with ROOT for the BBS's root
  } cases[] = {
      {"KBBS on a drive not mapped", {{"KBBS", "D:\\BBS"}}, "D:\\BBS directory not found.",
       "D:\\BBS: drive D: is not in KBBS_DRIVES\n"},
      {"KBBS on a drive whose root is missing", {{"KBBS_DRIVES", "C=ROOT/GONE"}}, "C:\\BBS directory not found.",
       "C:\\BBS: drive C: is mapped to ROOT/GONE, which does not exist\n"},
      {"KTOOL on a drive not mapped", {{"KTOOL", "E:\\TOOLS"}}, "", "E:\\TOOLS: drive E: is not in KBBS_DRIVES\n"},
      {"TMP on a drive not mapped", {{"TMP", "T:\\"}}, "", "T:\\: drive T: is not in KBBS_DRIVES\n"},
      {"a sound map", {}, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    BbsOnDriveC drive;
    // The values are written with ROOT because the BBS, and so its path, is made only inside this
    // loop.
    for (auto [name, value] : c.variables) {
      drive.environment[name] = std::regex_replace(value, std::regex("ROOT"), drive.bbs.root());
    }
    ProcessResult result = drive.run("/");
    EXPECT_EQ(result.errors, std::regex_replace(c.errors, std::regex("ROOT"), drive.bbs.root()));
    // A fault in KTOOL or TMP is named but does not stop the run, so only the status is checked; a
    // fault in KBBS ends it with status 1.
    if (c.output.empty()) {
      EXPECT_EQ(result.exitStatus, 0) << result.output;
    } else {
      EXPECT_EQ(result.exitStatus, 1);
      EXPECT_EQ(result.output, bannerText() + c.output);
    }
  }
}

}  // namespace
}  // namespace kt::fixture
