#pragma once
// The BBS directory and the tool directory, from the environment variables
// KBBS and KTOOL, as every program of the system finds them.
#include <functional>
#include <string>

namespace kt {

struct BbsDirectories {
  std::string bbsDir;   // KBBS with a separator appended when missing
  std::string toolDir;  // KTOOL when it names an existing directory, else bbsDir
};

// `fail` gets the message (no line end) and the path that was checked, and
// must not return. A KTOOL that names no directory is not fatal: its message
// is written with two line ends and `noteMissing` gets the variable's value.
BbsDirectories findBbsDirectories(const std::function<void(const std::string& message, const std::string& path)>& fail,
                                  const std::function<void(const std::string& path)>& noteMissing);

}  // namespace kt
