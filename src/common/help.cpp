/*
 * Prints help topics and records a refusal when the running command had not asked for help, which
 * it learns from the innermost CommandHelpScope.
 */
#include "common/help.h"

#include "common/command_refusal.h"
#include "common/help_files.h"
#include "common/help_topic.h"
#include "common/output_channel.h"
#include "common/text_file.h"
#include "platform/env.h"

namespace kt {

namespace {

const CommandHelpScope* currentCommand = nullptr;

}  // namespace

CommandHelpScope::CommandHelpScope(bool askedForHelp) : previous_(currentCommand), askedForHelp_(askedForHelp) {
  currentCommand = this;
}

// Scopes must end in the reverse order of their making, or currentCommand would point at one
// already gone.
CommandHelpScope::~CommandHelpScope() { currentCommand = previous_; }

void showHelp(const std::string& topic) {
  const std::string helpFile = helpFilePath("ktool.h01");
  if (!fileExists(helpFile)) {
    writeLine("Can't Find Help File!" + crlf(2));
    noteRefusal();
    return;
  }
  if (currentCommand && !currentCommand->askedForHelp_) noteRefusal();
  for (const std::string& line : helpTopicLines(readTextLines(helpFile), topic)) writeLine(line + crlf(1));
  writeLine(crlf(1));
}

}  // namespace kt
