/*
 * Answers the command line options of nodmsg before any of its real work starts. The caller gets
 * an exit status when an option was handled, or nothing, which means the normal run should go on.
 * Help and version texts go to standard output and the complaint about an unknown option to
 * standard error, all converted for the screen according to whether the locale is UTF-8.
 */
#include "nodmsg/nodmsg_options.h"

#include "common/screen_text.h"
#include "common/text.h"
#include "nodmsg/nodmsg_run.h"
#include "platform/env.h"

namespace kt {

namespace {

std::string screenText(const std::string& text) { return toScreenText(text, env().localeIsUtf8()); }

}  // namespace

std::string nodmsgVersionLine() {
  std::string version = kNodmsgVersionText;
  // The banner of a run shows the version with its "v"; here "v1.00" becomes "1.00".
  if (startsWith(version, "v")) version.erase(0, 1);
  return "nodmsg (Kestrel BBS Multi-Line Message Utility) " + version + "\n";
}

std::string nodmsgUsageText() {
  return nodmsgVersionLine() +
         "Usage: nodmsg\n"
         "       nodmsg --help | -h | --version\n"
         "\n"
         "Run by the BBS as a door at a caller's logon, in the node's directory that\n"
         "holds DORINFO?.DEF: sends the caller's message from NODMSG.CFG (in the\n"
         "program directory, KTOOL_HOME when set) to every other node in use, by\n"
         "appending it to NODMSGn in the common directory named in KCONFIG.BBS.\n"
         "The BBS is found through KBBS, KTOOL and KBBS_DRIVES, as ktool finds it.\n"
         "\n"
         "Exit status: 0 when the run ended normally (no message for the caller\n"
         "too), 1 when a file or directory was missing or an error ended it, 2 for\n"
         "an unknown option.  See nodmsg(1).\n";
}

std::optional<int> runNodmsgOption(const std::vector<std::string>& arguments) {
  // The first word that starts with "-" decides: "--version --help" prints only the version, and
  // "door --help" still prints the help.
  for (const std::string& argument : arguments) {
    if (!startsWith(argument, "-")) continue;
    if (argument == "--help" || argument == "-h") {
      env().writeStdout(screenText(nodmsgUsageText()));
      return 0;
    }
    if (argument == "--version") {
      env().writeStdout(screenText(nodmsgVersionLine()));
      return 0;
    }
    env().writeStderr(screenText("nodmsg: unknown option " + argument + "\n" +
                                 "Usage: nodmsg\n       nodmsg --help | -h | --version\n"));
    return 2;
  }
  return std::nullopt;
}

}  // namespace kt
