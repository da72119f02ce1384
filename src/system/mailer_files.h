#pragma once
// Where the FrontDoor mailer keeps its inbound history and last caller: the
// directory given as the argument text, else the FD environment variable; the
// task number from the TASK variable when a directory is given, else 0. Each
// task has files of its own (task 3: inb3.his and lastc3.fd).
#include <optional>
#include <string>

namespace kt {

struct MailerFiles {
  std::string directory;  // ends in a separator
  int task = 0;
  std::string historyName;
  std::string lastCallName;
  std::string historyPath() const { return directory + historyName; }
  std::string lastCallPath() const { return directory + lastCallName; }
};

// Nothing, having said which variable is missing, when FD or TASK is needed
// and not set (an empty FD names no directory either).
std::optional<MailerFiles> settleMailerFiles(const std::string& arguments);

}  // namespace kt
