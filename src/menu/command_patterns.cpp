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

// Puts the screen back (cursor and colour included) when the command is over,
// however it ends.
class SavedScreen {
 public:
  explicit SavedScreen(Console& console) : console_(console), saved_(console.screen) {}
  ~SavedScreen() {
    console_.screen = saved_;
    console_.refresh();
  }

 private:
  Console& console_;
  ScreenBuffer saved_;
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

// Runs the command on the teletype screen. When the error trap ends the
// program, its line stays on the screen until a key is pressed: the terminal
// is given back as it was when the program ends, which would take the line
// away before the sysop could read it.
void runKeepingTrapMessage(Console& console, const std::string& keyword, const std::string& arguments) {
  try {
    runMenuCommand(keyword, arguments);
  } catch (const ProgramExit&) {
    writeLine("Press any key ...");
    getKey(console, false);
    throw;
  }
}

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
  SavedScreen saved(console);
  clearToWhiteOnBlack(console);
  {
    ScopedTeletype teletype(console);
    runKeepingTrapMessage(console, keyword, arguments);
    if (waitForKey) writeLine("Press any key ...");
  }
  if (waitForKey) getKey(console, false);
}

void runAsReport(Console& console, const std::string& keyword, const std::string& arguments, const std::string& title) {
  const std::string report = temporaryReportFile();
  {
    SavedScreen saved(console);
    clearToWhiteOnBlack(console);
    ScopedTeletype teletype(console);
    ReportRedirect redirect(report);
    runKeepingTrapMessage(console, keyword, arguments);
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
