#pragma once
// Runs a program as its own process, without a controlling terminal, with a
// chosen environment, and collects what it writes to standard output.
#include <map>
#include <string>
#include <vector>

namespace kt::fixture {

struct ProcessResult {
  int exitStatus = -1;
  std::string output;  // standard output
  std::string errors;  // standard error
};

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment,
                         const std::string& workingDirectory = {});

}  // namespace kt::fixture
