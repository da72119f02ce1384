#pragma once
// Runs the built ktool on a test BBS and splits its screen output into the
// parts every run has: the banner, the date line, the command's output.
#include <map>
#include <string>
#include <vector>

#include "support/process_runner.h"
#include "support/temp_bbs.h"

namespace kt::fixture {

// The banner as it reaches standard output: two empty lines, the title, its rule.
std::string bannerText();

// An environment for ktool: KBBS on the test BBS, KTOOL_HOME on a directory
// holding the help file, the C locale (bytes reach standard output as they are).
std::map<std::string, std::string> ktoolEnvironment(const TempBbs& bbs, const std::string& helpDir);

ProcessResult runKtool(const std::vector<std::string>& arguments, const std::map<std::string, std::string>& environment,
                       const std::string& workingDirectory = {});

// The output after the banner and the date line (with its empty line); fails
// the test when these are not as they must be.
std::string afterDateLine(const std::string& output);

// True when `text` is a date line "Monday 21 Dec 1992 09:05 pm.  312480 bytes free.".
bool isDateLine(const std::string& text);

}  // namespace kt::fixture
