#include "common/help_topic.h"

#include "common/text.h"

namespace kt {

// Reads the lines the way the program always has: up to the topic's marker;
// when the end of the file is reached first, from the start again up to the
// "*default*" marker (the last line read is tested first, so a topic whose
// marker is the very last line counts as not found); then every line up to
// "*end*".
std::vector<std::string> helpTopicLines(const std::vector<std::string>& fileLines, const std::string& topic) {
  const std::string marker = "*" + toLower(trimTrailingBlanks(topic)) + "*";
  const std::size_t count = fileLines.size();

  std::size_t next = 0;
  std::string line;
  do {
    if (next < count) line = fileLines[next++];
  } while (!contains(line, marker) && next < count);

  if (next >= count) {
    next = 0;
    while (!contains(line, "*default*") && next < count) line = fileLines[next++];
  }
  std::vector<std::string> topicLines;
  while (next < count) {
    line = fileLines[next++];
    if (contains(line, "*end*")) break;
    topicLines.push_back(line);
  }
  return topicLines;
}

}  // namespace kt
