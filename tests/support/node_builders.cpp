/*
 * Turns node records and door information fields into the bytes of the files that hold them, with
 * no padding or separators added between records.
 */
#include "support/node_builders.h"

namespace kt::fixture {

NodeRecord nodeRecord(std::string_view userName, std::uint8_t status) {
  NodeRecord record;
  record.setUserName(userName);
  record.setStatus(status);
  return record;
}

std::string nodesOnlineBytes(const std::vector<NodeRecord>& nodes) {
  std::string bytes;
  for (const NodeRecord& node : nodes) bytes.append(node.bytes());
  return bytes;
}

std::string DoorInfoBuilder::text(std::string_view lineEnd) const {
  std::string text;
  // The order of this list is the line order of the file, and the last line gets its line end too.
  for (const std::string* line : {&systemName, &sysopFirstName, &sysopLastName, &port, &baudLine, &node, &firstName,
                                  &lastName, &city, &graphics, &security, &minutesLeft})
    text += *line + std::string(lineEnd);
  return text;
}

}  // namespace kt::fixture
