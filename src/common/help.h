#pragma once
#include <string>

namespace kt {

// Prints one topic of the help file ktool.h01 in the program directory. Shown
// while a command line runs that did not ask for help (no "?" in its argument
// text, not HELP), the help is the command's refusal of missing or bad
// arguments (noteRefusal). A help file that cannot be found is a refusal too.
void showHelp(const std::string& topic);

// While in scope: a command line runs, and `askedForHelp` says whether help
// shown now was asked for. Scopes nest (a script's lines).
class CommandHelpScope {
 public:
  explicit CommandHelpScope(bool askedForHelp);
  ~CommandHelpScope();
  CommandHelpScope(const CommandHelpScope&) = delete;
  CommandHelpScope& operator=(const CommandHelpScope&) = delete;

 private:
  const CommandHelpScope* previous_;
  bool askedForHelp_;
  friend void showHelp(const std::string& topic);
};

}  // namespace kt
