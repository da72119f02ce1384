/*
 * Picks an editor and runs it on a report file while the console gives up the terminal. The choice
 * is made first, by editorCommand, so a failure there ends editFile before the terminal changes
 * hands. The screen and the file's stamp are both taken before the run and put back after it, even
 * when the editor did not start.
 */
#include "menu/report_editor.h"

#include <optional>

#include "common/text_file.h"
#include "menu/colours.h"
#include "menu/command_words.h"
#include "menu/saved_screen.h"
#include "menu/shell_escape.h"
#include "platform/env.h"

namespace kt {

namespace {

constexpr const char* kEditBatch = "edit.bat";

std::optional<std::string> editBatch() {
  for (const std::string& place : {std::string(), env().programDir()}) {
    const std::string path = place + kEditBatch;
    if (!fileExists(path)) continue;
    const std::string host = env().hostPath(path);
    // A file that exists but can't be run is passed over, and the search goes on to the next
    // place.
    if (env().programExists(host)) return host;
  }
  if (env().programExists(kEditBatch)) return kEditBatch;
  return std::nullopt;
}

std::vector<std::string> editorFromVariable(const char* name) {
  std::vector<std::string> words = commandWords(env().environmentVariable(name).value_or(""));
  // An unusable first word empties the whole list, which lets the caller fall through to its next
  // choice.
  if (!words.empty() && !env().programExists(words.front())) words.clear();
  return words;
}

}  // namespace

std::vector<std::string> editorCommand(const std::string& file) {
  std::vector<std::string> command;
  if (std::optional<std::string> batch = editBatch()) command.push_back(*batch);
  if (command.empty()) command = editorFromVariable("VISUAL");
  if (command.empty()) command = editorFromVariable("EDITOR");
  if (command.empty()) command.push_back("vi");
  command.push_back(env().hostPath(file));
  return command;
}

bool editFile(Console& console, const std::string& file) {
  const SavedScreen saved(console);
  console.screen.clear(kWhiteOnBlack);
  console.screen.setCursor(1, 1);
  console.screen.setCursorShape(CursorShape::kUnderline);
  // Stays empty when the stamp can't be read, and then nothing is put back after the run.
  std::optional<DateTime> stamp;
  try {
    stamp = env().fileStamp(file);
  } catch (const DosError&) {
  }
  bool started = false;
  std::vector<std::string> command;
  try {
    command = editorCommand(file);
  } catch (const DosError&) {
    saved.restore(console);
    return false;
  }
  // The editor runs in the current directory without changing this program's.
  runOutsideFrontEnd(console, [&] { started = env().runProgram({.arguments = command}).has_value(); });
  if (stamp) {
    try {
      env().setFileStamp(file, *stamp);
    } catch (const DosError&) {
      // The editor removed the file: there is no stamp to give back.
    }
  }
  saved.restore(console);
  console.refresh();
  return started;
}

}  // namespace kt
