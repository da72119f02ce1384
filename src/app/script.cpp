#include "app/script.h"

#include <vector>

#include "app/dispatcher.h"
#include "common/command_refusal.h"
#include "common/help.h"
#include "common/output_channel.h"
#include "common/text.h"
#include "common/text_file.h"

namespace kt {

namespace {

// Scripts may run scripts; a script that runs itself, directly or through
// others, stops at this depth instead of nesting without end.
constexpr int kMaxScriptDepth = 16;
int scriptDepth = 0;

struct DepthScope {
  DepthScope() { ++scriptDepth; }
  ~DepthScope() { --scriptDepth; }
};

}  // namespace

void runScript(const std::string& arguments) {
  if (arguments.empty() || contains(arguments, "?")) {
    showHelp("auto");
    return;
  }
  if (!fileExists(arguments)) {
    writeLine("Can't find " + arguments + crlf(2));
    noteRefusal();
    return;
  }
  if (scriptDepth >= kMaxScriptDepth) {
    writeLine("Scripts nested more than " + std::to_string(kMaxScriptDepth) + " deep: " + arguments +
              " not run." + crlf(2));
    noteRefusal();
    return;
  }
  std::vector<std::string> lines = readTextLines(arguments);
  writeHeading("Executing Script File: " + arguments);
  DepthScope depth;
  for (const std::string& line : lines) dispatchCommand(line);
}

}  // namespace kt
