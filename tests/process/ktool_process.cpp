/*
 * Starts ktool in a known environment and strips the parts of its output that change from run to
 * run, so that tests can compare the rest exactly. The text of a run goes through afterDateLine,
 * that of a redirect file through afterRedirectHeader. Both check the date line by its form alone,
 * and a mismatch fails the test without ending it.
 */
#include "process/ktool_process.h"

#include <gtest/gtest.h>

#include <regex>

#include "support/host_files.h"

namespace kt::fixture {

std::string bannerText() { return "\n\nKBBS UTILITIES v0.44 \n" + std::string(21, '-') + "\n"; }

std::string utf8BannerText() {
  std::string rule;
  // Appended in a loop because std::string(21, c) repeats a single byte and this character takes
  // three in UTF-8.
  for (int i = 0; i < 21; ++i) rule += "\u2500";
  return "\n\nKBBS UTILITIES v0.44 \n" + rule + "\n";
}

std::map<std::string, std::string> ktoolEnvironment(const TempBbs& bbs, const std::string& helpDir) {
  return {{"KBBS", bbs.root() + "/BBS"}, {"KTOOL_HOME", helpDir}, {"LC_ALL", "C"}, {"PATH", "/usr/bin:/bin"}};
}

ProcessResult runKtool(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment,
                       const std::string& workingDirectory) {
  return runProcess(KTOOL_BINARY, arguments, environment, workingDirectory);
}

bool isDateLine(const std::string& text) {
  static const std::regex kDateLine(
      "(Sunday|Monday|Tuesday|Wednesday|Thursday|Friday|Saturday) [0-3][0-9] "
      "(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [0-9]{4} (0[1-9]|1[0-2]):[0-5][0-9] (am|pm)\\.  "
      "[0-9]+ bytes free\\.");
  // The whole text must match, so a stray character before or after the date line fails too.
  return std::regex_match(text, kDateLine);
}

std::string afterDateLine(const std::string& output, const std::string& banner) {
  if (output.compare(0, banner.size(), banner) != 0) {
    ADD_FAILURE() << "no banner in: " << output;
    return output;
  }
  std::size_t lineEnd = output.find('\n', banner.size());
  std::string dateLine = output.substr(banner.size(), lineEnd - banner.size());
  EXPECT_TRUE(isDateLine(dateLine)) << dateLine;
  EXPECT_EQ(output.substr(lineEnd, 2), "\n\n");
  std::string rest = output.substr(lineEnd + 2);
  // The elapsed time counts whole clock seconds: a run of a few milliseconds
  // that crosses a second's boundary shows 00:00:01, and the flushes of a
  // command that changes files may take seconds on a busy disk (the tests run
  // side by side). Tests expect 00:00:00.
  const std::string someSeconds = "Active: 00:00:0";
  // The last digit and the newline: "Active: 00:00:07\n" becomes "Active: 00:00:00\n", while
  // "Active: 00:00:12\n" does not match and stays as it is.
  const std::size_t tail = someSeconds.size() + 2;
  if (rest.size() >= tail && rest.compare(rest.size() - tail, someSeconds.size(), someSeconds) == 0 &&
      rest.back() == '\n')
    rest.replace(rest.size() - tail, tail, "Active: 00:00:00\n");
  return rest;
}

std::string afterRedirectHeader(const std::string& file) {
  const std::string title = "KBBS UTILITIES v0.44 \r\n" + std::string(72, '\xC4') + "\r\n";
  if (file.compare(0, title.size(), title) != 0) {
    ADD_FAILURE() << "no header in: " << file;
    return file;
  }
  const std::size_t dateEnd = file.find("\r\n", title.size());
  // Without a line end there is no date to cut out, so the text goes back whole.
  if (dateEnd == std::string::npos) {
    ADD_FAILURE() << "no date line in: " << file;
    return file;
  }
  EXPECT_TRUE(isDateLine(file.substr(title.size(), dateEnd - title.size())));
  EXPECT_EQ(file.substr(dateEnd, 4), "\r\n\r\n");
  return file.substr(dateEnd + 4);
}

void KtoolProcessTest::SetUp() {
  helpDir_ = bbs_.root() + "/HELP";
  makeHostDirs(helpDir_);
  writeHostFile(helpDir_ + "/ktool.h01", crlfLines({"*main*", "Main help.", "*end*"}));
  // run() passes this map on, so a test changes it only after SetUp.
  environment_ = ktoolEnvironment(bbs_, helpDir_);
}

}  // namespace kt::fixture
