/*
 * Looks up one topic in the help file, read anew on each call, and prints its lines and an empty
 * one, or a message without the file.
 */
#include "common/help.h"

#include "common/help_topic.h"
#include "common/output_channel.h"
#include "common/text_file.h"
#include "platform/env.h"

namespace kt {

void showHelp(const std::string& topic) {
  std::string helpFile = env().programDir() + "ktool.h01";
  if (!fileExists(helpFile)) {
    writeLine("Can't Find Help File!" + crlf(2));
    return;
  }
  for (const std::string& line : helpTopicLines(readTextLines(helpFile), topic)) writeLine(line + crlf(1));
  writeLine(crlf(1));
}

}  // namespace kt
