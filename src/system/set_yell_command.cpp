// SETYELL: switches the BBS's yell on or off by the weekly schedule and the
// time of day. The switch is Scroll Lock of the console: set, yell is off.
#include <string>

#include "common/command_refusal.h"
#include "common/help.h"
#include "common/output_channel.h"
#include "common/text.h"
#include "common/text_file.h"
#include "platform/console_lock_keys.h"
#include "platform/env.h"
#include "system/system_commands.h"
#include "system/yell_schedule.h"

namespace kt {

namespace {

bool isOneFile(const std::string& path) { return !contains(path, "*") && !contains(path, "?") && fileExists(path); }

}  // namespace

void setYellCommand(const std::string& arguments) {
  writeHeading("Set Yell Control");
  if (arguments.empty() || contains(arguments, "?")) {
    showHelp("setyell");
    return;
  }
  std::string file = arguments;
  if (!isOneFile(file)) file = env().programDir() + arguments;
  if (!isOneFile(file)) {
    writeLine("Can't find " + arguments + crlf(2));
    noteRefusal();
    return;
  }
  const DateTime now = env().now();
  const YellDecision decision = yellDecision(scheduleDayLines(readTextLines(file)), now);
  if (decision.badTime) {
    writeLine(std::string("The ") + kDayNames[weekdayOf(now)] + " line of " + arguments + " holds " + *decision.badTime +
              ", which is no time hh:mm.  Yell is left as it is." + crlf(2));
    return;
  }
  // The schedule's decision is printed either way: a nightly log says what
  // the schedule decided, also where the switch cannot be reached.
  writeLine(std::string(decision.on ? "Switching on yell." : "Switching off yell.") + crlf(2));
  LockKeysOpening console = service<ConsoleKeyboard>().openLockKeys();
  if (!console.keys) {
    env().writeStderr("The yell switch (Scroll Lock of a virtual console) can't be reached from here: " +
                      console.whyNot + ".  Yell is left as it is.\n");
    return;
  }
  console.keys->setScrollLock(!decision.on);
}

}  // namespace kt
