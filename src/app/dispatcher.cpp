#include "app/dispatcher.h"

#include <memory>

#include "app/keyword_table.h"
#include "app/redirect_file.h"
#include "common/command_refusal.h"
#include "common/error_trap.h"
#include "common/help.h"
#include "common/output_channel.h"
#include "common/text.h"

namespace kt {

namespace {

struct Redirection {
  bool requested = false;
  bool append = false;
  std::string fileName;
};

// Finds ">>" or ">" in a line that is not a comment and cuts it off the line.
Redirection takeRedirection(std::string& line) {
  Redirection redirection;
  if (line.empty() || line.front() == ';') return redirection;
  std::size_t pos = line.find(">>");
  std::size_t markLength = 2;
  if (pos == std::string::npos) {
    pos = line.find('>');
    markLength = 1;
  }
  if (pos == std::string::npos) return redirection;
  redirection.requested = true;
  redirection.append = markLength == 2;
  redirection.fileName = trimBlanks(line.substr(pos + markLength));
  line = trimTrailingBlanks(line.substr(0, pos));
  return redirection;
}

// Puts the outer redirect file back when a line's own redirection ends, also
// when the line ends the program.
class RedirectScope {
 public:
  explicit RedirectScope(std::unique_ptr<RedirectFile> file)
      : file_(std::move(file)), previous_(outputChannel().redirectFile) {
    outputChannel().redirectFile = file_.get();
  }
  ~RedirectScope() { outputChannel().redirectFile = previous_; }
  // Closes the file and reports a failure to write its last data.
  void close() {
    outputChannel().redirectFile = previous_;
    runWithErrorTrap("UTILITY", [&] { file_->finish(); });
  }

 private:
  std::unique_ptr<RedirectFile> file_;
  File* previous_;
};

// Whether the dispatcher answers the argument text with the keyword's help
// topic and runs nothing. Commands that take an argument answer "?"
// themselves (after their heading). A command without one ignores its text,
// so any "?" in it (DOS asks with "/?") asks for the topic: "PACK /?" must
// not pack. A keyword whose command is not built shows its topic for "?"
// alone (blanks around it do not count).
bool dispatcherShowsHelp(const KeywordEntry& entry, const std::string& argumentText) {
  if (!entry.handler) return trimBlanks(argumentText) == "?";
  return entry.form == ArgumentForm::kNone && contains(argumentText, "?");
}

// Help shown for a command line that holds "?" (as the commands read their
// argument text), or for HELP itself, was asked for: no refusal.
bool asksForHelp(const KeywordEntry& entry, const std::string& argumentText) {
  const std::string keyword = entry.keyword;
  return keyword == "HELP" || keyword == "?" || contains(argumentText, "?");
}

void runKeyword(const std::string& commandWord, const std::string& argumentText) {
  const KeywordEntry* entry = findKeyword(toUpper(commandWord));
  const CommandHelpScope helpScope(entry && asksForHelp(*entry, argumentText));
  if (entry && dispatcherShowsHelp(*entry, argumentText)) {
    runWithErrorTrap("KTOOL", [&] { showHelp(entry->helpTopic); });
    return;
  }
  if (entry && entry->handler) {
    std::string arguments;
    if (entry->form == ArgumentForm::kUpperCased) arguments = toUpper(argumentText);
    if (entry->form == ArgumentForm::kAsTyped) arguments = argumentText;
    runWithErrorTrap(entry->module, [&] { entry->handler(arguments); });
    return;
  }
  if (startsWith(commandWord, ";")) return;
  writeLine("Unknown command: " + commandWord + " " + argumentText + crlf(2));
  noteRefusal();
}

}  // namespace

void dispatchCommand(const std::string& commandLine) {
  std::string line = commandLine;
  Redirection redirection = takeRedirection(line);

  std::size_t blank = line.find(' ');
  std::string commandWord = blank == std::string::npos ? line : line.substr(0, blank);
  std::string argumentText = blank == std::string::npos ? std::string() : line.substr(blank + 1);

  if (!redirection.requested) {
    runKeyword(commandWord, argumentText);
    return;
  }
  std::unique_ptr<RedirectFile> file = RedirectFile::open(redirection.fileName, redirection.append);
  if (!file) {
    writeLine("Can't create output file " + redirection.fileName + ".  Command not run." + crlf(2));
    noteRefusal();
    return;
  }
  RedirectScope scope(std::move(file));
  runKeyword(commandWord, argumentText);
  scope.close();
}

}  // namespace kt
