#include "app/startup.h"

#include <optional>

#include "app/date_line.h"
#include "app/dispatcher.h"
#include "app/language_file.h"
#include "app/menu_mode.h"
#include "menu/command_patterns.h"
#include "menu/front_end.h"
#include "bbsfiles/config_files.h"
#include "common/bbs_directories.h"
#include "common/command_refusal.h"
#include "common/error_trap.h"
#include "common/format.h"
#include "common/output_channel.h"
#include "common/path_text.h"
#include "common/program_exit.h"
#include "common/screen_text.h"
#include "common/sysop_note.h"
#include "common/system_config.h"
#include "common/text.h"
#include "common/text_file.h"
#include "common/version.h"
#include "platform/env.h"
#include "platform/removed_at_exit.h"

namespace kt {

namespace {

// When the drive map is why `path` cannot be reached, one line on standard
// error says so; the screen's message stays exactly as it is (on a terminal
// the note starts a line of its own).
void noteDriveMapFault(const std::string& path) {
  std::optional<std::string> fault = env().driveMapFault(path);
  if (!fault) return;
  terminalScreen().endOpenLine();
  // The path may come from a BBS file: shown as the screen shows it. The
  // fault's host directory is the sysop's own text from KBBS_DRIVES.
  env().writeStderr(toScreenText(path, env().localeIsUtf8()) + ": " + *fault + "\n");
}

[[noreturn]] void failStartup(const std::string& message, const std::string& checkedPath = {},
                              const std::string& nextStep = {}) {
  writeLine(message);
  if (!checkedPath.empty()) noteDriveMapFault(checkedPath);
  if (!nextStep.empty()) writeSysopNote(nextStep);
  throw ProgramExit{1};
}

bool isDirectory(const std::string& dirWithSeparator) { return env().directoryExists(dirWithSeparator); }

// A directory taken from a configuration field must exist; a field that is
// empty names none (it is not the root of the current drive). `directory` is
// the field with its separator, as the message shows it.
void requireConfiguredDirectory(const std::string& field, const std::string& directory, const char* message) {
  if (field.empty()) failStartup(directory + message);
  if (!isDirectory(directory)) failStartup(directory + message, directory);
}

std::string variable(const char* name) { return env().environmentVariable(name).value_or(""); }

void findDirectories(SystemConfig& config) {
  std::string tmp = variable("TMP");
  config.tempDir = tmp.empty() ? env().programDir() : withTrailingSeparator(tmp);
  if (!tmp.empty()) noteDriveMapFault(tmp);

  // Only a missing KBBS is refused before any path is checked.
  const BbsDirectories dirs = findBbsDirectories(
      [](const std::string& message, const std::string& path) {
        failStartup(message, path,
                    path.empty() ? "set KBBS to the BBS directory and KBBS_DRIVES to the drive map; see ktool(1)"
                                 : std::string());
      },
      noteDriveMapFault);
  config.bbsDir = dirs.bbsDir;
  config.toolDir = dirs.toolDir;
}

void readConfigBbs(SystemConfig& config) {
  std::string configFile = config.toolDir + config_bbs::kFileName;
  if (!fileExists(configFile)) failStartup(config.toolDir + "CONFIG.BBS not found.");
  std::string textPath = readPStringField(configFile, config_bbs::kTextPath, config_bbs::kTextPathWidth);
  config.sysopName = readPStringField(configFile, config_bbs::kSysopName, config_bbs::kSysopNameWidth);
  config.systemName = readPStringField(configFile, config_bbs::kSystemName, config_bbs::kSystemNameWidth);
  if (config.textPath.empty() && !textPath.empty()) config.textPath = withTrailingSeparator(toUpper(textPath));
  requireConfiguredDirectory(config.textPath, withTrailingSeparator(config.textPath), " invalid text path.");
}

void readKConfigBbs(SystemConfig& config) {
  config.dlCountOpen = ' ';
  config.dlCountClose = ' ';
  std::string kconfigFile = config.toolDir + kconfig_bbs::kFileName;
  if (!fileExists(kconfigFile)) failStartup(config.toolDir + "KCONFIG.BBS not found.");
  using namespace kconfig_bbs;
  std::string msgBase = readPStringField(kconfigFile, kMsgBasePath, kMsgBasePathWidth);
  std::string common = readPStringField(kconfigFile, kCommonPath, kCommonPathWidth);
  std::string counters = readBytesField(kconfigFile, kCounterOpen, 2);
  std::string width = readBytesField(kconfigFile, kCounterWidth, 1);
  config.dlCountOpen = counters[0];
  config.dlCountClose = counters[1];

  config.msgBasePath = withTrailingSeparator(toUpper(msgBase));
  requireConfiguredDirectory(msgBase, config.msgBasePath, " invalid message base path.");
  config.commonPath = withTrailingSeparator(common);
  requireConfiguredDirectory(common, config.commonPath, " invalid common path.");
  config.dlCountWidth = static_cast<unsigned char>(width[0]);
}

}  // namespace

void discoverConfiguration() {
  SystemConfig config;
  findDirectories(config);
  LanguageChoice language = chooseLanguageFile(config.toolDir, config.bbsDir);
  if (!language.error.empty()) failStartup(language.error + crlf(2), {}, language.nextStep);
  config.languageFile = language.path;
  std::string textPath = readPStringField(config.languageFile, language_file::kTextPath, language_file::kTextPathWidth);
  if (!textPath.empty()) config.textPath = withTrailingSeparator(toUpper(textPath));
  readConfigBbs(config);
  readKConfigBbs(config);
  setSystemConfig(config);
}

int runKtool(const std::string& commandTail) {
  clearRefusals();
  try {
    DateTime startTime = env().now();
    runWithErrorTrap("KTOOL", [&] {
      writeLine(crlf(2));
      writeHeading(std::string(kProgramTitle) + kVersionText);
      discoverConfiguration();
      writeLine(dateLine() + crlf(2));
    });
    std::string line = trimBlanks(commandTail);
    if (line.empty()) {
      // However the front end ends (a signal too), its report file goes.
      RemovedAtExit report(temporaryReportFile());
      // The front end ends without the elapsed-time line.
      return runMenuMode(runMenuFrontEnd);
    }
    dispatchCommand(line);
    writeLine("Active: " + formatElapsed(secondsBetween(startTime, env().now()), "hh:mm:ss") + crlf(1));
    return refusalStatus();
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
}

}  // namespace kt
