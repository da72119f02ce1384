#include "app/dispatcher.h"

#include <memory>

#include "app/date_line.h"
#include "app/keyword_table.h"
#include "common/error_trap.h"
#include "common/output_channel.h"
#include "common/text.h"
#include "common/version.h"
#include "platform/env.h"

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

std::string redirectHeader() {
  return std::string(kProgramTitle) + kVersionText + crlf(1) + std::string(72, '\xC4') + crlf(1) + dateLine() +
         crlf(1) + crlf(1);
}

std::unique_ptr<File> openRedirectFile(const Redirection& redirection) {
  try {
    if (redirection.fileName.empty()) return nullptr;
    if (redirection.append) return env().open(redirection.fileName, OpenMode::kAppend);
    auto file = env().open(redirection.fileName, OpenMode::kCreate);
    file->append(redirectHeader());
    return file;
  } catch (const DosError&) {
    return nullptr;
  }
}

// Puts the outer redirect file back when a line's own redirection ends, also
// when the line ends the program.
class RedirectScope {
 public:
  RedirectScope(std::unique_ptr<File> file) : file_(std::move(file)), previous_(outputChannel().redirectFile) {
    outputChannel().redirectFile = file_.get();
  }
  ~RedirectScope() {
    outputChannel().redirectFile = previous_;
    if (file_) {
      try {
        file_->close();
      } catch (const DosError&) {
      }
    }
  }
  // Closes the file and reports a failure to write its last data.
  void close() {
    outputChannel().redirectFile = previous_;
    auto file = std::move(file_);
    runWithErrorTrap("UTILITY", [&] { file->close(); });
  }

 private:
  std::unique_ptr<File> file_;
  File* previous_;
};

void runKeyword(const std::string& commandWord, const std::string& argumentText) {
  const KeywordEntry* entry = findKeyword(toUpper(commandWord));
  if (entry && entry->handler) {
    std::string arguments;
    if (entry->form == ArgumentForm::kUpperCased) arguments = toUpper(argumentText);
    if (entry->form == ArgumentForm::kAsTyped) arguments = argumentText;
    runWithErrorTrap(entry->module, [&] { entry->handler(arguments); });
    return;
  }
  if (!startsWith(commandWord, ";")) writeLine("Unknown command: " + commandWord + " " + argumentText + crlf(2));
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
  std::unique_ptr<File> file = openRedirectFile(redirection);
  if (!file) {
    writeLine("Can't create output file " + redirection.fileName + ".  Command not run." + crlf(2));
    return;
  }
  RedirectScope scope(std::move(file));
  runKeyword(commandWord, argumentText);
  scope.close();
}

}  // namespace kt
