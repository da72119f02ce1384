#include "app/script.h"

#include <vector>

#include "app/dispatcher.h"
#include "common/command_refusal.h"
#include "common/help.h"
#include "common/output_channel.h"
#include "common/sysop_note.h"
#include "common/text.h"
#include "common/text_file.h"
#include "platform/env.h"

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

std::string twoDigits(int value) { return (value < 10 ? "0" : "") + std::to_string(value); }

std::string clockText(const DateTime& t) {
  return twoDigits(t.hour) + ":" + twoDigits(t.minute) + ":" + twoDigits(t.second);
}

// A nightly log gets the time of the run and of each of its lines, on standard
// error (the screen's texts stay as they are). Not while the full screen has
// the terminal: the lines would only pile up until it is given back.
void noteProgress(const std::string& text) {
  if (!sysopNotesHeld()) writeSysopNote(text);
}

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
  const DateTime start = env().now();
  noteProgress(std::to_string(start.year) + "-" + twoDigits(start.month) + "-" + twoDigits(start.day) + " " +
               clockText(start) + " AUTO " + arguments);
  DepthScope depth;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const std::string line = trimBlanks(lines[n]);
    if (!line.empty() && !startsWith(line, ";"))
      noteProgress(clockText(env().now()) + " " + arguments + " line " + std::to_string(n + 1) + ": " + line);
    dispatchCommand(lines[n]);
  }
  noteProgress(clockText(env().now()) + " " + arguments + " ended");
}

}  // namespace kt
