#pragma once
// Runs the built ktool on a test BBS and splits its screen output into the
// parts every run has: the banner, the date line, the command's output.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/process_runner.h"
#include "support/temp_bbs.h"

namespace kt::fixture {

// The banner as it reaches standard output in the C locale: two empty lines,
// the title, its rule in ASCII stand-ins.
std::string bannerText();
// The banner in a UTF-8 locale: the rule is made of "\u2500".
std::string utf8BannerText();

// An environment for ktool: KBBS on the test BBS, KTOOL_HOME on a directory
// holding the help file, the C locale (standard output gets ASCII stand-ins for
// the line-drawing characters; redirect files get the bytes as they are).
std::map<std::string, std::string> ktoolEnvironment(const TempBbs& bbs, const std::string& helpDir);

ProcessResult runKtool(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment,
                       const std::string& workingDirectory = {});

// The output after the banner and the date line (with its empty line); fails
// the test when these are not as they must be.
std::string afterDateLine(const std::string& output, const std::string& banner = bannerText());

// A redirect file's text after its header (title, 72-character rule, date
// line, empty line); fails the test when the header is not as it must be.
std::string afterRedirectHeader(const std::string& file);

// A test BBS whose help file holds the topic "main" ("Main help."), and
// ktool's environment on it.
class KtoolProcessTest : public ::testing::Test {
 protected:
  void SetUp() override;
  ProcessResult run(const std::vector<std::string>& arguments, const std::string& workingDirectory = {}) {
    return runKtool(arguments, environment_, workingDirectory);
  }

  TempBbs bbs_;
  std::string helpDir_;
  std::map<std::string, std::string> environment_;
};

// True when `text` is a date line "Monday 21 Dec 1992 09:05 pm.  312480 bytes free.".
bool isDateLine(const std::string& text);

}  // namespace kt::fixture
