#include "common/help.h"

#include <vector>

#include "common/error_trap.h"
#include "common/output_channel.h"
#include "common/text.h"
#include "common/text_file.h"
#include "platform/env.h"

namespace kt {

// Reads the help file the way the program always has: line by line up to the
// topic's marker; when the end of the file is reached first, from the start
// again up to the "*default*" marker (the last line read is tested first);
// then every line up to "*end*".
void showHelp(const std::string& topic) {
  std::string helpFile = env().programDir() + "ktool.h01";
  if (!fileExists(helpFile)) {
    writeLine("Can't Find Help File!" + crlf(2));
    return;
  }
  const std::string marker = "*" + toLower(trimTrailingBlanks(topic)) + "*";
  const std::vector<std::string> lines = readTextLines(helpFile);
  const std::size_t count = lines.size();

  std::size_t next = 0;
  std::string line;
  do {
    if (next < count) line = lines[next++];
  } while (!contains(line, marker) && next < count);

  if (next >= count) {
    next = 0;
    while (!contains(line, "*default*") && next < count) line = lines[next++];
  }
  while (next < count) {
    line = lines[next++];
    if (contains(line, "*end*")) break;
    writeLine(line + crlf(1));
  }
  writeLine(crlf(1));
}

}  // namespace kt
