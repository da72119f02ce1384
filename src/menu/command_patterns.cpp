#include "menu/command_patterns.h"

#include "app/keyword_table.h"
#include "common/error_trap.h"
#include "common/file_helpers.h"
#include "common/output_channel.h"
#include "common/program_exit.h"
#include "common/system_config.h"
#include "common/text_file.h"
#include "common/text.h"
#include "menu/colours.h"
#include "menu/get_key.h"
#include "menu/message_box.h"
#include "menu/report_viewer.h"
#include "menu/teletype_screen.h"
#include "platform/env.h"

namespace kt {

namespace {

// The screen a command runs on: cleared white on black, and put back as it
// was (cursor and colour included) when the command is over, however it ends
// but one: when the error trap ends the program, its line stays on the
// screen until a key is pressed, and the screen is left as the command left
// it, for its last lines to be written on the terminal given back.
class CommandScreen {
 public:
  explicit CommandScreen(Console& console) : console_(console), saved_(console.screen) { clearToWhiteOnBlack(console); }
  ~CommandScreen() {
    if (programEnds_) return;
    console_.screen = saved_;
    console_.refresh();
  }
  CommandScreen(const CommandScreen&) = delete;
  CommandScreen& operator=(const CommandScreen&) = delete;

  void run(const std::string& keyword, const std::string& arguments) {
    try {
      runMenuCommand(keyword, arguments);
    } catch (const ProgramExit&) {
      writeLine("Press any key ...");
      getKey(console_, false);
      programEnds_ = true;
      throw;
    }
  }

 private:
  Console& console_;
  ScreenBuffer saved_;
  bool programEnds_ = false;
};

void removeIfThere(const std::string& path) {
  try {
    if (fileExists(path)) env().remove(path);
  } catch (const DosError&) {
  }
}

// The redirect file of a report run: set for the handler, closed and cleared
// afterwards, also when the handler fails.
class ReportRedirect {
 public:
  explicit ReportRedirect(const std::string& path) : file_(env().open(path, OpenMode::kCreate)) {
    outputChannel().redirectFile = file_.get();
  }
  ~ReportRedirect() {
    outputChannel().redirectFile = nullptr;
    closeQuietly(file_);
  }

 private:
  std::unique_ptr<File> file_;
};

}  // namespace

std::string temporaryReportFile() {
  // KTR and five digits of the process number: two front ends on one
  // temporary directory never share a report.
  std::string digits = std::to_string(env().processId() % 100000);
  return systemConfig().tempDir + "KTR" + std::string(5 - digits.size(), '0') + digits + ".TMP";
}

void removeFrontEndTemporaryFiles() { removeIfThere(temporaryReportFile()); }

void runMenuCommand(const std::string& keyword, const std::string& arguments) {
  const KeywordEntry* entry = findKeyword(keyword);
  if (entry == nullptr || entry->handler == nullptr) {
    writeLine(keyword + " is not available in this version." + crlf(1));
    return;
  }
  const std::string text = entry->form == ArgumentForm::kUpperCased ? toUpper(arguments) : arguments;
  runWithErrorTrap(entry->module, [&] { entry->handler(text); });
}

void runOnScreen(Console& console, const std::string& keyword, const std::string& arguments, bool waitForKey) {
  CommandScreen screen(console);
  {
    ScopedTeletype teletype(console);
    screen.run(keyword, arguments);
    if (waitForKey) writeLine("Press any key ...");
  }
  if (waitForKey) getKey(console, false);
}

void runAsReport(Console& console, const std::string& keyword, const std::string& arguments, const std::string& title) {
  const std::string report = temporaryReportFile();
  {
    CommandScreen screen(console);
    ScopedTeletype teletype(console);
    ReportRedirect redirect(report);
    screen.run(keyword, arguments);
  }
  viewReport(console, report, title, true);
}

void viewCopyOf(Console& console, const std::string& file, const std::string& title) {
  const std::string report = temporaryReportFile();
  if (!fileExists(file)) {
    viewReport(console, file, title, false);  // the viewer's own "not found" box
    return;
  }
  if (copyFile(file, report) != 0) {
    removeIfThere(report);
    messageBox(console, "Error copying file!");
    return;
  }
  viewReport(console, report, title, true);
}

void runAndView(Console& console, const std::string& keyword, const std::string& arguments,
                const std::string& producedFile, const std::string& title) {
  runOnScreen(console, keyword, arguments, false);
  viewCopyOf(console, producedFile, title);
}

}  // namespace kt
