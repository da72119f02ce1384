/*
 * Picks the caller's message in one pass over the configuration lines, and wraps a message in the
 * block written to a node's file.
 */
#include "nodmsg/node_message.h"

#include "common/text.h"

namespace kt {

std::string chooseNodeMessage(const std::vector<std::string>& configLines, const std::string& callerName) {
  std::string defaultMessage;
  // A flag, not an empty defaultMessage, marks the default as taken, so a first line "DEFAULT,"
  // without text still keeps a later DEFAULT from replacing it.
  bool defaultTaken = false;
  for (const std::string& line : configLines) {
    const std::size_t comma = line.find(',');
    if (comma == std::string::npos) continue;
    const std::string key = toUpper(line.substr(0, comma));
    const std::string message = line.substr(comma + 1);
    if (key == "DEFAULT" && !defaultTaken) {
      defaultMessage = message;
      defaultTaken = true;
    } else if (key == callerName) {
      return message;
    }
  }
  return defaultMessage;
}

std::string nodeMessageBlock(const std::string& senderName, const std::string& nodeText, const std::string& message) {
  return "/MESSAGE," + senderName + "," + nodeText + "/\r\n" + message + "\r\n/END/\r\n";
}

}  // namespace kt
