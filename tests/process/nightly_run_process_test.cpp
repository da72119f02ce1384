// The nightly run as shipped in dist/: the crontab line under cron's own PATH
// and shell, with the environment file, and the systemd units.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "common/text.h"
#include "process/ktool_process.h"
#include "support/host_files.h"

namespace kt::fixture {
namespace {

// Reads from the source tree whose path is compiled in, so the tests run the very text that is
// shipped and not a copy of it.
std::string distFile(const std::string& name) { return readHostFile(std::string(KTOOL_SOURCE_DIR) + "/dist/" + name); }

// The shipped text with the example BBS (/srv/bbs/c) moved onto the test's.
std::string onTestBbs(std::string text, const std::string& root) {
  // The patterns are not anchored at their end, so a longer path keeps its tail: /srv/bbs/c/BBS
  // becomes root + "/BBS".
  text = std::regex_replace(text, std::regex("/etc/ktool/ktool\\.env"), root + "/ktool.env");
  text = std::regex_replace(text, std::regex("/srv/bbs/c"), root);
  text = std::regex_replace(text, std::regex("/mnt/cdrom"), root + "/CDROM");
  text = std::regex_replace(text, std::regex("/usr/local/bin/ktool"), KTOOL_BINARY);
  text = std::regex_replace(text, std::regex("/var/log/ktool"), root + "/log");
  return text;
}

class NightlyRun : public KtoolProcessTest {
 protected:
  void SetUp() override {
    KtoolProcessTest::SetUp();
    // /CDROM and /log are where onTestBbs moves /mnt/cdrom and /var/log/ktool.
    for (const char* dir : {"/CDROM", "/log", "/KTOOL", "/FD", "/BBS/TEMP"}) makeHostDirs(bbs_.root() + dir);
    writeHostFile(bbs_.root() + "/KTOOL/ktool.h01", readHostFile(helpDir_ + "/ktool.h01"));
    // The environment file is moved by the same function as the crontab line, so the line finds it
    // here and both name the same BBS.
    writeHostFile(bbs_.root() + "/ktool.env", onTestBbs(distFile("ktool.env"), bbs_.root()));
    writeHostFile(bbs_.bbsDir() + "NIGHTLY.KTS", crlfLines({"; the night's work", "HELP", "BOGUS"}));
  }
};

TEST_F(NightlyRun, TheCrontabLineRunsUnderCronsPathAndAppendsTheLog) {
  std::string line;
  const std::string crontab = distFile("ktool.crontab");
  // Keeps the last line that is neither empty nor a comment. A last line without a line feed ends
  // at the end of the text.
  for (std::size_t start = 0, end; start < crontab.size(); start = end + 1) {
    end = crontab.find('\n', start);
    if (end == std::string::npos) end = crontab.size();
    if (crontab[start] != '#' && end > start) line = crontab.substr(start, end - start);
  }
  // The schedule and its two spaces are the 12 characters cut off below; the assertion stops the
  // test before substr could meet a shorter line.
  ASSERT_TRUE(startsWith(line, "30 3 * * *  ")) << line;
  const std::string command = onTestBbs(line.substr(12), bbs_.root());
  // KBBS is not set here, so the line has to bring it in itself.
  const std::map<std::string, std::string> cron = {{"PATH", "/usr/bin:/bin"}, {"SHELL", "/bin/sh"},
                                                   {"HOME", bbs_.root()}};
  for (int night = 1; night <= 2; ++night) {
    ProcessResult result = runProcess("/bin/sh", {"-c", command}, cron);
    EXPECT_EQ(result.exitStatus, 2) << result.output << result.errors;  // BOGUS is refused
    // Cron mails whatever a job prints, so a quiet night has to leave both streams empty.
    EXPECT_EQ(result.output + result.errors, "");
  }
  const std::string log = readHostFile(bbs_.root() + "/log/nightly.log");
  // Dates, times and free bytes are patterns, the rest is literal. The 41 dashes are as wide as
  // the script heading above them.
  const std::string run =
      "\n\nKBBS UTILITIES v0\\.44 \n-{21}\n[A-Za-z]+ [0-9]{2} [A-Za-z]{3} [0-9]{4} [0-9]{2}:[0-9]{2} [ap]m\\.  [0-9]+ bytes free\\.\n\n"
      "Executing Script File: C:\\\\BBS\\\\NIGHTLY\\.KTS\n-{41}\n"
      "ktool: [0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2} AUTO C:\\\\BBS\\\\NIGHTLY\\.KTS\n"
      "ktool: [0-9:]{8} C:\\\\BBS\\\\NIGHTLY\\.KTS line 2: HELP\nMain help\\.\n\n"
      "ktool: [0-9:]{8} C:\\\\BBS\\\\NIGHTLY\\.KTS line 3: BOGUS\nUnknown command: BOGUS \n\n"
      "ktool: [0-9:]{8} C:\\\\BBS\\\\NIGHTLY\\.KTS ended\nActive: 00:00:0[0-9]\n";
  // regex_match has to cover the whole log, so a second night that overwrote the first would fail.
  EXPECT_TRUE(std::regex_match(log, std::regex("(?:" + run + "){2}"))) << log;  // one whole run a night
}

// Where systemd's tools are installed, the units pass its own check.
TEST_F(NightlyRun, TheSystemdUnitsPassSystemdsCheck) {
  if (std::system("command -v systemd-analyze >/dev/null 2>&1") != 0) GTEST_SKIP() << "no systemd-analyze";
  for (const char* unit : {"ktool-nightly.service", "ktool-nightly.timer"}) {
    std::string text = onTestBbs(distFile(unit), bbs_.root());
    // The account need not exist on the test machine. The match takes both line ends and puts one
    // back, so the neighbouring lines stay apart.
    text = std::regex_replace(text, std::regex("\nUser=bbs\n"), "\n");
    writeHostFile(bbs_.root() + "/" + unit, text);
  }
  ProcessResult verify = runProcess("/bin/sh", {"-c", "systemd-analyze verify --man=no ktool-nightly.service ktool-nightly.timer"},
                                    {{"PATH", "/usr/bin:/bin"}}, bbs_.root());
  EXPECT_EQ(verify.exitStatus, 0) << verify.output << verify.errors;
  // A warning can leave the status at 0, so standard error is checked too.
  EXPECT_EQ(verify.errors, "");
}

}  // namespace
}  // namespace kt::fixture
