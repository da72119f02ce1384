/*
 * Answers a command line that starts with a dash, so that help and version work without a
 * configured BBS. runProgramOption prints a known option through the ordinary writeLine, with the
 * output channel's screen exchanged for one that writes to standard output only. A refused option
 * goes to standard error instead. The keyword list is put together from the keyword groups and the
 * keyword table, so a keyword has to be in both to be listed.
 */
#include "app/program_options.h"

#include "app/keyword_groups.h"
#include "app/keyword_table.h"
#include "common/command_refusal.h"
#include "common/output_channel.h"
#include "common/screen_text.h"
#include "common/text.h"
#include "common/version.h"

namespace kt {

namespace {

// Option output is for the shell that asked (a pipe into less or grep), not
// for the controlling terminal as well.
class StandardOutputScreen : public Screen {
 public:
  void show(std::string_view text) override { env().writeStdout(toScreenText(text, env().localeIsUtf8())); }
};

std::string titleLine() { return std::string(kProgramTitle) + trimBlanks(kVersionText) + crlf(1); }

// The option is the first word; a known option followed by more words is
// refused like an unknown one.
std::string firstWord(const std::string& text) { return text.substr(0, text.find(' ')); }

std::string shortUsage() {
  return "Usage: ktool KEYWORD [argument text] [> FILE | >> FILE]" + crlf(1) +
         "       ktool --help | -h | --version" + crlf(1);
}

// Gets the whole trimmed line, not just its first word: "--help me" is reported as unknown option
// "--help me". Standard output stays empty, so a pipe reading it gets no usage text by mistake.
void refuseOption(const std::string& option) {
  const std::string text = "ktool: unknown option " + option + crlf(1) + shortUsage() +
                           "Try \"ktool --help\" for the keywords and exit statuses." + crlf(1);
  env().writeStderr(toScreenText(text, env().localeIsUtf8()));
}

}  // namespace

// Blanks are trimmed first so that a leading "v" is found: " v0.44" is printed as "0.44".
std::string versionLine() {
  std::string version = trimBlanks(kVersionText);
  if (startsWith(version, "v")) version.erase(0, 1);
  return "ktool (" + trimBlanks(kProgramTitle) + ") " + version + crlf(1);
}

std::string usageText() {
  std::string text = titleLine() + "Maintenance utility for Kestrel BBS." + crlf(2);
  text += "Usage: ktool KEYWORD [argument text] [> FILE | >> FILE]" + crlf(1);
  text += "       ktool --help | -h | --version" + crlf(2);
  text += "The words after the program name form one command line; the keyword may be" + crlf(1);
  text += "typed in any case.  \"> FILE\" also writes the output into a new FILE (after a" + crlf(1);
  text += "header), \">> FILE\" appends it.  \"ktool KEYWORD ?\" shows a command's help," + crlf(1);
  text += "\"ktool HELP\" the help file's list.  The BBS is found through the variables" + crlf(1);
  text += "KBBS (required), KTOOL, TMP, KBBS_DRIVES and KTOOL_HOME (see ktool(1))." + crlf(1);
  text += "Without a command line, in a terminal, ktool opens its full-screen menus." + crlf(2);
  text += "Exit status: 0 when every command did its work (finding nothing to do, and" + crlf(1);
  text += "help asked for with \"?\" or HELP, too); 1 when start-up failed or the error" + crlf(1);
  text += "trap ended the program; 2 when a command was refused (help shown for missing" + crlf(1);
  text += "or bad arguments, a file not found, an unknown command or option, a redirect" + crlf(1);
  text += "that could not be made).  AUTO ends with the highest status of its lines." + crlf(2);
  bool allBuilt = true;
  // Looks at the whole table, so one entry without a handler is enough to bring in the heading
  // that explains the asterisk.
  for (const KeywordEntry& entry : keywordTable()) allBuilt = allBuilt && entry.handler != nullptr;
  text += allBuilt ? std::string("Keywords:") + crlf(1)
                   : std::string("Keywords (those marked * are not built in this version):") + crlf(1);
  for (const KeywordGroup& group : keywordGroups()) {
    text += std::string(group.name) + crlf(1);
    for (const char* keyword : group.keywords) {
      const KeywordEntry* entry = findKeyword(keyword);
      // A group may name a keyword the table lacks; it is passed over, as there is no description
      // to show.
      if (!entry) continue;
      // Both marks are two characters wide, so with the keyword padded to 14 the descriptions line
      // up in column 17.
      text += std::string(entry->handler ? "  " : "* ") + padRight(entry->keyword, 14) + entry->description + crlf(1);
    }
  }
  return text;
}

// An empty result tells the caller that this is no option and the line should run as a command.
std::optional<int> runProgramOption(const std::string& commandTail) {
  const std::string line = trimBlanks(commandTail);
  if (!startsWith(line, "-")) return std::nullopt;
  const std::string option = firstWord(line);
  // The line is already trimmed, so "--help" with blanks after it still passes, while "--version
  // x" differs from its first word and is refused.
  if (line != option || (option != "--help" && option != "-h" && option != "--version")) {
    refuseOption(line);
    return exit_status::kRefused;
  }
  StandardOutputScreen screen;
  Screen* previous = outputChannel().screen;
  outputChannel().screen = &screen;
  writeLine(option == "--version" ? versionLine() : usageText());
  // `screen` ends with this function, so the channel must not keep pointing at it.
  outputChannel().screen = previous;
  return 0;
}

}  // namespace kt
